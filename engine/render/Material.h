#pragma once
// What a surface looks like: a name and a base colour (designer data; the renderer shades it).
#include <glm/vec4.hpp>
#include <memory>
#include <string>

namespace engine {

struct Material {
    std::string name;
    glm::vec4 color{1.0f};
};

using MaterialRef = std::shared_ptr<const Material>;

}  // namespace engine
