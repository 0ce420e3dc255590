// The runner's networked objects: spawning, despawning, the state they send and receive, remote
// calls, the network ticks and the render step.
#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/net/session/NetworkObject.h"
#include "engine/net/session/NetworkRunner.h"
#include "engine/net/session/Rpc.h"

namespace engine {

using protocol::Msg;

// Returns null both for an id that was never registered and for an entry whose object has since
// been destroyed, so callers handle the two alike.
NetworkObject* NetworkRunner::FindObject(NetworkId id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second.Get();
}

// The two containers are filled together here and emptied together in DespawnLocal. objects_ fixes
// the order of ticks, sends and render callbacks; byId_ serves messages, which name objects by id.
// The object must be attached already, because its id is the key.
void NetworkRunner::Register(NetworkObject& object) {
    objects_.emplace_back(&object);
    byId_[object.Id()] = &object;
}

// Gives back an object that is neither attached nor registered: the caller does both, and must
// destroy the entity itself if attaching fails. Each way to fail is logged here, so callers only
// test for null.
NetworkObject* NetworkRunner::Instantiate(NetworkPrefabId prefab, const glm::vec3& position,
                                          const glm::quat& rotation) {
    const NetworkPrefabBuilder* builder = settings_.prefabs ? settings_.prefabs->Find(prefab) : nullptr;
    if (!builder) {
        Log::Error(Str("NetworkRunner: no template with id ", prefab.Raw()));
        return nullptr;
    }
    Entity* entity = (*builder)(GetWorld(), position, rotation);
    if (!entity) {
        Log::Error(Str("NetworkRunner: the template with id ", prefab.Raw(), " made nothing"));
        return nullptr;
    }
    auto* object = entity->GetComponent<NetworkObject>();
    if (!object) {
        Log::Error(
            Str("NetworkRunner: the template with id ", prefab.Raw(), " has no NetworkObject on its root"));
        // The builder has already put the entity into the world, so one that cannot be networked
        // is removed again; `object` is still null and is returned as such.
        engine::Destroy(entity);
    }
    return object;
}

// The order matters: the object gets its id and authorities, is registered so that FindObject
// works inside callbacks, then takes the values from beforeSpawned, then runs its spawn callbacks,
// and only then is flushed. What those callbacks write thus travels inside the spawn message
// itself, unless one of them sends something that flushes earlier.
NetworkObject* NetworkRunner::Spawn(
    NetworkPrefabId prefab, const glm::vec3& position, const glm::quat& rotation, PlayerRef inputAuthority,
    const std::function<void(NetworkRunner&, NetworkObject&)>& beforeSpawned) {
    // A requested shutdown takes effect later, so IsRunning() can still be true while
    // shutdownReason_ is set; nothing new may be spawned in that interval.
    if (!IsRunning() || !ready_ || shutdownReason_) {
        Log::Error("NetworkRunner::Spawn refused: the runner is not in a session whose scene has loaded");
        return nullptr;
    }
    if (nextSerial_ > NetworkId::kSerialMask) {
        Log::Error("NetworkRunner::Spawn refused: this player has used up its object ids");
        return nullptr;
    }
    NetworkObject* object = Instantiate(prefab, position, rotation);
    if (!object) return nullptr;
    // The serial is used up even when Attach fails, so an id is not handed out twice. A template
    // that produced nothing returned earlier and cost no serial.
    if (!object->Attach(*this, NetworkId::ForSpawn(local_, nextSerial_++), prefab)) {
        engine::Destroy(&object->GetEntity());
        return nullptr;
    }
    object->stateAuthority_ = local_;
    // A player who is not in the session cannot hold input authority; the object is then spawned
    // with none instead of being refused.
    object->inputAuthority_ = IsPlayerActive(inputAuthority) ? inputAuthority : PlayerRef::None();
    Register(*object);
    // beforeSpawned and the spawn callbacks are user code that may despawn or destroy this very
    // object. After each step the reference shows whether it still exists and attached_ whether it
    // still belongs to the runner; if not, the caller gets null and not a dying object.
    Ref<NetworkObject> ref(object);
    if (beforeSpawned) beforeSpawned(*this, *object);
    if (!ref || !ref->attached_) return nullptr;
    RunSpawnCallbacks(*object);
    if (!ref || !ref->attached_) return nullptr;
    FlushState();  // the spawn goes out now, ahead of anything sent after it
    return ref.Get();
}

// The queued copy of the op and the returned one share their state, which is how the caller later
// sees the status and object that RunPendingSpawns writes.
NetworkSpawnOp NetworkRunner::SpawnAsync(NetworkPrefabId prefab, const glm::vec3& position,
                                         const glm::quat& rotation, PlayerRef inputAuthority,
                                         std::function<void(NetworkRunner&, NetworkObject&)> beforeSpawned,
                                         std::function<void(NetworkSpawnOp)> completed) {
    NetworkSpawnOp op;
    // This failure is immediate: `completed` runs before the caller has received the returned op,
    // so it must use the op passed to it.
    if (state_ == State::ShutDown || shutdownReason_) {
        op.state_->status = NetworkSpawnOp::Status::Failed;
        if (completed) completed(op);
        return op;
    }
    pendingSpawns_.push_back(
        {prefab, position, rotation, inputAuthority, std::move(beforeSpawned), std::move(completed), op});
    return op;
}

void NetworkRunner::RunPendingSpawns() {
    if (!IsRunning() || !ready_ || pendingSpawns_.empty()) return;
    // The list is taken out before any callback runs. A SpawnAsync made from beforeSpawned or
    // completed therefore lands in the emptied member and waits for the next run, and cannot
    // disturb this loop.
    auto spawns = std::move(pendingSpawns_);
    pendingSpawns_.clear();
    for (auto& s : spawns) {
        // A callback of an earlier entry may ask for a shutdown. The remaining entries then fail
        // without a Spawn attempt, but their completed callbacks still run.
        NetworkObject* object =
            shutdownReason_ ? nullptr
                            : Spawn(s.prefab, s.position, s.rotation, s.inputAuthority, s.beforeSpawned);
        s.op.state_->status = object ? NetworkSpawnOp::Status::Spawned : NetworkSpawnOp::Status::Failed;
        s.op.state_->object = object;
        if (s.completed) s.completed(s.op);
    }
}

// Two passes: each behaviour has had OnSpawned before the first OnAfterSpawned, so the second may
// rely on its siblings being set up. spawned_ is set before the callbacks, which makes a nested
// call return at once.
void NetworkRunner::RunSpawnCallbacks(NetworkObject& object) {
    if (object.spawned_) return;
    object.spawned_ = true;
    Ref<NetworkObject> ref(&object);
    // A copy, because a callback may change the object's behaviour list. The checks in the loops
    // end the callbacks once one of them has despawned the object.
    const auto behaviours = object.behaviours_;
    for (const auto& b : behaviours)
        if (NetworkBehaviour* nb = b.Get(); nb && ref && ref->attached_) nb->OnSpawned();
    for (const auto& b : behaviours)
        if (NetworkBehaviour* nb = b.Get(); nb && ref && ref->attached_) nb->OnAfterSpawned();
    // What the state authority wrote in its spawn callbacks is part of the initial state.
    if (ref && ref->attached_ && ref->HasStateAuthority()) ref->State().MarkRendered();
}

// The object leaves the lookups first and is detached last: during OnDespawned, FindObject and
// GetPlayerObject no longer return it, while the object itself still has its id and state.
// OnDespawned goes only to objects whose spawn callbacks were started.
void NetworkRunner::DespawnLocal(NetworkObject& object, bool wholeSceneObject) {
    const NetworkId id = object.Id();
    // Entries whose object is already gone are cleared out in the same sweep.
    std::erase_if(objects_, [&](const Ref<NetworkObject>& r) { return !r || r.Get() == &object; });
    byId_.erase(id);
    std::erase_if(playerObjects_, [&](const auto& p) { return p.second == id; });
    Ref<NetworkObject> ref(&object);
    if (object.spawned_) {
        const auto behaviours = object.behaviours_;
        for (const auto& b : behaviours)
            if (NetworkBehaviour* nb = b.Get()) nb->OnDespawned();
    }
    // An OnDespawned callback may have destroyed the object, after which nothing here may touch
    // it.
    if (!ref) return;
    // Asked while the object is still attached; the answer decides below whether its entity stays
    // with the scene.
    const bool sceneObject = object.IsSceneObject();
    object.Detach();
    if (!sceneObject || wholeSceneObject) engine::Destroy(&object.GetEntity());
}

void NetworkRunner::DespawnAll() {
    // DespawnLocal erases from objects_, so the loop walks a copy. The attached_ test skips an
    // object that another one's OnDespawned has already taken down.
    const auto objects = objects_;
    for (const auto& ref : objects)
        if (NetworkObject* o = ref.Get(); o && o->attached_) DespawnLocal(*o);
    objects_.clear();
    byId_.clear();
}

void NetworkRunner::Despawn(NetworkObject* object) {
    if (!object || !object->IsValid() || object->Runner() != this) {
        Log::Warning("NetworkRunner::Despawn: the object is not spawned by this runner");
        return;
    }
    if (!object->HasStateAuthority()) {
        Log::Warning(Str("NetworkRunner::Despawn refused: this peer has no state authority over ",
                         object->Id().ToString()));
        return;
    }
    // A spawned object that was never announced is unknown to the other peers and needs no
    // message. A scene object exists on them through the scene load, so its despawn is sent even
    // when it was not announced. The flush puts this peer's last state ahead of the despawn.
    if (object->announced_ || object->IsSceneObject()) {
        FlushState();
        WireWriter w;
        protocol::Begin(w, Msg::Despawn);
        w.U32(object->Id().Raw());
        Send(w);
    }
    DespawnLocal(*object, true);
}

void NetworkRunner::OnDespawnFrom(WireReader& r) {
    // The sender's id is not used, but it has to be read to reach the object id behind it.
    r.I32();
    const NetworkId id = NetworkId::FromRaw(r.U32());
    if (!r.AtEnd()) return Malformed(Msg::DespawnFrom);
    if (NetworkObject* o = FindObject(id)) DespawnLocal(*o, true);
}

void NetworkRunner::OnObjectDestroyed(NetworkObject& object) {
    // Destroyed by someone other than the runner: the other peers lose it too when this peer
    // owns it, as with a despawn.
    if (object.HasStateAuthority() && object.announced_ && IsRunning()) {
        WireWriter w;
        protocol::Begin(w, Msg::Despawn);
        w.U32(object.Id().Raw());
        Send(w);
    }
    DespawnLocal(object);
}

void NetworkRunner::SetPlayerObject(PlayerRef player, NetworkObject* object) {
    if (!IsRunning()) return;
    if (player != local_ && !IsSharedModeMasterClient()) {
        Log::Warning(
            "NetworkRunner::SetPlayerObject: a player sets only its own object (the master client any)");
        return;
    }
    if (object && (!object->IsValid() || object->Runner() != this)) {
        Log::Warning("NetworkRunner::SetPlayerObject: the object is not spawned by this runner");
        return;
    }
    // A null object clears the entry: the invalid id erases it here and, sent as it is, makes
    // OnPlayerObject erase it on the receivers.
    const NetworkId id = object ? object->Id() : NetworkId();
    if (id.IsValid())
        playerObjects_[player] = id;
    else
        playerObjects_.erase(player);
    // An object not yet announced goes out first, so the others know the id before this message
    // names it.
    FlushState();
    WireWriter w;
    protocol::Begin(w, Msg::SetPlayerObject);
    w.I32(player.PlayerId());
    w.U32(id.Raw());
    Send(w);
}

void NetworkRunner::OnPlayerObject(WireReader& r) {
    const PlayerRef p = PlayerRef::FromId(r.I32());
    const NetworkId id = NetworkId::FromRaw(r.U32());
    if (!r.AtEnd()) return Malformed(Msg::PlayerObject);
    // The id is stored even if its object is not here; GetPlayerObject looks it up at each call
    // and returns null until it is.
    if (id.IsValid())
        playerObjects_[p] = id;
    else
        playerObjects_.erase(p);
}

NetworkObject* NetworkRunner::GetPlayerObject(PlayerRef player) const {
    auto it = playerObjects_.find(player);
    return it == playerObjects_.end() ? nullptr : FindObject(it->second);
}

// ---- state ----

void NetworkRunner::AnnounceScene() {
    // Cleared before the callbacks below: an OnCaptureState that sends something comes back
    // through FlushState, which would otherwise start a second announcement.
    sceneAnnouncePending_ = false;
    WireWriter w;
    protocol::Begin(w, Msg::SceneLoaded);
    w.U32(sceneLoad_);
    w.Bool(true);
    // How many objects pass the filter is known only after the loop, so a zero holds the place and
    // is patched. With three scene objects of which one has been detached, the field ends as 2.
    const std::size_t countAt = w.Size();
    w.U16(0);
    std::uint16_t count = 0;
    for (const auto& ref : objects_) {
        NetworkObject* o = ref.Get();
        if (!o || !o->attached_ || !o->IsSceneObject()) continue;
        // Behaviours write their current values into the state words here, so this has to come
        // before the size and words are read.
        for (const auto& b : o->behaviours_)
            if (NetworkBehaviour* nb = b.Get(); nb && o->spawned_) nb->OnCaptureState();
        w.U32(o->Id().Raw());
        w.U16(static_cast<std::uint16_t>(o->State().Size()));
        w.Words(o->State().Words());
        o->State().SentWhole();
        // From here on FlushState sends changes for this object instead of waiting for its scene's
        // announcement.
        o->announced_ = true;
        ++count;
    }
    w.PatchU16(countAt, count);
    Send(w);
}

void NetworkRunner::FlushState(StateFlush what) {
    if (!connected_ || !IsRunning()) return;
    // The scene's objects go out before any spawn or state change, keeping later messages behind
    // the announcement.
    if (sceneAnnouncePending_) AnnounceScene();
    const bool ordered = what == StateFlush::BeforeReliable;
    // By index, with the size read again each time: OnCaptureState is user code and may add or
    // remove objects, which would invalidate an iterator.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        NetworkObject* o = objects_[i].Get();
        if (!o || !o->attached_ || !o->HasStateAuthority()) continue;
        if (o->announced_ && what == StateFlush::SpawnsOnly) continue;  // state goes at the network tick
        if (o->spawned_)
            for (const auto& b : o->behaviours_)
                if (NetworkBehaviour* nb = b.Get()) nb->OnCaptureState();
        if (!o->attached_) continue;
        if (o->announced_) {
            WireWriter w(96);
            // Changes that later messages build on go as a reliable, ordered keyframe. An update
            // may be lost because a newer one replaces it, so it takes the unreliable channel.
            // Unchanged state sends nothing.
            const auto sent = o->State().WriteChanges(w, o->Id(), tick_, ordered);
            if (sent != ReplicatedState::Outgoing::None)
                Send(w, sent == ReplicatedState::Outgoing::Keyframe ? Delivery::ReliableOrdered
                                                                    : Delivery::UnreliableSequenced);
            continue;
        }
        if (o->IsSceneObject()) continue;  // goes with its scene
        protocol::ObjectRecord rec;
        rec.id = o->Id();
        rec.prefab = o->Prefab().Raw();
        rec.inputAuthority = o->inputAuthority_;
        rec.flags = o->MoveToNewMaster() ? protocol::kMoveToNewMaster : 0;
        // The transform is read at the time of sending, so a move made in beforeSpawned or a spawn
        // callback is included, not just the position given to Spawn.
        rec.position = o->Transform().Position();
        rec.rotation = o->Transform().Rotation();
        const auto words = o->State().Words();
        rec.words.assign(words.begin(), words.end());
        WireWriter w;
        protocol::Begin(w, Msg::Spawn);
        protocol::WriteObject(w, rec, false);
        o->State().SentWhole();
        o->announced_ = true;
        Send(w);
    }
}

