#pragma once
// Where 3D sounds are heard from: its entity's position and facing. Of several, the one activated
// last is used, so a level's camera takes over from a listener kept across scenes and hands back
// when it goes. A listener also holds all audio while the application is paused.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace engine
