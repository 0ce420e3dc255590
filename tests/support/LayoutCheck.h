#pragma once
// What a screen shows wrongly, read from the rectangles of everything its screen canvases draw:
// a graphic cut off by the screen's edge, and two graphics that overlap although nothing makes
// them one piece.
//
// Graphics that overlap on purpose lie in one box: one is inside the other (a caption on its
// button), or their nearest common ancestor is a graphic smaller than the screen (an icon and a
// price in a cell, a lock over a map's picture) or a control (a slider's handle on its fill); the
// children of a holder that shows nothing itself (a row of slots) lie apart. A graphic that covers the whole
// screen is a shade: it stands behind a panel that opens over the screen, so what lies under it is a lower
// layer. A panel's graphic may overlap the layer below where an opaque box of its own (a card, a button)
// hides that layer; a label or icon that lies on the bare shade must not overlap anything below it.
#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"

namespace testing_support {

// The screens every layout is checked on: a desktop window, a small one and a phone's, touched.
struct ScreenDevice {
    const char* name;
    glm::vec2 size;
    bool touch;
};
// Names the case by its device (a test parameter otherwise prints as its raw bytes).
inline void PrintTo(const ScreenDevice& d, std::ostream* os) { *os << d.name; }
inline constexpr std::array<ScreenDevice, 3> kScreenDevices = {
    ScreenDevice{"1280x720", {1280, 720}, false}, ScreenDevice{"800x600", {800, 600}, false},
    ScreenDevice{"phone 19.5:9 with touch", {2340, 1080}, true}};

namespace layout_detail {
struct Shown {
    const engine::Graphic* graphic;
    engine::Rect rect;
    int layer;
    bool opaque;
};

inline std::string Path(const engine::Entity& e) {
    std::string path = e.Name();
    for (const engine::Transform* t = e.Transform().Parent(); t; t = t->Parent())
        path.insert(0, t->GetEntity().Name() + "/");
    return path;
}

inline bool Covers(const engine::Rect& outer, const engine::Rect& inner, float slack = 1.0f) {
    return outer.min.x <= inner.min.x + slack && outer.min.y <= inner.min.y + slack &&
           outer.max.x >= inner.max.x - slack && outer.max.y >= inner.max.y - slack;
}

inline std::optional<engine::Rect> Intersection(const engine::Rect& a, const engine::Rect& b) {
    const engine::Rect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    if (r.Width() <= 1.0f || r.Height() <= 1.0f) return std::nullopt;  // touching edges are fine
    return r;
}

inline bool IsAncestor(const engine::Entity& ancestor, const engine::Entity& e) {
    for (const engine::Transform* t = e.Transform().Parent(); t; t = t->Parent())
        if (&t->GetEntity() == &ancestor) return true;
    return false;
}

// The nearest entity that holds both, or nullptr when they are in different trees.
inline const engine::Entity* CommonAncestor(const engine::Entity& a, const engine::Entity& b) {
    for (const engine::Transform* t = &a.Transform(); t; t = t->Parent())
        if (&t->GetEntity() == &b || IsAncestor(t->GetEntity(), b)) return &t->GetEntity();
    return nullptr;
}

// Whether `e` is a part of a control (a slider, a dropdown): the control or one of its parts.
inline bool InControl(const engine::Entity& e) {
    for (const engine::Transform* t = &e.Transform(); t; t = t->Parent())
        if (t->GetEntity().GetComponent<engine::Selectable>()) return true;
    return false;
}

inline std::optional<engine::Rect> ScreenRectOf(const engine::Entity& e) {
    const auto* rect = e.GetComponent<engine::RectTransform>();
    return rect ? rect->ScreenRect() : std::nullopt;
}
}  // namespace layout_detail

// One line per fault of what the world's screen canvases draw now.
inline std::vector<std::string> LayoutProblems(const engine::World& world) {
    using namespace layout_detail;
    const engine::Rect screen{glm::vec2(0), engine::Screen::Size()};
    std::vector<Shown> shown;
    std::vector<const engine::Graphic*> shades;
    int layer = 0;
    for (const engine::Graphic* g : engine::Canvas::GraphicsInDrawOrder(world)) {
        const engine::Canvas* canvas = g->GetCanvas();
        if (!canvas || canvas->RenderMode() != engine::RenderMode::ScreenSpaceOverlay) continue;
        float alpha = g->DrawColor().a;
        if (const auto* label = dynamic_cast<const engine::Label*>(g); label && label->PlainText().empty())
            alpha = 0.0f;
        const std::optional<engine::Rect> rect = g->GetRectTransform()->ScreenRect();
        if (alpha <= 0.02f || !rect || rect->Width() <= 0.5f || rect->Height() <= 0.5f) continue;
        if (Covers(*rect, screen)) {
            ++layer;
            shades.push_back(g);
            continue;
        }
        const bool opaque = dynamic_cast<const engine::Image*>(g) && alpha >= 0.85f;
        shown.push_back({g, *rect, layer, opaque});
    }

    // The outermost entity above `e` (below `ancestor`) that shows a graphic itself: faults are told
    // once per two such pieces, not once per caption and icon inside them.
    auto OutermostShown = [&](const engine::Entity* ancestor,
                              const engine::Entity& e) -> const engine::Entity& {
        const engine::Entity* outer = &e;
        for (const engine::Transform* t = e.Transform().Parent(); t && &t->GetEntity() != ancestor;
             t = t->Parent())
            for (const Shown& s : shown)
                if (&s.graphic->GetEntity() == &t->GetEntity()) outer = &t->GetEntity();
        return *outer;
    };
    std::vector<std::string> problems;
    std::vector<std::pair<const engine::Entity*, const engine::Entity*>> reported;  // once per two pieces
    auto name = [](const Shown& s) { return "'" + Path(s.graphic->GetEntity()) + "'"; };
    for (const Shown& s : shown)
        if (!Covers(screen, s.rect)) problems.push_back(name(s) + " is cut off by the screen's edge");
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Shown& low = shown[i];
            const Shown& high = shown[j];
            const std::optional<engine::Rect> both = Intersection(low.rect, high.rect);
            if (!both) continue;
            const engine::Entity& a = low.graphic->GetEntity();
            const engine::Entity& b = high.graphic->GetEntity();
            if (&a == &b || IsAncestor(a, b) || IsAncestor(b, a)) continue;
            // One piece: their nearest common ancestor is a box smaller than the screen that shows
            // something itself (a holder without a graphic lays its children out apart).
            const engine::Entity* common = CommonAncestor(a, b);
            if (common) {
                const std::optional<engine::Rect> box = ScreenRectOf(*common);
                const auto* graphic = common->GetComponent<engine::Graphic>();
                // On one card, one may lie wholly on the other (an icon on its frame), never half.
                const bool nested = Covers(low.rect, high.rect) || Covers(high.rect, low.rect);
                if (box && !Covers(*box, screen) && graphic && graphic->IsActiveAndEnabled() && nested)
                    continue;
                if (InControl(*common)) continue;  // a slider's handle on its fill
            }
            // Placed on a card: the upper graphic lies wholly on an opaque one drawn before it.
            if (low.opaque && Covers(low.rect, high.rect, 0.0f)) continue;
            if (high.layer > low.layer) {
                // An opaque box of the upper panel (the graphic itself or one it lies on) hides the layer
                // below.
                bool hidden = false;
                for (const Shown& box : shown)
                    if (box.layer == high.layer && box.opaque && Covers(box.rect, *both, 0.0f) &&
                        (&box.graphic->GetEntity() == &b || IsAncestor(box.graphic->GetEntity(), b)))
                        hidden = true;
                if (hidden) continue;
            }
            const std::pair pieces{&OutermostShown(common, b), &OutermostShown(common, a)};
            if (std::find(reported.begin(), reported.end(), pieces) != reported.end()) continue;
            reported.push_back(pieces);
            std::ostringstream line;
            line << name(high) << " overlaps " << name(low) << " by " << both->Width() << "x"
                 << both->Height() << " px";
            problems.push_back(line.str());
        }
    return problems;
}

}  // namespace testing_support
