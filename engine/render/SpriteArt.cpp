#include "engine/render/SpriteArt.h"

#include <map>

#include "engine/ui/Utf8.h"

namespace engine {
namespace {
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
    const std::u32string points = Utf8::Decode(name);
    if (points.empty()) return "?";
    char32_t c = points.front();
    if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}
}  // namespace

void SpriteArt::Register(std::string name, SpritePicture picture) { Pictures()[std::move(name)] = std::move(picture); }

bool SpriteArt::Has(std::string_view name) { return Pictures().find(name) != Pictures().end(); }

const SpritePicture& SpriteArt::Find(std::string_view name) {
    auto& pictures = Pictures();
    if (auto it = pictures.find(name); it != pictures.end()) return it->second;
    // The longest folder prefix with a picture: "Outfit/Hat/Cap" tries "Outfit/Hat/", then "Outfit/".
    for (std::size_t end = name.rfind('/'); end != std::string_view::npos && end > 0;
         end = name.rfind('/', end - 1)) {
        if (auto it = pictures.find(name.substr(0, end + 1)); it != pictures.end()) return it->second;
        if (end == 0) break;
    }
    auto& badges = Badges();
    auto it = badges.find(name);
    if (it == badges.end()) it = badges.emplace(std::string(name), Badge(name)).first;
    return it->second;
}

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

SpritePicture SpriteArt::Badge(std::string_view name) {
    return {{Circle({0.5f, 0.5f}, 0.48f, Color(1.0f), true), Ring({0.5f, 0.5f}, 0.44f, 0.05f, Color(1, 1, 1, 0.6f)),
             Text(Initial(name), {0.5f, 0.5f}, 0.55f, Color(0.1f, 0.1f, 0.14f, 1.0f))}};
}

}  // namespace engine
