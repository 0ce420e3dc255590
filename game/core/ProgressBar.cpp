/*
 * Copies each progress value the scene loader raises into the image's fill; without a root or a
 * loader the bar simply never subscribes.
 */
#include "game/core/ProgressBar.h"

#include "game/core/EntryPoint.h"
#include "game/core/SceneLoader.h"

void ProgressBar::FillBar(float progress) {
    if (bar) bar->SetFillAmount(progress);
}

void ProgressBar::OnFirstFrame() {
    EntryPoint* root = EntryPoint::Instance();
    ::SceneLoader* loader = root ? root->SceneLoader() : nullptr;
    if (loader) progress_ = loader->OnProgress.Subscribe([this](float progress) { FillBar(progress); });
}

void ProgressBar::OnDestroyed() { progress_.Reset(); }
