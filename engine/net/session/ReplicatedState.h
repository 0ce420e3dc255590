#pragma once
// An object's replicated state: the words its properties read and write, the last authoritative
// state (on the state authority the last one it sent, elsewhere the last one received), the last
// keyframe with its number, and what the render step last saw.
//
// The state authority sends its changes as keyframes (reliable: the words changed since the
// previous keyframe, numbered one past it) or updates (unreliable: the words changed since the
// keyframe they name, so each stands alone and a lost one is made good by the next). Receivers take
// every keyframe and drop an update built on another keyframe or older than the state they hold.
// The runner drives it; the object's properties read and write its words.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/net/wire/NetworkId.h"
#include "engine/net/wire/Protocol.h"

namespace engine {

class ReplicatedState {
public:
    // An update longer than the words changed since the last send by more than this goes as a
    // keyframe instead: most of what it carries no longer changes.
    static constexpr std::size_t kStaleUpdateBytes = 16;

    // Starts from `words` as keyframe `keyframe`, which every peer holds (the initial words, a
    // spawn's, a snapshot's); they count as rendered, so no change callback runs for them. The tick
    // of the last arrival stays.
    void Start(std::vector<std::uint32_t> words, std::uint8_t keyframe);
    // No words: the object is not spawned.
    void Clear();

    std::size_t Size() const { return words_.size(); }
    // What the properties read and write.
    std::span<std::uint32_t> Words() { return words_; }
    std::span<const std::uint32_t> Words() const { return words_; }
    // The last authoritative state: the words themselves on the state authority, the last received
    // elsewhere.
    std::span<const std::uint32_t> Authoritative(bool stateAuthority) const {
        return stateAuthority ? words_ : authoritative_;
    }
    std::uint8_t KeyframeNumber() const { return keyframeNumber_; }
    // The sender's tick of the last state that arrived.
    std::uint32_t ArrivalTick() const { return arrivalTick_; }

    // ---- on the state authority ----
    // The words went out whole as keyframe 0 (a spawn, or the scene objects' first state).
    void SentWhole() { Take(0); }
    // Its next keyframe carries every word, as after a hand-over, when the peers may hold different
    // keyframes of the state.
    void SendEveryWordNext() { wholeKeyframePending_ = true; }
    enum class Outgoing { None, Update, Keyframe };
    // Writes into the empty `w` the message that brings the others up to date, if any, and takes
    // the words as sent. An update goes while the words keep changing; a keyframe settles them once
    // they stop, replaces an update that would carry too much that no longer changes, and carries
    // any change when `beforeReliable` (a reliable message follows, which must find the state in
    // place).
    Outgoing WriteChanges(WireWriter& w, NetworkId id, std::uint32_t tick, bool beforeReliable);

    // ---- elsewhere ----
    enum class Arrival { Taken, Stale, Malformed };
    // Takes a keyframe or an update whose header was read from `r`, which holds its runs. A stale
    // update, or a malformed message (a run that does not fit, bytes after the runs), changes
    // nothing.
    Arrival Receive(const protocol::StateHeader& header, bool keyframe, WireReader& r);
    // Back to the last authoritative state: a peer without state authority wipes its own writes.
    void ResetToAuthoritative() { words_ = authoritative_; }

    // This peer gained or lost state authority: either way it starts from the last authoritative
    // state. The peers may hold different keyframes of it by now (the last ones of the authority
    // that left may not have reached everyone), so a gained authority's first keyframe carries
    // every word.
    void AuthorityChanged(bool gained);

    // ---- the render step ----
    struct RenderChange {
        std::vector<std::uint32_t> before, now;
    };
    // The authoritative state against what the render step saw last, when they differ; it is then
    // seen.
    std::optional<RenderChange> TakeRenderChange(bool stateAuthority);
    // The words as they are count as seen (the authority's spawn callbacks wrote the initial state).
    void MarkRendered() { rendered_ = words_; }

private:
    // Takes the words as sent, as keyframe `number`.
    void Take(std::uint8_t number);

    std::vector<std::uint32_t> words_;
    std::vector<std::uint32_t> authoritative_;
    std::vector<std::uint32_t> rendered_;
    std::vector<std::uint32_t> keyframe_;  // what updates are written against and read onto
    std::uint8_t keyframeNumber_ = 0;
    std::uint32_t arrivalTick_ = 0;
    bool updatedSinceKeyframe_ = false;  // the authority's: an update went out after the keyframe
    bool wholeKeyframePending_ = false;  // the authority's: the next keyframe carries every word
};

}  // namespace engine
