// Feeds the colour-tag parser of label text. The runs must be the text with its tags taken out, in
// order: none empty, no two neighbours of one colour, and nothing in them that the text did not hold.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/ui/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto runs = engine::ParseColorTags(text);
    std::size_t at = 0;  // where the next run's text must lie in the input, after any tags
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].text.empty() || (i > 0 && runs[i].color == runs[i - 1].color)) std::abort();
        // A run may join pieces split by tags; each piece lies in the text in order.
        for (const char c : runs[i].text) {
            at = text.find(c, at);
            if (at == std::string_view::npos) std::abort();
            ++at;
        }
    }
    return 0;
}
