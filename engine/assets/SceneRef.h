#pragma once
// A reference to a scene by the name it is registered under (World::RegisterScene). Valid means it
// names a scene; whether that scene is registered shows when it is loaded.
#include <string>

namespace engine {

class SceneRef {
public:
    SceneRef() = default;
    explicit SceneRef(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    bool IsValid() const { return !name_.empty(); }

    friend bool operator==(const SceneRef& a, const SceneRef& b) { return a.name_ == b.name_; }

private:
    std::string name_;
};

}  // namespace engine
