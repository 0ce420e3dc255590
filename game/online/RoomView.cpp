/*
 * Drives the room panel through scene references that may be null: the three helpers skip a
 * missing object, so the rest of the panel keeps working. OnCreate wires the two buttons, one
 * raising the shared force-start event and the other leaving the session. ShowRoomView resets the
 * countdown and the force-start button, so ShowTimer and ShowForceStartButton take effect only
 * when called after it.
 */
#include "game/online/RoomView.h"

#include "game/core/EntryPoint.h"
#include "game/core/SceneLoader.h"
#include "game/online/EmotionsHUDView.h"
#include "game/online/LeaveOnline.h"
#include "game/online/MatchViews.h"
#include "game/online/NetworkManager.h"

namespace {
void Show(const engine::Ref<engine::Entity>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}
void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
    if (auto* b = button.Get()) b->GetEntity().SetActive(shown);
}
void Write(const engine::Ref<engine::Label>& label, std::string text) {
    if (auto* l = label.Get()) l->SetText(std::move(text));
}
}  // namespace

void RoomView::OnCreate() {
    _root = EntryPoint::Instance();
    if (auto* b = leaveSessionButton.Get()) b->onClick.AddListener(*this, [this] { LeaveSession(); });
    if (auto* b = forceStartButton.Get()) b->onClick.AddListener(*this, [this] { StartSession(); });
}

void RoomView::ShowRoomView() {
    // The panel's buttons need a free cursor; hiding the view does not lock it again.
    if (auto* root = _root.Get()) root->Cursor().Unlock();
    Show(roomViewObject, true);
    Show(timerObject, false);
    Write(timerText, "");
    ShowButton(forceStartButton, false);
}

void RoomView::HideRoomView() {
    if (EmotionsHUDView* emotes = Network::HubEmotionsView()) emotes->HideEmotionHud();
    Show(roomViewObject, false);
}

void RoomView::PrintNameRoom(const std::string& nameRoom) { Write(roomNameText, nameRoom); }

void RoomView::ShowForceStartButton(bool isNeedShow) { ShowButton(forceStartButton, isNeedShow); }

void RoomView::StartSession() {
    // Hidden before the event goes out, so a handler that shows the button again has the last
    // word.
    ShowButton(forceStartButton, false);
    OnForceStartSession->Raise();
}

void RoomView::LeaveSession() {
    HideRoomView();
    LeaveForOnlineLobby();
}

void RoomView::ShowTimer(int seconds) {
    Show(timerObject, seconds != 0);
    Write(timerText, std::to_string(seconds));
}

void RoomView::HideTimer() {
    Show(timerObject, false);
    Write(timerText, "");
}

// Closes just the panel, whereas HideRoomView also hides the hub's emotion HUD.
void RoomView::HideForcibly() { Show(roomViewObject, false); }

bool RoomView::IsShown() const {
    // A missing panel counts as not shown.
    auto* view = roomViewObject.Get();
    return view && view->ActiveSelf();
}
