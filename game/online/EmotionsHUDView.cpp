/*
 * Runs the emote panel: it builds one button per listed emote, filters them by room or match, and
 * turns a click or digit key into the static OnEmotion event. Init must run first, since it
 * creates and subscribes the buttons that the context methods then filter. Opening and closing go
 * through ShowEmotionsList, which swaps the list with the message feed and handles the cursor.
 * _isShowNow, currentContext and _freedCursor tie these steps together.
 */
#include "game/online/EmotionsHUDView.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputDevices.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EntryPoint.h"
#include "game/online/Emotes.h"
#include "game/online/EmotionButton.h"

namespace {
void SetActive(const engine::Ref<engine::Entity>& entity, bool active) {
    if (engine::Entity* e = entity.Get()) e->SetActive(active);
}
// Position in this table is the button's index: Digit1 is 0 and Digit0 is 9, the tenth button.
constexpr engine::Key kDigits[] = {
    engine::Key::Digit1, engine::Key::Digit2, engine::Key::Digit3, engine::Key::Digit4, engine::Key::Digit5,
    engine::Key::Digit6, engine::Key::Digit7, engine::Key::Digit8, engine::Key::Digit9, engine::Key::Digit0};
}  // namespace

void EmotionsHUDView::Init() {
    // A second call would create and subscribe another set of buttons.
    if (_initialized) return;
    _initialized = true;
    CreateButtons();
    InitSubscribing();
    if (engine::Button* button = emotionActivateButton.Get()) {
        // Remembers the button actually subscribed to, so OnDestroyed removes the listener from
        // that one even if the public reference has changed.
        activateBound_ = button;
        activateId_ = button->onClick.AddListener(*this, [this] { ShowEmotionsList(); });
    }
}

void EmotionsHUDView::CreateButtons() {
    const EmotionList* list = Emotes::Shared();
    engine::Entity* parent = container.Get();
    if (!list || !prefabButton || !parent) return;
    for (const EmotionData& data : list->emotions) {
        // A type listed twice keeps the first entry's button, as the lookup keeps its data.
        if (list->GetEmotion(data.emotionType) != &data) continue;
        engine::Entity* copy =
            prefabButton->Instantiate(GetWorld(), glm::vec3(0.0f), glm::quat(1, 0, 0, 0), parent);
        EmotionButton* button = copy ? copy->GetComponent<EmotionButton>() : nullptr;
        if (!button) continue;
        button->Init(data.emotionType, data.GetButtonInfo());
        emotions.emplace_back(button);
    }
}

// Keeps buttonIds_ index for index with emotions. A missing button gets a 0 so that the ids after
// it still match when OnDestroyed removes them.
void EmotionsHUDView::InitSubscribing() {
    for (const auto& ref : emotions)
        if (EmotionButton* button = ref.Get())
            buttonIds_.push_back(button->onEmotion.Add(*this, [this](EmotionType t) { SetEmotion(t); }));
        else
            buttonIds_.push_back(0);
}

void EmotionsHUDView::ShowEmotionsList() {
    _isShowNow = !_isShowNow;
    SetActive(emotionListPanel, _isShowNow);
    SetActive(messageViewerObject, !_isShowNow);
    if (_isShowNow)
        OnListOpened();
    else
        OnListClosed();
}

void EmotionsHUDView::OnListOpened() {
    if (currentContext == MessageContextType::Game && engine::Application::Services().IsCursorLocked()) {
        if (EntryPoint* root = EntryPoint::Instance()) {
            root->Cursor().Unlock();
            // Set only when this panel did the unlocking, so that closing does not lock a cursor
            // that was already free.
            _freedCursor = true;
        }
    }
    const std::vector<EmotionButton*> shown = ShownButtons();
    engine::EventSystem* events = engine::EventSystem::Current();
    // Gives the list a starting selection, the first button the current context leaves visible.
    if (events && !shown.empty())
        if (engine::Button* first = shown.front()->emotionButton.Get()) events->SetSelected(first);
}

void EmotionsHUDView::OnListClosed() {
    if (!_freedCursor) return;
    _freedCursor = false;
    if (EntryPoint* root = EntryPoint::Instance()) root->Cursor().Lock();
}

// Relies on the list being open, as it is when a button or digit picks an emote: the toggle then
// closes it and gives the cursor back before listeners hear of the emote.
void EmotionsHUDView::SetEmotion(EmotionType emotionType) {
    ShowEmotionsList();
    OnEmotion->Raise(static_cast<int>(emotionType));
}

void EmotionsHUDView::SetRoomContext() {
    // Must precede ShowEmotionHud, which shows nothing for a monster; a match's flag would
    // otherwise hide the panel in the room.
    isMonster = false;
    currentContext = MessageContextType::Room;
    PlaceFeed(roomFeedPosition);
    FilterMessageList();
    InitShowing();
    ShowEmotionHud();
}