void NetworkRunner::OnSpawnFrom(WireReader& r) {
    const PlayerRef source = PlayerRef::FromId(r.I32());
    protocol::ObjectRecord rec;
    protocol::ReadObject(r, rec, false);
    if (!r.AtEnd()) {
        Log::Error("NetworkRunner: a malformed spawn from the relay");
        return;
    }
    // A spawn for an id already present is dropped, so a repeated one cannot create a second
    // entity.
    if (!ready_ || FindObject(rec.id)) return;
    NetworkObject* object = Instantiate(NetworkPrefabId::FromRaw(rec.prefab), rec.position, rec.rotation);
    if (!object) return;
    // State words carry no names, only positions, so both sides must have the same layout size. If
    // the spawner sends 12 words and the template here makes 10, the object is discarded. It is
    // not registered yet, so detaching and destroying it is the whole cleanup.
    if (!object->Attach(*this, rec.id, NetworkPrefabId::FromRaw(rec.prefab)) ||
        object->State().Size() != rec.words.size()) {
        Log::Error(Str("NetworkRunner: the template of ", rec.id.ToString(), " lays out ",
                       object->State().Size(), " words of state here and ", rec.words.size(),
                       " at its spawner"));
        object->Detach();
        engine::Destroy(&object->GetEntity());
        return;
    }
    object->stateAuthority_ = source;
    object->inputAuthority_ = rec.inputAuthority;
    // The spawner's values are in place before the spawn callbacks, so OnSpawned reads real state
    // and not the template's defaults.
    object->State().Start(std::move(rec.words), 0);
    Register(*object);
    RunSpawnCallbacks(*object);
}

