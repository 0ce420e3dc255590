/*
 * Checks the wire format from both sides: what WireWriter and the protocol writers produce must be
 * read back in the same order and use up every byte. Bad input must turn Ok() or the returned
 * result false, not overrun the buffer. The reader's failure has to persist, since callers may go
 * on reading and check only once at the end.
 */
#include <gtest/gtest.h>

#include "engine/net/wire/Protocol.h"
#include "engine/net/wire/WireReader.h"
#include "engine/net/wire/WireWriter.h"

using namespace engine;

TEST(Wire, RoundTripsEveryKind) {
    WireWriter w;
    w.U8(7);
    w.Bool(true);
    w.U16(0xBEEF);
    w.I32(-5);
    w.F32(0.25f);
    w.String("Привет");
    const std::uint32_t words[] = {1, 0xFFFFFFFF};
    w.Words(words);
    WireReader r(w.Data());
    EXPECT_EQ(r.U8(), 7);
    EXPECT_TRUE(r.Bool());
    EXPECT_EQ(r.U16(), 0xBEEF);
    EXPECT_EQ(r.I32(), -5);
    // Exact comparison is fine, as 0.25 has an exact binary form.
    EXPECT_EQ(r.F32(), 0.25f);
    EXPECT_EQ(r.String(), "Привет");
    std::vector<std::uint32_t> back;
    // The count comes from the caller because Words writes none; AtEnd below would fail if it did.
    r.Words(2, back);
    EXPECT_EQ(back, (std::vector<std::uint32_t>{1, 0xFFFFFFFF}));
    EXPECT_TRUE(r.AtEnd());
}

TEST(Wire, EveryTruncationFailsTheReaderInsteadOfOverrunning) {
    WireWriter w;
    protocol::Begin(w, protocol::Msg::StartGame);
    protocol::StartRequest req;
    req.name = "Room";
    req.properties["roundTime"] = 90;
    req.properties["private"] = false;
    protocol::Write(w, req);
    const auto full = w.Data();
    // Tries every proper prefix, the empty one included. As each must fail, the message can have
    // no optional tail: a field that may be missing at the end would break this test.
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        std::vector<std::uint8_t> part(full.begin(), full.begin() + cut);
        WireReader r(part);
        protocol::Msg kind;
        // The result is ignored on purpose of the check below: Read runs even after a failed
        // header, and Ok() must still be false afterwards.
        protocol::ReadHeader(r, kind);
        protocol::StartRequest back;
        protocol::Read(r, back);
        EXPECT_FALSE(r.Ok()) << "cut at " << cut;
    }
    WireReader r(full);
    protocol::Msg kind;
    ASSERT_TRUE(protocol::ReadHeader(r, kind));
    protocol::StartRequest back;
    protocol::Read(r, back);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(back.properties.at("roundTime"), SessionProperty(90));
}

TEST(Wire, RefusesLengthsTheMessageCannotHoldAndOtherVersions) {
    WireWriter w;
    w.U16(60000);  // a string length far past the end
    WireReader strings(w.Data());
    EXPECT_EQ(strings.String(), "");
    EXPECT_FALSE(strings.Ok());

    std::vector<std::uint32_t> out;
    WireReader words(w.Data());
    // The count would need 4 GiB while the buffer holds two bytes, so it has to be checked against
    // what remains before `out` is resized.
    words.Words(1u << 30, out);  // no allocation of a billion words
    EXPECT_FALSE(words.Ok());
    EXPECT_TRUE(out.empty());

    // Braces reject narrowing, so this compiles only while kVersion is a constant below 255.
    const std::vector<std::uint8_t> future = {protocol::kVersion + 1, 1};
    WireReader header(future);
    protocol::Msg kind;
    EXPECT_FALSE(protocol::ReadHeader(header, kind));
}

TEST(Wire, StateRunsCarryOnlyChangedWordsAndRefuseRunsOutsideTheBlock) {
    std::vector<std::uint32_t> current = {1, 2, 3, 4, 5, 6};
    const std::vector<std::uint32_t> base = {1, 0, 0, 4, 5, 0};
    WireWriter w;
    // Indexes 1, 2 and 5 differ from base, giving two runs: offset 1 with words 2 and 3, and
    // offset 5 with word 6. That makes 17 bytes.
    EXPECT_EQ(protocol::WriteStateRuns(w, current, base), 2u);
    EXPECT_EQ(w.Size(), 1 + (2 + 8) + (2 + 4));  // the count, then each run's offset, length and words
    std::vector<std::uint32_t> target(6, 0);
    WireReader r(w.Data());
    ASSERT_TRUE(protocol::ApplyStateRuns(r, target));
    EXPECT_TRUE(r.AtEnd());
    // The zeros show that unchanged words were not sent. A receiver gets the full state only if
    // its block already equals base.
    EXPECT_EQ(target, (std::vector<std::uint32_t>{0, 2, 3, 0, 0, 6}));

    std::vector<std::uint32_t> small(2, 9);
    WireReader tooBig(w.Data());
    // The first run covers indexes 1 and 2 of a two-word block. Index 1 would fit, yet it keeps
    // its 9, so a run is checked whole before being written.
    EXPECT_FALSE(protocol::ApplyStateRuns(tooBig, small));
    EXPECT_EQ(small, (std::vector<std::uint32_t>{9, 9}));  // nothing applied

    // Nothing changed: a count of zero, which applies nothing; the whole state: one run.
    WireWriter none;
    EXPECT_EQ(protocol::WriteStateRuns(none, current, current), 0u);
    WireReader noneBack(none.Data());
    EXPECT_TRUE(protocol::ApplyStateRuns(noneBack, target) && noneBack.AtEnd());
    WireWriter whole;
    protocol::WriteWholeState(whole, current);
    WireReader wholeBack(whole.Data());
    ASSERT_TRUE(protocol::ApplyStateRuns(wholeBack, target));
    EXPECT_EQ(target, current);
}

TEST(Wire, VariableLengthNumbersRoundTripAndRefuseOverlongOnes) {
    const std::uint32_t values[] = {0, 1, 127, 128, 300, 16383, 16384, 0xFFFFFFFFu};
    // Each byte carries seven bits, so sizes step up past 127 and 16383, and a full 32-bit value
    // takes five bytes.
    const std::size_t sizes[] = {1, 1, 1, 2, 2, 2, 3, 5};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        WireWriter w;
        w.Var(values[i]);
        EXPECT_EQ(w.Size(), sizes[i]) << values[i];
        WireReader r(w.Data());
        EXPECT_EQ(r.Var(), values[i]);
        EXPECT_TRUE(r.AtEnd());
    }
    // The last case has a permitted length, so only a value check catches it: four bytes give 28
    // bits and 0x1F adds five, making 33.
    const std::vector<std::vector<std::uint8_t>> bad = {
        {0x80},                                // cut off
        {0x80, 0x80, 0x80, 0x80, 0x80, 0x01},  // six bytes
        {0xFF, 0xFF, 0xFF, 0xFF, 0x1F},        // past 32 bits
    };
    for (const auto& bytes : bad) {
        WireReader r(bytes);
        // Zero is also a valid value, so only Ok() tells a failure from a real 0.
        EXPECT_EQ(r.Var(), 0u);
        EXPECT_FALSE(r.Ok());
    }
}
