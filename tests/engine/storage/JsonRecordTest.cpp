// Records through WriteJson/ReadJson: exact compact text, round trips, and tolerant reading.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"

using engine::JsonReader;
using engine::JsonWriter;
using engine::LogCapture;
using engine::LogLevel;

// Record types live in the global namespace, like the game's, so ADL finds their functions there.
enum class Kind : std::uint8_t { First = 0, Second = 1, Third = 2 };

// The defaults are not all zero or empty: ids starts as {0}, so a list that was left alone can be
// told from one that was read as empty.
struct Item {
    Kind kind = Kind::First;
    std::vector<int> ids{0};
    bool operator==(const Item&) const = default;
};

// Shares the keys "count" and "volume" with Sample, so a warning about a nested field has to give
// its path, as in 'inner.volume', to be unambiguous.
struct Inner {
    int count = 0;
    float volume = 0.4f;
    bool operator==(const Inner&) const = default;
};

// The defaults are the baseline for the tests below: the expected text of the first one spells
// them out, and each reading case starts from them. Changing a default here means changing that
// text too.
struct Sample {
    int count = 1;
    float volume = 0.4f;
    bool flag = false;
    std::string name = "none";
    Kind kind = Kind::Second;
    std::vector<int> ids{0};
    Inner inner;
    std::vector<Item> items{Item{}, Item{Kind::Third, {2}}};
    // Compares every member, so a new field takes part by itself, while WriteJson and ReadJson
    // have to be extended by hand.
    bool operator==(const Sample&) const = default;
};

// The order of the Field calls is the order of the members in the text, and each key must match
// the one in ReadJson.
void WriteJson(JsonWriter& w, const Item& v) {
    w.Field("kind", v.kind);
    w.Field("ids", v.ids);
}
void ReadJson(const JsonReader& r, Item& v) {
    r.Field("kind", v.kind);
    r.Field("ids", v.ids);
}
void WriteJson(JsonWriter& w, const Inner& v) {
    w.Field("count", v.count);
    w.Field("volume", v.volume);
}
void ReadJson(const JsonReader& r, Inner& v) {
    r.Field("count", v.count);
    r.Field("volume", v.volume);
}
// The inner record and the list elements are written through the overloads above, which is how one
// call on a Sample yields the nested text.
void WriteJson(JsonWriter& w, const Sample& v) {
    w.Field("count", v.count);
    w.Field("volume", v.volume);
    w.Field("flag", v.flag);
    w.Field("name", v.name);
    w.Field("kind", v.kind);
    w.Field("ids", v.ids);
    w.Field("inner", v.inner);
    w.Field("items", v.items);
}
// Field takes the member by reference and replaces it only when the text holds a fitting value;
// otherwise the member keeps what it held before the call.
void ReadJson(const JsonReader& r, Sample& v) {
    r.Field("count", v.count);
    r.Field("volume", v.volume);
    r.Field("flag", v.flag);
    r.Field("name", v.name);
    r.Field("kind", v.kind);
    r.Field("ids", v.ids);
    r.Field("inner", v.inner);
    r.Field("items", v.items);
}

TEST(JsonRecord, WritesCompactTextInDeclarationOrder) {
    // Enums appear as their numbers, so Kind::Second is 1, and 0.4f appears as 0.4 rather than the
    // longer digits of its value widened to double.
    EXPECT_EQ(engine::ToJsonText(Sample{}),
              R"({"count":1,"volume":0.4,"flag":false,"name":"none","kind":1,"ids":[0],)"
              R"("inner":{"count":0,"volume":0.4},"items":[{"kind":0,"ids":[0]},{"kind":2,"ids":[2]}]})");
}

TEST(JsonRecord, RoundTripsANestedRecordWithLists) {
    // Each field gets a value that differs from its default, so a field missing from either
    // function shows up as a difference.
    Sample original;
    original.count = INT_MIN;
    original.volume = 1.0f;
    original.flag = true;
    original.name = "say \"hi\"\n\xc3\xa9\xe2\x82\xac {\"json\":[1]}";
    original.kind = Kind::Third;
    // An empty list must replace the default {0}, not be taken for an absent field.
    original.ids = {};
    original.inner = {INT_MAX, 123456.79f};
    original.items = {Item{Kind::Second, {3, 1, 3}}};

    const std::string text = engine::ToJsonText(original);
    Sample back;
    // With no elements to start from, the reader has to create the one in the text itself.
    back.items.clear();
    LogCapture log;
    ASSERT_TRUE(engine::FromJsonText(text, back));
    EXPECT_EQ(back, original) << text;
    EXPECT_TRUE(log.Entries().empty());
    // The text is compared as well because float equality cannot tell -0.0 from 0.0, while the
    // written form can.
    EXPECT_EQ(engine::ToJsonText(back), text);
}