// Leaves isMonster as it is, so a monster's player gets the filtered list but the panel is not
// switched on.
void EmotionsHUDView::SetGamePlayContext() {
    currentContext = MessageContextType::Game;
    PlaceFeed(gameFeedPosition);
    FilterMessageList();
    InitShowing();
    ShowEmotionHud();
}

// Without a configured position the feed stays where it is.
void EmotionsHUDView::PlaceFeed(const std::optional<glm::vec2>& position) {
    engine::Entity* feed = messageViewerObject.Get();
    if (!feed || !position) return;
    if (auto* rect = feed->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(*position);
}

// Reads currentContext, so the context must be set before this runs.
void EmotionsHUDView::FilterMessageList() {
    for (const auto& ref : emotions)
        if (EmotionButton* button = ref.Get())
            button->GetEntity().SetActive(IsNeedShowNow(button->emotionType));
}

bool EmotionsHUDView::IsNeedShowNow(EmotionType emotionType) const {
    const EmotionData* data = GetEmotion(emotionType);
    return data && (data->contextType == MessageContextType::Both || data->contextType == currentContext);
}

// Forces the closed state directly instead of toggling, so it works from either state and leaves
// the cursor alone.
void EmotionsHUDView::InitShowing() {
    _isShowNow = false;
    _freedCursor = false;
    SetActive(emotionListPanel, false);
    SetActive(messageViewerObject, true);
}

void EmotionsHUDView::ShowEmotionHud() {
    if (!isMonster) SetActive(emotionHud, true);
}

void EmotionsHUDView::HideEmotionHud() {
    _freedCursor = false;  // whoever hides the panel decides about the cursor
    SetActive(emotionHud, false);
}

bool EmotionsHUDView::IsHudShown() const {
    const engine::Entity* hud = emotionHud.Get();
    return hud && hud->ActiveSelf();
}

const EmotionData* EmotionsHUDView::GetEmotion(EmotionType emotionType) const {
    return Emotes::Find(emotionType);
}

// Keeps the order of creation and skips filtered-out buttons, so digit keys count only what the
// player sees.
std::vector<EmotionButton*> EmotionsHUDView::ShownButtons() const {
    std::vector<EmotionButton*> shown;
    for (const auto& ref : emotions)
        if (EmotionButton* button = ref.Get(); button && button->GetEntity().ActiveSelf())
            shown.push_back(button);
    return shown;
}

void EmotionsHUDView::OnFrame() { ReadDevices(); }

void EmotionsHUDView::ReadDevices() {
    engine::InputDevices& devices = engine::InputDevices::Of(GetWorld());
    const engine::Keyboard& keys = devices.GetKeyboard();
    const bool toggle = keys.IsPressed(engine::Key::T);
    bool select = false;
    for (int i = 0; i < devices.GamepadCount(); ++i)
        select = select || devices.GamepadAt(i).IsPressed(engine::GamepadButton::Select);
    unsigned digits = 0;
    for (unsigned i = 0; i < std::size(kDigits); ++i)
        if (keys.IsPressed(kDigits[i])) digits |= 1u << i;
    const bool togglePressed = toggle && !toggleHeld_;
    const bool selectPressed = select && !selectHeld_;
    // Keeps the digits that went down since the last frame. With 1 held (binary 001) and 3 now
    // down too (binary 101), the result is 100, which is index 2, the third shown button.
    const unsigned digitsPressed = digits & ~digitsHeld_;
    // Stored before the early returns below, so a key pressed while the panel is hidden or a text
    // field has focus does not fire late once that ends.
    toggleHeld_ = toggle;
    selectHeld_ = select;
    digitsHeld_ = digits;

    // Only while the panel shows, and never while a text field takes the keys.
    const engine::EventSystem* events = engine::EventSystem::Current();
    if (!IsHudShown() || devices.Captured() || (events && events->WantsTextInput())) return;
    // A toggle uses up the frame; a digit pressed in the same frame is dropped.
    if (togglePressed || selectPressed) {
        ShowEmotionsList();
        return;
    }
    if (!_isShowNow || digitsPressed == 0) return;
    const std::vector<EmotionButton*> shown = ShownButtons();
    // The lowest pressed digit with a button wins, and one emote is sent per frame. With four
    // buttons shown, Digit5 does nothing.
    for (unsigned i = 0; i < std::size(kDigits); ++i)
        if ((digitsPressed & (1u << i)) && i < shown.size()) {
            SetEmotion(shown[i]->emotionType);
            return;
        }
}

// Listeners are removed first, while the buttons still exist; then the button entities created by
// CreateButtons are destroyed.
void EmotionsHUDView::OnDestroyed() {
    if (engine::Button* button = activateBound_.Get()) button->onClick.RemoveListener(activateId_);
    for (std::size_t i = 0; i < emotions.size() && i < buttonIds_.size(); ++i)
        if (EmotionButton* button = emotions[i].Get()) button->onEmotion.Remove(buttonIds_[i]);
    for (const auto& ref : emotions)
        if (EmotionButton* button = ref.Get()) engine::Destroy(&button->GetEntity());
}
