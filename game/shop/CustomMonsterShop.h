#pragma once
// A trigger volume that opens the outfit shop when anything enters it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CustomSkinShop;

class CustomMonsterShop : public engine::Component {
public:
    engine::Ref<CustomSkinShop> _monsterShop;

    void OnTriggerEnter(engine::Collider& other) override;
};
