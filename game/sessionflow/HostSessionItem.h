#pragma once
// One session of the session flow's browser: its name with the region, its player count, and the
// join button's handler.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/net/wire/SessionInfo.h"
#include "game/sessionflow/SceneReference.h"

namespace engine {
class Label;
}

class HostSessionItem : public engine::Component {
public:
    using JoinHandler = std::function<void(const engine::SessionInfo&, const ContainerData&)>;

    engine::Ref<engine::Label> _name;
    engine::Ref<engine::Label> _map;  // never written
    engine::Ref<engine::Label> _players;

    void Setup(const engine::SessionInfo& info, JoinHandler onJoin);
    // The join button.
    void OnJoin();

    const engine::SessionInfo& Info() const { return _info; }
    const ContainerData& Data() const { return containerData; }

private:
    JoinHandler _onJoin;
    engine::SessionInfo _info;
    ContainerData containerData;
};
