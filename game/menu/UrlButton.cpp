/*
 * Hooks up the button at the first frame; _url is read on each click, so later changes to it
 * count.
 */
#include "game/menu/UrlButton.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

void UrlButton::OnFirstFrame() {
    if (!_button) return;
    _button->onClick.AddListener(*this, [this] {
        if (!engine::Application::Services().OpenUrl(_url))
            engine::Log::Warning(engine::Str("UrlButton '", Name(), "': could not open ", _url));
    });
}
