#pragma once
// The emotes' designer data: the "EmotionList" asset (twenty emotes with their pictures, sounds,
// texts in the six languages from the translation table, contexts and animations, and the dances),
// the emote bubble's template, the emote button's template and the emote panel with the message
// feed on the hub's screen canvas.
//
// Offered in the room only: Hello, HowAreYou, AreYouReady, LetsStartGame, HaveNiceGame. In the
// match only: MonsterHere, NiceJob, GoGoGo. Everywhere: the rest.
#include <memory>

#include "engine/assets/ObjectTemplate.h"

namespace engine {
class Entity;
class World;
}  // namespace engine
struct EmotionList;
class EmotionsHUDView;
class MessageViewer;

namespace EmotionContent {

inline constexpr float kBubbleSeconds = 3.0f;  // how long a bubble stays

std::shared_ptr<EmotionList> MakeEmotionList();
// "WorldEmotionUI": a world-space canvas of its own with the picture and title, hidden at first.
std::shared_ptr<engine::ObjectTemplate> BubbleTemplate();
// "EmotionButton": a button with a caption that EmotionButton::Init writes.
std::shared_ptr<engine::ObjectTemplate> ButtonTemplate();
// The panel under `canvas` (the hub's screen canvas), wired to `view` and the feed `viewer`.
void BuildPanel(engine::World& world, engine::Entity& canvas, EmotionsHUDView& view, MessageViewer& viewer);

}  // namespace EmotionContent
