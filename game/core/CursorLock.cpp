/*
 * Locks or frees the cursor through the platform services, and skips both on mobile.
 */
#include "game/core/CursorLock.h"

#include "engine/core/Application.h"
#include "game/core/EntryPoint.h"

namespace {
bool IsMobile() {
    EntryPoint* root = EntryPoint::Instance();
    // Until a root is published, the platform itself is asked.
    return root ? root->IsMobile() : engine::Application::Services().IsMobilePlatform();
}
}  // namespace

void CursorLock::Lock() {
    if (!IsMobile()) engine::Application::Services().SetCursorLocked(true);
}
void CursorLock::Unlock() {
    if (!IsMobile()) engine::Application::Services().SetCursorLocked(false);
}
