/*
 * Finds emotes by type and their texts by language. The three text getters share InfoFor, which
 * picks the entry, while GetEmotion answers from a map of types to list positions that it has
 * built on first use.
 */
#include "game/core/EmotionList.h"

#include "engine/core/Log.h"
#include "game/localization/LocalizationService.h"

namespace {
Language CurrentLanguage() {
    const std::shared_ptr<LocalizationService> service = LocalizationService::Shared();
    return service ? service->Current() : Language::English;
}
}  // namespace

const EmotionInfo* EmotionData::InfoFor(Language language) const {
    for (const EmotionInfo& info : emotionInfos)
        if (info.lang == language) return &info;
    // Reached only when the wanted language has no entry, so a request for English itself finds
    // nothing here either and ends at nullptr.
    for (const EmotionInfo& info : emotionInfos)
        if (info.lang == Language::English) {
            engine::Log::Warning(engine::Str("EmotionData: emote ", static_cast<int>(emotionType),
                                             " has no texts in language ", static_cast<int>(language),
                                             "; English is shown"));
            return &info;
        }
    engine::Log::Warning(engine::Str("EmotionData: emote ", static_cast<int>(emotionType), " has no texts"));
    return nullptr;
}

std::string EmotionData::GetButtonInfo() const {
    const EmotionInfo* info = InfoFor(CurrentLanguage());
    return info ? info->infoButton : std::string();
}

std::string EmotionData::GetInfoMessage() const {
    const EmotionInfo* info = InfoFor(CurrentLanguage());
    return info ? info->infoMessage : std::string();
}

std::string EmotionData::GetTitle() const {
    const EmotionInfo* info = InfoFor(CurrentLanguage());
    return info ? info->title : std::string();
}

// Const so that GetEmotion can call it on a const list; the map and the flag it fills are mutable.
// With Hello, Cool, Hello listed, Hello maps to 0 and Cool to 1, and entry 2 is only reported.
void EmotionList::Initialize() const {
    // The first entry of a type wins, should a list name one twice.
    for (std::size_t i = 0; i < emotions.size(); ++i)
        if (!_emotionDictionary.emplace(emotions[i].emotionType, i).second)
            engine::Log::Warning(engine::Str("EmotionList: emote ", static_cast<int>(emotions[i].emotionType),
                                             " is listed twice; the first entry is used"));
    _indexed = true;
}

const EmotionData* EmotionList::GetEmotion(EmotionType type) const {
    if (!_indexed) Initialize();
    auto found = _emotionDictionary.find(type);
    // The size check turns an index left stale by a shortened list into nullptr instead of a read
    // past the end.
    return found == _emotionDictionary.end() || found->second >= emotions.size() ? nullptr
                                                                                 : &emotions[found->second];
}

std::shared_ptr<const engine::AnimationClip> EmotionList::DanceClip(int index) const {
    // The sign is tested before the cast, which would turn -1 into a huge number. With 3 clips, 0
    // to 2 pass.
    if (index < 0 || static_cast<std::size_t>(index) >= danceClips.size()) {
        engine::Log::Warning(engine::Str("EmotionList: no dance ", index, " among ", danceClips.size()));
        return nullptr;
    }
    return danceClips[static_cast<std::size_t>(index)];
}
