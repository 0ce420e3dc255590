#pragma once
// Lists of named items with parameters, as processors and composites are written in input
// descriptions: "InvertVector2(invertX=false),StickDeadzone,ScaleVector2(x=0.05,y=0.05)".
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct NamedParameters {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;  // in written order

    // The parameter's value as a number or a boolean (true, false); nullopt when absent or not one.
    std::optional<float> Number(std::string_view key) const;
    std::optional<bool> Boolean(std::string_view key) const;
    bool Has(std::string_view key) const;
};

// Splits the list at top-level commas; white space around names, keys and values is dropped.
// A malformed item (unbalanced parentheses, a parameter without '=') sets *problem and is left out.
std::vector<NamedParameters> ParseNamedParameterList(std::string_view text, std::string* problem);

}  // namespace engine
