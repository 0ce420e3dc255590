#pragma once
// The emotes online players send: their identities, where each is offered, and the list asset
// ("EmotionList") the composition root loads when the online layer starts.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Sprite.h"
#include "game/localization/Language.h"

// Sent between peers as its integer.
enum class EmotionType {
    None = 0,
    Dance = 1,
    MonsterHere = 2,
    NiceJob = 3,
    GoGoGo = 4,
    GoodGame = 5,
    Hello = 6,
    HowAreYou = 7,
    Cool = 8,
    Nice = 9,
    Amazing = 10,
    AreYouReady = 11,
    LetsStartGame = 12,
    HaveNiceGame = 13,
    GoodBay = 14,
    ImBoss = 15,
    YouAreTheBest = 16,
    Laughing = 17,
    Victory = 18,
    Clapping = 19,
};

// Where an emote is offered.
enum class MessageContextType { Room = 0, Game = 1, Both = 2 };

// True for an emote a peer may send: a named value other than None. Anything else that arrives over
// the network is dropped.
constexpr bool IsEmotionType(int value) {
    return value > static_cast<int>(EmotionType::None) && value <= static_cast<int>(EmotionType::Clapping);
}

// One language's texts of an emote.
struct EmotionInfo {
    Language lang = Language::English;
    std::string infoMessage;  // the feed line
    std::string infoButton;   // the button's caption
    std::string title;        // the bubble
};

struct EmotionData {
    EmotionType emotionType = EmotionType::None;
    std::shared_ptr<const engine::Sprite> emotionSprite;
    std::shared_ptr<const engine::AudioClip> emotionSound;
    MessageContextType contextType = MessageContextType::Both;
    std::vector<EmotionInfo> emotionInfos;                   // one for each language
    std::shared_ptr<const engine::AnimationClip> animation;  // none for most; Dance uses danceClips

    // The texts in the current interface language (English without a running localization). An
    // emote that lacks that language falls back to its English entry, with a warning; with neither,
    // the text is empty.
    std::string GetButtonInfo() const;
    std::string GetInfoMessage() const;
    std::string GetTitle() const;
    // The entry these texts come from for `language`, or nullptr.
    const EmotionInfo* InfoFor(Language language) const;
};

struct EmotionList {
    std::vector<EmotionData> emotions;  // in the order of the panel's buttons
    std::vector<std::shared_ptr<const engine::AnimationClip>> danceClips;

    // The emote of that type, or nullptr when the list lacks it. The index is built on the first
    // lookup, so the list must not change after that.
    const EmotionData* GetEmotion(EmotionType type) const;
    // The dance at `index` of danceClips; empty (with a warning) outside the list.
    std::shared_ptr<const engine::AnimationClip> DanceClip(int index) const;

private:
    void Initialize() const;

    // Indices into emotions, so a copied list looks up its own entries.
    mutable std::map<EmotionType, std::size_t> _emotionDictionary;
    mutable bool _indexed = false;
};
