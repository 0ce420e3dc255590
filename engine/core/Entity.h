#pragma once
// An object in a scene tree: a name, a tag, a layer 0..31, an active flag, a transform and its
// components. Entities are owned by their scene; hold them through Ref<Entity>.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

class Entity : public Object {
public:
    Entity(World& world, Scene& scene, std::string name);
    ~Entity() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31; out of range is refused with an error

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    engine::Transform& Transform() { return transform_; }
    const engine::Transform& Transform() const { return transform_; }
    Scene& GetScene() const { return *scene_; }
    World& GetWorld() const { return world_; }
    bool IsDestroyPending() const { return destroyPending_; }

    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        Attach(std::move(owned), HooksOf<T>());
        return raw;
    }

    // The first component of type T on this entity, or nullptr. Destroyed ones are skipped.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->dead_ && !c->destroyPending_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        CollectComponents(out, false, true);
        return out;
    }
    // This entity first, then its children depth first; inactive entities only on request.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : transform_.Children())
            if (auto* t = child->GetEntity().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectComponents(out, includeInactive, false);
        return out;
    }
    // This entity first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const engine::Transform* t = &transform_; t; t = t->Parent())
            if (auto* c = t->GetEntity().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Changes whenever a component is added or destroyed (from the destroy request on), so a
    // reader can keep what it found among the components until the next change.
    std::uint64_t ComponentsVersion() const { return componentsVersion_; }

private:
    friend class World;
    friend class Scene;
    friend class engine::Transform;
    friend class Component;

    void Attach(std::unique_ptr<Component> component, std::uint32_t hooks);
    template <class T>
    void CollectComponents(std::vector<T*>& out, bool includeInactive, bool selfOnly) const {
        if (!selfOnly && !includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (!c->dead_ && !c->destroyPending_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        if (selfOnly) return;
        for (auto* child : transform_.Children())
            child->GetEntity().CollectComponents(out, includeInactive, false);
    }
    // Re-reads the parent's state and runs activation or deactivation hooks down the tree.
    void RefreshActive();
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void MarkEntityDestroyed() { MarkDestroyed(); }
    // After a parent change: move to the parent's scene and re-read the active state.
    void OnParentChanged();

    World& world_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set by the world once the entity is placed
    bool destroyPending_ = false;
    engine::Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint64_t componentsVersion_ = 0;
};

}  // namespace engine
