/*
 * Connects a world to its content: scenes and audio are registered in the shared asset database,
 * then panel text lookup is installed.
 */
#include "content/Game.h"

#include "content/audio/GameAudio.h"
#include "content/localization/Translations.h"
#include "content/scenes/GameContent.h"
#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "engine/services/OverlayPanel.h"
#include "game/localization/LocalizationService.h"

void InstallGame(engine::World& world) {
    RegisterGameContent(world, engine::Assets::Database());
    RegisterAudioAssets(engine::Assets::Database());
    // The platform's panels speak the interface's current language.
    engine::SetPanelTexts([](std::string_view key) {
        // Looked up on every call, so a later language change is picked up; without a service the
        // text is English.
        std::shared_ptr<LocalizationService> localization = LocalizationService::Shared();
        return Translations::Text(key, localization ? localization->Current() : Language::English);
    });
}
