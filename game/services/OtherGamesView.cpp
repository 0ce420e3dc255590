/*
 * Creates a button under the shared parent for each database entry and fills it in, doing nothing
 * when the database or the template is unset.
 */
#include "game/services/OtherGamesView.h"

#include "engine/core/Log.h"
#include "game/services/GameLinkButton.h"

void OtherGamesView::OnFirstFrame() {
    if (!_gameDatabase || !_gameLinkButtonPrefab) return;
    engine::Entity* parent = _otherGamesParent.Get();
    for (const OtherGame& game : _gameDatabase->otherGames) {
        auto* button = _gameLinkButtonPrefab->Instantiate<GameLinkButton>(GetWorld(), glm::vec3(0.0f),
                                                                          glm::quat(1, 0, 0, 0), parent);
        // Every entry uses the same template, so the remaining ones would fail alike.
        if (!button) {
            engine::Log::Error("OtherGamesView: the button template has no GameLinkButton");
            return;
        }
        button->Construct(game);
    }
}
