#include "support/NetFixture.h"

namespace nettest {
namespace {

using RpcTest = NetFixture;

// Where one call ran: on the master (A) and on the other peer (B).
struct Case {
    const char* name;
    bool onAvatar;  // the avatar (state A, input B) instead of a scene object (state A, input none)
    bool sentByA;
    Rpc<int> Probe::*call;
    bool sent;  // the call was accepted
    bool runsOnA, runsOnB;
};

TEST_F(RpcTest, SourceAndTargetRulesDecideWhereACallRuns) {
    const Case cases[] = {
        {"all to all, from B", false, false, &Probe::toAll, true, true, true},
        {"all to all, from A", false, true, &Probe::toAll, true, true, true},
        {"all to authority, from B", false, false, &Probe::toAuthority, true, true, false},
        {"all to authority, from A", false, true, &Probe::toAuthority, true, true, false},
        {"authority to all, from B", false, false, &Probe::fromAuthority, false, false, false},
        {"authority to all, from A", false, true, &Probe::fromAuthority, true, true, true},
        {"input to all, from B", true, false, &Probe::fromInput, true, true, true},
        {"input to all, from A", true, true, &Probe::fromInput, false, false, false},
    };
    auto [a, b] = TwoInRoom();
    NetworkObject* avatarA = a->R().Spawn(avatar, {}, glm::quat(1, 0, 0, 0), b->R().LocalPlayer());
    StepFor(0.1);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe* onA = c.onAvatar ? avatarA->GetBehaviour<Probe>() : a->SceneProbe(0);
        Probe* onB = c.onAvatar ? b->ProbeOf(avatarA->Id()) : b->SceneProbe(0);
        ASSERT_TRUE(onA && onB);
        onA->calls.clear();
        onB->calls.clear();
        Probe* sender = c.sentByA ? onA : onB;
        EXPECT_EQ((sender->*c.call)(++n), c.sent);
        StepFor(0.1);
        ASSERT_EQ(onA->calls.size(), c.runsOnA ? 1u : 0u);
        ASSERT_EQ(onB->calls.size(), c.runsOnB ? 1u : 0u);
        const PlayerRef source = (c.sentByA ? a : b)->R().LocalPlayer();
        for (auto* p : {onA, onB})
            for (const auto& call : p->calls) {
                EXPECT_EQ(call.value, n);
                EXPECT_EQ(call.source, source);
                EXPECT_EQ(call.local, p == sender);
            }
    }
}

TEST_F(RpcTest, ACallRunsOnTheStateItsSenderHadAndOnTheSenderWhenAlone) {
    auto [a, b] = TwoInRoom();
    Probe* slotA = a->SceneProbe(0);
    slotA->value = 11;
    slotA->toAll(1);  // the write above reaches B before the call
    StepFor(0.1);
    ASSERT_EQ(b->SceneProbe(0)->calls.size(), 1u);
    EXPECT_EQ(b->SceneProbe(0)->calls[0].stateValue, 11);

    b->R().Shutdown().Forget();
    StepFor(0.2);
    const auto sent = a->R().BytesSent();
    slotA->calls.clear();
    EXPECT_TRUE(slotA->toAll(2));
    ASSERT_EQ(slotA->calls.size(), 1u);  // ran at once
    EXPECT_TRUE(slotA->calls[0].local);
    StepFor(0.05);
    EXPECT_EQ(a->R().BytesSent(), sent);  // nobody to send it to
}

TEST_F(RpcTest, ACallOver512BytesIsNeitherSentNorRun) {
    auto [a, b] = TwoInRoom();
    Probe* slotA = a->SceneProbe(0);
    // 10 bytes of header, a 2-byte length and the text.
    EXPECT_TRUE(slotA->say(std::string(500, 'x')));
    log.Clear();
    EXPECT_FALSE(slotA->say(std::string(501, 'y')));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "512-byte limit"));
    StepFor(0.1);
    ASSERT_EQ(slotA->said.size(), 1u);
    ASSERT_EQ(b->SceneProbe(0)->said.size(), 1u);
    EXPECT_EQ(b->SceneProbe(0)->said[0].size(), 500u);
}

TEST_F(RpcTest, ObjectArgumentsArriveAsTheReceiversOwnCopy) {
    auto [a, b] = TwoInRoom();
    NetworkObject* mine = a->R().Spawn(avatar, {}, glm::quat(1, 0, 0, 0));
    a->SceneProbe(0)->point(mine);
    a->SceneProbe(0)->point(nullptr);
    StepFor(0.1);
    const auto& got = b->SceneProbe(0)->pointed;
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], b->R().FindObject(mine->Id()));
    EXPECT_NE(got[0], nullptr);
    EXPECT_EQ(got[1], nullptr);
}

TEST_F(RpcTest, TheRelayStampsTheTrueSourceAndRefusesForgeries) {
    auto [a, b] = TwoInRoom();
    RawClient raw = JoinRaw("Room");
    const NetworkId slot = a->SceneProbe(0)->Object()->Id();
    Probe* onA = a->SceneProbe(0);
    onA->calls.clear();
    log.Clear();

    auto call = [&, a = a](protocol::Msg kind, std::uint8_t index, std::uint8_t sourceRule,
                           const std::function<void(WireWriter&)>& args) {
        WireWriter w;
        protocol::Begin(w, kind);
        if (kind == protocol::Msg::RpcFrom) w.I32(a->R().LocalPlayer().PlayerId());
        w.U32(slot.Raw());
        w.U8(0);
        w.U8(index);
        w.U8(sourceRule);
        w.U8(0);
        args(w);
        raw.Send(w);
    };
    auto number = [](std::int32_t n) { return [n](WireWriter& w) { w.I32(n); }; };
    // A call that claims to come from the master, in the relay's own message kind.
    call(protocol::Msg::RpcFrom, 2, 1, number(666));
    // The same call in the client kind: the relay knows the sender has no state authority.
    call(protocol::Msg::Rpc, 2, 1, number(667));
    // A call that claims the wrong rule to get past the relay: the receivers check it.
    call(protocol::Msg::Rpc, 2, 0, number(668));
    // State of an object it has no authority over, and a call past the size limit.
    WireWriter state;
    protocol::Begin(state, protocol::Msg::State);
    protocol::Write(state, protocol::StateHeader{slot, 1, 1});
    protocol::WriteWholeState(state, std::vector<std::uint32_t>{1234});
    raw.Send(state);
    call(protocol::Msg::Rpc, 4, 0, [](WireWriter& w) { w.String(std::string(600, 'z')); });
    StepFor(0.2);

    EXPECT_TRUE(onA->calls.empty());
    EXPECT_TRUE(b->SceneProbe(0)->calls.empty());
    EXPECT_EQ(onA->value.Get(), 7);
    EXPECT_EQ(b->SceneProbe(0)->value.Get(), 7);
    EXPECT_TRUE(log.Contains("relay: refused a message of kind"));
    EXPECT_TRUE(log.Contains("relay: refused a remote call on"));
    EXPECT_TRUE(log.Contains("relay: refused state of"));
    EXPECT_TRUE(log.Contains("relay: refused a remote call of 612 bytes"));
    EXPECT_TRUE(log.Contains("from peer 3 (player #3 in 'Room')"));
    EXPECT_TRUE(log.Contains("rules differ from the declaration"));
}

}  // namespace
}  // namespace nettest
