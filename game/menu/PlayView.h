#pragma once
// The play panel both shops open: its back button returns to the map selection, its play button
// starts the match on the chosen side and map through the curtain.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/core/GameplayType.h"

class MapSelectionView;

class PlayView : public engine::Component {
public:
    engine::Ref<engine::Button> _playButton;
    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::Entity> _panel;
    engine::Ref<engine::Entity> _mainPanel;
    engine::Ref<MapSelectionView> _mapSelectionView;
    engine::Ref<engine::Entity> _otherGames;

    // The callbacks of the shop that opened the panel; ShowPanel replaces them.
    engine::Event<> onClose;
    engine::Event<> onPlay;

    void ShowPanel(GameplayType gameplayType, std::function<void()> close, std::function<void()> play);
    void Close();
    void Play();
    void SetPlayButtonInteractable(bool interactable);
};
