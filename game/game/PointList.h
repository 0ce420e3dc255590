#pragma once
// Lists that the level's parts hand each other: designer-placed points (their entities' transforms)
// and the catchable hiders of a match. Held as weak references, so a destroyed point or hider reads
// as empty instead of dangling.
#include <memory>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"

class BaseDie;

using PointList = std::vector<engine::Ref<engine::Entity>>;
// The level builder fills it and the monster and its senses keep the same list (not a copy), so a
// hider appended later is seen by all of them.
using HiderList = std::vector<engine::Ref<BaseDie>>;
