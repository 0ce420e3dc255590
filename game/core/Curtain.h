#pragma once
// The animated overlay that closes before a scene change and opens after it. It plays the states of
// the animator on its own entity: "Show" (closing; the clip's "Loading" event, raised once the
// curtain is closed, calls Loading()), "Hide" (opening) and "ShowSimple". Content runs that animator
// on real time, so the curtain also moves while the game is paused (time scale 0).
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/Scenes.h"

class Curtain : public engine::Component {
public:
    // Closes the curtain and remembers where to go once it is closed.
    void ShowCurtain(Scenes scene);
    void HideCurtain();
    void SimpleShowCurtein();
    // Raises OnShow with the remembered scene.
    void Loading();

    engine::Event<Scenes> OnShow;

private:
    void Play(std::string_view state);
    Scenes _sceneName = Scenes::Menu;
};
