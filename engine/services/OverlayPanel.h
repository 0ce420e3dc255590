#pragma once
// A panel the desktop services put over the game (advert, achievements, a notification toast): its
// own screen canvas above everything else, kept across scene loads. A modal panel covers the screen
// with a dim image that takes every pointer, so nothing beneath it can be pressed, and takes the
// input while it is open, as another application on the screen would: the cursor is held free
// whatever the game asks, the game's actions read nothing (InputDevices::Capture), and the panel
// itself reads the keys and the gamepad. Enter, Space or A press the selected button (the first
// press selects, as everywhere in the UI), the arrows, W A S D, the d-pad or the left stick move
// the selection, and Escape or B press the panel's last button (Close, Skip, No). With several
// modal panels open, the newest has the keys.
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>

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
    // Another centred label in the panel's box, `position` from the box's centre.
    Label* AddLabel(World& world, const char* name, glm::vec2 position, glm::vec2 size, float fontSize);

    Ref<Entity> box;
};

// The texts of the platform's panels. The game installs a lookup (a key such as "Overlay.Close"
// to the text in its current language, empty when it has none); without one, or for a key it
// leaves empty, the English text shows.
using PanelTextLookup = std::function<std::string(std::string_view key)>;
void SetPanelTexts(PanelTextLookup lookup);
std::string PanelText(std::string_view key, std::string_view english);

}  // namespace engine
