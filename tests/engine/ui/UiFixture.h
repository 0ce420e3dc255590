#pragma once
// A world with one screen-overlay canvas on a known screen, for UI tests.
#include <glm/vec2.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "support/WorldFixture.h"

namespace testing_support {

class UiFixture : public WorldFixture {
protected:
    UiFixture() { engine::Screen::SetSize({1920, 1080}); }
    ~UiFixture() override { engine::Screen::SetSize(previousScreen_); }

    engine::Canvas* MakeCanvas(int sortOrder = 0, const char* name = "Canvas") {
        engine::Entity* e = world->CreateEntity(name);
        auto* canvas = e->AddComponent<engine::Canvas>();
        canvas->SetSortOrder(sortOrder);
        return canvas;
    }
    // A child rect with both anchors at the parent's lower-left corner, pivot there too: `min` and
    // `size` are then its canvas rectangle when the parent starts at the origin.
    engine::RectTransform* MakeRect(engine::Entity& parent, glm::vec2 min, glm::vec2 size,
                                    const char* name = "Rect") {
        engine::Entity* e = world->CreateEntity(name, &parent);
        auto* rect = e->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(min);
        rect->SetSizeDelta(size);
        return rect;
    }

    // A button with its image, at `min` with `size` in its parent's lower-left corner.
    engine::Button* MakeButton(engine::Entity& parent, glm::vec2 min, glm::vec2 size,
                               const char* name = "Button") {
        engine::Entity& e = MakeRect(parent, min, size, name)->GetEntity();
        e.AddComponent<engine::Image>();
        return e.AddComponent<engine::Button>();
    }
    engine::EventSystem* MakeEventSystem() {
        return world->CreateEntity("EventSystem")->AddComponent<engine::EventSystem>();
    }
    // The centre of an element on screen, where a player would put a finger.
    static glm::vec2 CentreOf(const engine::Component& c) {
        return c.GetEntity().GetComponent<engine::RectTransform>()->ScreenRect()->Center();
    }
    static void Tap(engine::EventSystem& events, glm::vec2 at,
                    int pointerId = engine::PointerEventData::kMousePointerId) {
        events.PointerDown(pointerId, at);
        events.PointerUp(pointerId, at);
    }

private:
    glm::vec2 previousScreen_ = engine::Screen::Size();
};

}  // namespace testing_support
