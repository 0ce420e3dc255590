#include "engine/net/session/ReplicatedState.h"

#include <utility>

namespace engine {

using protocol::Msg;

void ReplicatedState::Start(std::vector<std::uint32_t> words, std::uint8_t keyframe) {
    words_ = std::move(words);
    rendered_ = words_;
    Take(keyframe);
}

void ReplicatedState::Clear() { *this = ReplicatedState(); }

void ReplicatedState::Take(std::uint8_t number) {
    authoritative_ = keyframe_ = words_;
    keyframeNumber_ = number;
    updatedSinceKeyframe_ = wholeKeyframePending_ = false;
}

ReplicatedState::Outgoing ReplicatedState::WriteChanges(WireWriter& w, NetworkId id, std::uint32_t tick,
                                                        bool beforeReliable) {
    const bool changed = words_ != authoritative_;  // since the last send
    // Updates may be lost: once the words stop changing, or before a reliable message, a keyframe
    // makes what the others hold certain.
    bool keyframe = wholeKeyframePending_ || (updatedSinceKeyframe_ && (!changed || beforeReliable)) ||
                    (changed && beforeReliable);
    if (!changed && !keyframe) return Outgoing::None;
    std::size_t head = 0;  // the header's bytes, ahead of the runs
    auto write = [&](bool asKeyframe) {
        protocol::Begin(w, asKeyframe ? Msg::State : Msg::StateUpdate);
        protocol::Write(w, protocol::StateHeader{
                               id, tick, static_cast<std::uint8_t>(keyframeNumber_ + (asKeyframe ? 1 : 0))});
        head = w.Size();
        if (wholeKeyframePending_)
            protocol::WriteWholeState(w, words_);
        else
            protocol::WriteStateRuns(w, words_, keyframe_);
    };
    write(keyframe);
    if (!keyframe) {
        // An update carries every word changed since the keyframe; when most of them no longer
        // change, a keyframe costs less from now on.
        WireWriter sinceLast(96);
        protocol::WriteStateRuns(sinceLast, words_, authoritative_);
        if (w.Size() - head > sinceLast.Size() + kStaleUpdateBytes) {
            keyframe = true;
            w.Clear();
            write(true);
        }
    }
    if (keyframe) {
        Take(static_cast<std::uint8_t>(keyframeNumber_ + 1));
        return Outgoing::Keyframe;
    }
    authoritative_ = words_;
    updatedSinceKeyframe_ = true;
    return Outgoing::Update;
}

ReplicatedState::Arrival ReplicatedState::Receive(const protocol::StateHeader& header, bool keyframe,
                                                  WireReader& r) {
    if (!keyframe && (header.keyframe != keyframeNumber_ || header.tick < arrivalTick_))
        return Arrival::Stale;
    // Checked whole before anything is taken, so a bad message leaves the keyframe as it was.
    WireReader check = r;
    if (!protocol::SkipStateRuns(check, words_.size()) || !check.AtEnd()) {
        r.Fail();
        return Arrival::Malformed;
    }
    if (keyframe) {
        protocol::ApplyStateRuns(r, keyframe_);
        keyframeNumber_ = header.keyframe;
        authoritative_ = keyframe_;
    } else {
        authoritative_ = keyframe_;
        protocol::ApplyStateRuns(r, authoritative_);
    }
    words_ = authoritative_;
    arrivalTick_ = header.tick;
    return Arrival::Taken;
}

void ReplicatedState::AuthorityChanged(bool gained) {
    words_ = authoritative_;
    updatedSinceKeyframe_ = false;
    wholeKeyframePending_ = gained;
}

std::optional<ReplicatedState::RenderChange> ReplicatedState::TakeRenderChange(bool stateAuthority) {
    const std::vector<std::uint32_t>& now = stateAuthority ? words_ : authoritative_;
    if (now == rendered_) return std::nullopt;
    RenderChange change{rendered_, now};
    rendered_ = now;
    return change;
}

}  // namespace engine