void NetworkRunner::OnStateFrom(WireReader& r, bool keyframe) {
    const PlayerRef source = PlayerRef::FromId(r.I32());
    protocol::StateHeader h;
    protocol::Read(r, h);
    NetworkObject* o = FindObject(h.id);
    // Unreliable updates can arrive after a despawn or an authority change, so these cases are
    // dropped without a log. An object this peer has authority over keeps its local state, and
    // only the present authority's words are accepted.
    if (!r.Ok() || !o || !o->attached_ || o->HasStateAuthority() || source != o->StateAuthority()) return;
    switch (o->State().Receive(h, keyframe, r)) {
        case ReplicatedState::Arrival::Stale:
            return;
        case ReplicatedState::Arrival::Malformed:
            return Log::Error(Str("NetworkRunner: malformed state of ", h.id.ToString(), " from player ",
                                  source.ToString()));
        case ReplicatedState::Arrival::Taken:
            break;
    }
    // The words have been taken even so; the behaviours are told of arrivals only once their spawn
    // callbacks have started.
    if (!o->spawned_) return;
    Ref<NetworkObject> ref(o);
    for (const auto& b : o->behaviours_)
        if (NetworkBehaviour* nb = b.Get(); nb && ref) nb->OnStateArrived();
}

void NetworkRunner::OnAuthorityChanged(WireReader& r) {
    const NetworkId id = NetworkId::FromRaw(r.U32());
    const PlayerRef state = PlayerRef::FromId(r.I32());
    const PlayerRef input = PlayerRef::FromId(r.I32());
    NetworkObject* o = FindObject(id);
    if (!r.AtEnd() || !o) return;
    const PlayerRef before = o->stateAuthority_;
    const bool had = o->HasStateAuthority();
    o->stateAuthority_ = state;
    o->inputAuthority_ = input;
    const bool has = o->HasStateAuthority();
    // Only a change that concerns this peer switches the state's role. On player 1, a move from
    // player 2 to player 3 leaves had and has both false, yet OnStateAuthorityChanged still runs
    // below.
    if (had != has) o->State().AuthorityChanged(has);
    // The other peers already have the object. Without this, FlushState would send a second spawn
    // for it instead of its changes.
    if (has) o->announced_ = true;
    // A change of input authority alone ends here, with no callback.
    if (before == state || !o->spawned_) return;
    Ref<NetworkObject> ref(o);
    const auto behaviours = o->behaviours_;
    for (const auto& b : behaviours)
        if (NetworkBehaviour* nb = b.Get(); nb && ref) nb->OnStateAuthorityChanged();
}

