/*
 * Keeps each component's active state in step with its enabled flag, the entity's own flag and the
 * parent's state, and fires the hooks on changes. SetActive and OnParentChanged go through
 * RefreshActive, which walks down the tree, while Attach and Component::SetEnabled reach one
 * component directly.
 */
#include "engine/core/Entity.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

Entity::Entity(World& world, Scene& scene, std::string name)
    : world_(world), scene_(&scene), name_(std::move(name)), transform_(*this) {}

Entity::~Entity() = default;

void Entity::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error(Str("Entity '", name_, "': layer ", layer, " is outside 0..31"));
        return;
    }
    layer_ = layer;
}

void Entity::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void Entity::Attach(std::unique_ptr<Component> component, std::uint32_t hooks) {
    Component& c = *component;
    c.entity_ = this;
    c.hooks_ = hooks;
    components_.push_back(std::move(component));
    ++componentsVersion_;
    world_.Register(c);
    // Registration comes first, so the hooks run on a component the world already knows. In an
    // inactive entity they wait for RefreshActive.
    if (activeInHierarchy_ && !destroyPending_) ActivateComponent(c);
}

void Entity::ActivateComponent(Component& c) {
    // Nothing on its way out comes back to life (a handler may re-parent a tree being destroyed).
    if (c.dead_ || c.destroyPending_ || destroyPending_) return;
    if (!c.created_) {
        // Set before the hook, so an OnCreate that toggles its own enabled flag is not run twice.
        c.created_ = true;
        c.OnCreate();
    }
    // Tested after OnCreate, which may have disabled the component, deactivated the entity or
    // already activated it.
    if (c.enabled_ && !c.activeAndEnabled_ && activeInHierarchy_ && !c.dead_) {
        c.activeAndEnabled_ = true;
        c.OnActivate();
    }
}

void Entity::DeactivateComponent(Component& c) {
    if (!c.activeAndEnabled_) return;
    c.activeAndEnabled_ = false;
    c.OnDeactivate();
}

void Entity::RefreshActive() {
    const engine::Transform* parent = transform_.Parent();
    const bool now = activeSelf_ && (!parent || parent->GetEntity().activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loops: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (now) {
            ActivateComponent(c);
        } else {
            DeactivateComponent(c);
            // Stopped here and not in DeactivateComponent, so SetEnabled(false) does not stop
            // routines through this path.
            world_.scheduler_.StopOwnedBy(&c);
        }
        if (activeInHierarchy_ != now) return;  // a hook flipped us back; that call finished the walk
    }
    for (std::size_t i = 0; i < transform_.children_.size(); ++i)
        transform_.children_[i]->owner_.RefreshActive();
}

void Entity::OnParentChanged() {
    const engine::Transform* parent = transform_.Parent();
    if (parent && &parent->GetEntity().GetScene() != scene_)
        world_.MoveTree(*this, parent->GetEntity().GetScene());
    RefreshActive();
}

}  // namespace engine
