#pragma once
// A service that the composition root initialises once at start-up and awaits.
#include "engine/core/Task.h"

class EntryPoint;

class Initializable {
public:
    virtual ~Initializable() = default;
    virtual engine::Task<void> InitializeAsync(EntryPoint* initer) = 0;
    virtual bool IsInitialized() const = 0;
};
