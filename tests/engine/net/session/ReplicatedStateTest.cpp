#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/net/session/ReplicatedState.h"

namespace engine {
namespace {

using Outgoing = ReplicatedState::Outgoing;
using Arrival = ReplicatedState::Arrival;
using Runs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;  // (offset, count)

constexpr std::size_t kWords = 12;
const NetworkId kId = NetworkId::ForSpawn(PlayerRef::FromId(1), 1);

// One message the authority sent, as a receiver reads it.
struct Message {
    Outgoing what = Outgoing::None;
    protocol::StateHeader header;
    Runs runs;
    std::vector<std::uint8_t> bytes;
};

// An authority and a receiver of one object's state, both started from twelve zero words.
class ReplicatedStateTest : public ::testing::Test {
protected:
    ReplicatedState authority, receiver;
    std::uint32_t tick = 0;

    void SetUp() override {
        authority.Start(std::vector<std::uint32_t>(kWords, 0), 0);
        receiver.Start(std::vector<std::uint32_t>(kWords, 0), 0);
    }

    void Write(std::size_t at, std::uint32_t value) { authority.Words()[at] = value; }

    // What the authority sends at a flush (a network tick, or ahead of a reliable message).
    Message Flush(bool beforeReliable = false) {
        WireWriter w(96);
        Message m;
        m.what = authority.WriteChanges(w, kId, ++tick, beforeReliable);
        m.bytes = w.Take();
        if (m.what == Outgoing::None) {
            EXPECT_TRUE(m.bytes.empty());
            return m;
        }
        WireReader r(m.bytes);
        protocol::Msg kind;
        EXPECT_TRUE(protocol::ReadHeader(r, kind));
        EXPECT_EQ(kind, m.what == Outgoing::Keyframe ? protocol::Msg::State : protocol::Msg::StateUpdate);
        protocol::Read(r, m.header);
        EXPECT_EQ(m.header.id, kId);
        for (std::uint32_t n = r.Var(); n > 0 && r.Ok(); --n) {
            const std::uint32_t at = r.Var(), count = r.Var();
            r.Skip(count * 4);
            m.runs.emplace_back(at, count);
        }
        EXPECT_TRUE(r.AtEnd());
        return m;
    }

    Arrival Deliver(const std::vector<std::uint8_t>& bytes) {
        WireReader r(bytes);
        protocol::Msg kind;
        EXPECT_TRUE(protocol::ReadHeader(r, kind));
        protocol::StateHeader h;
        protocol::Read(r, h);
        return receiver.Receive(h, kind == protocol::Msg::State, r);
    }

