/*
 * Builds the waiting room in which the joined players are shown side by side. The stage comes
 * first because the labels made with the slots need its camera. The manager is created next, then
 * each slot, and the two are linked both ways: the point knows its room and the manager lists its
 * points. Within a slot, the RoomPlayerPoint gathers the skin, the emotes and the nickname text,
 * so the manager can reach them through that one component.
 */
#include "content/scenes/OnlineRoomScene.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "content/characters/NibbetModel.h"
#include "content/game/CharacterAnimation.h"
#include "content/game/EmotionContent.h"
#include "content/game/OnlineInterface.h"
#include "content/scenes/SceneNames.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/net/session/NetworkObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/appearance/CustomSkinActivator.h"
#include "game/online/EmotionAnimation.h"
#include "game/online/EmotionRoomListener.h"
#include "game/online/InterfaceManagerHook.h"
#include "game/online/OnlineRoomManager.h"
#include "game/online/RoomPlayerPoint.h"
#include "game/online/WorldEmotionUI.h"
#include "game/online/WorldUI.h"

namespace OnlineRoomScene {
namespace {
using engine::Entity;
using engine::World;

constexpr float kSpacing = 1.85f;  // between neighbouring slots, in metres
constexpr glm::vec3 kLabelOffset{0.0f, 1.5f, 0.0f};

// The position is in world space even when a parent is given, while the scale is local. Callers
// therefore pass the full position, not an offset from the parent.
void Box(World& world, Entity* parent, const char* name, glm::vec3 at, glm::vec3 size, glm::vec4 color) {
    Entity* e = world.CreateEntity(name, parent);
    e->Transform().SetPosition(at);
    e->Transform().SetLocalScale(size);
    auto* renderer = e->AddComponent<engine::MeshRenderer>();
    renderer->mesh = engine::PrimitiveMesh::Box;
    renderer->SetMaterial(std::make_shared<engine::Material>(engine::Material{name, color}));
}

void BuildStage(World& world) {
    // The camera first: the floating labels take the main camera when they are made.
    Entity* camera = world.CreateEntity("RoomCamera");
    camera->AddComponent<engine::Camera>()->fieldOfView = 40.0f;
    camera->Transform().SetPosition({0.0f, 1.9f, -7.8f});
    camera->Transform().SetEulerAngles({8.0f, 0.0f, 0.0f});

    Entity* sun = world.CreateEntity("RoomLight");
    // A high sun from behind the camera, a little from the left: onto the faces that look at it.
    sun->Transform().SetEulerAngles({-50.0f, 200.0f, 0.0f});
    sun->AddComponent<engine::DirectionalLight>();

    // The floor is 0.2 thick and centred at -0.1, so its top is at y 0, where the slots stand.
    Box(world, nullptr, "Floor", {0.0f, -0.1f, -2.5f}, {16.0f, 0.2f, 13.0f}, {0.55f, 0.62f, 0.7f, 1});
    Box(world, nullptr, "Backdrop", {0.0f, 3.0f, 3.5f}, {16.0f, 6.2f, 0.2f}, {0.26f, 0.36f, 0.54f, 1});
}

// Builds one complete slot and returns its point, whose room is still unset; Build sets it.
Network::RoomPlayerPoint* BuildSlot(World& world, int index) {
    // Centres the row on x 0: with five slots, index 0 lands at (0 - 2) * 1.85 = -3.7, index 2 at
    // 0 and index 4 at 3.7. A changed kSlotCount stays centred.
    const float x = (static_cast<float>(index) - (kSlotCount - 1) * 0.5f) * kSpacing;
    Entity* slot = world.CreateEntity("Slot" + std::to_string(index + 1));
    slot->Transform().SetPosition({x, 0.0f, 0.0f});
    slot->Transform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // facing the camera
    slot->AddComponent<engine::NetworkObject>();
    auto* point = slot->AddComponent<Network::RoomPlayerPoint>();
    // Passes x again because Box takes world positions; 0 would put each pedestal in the middle of
    // the row.
    Box(world, slot, "Pedestal", {x, 0.05f, 0.0f}, {1.2f, 0.1f, 1.2f}, {0.8f, 0.72f, 0.45f, 1});

    CustomSkinActivator* skin = NibbetModel::Build(world, slot, false);
    point->skinActivator = skin;
    // The slot's emotes: its character's animator with the emote state, and a bubble over the slot.
    auto* listener = slot->AddComponent<EmotionRoomListener>();
    auto* animation = slot->AddComponent<EmotionAnimation>();
    animation->anim =
        &CharacterAnimation::Add(*slot, CharacterAnimation::SlotController("NibbetModel", 0.0f));
    listener->emotionAnimation = animation;
    // The bubble follows a child entity of the slot. The offset is purely vertical, so the slot's
    // half turn does not shift it.
    Entity* bubblePoint = world.CreateEntity("EmotionPoint", slot);
    bubblePoint->Transform().SetLocalPosition(kLabelOffset);
    auto* bubble = EmotionContent::BubbleTemplate()->Instantiate<WorldEmotionUI>(world);
    bubble->Init(bubblePoint->Transform());
    listener->emotionUI = bubble;
    point->emotionRoom = listener;

    // The label follows the slot itself, so it stays in place while the character is hidden.
    auto* label = OnlineInterface::WorldUITextTemplate()->Instantiate<WorldUIText>(world);
    // Starts with an empty name. It uses the same offset as the bubble, so both float at the same
    // height.
    label->Init("", slot->Transform(), kLabelOffset);
    point->nicknameView = label->worldNicknameText;
    return point;
}

}  // namespace

void Build(engine::Scene& scene) {
    World& world = scene.GetWorld();
    world.CreateEntity("InterfaceManagerHook")->AddComponent<InterfaceManagerHook>();
    BuildStage(world);
    Entity* managerObject = world.CreateEntity("OnlineRoomManager");
    managerObject->AddComponent<engine::NetworkObject>();
    auto* manager = managerObject->AddComponent<Network::OnlineRoomManager>();
    // Points are added in index order, so manager->points[0] is Slot1. Anything that seats players
    // by index depends on this.
    for (int i = 0; i < kSlotCount; ++i) {
        Network::RoomPlayerPoint* point = BuildSlot(world, i);
        point->room = manager;
        manager->points.emplace_back(point);
    }
}

void Register(engine::World& world) {
    if (!world.HasScene(SceneNames::OnlineRoom)) world.RegisterScene(SceneNames::OnlineRoom, Build);
}

}  // namespace OnlineRoomScene
