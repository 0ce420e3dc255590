// Feeds the level-layout reader (a map file). A layout it accepts must be one the builders can use:
// every mesh index names one of its vertices.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "content/levels/LevelLayoutLoader.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    const LevelLayoutResult result =
        LevelLayoutLoader::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    if (!result) {
        if (result.error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    for (const LayoutGeometry& g : result.layout->geometry) {
        g.LocalTriangles(vertices, indices);
        if (indices.size() % 3 != 0) std::abort();
        for (const int i : indices)
            if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) std::abort();
    }
    return 0;
}