TEST(JsonRecord, ReadsTolerantly) {
    // Integers are tested one step outside the int range on both sides. A whole 3.0 counts as an
    // int, 3.5 does not. For the one-byte Kind, 256 would wrap to 0 and -1 to 255 if it were
    // narrowed without a check. A bad element rejects its whole list: [4,"5"] leaves ids at {0},
    // not {4}.
    const struct {
        const char* text;
        std::function<void(Sample&)> change;  // from the defaults to what is read
        const char* warning;                  // the one warning expected, or none
    } cases[] = {
        {"{}", [](Sample&) {}, nullptr},
        {R"({"unknown":[5],"count":7})", [](Sample& s) { s.count = 7; }, nullptr},
        {R"({"count":"7"})", [](Sample&) {}, "'count': expected a 32-bit int, found string"},
        {R"({"count":3.0})", [](Sample& s) { s.count = 3; }, nullptr},
        {R"({"count":3.5})", [](Sample&) {}, "'count': expected a 32-bit int, found 3.5"},
        {R"({"count":2147483648})", [](Sample&) {}, "'count'"},
        {R"({"count":-2147483649})", [](Sample&) {}, "'count'"},
        {R"({"count":-2147483648})", [](Sample& s) { s.count = INT_MIN; }, nullptr},
        {R"({"count":1e10})", [](Sample&) {}, "'count'"},
        {R"({"flag":1})", [](Sample&) {}, "'flag': expected true or false, found 1"},
        {R"({"flag":true})", [](Sample& s) { s.flag = true; }, nullptr},
        {R"({"volume":3})", [](Sample& s) { s.volume = 3.0f; }, nullptr},
        {R"({"volume":1e39})", [](Sample&) {}, "'volume': expected a number within float range, found 1e+39"},
        {R"({"volume":null})", [](Sample&) {}, "'volume': expected a number, found null"},
        {R"({"name":5})", [](Sample&) {}, "'name': expected a string, found 5"},
        {R"({"name":""})", [](Sample& s) { s.name = ""; }, nullptr},
        {R"({"kind":2})", [](Sample& s) { s.kind = Kind::Third; }, nullptr},
        {R"({"kind":"Third"})", [](Sample&) {}, "'kind'"},
        {R"({"kind":256})", [](Sample&) {}, "'kind'"},
        {R"({"kind":-1})", [](Sample&) {}, "'kind'"},
        {R"({"ids":[4,"5"]})", [](Sample&) {}, "'ids[1]'"},
        {R"({"ids":{}})", [](Sample&) {}, "'ids': expected a list, found object"},
        {R"({"ids":[]})", [](Sample& s) { s.ids.clear(); }, nullptr},
        {R"({"inner":{"count":5,"extra":[1]}})", [](Sample& s) { s.inner.count = 5; }, nullptr},
        {R"({"inner":{"volume":"loud"}})", [](Sample&) {}, "'inner.volume'"},
        {R"({"inner":[]})", [](Sample&) {}, "'inner': expected an object, found array"},
        // Each element of a list of records starts from the element type's defaults.
        {R"({"items":[{"kind":1},{"ids":[7]}]})",
         [](Sample& s) {
             // Reading into the existing elements would give the second one Kind::Third, the
             // default of items[1], instead of First.
             s.items = {Item{Kind::Second, {0}}, Item{Kind::First, {7}}};
         },
         nullptr},
        {R"({"items":[{"kind":1},3]})", [](Sample&) {}, "'items[1]': expected an object, found 3"},
        {R"({"items":[{"ids":[1,2.5]}]})", [](Sample& s) { s.items = {Item{}}; }, "'items[0].ids[1]'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Sample expected;
        c.change(expected);
        Sample read;
        // Created anew for each case, so the counts below cover this read alone.
        LogCapture log;
        // A field of the wrong type does not make the read fail; it costs that field and a
        // warning.
        EXPECT_TRUE(engine::FromJsonText(c.text, read));
        EXPECT_EQ(read, expected);
        if (c.warning) {
            EXPECT_EQ(log.Count(LogLevel::Warning), 1);
            // Matches part of the message, since some cases give only the quoted path.
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
        } else {
            EXPECT_TRUE(log.Entries().empty());
        }
    }
}

TEST(JsonRecord, TextThatIsNoObjectLeavesTheRecordUntouched) {
    // The texts cover empty input, valid JSON that is no object, cut-off text, an invalid UTF-8
    // byte, content after the object and a number beyond double range. The cut-off one already
    // holds a readable count of 7, which must not reach the record.
    for (const char* text : {"", "null", "[]", "{", "\"text\"", "7", "{\"name\":\"\xff\"}", "{\"count\":7,",
                             "{\"count\":7}{}", "{\"count\":1e400}"}) {
        SCOPED_TRACE(text);
        Sample record;
        // 42 is neither the default 1 nor the 7 in the texts, so both a reset and a partial read
        // would be noticed.
        record.count = 42;
        Sample expected = record;
        LogCapture log;
        // Starts as true so that the check for false cannot pass unless the call really returned
        // false.
        bool read = true;
        EXPECT_NO_THROW(read = engine::FromJsonText(text, record));
        EXPECT_FALSE(read);
        EXPECT_EQ(record, expected);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "JSON record not read"));
    }
}