// ---- remote calls ----

bool NetworkRunner::SendRpc(RpcBase& rpc, const WireWriter& args,
                            const std::function<void(const RpcInfo&)>& local) {
    NetworkBehaviour& owner = *rpc.owner_;
    NetworkObject* o = owner.Object();
    const std::string what =
        Str("remote call ", int(rpc.index_), " of '", owner.Name(), "' on ", o->Id().ToString());
    if (!IsRunning() || shutdownReason_) {
        Log::Warning(what + " refused: the runner is not running");
        return false;
    }
    const bool allowed = rpc.sources_ == RpcSources::All ||
                         (rpc.sources_ == RpcSources::StateAuthority && o->HasStateAuthority()) ||
                         (rpc.sources_ == RpcSources::InputAuthority && o->HasInputAuthority());
    if (!allowed) {
        Log::Warning(what + Str(" refused: this peer is not its ",
                                rpc.sources_ == RpcSources::StateAuthority ? "state" : "input",
                                " authority"));
        return false;
    }
    WireWriter w(protocol::kRpcHeaderBytes + args.Size());
    protocol::Begin(w, Msg::Rpc);
    w.U32(o->Id().Raw());
    w.U8(owner.index_);
    w.U8(rpc.index_);
    // The rules travel with the call so that OnRpcFrom can compare them with its own declaration
    // and refuse a call whose two ends disagree.
    w.U8(static_cast<std::uint8_t>(rpc.sources_));
    w.U8(static_cast<std::uint8_t>(rpc.targets_));
    w.Bytes(args.Data());
    // Checked before either sending or running, so an oversized call does not run on this peer
    // alone.
    if (!args.Ok() || w.Size() > protocol::kMaxRpcBytes) {
        Log::Error(what + Str(" is ", w.Size(), " bytes, over the ", protocol::kMaxRpcBytes,
                              "-byte limit of one call: not sent and not run"));
        return false;
    }
    // With three players, a call to All is sent and also run here. Alone in the session it is only
    // run here. A call to the state authority runs here when this peer is that authority, and is
    // otherwise only sent.
    const bool toAll = rpc.targets_ == RpcTargets::All;
    const bool runHere = toAll || o->HasStateAuthority();
    const bool sendIt = toAll ? players_.size() > 1 : !o->HasStateAuthority();
    if (sendIt) {
        FlushState();  // the receivers run it on the state this peer has now
        Send(w);
    }
    // Runs after the send, so any call made inside it goes out behind this one.
    if (runHere) local(RpcInfo{local_, true, tick_});
    return true;
}

