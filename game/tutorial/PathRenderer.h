#pragma once
// The first game's path guide: a line from the player's Nibbet to the nearest key still on the
// map, both ends raised by Offset. It learns of the player and the keys from the map as they are
// created and forgets a key once it is found (by anyone) or gone. With no player or no key left it
// keeps the line where it was.
#include <array>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"
#include "game/level/TutorialPieces.h"

class BaseDie;
class Key;

class PathRenderer : public engine::Component, public IPathGuide {
public:
    static constexpr float Offset = 0.3f;

    engine::Ref<engine::LineRenderer> _lineRenderer;  // set in the template; given the two points

    void Construct(Map& map) override;
    void RegisterPlayer(BaseDie& player);
    void RegisterKey(Key& key);
    void RemoveKey(Key& key);

    // The line's two points in world space (player end first).
    const std::array<glm::vec3, 2>& Points() const { return points_; }
    bool HasDrawn() const { return drawn_; }
    int KeyCount() const { return static_cast<int>(_keys.size()); }

    void OnFrame() override;

private:
    engine::Ref<BaseDie> _player;
    std::vector<engine::Ref<Key>> _keys;  // in creation order
    std::array<glm::vec3, 2> points_{glm::vec3(0.0f), glm::vec3(0.0f)};
    bool drawn_ = false;
};
