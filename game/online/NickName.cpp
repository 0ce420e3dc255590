/*
 * Filters nicknames through the engine's UTF-8 helper and tells blank ones by a byte scan, which
 * an empty name passes.
 */
#include "game/online/NickName.h"

#include <cctype>

#include "engine/ui/Utf8.h"

namespace NickName {

std::string Clean(std::string_view name) { return engine::Utf8::Printable(name, kMaxLength); }

bool IsBlank(std::string_view name) {
    for (char c : name)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace NickName
