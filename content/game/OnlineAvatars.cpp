/*
 * Builds the hider and monster avatars of the online match and registers both templates. Each
 * template lists its root components, and its build step then calls Avatar for the shared parts
 * before adding its own model and its hider or monster parts. Avatar fetches OnlinePlayer,
 * OnlineConfigurationPlayer and EmotionListener from the root and uses them unchecked, so a
 * template that calls it must list all three. Each template is made once, and its avatars share
 * one animation controller.
 */
#include "content/game/OnlineAvatars.h"

#include <algorithm>
#include <string>

#include "content/audio/GameSounds.h"
#include "content/characters/MonsterModels.h"
#include "content/characters/NibbetModel.h"
#include "content/game/CharacterAnimation.h"
#include "content/game/EmotionContent.h"
#include "content/game/LevelTemplates.h"
#include "content/game/OnlineInterface.h"
#include "content/game/OnlineServiceContent.h"
#include "engine/animation/Animator.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/PlayerInput.h"
#include "engine/net/session/NetworkAnimatorSync.h"
#include "engine/net/session/NetworkObject.h"
#include "engine/net/session/NetworkTransform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "game/appearance/CustomSkinActivator.h"
#include "game/game/Layers.h"
#include "game/input/PlayerControls.h"
#include "game/level/FlaskChecker.h"
#include "game/online/EmotionAnimation.h"
#include "game/online/EmotionListener.h"
#include "game/online/OnlineConfigurationPlayer.h"
#include "game/online/OnlinePlayer.h"
#include "game/online/OnlinePlayerDie.h"
#include "game/online/OnlinePlayerInput.h"
#include "game/online/OnlinePlayerMonsterEat.h"
#include "game/online/OnlineThirdPersonController.h"
#include "game/player/FollowCamera.h"

