#pragma once
// Labels that float over objects in the world: after every frame's updates an element takes the
// main camera's orientation, so it reads flat on screen wherever it stands (it faces the camera's
// view, not the camera's position).
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"

class WorldUI : public engine::Component {
public:
    engine::Ref<engine::Entity> camera;  // the main camera's object, taken at creation

    void OnCreate() override;
    void OnLateFrame() override { AfterFrame(); }

protected:
    // The after-frame step; a derived element runs the base step first.
    virtual void AfterFrame();
};

// A nickname label that follows its target at an offset and removes itself once the target is gone.
class WorldUIText : public WorldUI {
public:
    engine::Ref<engine::Label> worldNicknameText;
    glm::vec3 offset{0.0f};
    engine::Ref<engine::Entity> target;  // the object followed

    void Init(const std::string& text, engine::Transform& tgt);
    void Init(const std::string& text, engine::Transform& tgt, glm::vec3 newOffset);

protected:
    void AfterFrame() override;
};
