/*
 * Paints a world's UI graphics through ImGui's background draw list, using ImGui only as a text
 * and shape renderer with no windows of its own. Each call to Draw runs a whole ImGui frame for
 * one layer: it sets the sizes, hands the main camera to world-space canvases, then walks the
 * graphics in order and sends each to PaintImage or PaintLabel. The painters share height_, which
 * Draw sets first and which turns y-up screen rectangles into ImGui's y-down pixels. The
 * constructor needs a current OpenGL context, and so do Draw and the destructor.
 */
#include "engine/window/UiPainter.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteArt.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextInput.h"

namespace engine {
namespace {

// The two sizes the font is rasterised at. Text of any size is scaled from one of them, picked by
// FontFor.
constexpr float kSmallPixels = 22.0f;
constexpr float kLargePixels = 60.0f;

// Channels outside 0 to 1 are held at the nearest limit, so a red of 1.5 packs as 255.
ImU32 ToU32(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                                                 std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f)));
}

// A screen rectangle (y up) in ImGui's top-left, y-down pixels.
struct Box {
    ImVec2 min, max;
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
};

// Empty when the graphic has no RectTransform or its rectangle has no place on screen. The flip
// swaps the edges: with a height of 600, a rectangle from y 100 to 150 becomes 450 to 500, its
// upper edge giving min.y.
std::optional<Box> ScreenBox(const Graphic& g, float height) {
    const RectTransform* rt = g.GetRectTransform();
    if (!rt) return std::nullopt;
    const std::optional<Rect> r = rt->ScreenRect();
    if (!r) return std::nullopt;
    return Box{{r->min.x, height - r->max.y}, {r->max.x, height - r->min.y}};
}

// Pixels per canvas unit where the graphic is drawn.
float PixelScale(const Graphic& g, const Box& box) {
    // Screen canvases know their scale. A world-space canvas has none fixed, so it is derived from
    // the drawn height: 50 pixels for 2 units gives 25. The RectTransform is used unchecked
    // because a caller holding a Box got it from ScreenBox, which returns nothing without one.
    const Canvas* canvas = g.GetCanvas();
    if (!canvas) return 1.0f;
    if (canvas->RenderMode() != RenderMode::WorldSpace) return canvas->ScaleFactor();
    const float units = g.GetRectTransform()->CanvasRect().Height();
    return units > 0.0f ? box.Height() / units : 1.0f;
}

}  // namespace

UiPainter::UiPainter(const std::string& fontPath) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Null names stop ImGui from writing its settings and log files to the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // Checked beforehand because ImGui treats a font file it can't open as a programming error and
    // asserts.
    if (std::filesystem::exists(fontPath)) {
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
        builder.AddRanges(io.Fonts->GetGlyphRangesCyrillic());
        static const ImWchar extra[] = {0x0100, 0x017F,  // Latin Extended-A: Turkish ğ Ğ ı İ ş Ş
                                        0x2010, 0x2027,  // dashes, quotes, bullet, ellipsis
                                        0x2190, 0x2199,  // arrows
                                        0x2605, 0x2606, 0x2713, 0x2716, 0x20BD, 0x20BD, 0};
        builder.AddRanges(extra);
        // ImGui keeps only a pointer to the ranges until the atlas is built, which happens after
        // this constructor's block has ended, so they have to be static.
        static ImVector<ImWchar> ranges;
        ranges.clear();
        builder.BuildRanges(&ranges);
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 1;
        small_ = io.Fonts->AddFontFromFileTTF(fontPath.c_str(), kSmallPixels, &config, ranges.Data);
        large_ = io.Fonts->AddFontFromFileTTF(fontPath.c_str(), kLargePixels, &config, ranges.Data);
        fullFont_ = small_ && large_;
    }
    // Reached when the file is absent or either size fails to load. Clearing drops a size that did
    // load, so both pointers end up on ImGui's built-in font and FontFor never returns a stale
    // one.
    if (!fullFont_) {
        Log::Warning("UI font " + fontPath + " is missing: text outside ASCII shows as '?'");
        io.Fonts->Clear();
        small_ = large_ = io.Fonts->AddFontDefault();
    }
    ImGui_ImplOpenGL3_Init("#version 330");
}

// The backend keeps its data in the ImGui context and frees GL objects, so it is shut down before
// the context goes.
UiPainter::~UiPainter() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
}

// The limit is 22 * 1.35 = 29.7 pixels. Up to there the small font is stretched a little; above it
// the large one is scaled.
ImFont* UiPainter::FontFor(float pixels) const { return pixels <= kSmallPixels * 1.35f ? small_ : large_; }