void NetworkRunner::OnRpcFrom(WireReader& r) {
    const PlayerRef source = PlayerRef::FromId(r.I32());
    const NetworkId id = NetworkId::FromRaw(r.U32());
    const std::uint8_t behaviour = r.U8();
    const std::uint8_t call = r.U8();
    const auto sources = static_cast<RpcSources>(r.U8());
    const auto targets = static_cast<RpcTargets>(r.U8());
    if (!r.Ok()) return Log::Error("NetworkRunner: a malformed remote call from the relay");
    NetworkObject* o = FindObject(id);
    // A call can cross with a despawn, so a missing object is an ordinary event and is logged as
    // information, not as an error.
    if (!o || !o->spawned_) {
        Log::Info(
            Str("NetworkRunner: dropped a call for ", id.ToString(), ", which this peer does not have"));
        return;
    }
    // Both indices come from the message and are bounds-checked before use; an empty behaviour
    // slot also ends as "no such call".
    NetworkBehaviour* b = behaviour < o->behaviours_.size() ? o->behaviours_[behaviour].Get() : nullptr;
    RpcBase* rpc = b && call < b->rpcs_.size() ? b->rpcs_[call] : nullptr;
    const std::string what = Str("remote call ", int(call), " of behaviour ", int(behaviour), " on ",
                                 id.ToString(), " from player ", source.ToString());
    if (!rpc) return Log::Error("NetworkRunner: refused " + what + ": no such call here");
    if (rpc->sources_ != sources || rpc->targets_ != targets)
        return Log::Warning("NetworkRunner: refused " + what + ": its rules differ from the declaration");
    // The sender is judged by the authorities this peer knows now, not by those at the time of the
    // call.
    if ((sources == RpcSources::StateAuthority && source != o->StateAuthority()) ||
        (sources == RpcSources::InputAuthority && source != o->InputAuthority()))
        return Log::Warning("NetworkRunner: refused " + what +
                            ": its source rule does not allow that sender");
    // If authority has left this peer meanwhile, the call is dropped silently; SendRpc returning
    // true means that it was accepted for sending or run, not that it ran on the target.
    if (targets == RpcTargets::StateAuthority && !o->HasStateAuthority()) return;
    if (!rpc->Receive(r, RpcInfo{source, false, tick_}))
        Log::Error("NetworkRunner: refused " + what + ": malformed arguments");
}

