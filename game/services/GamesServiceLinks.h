#pragma once
// Two placeholder buttons of the scenes.
#include "engine/core/Component.h"
#include "engine/core/Log.h"

class GamesServiceLinks : public engine::Component {
public:
    void OpenMoreGames() { engine::Log::Info("Our Games"); }
    void ShowLeadboard() { engine::Log::Info("Leaderboard"); }
};
