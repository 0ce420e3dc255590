// What the window really draws, read back from its frame: primitives lit by the sun over the sky
// and a material swap; colour tags, fills, badges, scene pictures and icons, a word shrunk into its
// label, a world-space canvas where the camera sees it, the font's letters of every language, the
// ring of the selection while navigation is in use; a
// screenshot matching the frame; and the window's own behaviour: F11, closing, and a world that
// goes while attached.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

// Has to come before the GL header is included, because the header looks at this macro when it
// decides whether to declare the extension functions.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <imgui.h>

#include <filesystem>
#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteArt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/window/GameWindow.h"
#include "support/WorldFixture.h"

namespace {

// Gives each test its own 320x240 window attached to the fixture's world, plus a camera. The tests
// change the world, run one frame through Step() and read the result from the back buffer. Nothing
// in this class presents a frame, so what is read is what the last Step drew.
class RenderPixelsTest : public testing_support::WorldFixture {
protected:
    // A skip or a failed assertion returns from here at once, so `window` may still be null when
    // TearDown runs.
    void SetUp() override {
        if (!engine::GameWindow::DisplayAvailable())
            GTEST_SKIP() << "no display: run through tests/apps/with_xvfb.sh (needs the xvfb package)";
        // The tests rely on this size: their pixel points and the 320-wide rows they read back are
        // written for it.
        engine::WindowOptions options;
        options.size = {320, 240};
        options.vsync = false;
        std::string error;
        window = engine::GameWindow::Open(options, &error);
        ASSERT_TRUE(window) << error;
        window->Attach(*world);
        engine::Entity* eye = world->CreateEntity("Camera");
        // The camera keeps its default rotation and stands five metres back on z, so an object at
        // the origin lands in the middle of the frame.
        eye->Transform().SetPosition({0, 0, -5});
        eye->AddComponent<engine::Camera>();
    }
    // Detaches while the world still exists and only then destroys the window. The null check
    // covers a test that was skipped before a window was opened.
    void TearDown() override {
        if (window) window->Detach();
        window.reset();
    }
    // One frame drawn, and the pixel at a screen point (bottom-left origin) read back.
    glm::ivec3 Pixel(glm::ivec2 at) {
        // Every call advances the world by a frame, so a change made just before the call is
        // already in the pixel that comes back.
        Step();
        unsigned char rgb[3] = {};
        // The frame has been drawn but not swapped, so it is still in the back buffer; after a
        // swap that buffer's contents are undefined.
        glReadBuffer(GL_BACK);
        glReadPixels(at.x, at.y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return {rgb[0], rgb[1], rgb[2]};
    }
    glm::ivec2 Centre() const { return window->DrawableSize() / 2; }
    // Each mesh gets a material of its own, so recolouring one leaves the others alone.
    engine::MeshRenderer* Mesh(engine::PrimitiveMesh mesh, glm::vec3 at, glm::vec4 color) {
        engine::Entity* e = world->CreateEntity("Mesh");
        e->Transform().SetPosition(at);
        auto* r = e->AddComponent<engine::MeshRenderer>();
        r->mesh = mesh;
        r->SetMaterial(std::make_shared<engine::Material>(engine::Material{"M", color}));
        return r;
    }
    // Anchors and pivot all sit at the bottom-left, so `min` is the rectangle's lower-left corner
    // in its parent and `size` its full extent: {20, 20} with {200, 40} covers x 20 to 220 and y
    // 20 to 60.
    engine::RectTransform* UiRect(engine::Entity& parent, glm::vec2 min, glm::vec2 size) {
        engine::Entity* e = world->CreateEntity("Ui", &parent);
        auto* rt = e->AddComponent<engine::RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition(min);
        rt->SetSizeDelta(size);
        return rt;
    }
    engine::Canvas* Overlay() {
        auto* canvas = world->CreateEntity("Canvas")->AddComponent<engine::Canvas>();
        // With the reference resolution equal to the drawable size one canvas unit is one pixel,
        // which lets the tests use the same numbers for layout and for Pixel().
        canvas->SetReferenceResolution(glm::vec2(window->DrawableSize()));
        return canvas;
    }

    std::unique_ptr<engine::GameWindow> window;
};

TEST_F(RenderPixelsTest, APrimitiveInFrontOfTheCameraIsLitInItsColourOverTheSky) {
    // Read before any mesh exists and kept as the reference for the last check, where the disabled
    // mesh has to leave exactly this colour behind.
    const glm::ivec3 sky = Pixel(Centre());
    EXPECT_GT(sky.b, sky.r) << "the sky is blue";
    engine::MeshRenderer* box = Mesh(engine::PrimitiveMesh::Sphere, {0, 0, 0}, {1, 0, 0, 1});
    const glm::ivec3 red = Pixel(Centre());
    EXPECT_GT(red.r, 60);
    // Lighting changes the brightness, so the hue is checked as a ratio: a red of 90 allows a
    // green of at most 29.
    EXPECT_LT(red.g, red.r / 3);
    EXPECT_LT(red.b, red.r / 3);

    box->SetMaterial(std::make_shared<engine::Material>(engine::Material{"Green", {0, 1, 0, 1}}));
    const glm::ivec3 green = Pixel(Centre());
    EXPECT_GT(green.g, 60);
    EXPECT_LT(green.r, green.g / 3);

    box->SetEnabled(false);
    EXPECT_EQ(Pixel(Centre()), sky);
}

TEST_F(RenderPixelsTest, LabelsKeepTheirColourTagsAndImagesAreCutAtTheirFill) {
    engine::Canvas* canvas = Overlay();
    engine::RectTransform* bar = UiRect(canvas->GetEntity(), {20, 20}, {200, 40});
    auto* image = bar->GetEntity().AddComponent<engine::Image>();
    image->SetColor({1, 1, 0, 1});
    image->SetFillMethod(engine::FillMethod::Horizontal);
    // The bar spans x 20 to 220, so half a fill ends at x = 120: the point at 60 lies in the
    // filled part and the one at 180 in the part cut away.
    image->SetFillAmount(0.5f);
    EXPECT_EQ(Pixel({60, 40}), glm::ivec3(255, 255, 0));
    EXPECT_NE(Pixel({180, 40}), glm::ivec3(255, 255, 0)) << "the unfilled half is drawn";

    engine::RectTransform* text = UiRect(canvas->GetEntity(), {0, 120}, {320, 100});
    auto* label = text->GetEntity().AddComponent<engine::Label>();
    label->SetFontSize(60);
    // Full blocks give large solid areas to count. The label's own colour is white, so magenta can
    // come only from the tag.
    label->SetText("<color=#ff00ff>████</color>");
    label->SetColor({1, 1, 1, 1});
    Step();
    int magenta = 0;
    // A row is 320 * 3 = 960 bytes, a multiple of GL's default pack alignment of 4, so rows carry
    // no padding and the buffer fits exactly.
    std::vector<unsigned char> rgb(320 * 100 * 3);
    glReadPixels(0, 120, 320, 100, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    // The limits leave some slack for blended glyph edges, which are not pure magenta.
    for (std::size_t i = 0; i < rgb.size(); i += 3)
        magenta += rgb[i] > 200 && rgb[i + 1] < 60 && rgb[i + 2] > 200;
    EXPECT_GT(magenta, 500) << "the tagged run is not in its colour";
}

TEST_F(RenderPixelsTest, ASpriteWithoutAPictureIsABadgeAndTheScreenshotMatchesTheFrame) {
    engine::Canvas* canvas = Overlay();
    engine::RectTransform* icon = UiRect(canvas->GetEntity(), {100, 60}, {120, 120});
    auto* image = icon->GetEntity().AddComponent<engine::Image>();
    // In bytes this is about (0, 128, 255), the values the rim is compared with below.
    image->SetColor({0, 0.5f, 1, 1});
    image->SetSprite(std::make_shared<engine::Sprite>("NoSuchPicture"));
    // The badge's box is centred on (160, 120) with a half-width of 60. This point is 58 off on
    // both axes, about 82 from the centre and so outside the circle; (160, 160) is only 40 away.
    const glm::ivec3 corner = Pixel({102, 62});  // outside the round badge: the sky
    const glm::ivec3 rim = Pixel({160, 160});    // on the badge, above its letter
    EXPECT_NE(corner, rim);
    EXPECT_NEAR(rim.b, 255, 40);
    EXPECT_NEAR(rim.g, 128, 40);

    const std::filesystem::path file = std::filesystem::temp_directory_path() / "nibbet-render-shot.png";
    // No Step comes between reading the rim and this call, so the picture shows the same state of
    // the world.
    ASSERT_TRUE(window->SaveScreenshot(file));
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 3);
    ASSERT_TRUE(data);
    // Checked before the pixel lookup, which computes its offset from `w` and `h`.
    ASSERT_EQ(glm::ivec2(w, h), window->DrawableSize());
    // PNG rows run top-down.
    const unsigned char* p = data + ((static_cast<std::size_t>(h - 1 - 160)) * w + 160) * 3;
    // With h = 240 the row looked up is 239 - 160 = 79 from the top, the same point as (160, 160)
    // counted from the bottom.
    EXPECT_EQ(glm::ivec3(p[0], p[1], p[2]), rim);
    stbi_image_free(data);
    std::filesystem::remove(file);
}

TEST_F(RenderPixelsTest, AScenePictureFillsItsWholeImageWhileAnIconKeepsToItsCentredSquare) {
    using A = engine::SpriteArt;
    // Both pictures are the same full red rectangle and differ only in the trailing flag, so any
    // difference in the frame comes from that flag.
    A::Register("Test/Scene", {{A::Rect({0, 0}, {1, 1}, {1, 0, 0, 1})}, true});
    A::Register("Test/Icon", {{A::Rect({0, 0}, {1, 1}, {1, 0, 0, 1})}});
    engine::Canvas* canvas = Overlay();
    // The box covers x 20 to 300 and y 20 to 120. Its centred square is 100 wide, from x 110 to
    // 210, so x = 25 is red only if the picture fills the whole box, while x = 160 is red either
    // way.
    engine::RectTransform* wide = UiRect(canvas->GetEntity(), {20, 20}, {280, 100});
    auto* image = wide->GetEntity().AddComponent<engine::Image>();
    image->SetSprite(std::make_shared<engine::Sprite>("Test/Scene"));
    const glm::ivec3 red(255, 0, 0);
    EXPECT_EQ(Pixel({25, 70}), red) << "the scene does not reach its frame's side";
    EXPECT_EQ(Pixel({160, 70}), red);
    image->SetSprite(std::make_shared<engine::Sprite>("Test/Icon"));
    EXPECT_NE(Pixel({25, 70}), red) << "the icon is stretched out of its square";
    EXPECT_EQ(Pixel({160, 70}), red);
}

// Every language's letters are in the atlas at both sizes, so none shows as a fallback box.
TEST_F(RenderPixelsTest, TheUiFontHasTurkishCyrillicAndWesternLetters) {
    Step();  // the atlas is built with the first frame's UI
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    ASSERT_TRUE(atlas.IsBuilt());
    ASSERT_EQ(atlas.Fonts.Size, 2) << "the DejaVu font is missing (package fonts-dejavu-core)";
    const char32_t letters[] = {U'ğ', U'Ğ', U'ı', U'İ', U'ş', U'Ş', U'ç', U'ö', U'ü', U'Ж',
                                U'я', U'Ё', U'й', U'¡', U'ñ', U'ã', U'õ', U'é', U'œ', U'…'};
    // The lookup without fallback returns null for a missing letter; the ordinary one would return
    // the substitute glyph and hide the gap.
    for (ImFont* font : atlas.Fonts)
        for (char32_t c : letters)
            EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr)
                << "U+" << std::hex << static_cast<unsigned>(c) << " at " << font->FontSize << " px";
}

TEST_F(RenderPixelsTest, AWordTooWideForItsLabelShrinksIntoItsBoxInsteadOfSpilling) {
    engine::Canvas* canvas = Overlay();
    engine::RectTransform* rect = UiRect(canvas->GetEntity(), {110, 100}, {100, 60});
    auto* label = rect->GetEntity().AddComponent<engine::Label>();
    label->SetFontSize(40);
    label->SetAlignment(engine::TextAlignment::MiddleCenter);
    label->SetColor({1, 0, 0, 1});
    label->SetText("MMMMMM");  // about 200 px at its size
    Step();
    std::vector<unsigned char> rgb(320 * 60 * 3);
    // Reads the full width of the window over the label's own height, y 100 to 159, so that
    // letters spilling to either side are counted too.
    glReadPixels(0, 100, 320, 60, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    int inside = 0, outside = 0;
    for (int x = 0; x < 320; ++x)
        for (int y = 0; y < 60; ++y) {
            const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * 320 + x) * 3];
            // The box spans x 110 to 210; two pixels on each side still count as inside, for soft
            // glyph edges. The conditional picks which of the two counters is raised.
            if (p[0] > 180 && p[1] < 90 && p[2] < 90) (x >= 108 && x < 212 ? inside : outside)++;
        }
    EXPECT_GT(inside, 200) << "the word is not drawn";
    EXPECT_EQ(outside, 0) << "the word spills out of its box";
}