// ---- ticks and rendering ----

bool NetworkRunner::RunTicks() {
    const double now = GetWorld().GetTime().unscaledTime;
    const double elapsed = std::max(0.0, now - lastTime_);
    // Updated even when no tick may run, so the time spent connecting or loading does not become a
    // burst of ticks afterwards.
    lastTime_ = now;
    if (!IsRunning() || !ready_ || shutdownReason_) {
        accumulator_ = 0;
        return false;
    }
    bool ticked = false;
    accumulator_ += elapsed;
    const double step = 1.0 / kTickRate;
    // The tolerance lets a sum that rounding left just below 0.02 s count as a full step; the
    // max() below then keeps the remainder from going negative.
    for (int n = 0; accumulator_ + 1e-9 >= step; ++n) {
        // After a 0.25 s stall five ticks run and the remaining 0.15 s is dropped. After 0.11 s
        // the five ticks leave 0.01 s, less than a step, so the loop ends by itself and that
        // remainder is kept.
        if (n == kMaxTicksPerFrame) {
            accumulator_ = 0;  // a stall: the time past the last tick is skipped
            break;
        }
        accumulator_ = std::max(0.0, accumulator_ - step);
        ++tick_;
        ticked = true;
        // A pass of its own before any tick callback: a behaviour that reads another object then
        // finds it reset, whatever their spawn order.
        for (const auto& ref : objects_)
            if (NetworkObject* o = ref.Get(); o && o->attached_ && !o->HasStateAuthority())
                o->State().ResetToAuthoritative();
        // Callbacks may spawn and despawn. An object added during this tick is not in the copy and
        // gets its first tick in the next one.
        const auto objects = objects_;
        for (const auto& ref : objects) {
            NetworkObject* o = ref.Get();
            if (!o || !o->spawned_) continue;
            for (const auto& b : o->behaviours_) {
                NetworkBehaviour* nb = b.Get();
                if (nb && ref && ref->spawned_ && nb->IsActiveAndEnabled()) nb->OnNetworkTick();
                // A shutdown asked for in a callback stops the tick midway; tick_ has already
                // advanced, and the result still reports that a tick ran.
                if (shutdownReason_) return ticked;
            }
        }
    }
    return ticked;
}

