// Feeds the input description's reader (PlayerControls.json's format). A broken description may
// only be refused with InputDescriptionError; anything else thrown ends the run as a crash.
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/input/InputActionAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    std::shared_ptr<engine::InputActionAsset> asset;
    try {
        asset =
            engine::InputActionAsset::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const engine::InputDescriptionError&) {
        return 0;
    }
    // Look-ups by every name the description gave.
    for (engine::InputAction* action : asset->Actions()) asset->FindAction(action->Name());
    for (const auto& scheme : asset->ControlSchemes()) asset->FindControlScheme(scheme.name);
    return 0;
}
