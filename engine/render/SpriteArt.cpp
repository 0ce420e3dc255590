/*
 * Maps sprite names to vector pictures held in process-wide tables. Register fills the picture
 * table; Find tries the exact name, then folder prefixes from longest to shortest, and finally
 * makes a badge and caches it in a second table. Because pictures are searched first, one
 * registered later takes over from a cached badge.
 */
#include "engine/render/SpriteArt.h"

#include <algorithm>
#include <map>

#include "engine/ui/Utf8.h"

namespace engine {
namespace {
// A local static is built on first use, so registering during static initialisation works;
// std::less<> lets a string_view be looked up without building a string.
std::map<std::string, SpritePicture, std::less<>>& Pictures() {
    static std::map<std::string, SpritePicture, std::less<>> pictures;
    return pictures;
}
std::map<std::string, SpritePicture, std::less<>>& Badges() {
    static std::map<std::string, SpritePicture, std::less<>> badges;
    return badges;
}

// The first character of the name's last part, as UTF-8 ("Outfit/Cap" -> "C").
std::string Initial(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    if (slash != std::string_view::npos) name = name.substr(slash + 1);
    // The bytes of the first character: its lead byte and the continuation bytes after it.
    std::size_t n = 1;
    while (n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) ++n;
    // n starts at 1, so the min covers an empty last part, as in "Outfit/", which then gives "?".
    std::string out(name.substr(0, std::min(n, name.size())));
    if (out.empty() || !Utf8::IsValid(out)) return "?";
    // Only ASCII letters are raised to upper case.
    if (out.size() == 1 && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}
}  // namespace

void SpriteArt::Register(std::string name, SpritePicture picture) {
    Pictures()[std::move(name)] = std::move(picture);
}

// Exact names only: a folder picture or a cached badge does not count.
bool SpriteArt::Has(std::string_view name) { return Pictures().find(name) != Pictures().end(); }

const SpritePicture& SpriteArt::Find(std::string_view name) {
    auto& pictures = Pictures();
    if (auto it = pictures.find(name); it != pictures.end()) return it->second;
    // The longest folder prefix with a picture: "Outfit/Hat/Cap" tries "Outfit/Hat/", then "Outfit/".
    for (std::size_t end = name.rfind('/'); end != std::string_view::npos && end > 0;
         end = name.rfind('/', end - 1)) {
        // The slash stays in the key, so "Outfit/" serves "Outfit/Cap" but a picture named
        // "Outfit" does not.
        if (auto it = pictures.find(name.substr(0, end + 1)); it != pictures.end()) return it->second;
        if (end == 0) break;
    }
    auto& badges = Badges();
    auto it = badges.find(name);
    // Map entries do not move on insertion, so references to earlier badges survive new ones.
    if (it == badges.end()) it = badges.emplace(std::string(name), Badge(name)).first;
    return it->second;
}

// References returned by Find dangle after this.
void SpriteArt::Clear() {
    Pictures().clear();
    Badges().clear();
}

SpriteShape SpriteArt::Rect(glm::vec2 min, glm::vec2 max, Color color, bool tinted) {
    return {SpriteShape::Kind::Rect, min, max, {}, color, tinted, {}};
}
SpriteShape SpriteArt::RoundRect(glm::vec2 min, glm::vec2 max, Color color, bool tinted) {
    return {SpriteShape::Kind::RoundRect, min, max, {}, color, tinted, {}};
}
// The radius travels in b.x; b.y stays zero.
SpriteShape SpriteArt::Circle(glm::vec2 centre, float radius, Color color, bool tinted) {
    return {SpriteShape::Kind::Circle, centre, {radius, 0.0f}, {}, color, tinted, {}};
}
SpriteShape SpriteArt::Ring(glm::vec2 centre, float radius, float thickness, Color color, bool tinted) {
    return {SpriteShape::Kind::Ring, centre, {radius, thickness}, {}, color, tinted, {}};
}
SpriteShape SpriteArt::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Color color, bool tinted) {
    return {SpriteShape::Kind::Triangle, a, b, c, color, tinted, {}};
}
SpriteShape SpriteArt::Text(std::string text, glm::vec2 centre, float height, Color color, bool tinted) {
    return {SpriteShape::Kind::Text, centre, {0.0f, height}, {}, color, tinted, std::move(text)};
}

// The disc takes the image's tint, while the ring and letter keep their own colours. Its radius of
// 0.48 leaves 0.02 to the edge of the unit square.
SpritePicture SpriteArt::Badge(std::string_view name) {
    return {{Circle({0.5f, 0.5f}, 0.48f, Color(1.0f), true),
             Ring({0.5f, 0.5f}, 0.44f, 0.05f, Color(1, 1, 1, 0.6f)),
             Text(Initial(name), {0.5f, 0.5f}, 0.55f, Color(0.1f, 0.1f, 0.14f, 1.0f))}};
}

}  // namespace engine
