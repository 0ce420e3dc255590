#pragma once
// A marker of the course's lava; its look and bindings are scene data.
#include "engine/core/Component.h"

class Lava : public engine::Component {};
