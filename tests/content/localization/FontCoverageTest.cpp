// The interface font must draw every translated text: Latin with the Turkish, Spanish, Portuguese
// and French letters, and Cyrillic.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

#include "content/localization/Translations.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontCoverage : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(kFontPath, std::ios::binary);
        ASSERT_TRUE(in) << kFontPath << " is missing (package fonts-dejavu-core)";
        data_.assign(std::istreambuf_iterator<char>(in), {});
        const auto* bytes = reinterpret_cast<const unsigned char*>(data_.data());
        ASSERT_TRUE(stbtt_InitFont(&font_, bytes, stbtt_GetFontOffsetForIndex(bytes, 0)));
    }
    // The code points of `text` the font has no glyph for, as text for the failure message.
    std::string Missing(const std::string& text) {
        std::string missing;
        for (char32_t cp : engine::Utf8::Decode(text))
            if (cp >= 0x20 && stbtt_FindGlyphIndex(&font_, static_cast<int>(cp)) == 0) {
                char name[16];
                std::snprintf(name, sizeof name, " U+%04X", static_cast<unsigned>(cp));
                missing += name;
            }
        return missing;
    }

    std::vector<char> data_;
    stbtt_fontinfo font_{};
};

TEST_F(FontCoverage, EveryTranslatedTextHasAGlyphForEachLetter) {
    ASSERT_FALSE(Translations::Table().empty());
    for (const Translations::Entry& entry : Translations::Table())
        for (const std::string& text : entry.texts) {
            std::string plain;
            for (const engine::TextRun& run : engine::ParseColorTags(text)) plain += run.text;
            EXPECT_EQ(Missing(plain), "") << entry.key << ": " << text;
        }
}

TEST_F(FontCoverage, TheLettersOfEverySupportedLanguageAreCovered) {
    // Texts added later are checked above; this keeps the font choice honest for all six alphabets.
    const char* alphabets[] = {
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,:;!?'\"()-+%/",
        "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя",
        "ÇĞİÖŞÜçğıöşüÂâÎîÛû",
        "ÁÉÍÑÓÚÜáéíñóúü¿¡",
        "ÀÁÂÃÇÉÊÍÓÔÕÚàáâãçéêíóôõú",
        "ÀÂÆÇÈÉÊËÎÏÔŒÙÛÜŸàâæçèéêëîïôœùûüÿ«»’",
    };
    for (const char* alphabet : alphabets) EXPECT_EQ(Missing(alphabet), "") << alphabet;
}

TEST_F(FontCoverage, ALetterTheFontLacksIsReported) {
    EXPECT_EQ(Missing("a漢b"), " U+6F22");  // a Chinese character, outside the font
}

}  // namespace
