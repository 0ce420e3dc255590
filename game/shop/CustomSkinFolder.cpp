/*
 * A click asks the shop to switch tabs, and the shop's OnOpenFolder event comes back to the
 * subscribed tabs, each comparing the opened folder with itself.
 */
#include "game/shop/CustomSkinFolder.h"

#include "game/shop/CustomSkinShop.h"

void CustomSkinFolder::OnFirstFrame() {
    if (_skinShop)
        _skinShop->OnOpenFolder.Add(*this, [this](CustomSkinFolder& folder) { CheckState(folder); });
    if (_folder) _folder->onClick.AddListener(*this, [this] { OpenFolder(); });
}

void CustomSkinFolder::OpenFolder() {
    if (_skinShop) _skinShop->ChangePanel(*this);
}

void CustomSkinFolder::CheckState(CustomSkinFolder& folder) {
    if (&folder == this) {
        if (_folder) _folder->SetInteractable(false);
        if (panel) panel->SetActive(true);
    } else if (panel && panel->ActiveSelf()) {
        // Undoes the lock that opening put on this tab's button.
        if (_folder) _folder->SetInteractable(true);
        panel->SetActive(false);
    }
}