namespace OnlineAvatars {
namespace {
using engine::Entity;

// The member initialisers make the clips, so constructing one of these is the whole setup.
struct StepSounds {
    ClipList footsteps = MakeFootstepClips();
    std::shared_ptr<const engine::AudioClip> landing = MakeLandingClip();
};
// The function-local static makes the clips when the first avatar asks for them; later avatars get
// the same set.
const StepSounds& SharedStepSounds() {
    static const StepSounds sounds;
    return sounds;
}

// `position` is relative to `root`, whose origin lies at the feet, so a y value reads as metres
// above the ground the avatar stands on.
Entity& Child(Entity& root, const char* name, glm::vec3 position) {
    Entity* e = root.GetWorld().CreateEntity(name, &root);
    e->Transform().SetLocalPosition(position);
    return *e;
}

// The animator's parameters, copied from the owner to the other peers: an emote plays the
// placeholder dance there (its own clip plays on the owner's peer only).
void SyncAnimator(Entity& e, engine::Animator& animator) {
    auto* sync = e.AddComponent<engine::NetworkAnimatorSync>();
    // The callbacks outlive this call, so they hold a Ref and test it each time: without an
    // animator the getters report 0 or false and the setters do nothing.
    engine::Ref<engine::Animator> a = &animator;
    // `name` is captured as a bare pointer. That works because it points at a string literal,
    // which outlives the loop; a name from a temporary string would dangle.
    for (const char* name : {"Speed", "MotionSpeed"})
        sync->AddFloat([a, name] { return a ? a->GetFloat(name) : 0.0f; },
                       [a, name](float v) {
                           if (a) a->SetFloat(name, v);
                       });
    for (const char* name : {"Grounded", "Jump", "FreeFall", "Emotion"})
        sync->AddBool([a, name] { return a && a->GetBool(name); },
                      [a, name](bool v) {
                          if (a) a->SetBool(name, v);
                      });
}

// What both avatars carry; `cameraHeight` is the camera target's, `offset` the follow camera's.
Network::OnlineThirdPersonController& Avatar(Entity& e, float radius, float height, float cameraHeight,
                                             glm::vec3 offset, float labelHeight,
                                             std::shared_ptr<const engine::AnimatorController> animation) {
    e.AddComponent<engine::NetworkTransform>();
    auto* mover = e.AddComponent<engine::CharacterMover>();
    mover->SetRadius(radius);
    mover->SetHeight(height);
    // Half the height as centre puts the capsule's bottom on the entity's origin: for the 1.2 m
    // hider the centre is at 0.6 and the capsule runs from 0 to 1.2.
    mover->SetCenter({0, height / 2, 0});
    // The holder before the controller: a released jump is let go before the controller latches.
    auto* holder = e.AddComponent<Network::OnlinePlayerInput>();
    auto* controller = e.AddComponent<Network::OnlineThirdPersonController>();
    e.AddComponent<engine::PlayerInput>()->Construct(
        engine::InputActionAsset::FromJson(PlayerControls::Json()), "Player");
    // The model does not exist yet, as both templates build it after this function returns;
    // nothing here may look for it.
    engine::Animator& animator = CharacterAnimation::Add(e, std::move(animation));
    SyncAnimator(e, animator);

    Entity& target = Child(e, "CameraTarget", {0, cameraHeight, 0});
    Entity& camera = Child(e, "Camera", glm::vec3(0.0f));
    camera.AddComponent<engine::Camera>();
    auto* follow = camera.AddComponent<FollowCamera>();
    follow->CameraTarget = &target;
    follow->Character = &e;
    // Forward is +z, so a negative z places the camera behind: 4 m for the hider, 5 m for the
    // monster.
    follow->Offset = offset;
    camera.SetActive(false);  // the owner's only

    controller->CameraTarget = &target;
    // These three fields and the configuration's `cameraFollow` below all name the one camera
    // entity; a change of camera has to reach all four.
    controller->camerapoint = &camera;
    controller->_mainCamera = &camera;
    controller->cameraFollow = &camera;
    controller->input = holder;
    controller->_animator = &animator;
    controller->FootstepAudioClips = SharedStepSounds().footsteps;
    controller->LandingAudioClip = SharedStepSounds().landing;

    auto* config = e.GetComponent<OnlineConfigurationPlayer>();
    config->uiPoint = &Child(e, "UIPoint", {0, labelHeight, 0});
    config->cameraFollow = &camera;
    config->namePrefab = OnlineInterface::WorldUITextTemplate();

    // The emotes: the bubble over the label point, the animation until the first move.
    auto* emotes = e.GetComponent<EmotionListener>();
    emotes->uiPoint = config->uiPoint;
    emotes->emotionPrefab = EmotionContent::BubbleTemplate();
    auto* emoteAnimation = e.AddComponent<EmotionAnimation>();
    emoteAnimation->anim = &animator;
    emoteAnimation->playerInput = holder;
    emotes->emotionAnimation = emoteAnimation;

    auto* player = e.GetComponent<OnlinePlayer>();
    // `_controller` takes the capsule mover. The third-person controller has its own field two
    // lines down.
    player->_controller = mover;
    player->_animator = &animator;
    player->_thirdPersonController = controller;
    return *controller;
}
}  // namespace

std::shared_ptr<engine::ObjectTemplate> PeoplePlayerTemplate() {
    // The lambda runs on the first call only. Later calls return the same object, so the template
    // database and the network's table can share it.
    static const std::shared_ptr<engine::ObjectTemplate> t = [] {
        // Made outside the build step and captured by it, so building another hider does not make
        // another controller.
        auto animation = CharacterAnimation::PlayerController("NibbetModel", 0.0f);
        auto made = std::make_shared<engine::ObjectTemplate>(kPeopleKey);
        made->WithRoot<engine::NetworkObject>()
            .WithRoot<OnlinePlayer>()
            .WithRoot<OnlineConfigurationPlayer>()
            .WithRoot<EmotionListener>()
            .WithRoot<OnlinePlayerDie>()
            .Build([animation](Entity& e) {
                e.SetTag(Tags::Player);
                e.SetLayer(Layers::Hider);
                constexpr float height = LevelTemplates::kNibbetHeight;
                // In order: capsule radius 0.4 and height 1.2, camera target at 1.1, just below
                // the top of the head, the camera's offset, and the label point at 1.2 + 0.5 = 1.7
                // m.
                Avatar(e, LevelTemplates::kNibbetRadius, height, 1.1f, {0, 0.6f, -4.0f}, height + 0.5f,
                       animation);
                e.AddComponent<FlaskChecker>();
                CustomSkinActivator* skin = NibbetModel::Build(e.GetWorld(), &e, false);
                auto* config = e.GetComponent<OnlineConfigurationPlayer>();
                config->_skinActivator = skin;
                e.GetComponent<OnlinePlayer>()->_customSkinActivator = skin;
                auto* die = e.GetComponent<OnlinePlayerDie>();
                die->_onlineConfigurationPlayer = config;
                // Caught: the avatar stands still and its model goes, on every peer.
                engine::Ref<Entity> model = &skin->GetEntity();
                // Only the model's entity is switched off. The handler leaves the root active, and
                // with it the network object, the camera and the label point.
                die->OnDie.AddContentListener(e, [model] {
                    if (model) model->SetActive(false);
                });
            });
        return made;
    }();
    return t;
}

std::shared_ptr<engine::ObjectTemplate> MonsterPlayerTemplate() {
    static const std::shared_ptr<engine::ObjectTemplate> t = [] {
        auto animation = CharacterAnimation::PlayerController("Model", 0.0f);
        auto made = std::make_shared<engine::ObjectTemplate>(kMonsterKey);
        // Unlike the hider, the root gets no OnlinePlayerDie, and the build step adds neither the
        // player tag nor a FlaskChecker.
        made->WithRoot<engine::NetworkObject>()
            .WithRoot<OnlinePlayer>()
            .WithRoot<OnlineConfigurationPlayer>()
            .WithRoot<EmotionListener>()
            .Build([animation](Entity& e) {
                const MonsterModels::Look& look = MonsterModels::LookOf(kMonsterType);
                e.SetLayer(Layers::Monster);
                // Wide looks are capped, so the capsule can be narrower than the model it carries.
                const float radius = std::min(look.radius, 0.65f);
                // The lower bound keeps the capsule taller than its two round ends: at radius 0.65
                // it is 2 * 0.65 + 0.1 = 1.4 m. std::clamp needs AgentHeight to be no less than
                // that bound, so lowering it or raising the radius cap must respect this.
                const float height = std::clamp(look.height, 2 * radius + 0.1f, MonsterModels::AgentHeight);
                // The camera target sits 0.3 m above the eyes but no higher than 2.2: eyes at 1.5
                // give 1.8, eyes at 2.0 give 2.2.
                Network::OnlineThirdPersonController& controller =
                    Avatar(e, radius, height, std::min(look.eyeHeight + 0.3f, 2.2f), {0, 0.8f, -5.0f},
                           height + 0.5f, animation);
                controller.isMonster = true;
                MonsterModels::Build(e.GetWorld(), e, kMonsterType);

                // The catch: a volume just in front of the monster, from its feet to above a hider.
                Entity& mouth = Child(e, "Mouth", {0, 0, radius + 0.45f});
                mouth.SetLayer(Layers::Monster);
                auto* box = mouth.AddComponent<engine::BoxCollider>();
                // With the child's centre at radius + 0.45 and a depth of 1.2, the volume runs
                // from 0.15 m inside the capsule's front to 1.05 m beyond it. At radius 0.65 that
                // is z 0.5 to 1.7, so a hider pressed against the monster is still inside.
                box->SetSize({1.4f, 1.8f, 1.2f});
                box->SetCenter({0, 0.9f, 0});
                // A trigger reports overlaps without pushing, so the volume does not shove hiders
                // away before they are caught.
                box->SetIsTrigger(true);
                mouth.AddComponent<OnlinePlayerMonsterEat>();
            });
        return made;
    }();
    return t;
}

// Both ids are looked up in the table at each call, not stored here.
engine::NetworkPrefabId PeoplePlayerId() { return OnlineServiceContent::NetworkPrefabs()->IdOf(kPeopleKey); }
engine::NetworkPrefabId MonsterPlayerId() {
    return OnlineServiceContent::NetworkPrefabs()->IdOf(kMonsterKey);
}

void Register(engine::AssetDatabase& assets) {
    // The template functions are passed uncalled, so this function itself builds no template.
    OnlineServiceContent::RegisterNetworked(assets, kPeopleKey, PeoplePlayerTemplate);
    OnlineServiceContent::RegisterNetworked(assets, kMonsterKey, MonsterPlayerTemplate);
}

}  // namespace OnlineAvatars
