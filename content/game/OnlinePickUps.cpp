/*
 * Builds the key and flask templates from one recipe and registers both under the spawner's
 * template keys. Each builder hands a body function to the shared helper, which makes the child
 * and the turning model, then adds its own kind of trigger to that child and ties the child's
 * hiding to the pick-up's event. Both templates are built on the first request and shared from
 * then on.
 */
#include "content/game/OnlinePickUps.h"

#include "content/game/LevelTemplates.h"
#include "content/game/OnlineServiceContent.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/net/session/NetworkObject.h"
#include "game/online/OnLinePlayerSpawner.h"
#include "game/online/OnlineFlask.h"
#include "game/online/OnlineFlaskTrigger.h"
#include "game/online/OnlineKey.h"
#include "game/online/OnlineRotator.h"
#include "game/online/OnlineTrigger.h"

namespace OnlinePickUps {
namespace {
using engine::Entity;

// The networked root's own parts, then its "Pickup" child built by `body`; the child is returned.
template <class PickUp>
Entity& Root(Entity& e, Entity& (*body)(Entity&), PickUp*& pickUp) {
    // Neither lookup here is checked for null, so a template using this helper has to list
    // NetworkObject and its pick-up type with WithRoot before Build.
    e.GetComponent<engine::NetworkObject>()->SetMoveToNewMaster(true);
    pickUp = e.GetComponent<PickUp>();
    Entity* part = e.GetWorld().CreateEntity("Pickup", &e);
    auto* rotator = e.AddComponent<OnlineRotator>();
    // The rotator sits on the networked root but turns the entity the body function returns, so
    // the root's own rotation is left alone. At 90 degrees a second a full turn takes four
    // seconds.
    rotator->_rotation = &body(*part);
    rotator->_rotationSpeed = kTurnSpeed;
    return *part;
}
}  // namespace

std::shared_ptr<engine::ObjectTemplate> KeyTemplate() {
    static const std::shared_ptr<engine::ObjectTemplate> t = [] {
        auto made = std::make_shared<engine::ObjectTemplate>(OnLinePlayerSpawner::kKeyTemplate);
        made->WithRoot<engine::NetworkObject>().WithRoot<OnlineKey>().Build([](Entity& e) {
            OnlineKey* key = nullptr;
            Entity& part = Root(e, LevelTemplates::KeyBody, key);
            key->_trigger = part.AddComponent<OnlineTrigger>();
            LevelTemplates::HideOn(key->OnKeyFound, part);
        });
        return made;
    }();
    return t;
}

std::shared_ptr<engine::ObjectTemplate> FlaskTemplate() {
    static const std::shared_ptr<engine::ObjectTemplate> t = [] {
        auto made = std::make_shared<engine::ObjectTemplate>(OnLinePlayerSpawner::kFlaskTemplate);
        made->WithRoot<engine::NetworkObject>().WithRoot<OnlineFlask>().Build([](Entity& e) {
            OnlineFlask* flask = nullptr;
            Entity& part = Root(e, LevelTemplates::FlaskBody, flask);
            flask->_trigger = part.AddComponent<OnlineFlaskTrigger>();
            LevelTemplates::HideOn(flask->OnTake, part);
        });
        return made;
    }();
    return t;
}

void Register(engine::AssetDatabase& assets) {
    OnlineServiceContent::RegisterNetworked(assets, OnLinePlayerSpawner::kKeyTemplate, KeyTemplate);
    OnlineServiceContent::RegisterNetworked(assets, OnLinePlayerSpawner::kFlaskTemplate, FlaskTemplate);
}

}  // namespace OnlinePickUps
