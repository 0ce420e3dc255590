// Feeds the preferences file's reader (prefs.json as FilePreferencesStore reads it). What it accepts
// must come back the same through the writer: the entries, and the text the writer makes of them.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/FilePreferencesStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    using Store = engine::FilePreferencesStore;
    std::string reason;
    const auto entries =
        Store::ParseText(std::string_view(reinterpret_cast<const char*>(data), size), reason);
    if (!entries) {
        if (reason.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const std::string text = Store::FormatText(*entries);
    const auto again = Store::ParseText(text, reason);
    if (!again || *again != *entries || Store::FormatText(*again) != text) std::abort();
    return 0;
}
