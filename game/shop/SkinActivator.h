#pragma once
// The monster preview: shows only the model of the selected monster.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "game/core/MonsterType.h"

namespace engine {
class Animator;
}

struct Skin {
    MonsterType skinType = MonsterType::None;
    engine::Ref<engine::Entity> skinObject;
};

class SkinActivator : public engine::Component {
public:
    std::vector<Skin> _skins;

    void SelectSkin(MonsterType skinType);
    // The animator on the model of the first entry of that monster, or nullptr.
    engine::Animator* GetAnimator(MonsterType skin) const;
};
