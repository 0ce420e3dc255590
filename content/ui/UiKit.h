#pragma once
// Small builders for the game's screens: every panel, label, button, slider and dropdown that
// content places goes through these, so all screens share one look. Positions are canvas units,
// the element's centre `at` from its parent's centre unless anchors say otherwise.
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/ui/Color.h"

namespace engine {
class World;
class Image;
class Label;
class Button;
class Slider;
class Dropdown;
class TextInput;
class Toggle;
class RectTransform;
}  // namespace engine

namespace UiKit {

inline constexpr engine::Color kPanel{0.10f, 0.10f, 0.16f, 0.92f};
inline constexpr engine::Color kButton{0.30f, 0.52f, 0.90f, 1.0f};
inline constexpr engine::Color kTrack{0.22f, 0.22f, 0.30f, 1.0f};
inline constexpr engine::Color kFill{0.98f, 0.78f, 0.20f, 1.0f};
inline constexpr engine::Color kText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec2 kReference{1920, 1080};  // the screens' canvas units

// A screen canvas of the reference size, expanded so nothing is off screen on any window shape.
engine::Entity& ScreenCanvas(engine::World& world, std::string name, int sortOrder = 0);

// Makes `e` a screen canvas over the whole screen at `sortOrder`, laid out in kReference units and
// scaled so that nothing is off screen on any window shape.
void ScreenCanvas(engine::Entity& e, int sortOrder = 0);
// Pins an element to a point of its parent (0..1 each way), `at` from that point.
engine::Entity& Pin(engine::Entity& e, glm::vec2 anchor, glm::vec2 at);
// An element with a rect transform of `size`, centred `at` from its parent's centre.
engine::Entity& Element(engine::World& world, engine::Entity* parent, std::string name, glm::vec2 at,
                        glm::vec2 size);
// An element that fills its parent.
engine::Entity& Fill(engine::World& world, engine::Entity* parent, std::string name);
engine::Image& Panel(engine::World& world, engine::Entity* parent, std::string name, glm::vec2 at,
                     glm::vec2 size, engine::Color color = kPanel);
// A centred label; with a translation key it follows the current language.
engine::Label& Text(engine::World& world, engine::Entity* parent, std::string name, glm::vec2 at,
                    glm::vec2 size, std::string text, float fontSize = 36.0f,
                    std::string_view translationKey = {});
// A button with an image and a centred caption (a child named "Text").
engine::Button& TextButton(engine::World& world, engine::Entity* parent, std::string name, glm::vec2 at,
                           glm::vec2 size, std::string_view translationKey, engine::Color color = kButton);
engine::Label* ButtonText(const engine::Button& button);
// A horizontal slider with a track, a fill and a handle, over [min, max].
engine::Slider& HorizontalSlider(engine::World& world, engine::Entity* parent, std::string name, glm::vec2 at,
                                 glm::vec2 size, float min, float max);
engine::Dropdown& TextDropdown(engine::World& world, engine::Entity* parent, std::string name, glm::vec2 at,
                               glm::vec2 size, std::vector<std::string> options);
// A one-line text field with its text label and a hint shown while it is empty (a translation key,
// or none); at most `characterLimit` characters (0: no limit).
engine::TextInput& TextField(engine::World& world, engine::Entity* parent, std::string name, glm::vec2 at,
                             glm::vec2 size, std::string_view hintKey = {}, int characterLimit = 0);
// A square on/off box with its check mark, starting off.
engine::Toggle& CheckBox(engine::World& world, engine::Entity* parent, std::string name, glm::vec2 at,
                         float size);

}  // namespace UiKit
