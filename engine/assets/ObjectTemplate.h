#pragma once
// An object template: a builder that makes a fresh entity tree each time it is instantiated (there is
// no generic cloning). The template declares the components of its root, which it adds itself, so
// it can answer which components a copy's root will carry before any copy exists; the builder then
// sets up the rest (fields, children, wiring).
//
//   auto key = std::make_shared<ObjectTemplate>("Key");
//   key->WithRoot<Key>([](Key& k) { k.points = 1; }).Build([](Entity& root) { ... children ... });
//   Key* copy = key->Instantiate<Key>(world, position, rotation);
//
// Instantiate creates the root (named after the template) in the world's active scene, or under
// `parent`, at the given world position and rotation, keeps the tree inactive while the root
// components and the builder run, then activates it: every component of the copy gets OnCreate with
// its fields already set. A builder that throws leaves no copy behind (the partial tree is destroyed)
// and the exception goes on to the caller.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Entity.h"

namespace engine {

class World;

class ObjectTemplate {
public:
    using Builder = std::function<void(Entity& root)>;

    explicit ObjectTemplate(std::string name, Builder build = {});

    const std::string& Name() const { return name_; }

    // Declares a root component: every copy's root gets a C, set up by `setUp`, before the builder
    // runs. Declared components are added in declaration order.
    template <class C>
    ObjectTemplate& WithRoot(std::function<void(C&)> setUp = {}) {
        rootTypes_.emplace_back(typeid(C));
        rootAdders_.push_back([setUp = std::move(setUp)](Entity& root) {
            C* c = root.AddComponent<C>();
            if (setUp) setUp(*c);
        });
        return *this;
    }
    ObjectTemplate& Build(Builder build) {
        build_ = std::move(build);
        return *this;
    }

    // Whether a copy's root carries a T: T is one of the declared root component types (exactly).
    template <class T>
    bool HasRootComponent() const {
        for (const auto& t : rootTypes_)
            if (t == std::type_index(typeid(T))) return true;
        return false;
    }

    Entity* Instantiate(World& world, const glm::vec3& position = glm::vec3(0.0f),
                        const glm::quat& rotation = glm::quat(1, 0, 0, 0), Entity* parent = nullptr) const;
    // The copy's root component T, or nullptr (and no copy) when the root does not declare a T.
    template <class T>
    T* Instantiate(World& world, const glm::vec3& position = glm::vec3(0.0f),
                   const glm::quat& rotation = glm::quat(1, 0, 0, 0), Entity* parent = nullptr) const {
        if (!HasRootComponent<T>()) return nullptr;
        Entity* root = Instantiate(world, position, rotation, parent);
        return root ? root->GetComponent<T>() : nullptr;
    }

private:
    std::string name_;
    Builder build_;
    std::vector<std::type_index> rootTypes_;
    std::vector<std::function<void(Entity&)>> rootAdders_;
};

// A reference to a template registered in the asset database.
using TemplateRef = AssetRef<ObjectTemplate>;

}  // namespace engine
