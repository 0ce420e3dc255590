#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Entity.h"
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
    for (const auto& [id, pointer] : held) Release(id, pointer, pointer.pressPosition, false);
}

Graphic* EventSystem::RaycastTopmost(glm::vec2 screenPoint) const {
    const std::vector<Graphic*> graphics = Canvas::GraphicsInDrawOrder(GetWorld());
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if ((*it)->Raycast(screenPoint)) return *it;
    return nullptr;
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
    Pointer pointer;
    pointer.pressPosition = screenPoint;
    Component* target = FindHandler<PointerDownHandler>(entity);
    if (!target) target = FindHandler<PointerClickHandler>(entity);
    pointer.press = target;
    pointers_[pointerId] = pointer;
    if (auto* down = dynamic_cast<PointerDownHandler*>(target))
        down->OnPointerDown(PointerEventData{pointerId, screenPoint, screenPoint});
}

void EventSystem::PointerUp(int pointerId, glm::vec2 screenPoint) {
    auto held = pointers_.find(pointerId);
    if (held == pointers_.end()) return;
    const Pointer pointer = held->second;
    pointers_.erase(held);
    Release(pointerId, pointer, screenPoint, true);
}

void EventSystem::Release(int pointerId, const Pointer& pointer, glm::vec2 screenPoint, bool mayClick) {
    Component* target = pointer.press.Get();
    if (!target || !target->IsActiveAndEnabled()) return;
    const PointerEventData data{pointerId, screenPoint, pointer.pressPosition};
    if (auto* up = dynamic_cast<PointerUpHandler*>(target)) up->OnPointerUp(data);
    if (!mayClick || !pointer.press || !target->IsActiveAndEnabled()) return;
    const Graphic* hit = RaycastTopmost(screenPoint);
    if (FindHandler<PointerClickHandler>(hit ? &hit->GetEntity() : nullptr) != target) return;
    if (auto* click = dynamic_cast<PointerClickHandler*>(target)) click->OnPointerClick(data);
}

}  // namespace engine