// Two passes over one copy of the list: the change callbacks of all objects come before the first
// OnNetworkRender, which can therefore use what they set. An object spawned by a change callback
// waits for the next frame.
void NetworkRunner::RenderPhase() {
    if (!IsRunning() || !ready_) return;
    const auto objects = objects_;
    for (const auto& ref : objects) {
        NetworkObject* o = ref.Get();
        if (!o || !o->spawned_) continue;
        const auto change = o->State().TakeRenderChange(o->HasStateAuthority());
        if (!change) continue;
        const auto& [before, now] = *change;
        const auto behaviours = o->behaviours_;
        for (const auto& b : behaviours) {
            // The references are tested again at each property, because the previous callback may
            // have destroyed the behaviour or despawned the object.
            for (std::size_t d = 0; b && d < b->state_.size() && ref && ref->spawned_; ++d) {
                const auto& decl = b->state_[d];
                // The place in the object's whole block: a behaviour at offset 6 with a property
                // at offset 2 and 3 words covers words 8 to 10, so the block must hold at least
                // 11. The callback runs once if any of those words differs.
                const std::size_t at = b->blockOffset_ + decl.offset;
                if (!decl.onChanged || at + decl.count > now.size()) continue;
                if (std::equal(now.begin() + at, now.begin() + at + decl.count, before.begin() + at))
                    continue;
                // Copied so that the function stays alive while it runs, even if it destroys the
                // behaviour whose declaration holds it.
                const auto callback = decl.onChanged;
                callback();
            }
        }
    }
    for (const auto& ref : objects) {
        NetworkObject* o = ref.Get();
        if (!o || !o->spawned_) continue;
        const auto behaviours = o->behaviours_;
        for (const auto& b : behaviours)
            if (NetworkBehaviour* nb = b.Get(); nb && ref && ref->spawned_) nb->OnNetworkRender();
    }
}

}  // namespace engine
