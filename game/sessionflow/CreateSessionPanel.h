#pragma once
// The session flow's create-session panel. Its widgets and its player count are for show: every
// session it creates is named "Room:" and four digits and holds 4 players.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Entity;
class Label;
class TextInput;
class Toggle;
}  // namespace engine
class App;

class CreateSessionPanel : public engine::Component {
public:
    engine::Ref<engine::TextInput> _inputName;
    engine::Ref<engine::Label> _textMaxPlayers;
    engine::Ref<engine::Toggle> _toggleMap1;
    engine::Ref<engine::Toggle> _toggleMap2;
    engine::Ref<engine::Toggle> _allowLateJoin;
    int _maxPly = 4;  // 2 to 16; reaches no session

    void Show();
    void Hide();
    void OnDecreaseMaxPlayers();
    void OnIncreaseMaxPlayers();
    void OnCreateSession();
    void OnEditText() {}
    void UpdateUI() {}

    void OnCreate() override;

private:
    engine::Ref<App> _app;
};
