/*
 * Stores the owning monster by reference and keeps a share of its settings.
 */
#include "game/monster/BaseBehavior.h"

#include <utility>

BaseBehavior::BaseBehavior(EnemyBehavior& enemyBehavior, std::shared_ptr<EnemyData> enemyData)
    : _enemyBehavior(enemyBehavior), _enemyData(std::move(enemyData)) {}
