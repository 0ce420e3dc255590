/*
 * Links a shop to the match: ShowPanel installs the caller's callbacks and rewires the buttons,
 * then Close or Play raises the matching event and hides the panel. The chosen side is stored on
 * the EntryPoint in ShowPanel, before Play asks it for the scene.
 */
#include "game/menu/PlayView.h"

#include "game/core/EntryPoint.h"
#include "game/core/SceneLoader.h"
#include "game/menu/MapSelectionView.h"
#include "game/shop/MenuServices.h"

void PlayView::ShowPanel(GameplayType gameplayType, std::function<void()> close, std::function<void()> play) {
    // Cleared first, so callbacks from an earlier opening do not run as well.
    onClose.Clear();
    onPlay.Clear();
    if (close) onClose.Add(*this, std::move(close));
    if (play) onPlay.Add(*this, std::move(play));
    if (EntryPoint* root = EntryPoint::Instance()) root->GameplayType = gameplayType;
    if (_playButton) {
        // Without the removal, a second opening would make one press call Play twice.
        _playButton->onClick.RemoveAllListeners();
        _playButton->onClick.AddListener(*this, [this] { Play(); });
    }
    if (_backButton) {
        _backButton->onClick.RemoveAllListeners();
        _backButton->onClick.AddListener(*this, [this] { Close(); });
    }
    if (_mapSelectionView) _mapSelectionView->HidePanel();
    if (_otherGames) _otherGames->SetActive(false);
    if (_panel) _panel->SetActive(true);
}

void PlayView::Close() {
    onClose.Raise();
    if (_panel) _panel->SetActive(false);
    // Brings back what ShowPanel hid.
    if (_mapSelectionView) _mapSelectionView->ShowPanel();
    if (_otherGames) _otherGames->SetActive(true);
}

void PlayView::Play() {
    // Raised before the scene is picked and loaded, so whatever the callback changes is already in
    // place.
    onPlay.Raise();
    if (_panel) _panel->SetActive(false);
    if (_mainPanel) _mainPanel->SetActive(false);
    MenuServices::PlaySound(SoundType::Teleport);
    EntryPoint* root = EntryPoint::Instance();
    if (::SceneLoader* loader = root ? root->SceneLoader() : nullptr)
        loader->LoadGameplay(root->GetSceneByMap());
    MenuServices::ShowInterstitial();
    MenuServices::AddAchievement(AchivTypes::FirstGame);
}

void PlayView::SetPlayButtonInteractable(bool interactable) {
    if (_playButton) _playButton->SetInteractable(interactable);
}
