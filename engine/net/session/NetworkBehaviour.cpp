/*
 * Gives a behaviour its view of the networked object: questions about runner and authority are
 * passed on to the object, and state is reached by declaration index. Declaring reserves a range
 * among the behaviour's own words; once the object has laid out its block, blockOffset_ plus the
 * range's offset finds them there. Without an object the questions answer null, false or none.
 */
#include "engine/net/session/NetworkBehaviour.h"

#include "engine/core/Log.h"
#include "engine/net/session/NetworkObject.h"
#include "engine/net/session/NetworkRunner.h"

namespace engine {

NetworkRunner* NetworkBehaviour::Runner() const {
    NetworkObject* o = Object();
    return o ? o->Runner() : nullptr;
}

bool NetworkBehaviour::IsSpawned() const {
    NetworkObject* o = Object();
    return o && o->IsSpawned();
}

PlayerRef NetworkBehaviour::StateAuthority() const {
    NetworkObject* o = Object();
    return o ? o->StateAuthority() : PlayerRef::None();
}
PlayerRef NetworkBehaviour::InputAuthority() const {
    NetworkObject* o = Object();
    return o ? o->InputAuthority() : PlayerRef::None();
}
bool NetworkBehaviour::HasStateAuthority() const {
    NetworkObject* o = Object();
    return o && o->HasStateAuthority();
}
bool NetworkBehaviour::HasInputAuthority() const {
    NetworkObject* o = Object();
    return o && o->HasInputAuthority();
}

std::size_t NetworkBehaviour::DeclareState(std::size_t count, std::function<void()> onChanged) {
    if (NetworkObject* o = Object(); o && o->IsValid())
        Log::Error(
            Str("networked state declared on '", Name(), "' after its object was spawned: it has no words"));
    // Ranges are packed end to end: counts of 1 and 3 get offsets 0 and 1 and leave wordCount_ at
    // 4.
    Declaration d;
    d.offset = wordCount_;
    d.count = count;
    d.initial.assign(count, 0);
    d.onChanged = std::move(onChanged);
    wordCount_ += count;
    state_.push_back(std::move(d));
    return state_.size() - 1;
}

void NetworkBehaviour::SetInitialWords(std::size_t declaration, std::span<const std::uint32_t> words) {
    Declaration& d = state_.at(declaration);
    // Surplus words are dropped, and words not given keep their earlier value.
    std::copy_n(words.begin(), std::min(words.size(), d.count), d.initial.begin());
}

std::span<const std::uint32_t> NetworkBehaviour::InitialWords(std::size_t declaration) const {
    return state_.at(declaration).initial;
}

// The span points into the object's live block, which despawning clears, so fetch it anew for each
// use.
std::span<std::uint32_t> NetworkBehaviour::StateWords(std::size_t declaration, const char* use) {
    NetworkObject* o = Object();
    const Declaration& d = state_.at(declaration);
    const std::size_t at = blockOffset_ + d.offset;
    if (!o || !o->IsValid() || at + d.count > o->State().Size()) {
        Log::Error(
            Str("a networked property of '", Name(), "' was ", use, " while its object is not spawned"));
        return {};
    }
    return o->State().Words().subspan(at, d.count);
}

double NetworkBehaviour::LastStateTime() const {
    NetworkObject* o = Object();
    return o ? static_cast<double>(o->State().ArrivalTick()) / NetworkRunner::kTickRate : 0.0;
}

// Unlike StateWords this does not log: while the object has no block, the declared initial words
// stand in.
std::span<const std::uint32_t> NetworkBehaviour::AuthoritativeWords(std::size_t declaration) const {
    NetworkObject* o = Object();
    const Declaration& d = state_.at(declaration);
    const std::size_t at = blockOffset_ + d.offset;
    if (!o || !o->IsValid() || at + d.count > o->State().Size()) return d.initial;
    return o->State().Authoritative(o->HasStateAuthority()).subspan(at, d.count);
}

}  // namespace engine
