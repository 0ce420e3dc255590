/*
 * Switches monster models by type and finds a model's animator through the same list.
 */
#include "game/shop/SkinActivator.h"

#include "engine/animation/Animator.h"

void SkinActivator::SelectSkin(MonsterType skinType) {
    for (const Skin& skin : _skins)
        if (skin.skinObject) skin.skinObject->SetActive(skin.skinType == skinType);
}

engine::Animator* SkinActivator::GetAnimator(MonsterType skin) const {
    // The first match decides, even when its model is absent; later duplicates are not tried.
    for (const Skin& s : _skins)
        if (s.skinType == skin)
            return s.skinObject ? s.skinObject->GetComponentInChildren<engine::Animator>(true) : nullptr;
    return nullptr;
}