int UiPainter::Draw(const World& world, glm::ivec2 size, float deltaTime, Layer layer) {
    ImGuiIO& io = ImGui::GetIO();
    // Sizes are already in pixels, so the framebuffer scale is 1. The time step is kept above zero
    // because ImGui asserts on a step of 0.
    io.DisplaySize = ImVec2(static_cast<float>(std::max(1, size.x)), static_cast<float>(std::max(1, size.y)));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    io.DeltaTime = std::max(deltaTime, 1e-4f);
    // Only the front layer advances the clock, so a frame that draws both layers counts its time
    // once.
    if (layer == Layer::Front) clock_ += io.DeltaTime;
    height_ = io.DisplaySize.y;

    // World-space canvases are placed by the main camera of this frame.
    if (const Camera* camera = Camera::Main()) {
        // Done before any graphic is painted, because the rectangles of world-space canvases
        // depend on this matrix.
        const glm::mat4 viewProj = camera->ViewProjectionMatrix();
        for (Canvas* canvas : world.FindObjectsOfType<Canvas>())
            if (canvas->IsRootCanvas() && canvas->RenderMode() == RenderMode::WorldSpace)
                canvas->SetWorldCamera(viewProj);
    }

    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    int drawn = 0;
    for (Graphic* g : Canvas::GraphicsInDrawOrder(world)) {
        // A graphic without a canvas counts as front, so it is never painted with the backdrops.
        const bool backdrop =
            g->GetCanvas() && g->GetCanvas()->RenderMode() == RenderMode::ScreenSpaceBackdrop;
        if (backdrop != (layer == Layer::Backdrop)) continue;
        // Graphics of other types are passed over. The count covers those handed to a painter,
        // including ones that turn out empty or fully transparent.
        if (const auto* image = dynamic_cast<const Image*>(g)) {
            PaintImage(list, *image);
            ++drawn;
        } else if (const auto* label = dynamic_cast<const Label*>(g)) {
            PaintLabel(list, *label);
            ++drawn;
        }
    }
    if (layer == Layer::Front) PaintSelection(list, world);
    ImGui::Render();
    // The OpenGL3 backend puts back the GL state it changes, so this can run in the middle of
    // other drawing.
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    return drawn;
}

void UiPainter::PaintImage(ImDrawList& list, const Image& image) {
    std::optional<Box> box = ScreenBox(image, height_);
    if (!box || box->Width() <= 0.0f || box->Height() <= 0.0f) return;
    const Color color = image.DrawColor();
    if (color.a <= 0.0f) return;
    // The part left by a horizontal fill, measured from the left edge: 200 pixels at 0.25 shows
    // 50. A fill of 0 leaves nothing and returns below.
    Box shown = *box;
    if (image.FillMethod() == FillMethod::Horizontal)
        shown.max.x = shown.min.x + shown.Width() * image.FillAmount();
    if (shown.Width() <= 0.0f) return;

    if (!image.Sprite()) {
        // A plain rectangle shrinks to its filled part, so the corner radius follows that part
        // too: 100 by 40 pixels gives 40 * 0.2 = 8.
        box = shown;
        // Whatever is pressed looks like a button: selectables and any other click target.
        const Entity& owner = image.GetEntity();
        const bool rounded = owner.GetComponent<Selectable>() || owner.GetComponent<PointerClickHandler>();
        list.AddRectFilled(box->min, box->max, ToU32(color),
                           rounded ? std::min(box->Width(), box->Height()) * 0.2f : 0.0f);
        return;
    }
    // Icons are drawn in the largest centred square, so they keep their shape; scenes fill the box.
    const SpritePicture& picture = SpriteArt::Find(image.Sprite()->Name());
    const float side = std::min(box->Width(), box->Height());
    const ImVec2 extent = picture.fills ? ImVec2(box->Width(), box->Height()) : ImVec2(side, side);
    // The picture's bottom-left corner, since picture points run from 0 to 1 with y up. For an
    // icon in a 100 by 40 box at (0, 0) the origin is (30, 40), and `at` sends (0.5, 0.5) to (50,
    // 20), the middle of the box.
    const ImVec2 origin{(box->min.x + box->max.x - extent.x) * 0.5f,
                        (box->min.y + box->max.y + extent.y) * 0.5f};
    auto at = [&](glm::vec2 p) { return ImVec2(origin.x + p.x * extent.x, origin.y - p.y * extent.y); };
    const float round = extent.y;  // what radii, ring widths and text heights are measured in
    // A filled picture is cut at its fill, not squeezed into it.
    list.PushClipRect(shown.min, shown.max, true);
    for (const SpriteShape& s : picture.shapes) {
        // A tinted shape is multiplied by the image's colour. Others keep their own colour and
        // take only the image's alpha, so they still fade with it.
        Color c = s.tinted ? s.color * color : Color(glm::vec3(s.color), s.color.a * color.a);
        const ImU32 u = ToU32(c);
        switch (s.kind) {
            case SpriteShape::Kind::Rect:
            case SpriteShape::Kind::RoundRect: {
                // ImGui wants the top-left and bottom-right corners, while the shape stores
                // bottom-left in a and top-right in b, so the y values are exchanged.
                const ImVec2 a = at({s.a.x, s.b.y}), b = at({s.b.x, s.a.y});
                const float r =
                    s.kind == SpriteShape::Kind::RoundRect ? std::min(b.x - a.x, b.y - a.y) * 0.25f : 0.0f;
                list.AddRectFilled(a, b, u, r);
                break;
            }
            case SpriteShape::Kind::Circle:
                // In circles and rings b holds sizes, not a point: x is the radius and, for a
                // ring, y the line width. Both scale by height alone, so circles stay round in a
                // wide scene.
                list.AddCircleFilled(at(s.a), s.b.x * round, u, 32);
                break;
            case SpriteShape::Kind::Ring:
                list.AddCircle(at(s.a), s.b.x * round, u, 32, s.b.y * round);
                break;
            case SpriteShape::Kind::Triangle:
                list.AddTriangleFilled(at(s.a), at(s.b), at(s.c), u);
                break;
            case SpriteShape::Kind::Text: {
                const float px = s.b.y * round;
                ImFont* font = FontFor(px);
                const ImVec2 text = font->CalcTextSizeA(px, FLT_MAX, 0.0f, s.text.c_str());
                const ImVec2 centre = at(s.a);
                list.AddText(font, px, ImVec2(centre.x - text.x * 0.5f, centre.y - text.y * 0.5f), u,
                             s.text.c_str());
                break;
            }
        }
    }
    // Must pair with the push above, or the fill's cut would apply to every graphic painted after
    // this one.
    list.PopClipRect();
}

