// Feeds the saved progress's reader (the "Progress" entry as SaveLoad reads it, through the JSON
// record reader). What it accepts is written, read and written again: the two texts must agree.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/persistence/DataExtentions.h"
#include "game/persistence/ProgressJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    const auto progress =
        DataExtentions::ToDeserialized<Progress>(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!progress) return 0;
    const std::string text = DataExtentions::ToJson(*progress);
    const auto again = DataExtentions::ToDeserialized<Progress>(text);
    if (!again || DataExtentions::ToJson(*again) != text) std::abort();
    return 0;
}
