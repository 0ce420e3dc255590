#pragma once
// The map selector of the main menu: steps through the maps, shows each one's picture and, while
// the player's lifetime count is below its threshold, the lock with the count; a locked map
// disables both play buttons and is never handed to the level.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/core/MapType.h"
#include "game/menu/MapData.h"

class Menu;

class MapSelectionView : public engine::Component {
public:
    engine::Ref<engine::Entity> _mapPanel;
    engine::Ref<engine::Button> _nextButton;
    engine::Ref<engine::Button> _previousButton;
    engine::Ref<engine::Image> _mapImage;
    engine::Ref<engine::Image> _bgImage;
    engine::Ref<Menu> _menu;
    engine::Ref<engine::Entity> _lockedPanel;
    engine::Ref<engine::Label> _lockCounter;
    engine::Ref<engine::Image> _requiredImage;
    std::shared_ptr<const engine::Sprite> _cheeseSprite;
    std::shared_ptr<const engine::Sprite> _nibbetSprite;
    std::vector<MapData> _maps;

    void ShowPanel();
    void HidePanel();
    void SelectNextMap();
    void SelectPrevMap();
    void SetMap(const MapData& mapData);
    void SetButtonsInteractable();

    int MapIndex() const { return _mapIndex; }
    MapType CurrentMap() const { return _currentMap; }

    void OnFirstFrame() override;

private:
    void Select(int index);

    int _mapIndex = 0;
    MapType _currentMap = MapType::Town;
    int _cheeseCount = 0;
    int _nibbetsCount = 0;
};
