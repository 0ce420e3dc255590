#pragma once
// The shared widgets as content builds them: the settings panel (menu, level HUD, online pause
// view), the swinging reward multiplier and the delayed decline button (both result screens).
#include <glm/vec2.hpp>

#include "engine/core/Entity.h"

namespace engine {
class World;
}
class SettingsView;
class MultyplySlider;
class NoThanksButton;

namespace SharedWidgets {

// The multiplier swings over [-kSwing, kSwing], so the result screens offer x1 to x4.
inline constexpr float kSwing = 3.0f;
inline constexpr float kSwingSeconds = 2.0f;  // one full swing, there and back

// A panel titled "Settings" with the music and sound volumes (0..1), the look sensitivity (its
// range comes from the platform's configuration when the panel is constructed) and the music
// track. Its parent decides when it shows; the panel saves when it is disabled.
SettingsView& BuildSettingsPanel(engine::World& world, engine::Entity* parent, glm::vec2 at = {0, 0});
// The slider swings on real time, so it moves on a paused result screen, once Construct starts it.
MultyplySlider& BuildMultiplierSlider(engine::World& world, engine::Entity* parent, glm::vec2 at,
                                      glm::vec2 size = {520, 48});
// Its click action is left to the screen that places it.
NoThanksButton& BuildNoThanksButton(engine::World& world, engine::Entity* parent, glm::vec2 at,
                                    glm::vec2 size = {300, 70});

}  // namespace SharedWidgets
