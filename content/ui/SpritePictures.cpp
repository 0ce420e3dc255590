/*
 * Draws the interface's icons and pictures as lists of simple shapes and registers each under a
 * name. Coordinates run from 0 to 1 across the picture with y pointing up, and shapes are painted
 * in list order, so a later one covers an earlier one. The helpers build the larger pictures and
 * Register puts them all in place, including the monster portraits, whose colours come from the
 * monster models.
 */
#include "content/ui/SpritePictures.h"

#include <string>

#include "content/characters/MonsterModels.h"
#include "content/characters/NibbetModel.h"
#include "engine/render/SpriteArt.h"
#include "game/core/MonsterType.h"

namespace SpritePictures {
namespace {
using engine::Color;
using A = engine::SpriteArt;

// These colours are shared by several pictures, so changing one recolours them together: the gold
// pair, for example, serves the coin, the key and the money bags.
constexpr Color kGold{1.0f, 0.78f, 0.2f, 1};
constexpr Color kGoldDark{0.82f, 0.55f, 0.08f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.12f, 0.12f, 0.16f, 1};
constexpr Color kFlask{0.3f, 0.85f, 1.0f, 1};
constexpr Color kGlass{0.85f, 0.95f, 1.0f, 1};
constexpr Color kSky{0.55f, 0.78f, 0.98f, 1};
constexpr Color kSun{1.0f, 0.9f, 0.35f, 1};

// A map's picture is a little scene of the place, stretched over its frame.
engine::SpritePicture Scene(std::vector<engine::SpriteShape> shapes) { return {std::move(shapes), true}; }

// A house front with a pitched roof, a door and a window.
void House(std::vector<engine::SpriteShape>& out, float x0, float x1, float y0, float y1, Color wall,
           Color roof) {
    // All parts are fractions of the wall's size, so a house keeps its proportions at any scale.
    // For walls from 0.04 to 0.26 and 0.32 to 0.56, the width is 0.22 and the height 0.24: the
    // roof overhangs by about 0.018 on each side and peaks at y 0.704, and the door runs from x
    // 0.073 to 0.117 and up to y 0.464.
    const float w = x1 - x0, h = y1 - y0;
    out.push_back(A::Rect({x0, y0}, {x1, y1}, wall));
    out.push_back(
        A::Triangle({x0 - w * 0.08f, y1}, {x1 + w * 0.08f, y1}, {(x0 + x1) * 0.5f, y1 + h * 0.6f}, roof));
    out.push_back(A::Rect({x0 + w * 0.15f, y0}, {x0 + w * 0.35f, y0 + h * 0.6f}, {0.3f, 0.18f, 0.1f, 1}));
    out.push_back(
        A::Rect({x0 + w * 0.55f, y0 + h * 0.4f}, {x0 + w * 0.85f, y0 + h * 0.75f}, {0.6f, 0.82f, 0.95f, 1}));
}

// The grass ends at 0.4 and the road is a triangle whose tip lies on that line, which makes it run
// to the horizon. The yellow sliver on it is the centre line.
engine::SpritePicture Town() {
    std::vector<engine::SpriteShape> s = {
        A::Rect({0, 0.4f}, {1, 1}, kSky), A::Circle({0.86f, 0.82f}, 0.09f, kSun),
        A::Rect({0, 0}, {1, 0.4f}, {0.36f, 0.64f, 0.3f, 1}),
        A::Triangle({0.3f, 0}, {0.7f, 0}, {0.5f, 0.4f}, {0.22f, 0.22f, 0.26f, 1}),
        A::Triangle({0.49f, 0.05f}, {0.51f, 0.05f}, {0.5f, 0.3f}, {0.95f, 0.9f, 0.6f, 1})};
    // The houses are added after the ground and start at 0.32 and 0.34, just below the horizon, so
    // they stand on the grass and not in the sky. The walls keep clear of the picture's sides so
    // that the roof overhang fits too.
    House(s, 0.04f, 0.26f, 0.32f, 0.56f, {0.72f, 0.32f, 0.25f, 1}, {0.4f, 0.15f, 0.12f, 1});
    House(s, 0.74f, 0.95f, 0.34f, 0.54f, {0.85f, 0.85f, 0.82f, 1}, {0.35f, 0.3f, 0.32f, 1});
    return Scene(std::move(s));
}

engine::SpritePicture Farm() {
    const Color red{0.78f, 0.18f, 0.15f, 1}, hay{0.95f, 0.8f, 0.3f, 1}, wood{0.55f, 0.38f, 0.2f, 1};
    std::vector<engine::SpriteShape> s = {A::Rect({0, 0.38f}, {1, 1}, kSky),
                                          A::Circle({0.14f, 0.84f}, 0.08f, kSun),
                                          A::Rect({0, 0}, {1, 0.38f}, {0.45f, 0.72f, 0.3f, 1})};
    // Three strips of crop, each 0.05 high with gaps of 0.05. The top one ends at 0.29, below the
    // horizon at 0.38.
    for (float y : {0.04f, 0.14f, 0.24f})
        s.push_back(A::Rect({0.62f, y}, {0.98f, y + 0.05f}, {0.8f, 0.72f, 0.3f, 1}));
    s.push_back(A::Rect({0.12f, 0.3f}, {0.48f, 0.62f}, red));
    s.push_back(A::Triangle({0.08f, 0.62f}, {0.52f, 0.62f}, {0.3f, 0.84f}, {0.45f, 0.1f, 0.1f, 1}));
    // A pale frame with a darker door painted over it; the door is inset by 0.015 at the sides and
    // 0.02 at the top, and that rim is what remains of the frame.
    s.push_back(A::Rect({0.24f, 0.3f}, {0.36f, 0.5f}, {0.95f, 0.95f, 0.9f, 1}));
    s.push_back(A::Rect({0.255f, 0.3f}, {0.345f, 0.48f}, {0.5f, 0.12f, 0.1f, 1}));
    s.push_back(A::Rect({0.52f, 0.3f}, {0.6f, 0.72f}, {0.7f, 0.72f, 0.75f, 1}));
    // The radius is half the silo's width of 0.08 and the centre sits on its top edge, so the
    // upper half makes a dome that meets the walls.
    s.push_back(A::Circle({0.56f, 0.72f}, 0.04f, {0.6f, 0.62f, 0.66f, 1}));
    s.push_back(A::Circle({0.1f, 0.14f}, 0.07f, hay));
    s.push_back(A::Circle({0.24f, 0.1f}, 0.07f, hay));
    // The fence comes after the hay bales so that it passes in front of them: the first bale
    // reaches up to 0.21 and the rail starts at 0.2.
    s.push_back(A::Rect({0, 0.2f}, {0.5f, 0.23f}, wood));
    for (float x : {0.04f, 0.16f, 0.28f, 0.4f}) s.push_back(A::Rect({x, 0.14f}, {x + 0.025f, 0.28f}, wood));
    return Scene(std::move(s));
}

engine::SpritePicture Saloon() {
    // The building, its sign and its doors are all centred on x 0.47. The lettering sits at (0.47,
    // 0.72), the middle of the pale board, and has to follow the board in the list to be seen.
    // Moving the saloon means shifting all these numbers together.
    const Color wood{0.55f, 0.33f, 0.18f, 1}, dark{0.3f, 0.17f, 0.08f, 1}, cactus{0.25f, 0.6f, 0.3f, 1};
    return Scene(
        {A::Rect({0, 0.35f}, {1, 1}, {0.98f, 0.72f, 0.45f, 1}),
         A::Circle({0.82f, 0.55f}, 0.14f, {1.0f, 0.55f, 0.25f, 1}),
         A::Rect({0, 0}, {1, 0.35f}, {0.86f, 0.68f, 0.42f, 1}), A::Rect({0.24f, 0.22f}, {0.7f, 0.64f}, wood),
         A::Rect({0.3f, 0.64f}, {0.64f, 0.8f}, wood),
         A::Rect({0.33f, 0.67f}, {0.61f, 0.77f}, {0.95f, 0.88f, 0.7f, 1}),
         A::Text("SALOON", {0.47f, 0.72f}, 0.08f, dark), A::Rect({0.2f, 0.5f}, {0.74f, 0.53f}, dark),
         A::Rect({0.38f, 0.22f}, {0.46f, 0.38f}, dark), A::Rect({0.48f, 0.22f}, {0.56f, 0.38f}, dark),
         A::Rect({0.28f, 0.3f}, {0.34f, 0.44f}, {0.95f, 0.85f, 0.5f, 1}),
         A::Rect({0.6f, 0.3f}, {0.66f, 0.44f}, {0.95f, 0.85f, 0.5f, 1}),
         A::Rect({0.84f, 0.1f}, {0.88f, 0.4f}, cactus), A::Rect({0.8f, 0.22f}, {0.84f, 0.26f}, cactus),
         A::Rect({0.8f, 0.22f}, {0.82f, 0.33f}, cactus), A::Rect({0.88f, 0.26f}, {0.92f, 0.3f}, cactus),
         A::Rect({0.9f, 0.26f}, {0.92f, 0.36f}, cactus)});
}

// A sack of coins with a dollar on it; the larger offers have coins beside it.
engine::SpritePicture MoneyBag(int coins) {
    const Color sack{0.8f, 0.6f, 0.32f, 1}, tie{0.5f, 0.32f, 0.15f, 1};
    std::vector<engine::SpriteShape> s = {
        A::Triangle({0.36f, 0.86f}, {0.64f, 0.86f}, {0.5f, 0.66f}, sack), A::Circle({0.5f, 0.4f}, 0.3f, sack),
        A::Rect({0.4f, 0.66f}, {0.6f, 0.72f}, tie), A::Text("$", {0.5f, 0.38f}, 0.32f, kGoldDark)};
    // Coins fill these places in order, so one coin lies to the right of the sack and the second
    // to the left, with the third above the first.
    const glm::vec2 places[] = {{0.8f, 0.16f}, {0.2f, 0.16f}, {0.82f, 0.34f}};
    // The count is capped by the three places, and zero draws the sack alone.
    for (int i = 0; i < coins && i < 3; ++i) {
        s.push_back(A::Circle(places[i], 0.13f, kGoldDark));
        s.push_back(A::Circle(places[i], 0.1f, kGold));
    }
    // Only the shapes are given, so the picture keeps the default for the setting that Scene turns
    // on, and a bag isn't stretched over its frame as a map is.
    return {std::move(s)};
}

// A monster's portrait: its head in its main colour on a disc of its accent, its muzzle or belly
// colour below the eyes.
engine::SpritePicture Portrait(const MonsterModels::Look& look) {
    // The order builds the face up from the back: disc, head, muzzle, whites, pupils. The pupils
    // sit 0.01 nearer the middle and 0.01 lower than the whites, which turns the gaze slightly
    // inward and down.
    return {{A::Circle({0.5f, 0.5f}, 0.48f, look.accent), A::Circle({0.5f, 0.48f}, 0.38f, look.primary),
             A::Circle({0.5f, 0.34f}, 0.18f, look.secondary), A::Circle({0.37f, 0.58f}, 0.09f, kWhite),
             A::Circle({0.63f, 0.58f}, 0.09f, kWhite), A::Circle({0.38f, 0.57f}, 0.045f, kInk),
             A::Circle({0.62f, 0.57f}, 0.045f, kInk)}};
}
}  // namespace

// Each name used here is the key by which a picture is asked for, so renaming one means changing
// its users as well.
void Register() {
    // The dark disc has a radius of 0.48 and the gold one over it 0.4, which leaves a rim of 0.08.
    A::Register("Coin", {{A::Circle({0.5f, 0.5f}, 0.48f, kGoldDark), A::Circle({0.5f, 0.5f}, 0.4f, kGold),
                          A::Ring({0.5f, 0.5f}, 0.28f, 0.06f, kGoldDark),
                          A::Rect({0.45f, 0.3f}, {0.55f, 0.7f}, kGoldDark)}});
    // The liquid's circle is smaller than the glass and set lower, so the glass shows 0.03 thick
    // at the bottom and 0.09 at the top, like a flask that isn't quite full.
    A::Register("Flask",
                {{A::Rect({0.4f, 0.6f}, {0.6f, 0.92f}, kGlass), A::Rect({0.36f, 0.88f}, {0.64f, 0.96f}, kInk),
                  A::Circle({0.5f, 0.38f}, 0.34f, kGlass), A::Circle({0.5f, 0.35f}, 0.28f, kFlask),
                  A::Circle({0.4f, 0.44f}, 0.06f, kWhite)}});
    // The two teeth reach up to 0.6, into the shaft that starts at 0.57, so no gap shows between
    // them.
    A::Register(
        "Key",
        {{A::Ring({0.3f, 0.62f}, 0.2f, 0.09f, kGold), A::Rect({0.45f, 0.57f}, {0.95f, 0.67f}, kGold),
          A::Rect({0.78f, 0.4f}, {0.86f, 0.6f}, kGold), A::Rect({0.64f, 0.44f}, {0.72f, 0.6f}, kGold)}});
    // The trailing true marks a shape that takes the colour of the image showing it. Here all four
    // shapes have it, so the icon can be recoloured as a whole.
    A::Register("People", {{A::Circle({0.34f, 0.7f}, 0.14f, kWhite, true),
                            A::RoundRect({0.16f, 0.12f}, {0.52f, 0.52f}, kWhite, true),
                            A::Circle({0.68f, 0.66f}, 0.12f, kWhite, true),
                            A::RoundRect({0.52f, 0.12f}, {0.84f, 0.48f}, kWhite, true)}});
    // A closed online game's mark.
    A::Register("Lock",
                {{A::Ring({0.5f, 0.6f}, 0.2f, 0.08f, kWhite),
                  A::RoundRect({0.2f, 0.08f}, {0.8f, 0.58f}, kGold), A::Circle({0.5f, 0.36f}, 0.07f, kInk)}});
    A::Register("Video", {{A::RoundRect({0.06f, 0.2f}, {0.94f, 0.8f}, {0.9f, 0.2f, 0.25f, 1}),
                           A::Triangle({0.4f, 0.34f}, {0.68f, 0.5f}, {0.4f, 0.66f}, kWhite)}});
    // On-screen buttons: the knob in the image's colour with a white glyph.
    A::Register("Jump", {{A::Circle({0.5f, 0.5f}, 0.48f, kWhite, true),
                          A::Triangle({0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.8f}, kWhite),
                          A::Rect({0.4f, 0.22f}, {0.6f, 0.52f}, kWhite)}});
    // The bars are mirror images about the centre, 0.33 to 0.44 and 0.56 to 0.67. They lack the
    // trailing true and so stay white whatever colour the knob takes.
    A::Register("Pause", {{A::Circle({0.5f, 0.5f}, 0.48f, kWhite, true),
                           A::Rect({0.33f, 0.27f}, {0.44f, 0.73f}, kWhite),
                           A::Rect({0.56f, 0.27f}, {0.67f, 0.73f}, kWhite)}});
    // The on-screen stick: a round pad with a rim, and its round knob.
    A::Register("JoystickPad", {{A::Circle({0.5f, 0.5f}, 0.48f, kWhite, true),
                                 A::Ring({0.5f, 0.5f}, 0.46f, 0.03f, {1, 1, 1, 0.35f})}});
    A::Register("JoystickKnob", {{A::Circle({0.5f, 0.5f}, 0.48f, kWhite, true)}});
    // Boosters: speed a bolt, jump a double chevron, invisibility a ghost.
    A::Register("BoostSpeed", {{A::Circle({0.5f, 0.5f}, 0.48f, {0.95f, 0.45f, 0.1f, 1}),
                                A::Triangle({0.55f, 0.9f}, {0.3f, 0.45f}, {0.55f, 0.5f}, kWhite),
                                A::Triangle({0.45f, 0.1f}, {0.7f, 0.55f}, {0.45f, 0.5f}, kWhite)}});
    // The lower triangle is the upper one moved down by 0.23; its tip at 0.49 overlaps the other's
    // base at 0.45, which joins the two into one upward mark.
    A::Register("BoostJump", {{A::Circle({0.5f, 0.5f}, 0.48f, {0.25f, 0.75f, 0.3f, 1}),
                               A::Triangle({0.22f, 0.45f}, {0.78f, 0.45f}, {0.5f, 0.72f}, kWhite),
                               A::Triangle({0.22f, 0.22f}, {0.78f, 0.22f}, {0.5f, 0.49f}, kWhite)}});
    // The body is as wide as the head, 0.26 to 0.74, and ends at the height of the head's centre,
    // so the sides run on without a step. Both are slightly see-through and the eyes are solid.
    A::Register("BoostInvisible",
                {{A::Circle({0.5f, 0.5f}, 0.48f, {0.5f, 0.35f, 0.85f, 1}),
                  A::Circle({0.5f, 0.58f}, 0.24f, {1, 1, 1, 0.85f}),
                  A::Rect({0.26f, 0.24f}, {0.74f, 0.58f}, {1, 1, 1, 0.85f}),
                  A::Circle({0.42f, 0.6f}, 0.05f, kInk), A::Circle({0.58f, 0.6f}, 0.05f, kInk)}});
    // Shop items without a picture of their own: an outfit a shirt (the Nibbet's items and colours
    // have their own).
    A::Register("Outfit/", {{A::RoundRect({0.3f, 0.1f}, {0.7f, 0.75f}, kWhite, true),
                             A::Triangle({0.3f, 0.75f}, {0.08f, 0.55f}, {0.3f, 0.45f}, kWhite, true),
                             A::Triangle({0.7f, 0.75f}, {0.92f, 0.55f}, {0.7f, 0.45f}, kWhite, true),
                             A::Circle({0.5f, 0.76f}, 0.08f, kInk)}});
    NibbetModel::RegisterOutfitPictures();
    A::Register("Map/Town", Town());
    A::Register("Map/Farm", Farm());
    A::Register("Map/Saloon", Saloon());
    // The argument is the number of coins beside the sack: none, the first place, or all three.
    A::Register("MoneyBag/Small", MoneyBag(0));
    A::Register("MoneyBag/Medium", MoneyBag(1));
    A::Register("MoneyBag/Large", MoneyBag(3));
    // Walks the enum by number from Shark to Cat, so it counts on the values between them being
    // consecutive and each naming a monster. A type placed outside that range gets no portrait
    // until the bounds are changed.
    for (int m = static_cast<int>(MonsterType::Shark); m <= static_cast<int>(MonsterType::Cat); ++m) {
        const auto type = static_cast<MonsterType>(m);
        A::Register("Monster/" + std::string(MonsterTypeName(type)), Portrait(MonsterModels::LookOf(type)));
    }
}

}  // namespace SpritePictures
