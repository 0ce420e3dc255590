#pragma once
// Marks a collider's object as one that can pick up flasks (the player's character carries it; the
// computer hiders do not).
#include "engine/core/Component.h"

class FlaskChecker : public engine::Component {};
