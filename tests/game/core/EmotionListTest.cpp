// The emote list's lookup by type.
#include <gtest/gtest.h>

#include "game/core/EmotionList.h"

TEST(EmotionListLookup, FindsEachListedTypeAndNothingForTheRestAlsoInACopy) {
    EmotionList list;
    list.emotions = {{EmotionType::Hello, nullptr, nullptr, MessageContextType::Room, {}, nullptr},
                     {EmotionType::Dance, nullptr, nullptr, MessageContextType::Both, {}, nullptr},
                     {EmotionType::Hello, nullptr, nullptr, MessageContextType::Game, {}, nullptr}};
    ASSERT_NE(list.GetEmotion(EmotionType::Dance), nullptr);
    EXPECT_EQ(list.GetEmotion(EmotionType::Dance)->contextType, MessageContextType::Both);
    EXPECT_EQ(list.GetEmotion(EmotionType::Hello)->contextType, MessageContextType::Room);  // the first one
    EXPECT_EQ(list.GetEmotion(EmotionType::Clapping), nullptr);

    const EmotionList copy = list;  // its lookups point into its own entries, never the original's
    EXPECT_EQ(copy.GetEmotion(EmotionType::Dance), &copy.emotions[1]);
}
