#pragma once
// Small records of the session flow: a scene named by its path (the name it is registered under in
// the world), and what a session row hands to the start.
#include <string>

#include "engine/assets/SceneRef.h"

struct SceneReference {
    std::string scenePath;

    engine::SceneRef Ref() const { return engine::SceneRef(scenePath); }
};

struct ContainerData {
    std::string roomName;  // the session a row starts
};
