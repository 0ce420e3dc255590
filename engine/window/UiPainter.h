#pragma once
// Draws every canvas of a world (Canvas.h's draw order: world-space labels and screen overlays
// alike) through Dear ImGui's draw lists, over the 3D view, and the backdrops behind it. ImGui only paints
// here: the UI model, its layout and its events stay the engine's own.
//
// Text uses DejaVu Sans with Latin, Turkish and Cyrillic letters, at two atlas sizes (small text
// from the small one, so it stays crisp); labels wrap at their rectangle's width and keep their
// colour tags, and a word too wide for the rectangle, or wrapped lines too tall for it, shrink the
// text to fit (down to 60 % of its size). Images show their colour, fill and sprite (SpriteArt.h);
// images of buttons, other selectables and other click targets get rounded corners. A focused text
// field shows a caret. The event system's selected selectable wears a ring over everything while
// navigation is in use (not after a pointer press).
#include <glm/vec2.hpp>
#include <string>

struct ImFont;
struct ImDrawList;

namespace engine {

class Graphic;
class Image;
class Label;
class World;

class UiPainter {
public:
    // The font file; the built-in ImGui font (ASCII only) when it is missing, with a warning.
    explicit UiPainter(const std::string& fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // Paints the world's UI onto a viewport of `size` pixels: the backdrop canvases (before the 3D
    // view), or every other canvas (after it); returns the number of graphics drawn.
    enum class Layer { Backdrop, Front };
    int Draw(const World& world, glm::ivec2 size, float deltaTime, Layer layer = Layer::Front);

    bool HasFullFont() const { return fullFont_; }

private:
    void PaintImage(ImDrawList& list, const Image& image);
    void PaintLabel(ImDrawList& list, const Label& label);
    void PaintSelection(ImDrawList& list, const World& world);
    ImFont* FontFor(float pixels) const;

    ImFont* small_ = nullptr;
    ImFont* large_ = nullptr;
    bool fullFont_ = false;
    float height_ = 1.0f;
    double clock_ = 0.0;
};

}  // namespace engine
