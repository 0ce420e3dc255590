/*
 * Assembles the things a level spawns, such as pick-ups, hiders, monsters and playable characters,
 * as object templates, along with the numbers that tune boosters and monster senses. The
 * components named with WithRoot are on the root when a build callback runs; the callback then
 * adds the rest and connects them through their fields. Shared parts, such as animator controllers
 * and step sounds, are made outside the callback and captured, so copies use the same ones.
 * Register offers prefabs by key through the asset database, while WireEntryPoint sets the
 * playable characters, the HUD and the booster table directly on the EntryPoint.
 */
#include "content/game/LevelTemplates.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "content/audio/GameSounds.h"
#include "content/characters/MonsterModels.h"
#include "content/characters/NibbetModel.h"
#include "content/game/CharacterAnimation.h"
#include "content/game/LevelCanvas.h"
#include "content/scenes/LevelScenes.h"
#include "content/scenes/PrefabDatabaseAsset.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/PlayerInput.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/appearance/CustomSkinActivator.h"
#include "game/assets/PrefabKeys.h"
#include "game/core/EntryPoint.h"
#include "game/effects/CharacterFxClient.h"
#include "game/effects/PickupHover.h"
#include "game/game/Layers.h"
#include "game/input/CharacterInputs.h"
#include "game/input/PlayerControls.h"
#include "game/level/Flask.h"
#include "game/level/FlaskChecker.h"
#include "game/level/FlaskTrigger.h"
#include "game/level/Key.h"
#include "game/level/PlayerMonsterEat.h"
#include "game/monster/BotAnimator.h"
#include "game/monster/EnemyBehavior.h"
#include "game/monster/EnemyData.h"
#include "game/monster/PlayerMonsterVision.h"
#include "game/people/People.h"
#include "game/people/PeopleAnimator.h"
#include "game/player/FollowCamera.h"
#include "game/player/Player.h"
#include "game/player/ThirdPersonController.h"
#include "game/rules/Booster.h"
#include "game/rules/BoosterLook.h"
#include "game/rules/BoostersConfig.h"
#include "game/rules/Hider.h"
#include "game/rules/PeopleDie.h"
#include "game/rules/PlayerDie.h"
#include "game/rules/Trigger.h"