TEST_F(RenderPixelsTest, AWorldSpaceCanvasIsDrawnWhereTheCameraSeesIt) {
    auto* canvas = world->CreateEntity("Sign")->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    canvas->GetEntity().AddComponent<engine::RectTransform>()->SetSizeDelta({1, 1});  // a metre square
    canvas->GetEntity().Transform().SetPosition({1, 0, 0});
    // Has the canvas's own size, so the red image covers the whole sign.
    engine::RectTransform* face = UiRect(canvas->GetEntity(), {0, 0}, {1, 1});
    face->GetEntity().AddComponent<engine::Image>()->SetColor({1, 0, 0, 1});
    Step();
    // Kept after the canvas moves, so the last check can show that the old place was cleared.
    // Converting to ivec2 drops the depth and the fraction.
    const glm::vec3 at = engine::Camera::Main()->WorldToScreenPoint({1, 0, 0});
    const glm::ivec3 red(255, 0, 0);
    EXPECT_EQ(Pixel(glm::ivec2(at)), red) << "the sign is not where its canvas stands";
    EXPECT_NE(Pixel(Centre()), red) << "the sign is drawn away from its place";
    // The mirrored position is two metres from the first, so the one-metre sign cannot cover both
    // points.
    canvas->GetEntity().Transform().SetPosition({-1, 0, 0});
    EXPECT_EQ(Pixel(glm::ivec2(engine::Camera::Main()->WorldToScreenPoint({-1, 0, 0}))), red)
        << "it did not follow";
    EXPECT_NE(Pixel(glm::ivec2(at)), red);
}

