#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

namespace {

std::vector<Ref<EventSystem>>& Activated() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

// The first active, enabled component declaring handler H on the entity or its ancestors.
template <class H>
Component* FindHandler(const Entity* entity) {
    if (!entity) return nullptr;
    for (const engine::Transform* t = &entity->Transform(); t; t = t->Parent())
        for (Component* c : t->GetEntity().GetComponents<Component>())
            if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) return c;
    return nullptr;
}

bool Live(const Ref<Component>& target) { return target && target->IsActiveAndEnabled(); }

}  // namespace

EventSystem* EventSystem::Current() {
    auto& systems = Activated();
    std::erase_if(systems, [](const Ref<EventSystem>& s) { return !s || !s->IsActiveAndEnabled(); });
    return systems.empty() ? nullptr : systems.back().Get();
}

void EventSystem::OnActivate() { Activated().push_back(Ref<EventSystem>(this)); }

void EventSystem::OnDeactivate() {
    std::erase_if(Activated(), [this](const Ref<EventSystem>& s) { return s.Get() == this || !s; });
    auto held = std::move(pointers_);
    pointers_.clear();
    for (const auto& [id, pointer] : held) Release(id, pointer, pointer.position, false);
    SetFocus(nullptr);
}

Graphic* EventSystem::RaycastTopmost(glm::vec2 screenPoint) const {
    const std::vector<Graphic*> graphics = Canvas::GraphicsInDrawOrder(GetWorld());
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if ((*it)->Raycast(screenPoint)) return *it;
    return nullptr;
}

bool EventSystem::IsDragging(int pointerId) const {
    const auto held = pointers_.find(pointerId);
    return held != pointers_.end() && held->second.dragging;
}

void EventSystem::PointerDown(int pointerId, glm::vec2 screenPoint) {
    // A second press of a held pointer (a lost release) ends the first one, without a click.
    if (auto held = pointers_.find(pointerId); held != pointers_.end()) {
        const Pointer pointer = held->second;
        pointers_.erase(held);
        Release(pointerId, pointer, screenPoint, false);
    }
    const Graphic* hit = RaycastTopmost(screenPoint);
    const Entity* entity = hit ? &hit->GetEntity() : nullptr;
    Component* target = FindHandler<PointerDownHandler>(entity);
    if (!target) target = FindHandler<PointerClickHandler>(entity);
    Pointer pointer;
    pointer.pressPosition = pointer.position = screenPoint;
    pointer.press = target;
    pointer.drag = FindHandler<DragHandler>(entity);
    // Pressing anything else ends an edit; its end-of-edit listeners may change the scene.
    if (Component* focused = Focused(); focused && focused != target) SetFocus(nullptr);
    if (!Live(pointer.press)) pointer.press.Reset();
    if (!Live(pointer.drag)) pointer.drag.Reset();
    pointers_[pointerId] = pointer;
    if (auto* down = dynamic_cast<PointerDownHandler*>(pointer.press.Get()))
        down->OnPointerDown(PointerEventData{pointerId, screenPoint, screenPoint, glm::vec2(0.0f)});
}

void EventSystem::PointerMove(int pointerId, glm::vec2 screenPoint) {
    auto held = pointers_.find(pointerId);
    if (held == pointers_.end()) return;
    Pointer& pointer = held->second;
    const glm::vec2 delta = screenPoint - pointer.position;
    if (delta == glm::vec2(0.0f)) return;
    pointer.position = screenPoint;
    const Ref<Component> target = pointer.drag;
    if (!Live(target)) return;
    const bool begins = !pointer.dragging;
    pointer.dragging = true;
    const PointerEventData data{pointerId, screenPoint, pointer.pressPosition, delta};
    if (begins) {
        if (auto* begin = dynamic_cast<BeginDragHandler*>(target.Get())) begin->OnBeginDrag(data);
        // The handler may have ended this press (deactivating this system) or hidden itself.
        held = pointers_.find(pointerId);
        if (held == pointers_.end() || held->second.drag != target || !Live(target)) return;
    }
    if (auto* drag = dynamic_cast<DragHandler*>(target.Get())) drag->OnDrag(data);
}

void EventSystem::PointerUp(int pointerId, glm::vec2 screenPoint) {
    if (!pointers_.contains(pointerId)) return;
    PointerMove(pointerId, screenPoint);
    auto held = pointers_.find(pointerId);
    if (held == pointers_.end()) return;  // the move's handlers ended the press
    const Pointer pointer = held->second;
    pointers_.erase(held);
    Release(pointerId, pointer, screenPoint, true);
}

void EventSystem::Release(int pointerId, const Pointer& pointer, glm::vec2 screenPoint, bool mayClick) {
    const PointerEventData data{pointerId, screenPoint, pointer.pressPosition,
                                screenPoint - pointer.position};
    if (Live(pointer.press)) {
        Component* target = pointer.press.Get();
        if (auto* up = dynamic_cast<PointerUpHandler*>(target)) up->OnPointerUp(data);
        if (mayClick && Live(pointer.press)) {
            const Graphic* hit = RaycastTopmost(screenPoint);
            if (FindHandler<PointerClickHandler>(hit ? &hit->GetEntity() : nullptr) == target)
                if (auto* click = dynamic_cast<PointerClickHandler*>(target)) click->OnPointerClick(data);
        }
    }
    if (pointer.dragging && Live(pointer.drag))
        if (auto* end = dynamic_cast<EndDragHandler*>(pointer.drag.Get())) end->OnEndDrag(data);
}

void EventSystem::SetFocus(Component* target) {
    if (target && !dynamic_cast<TextEditHandler*>(target)) {
        Log::Warning(Str("EventSystem: '", target->Name(), "' takes no text; focus not given"));
        target = nullptr;
    }
    const Ref<Component> previous = focused_;
    if (previous == target) return;
    focused_ = target;
    // Told even when inactive: an element that lost the focus by being hidden still ends its edit.
    if (auto* handler = dynamic_cast<TextEditHandler*>(previous.Get())) handler->OnFocusLost();
}

Component* EventSystem::Focused() const { return Live(focused_) ? focused_.Get() : nullptr; }

void EventSystem::TypeText(std::string_view utf8) {
    if (auto* handler = dynamic_cast<TextEditHandler*>(Focused())) handler->OnTextTyped(utf8);
}

void EventSystem::PressEditKey(EditKey key) {
    if (auto* handler = dynamic_cast<TextEditHandler*>(Focused())) handler->OnEditKey(key);
}

}  // namespace engine
