#include "game/online/WorldUI.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"

void WorldUI::OnCreate() {
    if (auto* main = engine::Camera::Main()) camera = &main->GetEntity();
}

void WorldUI::AfterFrame() {
    auto* cam = camera.Get();
    if (!cam) return;
    // The camera's own orientation, not a turn towards its position: every label on screen reads
    // upright and parallel to the view.
    GetEntity().Transform().SetRotation(cam->Transform().Rotation());
}

void WorldUIText::Init(const std::string& text, engine::Transform& tgt) {
    target = &tgt.GetEntity();
    if (auto* label = worldNicknameText.Get()) label->SetText(text);
}

void WorldUIText::Init(const std::string& text, engine::Transform& tgt, glm::vec3 newOffset) {
    Init(text, tgt);
    offset = newOffset;
}

void WorldUIText::AfterFrame() {
    WorldUI::AfterFrame();
    auto* followed = target.Get();
    if (!followed) {
        engine::Destroy(&GetEntity());
        return;
    }
    GetEntity().Transform().SetPosition(followed->Transform().Position() + offset);
}
