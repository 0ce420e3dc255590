// The runner's networked scenes: loading them on every peer, their scene objects, and the
// snapshot through which a peer that joins or loads late receives the current objects and state.
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/net/session/NetworkObject.h"
#include "engine/net/session/NetworkRunner.h"

namespace engine {

using protocol::Msg;

bool NetworkRunner::LoadScene(int buildIndex) {
    if (!IsSceneAuthority()) {
        Log::Warning(
            "NetworkRunner::LoadScene: only the scene authority (the master client) loads networked scenes");
        return false;
    }
    if (GetWorld().SceneNameAt(buildIndex).empty()) {
        Log::Error(Str("NetworkRunner::LoadScene: no scene at build index ", buildIndex));
        return false;
    }
    FlushState();
    WireWriter w;
    protocol::Begin(w, Msg::LoadScene);
    w.I32(buildIndex);
    Send(w);
    return true;
}

bool NetworkRunner::LoadScene(std::string_view sceneName) {
    const int index = GetWorld().BuildIndexOf(sceneName);
    if (index < 0) {
        Log::Error(Str("NetworkRunner::LoadScene: '", sceneName,
                       "' is not in the build list, so peers cannot find it"));
        return false;
    }
    return LoadScene(index);
}

bool NetworkRunner::HasSceneFor(const NetworkObject& object) const {
    return object.Runner() == this && object.IsValid() && sceneIndex_ >= 0 && ready_;
}

NetworkSceneInfo NetworkRunner::SceneInfoNow() const {
    return {sceneIndex_, GetWorld().SceneNameAt(sceneIndex_)};
}

void NetworkRunner::OnSceneLoad(WireReader& r) {
    const std::int32_t index = r.I32();
    const std::uint32_t load = r.U32();
    if (!r.AtEnd()) return Malformed(Msg::SceneLoad);
    if (!IsRunning() || (load <= sceneLoad_ && sceneState_ != SceneState::None)) return;
    BeginSceneLoad(index, load);
}

void NetworkRunner::BeginSceneLoad(std::int32_t index, std::uint32_t load) {
    DespawnAll();  // the previous scene's objects, runtime ones included
    ready_ = false;
    sceneIndex_ = index;
    sceneLoad_ = load;
    sceneState_ = SceneState::Loading;
    sceneActivated_ = false;
    sceneAnnouncePending_ = false;
    const NetworkSceneInfo info = SceneInfoNow();
    Notify([&](INetworkRunnerCallbacks& c) { c.OnSceneLoadStart(*this, info); });
    NotifySimulation([&](SimulationBehaviour& b) { b.SceneLoadStart(info); });
    if (!shutdownReason_ && !GetWorld().LoadScene(index)) {
        Log::Error(Str("NetworkRunner: the session's scene ", index, " is not in this build; shutting down"));
        RequestShutdown(ShutdownReason::Error);
    }
}

void NetworkRunner::OnSceneActivated() {
    sceneActivated_ = false;
    sceneState_ = SceneState::Loaded;
    // Scene objects, numbered in the order the scene made them: the same on every peer.
    std::uint32_t index = 0;
    for (const auto& entity : GetWorld().ActiveScene().Entities()) {
        if (entity->IsDestroyed() || entity->IsDestroyPending()) continue;
        auto* object = entity->GetComponent<NetworkObject>();
        if (!object) continue;
        if (index == NetworkId::kMaxSceneObjects) {
            Log::Error(Str("NetworkRunner: the scene has more than ", NetworkId::kMaxSceneObjects,
                           " networked objects; the rest are not networked"));
            break;
        }
        if (!object->Attach(*this, NetworkId::ForSceneObject(sceneLoad_, index++), {})) continue;
        object->stateAuthority_ = master_;
        Register(*object);
    }
    if (IsSharedModeMasterClient()) return EstablishScene();
    WireWriter w;
    protocol::Begin(w, Msg::SceneLoaded);
    w.U32(sceneLoad_);
    w.Bool(false);
    Send(w);
}

void NetworkRunner::EstablishScene() {
    // The master holds the scene objects: it spawns them at once and gives their state (as its
    // spawn callbacks leave it) to the relay, ahead of anything else it sends.
    const auto objects = objects_;
    for (const auto& ref : objects)
        if (NetworkObject* o = ref.Get()) o->stateAuthority_ = local_;
    sceneAnnouncePending_ = true;
    for (const auto& ref : objects)
        if (NetworkObject* o = ref.Get(); o && o->attached_) RunSpawnCallbacks(*o);
    if (shutdownReason_) return;
    FlushState();
    SceneReady();
}

void NetworkRunner::SceneReady() {
    sceneState_ = SceneState::Ready;
    ready_ = true;
    const NetworkSceneInfo info = SceneInfoNow();
    Notify([&](INetworkRunnerCallbacks& c) { c.OnSceneLoadDone(*this, info); });
    NotifySimulation([&](SimulationBehaviour& b) { b.SceneLoadDone(info); });
    DeliverPlayerEvents();
}

void NetworkRunner::OnSnapshot(WireReader& r) {
    protocol::SnapshotInfo snap;
    protocol::Read(r, snap);
    if (!r.AtEnd()) {
        Log::Error("NetworkRunner: a malformed snapshot from the relay");
        return;
    }
    if (!IsRunning() || snap.sceneLoad != sceneLoad_) return;  // of a load that has been overtaken
    if (sceneIndex_ >= 0 && sceneState_ == SceneState::Loading) return;
    tick_ = std::max(tick_, snap.tick);

    auto apply = [this](NetworkObject& o, const protocol::ObjectRecord& rec) {
        o.stateAuthority_ = rec.stateAuthority;
        o.inputAuthority_ = rec.inputAuthority;
        o.State().Start(rec.words, rec.keyframe);
        o.announced_ = true;
        // Handed to this peer while it was loading: the others may hold updates of the authority
        // before that the relay's keyframe lacks, so this peer's first keyframe carries every word.
        if (rec.stateAuthority == local_) o.State().SendEveryWordNext();
    };
    std::vector<Ref<NetworkObject>> arrived;
    for (const auto& rec : snap.objects) {
        NetworkObject* o = FindObject(rec.id);
        if (rec.id.IsSceneObject()) {
            if (!o) {
                Log::Error(
                    Str("NetworkRunner: scene object ", rec.id.ToString(), " is not in this peer's scene"));
                continue;
            }
        } else if (!o) {
            o = Instantiate(NetworkPrefabId::FromRaw(rec.prefab), rec.position, rec.rotation);
            if (!o) continue;
            if (!o->Attach(*this, rec.id, NetworkPrefabId::FromRaw(rec.prefab))) {
                engine::Destroy(&o->GetEntity());
                continue;
            }
            Register(*o);
        }
        if (o->State().Size() != rec.words.size()) {
            Log::Error(Str("NetworkRunner: ", rec.id.ToString(), " has ", o->State().Size(),
                           " words of state here and ", rec.words.size(), " at its state authority"));
            DespawnLocal(*o);
            continue;
        }
        apply(*o, rec);
        arrived.emplace_back(o);
    }
    if (ready_) return;  // the scene was given here already: only the state is new
    // Scene objects the master despawned before this peer loaded.
    const auto objects = objects_;
    for (const auto& ref : objects)
        if (NetworkObject* o = ref.Get();
            o && std::find(arrived.begin(), arrived.end(), ref) == arrived.end() && o->IsSceneObject()) {
            DespawnLocal(*o, true);
        }
    playerObjects_.clear();
    for (const auto& [player, id] : snap.playerObjects) playerObjects_[player] = id;
    for (const auto& ref : arrived)
        if (NetworkObject* o = ref.Get(); o && o->attached_) RunSpawnCallbacks(*o);
    if (shutdownReason_) return;
    if (sceneIndex_ >= 0) return SceneReady();
    ready_ = true;
    DeliverPlayerEvents();
}

}  // namespace engine
