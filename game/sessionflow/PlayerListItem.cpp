/*
 * Uses the label as the row's only store of the name: Shown() reads back what Setup wrote, or an
 * empty string without a label.
 */
#include "game/sessionflow/PlayerListItem.h"

#include "engine/ui/Label.h"
#include "game/sessionflow/SPlayer.h"

void PlayerListItem::Setup(const SPlayer& player) { Setup(player.Name.Get().Value()); }

void PlayerListItem::Setup(const std::string& playerName) {
    if (engine::Label* name = _name.Get()) name->SetText(playerName);
}

std::string PlayerListItem::Shown() const {
    const engine::Label* name = _name.Get();
    return name ? name->Text() : std::string();
}
