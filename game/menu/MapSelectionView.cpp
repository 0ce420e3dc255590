/*
 * Shows one map at a time and decides whether it may be played. The next and previous buttons go
 * through Select, which holds the index to the list, calls SetMap and refreshes the buttons.
 * SetMap compares the map's threshold with counts read from the saved progress on the first frame,
 * then sets the lock panel and, through Menu, the play buttons to match.
 */
#include "game/menu/MapSelectionView.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/EntryPoint.h"
#include "game/menu/Menu.h"
#include "game/persistence/Progress.h"
#include "game/shop/MenuServices.h"

void MapSelectionView::ShowPanel() {
    if (_mapPanel) _mapPanel->SetActive(true);
}

void MapSelectionView::HidePanel() {
    if (_mapPanel) _mapPanel->SetActive(false);
}

void MapSelectionView::OnFirstFrame() {
    // Without saved progress both counts stay 0, so only maps with a threshold of 0 or less are
    // open.
    if (const Progress* progress = MenuServices::SavedProgress()) {
        _cheeseCount = progress->globalProgress.keysCount;
        _nibbetsCount = progress->globalProgress.nibbetsCount;
    }
    if (_maps.empty()) {
        engine::Log::Error(engine::Str("MapSelectionView '", Name(), "': no maps to choose from"));
        if (_menu) _menu->SetPlayButtonsState(false);
    } else {
        SetMap(_maps[0]);
    }
    if (_nextButton) _nextButton->onClick.AddListener(*this, [this] { SelectNextMap(); });
    if (_previousButton) _previousButton->onClick.AddListener(*this, [this] { SelectPrevMap(); });
    if (!_maps.empty())
        if (EntryPoint* root = EntryPoint::Instance()) root->currentMap = _currentMap;
}

void MapSelectionView::SelectNextMap() { Select(_mapIndex + 1); }

void MapSelectionView::SelectPrevMap() { Select(_mapIndex - 1); }

// The buttons are disabled at the ends, but a click that reaches past them is held to the list.
void MapSelectionView::Select(int index) {
    // An empty list must stop here, because the upper clamp would turn the index into -1.
    if (_maps.empty()) return;
    if (index < 0) index = 0;
    // With four maps, a requested index of 4 becomes 3.
    if (index >= static_cast<int>(_maps.size())) index = static_cast<int>(_maps.size()) - 1;
    _mapIndex = index;
    SetMap(_maps[static_cast<std::size_t>(_mapIndex)]);
    SetButtonsInteractable();
}

void MapSelectionView::SetMap(const MapData& mapData) {
    if (_mapImage) _mapImage->SetSprite(mapData.mapSprite);
    if (_bgImage) _bgImage->SetSprite(mapData.mapSprite);
    _currentMap = mapData.mapType;
    const bool keys = mapData.gameplayType == GameplayType::Nibbet;
    if (_requiredImage) _requiredImage->SetSprite(keys ? _cheeseSprite : _nibbetSprite);
    const int count = keys ? _cheeseCount : _nibbetsCount;
    // Reaching the threshold exactly is enough: with 10 needed, a count of 10 opens the map, while
    // 9 shows the lock with 9/10.
    if (count >= mapData.countToUnlock) {
        if (EntryPoint* root = EntryPoint::Instance()) root->currentMap = _currentMap;
        if (_lockedPanel) _lockedPanel->SetActive(false);
        if (_menu) _menu->SetPlayButtonsState(true);
    } else {
        if (_lockedPanel) _lockedPanel->SetActive(true);
        if (_lockCounter)
            _lockCounter->SetText(std::to_string(count) + "/" + std::to_string(mapData.countToUnlock));
        if (_menu) _menu->SetPlayButtonsState(false);
    }
}

void MapSelectionView::SetButtonsInteractable() {
    // With three maps, index 0 enables only next and index 2 only previous. For an empty list last
    // is -1, so both are disabled at index 0.
    const int last = static_cast<int>(_maps.size()) - 1;
    if (_nextButton) _nextButton->SetInteractable(_mapIndex < last);
    if (_previousButton) _previousButton->SetInteractable(_mapIndex > 0);
}
