#pragma once
// A headless world on a fake clock that tests step frame by frame.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"

namespace testing_support {

class WorldFixture : public ::testing::Test {
protected:
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>(clock);

    // Advances real time by `dt` and runs one frame.
    void Step(double dt = 1.0 / 60.0) {
        clock->Advance(dt);
        world->Frame();
    }
    void Steps(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) Step(dt);
    }
};

}  // namespace testing_support