namespace LevelTemplates {
namespace {
using engine::Entity;
using engine::PrimitiveMesh;

engine::MaterialRef Mat(std::string name, glm::vec4 color) {
    return std::make_shared<engine::Material>(engine::Material{std::move(name), color});
}

engine::MeshRenderer* Shape(Entity& parent, const char* name, PrimitiveMesh mesh, glm::vec3 position,
                            glm::vec3 scale, const engine::MaterialRef& material,
                            glm::vec3 euler = glm::vec3(0.0f)) {
    Entity* e = parent.GetWorld().CreateEntity(name, &parent);
    e->Transform().SetLocalPosition(position);
    e->Transform().SetLocalEulerAngles(euler);
    e->Transform().SetLocalScale(scale);
    auto* r = e->AddComponent<engine::MeshRenderer>();
    r->mesh = mesh;
    r->SetMaterial(material);
    return r;
}

// A pick-up's volume on its root: standing on the ground, low enough that a hider's facing ray
// (2 m up) passes over it. Pick-ups never move, so the volume is static.
engine::BoxCollider* PickupVolume(Entity& e, glm::vec3 size) {
    e.SetLayer(Layers::Pickup);
    auto* box = e.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    // Raising the centre by half the height puts the bottom at the root's y = 0: the key's 1.3 m
    // box is centred at 0.65 and spans 0 to 1.3. The tallest volume here, the booster's, is 1.5,
    // still below the 2 m ray.
    box->SetCenter({0, size.y / 2, 0});
    box->SetIsTrigger(true);
    box->SetIsStatic(true);
    return box;
}

// ---- characters ----
Entity& CameraTarget(Entity& root, float height) {
    Entity* target = root.GetWorld().CreateEntity("CameraTarget", &root);
    target->Transform().SetLocalPosition({0, height, 0});
    return *target;
}

// The follow camera rides in the character's template, so every level has one with its player.
void FollowingCamera(Entity& root, Entity& target, glm::vec3 offset) {
    // The camera is a child of the character, so deactivating the character's root would take the
    // picture away too. This is why PlayerTemplate reacts to a catch by hiding only the model.
    Entity* e = root.GetWorld().CreateEntity("Camera", &root);
    e->AddComponent<engine::Camera>();
    auto* follow = e->AddComponent<FollowCamera>();
    follow->CameraTarget = &target;
    follow->Character = &root;
    follow->Offset = offset;
}

// The player's footsteps and landing, made once for every copy.
struct StepSounds {
    ClipList footsteps = MakeFootstepClips();
    std::shared_ptr<const engine::AudioClip> landing = MakeLandingClip();
};
std::shared_ptr<const StepSounds> SharedStepSounds() {
    // A function-local static is initialised once, on the first call, and lives until the program
    // ends. Constructing StepSounds is what calls the clip makers, so that cost is paid once
    // however many templates ask for it.
    static const auto sounds = std::make_shared<const StepSounds>();
    return sounds;
}

// What both playable characters carry: mover, controller, input holder, the player's input, and
// the animator whose walk and landing clips play the steps.
ThirdPersonController& Character(Entity& e, float radius, float height, Entity& cameraTarget,
                                 std::shared_ptr<const engine::AnimatorController> animation,
                                 const StepSounds& sounds) {
    auto* mover = e.AddComponent<engine::CharacterMover>();
    mover->SetRadius(radius);
    mover->SetHeight(height);
    // A playable character has its origin at the feet, so the mover's centre is raised by half its
    // height. PeopleTemplate does it the other way, with the origin in the middle of the capsule.
    mover->SetCenter({0, height / 2, 0});
    auto* inputs = e.AddComponent<CharacterInputs>();
    inputs->analogMovement = true;  // a half-tilted stick walks
    auto* controller = e.AddComponent<ThirdPersonController>();
    controller->CameraTarget = &cameraTarget;
    e.AddComponent<engine::PlayerInput>()->Construct(
        engine::InputActionAsset::FromJson(PlayerControls::Json()), "Player");
    engine::Animator& animator = CharacterAnimation::Add(e, std::move(animation));
    controller->_animator = &animator;
    controller->FootstepAudioClips = sounds.footsteps;
    controller->LandingAudioClip = sounds.landing;
    // The root must already have a Player, which both callers ensure with WithRoot; the pointer is
    // used without a check.
    auto* player = e.GetComponent<Player>();
    player->_controller = mover;
    player->_thirdPersonController = controller;
    player->_animator = &animator;
    return *controller;
}

// The step and jump dust of the character's clips, shown at `feet` (or at a new point `offset`
// from the character's origin).
void Dust(Entity& e, Entity* feet, glm::vec3 offset = glm::vec3(0.0f)) {
    // A null point means the caller has no ready one, and a child is made at the offset. The
    // player passes no offset because its origin is at the feet; a hider passes minus half its
    // height.
    if (!feet) {
        feet = e.GetWorld().CreateEntity("Feet", &e);
        feet->Transform().SetLocalPosition(offset);
    }
    e.AddComponent<CharacterFxClient>()->_playPoint = feet;
}

engine::NavAgent& Agent(Entity& e, int agentType, float radius, float height, float baseOffset) {
    auto* agent = e.AddComponent<engine::NavAgent>();
    agent->SetAgentTypeId(agentType);
    agent->SetRadius(radius);
    agent->SetHeight(height);
    // Lifts the entity's origin above the nav mesh. A hider's origin is half its height up, so
    // without this it would sink into the ground to its waist.
    agent->SetBaseOffset(baseOffset);
    agent->SetAcceleration(16.0f);
    agent->SetAngularSpeed(540.0f);
    return *agent;
}

// The first four numbers share one type and so do the last four, so the compiler won't notice two
// swapped arguments; the column header in LevelEnemyData gives their order. Each call returns a
// new object.
std::shared_ptr<EnemyData> MakeEnemyData(std::uint32_t angle, std::uint32_t distance, std::uint32_t critical,
                                         std::uint32_t hearing, float waiting, float cooldown, float rotation,
                                         float attack) {
    auto data = std::make_shared<EnemyData>();
    auto vision = std::make_shared<SimpleVision>();
    vision->angle = angle;
    vision->distance = distance;
    vision->criticalDistance = critical;
    vision->mask = Layers::SightMask;
    auto ears = std::make_shared<SimpleHearing>();
    ears->radius = hearing;
    // The type tag and the parameter object describe the same sense, so the two have to change
    // together.
    data->visionType = VisionType::SimpleVision;
    data->visionParameters = vision;
    data->hearingType = HearingType::SimpleHearing;
    data->hearingParameters = ears;
    data->waitingTime = waiting;
    data->chaseCooldown = cooldown;
    data->rotationSpeed = rotation;
    data->attackDistance = attack;
    return data;
}
}  // namespace

// The entity is switched off, not destroyed, so pointers to it stay valid and it can be activated
// again. The listener holds a Ref and checks it, in case the event fires once the entity is gone.
void HideOn(engine::BoundEvent<>& event, engine::Entity& e) {
    engine::Ref<Entity> self = &e;
    event.AddContentListener(e, [self] {
        if (self) self->SetActive(false);
    });
}

// Puts the touch volume on the given entity but returns the child that holds the visible parts.
// The caller adds PickupHover to that child, so the model can move while the static volume stays
// put.
Entity& KeyBody(Entity& e) {
    static const auto gold = Mat("Key/Gold", {1.0f, 0.8f, 0.15f, 1});
    PickupVolume(e, {1.0f, 1.3f, 1.0f});
    Entity* model = e.GetWorld().CreateEntity("Model", &e);
    Shape(*model, "Ring", PrimitiveMesh::Cylinder, {0, 1.0f, 0}, {0.35f, 0.08f, 0.35f}, gold, {90, 0, 0});
    Shape(*model, "Shaft", PrimitiveMesh::Box, {0, 0.68f, 0}, {0.08f, 0.5f, 0.08f}, gold);
    Shape(*model, "Tooth", PrimitiveMesh::Box, {0.08f, 0.5f, 0}, {0.14f, 0.07f, 0.07f}, gold);
    Shape(*model, "Tooth", PrimitiveMesh::Box, {0.08f, 0.62f, 0}, {0.1f, 0.07f, 0.07f}, gold);
    return *model;
}

// Works like KeyBody: the volume goes on the entity, and the returned child carries the look. Both
// materials are made on the first call and shared by later flasks.
Entity& FlaskBody(Entity& e) {
    static const auto glass = Mat("Flask/Potion", {0.36f, 0.84f, 1.0f, 0.85f});
    static const auto cork = Mat("Flask/Cork", {0.55f, 0.36f, 0.2f, 1});
    PickupVolume(e, {0.9f, 1.1f, 0.9f});
    Entity* model = e.GetWorld().CreateEntity("Model", &e);
    Shape(*model, "Bottle", PrimitiveMesh::Sphere, {0, 0.35f, 0}, glm::vec3(0.45f), glass);
    Shape(*model, "Neck", PrimitiveMesh::Cylinder, {0, 0.66f, 0}, {0.15f, 0.22f, 0.15f}, glass);
    Shape(*model, "Cork", PrimitiveMesh::Cylinder, {0, 0.82f, 0}, {0.17f, 0.1f, 0.17f}, cork);
    return *model;
}

std::shared_ptr<engine::ObjectTemplate> KeyTemplate() {
    auto t = std::make_shared<engine::ObjectTemplate>("Key");
    t->WithRoot<Key>().Build([](Entity& e) {
        auto* key = e.GetComponent<Key>();
        key->_trigger = e.AddComponent<Trigger>();
        // Hiding the root takes the trigger and the model away together, so a found key can't be
        // picked up again.
        HideOn(key->OnKeyFound, e);
        KeyBody(e).AddComponent<PickupHover>();
    });
    return t;
}

std::shared_ptr<engine::ObjectTemplate> FlaskTemplate() {
    auto t = std::make_shared<engine::ObjectTemplate>("Flask");
    t->WithRoot<Flask>().Build([](Entity& e) {
        auto* flask = e.GetComponent<Flask>();
        flask->_trigger = e.AddComponent<FlaskTrigger>();
        HideOn(flask->OnTake, e);
        FlaskBody(e).AddComponent<PickupHover>();
    });
    return t;
}

std::shared_ptr<engine::ObjectTemplate> BoosterTemplate() {
    const auto stone = Mat("Booster/Stand", {0.45f, 0.45f, 0.5f, 1});
    const auto unset = Mat("Booster/Crystal", {1, 1, 1, 1});
    auto t = std::make_shared<engine::ObjectTemplate>("Booster");
    t->WithRoot<Booster>().Build([stone, unset](Entity& e) {
        PickupVolume(e, {1.2f, 1.5f, 1.2f});
        // The booster's own entity is the part it hides: its trigger goes with the model, so it
        // fires once.
        e.GetComponent<Booster>()->boosterObject = &e;
        Shape(e, "Stand", PrimitiveMesh::Cylinder, {0, 0.1f, 0}, {0.7f, 0.2f, 0.7f}, stone);
        engine::MeshRenderer* crystal =
            Shape(e, "Crystal", PrimitiveMesh::Sphere, {0, 0.8f, 0}, {0.45f, 0.75f, 0.45f}, unset);
        // Only the crystal hovers; the stand is a separate child of the root and stays on the
        // ground.
        crystal->GetEntity().AddComponent<PickupHover>();
        e.AddComponent<BoosterLook>()->crystal = crystal;
    });
    return t;
}

std::shared_ptr<engine::ObjectTemplate> PeopleTemplate() {
    // The origin is in the middle of the capsule, so the model has to hang half a height below it.
    // The same -kNibbetHeight / 2 appears in the skin's position and the dust point further down;
    // change them together.
    auto animator = CharacterAnimation::PeopleController("NibbetModel", -kNibbetHeight / 2);
    auto t = std::make_shared<engine::ObjectTemplate>("People");
    t->WithRoot<People>().Build([animator](Entity& e) {
        // The entity sits at the middle of its capsule: the feet are half its height below.
        e.SetLayer(Layers::Hider);
        auto* capsule = e.AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(kNibbetRadius);
        capsule->SetHeight(kNibbetHeight);
        engine::NavAgent& agent = Agent(e, LevelScenes::HiderAgentType, 0.5f, 1.3f, kNibbetHeight / 2);
        auto* people = e.GetComponent<People>();
        people->_agent = &agent;
        people->_capsuleCollider = capsule;
        auto* animation = e.AddComponent<PeopleAnimator>();
        animation->_animator = &CharacterAnimation::Add(e, animator);
        people->_peopleAnimator = animation;
        auto* die = e.AddComponent<PeopleDie>();
        people->_die = die;
        e.AddComponent<Hider>();
        HideOn(die->OnDie, e);  // caught: nothing chases, sees or steers it any more
        CustomSkinActivator* skin = NibbetModel::Build(e.GetWorld(), &e, false);
        skin->GetEntity().Transform().SetLocalPosition({0, -kNibbetHeight / 2, 0});
        Dust(e, nullptr, {0, -kNibbetHeight / 2, 0});
    });
    return t;
}

std::shared_ptr<engine::ObjectTemplate> AiMonsterTemplate(MonsterType type) {
    auto animator = CharacterAnimation::MonsterController("Model", 0.0f);
    auto t = std::make_shared<engine::ObjectTemplate>(std::string(MonsterTypeName(type)));
    t->WithRoot<EnemyBehavior>().WithRoot<engine::NavAgent>().WithRoot<BotAnimator>().Build(
        [type, animator](Entity& e) {
            e.SetLayer(Layers::Monster);
            auto* agent = e.GetComponent<engine::NavAgent>();
            agent->SetAgentTypeId(LevelScenes::MonsterAgentType);
            agent->SetRadius(0.7f);
            // Each monster type gets the same agent radius and height, whatever its model looks
            // like, so the type chosen doesn't change where a monster can walk.
            agent->SetHeight(MonsterModels::AgentHeight);
            agent->SetAcceleration(20.0f);
            // The most important agent: a monster never steps aside for the hiders it hunts (it would
            // circle a hider that stands still instead of reaching it).
            agent->SetAvoidancePriority(0);
            MonsterModels::AddRootCollider(e, type);
            const MonsterModels::Model model = MonsterModels::Build(e.GetWorld(), e, type);
            auto* monster = e.GetComponent<EnemyBehavior>();
            monster->visionPoint = model.visionPoint;
            monster->stepPoint = model.stepPoint;
            e.GetComponent<BotAnimator>()->_animator = &CharacterAnimation::Add(e, animator);
            Dust(e, model.stepPoint);
        });
    return t;
}

std::shared_ptr<engine::ObjectTemplate> PlayerTemplate() {
    auto animator = CharacterAnimation::PlayerController("NibbetModel", 0.0f);
    const auto sounds = SharedStepSounds();
    auto t = std::make_shared<engine::ObjectTemplate>("Nibbet");
    t->WithRoot<Player>().Build([animator, sounds](Entity& e) {
        e.SetTag(Tags::Player);
        e.SetLayer(Layers::Hider);
        Entity& target = CameraTarget(e, 1.1f);
        Character(e, kNibbetRadius, kNibbetHeight, target, animator, *sounds);
        auto* die = e.AddComponent<PlayerDie>();
        e.AddComponent<Hider>();
        // Of the characters built here, only this one gets a FlaskChecker; AI hiders and playable
        // monsters have none.
        e.AddComponent<FlaskChecker>();
        CustomSkinActivator* skin = NibbetModel::Build(e.GetWorld(), &e, true);
        FollowingCamera(e, target, {0, 0.6f, -4.0f});
        Dust(e, nullptr);

        // Caught: the character stops and vanishes, its camera stays for the result screen.
        engine::Ref<Entity> self = &e;
        engine::Ref<Entity> model = &skin->GetEntity();
        // Two Refs, because the character and its model can go separately: without the character
        // there is nothing to do, without the model the mover and input are still stopped.
        // Movement is halted by disabling those two components, since the root stays active for
        // the camera.
        die->OnDie.AddContentListener(e, [self, model] {
            if (!self) return;
            if (auto* mover = self->GetComponent<engine::CharacterMover>()) mover->SetEnabled(false);
            if (auto* input = self->GetComponent<engine::PlayerInput>()) input->SetEnabled(false);
            if (model) model->SetActive(false);
        });
    });
    return t;
}

std::shared_ptr<engine::ObjectTemplate> PlayerMonsterTemplate(MonsterType type) {
    auto animator = CharacterAnimation::PlayerController("Model", 0.0f);
    const auto sounds = SharedStepSounds();
    auto t = std::make_shared<engine::ObjectTemplate>("Player" + std::string(MonsterTypeName(type)));
    t->WithRoot<Player>().WithRoot<PlayerMonsterVision>().Build([type, animator, sounds](Entity& e) {
        const MonsterModels::Look& look = MonsterModels::LookOf(type);
        e.SetLayer(Layers::Monster);
        // Within the monsters' nav clearance, so it goes wherever the AI monster goes.
        const float radius = std::min(look.radius, 0.65f);
        // The lower limit keeps the capsule taller than its two round ends: a radius of 0.65 needs
        // at least 1.4. std::clamp requires the lower limit not to exceed the upper one, so
        // MonsterModels::AgentHeight must be 1.4 or more.
        const float height = std::clamp(look.height, 2 * radius + 0.1f, MonsterModels::AgentHeight);
        // The camera target sits slightly above the eyes, but at most 2.2 up: eyes at 1.5 give
        // 1.8, eyes at 2.4 give 2.2 instead of 2.7.
        Entity& target = CameraTarget(e, std::min(look.eyeHeight + 0.3f, 2.2f));
        ThirdPersonController& controller = Character(e, radius, height, target, animator, *sounds);
        controller.JumpHeight = 1.0f;
        const MonsterModels::Model model = MonsterModels::Build(e.GetWorld(), e, type);
        auto* eyes = e.GetComponent<PlayerMonsterVision>();
        eyes->_visionPoint = model.visionPoint;
        // The distance of 14 is shorter than the AI monsters' 17 to 20 in LevelEnemyData; the
        // critical distance of 2 and the mask are the same.
        eyes->_angle = 80;
        eyes->_distance = 14;
        eyes->_criticalDistance = 2;
        eyes->_mask = Layers::SightMask;

        // The catch: a volume just in front of the monster, reaching from its feet to above a hider.
        Entity* mouth = e.GetWorld().CreateEntity("Mouth", &e);
        mouth->SetLayer(Layers::Monster);
        // The box is 1.2 deep, so its centre at radius + 0.45 makes it run from 0.15 inside the
        // body to 1.05 in front of it. With a radius of 0.65 that is 0.5 to 1.7, which leaves no
        // gap where a hider could stand between body and mouth.
        mouth->Transform().SetLocalPosition({0, 0, radius + 0.45f});
        auto* box = mouth->AddComponent<engine::BoxCollider>();
        box->SetSize({1.4f, 1.8f, 1.2f});
        box->SetCenter({0, 0.9f, 0});
        box->SetIsTrigger(true);
        mouth->AddComponent<PlayerMonsterEat>();
        FollowingCamera(e, target, {0, 0.8f, -5.0f});
        Dust(e, model.stepPoint);
    });
    return t;
}

// Lists the playable monsters in enum order, each with its type. The loop takes every value from
// Shark to Cat, so the enum must have no gaps there, and a monster added outside that range is
// left out here and in Register.
std::vector<PlayerMonster> PlayerMonsters() {
    std::vector<PlayerMonster> list;
    for (int m = static_cast<int>(MonsterType::Shark); m <= static_cast<int>(MonsterType::Cat); ++m)
        list.push_back({PlayerMonsterTemplate(static_cast<MonsterType>(m)), static_cast<MonsterType>(m)});
    return list;
}

// One row for each kind, with the kind itself as the third value. The rows run in the same order
// as the icon names of the booster panel in LevelCanvas.
std::shared_ptr<BoostersConfig> Boosters() {
    return std::make_shared<BoostersConfig>(BoostersConfig{{
        {9.0f, 6.0f, BoostType::Speed},
        {2.6f, 8.0f, BoostType::Jump},
        {0.0f, 5.0f, BoostType::Invisible},
    }});
}

// Returns a new object for the three levels that have a tuned monster and null for any other
// scene, so callers must check. With an attack distance of 1.6, the reach described below is 2.1 m
// in all three.
std::shared_ptr<EnemyData> LevelEnemyData(Scenes level) {
    // The reach (attack distance + 0.5 m) lets the monster take a hider it has cornered at the edge
    // of its nav mesh, which stays farther from walls than the hiders' does. The rest is set with the
    // balance report (bench/balance_report.cpp): far sight and short waits find a hider who stands
    // still within the patrol's first minute; a chase ends a few seconds after it loses sight, so a
    // hider who reaches cover in time is let go.
    //                          angle dist crit ears wait  cool  turn  attack
    switch (level) {
        case Scenes::House:
            return MakeEnemyData(80, 18, 2, 16, 1.5f, 3.0f, 360.0f, 1.6f);
        case Scenes::Farm:
            return MakeEnemyData(70, 20, 2, 16, 1.5f, 2.0f, 360.0f, 1.6f);
        // The saloon differs most in hearing: a radius of 4 against 16 in the house and on the
        // farm. Its sight is also the shortest, 17 against 18 and 20.
        case Scenes::Saloon:
            return MakeEnemyData(70, 17, 2, 4, 1.5f, 3.0f, 360.0f, 1.6f);
        default:
            return nullptr;
    }
}

void Register(engine::AssetDatabase& assets) {
    auto add = [&assets](const std::string& key,
                         std::function<std::shared_ptr<engine::ObjectTemplate>()> make) {
        // TemplateAssetKey turns a prefab key into the asset name, so a lookup has to use the same
        // mapping. What is handed over is the function that makes the template, not a template
        // built here.
        assets.Register<engine::ObjectTemplate>(PrefabDatabaseAsset::TemplateAssetKey(key), std::move(make));
    };
    using keys = PrefabKeys::GameplayKeys;
    add(keys::Key, KeyTemplate);
    add(keys::Flask, FlaskTemplate);
    add(keys::Booster, BoosterTemplate);
    add(keys::People, PeopleTemplate);
    add(keys::GameplayCanvas, LevelCanvas::GameplayCanvasTemplate);
    for (int m = static_cast<int>(MonsterType::Shark); m <= static_cast<int>(MonsterType::Cat); ++m) {
        const auto type = static_cast<MonsterType>(m);
        // The lambda copies the type, because it can run after the loop variable is gone. The key
        // is the same name the template itself carries.
        add(std::string(MonsterTypeName(type)), [type] { return AiMonsterTemplate(type); });
    }
}

// Unlike Register, this builds its templates at once, so it also makes their animator controllers
// and, through SharedStepSounds, the step clips if no earlier call has. Call it before the
// EntryPoint uses these fields.
void WireEntryPoint(EntryPoint& root) {
    root._player = PlayerTemplate();
    root._playerHud = LevelCanvas::HudTemplate();
    root._playerMonsters = PlayerMonsters();
    root._boostersConfig = Boosters();
}

}  // namespace LevelTemplates
