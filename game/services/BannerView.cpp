/*
 * Passes activation and destruction on to the root's AdController, and does nothing when the root
 * or the controller is absent.
 */
#include "game/services/BannerView.h"

#include "game/core/EntryPoint.h"
#include "game/services/AdController.h"

void BannerView::OnActivate() {
    if (auto* root = EntryPoint::Instance())
        if (auto* ads = root->AdController()) ads->ShowBanner();
}
void BannerView::OnDestroyed() {
    if (auto* root = EntryPoint::Instance())
        if (auto* ads = root->AdController()) ads->HideBanner();
}
