#include "content/Game.h"

#include "content/audio/GameAudio.h"
#include "content/scenes/GameContent.h"
#include "engine/assets/Assets.h"
#include "engine/core/World.h"

void InstallGame(engine::World& world) {
    RegisterGameContent(world, engine::Assets::Database());
    RegisterAudioAssets(engine::Assets::Database());
}
