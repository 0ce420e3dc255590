// Sprite pictures by name: a registered picture, a folder's picture for the names under it, and a
// lettered badge for anything else, so no sprite is drawn as an empty box.
#include <gtest/gtest.h>

#include "engine/render/SpriteArt.h"

using engine::SpriteArt;
using engine::SpriteShape;

namespace {

// Looks pictures up in the static registry of SpriteArt and recognises each result by its first
// shape's kind or its badge letter. Every test registers different shapes under its names, so the
// shape found shows which rule matched. The registry outlives a single test, which is why the
// fixture clears it in its destructor.
class SpriteArtTest : public ::testing::Test {
protected:
    ~SpriteArtTest() override { SpriteArt::Clear(); }
    static std::string BadgeLetter(const engine::SpritePicture& p) {
        // The first text shape is taken as the letter; a picture without one gives an empty
        // string.
        for (const SpriteShape& s : p.shapes)
            if (s.kind == SpriteShape::Kind::Text) return s.text;
        return {};
    }
};

TEST_F(SpriteArtTest, NamesFindTheirPictureThenTheirFoldersThenABadge) {
    SpriteArt::Register("Coin", {{SpriteArt::Circle({0.5f, 0.5f}, 0.5f, {1, 0.8f, 0, 1})}});
    SpriteArt::Register("Outfit/", {{SpriteArt::Rect({0, 0}, {1, 1}, {1, 1, 1, 1}, true)}});
    // Both folder entries fit "Outfit/Hat/Crown", and the longer one has to win.
    SpriteArt::Register("Outfit/Hat/",
                        {{SpriteArt::Triangle({0, 0}, {1, 0}, {0.5f, 1}, {1, 1, 1, 1}, true)}});

    EXPECT_EQ(SpriteArt::Find("Coin").shapes.front().kind, SpriteShape::Kind::Circle);
    EXPECT_EQ(SpriteArt::Find("Outfit/Vest").shapes.front().kind, SpriteShape::Kind::Rect);
    EXPECT_EQ(SpriteArt::Find("Outfit/Hat/Crown").shapes.front().kind, SpriteShape::Kind::Triangle);

    struct Case {
        const char* name;
        const char* letter;
    };
    // The letter comes from the part after the last slash, in upper case, and a letter of several
    // bytes stays whole. A name with no readable first character, such as one that ends in its
    // slash, gives "?".
    for (const Case& c : {Case{"key", "K"}, Case{"Skin/Zebra", "Z"}, Case{"Ёлка", "Ё"}, Case{"İstanbul", "İ"},
                          Case{"", "?"}, Case{"\xff\xfe", "?"}, Case{"/", "?"}}) {
        SCOPED_TRACE(c.name);
        const engine::SpritePicture& badge = SpriteArt::Find(c.name);
        EXPECT_FALSE(badge.shapes.empty());
        EXPECT_EQ(BadgeLetter(badge), c.letter);
    }
}

TEST_F(SpriteArtTest, APictureRegisteredLaterReplacesTheBadge) {
    EXPECT_FALSE(SpriteArt::Has("Flask"));
    EXPECT_EQ(BadgeLetter(SpriteArt::Find("Flask")), "F");
    SpriteArt::Register("Flask", {{SpriteArt::Circle({0.5f, 0.4f}, 0.3f, {0.2f, 0.8f, 1, 1})}});
    EXPECT_TRUE(SpriteArt::Has("Flask"));
    // One shape means the registered circle alone came back, not the badge that the same name gave
    // before.
    EXPECT_EQ(SpriteArt::Find("Flask").shapes.size(), 1u);
}

}  // namespace
