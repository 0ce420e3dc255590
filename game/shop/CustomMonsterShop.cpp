/*
 * Passes whatever enters the trigger on to the outfit shop.
 */
#include "game/shop/CustomMonsterShop.h"

#include "game/shop/CustomSkinShop.h"

void CustomMonsterShop::OnTriggerEnter(engine::Collider&) {
    if (_monsterShop) _monsterShop->OpenShop();
}