    std::vector<std::uint32_t> Held() const {
        const auto words = receiver.Words();
        return {words.begin(), words.end()};
    }
    std::vector<std::uint32_t> Sent() const {
        const auto words = authority.Authoritative(true);
        return {words.begin(), words.end()};
    }
};

TEST_F(ReplicatedStateTest, AKeyframeGoesWhenTheWordsSettleBeforeAReliableMessageOrForAWholeHandOver) {
    struct Step {
        std::vector<std::size_t> writes;  // words set to a new value before the flush
        bool beforeReliable = false;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;  // the last one's flush is checked
        Outgoing expected;
        bool handOver = false;  // the authority was just handed the object
    };
    const std::vector<Case> cases = {
        {"nothing changed", {{}}, Outgoing::None},
        {"nothing changed before a reliable message", {{{}, true}}, Outgoing::None},
        {"a change at a tick", {{{0}}}, Outgoing::Update},
        {"changes tick after tick", {{{0}}, {{0}}, {{0}}}, Outgoing::Update},
        {"a change before a reliable message", {{{0}, true}}, Outgoing::Keyframe},
        {"words that stopped changing after an update", {{{0}}, {}}, Outgoing::Keyframe},
        {"a reliable message after an update", {{{0}}, {{}, true}}, Outgoing::Keyframe},
        {"settled by a keyframe already", {{{0}}, {}, {}}, Outgoing::None},
        {"an update that would carry 32 bytes no longer changing",
         {{{0, 1, 2, 3, 4, 5, 6, 7}}, {{8}}},
         Outgoing::Keyframe},
        {"an update that would carry 12 bytes no longer changing", {{{0, 1, 2}}, {{8}}}, Outgoing::Update},
        {"a hand-over, nothing changed", {{}}, Outgoing::Keyframe, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.handOver) authority.AuthorityChanged(true);
        Message last;
        std::uint32_t value = 100;
        for (const Step& s : c.steps) {
            for (std::size_t at : s.writes) Write(at, ++value);
            last = Flush(s.beforeReliable);
        }
        EXPECT_EQ(last.what, c.expected);
    }
}

TEST_F(ReplicatedStateTest, AnUpdateCarriesEveryWordChangedSinceItsKeyframeSoALostOneIsMadeGoodByTheNext) {
    Write(0, 5);
    const Message lost = Flush();
    Write(3, 6);
    Write(4, 7);
    const Message update = Flush();
    ASSERT_EQ(lost.what, Outgoing::Update);
    ASSERT_EQ(update.what, Outgoing::Update);
    EXPECT_EQ(update.header.keyframe, 0);  // built on the spawn's words
    EXPECT_EQ(update.runs, (Runs{{0, 1}, {3, 2}}));
    EXPECT_EQ(Deliver(update.bytes), Arrival::Taken);
    EXPECT_EQ(Held(), Sent());

    // The keyframe that settles them holds what changed since the previous keyframe, numbered one
    // past it; the next update is built on it and carries only what changed since.
    const Message keyframe = Flush();
    ASSERT_EQ(keyframe.what, Outgoing::Keyframe);
    EXPECT_EQ(keyframe.header.keyframe, 1);
    EXPECT_EQ(keyframe.runs, (Runs{{0, 1}, {3, 2}}));
    EXPECT_EQ(Deliver(keyframe.bytes), Arrival::Taken);
    EXPECT_EQ(receiver.KeyframeNumber(), 1);
    Write(11, 8);
    const Message next = Flush();
    EXPECT_EQ(next.header.keyframe, 1);
    EXPECT_EQ(next.runs, (Runs{{11, 1}}));
    EXPECT_EQ(Deliver(next.bytes), Arrival::Taken);
    EXPECT_EQ(Held(), Sent());
}

TEST_F(ReplicatedStateTest, ANewAuthoritysFirstKeyframeCarriesEveryWordFromTheLastAuthoritativeState) {
    // This peer held keyframe 0 and one update of the authority that then left, and wrote a word
    // of its own since.
    Write(2, 9);
    ASSERT_EQ(Deliver(Flush().bytes), Arrival::Taken);
    receiver.Words()[5] = 77;
    receiver.AuthorityChanged(true);
    EXPECT_EQ(receiver.Words()[5], 0u);  // its own write is gone
    EXPECT_EQ(receiver.Words()[2], 9u);

    WireWriter w;
    ASSERT_EQ(receiver.WriteChanges(w, kId, 50, false), Outgoing::Keyframe);
    WireReader r(w.Data());
    protocol::Msg kind;
    ASSERT_TRUE(protocol::ReadHeader(r, kind));
    protocol::StateHeader h;
    protocol::Read(r, h);
    EXPECT_EQ(h.keyframe, 1);
    EXPECT_EQ(r.Var(), 1u);
    EXPECT_EQ(r.Var(), 0u);
    EXPECT_EQ(r.Var(), kWords);
}

TEST_F(ReplicatedStateTest, StaleUpdatesAndMalformedStateChangeNothing) {
    // The receiver holds keyframe 1, last state at tick 2.
    Write(0, 1);
    ASSERT_EQ(Deliver(Flush(true).bytes), Arrival::Taken);
    Write(1, 2);
    ASSERT_EQ(Deliver(Flush().bytes), Arrival::Taken);
    ASSERT_EQ(receiver.KeyframeNumber(), 1);
    ASSERT_EQ(receiver.ArrivalTick(), 2u);
    const std::vector<std::uint32_t> held = Held();

    // A message for the receiver, built by hand: its kind, header and runs of (offset, words).
    auto make = [](protocol::Msg kind, std::uint8_t keyframe, std::uint32_t tick,
                   const std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>>& runs,
                   bool trailingByte = false) {
        WireWriter w;
        protocol::Begin(w, kind);
        protocol::Write(w, protocol::StateHeader{kId, tick, keyframe});
        w.Var(static_cast<std::uint32_t>(runs.size()));
        for (const auto& [at, words] : runs) {
            w.Var(at);
            w.Var(static_cast<std::uint32_t>(words.size()));
            w.Words(words);
        }
        if (trailingByte) w.U8(0);
        return w.Take();
    };
    using protocol::Msg;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        Arrival expected;
    };
    const std::vector<Case> cases = {
        {"an update on an older keyframe", make(Msg::StateUpdate, 0, 5, {{4, {9}}}), Arrival::Stale},
        {"an update on a keyframe not seen here", make(Msg::StateUpdate, 2, 5, {{4, {9}}}), Arrival::Stale},
        {"an update older than the state held", make(Msg::StateUpdate, 1, 1, {{4, {9}}}), Arrival::Stale},
        {"a run past the last word", make(Msg::StateUpdate, 1, 5, {{11, {9, 9}}}), Arrival::Malformed},
        {"a keyframe with a run past the last word", make(Msg::State, 2, 5, {{12, {9}}}), Arrival::Malformed},
        {"a keyframe with a byte after its runs", make(Msg::State, 2, 5, {{4, {9}}}, true),
         Arrival::Malformed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Deliver(c.bytes), c.expected);
        EXPECT_EQ(Held(), held);
        EXPECT_EQ(receiver.KeyframeNumber(), 1);
        EXPECT_EQ(receiver.ArrivalTick(), 2u);
    }
    // The keyframe that updates are read onto is untouched too: the next one lands on it.
    EXPECT_EQ(Deliver(make(Msg::StateUpdate, 1, 3, {{6, {5}}})), Arrival::Taken);
    std::vector<std::uint32_t> expected(kWords, 0);
    expected[0] = 1;
    expected[6] = 5;
    EXPECT_EQ(Held(), expected);  // word 1 came by an update, which the next one replaces
}

TEST_F(ReplicatedStateTest, TheRenderStepSeesEachAuthoritativeChangeOnce) {
    Write(3, 4);
    const auto change = authority.TakeRenderChange(true);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->before[3], 0u);
    EXPECT_EQ(change->now[3], 4u);
    EXPECT_FALSE(authority.TakeRenderChange(true));

    receiver.Words()[3] = 4;  // a local write without authority is not authoritative
    EXPECT_FALSE(receiver.TakeRenderChange(false));
    ASSERT_EQ(Deliver(Flush().bytes), Arrival::Taken);
    EXPECT_TRUE(receiver.TakeRenderChange(false));
}

}  // namespace
}  // namespace engine
