/*
 * Turns pointer input into calls on handlers found by climbing from the hit graphic's entity, and
 * keeps a keyboard focus and a navigation selection beside it. PointerDown records the press and
 * drag targets per pointer id, PointerMove drives the drag, and PointerUp runs a last move and
 * then Release, which a repeated press and OnDeactivate also use, but without a click. Navigation
 * tests reachability with the same raycast and handler lookup, so it agrees with the pointers on
 * what is covered. Handlers may destroy targets or change the held pointers, so targets are kept
 * as Refs and tested again after such calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/core/World.h"
#include "engine/input/InputDevices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// Per world, newest last: each game in a process has its own.
std::vector<Ref<EventSystem>>& Activated(World& world) {
    static PerWorld<std::vector<Ref<EventSystem>>> systems;
    return systems.Of(world);
}
std::vector<Ref<EventSystem>>& Activated() {
    // Stands in when there is no current world, so Current() can prune and test the list without a
    // special case.
    static std::vector<Ref<EventSystem>> none;
    World* world = World::Current();
    return world ? Activated(*world) : none;
}

// The first active, enabled component declaring handler H on the entity or its ancestors.
template <class H>
Component* FindHandler(const Entity* entity) {
    // A disabled or inactive handler is passed over and the climb goes on, so an ancestor can take
    // what a disabled child would have taken.
    if (!entity) return nullptr;
    for (const engine::Transform* t = &entity->Transform(); t; t = t->Parent())
        for (Component* c : t->GetEntity().GetComponents<Component>())
            if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) return c;
    return nullptr;
}

bool Live(const Ref<Component>& target) { return target && target->IsActiveAndEnabled(); }

// Empty without a RectTransform or a screen rectangle. Callers that dereference the result
// unchecked rely on the selectable having passed IsReachable.
std::optional<glm::vec2> CentreOf(const Selectable& selectable) {
    const RectTransform* rect = selectable.GetEntity().GetComponent<RectTransform>();
    const std::optional<Rect> box = rect ? rect->ScreenRect() : std::nullopt;
    if (!box) return std::nullopt;
    return box->Center();
}

// The panel a selectable belongs to: the child of its root canvas that holds it, or the canvas
// itself when the selectable stands on the canvas directly.
const Entity* PanelOf(const Selectable& selectable) {
    // With canvas > panel > row > button this gives the panel; with canvas > button it gives the
    // canvas. A canvas that is not a root is climbed through like any other entity, and without a
    // root canvas the topmost ancestor is returned.
    const Entity* entity = &selectable.GetEntity();
    for (const engine::Transform* t = &entity->Transform(); t; t = t->Parent()) {
        const engine::Transform* parent = t->Parent();
        if (!parent) return &t->GetEntity();
        const Canvas* canvas = parent->GetEntity().GetComponent<Canvas>();
        if (canvas && canvas->IsRootCanvas())
            return &t->GetEntity() == entity ? &parent->GetEntity() : &t->GetEntity();
    }
    return entity;
}

bool Within(const Selectable& selectable, const Entity& ancestor) {
    for (const engine::Transform* t = &selectable.GetEntity().Transform(); t; t = t->Parent())
        if (&t->GetEntity() == &ancestor) return true;
    return false;
}

}  // namespace

EventSystem* EventSystem::Current() {
    auto& systems = Activated();
    std::erase_if(systems, [](const Ref<EventSystem>& s) { return !s || !s->IsActiveAndEnabled(); });
    return systems.empty() ? nullptr : systems.back().Get();
}

void EventSystem::OnActivate() {
    Activated(GetWorld()).push_back(Ref<EventSystem>(this));
    // The window's pointers arrive with the frame's input, where the UI's Submit also runs.
    fedPointers_ = InputDevices::Of(GetWorld()).OnPointer().Subscribe([this](const PointerInput& input) {
        // Each active system of the world is subscribed, so without this test one press would be
        // handled once by each of them.
        if (!IsCurrentOfItsWorld()) return;
        switch (input.kind) {
            case PointerInput::Kind::Down:
                PointerDown(input.pointerId, input.position);
                break;
            case PointerInput::Kind::Move:
                PointerMove(input.pointerId, input.position);
                break;
            case PointerInput::Kind::Up:
                PointerUp(input.pointerId, input.position);
                break;
        }
    });
}

bool EventSystem::IsCurrentOfItsWorld() const {
    const auto& systems = Activated(GetWorld());
    for (auto it = systems.rbegin(); it != systems.rend(); ++it)
        if (*it && (*it)->IsActiveAndEnabled() && &(*it)->GetWorld() == &GetWorld()) return it->Get() == this;
    return false;
}

void EventSystem::OnDeactivate() {
    fedPointers_.Reset();
    std::erase_if(Activated(GetWorld()), [this](const Ref<EventSystem>& s) { return s.Get() == this || !s; });
    // The held pointers are moved out before any handler runs: a handler that calls back in finds
    // none held, and the loop is not disturbed by changes to pointers_. The clear() is needed
    // because a moved-from map has no guaranteed content.
    auto held = std::move(pointers_);
    pointers_.clear();
    for (const auto& [id, pointer] : held) Release(id, pointer, pointer.position, false);
    SetFocus(nullptr);
    navigationShown_ = false;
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
        // Copied and erased before Release, so its handlers already see this pointer as up.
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
    // Looked up apart from the press target, so a press on a child can drag one of its ancestors.
    pointer.drag = FindHandler<DragHandler>(entity);
    // Pressing anything else ends an edit; its end-of-edit listeners may change the scene.
    if (Component* focused = Focused(); focused && focused != target) SetFocus(nullptr);
    // SetFocus may have run listeners that hid or destroyed the targets found above. The pointer
    // is still stored below with an empty target, so it counts as held and its release finds
    // nothing to call.
    if (!Live(pointer.press)) pointer.press.Reset();
    if (!Live(pointer.drag)) pointer.drag.Reset();
    // The pointer takes over: what it presses becomes the selection, whose look it hides.
    navigationShown_ = false;
    // Uses Select rather than SetSelected, which would show the selection again and forget
    // previous_. Pressing something that is not an interactable selectable leaves the selection as
    // it was.
    if (auto* selectable = dynamic_cast<Selectable*>(pointer.press.Get());
        selectable && selectable->IsInteractable())
        Select(selectable);
    // Stored before OnPointerDown, so a handler that deactivates this system also ends this press.
    pointers_[pointerId] = pointer;
    if (auto* down = dynamic_cast<PointerDownHandler*>(pointer.press.Get()))
        down->OnPointerDown(PointerEventData{pointerId, screenPoint, screenPoint, glm::vec2(0.0f)});
}

void EventSystem::PointerMove(int pointerId, glm::vec2 screenPoint) {
    auto held = pointers_.find(pointerId);
    if (held == pointers_.end()) return;
    Pointer& pointer = held->second;
    const glm::vec2 delta = screenPoint - pointer.position;
    // A move to the same point starts no drag, so a press and release in place raises no drag
    // events.
    if (delta == glm::vec2(0.0f)) return;
    pointer.position = screenPoint;
    // Held by its own Ref because a handler may erase the map entry, after which `pointer` would
    // dangle.
    const Ref<Component> target = pointer.drag;
    if (!Live(target)) return;
    // The first real movement begins the drag, with no minimum distance; that same move then sends
    // OnDrag with the same data.
    const bool begins = !pointer.dragging;
    pointer.dragging = true;
    const PointerEventData data{pointerId, screenPoint, pointer.pressPosition, delta};
    if (begins) {
        if (auto* begin = dynamic_cast<BeginDragHandler*>(target.Get())) begin->OnBeginDrag(data);
        // The handler may have ended this press (deactivating this system) or hidden itself.
        held = pointers_.find(pointerId);
        // The target is compared as well as the id, since the handler may have ended this press
        // and started another with the same id.
        if (held == pointers_.end() || held->second.drag != target || !Live(target)) return;
    }
    if (auto* drag = dynamic_cast<DragHandler*>(target.Get())) drag->OnDrag(data);
}

void EventSystem::PointerUp(int pointerId, glm::vec2 screenPoint) {
    if (!pointers_.contains(pointerId)) return;
    // Brings the drag to the release point first, so the last OnDrag comes before OnEndDrag.
    PointerMove(pointerId, screenPoint);
    auto held = pointers_.find(pointerId);
    if (held == pointers_.end()) return;  // the move's handlers ended the press
    const Pointer pointer = held->second;
    pointers_.erase(held);
    Release(pointerId, pointer, screenPoint, true);
}

// The order is up, click, end of drag. A drag does not cancel the click: a release over the press
// target still clicks it.
void EventSystem::Release(int pointerId, const Pointer& pointer, glm::vec2 screenPoint, bool mayClick) {
    const PointerEventData data{pointerId, screenPoint, pointer.pressPosition,
                                screenPoint - pointer.position};
    if (Live(pointer.press)) {
        Component* target = pointer.press.Get();
        if (auto* up = dynamic_cast<PointerUpHandler*>(target)) up->OnPointerUp(data);
        // Tested again because OnPointerUp may have hidden or destroyed the target.
        if (mayClick && Live(pointer.press)) {
            const Graphic* hit = RaycastTopmost(screenPoint);
            if (FindHandler<PointerClickHandler>(hit ? &hit->GetEntity() : nullptr) == target)
                if (auto* click = dynamic_cast<PointerClickHandler*>(target)) click->OnPointerClick(data);
        }
    }
    if (pointer.dragging && Live(pointer.drag))
        if (auto* end = dynamic_cast<EndDragHandler*>(pointer.drag.Get())) end->OnEndDrag(data);
}

// ---- navigation ----

bool EventSystem::IsReachable(const Selectable& selectable) const {
    if (!selectable.IsInteractable()) return false;
    const std::optional<glm::vec2> centre = CentreOf(selectable);
    if (!centre) return false;
    const glm::vec2 screen = Screen::Size();
    // Written as a negated range test so that a NaN centre fails too; the screen's edges count as
    // inside.
    if (!(centre->x >= 0.0f && centre->y >= 0.0f && centre->x <= screen.x && centre->y <= screen.y))
        return false;
    const Graphic* hit = RaycastTopmost(*centre);
    // A label drawn over its own button does not cover it, because the lookup climbs from the
    // label to the button.
    return hit && FindHandler<PointerDownHandler>(&hit->GetEntity()) == &selectable;
}

std::vector<Selectable*> EventSystem::Reachable() const {
    // Each in the draw order of the first graphic that a press would bring to it (its own, or one
    // of its children's).
    std::vector<Selectable*> out;
    std::set<const Selectable*> seen;
    for (const Graphic* g : Canvas::GraphicsInDrawOrder(GetWorld())) {
        auto* selectable = dynamic_cast<Selectable*>(FindHandler<PointerDownHandler>(&g->GetEntity()));
        // Marked as seen before the reachability test, so a selectable with several graphics is
        // raycast only once.
        if (!selectable || !seen.insert(selectable).second) continue;
        if (IsReachable(*selectable)) out.push_back(selectable);
    }
    return out;
}

Selectable* EventSystem::Selected() const {
    Selectable* selected = selected_.Get();
    // selected_ is kept while its selectable is covered, so it counts as selected again once
    // uncovered.
    return selected && IsReachable(*selected) ? selected : nullptr;
}

void EventSystem::Select(Selectable* selectable) { selected_ = selectable; }

void EventSystem::SetSelected(Selectable* selectable) {
    navigationShown_ = true;
    // An explicit selection starts afresh: SelectFirst will not go back to what was selected
    // before it.
    previous_.Reset();
    Select(selectable);
}

Selectable* EventSystem::SelectionForInput() {
    navigationShown_ = true;
    if (Selectable* current = Selected()) return current;
    SelectFirst();
    return nullptr;
}

void EventSystem::SelectFirst() {
    const std::vector<Selectable*> reachable = Reachable();
    Selectable* chosen = nullptr;
    // If A is selected and a panel covers it, B on the panel is chosen and previous_ becomes A.
    // When the panel closes, B is out of reach, so A is chosen here and B becomes previous_.
    if (Selectable* back = previous_.Get(); back && IsReachable(*back)) chosen = back;
    for (auto it = reachable.rbegin(); !chosen && it != reachable.rend(); ++it)
        if ((*it)->FirstSelected()) chosen = *it;
    if (!chosen && !reachable.empty()) {
        const Entity* panel = PanelOf(*reachable.back());
        // Screen y points up, so the upper-left corner is at (0, height).
        const glm::vec2 corner{0.0f, Screen::Size().y};
        float best = std::numeric_limits<float>::max();
        for (Selectable* s : reachable) {
            if (!Within(*s, *panel)) continue;
            const float d = glm::length(*CentreOf(*s) - corner);
            if (d < best) best = d, chosen = s;
        }
    }
    if (!chosen) return;
    if (selected_ && selected_ != chosen) previous_ = selected_;
    Select(chosen);
}

glm::vec2 EventSystem::CardinalStep(glm::vec2 direction) {
    if (!std::isfinite(direction.x) || !std::isfinite(direction.y) || direction == glm::vec2(0.0f))
        return glm::vec2(0.0f);
    // A tie goes to the vertical axis: (0.3, -0.3) gives (0, -1).
    return std::abs(direction.x) > std::abs(direction.y) ? glm::vec2(direction.x > 0 ? 1.0f : -1.0f, 0.0f)
                                                         : glm::vec2(0.0f, direction.y > 0 ? 1.0f : -1.0f);
}

void EventSystem::Navigate(glm::vec2 direction) {
    const glm::vec2 step = CardinalStep(direction);
    if (step == glm::vec2(0.0f)) return;
    Selectable* current = SelectionForInput();
    if (!current) return;
    const Ref<Selectable> keep = current;
    // A true result means the selectable used the step itself. `keep` shows whether it survived
    // the call; `current` would dangle otherwise.
    if (current->OnNavigate(step) || !keep) return;
    const glm::vec2 from = *CentreOf(*current);
    Selectable* next = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Selectable* s : Reachable()) {
        if (s == current) continue;
        const glm::vec2 offset = *CentreOf(*s) - from;
        // For a step of (1, 0), an offset of (100, 20) has ahead 100 and aside 20, so it costs 140
        // and loses to (130, 0) at 130. An offset of (50, 120) is rejected, since 120 exceeds
        // twice 50.
        const float ahead = glm::dot(offset, step);
        const float aside = std::abs(offset.x * step.y - offset.y * step.x);
        if (ahead <= 0.0f || aside > 2.0f * ahead) continue;
        const float cost = ahead + 2.0f * aside;
        if (cost < best) best = cost, next = s;
    }
    if (next) Select(next);
}

void EventSystem::Submit() {
    Selectable* current = SelectionForInput();
    if (!current) return;
    const Ref<Selectable> pressed = current;
    // Taken before the press so that only selectables it brought into reach count below; one
    // already reachable never draws the selection away.
    const std::vector<Ref<Selectable>> firstBefore = ReachableFirstSelected();
    current->OnSubmit();
    // A panel (or a dropdown's list) the press opened takes the selection at the button it marks
    // first; closing it returns to the one pressed.
    const std::vector<Ref<Selectable>> firstAfter = ReachableFirstSelected();
    // Walked backwards, so of several new ones the last drawn wins.
    for (auto it = firstAfter.rbegin(); it != firstAfter.rend(); ++it)
        if (std::find(firstBefore.begin(), firstBefore.end(), *it) == firstBefore.end()) {
            if (pressed) previous_ = pressed;
            Select(it->Get());
            return;
        }
}

std::vector<Ref<Selectable>> EventSystem::ReachableFirstSelected() const {
    std::vector<Ref<Selectable>> out;
    for (Selectable* s : Reachable())
        if (s->FirstSelected()) out.emplace_back(s);
    return out;
}

void EventSystem::SetFocus(Component* target) {
    if (target && !dynamic_cast<TextEditHandler*>(target)) {
        Log::Warning(Str("EventSystem: '", target->Name(), "' takes no text; focus not given"));
        // The refusal still goes on as a null target, so the element that had the focus loses it.
        target = nullptr;
    }
    const Ref<Component> previous = focused_;
    if (previous == target) return;
    // Changed before the old element is told, so its handler already sees the new focus and a
    // nested SetFocus does not notify it twice.
    focused_ = target;
    // Told even when inactive: an element that lost the focus by being hidden still ends its edit.
    if (auto* handler = dynamic_cast<TextEditHandler*>(previous.Get())) handler->OnFocusLost();
}

// An inactive element gets no text, yet focused_ still holds it so that SetFocus can end its edit
// later.
Component* EventSystem::Focused() const { return Live(focused_) ? focused_.Get() : nullptr; }

void EventSystem::TypeText(std::string_view utf8) {
    if (auto* handler = dynamic_cast<TextEditHandler*>(Focused())) handler->OnTextTyped(utf8);
}

void EventSystem::PressEditKey(EditKey key) {
    if (auto* handler = dynamic_cast<TextEditHandler*>(Focused())) handler->OnEditKey(key);
}

}  // namespace engine
