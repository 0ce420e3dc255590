/*
 * Collects the player and the keys through the map's creation events, then searches the keys each
 * frame for the nearest one and writes the line's two ends. The map must raise those events after
 * Construct has subscribed, or the pieces have to be registered directly.
 */
#include "game/tutorial/PathRenderer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Entity.h"
#include "game/level/Key.h"
#include "game/level/Map.h"
#include "game/rules/BaseDie.h"

void PathRenderer::Construct(Map& map) {
    map.OnPlayerCreated.Add(*this, [this](BaseDie& player) { RegisterPlayer(player); });
    map.OnKeyCreated.Add(*this, [this](Key& key) { RegisterKey(key); });
}

void PathRenderer::RegisterPlayer(BaseDie& player) { _player = &player; }

void PathRenderer::RegisterKey(Key& key) {
    _keys.emplace_back(&key);
    key.OnFound.Add(*this, [this](Key& found) { RemoveKey(found); });
}

void PathRenderer::RemoveKey(Key& key) {
    _keys.erase(
        std::remove_if(_keys.begin(), _keys.end(), [&key](const engine::Ref<Key>& k) { return k == &key; }),
        _keys.end());
}

// Dead references must leave the list before the search, which uses each entry without a check.
void PathRenderer::OnFrame() {
    // A key destroyed without being found leaves the list too.
    _keys.erase(std::remove_if(_keys.begin(), _keys.end(), [](const engine::Ref<Key>& k) { return !k; }),
                _keys.end());
    BaseDie* player = _player.Get();
    if (!player || _keys.empty()) return;
    const glm::vec3 from = player->Transform().Position();
    Key* nearest = nullptr;
    float best = 0.0f;
    for (const engine::Ref<Key>& key : _keys) {
        const float d = glm::distance(from, key->Transform().Position());
        // The first key is taken whatever `best` holds. The strict comparison keeps the earlier
        // key on a tie: distances 5, 3, 3 pick the second key.
        if (!nearest || d < best) {
            nearest = key.Get();
            best = d;
        }
    }
    const glm::vec3 up(0.0f, Offset, 0.0f);
    // Stored before the line renderer is looked up, so Points and HasDrawn work without one.
    points_ = {from + up, nearest->Transform().Position() + up};
    drawn_ = true;
    if (engine::LineRenderer* line = _lineRenderer.Get()) {
        line->useWorldSpace = true;
        line->positions.assign(points_.begin(), points_.end());
    }
}
