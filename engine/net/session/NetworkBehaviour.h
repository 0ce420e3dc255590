#pragma once
// A component of a networked object: its networked properties (Networked<T> members) and remote
// calls (Rpc<...> members), both numbered in declaration order, and the hooks the runner calls.
//
// The object's state is one block of 32-bit words: the behaviours of the object in the order the
// object finds them (its entity first, then children depth first), each with its properties in
// declaration order. Only the state authority's writes replicate; on every other peer a local write
// lasts until the next network tick (or the next arrival of the object's state), which resets the
// whole block to the last authoritative state. Reading or writing before the object is spawned
// (or after it is despawned) is an error: it is logged, a read yields the initial value and a write
// is ignored. The before-spawn hook of a spawn may already write.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Object.h"
#include "engine/net/session/SimulationBehaviour.h"
#include "engine/net/wire/PlayerRef.h"

namespace engine {

class NetworkObject;
class NetworkRunner;
class RpcBase;
template <class T>
class Networked;

class NetworkBehaviour : public SimulationBehaviour {
public:
    NetworkObject* Object() const { return object_.Get(); }
    NetworkRunner* Runner() const;
    // Its object is spawned (and not despawned) on this peer.
    bool IsSpawned() const;
    PlayerRef StateAuthority() const;
    PlayerRef InputAuthority() const;
    bool HasStateAuthority() const;
    bool HasInputAuthority() const;

    // Hooks, on every peer that holds the object. All objects spawned together (a scene's, or those
    // a joining peer receives) exist before the first OnSpawned runs; OnAfterSpawned follows once
    // every behaviour of the same object had its OnSpawned.
    virtual void OnSpawned() {}
    virtual void OnAfterSpawned() {}
    virtual void OnDespawned() {}
    // Every network tick, while enabled and active.
    virtual void OnNetworkTick() {}
    virtual void OnStateAuthorityChanged() {}

protected:
    // Hooks of synchronisation components.
    virtual void OnCaptureState() {}   // on the state authority, just before its state is sent
    virtual void OnStateArrived() {}   // elsewhere, when new state of the object has arrived
    virtual void OnNetworkRender() {}  // every peer, in the render step, after the change callbacks

    // Declares `count` more words of state (before the object is spawned) with an optional change
    // callback; returns the declaration's index.
    std::size_t DeclareState(std::size_t count, std::function<void()> onChanged = {});
    void SetInitialWords(std::size_t declaration, std::span<const std::uint32_t> words);
    std::span<const std::uint32_t> InitialWords(std::size_t declaration) const;
    // The words of one declaration in the object's block; empty (after logging) when not spawned.
    std::span<std::uint32_t> StateWords(std::size_t declaration, const char* use);
    // The sender's network time (its tick, in seconds) of the last state that arrived here.
    double LastStateTime() const;
    // Its words as the last authoritative state has them: the current words on the state authority,
    // the last received ones elsewhere.
    std::span<const std::uint32_t> AuthoritativeWords(std::size_t declaration) const;

private:
    template <class T>
    friend class Networked;
    friend class RpcBase;
    friend class NetworkObject;
    friend class NetworkRunner;

    struct Declaration {
        std::size_t offset = 0;
        std::size_t count = 0;
        std::vector<std::uint32_t> initial;
        std::function<void()> onChanged;
    };
    std::vector<Declaration> state_;
    std::size_t wordCount_ = 0;
    std::size_t blockOffset_ = 0;
    std::vector<RpcBase*> rpcs_;
    Ref<NetworkObject> object_;
    std::uint8_t index_ = 0;
};

}  // namespace engine