// Runs after all graphics so the ring lies on top. It draws nothing if the current event system
// serves another world, navigation isn't being shown, or the selection has no rectangle on screen.
void UiPainter::PaintSelection(ImDrawList& list, const World& world) {
    const EventSystem* events = EventSystem::Current();
    if (!events || &events->GetWorld() != &world || !events->NavigationShown()) return;
    const Selectable* selected = events->Selected();
    const RectTransform* rect = selected ? selected->GetEntity().GetComponent<RectTransform>() : nullptr;
    const std::optional<Rect> r = rect ? rect->ScreenRect() : std::nullopt;
    if (!r) return;
    // A light ring on a dark one, just outside the edge, reads on light and dark buttons alike.
    const float unit = std::max(1.0f, std::min(r->Width(), r->Height()) * 0.04f);
    // The ring's centre line sits two units outside the button. On a 100 by 50 button a unit is 2
    // pixels, so the offset is 4, the dark stroke 6 wide and the light one 3, drawn second so dark
    // shows on both sides of it.
    const ImVec2 min{r->min.x - 2 * unit, height_ - r->max.y - 2 * unit};
    const ImVec2 max{r->max.x + 2 * unit, height_ - r->min.y + 2 * unit};
    const float rounding = std::min(max.x - min.x, max.y - min.y) * 0.2f;
    list.AddRect(min, max, IM_COL32(20, 20, 30, 230), rounding, 0, 3 * unit);
    list.AddRect(min, max, IM_COL32(255, 250, 220, 255), rounding, 0, 1.5f * unit);
}

