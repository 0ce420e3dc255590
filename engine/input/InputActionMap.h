#pragma once
// A named set of actions and their bindings ("Player", "UI"). Enabling a map enables each of its
// actions; a map counts as enabled while any of its actions is.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputBinding.h"

namespace engine {

class InputActionAsset;

class InputActionMap final : public Object {
public:
    const std::string& Name() const { return name_; }
    const std::string& Id() const { return id_; }
    InputActionAsset& Asset() const { return asset_; }
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return actions_; }
    const std::vector<InputBinding>& Bindings() const { return bindings_; }

    // By name (without regard to case) or id. Missing: nullptr, or with throwIfNotFound an error in
    // the log and an InputDescriptionError.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
    bool Contains(const InputAction& action) const { return &action.ActionMap() == this; }

    void Enable();
    void Disable();
    bool Enabled() const;

private:
    friend class InputActionAsset;
    friend class InputDescriptionReader;
    InputActionMap(InputActionAsset& asset, std::string name, std::string id)
        : asset_(asset), name_(std::move(name)), id_(std::move(id)) {}

    InputActionAsset& asset_;
    std::string name_, id_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    std::vector<InputBinding> bindings_;
};

}  // namespace engine