TEST_F(RenderPixelsTest, AWorldDestroyedWhileAttachedLeavesTheWindowUsable) {
    Step();
    // The window is not told: it has to notice by itself that its world is gone, as the next line
    // checks.
    world.reset();
    EXPECT_FALSE(window->Attached());
    EXPECT_TRUE(window->PumpEvents());
    window->Render();  // nothing to draw, and nothing reached
    // Detaching with no world attached has to be harmless too.
    window->Detach();

    world = std::make_unique<engine::World>(clock);
    window->Attach(*world);
    EXPECT_TRUE(window->Attached());
    // The camera went with the first world and none is added to this one, so the blue expected
    // here is sky drawn without a camera entity.
    EXPECT_GT(Pixel(Centre()).b, 100) << "the next world is not drawn";
}

TEST_F(RenderPixelsTest, F11TogglesFullscreenAndClosingTheWindowEndsTheLoop) {
    // SDL copies the event into its queue and returns 1 when it was added, so the same `key` can
    // be pushed twice.
    auto push = [&](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = SDL_GetWindowID(window->Handle());
    key.key.keysym.scancode = SDL_SCANCODE_F11;
    push(key);
    EXPECT_TRUE(window->PumpEvents());
    EXPECT_TRUE(window->IsFullscreen());
    // A second key-down with no key-up between them: each press toggles once.
    push(key);
    EXPECT_TRUE(window->PumpEvents());
    EXPECT_FALSE(window->IsFullscreen());

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = SDL_GetWindowID(window->Handle());
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    push(close);
    // A false result from PumpEvents is how the loop learns that it should end.
    EXPECT_FALSE(window->PumpEvents()) << "closing the window did not end the loop";
}

// A click target that is not a selectable (the game's virtual buttons are such).
struct ClickTarget : engine::Component, engine::PointerClickHandler {
    // Does nothing, since the test needs only the presence of a click handler on the entity.
    void OnPointerClick(const engine::PointerEventData&) override {}
};

TEST_F(RenderPixelsTest, AnythingPressedByAClickHasRoundedCornersAndAPlainPanelHasNone) {
    engine::Canvas* canvas = Overlay();
    engine::RectTransform* rect = UiRect(canvas->GetEntity(), {100, 100}, {120, 60});
    rect->GetEntity().AddComponent<engine::Image>()->SetColor({1, 0, 0, 1});
    const glm::ivec3 red(255, 0, 0);
    // One pixel inside the corner at (100, 100), where even a small radius cuts the colour away.
    EXPECT_EQ(Pixel({101, 101}), red) << "a plain panel is rounded";
    rect->GetEntity().AddComponent<ClickTarget>();
    EXPECT_NE(Pixel({101, 101}), red) << "a click target keeps square corners";
    // The middle stays red, so the corner changed because of rounding and not because the panel
    // vanished.
    EXPECT_EQ(Pixel({160, 130}), red);
}

TEST_F(RenderPixelsTest, TheSelectionWearsARingOnlyWhileNavigationIsInUse) {
    engine::Canvas* canvas = Overlay();
    auto* events = world->CreateEntity("EventSystem")->AddComponent<engine::EventSystem>();
    engine::RectTransform* rect = UiRect(canvas->GetEntity(), {100, 80}, {120, 60});
    rect->GetEntity().AddComponent<engine::Image>()->SetColor({0, 0, 1, 1});
    auto* button = rect->GetEntity().AddComponent<engine::Button>();
    const glm::ivec2 beside{95, 110};  // just outside the button's left edge
    // Taken while nothing is selected; later checks compare with it exactly to tell that the ring
    // is gone.
    const glm::ivec3 sky = Pixel(beside);

    events->SetSelected(button);
    const glm::ivec3 ring = Pixel(beside);
    EXPECT_GT(ring.r, 200);
    EXPECT_GT(ring.g, 200);
    EXPECT_GT(ring.b, 170);
    EXPECT_EQ(Pixel({160, 110}), glm::ivec3(0, 0, 255)) << "the ring covers the button";

    // A pointer press (here on nothing) hides it; navigation shows it again.
    events->PointerDown(engine::PointerEventData::kMousePointerId, {300, 230});
    events->PointerUp(engine::PointerEventData::kMousePointerId, {300, 230});
    EXPECT_EQ(Pixel(beside), sky);
    // The button is the only selectable made here, so the move has no other target and the ring
    // has to return around the same button.
    events->Navigate({1, 0});
    EXPECT_EQ(Pixel(beside), ring);
    rect->GetEntity().SetActive(false);  // a hidden selection has no ring
    EXPECT_EQ(Pixel(beside), sky);
}

}  // namespace
