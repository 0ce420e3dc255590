/*
 * Turns each emote on this peer's bus into a line of text, keeps the lines in a bounded queue and
 * rebuilds the whole label after each change. Three subscriptions drive it: emotes add lines, a
 * runner's shutdown clears them, and a new session service moves the shutdown subscription over to
 * itself.
 */
#include "game/online/MessageViewer.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Log.h"
#include "game/core/EntryPoint.h"
#include "game/online/MessageSender.h"
#include "game/online/NetworkManager.h"

namespace {
std::tm LocalNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}
}  // namespace

std::string MessageViewer::Line(const std::tm& at, const std::string& name, const std::string& message) {
    char stamp[16];
    // Two digits for each part keep the stamps equally wide: 9:05:07 from Player#12 gives
    // "09:05:07 Player#12: " and then the message.
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d", at.tm_hour, at.tm_min, at.tm_sec);
    return std::string(stamp) + " " + name + ": " + message;
}

void MessageViewer::OnCreate() {
    _message = MessageSender::onSendMessageEmotion->Subscribe(
        [this](engine::PlayerRef p, const std::string& name, EmotionType e) {
            ShowMessageEmotion(p, name, e);
        });
    // The feed lives on with the hub while the lobby replaces the session service: it follows the
    // current one.
    _created =
        NetworkManager::OnInstanceCreated->Subscribe([this](NetworkManager& service) { Follow(&service); });
    // The subscription above tells only of services created later, so one that already exists is
    // taken up here.
    Follow(NetworkManager::Instance());
}

void MessageViewer::OnDestroyed() {
    _message.Reset();
    _shutdown.Reset();
    _created.Reset();
}

void MessageViewer::Follow(NetworkManager* service) {
    // The old subscription goes first, so a replaced service can no longer clear the feed; a null
    // service leaves none.
    _shutdown.Reset();
    if (service) _shutdown = service->onShootDownRunner.Subscribe([this] { ClearMessage(); });
}

void MessageViewer::ShowMessageEmotion(engine::PlayerRef, const std::string& name, EmotionType emotion) {
    const EntryPoint* root = EntryPoint::Instance();
    const EmotionList* list = root ? root->EmotionList() : nullptr;
    const EmotionData* data = list ? list->GetEmotion(emotion) : nullptr;
    // An emote the list lacks keeps its line, with nothing after the colon.
    _lines.push_back(Line(LocalNow(), name, data ? data->GetInfoMessage() : std::string()));
    while (_lines.size() > kMaxLines) _lines.pop_front();
    Refresh();
}

void MessageViewer::ClearMessage() {
    _lines.clear();
    Refresh();
    engine::Log::Info("Clear message");
}

void MessageViewer::Refresh() {
    engine::Label* label = messageText.Get();
    // The lines are kept even without a label; only the drawing is skipped.
    if (!label) return;
    std::string text;
    for (const std::string& line : _lines) {
        // The break goes before each line but the first, so the text has no blank line at either
        // end.
        if (!text.empty()) text += '\n';
        text += line;
    }
    label->SetText(std::move(text));
}
