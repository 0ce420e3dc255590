#include "content/ui/SpritePictures.h"

#include "engine/render/SpriteArt.h"

namespace SpritePictures {
namespace {
using engine::Color;
using A = engine::SpriteArt;

constexpr Color kGold{1.0f, 0.78f, 0.2f, 1};
constexpr Color kGoldDark{0.82f, 0.55f, 0.08f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.12f, 0.12f, 0.16f, 1};
constexpr Color kFlask{0.3f, 0.85f, 1.0f, 1};
constexpr Color kGlass{0.85f, 0.95f, 1.0f, 1};
}  // namespace

void Register() {
    A::Register("Coin", {{A::Circle({0.5f, 0.5f}, 0.48f, kGoldDark), A::Circle({0.5f, 0.5f}, 0.4f, kGold),
                          A::Ring({0.5f, 0.5f}, 0.28f, 0.06f, kGoldDark), A::Rect({0.45f, 0.3f}, {0.55f, 0.7f}, kGoldDark)}});
    A::Register("Flask", {{A::Rect({0.4f, 0.6f}, {0.6f, 0.92f}, kGlass), A::Rect({0.36f, 0.88f}, {0.64f, 0.96f}, kInk),
                           A::Circle({0.5f, 0.38f}, 0.34f, kGlass), A::Circle({0.5f, 0.35f}, 0.28f, kFlask),
                           A::Circle({0.4f, 0.44f}, 0.06f, kWhite)}});
    A::Register("Key", {{A::Ring({0.3f, 0.62f}, 0.2f, 0.09f, kGold), A::Rect({0.45f, 0.57f}, {0.95f, 0.67f}, kGold),
                         A::Rect({0.78f, 0.4f}, {0.86f, 0.6f}, kGold), A::Rect({0.64f, 0.44f}, {0.72f, 0.6f}, kGold)}});
    A::Register("People", {{A::Circle({0.34f, 0.7f}, 0.14f, kWhite, true), A::RoundRect({0.16f, 0.12f}, {0.52f, 0.52f}, kWhite, true),
                            A::Circle({0.68f, 0.66f}, 0.12f, kWhite, true), A::RoundRect({0.52f, 0.12f}, {0.84f, 0.48f}, kWhite, true)}});
    A::Register("Video", {{A::RoundRect({0.06f, 0.2f}, {0.94f, 0.8f}, {0.9f, 0.2f, 0.25f, 1}),
                           A::Triangle({0.4f, 0.34f}, {0.68f, 0.5f}, {0.4f, 0.66f}, kWhite)}});
    // On-screen buttons: the knob in the image's colour with a white glyph.
    A::Register("Jump", {{A::Circle({0.5f, 0.5f}, 0.48f, kWhite, true),
                          A::Triangle({0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.8f}, kWhite), A::Rect({0.4f, 0.22f}, {0.6f, 0.52f}, kWhite)}});
    A::Register("Pause", {{A::Circle({0.5f, 0.5f}, 0.48f, kWhite, true), A::Rect({0.33f, 0.27f}, {0.44f, 0.73f}, kWhite),
                           A::Rect({0.56f, 0.27f}, {0.67f, 0.73f}, kWhite)}});
    // Boosters: speed a bolt, jump a double chevron, invisibility a ghost.
    A::Register("BoostSpeed", {{A::Circle({0.5f, 0.5f}, 0.48f, {0.95f, 0.45f, 0.1f, 1}),
                                A::Triangle({0.55f, 0.9f}, {0.3f, 0.45f}, {0.55f, 0.5f}, kWhite),
                                A::Triangle({0.45f, 0.1f}, {0.7f, 0.55f}, {0.45f, 0.5f}, kWhite)}});
    A::Register("BoostJump", {{A::Circle({0.5f, 0.5f}, 0.48f, {0.25f, 0.75f, 0.3f, 1}),
                               A::Triangle({0.22f, 0.45f}, {0.78f, 0.45f}, {0.5f, 0.72f}, kWhite),
                               A::Triangle({0.22f, 0.22f}, {0.78f, 0.22f}, {0.5f, 0.49f}, kWhite)}});
    A::Register("BoostInvisible", {{A::Circle({0.5f, 0.5f}, 0.48f, {0.5f, 0.35f, 0.85f, 1}),
                                    A::Circle({0.5f, 0.58f}, 0.24f, {1, 1, 1, 0.85f}), A::Rect({0.26f, 0.24f}, {0.74f, 0.58f}, {1, 1, 1, 0.85f}),
                                    A::Circle({0.42f, 0.6f}, 0.05f, kInk), A::Circle({0.58f, 0.6f}, 0.05f, kInk)}});
    // Shop items: a Nibbet in the skin's colour; an outfit a shirt.
    A::Register("Skin/", {{A::Circle({0.5f, 0.45f}, 0.4f, kWhite, true), A::Circle({0.38f, 0.55f}, 0.08f, kWhite),
                           A::Circle({0.62f, 0.55f}, 0.08f, kWhite), A::Circle({0.39f, 0.55f}, 0.04f, kInk),
                           A::Circle({0.61f, 0.55f}, 0.04f, kInk)}});
    A::Register("Outfit/", {{A::RoundRect({0.3f, 0.1f}, {0.7f, 0.75f}, kWhite, true),
                             A::Triangle({0.3f, 0.75f}, {0.08f, 0.55f}, {0.3f, 0.45f}, kWhite, true),
                             A::Triangle({0.7f, 0.75f}, {0.92f, 0.55f}, {0.7f, 0.45f}, kWhite, true),
                             A::Circle({0.5f, 0.76f}, 0.08f, kInk)}});
}

}  // namespace SpritePictures
