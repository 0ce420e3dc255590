/*
 * Turns one table of emotes into the game's emote data and builds the interface that offers and
 * shows them. MakeEmotionList walks the table and derives each entry's picture, chime, texts and
 * optional clip from its row, so a new emote starts as a new row plus its translations. The bubble
 * and button templates are made once, on first use, and shared by later callers. BuildPanel
 * creates the opener, list and feed and stores pointers to them in the view and viewer, which do
 * the work from there.
 */
#include "content/game/EmotionContent.h"

#include <array>
#include <string>

#include "content/audio/SoundSynth.h"
#include "content/game/CharacterAnimation.h"
#include "content/localization/Translations.h"
#include "content/ui/UiKit.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/render/SpriteArt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EmotionList.h"
#include "game/online/EmotionButton.h"
#include "game/online/EmotionsHUDView.h"
#include "game/online/MessageViewer.h"
#include "game/online/WorldEmotionUI.h"

namespace EmotionContent {
namespace {
using engine::Entity;
using engine::World;
using M = MessageContextType;
using A = engine::SpriteArt;

// The characters' model child that emote clips move.
constexpr const char* kModel = "NibbetModel";

struct Emote {
    EmotionType type;
    // Also part of the sound's name. Renaming it here means renaming the "Emote." keys in the
    // translation table too.
    const char* name;  // the translation keys' and the picture's
    M context;
    const char* mark;  // on the picture
    engine::Color color;
    float pitch;  // the chime's first note, Hz
};

// Every emote but None, in the order of the panel's buttons: the room's, the match's, then the rest.
constexpr std::array<Emote, 19> kEmotes = {{
    {EmotionType::Hello, "Hello", M::Room, "Hi", {0.35f, 0.7f, 0.95f, 1}, 523.25f},
    {EmotionType::HowAreYou, "HowAreYou", M::Room, "?", {0.45f, 0.6f, 0.95f, 1}, 587.33f},
    {EmotionType::AreYouReady, "AreYouReady", M::Room, "?!", {0.95f, 0.65f, 0.2f, 1}, 659.25f},
    {EmotionType::LetsStartGame, "LetsStartGame", M::Room, ">>", {0.3f, 0.8f, 0.4f, 1}, 698.46f},
    {EmotionType::HaveNiceGame, "HaveNiceGame", M::Room, "GL", {0.6f, 0.45f, 0.9f, 1}, 783.99f},
    {EmotionType::MonsterHere, "MonsterHere", M::Game, "!", {0.9f, 0.25f, 0.25f, 1}, 392.0f},
    {EmotionType::NiceJob, "NiceJob", M::Game, "+1", {0.3f, 0.75f, 0.45f, 1}, 880.0f},
    {EmotionType::GoGoGo, "GoGoGo", M::Game, "Go", {0.95f, 0.55f, 0.15f, 1}, 987.77f},
    {EmotionType::Dance, "Dance", M::Both, "~", {0.9f, 0.4f, 0.75f, 1}, 659.25f},
    {EmotionType::GoodGame, "GoodGame", M::Both, "GG", {0.3f, 0.6f, 0.9f, 1}, 523.25f},
    {EmotionType::Cool, "Cool", M::Both, "B)", {0.2f, 0.75f, 0.85f, 1}, 587.33f},
    {EmotionType::Nice, "Nice", M::Both, ":)", {0.95f, 0.8f, 0.25f, 1}, 698.46f},
    {EmotionType::Amazing, "Amazing", M::Both, "*", {0.95f, 0.7f, 0.15f, 1}, 783.99f},
    {EmotionType::GoodBay, "GoodBay", M::Both, "Bye", {0.55f, 0.55f, 0.7f, 1}, 440.0f},
    {EmotionType::ImBoss, "ImBoss", M::Both, "#1", {0.85f, 0.6f, 0.15f, 1}, 349.23f},
    {EmotionType::YouAreTheBest, "YouAreTheBest", M::Both, "<3", {0.9f, 0.3f, 0.45f, 1}, 880.0f},
    {EmotionType::Laughing, "Laughing", M::Both, "XD", {0.95f, 0.75f, 0.3f, 1}, 740.0f},
    {EmotionType::Victory, "Victory", M::Both, "V", {0.95f, 0.8f, 0.1f, 1}, 1046.5f},
    {EmotionType::Clapping, "Clapping", M::Both, "!!", {0.6f, 0.8f, 0.35f, 1}, 830.61f},
}};

// Used both to register the picture and to make the sprite, so the two can't drift apart: Hello
// gives "Emote/Hello".
std::string PictureName(const Emote& e) { return std::string("Emote/") + e.name; }

// Coordinates run from 0 to 1 across the picture; the disc's radius of 0.48 leaves a margin of
// 0.02 on each side.
void RegisterPicture(const Emote& e) {
    A::Register(PictureName(e), {{A::Circle({0.5f, 0.5f}, 0.48f, e.color),
                                  A::Ring({0.5f, 0.5f}, 0.46f, 0.04f, {1, 1, 1, 0.6f}),
                                  A::Text(e.mark, {0.5f, 0.5f}, 0.42f, {1, 1, 1, 1})}});
}

// Two rising notes from the emote's pitch.
std::shared_ptr<const engine::AudioClip> Chime(const Emote& e) {
    // Long enough for both notes: the second starts at 0.1 and lasts 0.32, so it ends at 0.42.
    SoundSynth s(0.45f);
    const std::vector<SoundSynth::Partial> bell{{1, 1}, {2, 0.4f}, {3, 0.15f}};
    s.Add(SoundSynth::Tone{.duration = 0.12f, .frequency = e.pitch, .partials = bell, .decay = 0.08f});
    // One and a half times the pitch is a fifth higher: Hello goes from 523.25 to about 784.9 Hz.
    // It starts 0.02 seconds before the first note ends, so the two run together.
    s.Add(SoundSynth::Tone{
        .start = 0.1f, .duration = 0.32f, .frequency = e.pitch * 1.5f, .partials = bell, .decay = 0.14f});
    // Comes after both notes are mixed in, since their overlap affects the peak. It also evens out
    // the loudness between emotes.
    s.Normalize(0.7f);
    return s.ToClip(std::string("Emote") + e.name);
}

// The emotes that move the character: hops and bounces of their own rhythm, up and down only.
std::shared_ptr<const engine::AnimationClip> ClipOf(EmotionType type) {
    using C = engine::AnimationCurve;
    // The rest value is 0 in these clips, so they suit a model whose rest height is 0; any other
    // would jump as the emote starts. Each curve ends on the value it began with, so the loop has
    // no visible seam.
    switch (type) {
        case EmotionType::Hello:
            return CharacterAnimation::ModelClip("Wave", 1.0f, true, kModel, 1, 0.0f,
                                                 C({{0, 0}, {0.25f, 0.1f}, {0.5f, 0}, {1.0f, 0}}));
        case EmotionType::Laughing:
            return CharacterAnimation::ModelClip("Laugh", 0.3f, true, kModel, 1, 0.0f,
                                                 C({{0, 0}, {0.15f, 0.06f}, {0.3f, 0}}));
        case EmotionType::Victory:
            return CharacterAnimation::ModelClip("Cheer", 0.9f, true, kModel, 1, 0.0f,
                                                 C({{0, 0}, {0.3f, 0.45f}, {0.6f, 0}, {0.9f, 0}}));
        case EmotionType::Clapping:
            return CharacterAnimation::ModelClip("Clap", 0.4f, true, kModel, 1, 0.0f,
                                                 C({{0, 0}, {0.1f, 0.04f}, {0.2f, 0}, {0.4f, 0}}));
        case EmotionType::Amazing:
            // Rises to 0.3 in 0.2 seconds, hangs there until 1.0 and drops back by 1.2.
            return CharacterAnimation::ModelClip("Wow", 1.2f, true, kModel, 1, 0.0f,
                                                 C({{0, 0}, {0.2f, 0.3f}, {1.0f, 0.3f}, {1.2f, 0}}));
        // The remaining emotes have no clip of their own. Dance is among them, as its moves are in
        // the list's separate dance clips.
        default:
            return nullptr;
    }
}

// Like the emote clips, these move only the height and begin and end at 0, so a new dance should
// do the same.
std::vector<std::shared_ptr<const engine::AnimationClip>> Dances() {
    using C = engine::AnimationCurve;
    return {
        CharacterAnimation::ModelClip("DanceHop", 0.5f, true, kModel, 1, 0.0f,
                                      C({{0, 0}, {0.25f, 0.25f}, {0.5f, 0}})),
        CharacterAnimation::ModelClip(
            "DanceBounce", 1.0f, true, kModel, 1, 0.0f,
            C({{0, 0}, {0.2f, 0.12f}, {0.4f, 0}, {0.6f, 0.3f}, {0.8f, 0}, {1.0f, 0}})),
    };
}

// Makes one entry per language from two keys, for example "Emote.Hello" for the caption, which
// fills two fields, and "Emote.Hello.Feed" for the feed's line.
std::vector<EmotionInfo> Texts(const Emote& e) {
    const std::string caption = std::string("Emote.") + e.name;
    const std::string feed = caption + ".Feed";
    std::vector<EmotionInfo> infos;
    for (Language language : kLanguages)
        infos.push_back({language, Translations::Text(feed, language), Translations::Text(caption, language),
                         Translations::Text(caption, language)});
    return infos;
}
}  // namespace

// Each call builds a fresh list, synthesizing the sounds and registering the pictures again, so
// keep the result rather than calling repeatedly.
std::shared_ptr<EmotionList> MakeEmotionList() {
    auto list = std::make_shared<EmotionList>();
    for (const Emote& e : kEmotes) {
        // Registered before the sprite that refers to it by name is made.
        RegisterPicture(e);
        list->emotions.push_back({e.type, std::make_shared<engine::Sprite>(PictureName(e)), Chime(e),
                                  e.context, Texts(e), ClipOf(e.type)});
    }
    list->danceClips = Dances();
    return list;
}

// The static is filled on the first call and later calls return the same template, so a change
// made through the pointer would reach all its users.
std::shared_ptr<engine::ObjectTemplate> BubbleTemplate() {
    static const std::shared_ptr<engine::ObjectTemplate> t = [] {
        auto made = std::make_shared<engine::ObjectTemplate>("WorldEmotionUI");
        // Above the nickname label over the same point.
        made->WithRoot<WorldEmotionUI>([](WorldEmotionUI& bubble) {
                bubble.offset = {0.0f, 0.75f, 0.0f};
                bubble.hideTime = kBubbleSeconds;
            })
            .Build([](Entity& root) {
                World& world = root.GetWorld();
                // A world-space canvas of its own, in metres.
                root.AddComponent<engine::RectTransform>()->SetSizeDelta({1.4f, 0.9f});
                root.AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
                // WithRoot has already put the component on the root, so it is looked up here
                // rather than added.
                auto* view = root.GetComponent<WorldEmotionUI>();
                // The visible parts hang under this child so that it can be hidden while the root,
                // which carries the WorldEmotionUI component, stays active.
                Entity& part = UiKit::Fill(world, &root, "Bubble");
                part.AddComponent<engine::Image>()->SetColor(UiKit::kPanel);
                view->bubble = &part;
                // In metres on a canvas 0.9 high: the picture spans -0.08 to 0.42 and the title
                // below it -0.43 to -0.13, so they don't touch.
                Entity& picture = UiKit::Element(world, &part, "Picture", {0.0f, 0.17f}, {0.5f, 0.5f});
                view->emotionImage = picture.AddComponent<engine::Image>();
                engine::Label& title =
                    UiKit::Text(world, &part, "Title", {0.0f, -0.28f}, {1.35f, 0.3f}, "", 0.2f);
                view->emotionText = &title;
                part.SetActive(false);
            });
        return made;
    }();
    return t;
}

std::shared_ptr<engine::ObjectTemplate> ButtonTemplate() {
    static const std::shared_ptr<engine::ObjectTemplate> t = [] {
        auto made = std::make_shared<engine::ObjectTemplate>("EmotionButton");
        made->WithRoot<EmotionButton>().Build([](Entity& root) {
            // The same size as the cells of the grid in BuildPanel; change them together.
            root.AddComponent<engine::RectTransform>()->SetSizeDelta({210, 80});
            engine::Button& button =
                UiKit::TextButton(root.GetWorld(), &root, "Button", {0, 0}, {210, 80}, "", UiKit::kCell);
            auto* emote = root.GetComponent<EmotionButton>();
            emote->emotionButton = &button;
            emote->titleText = UiKit::ButtonText(button);
            // ButtonText returns a pointer, so the size is set only when there is a label.
            if (engine::Label* caption = UiKit::ButtonText(button)) caption->SetFontSize(28);
        });
        return made;
    }();
    return t;
}

// The view and viewer receive plain pointers to entities and components under `canvas`, so these
// must not be used after the canvas's children are destroyed.
void BuildPanel(World& world, Entity& canvas, EmotionsHUDView& view, MessageViewer& viewer) {
    Entity& hud = UiKit::Fill(world, &canvas, "EmotionHud");
    view.emotionHud = &hud;

    // The opener on the right edge, above the jump button's corner.
    engine::Button& open = UiKit::TextButton(world, &hud, "Open", {0, 0}, {200, 90}, "Emote.Open");
    UiKit::Pin(open.GetEntity(), {1, 0.5f}, {-130, 80});
    view.emotionActivateButton = &open;

    // The list to its left: four columns of buttons.
    engine::Image& list = UiKit::Panel(world, &hud, "EmotionList", {0, 0}, {940, 500});
    // Measured from the right edge, the list covers -1190 to -250 and the opener -230 to -30,
    // which leaves a gap of 20 between them.
    UiKit::Pin(list.GetEntity(), {1, 0.5f}, {-720, 80});
    Entity& grid = UiKit::Fill(world, &list.GetEntity(), "Buttons");
    auto* layout = grid.AddComponent<engine::GridLayout>();
    // Four cells and three gaps take 4 * 210 + 3 * 12 = 876 of the panel's 940. Even all 19 emotes
    // would need only five rows, 5 * 80 + 4 * 12 = 448 of its 500.
    layout->columns = 4;
    layout->cellSize = {210, 80};
    layout->spacing = {12, 12};
    view.container = &grid;
    view.prefabButton = ButtonTemplate();
    view.emotionListPanel = &list.GetEntity();
    // Closed separately from the HUD, so that activating the HUD shows the opener without the
    // list.
    list.GetEntity().SetActive(false);

    // The feed on the left: in the match clear of the counters above and the stick below, in the
    // room below the slot characters.
    engine::Image& feed = UiKit::Panel(world, &hud, "MessageFeed", {0, 0}, {620, 400}, {0, 0, 0, 0.35f});
    view.gameFeedPosition = glm::vec2(340, 120);
    view.roomFeedPosition = glm::vec2(340, -335);
    // Starts at the room's place. The position is dereferenced here, so it has to be assigned
    // first.
    UiKit::Pin(feed.GetEntity(), {0, 0.5f}, *view.roomFeedPosition);
    feed.SetRaycastTarget(false);  // the look zone and the slots stay reachable through it
    engine::Label& lines = UiKit::Text(world, &feed.GetEntity(), "Lines", {0, 0}, {590, 380}, "", 26);
    lines.SetAlignment(engine::TextAlignment::LowerLeft);
    // The text needs this as well as the panel, or it would still catch touches over its own 590
    // by 380 area.
    lines.SetRaycastTarget(false);
    viewer.messageText = &lines;
    view.messageViewerObject = &feed.GetEntity();
    // The whole HUD starts hidden, and nothing in it shows until the entity stored in emotionHud
    // is activated.
    hud.SetActive(false);
}

}  // namespace EmotionContent
