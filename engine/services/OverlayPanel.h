#pragma once
// A panel the desktop services put over the game (advert, achievements, a notification toast): its
// own screen canvas above everything else, kept across scene loads. A modal panel covers the screen
// with a dim image that takes every pointer, so nothing beneath it can be pressed.
#include <functional>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace engine {

class World;

enum class PanelPlace { Center, Top, Bottom };

struct OverlayPanel {
    Ref<Entity> root;
    Ref<Label> title;
    Ref<Label> body;
    Ref<Button> button;
    Ref<Label> buttonLabel;
    Ref<Button> secondButton;  // only when a second button text is given
    Ref<Label> secondButtonLabel;

    // `buttonText` empty: no button. A modal panel is centred and blocks everything beneath it; the
    // others sit at the top or bottom edge and block nothing but their button.
    static OverlayPanel Build(World& world, const std::string& name, PanelPlace place,
                              const std::string& buttonText, const std::string& secondButtonText = {});
    void Close();
    bool IsOpen() const { return static_cast<bool>(root); }
};

}  // namespace engine
