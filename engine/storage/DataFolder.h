#pragma once
// Where an application keeps this user's data.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// $XDG_DATA_HOME/<appName> when XDG_DATA_HOME is an absolute path (the XDG rule: a relative or empty
// value is ignored), else $HOME/.local/share/<appName>; created when missing. nullopt, with an error in
// the log, when neither variable gives a folder or the folder cannot be created.
std::optional<std::filesystem::path> DataFolder(std::string_view appName);

}  // namespace engine
