#pragma once
// A scene's runner: started once, at the scene's first frame, and awaited by nobody.
#include "engine/core/Task.h"

class IRunner {
public:
    virtual ~IRunner() = default;
    virtual engine::Task<void> Run() = 0;
};
