// JSON text: the float form, round trips of floats through text, strings, and compact ordered output.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonReader.h"
#include "engine/storage/JsonWriter.h"

using namespace engine;

namespace {

// Goes through JsonWriter as well as DumpJson, so the tests see the text a record's float field
// would get: 0.4f becomes {"v":0.4}.
std::string WriteFloat(float value) {
    JsonWriter writer;
    writer.Field("v", value);
    return DumpJson(writer.Object());
}

// Reads "v" back from the text, starting from `start`.
float ReadFloat(const std::string& text, float start) {
    // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void. After
    // a failed parse, the start value is returned.
    const std::optional<Json> json = ParseJson(text);
    EXPECT_TRUE(json.has_value()) << text;
    float value = start;
    if (json) JsonReader(*json).Field("v", value);
    return value;
}

}  // namespace

// Whole values keep a ".0", as in 16777216.0. The table also holds both zeros, the largest finite
// float and the smallest positive one.
TEST(JsonFloat, WritesTheShortestTextThatReadsBack) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.4f, "0.4"},
        {1.0f, "1.0"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {0.1f, "0.1"},
        {1e-7f, "1e-07"},
        {123456.79f, "123456.79"},
        {-2.5f, "-2.5"},
        {3.4028235e38f, "3.4028235e+38"},
        {16777216.0f, "16777216.0"},
        {1e-45f, "1e-45"},
        // Its nearest double lies exactly between two floats: reading through the double alone gives
        // the neighbouring float.
        {7.038531e-26f, "7.038531e-26"},
    };
    for (const auto& c : cases) {
        const std::string text = WriteFloat(c.value);
        EXPECT_EQ(text, std::string("{\"v\":") + c.text + "}");
        // Bits are compared because -0.0f == 0.0f would hide a lost sign. The start value 99 is
        // not in the table, so a "v" that was not read shows up.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(ReadFloat(text, 99.0f)), std::bit_cast<std::uint32_t>(c.value))
            << c.text;
    }
}

TEST(JsonFloat, EveryFloatSampledRoundTripsInItsShortestForm) {
    // Stops after five failures; the loop visits over 500,000 values, and a general break would
    // otherwise report each one.
    int failures = 0;
    // Steps through the bit patterns of the positive finite floats (a prime stride reaches every
    // exponent and many mantissas); negative ones differ only by the sign.
    for (std::uint64_t bits = 0; bits < 0x7f800000u && failures < 5; bits += 4093) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        char shortest[64];
        // to_chars writes no terminating zero, so the returned pointer is what marks the end of
        // the text.
        const auto end = std::to_chars(shortest, shortest + sizeof shortest, value).ptr;
        std::string expected(shortest, end);
        // Looks for either character: "3" becomes "3.0", while "0.5" and "1e+10" stay as they are.
        if (expected.find_first_of(".e") == std::string::npos) expected += ".0";

        const std::string text = WriteFloat(value);
        // The sampled values are zero or positive, so getting -1 back means that nothing was read.
        const float back = ReadFloat(text, -1.0f);
        if (text != "{\"v\":" + expected + "}" || std::bit_cast<std::uint32_t>(back) != bits) {
            ADD_FAILURE() << "float bits " << bits << " wrote " << text << ", read back " << back;
            ++failures;
        }
    }
}

TEST(JsonFloat, NonFiniteIsWrittenAsNullAndReadsBackAsTheDefault) {
    // JSON has no notation for NaN or the infinities, so null stands in, and a reader then keeps
    // its own default.
    for (float value : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity()}) {
        LogCapture log;
        const std::string text = WriteFloat(value);
        EXPECT_EQ(text, "{\"v\":null}");
        // Checked before the text is read back, because reading null into a float logs a warning
        // about 'v' too.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "'v'"));
        EXPECT_EQ(ReadFloat(text, 0.5f), 0.5f);
    }
}

TEST(DumpJson, WritesCompactTextInMemberOrder) {
    Json value = Json::object();
    // "z" goes in before "a" to show that members keep their insertion order and are not sorted.
    value["z"] = 1;
    // The last element is the largest 64-bit unsigned value, which a detour through double would
    // round.
    value["a"] = Json::array({true, false, nullptr, -7, 18446744073709551615u});
    // The space after \x01 is needed: without it the letters "caf" would be taken as further hex
    // digits of the escape. In the output the control character is escaped, while the slash and
    // the UTF-8 bytes stay as they are.
    value["quote\"key"] = "line\nbreak \"quoted\" tab\t \x01 caf\xc3\xa9 /";
    value["double"] = 0.1;  // a double that is no float keeps its own shortest form
    value["big"] = 1e300;
    value["empty"] = Json::object();
    EXPECT_EQ(DumpJson(value),
              "{\"z\":1,\"a\":[true,false,null,-7,18446744073709551615],"
              "\"quote\\\"key\":\"line\\nbreak \\\"quoted\\\" tab\\t \\u0001 caf\xc3\xa9 /\","
              "\"double\":0.1,\"big\":1e+300,\"empty\":{}}");
}

TEST(DumpJson, InvalidUtf8IsReplacedWithAWarningInsteadOfThrowing) {
    LogCapture log;
    Json value = Json::object();
    // The key holds a byte that is never valid in UTF-8, the value a lead byte without its
    // continuation. Each becomes U+FFFD, the bytes ef bf bd, and the two bad strings give two
    // warnings.
    value["bad\xff"] = "x\xc3";
    std::string text;
    EXPECT_NO_THROW(text = DumpJson(value));
    EXPECT_EQ(text, "{\"bad\xef\xbf\xbd\":\"x\xef\xbf\xbd\"}");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(ParseJson(text).has_value());
}

TEST(ParseJson, ReportsFailureWithoutThrowing) {
    // Nesting this deep could exhaust the stack of a parser that recurses once per bracket; it has
    // to come back as an ordinary failure.
    const std::string deep(100000, '[');
    for (const std::string& text : {std::string(), std::string("{"), std::string("{\"a\":\"\xff\"}"),
                                    std::string("{} x"), std::string("{\"a\":1e400}"), deep}) {
        // Declared inside the loop, so a message left by an earlier text cannot satisfy the check
        // below.
        std::string error;
        std::optional<Json> json;
        EXPECT_NO_THROW(json = ParseJson(text, &error));
        EXPECT_FALSE(json.has_value()) << text.substr(0, 20);
        EXPECT_FALSE(error.empty());
    }
    const std::optional<Json> nested = ParseJson(R"({"a":[1,{"b":[]}],"c":"d","a2":-1.5})");
    ASSERT_TRUE(nested.has_value());
    EXPECT_EQ(DumpJson(*nested), R"({"a":[1,{"b":[]}],"c":"d","a2":-1.5})");
}
