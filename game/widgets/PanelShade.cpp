/*
 * Matches the image to the panel's visibility each late frame; no panel means hidden.
 */
#include "game/widgets/PanelShade.h"

void PanelShade::OnLateFrame() {
    if (image) image->SetEnabled(panel && panel->ActiveInHierarchy());
}
