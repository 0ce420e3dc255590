/*
 * Serves the first text of the table that the include fills in.
 */
#include "game/input/PlayerControls.h"

#include <utility>

namespace {
const std::pair<std::string_view, std::string_view> kTexts[] = {
#include "PlayerControls.inc"
};
}  // namespace

std::string_view PlayerControls::Json() { return kTexts[0].second; }
