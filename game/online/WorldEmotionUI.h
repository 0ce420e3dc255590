#pragma once
// An emote bubble over a character: the emote's picture and title, shown for hideTime seconds of
// game time from the newest emote. It follows its target at an offset; a bubble whose target has
// gone stays where it is (its owner removes it).
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/online/WorldUI.h"

class WorldEmotionUI : public WorldUI {
public:
    engine::Ref<engine::Image> emotionImage;
    float hideTime = 3.0f;
    engine::Ref<engine::Entity> bubble;  // the visible part
    glm::vec3 offset{0.0f};
    engine::Ref<engine::Entity> target;
    engine::Ref<engine::Label> emotionText;

    void SetEmotion(std::shared_ptr<const engine::Sprite> emotionSprite, const std::string& emotionInfo);
    void Init(engine::Transform& tgt) { target = &tgt.GetEntity(); }
    // Hides the bubble now and forgets a running wait.
    void Hide();
    bool IsShown() const;

    void OnFirstFrame() override;
    void OnDestroyed() override { Hide(); }

protected:
    void AfterFrame() override;

private:
    engine::Routine HideAfter();
    void Show(bool shown);

    engine::RoutineHandle hiding_ = 0;
};
