#pragma once
// One player in the session flow's room list.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Entity;
class Label;
}  // namespace engine
class SPlayer;

class PlayerListItem : public engine::Component {
public:
    engine::Ref<engine::Label> _name;
    engine::Ref<engine::Entity> _ready;  // no behaviour

    void Setup(const SPlayer& player);
    void Setup(const std::string& playerName);
    std::string Shown() const;
};
