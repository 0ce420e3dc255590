/*
 * Checks how label text is turned into what gets drawn: colour tags parsed into runs, the colour
 * each run ends up with, and UTF-8 bytes decoded to code points. The parser and decoder are run
 * over tables of input and expected result, while the label test sets text, colour and tint on one
 * label and reads its runs back. No world or canvas is set up for any of it.
 */
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"

using engine::Color;
using engine::TextRun;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};

TEST(RichTextTest, ColourTagsSplitTheTextIntoRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // A closing tag returns to the enclosing colour, so the nested row goes red, green, red. Tags
    // that don't parse stay in the text as written, and an empty coloured span yields no run.
    const Case cases[] = {
        {"plain", {{"plain", std::nullopt}}},
        {"a <color=#ff0000>red</color> b", {{"a ", std::nullopt}, {"red", kRed}, {" b", std::nullopt}}},
        {"<color=#FF0000>r<color=#00ff00>g</color>r</color>", {{"r", kRed}, {"g", kGreen}, {"r", kRed}}},
        {"<color=#ff000080>half</color>", {{"half", Color(1, 0, 0, 128.0f / 255.0f)}}},
        {"<color=#ff0000>open to the end", {{"open to the end", kRed}}},
        {"stray</color> <b>x</b>", {{"stray</color> <b>x</b>", std::nullopt}}},
        {"<color=red>x</color>", {{"<color=red>x</color>", std::nullopt}}},
        {"<color=#ff00>x", {{"<color=#ff00>x", std::nullopt}}},
        {"a < b <color=#ff0000", {{"a < b <color=#ff0000", std::nullopt}}},
        {"<color=#ff0000></color>", {}},
        {"Привет <color=#00ff00>dünya</color>", {{"Привет ", std::nullopt}, {"dünya", kGreen}}},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::ParseColorTags(c.text), c.runs) << c.text;
}

TEST(LabelTest, RunsTakeTheLabelColourUnlessTaggedAndAllTakeTheTint) {
    engine::Label label;
    label.SetText("x <color=#ff0000>y</color>");
    label.SetColor({0, 0, 1, 1});
    label.SetTint({0.5f, 0.5f, 0.5f, 1});
    ASSERT_EQ(label.Runs().size(), 2u);
    // The tint multiplies last: blue 1 * 0.5 gives 0.5. A tagged run replaces the label's blue
    // instead of mixing with it, since red times blue would be black.
    EXPECT_EQ(label.RunColor(label.Runs()[0]), Color(0, 0, 0.5f, 1));
    EXPECT_EQ(label.RunColor(label.Runs()[1]), Color(0.5f, 0, 0, 1));
    EXPECT_EQ(label.PlainText(), "x y");
    EXPECT_EQ(label.Text(), "x <color=#ff0000>y</color>");
    EXPECT_FALSE(label.RaycastTarget());
}

}  // namespace

namespace {

TEST(Utf8Test, DecodesCodePointsAndReplacesEachMalformedSequence) {
    struct Case {
        std::string text;
        std::u32string points;
        bool valid;
    };
    // One U+FFFD stands for a whole malformed sequence, so the three surrogate bytes give one,
    // while FF and FE give one each.
    const Case cases[] = {
        {"Ab", U"Ab", true},
        {"Привет", U"Привет", true},
        {"ığş€😀", U"ığş€😀", true},
        {"a\x80z", U"a\uFFFDz", false},          // stray continuation byte
        {"\xC3", U"\uFFFD", false},              // truncated at the end
        {"\xE2\x82z", U"\uFFFDz", false},        // truncated before a letter
        {"\xC0\xAF", U"\uFFFD", false},          // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD", false},      // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD", false},  // above U+10FFFF
        {"\xFF\xFE", U"\uFFFD\uFFFD", false},    // never valid lead bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::Utf8::Decode(c.text), c.points) << c.text;
        EXPECT_EQ(engine::Utf8::IsValid(c.text), c.valid) << c.text;
    }
}

}  // namespace
