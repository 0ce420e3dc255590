/*
 * Raises the mobile or desktop event on activation; without a composition root it is the desktop
 * one.
 */
#include "game/tutorial/TutorialEvent.h"

#include "game/core/EntryPoint.h"

void TutorialEvent::OnActivate() {
    EntryPoint* root = EntryPoint::Instance();
    if (root && root->IsMobile())
        OnMobile.Invoke();
    else
        OnDesktop.Invoke();
}

void TutorialEvent::OnDeactivate() { OnClose.Invoke(); }
