#pragma once
// The playable monster's eyes: every frame, the first hider in its cone, in range and on a clear line
// is reported through OnSawPeople. Nothing in the game acts on it yet; it is the hook for doing so.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/game/Layers.h"
#include "game/game/PointList.h"

class BaseDie;

class PlayerMonsterVision : public engine::Component {
public:
    // ---- set by the template ----
    engine::Ref<engine::Entity> _visionPoint;  // the eye: origin, forward direction and start of the line
    std::uint32_t _angle = 80;                 // degrees (0..360)
    std::uint32_t _distance = 10;              // metres (1..100)
    std::uint32_t _criticalDistance = 2;       // metres (1..5); within it the cone is the whole circle
    int _mask = Layers::SightMask;
    float _height = 0.5f;

    engine::Event<BaseDie&> OnSawPeople;

    void Construct(std::shared_ptr<HiderList> players);
    void OnFrame() override;

private:
    void SawPeople(BaseDie&) {}

    std::shared_ptr<HiderList> _players = std::make_shared<HiderList>();
    engine::Subscription sawPeople_;
};
