// The one cleaning of a nickname: what is kept, what goes, and where a long name is cut.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Utf8.h"
#include "game/online/NickName.h"

namespace {

// One table of names as typed and as they should be kept is run through NickName::Clean, row by
// row. Each result must equal the kept text, be valid UTF-8 and stay within NickName::kMaxLength
// characters. The row's label goes into every failure message, which tells the rows apart.
struct Case {
    const char* what;
    std::string typed;
    std::string kept;
};

TEST(NickName, CleansControlCharactersAndBrokenBytesAndCutsAtSixteenCharacters) {
    // Some literals are split because a hex escape takes in every hex digit after it: "\x1b"
    // followed directly by e would read as one longer escape.
    const Case cases[] = {
        {"plain", "Nibbet", "Nibbet"},
        {"empty", "", ""},
        {"white space as typed", "  a  b ", "  a  b "},
        {"only white space", "   ", "   "},
        {"control characters",
         "a\tb\nc\rd\x1b"
         "e\x7f"
         "f",
         "abcdef"},
        {"C1 controls", "x\xc2\x85y\xc2\x9fz", "xyz"},
        {"only controls", "\n\t\x01", ""},
        {"sixteen", "abcdefghijklmnop", "abcdefghijklmnop"},
        {"seventeen", "abcdefghijklmnopq", "abcdefghijklmnop"},
        {"cut counts characters, not bytes", "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"},
        {"four-byte characters", "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀", "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀"},
        {"controls do not count", "\n\n\nabcdefghijklmnop", "abcdefghijklmnop"},
        {"stray continuation byte",
         "a\x80"
         "b",
         "ab"},
        {"truncated sequence at the end", "ab\xd0", "ab"},
        {"truncated sequence mid-text", "a\xe2\x82z", "az"},
        {"overlong slash",
         "a\xc0\xaf"
         "b",
         "ab"},
        {"surrogate",
         "a\xed\xa0\x80"
         "b",
         "ab"},
    };
    for (const Case& c : cases) {
        const std::string kept = NickName::Clean(c.typed);
        EXPECT_EQ(kept, c.kept) << c.what;
        EXPECT_TRUE(engine::Utf8::IsValid(kept)) << c.what;
        // Decode counts characters where kept.size() would count bytes: sixteen Ж fill 32 bytes
        // and are still within the limit.
        EXPECT_LE(engine::Utf8::Decode(kept).size(), static_cast<std::size_t>(NickName::kMaxLength))
            << c.what;
    }
}

}  // namespace
