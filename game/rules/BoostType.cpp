/*
 * Gives each booster kind the text used in log lines.
 */
#include "game/rules/BoostType.h"

std::string_view BoostTypeName(BoostType type) {
    switch (type) {
        case BoostType::Speed:
            return "Speed";
        case BoostType::Jump:
            return "Jump";
        case BoostType::Invisible:
            return "Invisible";
    }
    // Reached by integers cast from outside 0 to 2.
    return "";
}
