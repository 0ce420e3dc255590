#include "game/online/NickName.h"

#include "engine/ui/Utf8.h"

namespace NickName {

std::string Clean(std::string_view name) { return engine::Utf8::Printable(name, kMaxLength); }

}  // namespace NickName
