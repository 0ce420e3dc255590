/*
 * Registers remote calls with their behaviour and passes sends on to its runner. The helpers
 * translate between objects and network ids for call arguments, mapping a null or invalid object
 * to a default id and an invalid id to null.
 */
#include "engine/net/session/Rpc.h"

#include "engine/core/Log.h"
#include "engine/net/session/NetworkObject.h"
#include "engine/net/session/NetworkRunner.h"

namespace engine {

namespace detail {
NetworkId IdOfObject(const NetworkObject* object) {
    return object && object->IsValid() ? object->Id() : NetworkId();
}

NetworkObject* FindObjectOf(const NetworkBehaviour& owner, NetworkId id) {
    NetworkRunner* runner = owner.Runner();
    return runner && id.IsValid() ? runner->FindObject(id) : nullptr;
}
}  // namespace detail

// The index is the number of calls declared before this one, so the third gets 2 and reordering
// members renumbers them.
RpcBase::RpcBase(NetworkBehaviour* owner, RpcSources sources, RpcTargets targets)
    : owner_(owner),
      sources_(sources),
      targets_(targets),
      index_(static_cast<std::uint8_t>(owner->rpcs_.size())) {
    if (owner->rpcs_.size() >= 255) Log::Error("a networked behaviour declares more than 255 remote calls");
    owner->rpcs_.push_back(this);
}

// False with a warning, and without running `local`, when the object is not spawned.
bool RpcBase::Send(const WireWriter& args, const std::function<void(const RpcInfo&)>& local) {
    NetworkRunner* runner = owner_->Runner();
    if (!runner || !owner_->IsSpawned()) {
        Log::Warning(Str("remote call ", int(index_), " of '", owner_->Name(),
                         "' refused: its object is not spawned on a running session"));
        return false;
    }
    return runner->SendRpc(*this, args, local);
}

}  // namespace engine