void UiPainter::PaintLabel(ImDrawList& list, const Label& label) {
    const std::optional<Box> box = ScreenBox(label, height_);
    if (!box) return;
    const float full = label.FontSize() * PixelScale(label, *box);
    // Text under two pixels high couldn't be read, so the layout work is skipped.
    if (full < 2.0f) return;
    float px = full;
    ImFont* font = FontFor(px);

    // Words (with their trailing spaces) of each colour run, wrapped at the box's width.
    struct Piece {
        std::string text;
        ImU32 color;
        float width;
    };
    std::vector<std::vector<Piece>> lines;
    std::vector<float> widths;
    float widest = 0.0f;  // of one word, without its trailing spaces
    auto measure = [&](const std::string& s) { return font->CalcTextSizeA(px, FLT_MAX, 0.0f, s.c_str()).x; };
    // Rebuilds everything from px, since the font, the widths and the line breaks all depend on
    // it; it must run again after each change of px.
    auto layout = [&] {
        font = FontFor(px);
        lines.assign(1, {});
        widths.assign(1, 0.0f);
        widest = 0.0f;
        const float wrap = std::max(box->Width(), px);
        for (const TextRun& run : label.Runs()) {
            const ImU32 color = ToU32(label.RunColor(run));
            std::size_t i = 0;
            while (i < run.text.size()) {
                // Each newline opens a line, even an empty one, so blank lines count towards the
                // height.
                if (run.text[i] == '\n') {
                    lines.emplace_back();
                    widths.push_back(0.0f);
                    ++i;
                    continue;
                }
                std::size_t end = run.text.find_first_of(" \n", i);
                if (end == std::string::npos) end = run.text.size();
                widest = std::max(widest, measure(run.text.substr(i, end - i)));
                while (end < run.text.size() && run.text[end] == ' ') ++end;
                // Holds at least one character, because leading spaces form a piece of their own,
                // so i always moves on and the loop ends.
                Piece piece{run.text.substr(i, end - i), color, 0.0f};
                piece.width = measure(piece.text);
                // A line's first piece stays whatever its width, so a long word is never cut and
                // makes no empty line before it. The half pixel absorbs rounding.
                if (!lines.back().empty() && widths.back() + piece.width > wrap + 0.5f) {
                    lines.emplace_back();
                    widths.push_back(0.0f);
                }
                widths.back() += piece.width;
                lines.back().push_back(std::move(piece));
                i = end;
            }
        }
    };
    layout();
    // A word wider than the box, or wrapped lines taller than it, would spill over the neighbours
    // (some languages' words are long): the text shrinks to fit, down to 60 % of its size.
    for (int attempt = 0; attempt < 4 && px > full * 0.6f; ++attempt) {
        // A word 125 wide in a 100-pixel box at size 40 gives fit 0.8 and a new size of 40 * 0.8 *
        // 0.98 = 31.36, above the floor of 24. The 2 and 5 percent margins ignore tiny overruns.
        // Height counts only with several lines, and since a smaller size can also change the
        // wrapping, the check repeats.
        float fit = 1.0f;
        if (widest > box->Width() * 1.02f) fit = box->Width() / widest;
        const float tall = px * 1.15f * static_cast<float>(lines.size());
        if (lines.size() > 1 && tall > box->Height() * 1.05f) fit = std::min(fit, box->Height() / tall);
        if (fit >= 1.0f) break;
        px = std::max(full * 0.6f, px * fit * 0.98f);
        layout();
    }
    const float lineHeight = px * 1.15f;
    const float total = lineHeight * static_cast<float>(lines.size());
    const int align = static_cast<int>(label.Alignment());
    // The alignment's values run row by row, three columns each, so 5 gives column 2 and row 1:
    // right, middle.
    const int column = align % 3, row = align / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    float y = row == 0   ? box->min.y
              : row == 1 ? (box->min.y + box->max.y - total) * 0.5f
                         : box->max.y - total;
    float endX = box->min.x, endY = y;
    for (std::size_t l = 0; l < lines.size(); ++l, y += lineHeight) {
        // Trailing spaces do not count for alignment.
        float width = widths[l];
        if (!lines[l].empty()) {
            const std::string& last = lines[l].back().text;
            std::size_t trimmed = last.find_last_not_of(' ');
            // A last piece made only of spaces trims to nothing, so its whole width is taken off.
            trimmed = trimmed == std::string::npos ? 0 : trimmed + 1;
            width -= lines[l].back().width - measure(last.substr(0, trimmed));
        }
        float x = column == 0   ? box->min.x
                  : column == 1 ? (box->min.x + box->max.x - width) * 0.5f
                                : box->max.x - width;
        for (const Piece& p : lines[l]) {
            // A line is 1.15 times the text size and the text is centred in it: at 20 pixels the
            // line is 23 and the offset 1.5.
            list.AddText(font, px, ImVec2(x, y + (lineHeight - px) * 0.5f), p.color, p.text.c_str());
            x += p.width;
        }
        // After the loop these hold the end of the last line. Trailing spaces are included, so the
        // caret moves as a space is typed.
        endX = x;
        endY = y;
    }
    // The caret of a focused text field, after its text, blinking twice a second.
    const auto* input = label.GetEntity().GetComponentInParent<TextInput>();
    // The field is looked up from the label through its parents, and the comparison limits the
    // caret to the label holding the typed text, not any other label inside the field.
    if (input && input->TextComponent() == &label && input->IsFocused() && std::fmod(clock_, 1.0) < 0.5) {
        const float cx = label.Text().empty() && column == 1 ? (box->min.x + box->max.x) * 0.5f : endX;
        list.AddLine(ImVec2(cx + 2, endY + lineHeight * 0.1f), ImVec2(cx + 2, endY + lineHeight * 0.9f),
                     ToU32(label.DrawColor()), std::max(1.0f, px * 0.08f));
    }
}

}  // namespace engine
