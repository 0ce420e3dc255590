/*
 * Looks for hiders on behalf of the playable monster. Each frame builds one cone from the vision
 * point, or from its own transform without one, and runs Sight::Test along the shared list until
 * one hit is raised through OnSawPeople. Unlike the AI monster's search, it asks for no walkable
 * path.
 */
#include "game/monster/PlayerMonsterVision.h"

#include <utility>

#include "game/monster/Sight.h"
#include "game/rules/BaseDie.h"

void PlayerMonsterVision::Construct(std::shared_ptr<HiderList> players) {
    _players = players ? std::move(players) : std::make_shared<HiderList>();
    sawPeople_ = OnSawPeople.Subscribe([this](BaseDie& die) { SawPeople(die); });
}

void PlayerMonsterVision::OnFrame() {
    if (_players->empty()) return;
    const engine::Transform& eye = _visionPoint ? _visionPoint->Transform() : Transform();
    Sight::Cone cone;
    cone.origin = eye.Position();
    cone.forward = eye.Forward();
    cone.eye = cone.origin;
    cone.angle = _angle;
    cone.distance = _distance;
    cone.criticalDistance = _criticalDistance;
    cone.mask = _mask;
    cone.height = _height;
    // Sight::Test must have somewhere to write the angle it used; nothing here needs it
    // afterwards.
    std::uint32_t workingAngle = 0;
    for (std::size_t i = 0; i < _players->size(); ++i) {
        engine::Ref<BaseDie> hider = (*_players)[i];
        if (!hider) continue;
        if (BaseDie* seen = Sight::Test(cone, hider->Transform().Position(), workingAngle)) {
            OnSawPeople.Raise(*seen);
            return;
        }
    }
}
