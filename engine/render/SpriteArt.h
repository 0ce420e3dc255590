#pragma once
// How named sprites look. The UI's sprites are only names (engine/ui/Sprite.h); content registers a
// small vector picture for each, and the window's UI painter draws it into the image's rectangle.
// A name without a picture of its own takes the picture registered for its longest "Folder/"
// prefix, else a round badge with the name's first letter, so no sprite is ever an empty box.
//
// Pictures are in the unit square (0,0 lower left, y up), drawn into the largest centred square of
// the image's rectangle, so icons keep their shape; a picture that `fills` (a scene, such as a map's
// picture) is stretched over the whole rectangle instead, its round shapes sized by the height.
// A shape marked `tinted` takes the image's colour; the others keep their own (times its alpha).
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Color.h"

namespace engine {

struct SpriteShape {
    enum class Kind { Rect, RoundRect, Circle, Ring, Triangle, Text };
    Kind kind = Kind::Rect;
    glm::vec2 a{0.0f}, b{1.0f};  // Rect, RoundRect: corners; Circle, Ring: centre and (radius, thickness)
    glm::vec2 c{0.0f};           // Triangle: a, b, c; Text: a is the centre, b.y the height
    Color color{1.0f};
    bool tinted = false;
    std::string text;  // Text: UTF-8
};

struct SpritePicture {
    std::vector<SpriteShape> shapes;
    bool fills = false;
};

class SpriteArt {
public:
    // Replaces any picture of that name.
    static void Register(std::string name, SpritePicture picture);
    static bool Has(std::string_view name);
    // The picture to draw for a sprite name (see above); stays valid until the next Register.
    static const SpritePicture& Find(std::string_view name);
    static void Clear();

    // Shape helpers for content.
    static SpriteShape Rect(glm::vec2 min, glm::vec2 max, Color color, bool tinted = false);
    static SpriteShape RoundRect(glm::vec2 min, glm::vec2 max, Color color, bool tinted = false);
    static SpriteShape Circle(glm::vec2 centre, float radius, Color color, bool tinted = false);
    static SpriteShape Ring(glm::vec2 centre, float radius, float thickness, Color color,
                            bool tinted = false);
    static SpriteShape Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Color color, bool tinted = false);
    static SpriteShape Text(std::string text, glm::vec2 centre, float height, Color color,
                            bool tinted = false);
    // The badge shown for a name without a picture.
    static SpritePicture Badge(std::string_view name);
};

}  // namespace engine
