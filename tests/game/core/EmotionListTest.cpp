// The emote list's lookup by type.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "game/core/EmotionList.h"

// Looks up emotes by type, reads their texts in a language and fetches dance clips, on lists built
// by hand with no world around them. A lookup hands back a pointer to an entry inside the list, so
// addresses are compared as well as contents. Where warnings are counted, a LogCapture lives just
// as long as one case, so that messages from the case before it don't count.
TEST(EmotionListLookup, FindsEachListedTypeAndNothingForTheRestAlsoInACopy) {
    EmotionList list;
    // Hello stands here twice with different context types, so that Room or Game tells which of
    // the two entries the lookup returned.
    list.emotions = {{EmotionType::Hello, nullptr, nullptr, MessageContextType::Room, {}, nullptr},
                     {EmotionType::Dance, nullptr, nullptr, MessageContextType::Both, {}, nullptr},
                     {EmotionType::Hello, nullptr, nullptr, MessageContextType::Game, {}, nullptr}};
    ASSERT_NE(list.GetEmotion(EmotionType::Dance), nullptr);
    EXPECT_EQ(list.GetEmotion(EmotionType::Dance)->contextType, MessageContextType::Both);
    EXPECT_EQ(list.GetEmotion(EmotionType::Hello)->contextType, MessageContextType::Room);  // the first one
    EXPECT_EQ(list.GetEmotion(EmotionType::Clapping), nullptr);

    const EmotionList copy = list;  // its lookups point into its own entries, never the original's
    // Both lists hold equal entries, so comparing contents would not show whose entry came back;
    // only the address does.
    EXPECT_EQ(copy.GetEmotion(EmotionType::Dance), &copy.emotions[1]);
}

// An emote's texts in a language: its own entry, else English with a warning, else nothing.
TEST(EmotionListTexts, ALanguageTheEmoteLacksFallsBackToEnglishWithAWarning) {
    EmotionData data{EmotionType::Hello, nullptr, nullptr, MessageContextType::Both, {}, nullptr};
    data.emotionInfos = {{Language::English, "Hello!", "Hello", "Hi"},
                         {Language::Russian, "Привет!", "Привет", "Хай"}};
    // With the Russian entry alone, a request for French has no English to fall back on and must
    // end in null.
    EmotionData noEnglish = data;
    noEnglish.emotionInfos = {{Language::Russian, "Привет!", "Привет", "Хай"}};
    const struct {
        const char* what;
        const EmotionData* emote;
        Language language;
        const char* message;  // nullptr: no entry at all
        bool warned;
    } cases[] = {
        {"its own language", &data, Language::Russian, "Привет!", false},
        {"English itself", &data, Language::English, "Hello!", false},
        {"a language it lacks", &data, Language::French, "Hello!", true},
        {"neither that language nor English", &noEnglish, Language::French, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        const EmotionInfo* info = c.emote->InfoFor(c.language);
        // The warning marks the missing language, not the missing result: French on noEnglish
        // yields null and still exactly one warning.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warned ? 1 : 0);
        if (!c.message) {
            EXPECT_EQ(info, nullptr);
            continue;
        }
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->infoMessage, c.message);
    }
    // Without a running localization the texts are the English ones.
    EXPECT_EQ(data.GetInfoMessage(), "Hello!");
    EXPECT_EQ(data.GetButtonInfo(), "Hello");
    EXPECT_EQ(data.GetTitle(), "Hi");
    // With no English entry the text getter gives an empty string, so a caller need not check for
    // null as with InfoFor.
    EXPECT_EQ(noEnglish.GetTitle(), "");
}

TEST(EmotionListLookup, ATypeListedTwiceWarnsOnceAndADanceIndexIsRangeChecked) {
    EmotionList list;
    list.emotions = {{EmotionType::Cool, nullptr, nullptr, MessageContextType::Room, {}, nullptr},
                     {EmotionType::Cool, nullptr, nullptr, MessageContextType::Game, {}, nullptr}};
    auto clip = std::make_shared<engine::AnimationClip>("DanceHop", 1.0f);
    list.danceClips = {clip};
    {
        engine::LogCapture log;
        // Both lookups run under one capture: the double entry is reported once, and the repeat
        // stays silent.
        EXPECT_EQ(list.GetEmotion(EmotionType::Cool), &list.emotions[0]);
        EXPECT_EQ(list.GetEmotion(EmotionType::Cool), &list.emotions[0]);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    }
    // The list holds one clip, so 0 is the sole valid index; -1 lies just below it, 1 just past
    // the end, and 1 << 30 far outside.
    for (int index : {-1, 1, 1 << 30}) {
        engine::LogCapture log;
        EXPECT_EQ(list.DanceClip(index), nullptr) << index;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no dance")) << index;
    }
    EXPECT_EQ(list.DanceClip(0), clip);
    EXPECT_FALSE(IsEmotionType(0));
    EXPECT_FALSE(IsEmotionType(20));
    EXPECT_TRUE(IsEmotionType(static_cast<int>(EmotionType::Clapping)));
}
