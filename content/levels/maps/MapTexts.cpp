/*
 * Finds a built-in layout text by its exact file name, in a table whose rows come from
 * MapTexts.inc; Text and Files read the same rows, so each listed name can be looked up.
 */
#include "content/levels/maps/MapTexts.h"

#include <utility>

namespace {
const std::pair<std::string_view, std::string_view> kMaps[] = {
#include "MapTexts.inc"
};
}  // namespace

std::string_view MapTexts::Text(std::string_view file) {
    for (const auto& [name, text] : kMaps)
        if (name == file) return text;
    return {};
}

const std::vector<std::string_view>& MapTexts::Files() {
    // Built on the first call and then shared, so the returned reference stays valid.
    static const std::vector<std::string_view> files = [] {
        std::vector<std::string_view> out;
        for (const auto& entry : kMaps) out.push_back(entry.first);
        return out;
    }();
    return files;
}
