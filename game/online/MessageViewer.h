#pragma once
// The message feed: one time-stamped line per emote this peer hears, "HH:mm:ss name: message" in
// this peer's language, newest last. It keeps the newest kMaxLines lines and is emptied whenever
// the session service's runner shuts down. The session service is replaced each time the lobby is
// entered while the feed lives on with the hub, so the feed follows whichever service is current.
#include <ctime>
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/net/wire/PlayerRef.h"
#include "engine/ui/Label.h"
#include "game/core/EmotionList.h"

class NetworkManager;

class MessageViewer : public engine::Component {
public:
    static constexpr std::size_t kMaxLines = 12;

    engine::Ref<engine::Label> messageText;

    void ShowMessageEmotion(engine::PlayerRef playerSender, const std::string& name, EmotionType emotion);
    void ClearMessage();

    const std::deque<std::string>& Lines() const { return _lines; }
    // One feed line at local time `at`.
    static std::string Line(const std::tm& at, const std::string& name, const std::string& message);

    void OnCreate() override;
    void OnDestroyed() override;

private:
    void Follow(NetworkManager* service);
    void Refresh();

    std::deque<std::string> _lines;
    engine::Subscription _message, _shutdown, _created;
};
