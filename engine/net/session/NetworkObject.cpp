/*
 * Ties an entity tree to a runner: attaching gathers the tree's behaviours, numbers them and joins
 * their initial words into one block, and detaching lets go of the runner and the block. The order
 * of collection fixes both a behaviour's index and its place in the block, so peers need the same
 * tree to agree on them.
 */
#include "engine/net/session/NetworkObject.h"

#include <functional>
#include <utility>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/net/session/NetworkRunner.h"
#include "engine/net/wire/Protocol.h"

namespace engine {

bool NetworkObject::HasStateAuthority() const {
    NetworkRunner* r = Runner();
    // None is ruled out first, so an object without an authority cannot match a local player that
    // is none too.
    return attached_ && r && !stateAuthority_.IsNone() && stateAuthority_ == r->LocalPlayer();
}

bool NetworkObject::HasInputAuthority() const {
    NetworkRunner* r = Runner();
    return attached_ && r && !inputAuthority_.IsNone() && inputAuthority_ == r->LocalPlayer();
}

// Destroyed behaviours are skipped, so a position in the result can differ from the behaviour's
// index_.
std::vector<NetworkBehaviour*> NetworkObject::Behaviours() const {
    std::vector<NetworkBehaviour*> out;
    for (const auto& b : behaviours_)
        if (b) out.push_back(b.Get());
    return out;
}

NetworkObject* NetworkObject::Of(const Component& component) {
    return component.GetEntity().GetComponentInParent<NetworkObject>();
}

bool NetworkObject::Attach(NetworkRunner& runner, NetworkId id, NetworkPrefabId prefab) {
    // Its behaviours: on its entity, then its children depth first, but not below a child that is
    // a networked object of its own.
    std::vector<NetworkBehaviour*> found;
    std::function<void(Entity&)> collect = [&](Entity& e) {
        for (NetworkBehaviour* b : e.GetComponents<NetworkBehaviour>()) found.push_back(b);
        for (auto* child : e.Transform().Children()) {
            Entity& c = child->GetEntity();
            if (!c.GetComponent<NetworkObject>()) collect(c);
        }
    };
    collect(GetEntity());
    // index_ is a single byte. Both limits are tested before a member changes, so a refused object
    // stays as it was.
    if (found.size() > 255) {
        Log::Error(Str("networked object '", Name(), "' has ", found.size(),
                       " behaviours; at most 255 are allowed"));
        return false;
    }
    std::size_t total = 0;
    for (NetworkBehaviour* b : found) total += b->wordCount_;
    if (total > protocol::kMaxWords) {
        Log::Error(Str("networked object '", Name(), "' has ", total, " words of state; at most ",
                       protocol::kMaxWords, " are allowed"));
        return false;
    }
    std::vector<std::uint32_t> initial;
    behaviours_.clear();
    for (std::size_t i = 0; i < found.size(); ++i) {
        NetworkBehaviour* b = found[i];
        b->object_ = this;
        b->index_ = static_cast<std::uint8_t>(i);
        // The size so far is where this behaviour's words begin: with 2, 0 and 3 words the offsets
        // are 0, 2 and 2.
        b->blockOffset_ = initial.size();
        for (const auto& d : b->state_) initial.insert(initial.end(), d.initial.begin(), d.initial.end());
        behaviours_.emplace_back(b);
    }
    state_.Start(std::move(initial), 0);
    runner_ = &runner;
    id_ = id;
    prefab_ = prefab;
    attached_ = true;
    spawned_ = false;
    announced_ = false;
    return true;
}

void NetworkObject::Detach() {
    attached_ = false;
    spawned_ = false;
    announced_ = false;
    runner_.Reset();
    state_.Clear();
}

void NetworkObject::OnDestroyed() {
    // Detach clears both conditions, so an object detached earlier is not reported here.
    if (NetworkRunner* r = Runner(); r && attached_) r->OnObjectDestroyed(*this);
}

}  // namespace engine
