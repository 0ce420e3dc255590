#pragma once
// The settings of one kind of AI monster: its senses, timings, turning speed and reach. Designer
// data, shared by the level's EnemySpawner and the monster it constructs.
#include <memory>

#include "game/monster/Hearing.h"
#include "game/monster/Vision.h"

struct EnemyData {
    VisionType visionType = VisionType::None;
    HearingType hearingType = HearingType::None;
    // Used only when the matching type above says so, and only when it holds that kind.
    std::shared_ptr<Vision> visionParameters;
    std::shared_ptr<Hearing> hearingParameters;
    float waitingTime = 3.0f;      // seconds (1..10) the monster stands still in Wait
    float chaseCooldown = 3.0f;    // seconds (1..10) a chase goes on without a fresh sighting
    float rotationSpeed = 360.0f;  // degrees per second (1..720), the agent's turning speed
    float attackDistance = 1.5f;   // metres (0..10): stopping distance of a chase; reach is this + 0.5
};
