#pragma once
// Everything content gives a world: the scenes (boot first), their build list and the assets the
// game loads by key. The launcher and the end-to-end tests call this once per world.
namespace engine {
class World;
}

void InstallGame(engine::World& world);
