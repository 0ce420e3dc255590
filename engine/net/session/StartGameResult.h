#pragma once
// The outcome of a runner's lobby join or start.
#include <string>

#include "engine/net/wire/ShutdownReason.h"

namespace engine {

struct StartGameResult {
    bool ok = false;
    ShutdownReason shutdownReason = ShutdownReason::Ok;
    std::string errorMessage;

    static StartGameResult Success() { return {true, ShutdownReason::Ok, {}}; }
    static StartGameResult Failure(ShutdownReason reason, std::string message) {
        return {false, reason, std::move(message)};
    }
};

}  // namespace engine
