#pragma once
// The progress of an asynchronous spawn (NetworkRunner::SpawnAsync).
#include <memory>

#include "engine/core/Object.h"

namespace engine {

class NetworkObject;

class NetworkSpawnOp {
public:
    enum class Status { Pending, Spawned, Failed };

    NetworkSpawnOp() : state_(std::make_shared<State>()) {}
    Status GetStatus() const { return state_->status; }
    bool IsSpawned() const { return state_->status == Status::Spawned && state_->object; }
    // The spawned object while it lives; null before, on failure and after it is gone.
    NetworkObject* Object() const { return state_->object.Get(); }

private:
    friend class NetworkRunner;
    struct State {
        Status status = Status::Pending;
        Ref<NetworkObject> object;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
