#include <glm/gtc/matrix_transform.hpp>

#include "UiFixture.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RowLayout.h"

using engine::Canvas;
using engine::Rect;
using engine::RectTransform;
using engine::Screen;

namespace {

class LayoutTest : public testing_support::UiFixture {};

void ExpectRect(const Rect& r, glm::vec2 min, glm::vec2 max, float tolerance = 1e-3f) {
    EXPECT_NEAR(r.min.x, min.x, tolerance);
    EXPECT_NEAR(r.min.y, min.y, tolerance);
    EXPECT_NEAR(r.max.x, max.x, tolerance);
    EXPECT_NEAR(r.max.y, max.y, tolerance);
}

TEST_F(LayoutTest, OverlayScaleFollowsTheMatchBetweenWidthAndHeight) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    };
    // 3840x1080 is twice as wide and as tall as the reference: match 0.5 takes the geometric mean.
    const Case cases[] = {
        {{1920, 1080}, 0.5f, 1.0f}, {{3840, 2160}, 0.3f, 2.0f},     {{3840, 1080}, 0.0f, 2.0f},
        {{3840, 1080}, 1.0f, 1.0f}, {{3840, 1080}, 0.5f, 1.41421f}, {{960, 540}, 0.7f, 0.5f},
    };
    Canvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        Screen::SetSize(c.screen);
        canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
        ExpectRect(canvas->RootRect(), {0, 0}, c.screen / c.scale, 0.01f);
    }
    canvas->SetMatchWidthOrHeight(7.0f);
    EXPECT_EQ(canvas->MatchWidthOrHeight(), 1.0f);
}

TEST_F(LayoutTest, ExpandKeepsTheWholeReferenceOnEveryScreenShape) {
    struct Case {
        glm::vec2 screen;
        float scale;
    };
    // 4:3 is narrower than the reference, 21:9 wider, a phone held upright far narrower.
    const Case cases[] = {
        {{1920, 1080}, 1.0f}, {{800, 600}, 800.0f / 1920}, {{2560, 1080}, 1.0f}, {{1080, 1920}, 0.5625f}};
    Canvas* canvas = MakeCanvas();
    canvas->SetScaleMode(engine::CanvasScaleMode::Expand);
    auto* corner = world->CreateEntity("Corner", &canvas->GetEntity())->AddComponent<RectTransform>();
    corner->SetAnchors({1, 1}, {1, 1});  // a button in the upper right corner
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({200, 80});
    for (const Case& c : cases) {
        Screen::SetSize(c.screen);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
        const Rect root = canvas->RootRect();
        EXPECT_GE(root.Width() + 1e-3f, 1920.0f) << c.screen.x << "x" << c.screen.y;
        EXPECT_GE(root.Height() + 1e-3f, 1080.0f) << c.screen.x << "x" << c.screen.y;
        const std::optional<Rect> onScreen = corner->ScreenRect();
        ASSERT_TRUE(onScreen);
        EXPECT_LE(onScreen->max.x, c.screen.x + 0.01f);
        EXPECT_LE(onScreen->max.y, c.screen.y + 0.01f);
        EXPECT_NEAR(onScreen->Width(), 200.0f * c.scale, 0.01f);
    }
}

TEST_F(LayoutTest, AnchorsPivotAndSizeDeltaPlaceTheRect) {
    Canvas* canvas = MakeCanvas();
    auto* panel = world->CreateEntity("Panel", &canvas->GetEntity())->AddComponent<RectTransform>();
    // Stretched over the lower half, inset by 10 on each side.
    panel->SetAnchors({0, 0}, {1, 0.5f});
    panel->SetSizeDelta({-20, -20});
    ExpectRect(panel->CanvasRect(), {10, 10}, {1910, 530});

    auto* child = world->CreateEntity("Child", &panel->GetEntity())->AddComponent<RectTransform>();
    // Default anchors and pivot: centred in the parent, offset by its anchored position.
    child->SetAnchoredPosition({100, -20});
    child->SetSizeDelta({200, 50});
    ExpectRect(child->CanvasRect(), {960, 225}, {1160, 275});

    // Top-right corner, pivot at its own top-right: it hangs inside the corner.
    child->SetAnchors({1, 1}, {1, 1});
    child->SetPivot({1, 1});
    child->SetAnchoredPosition({0, 0});
    ExpectRect(child->CanvasRect(), {1710, 480}, {1910, 530});

    // A rect on no canvas lays out around the origin and has no screen rectangle.
    auto* loose = world->CreateEntity("Loose")->AddComponent<RectTransform>();
    ExpectRect(loose->CanvasRect(), {-50, -50}, {50, 50});
    EXPECT_FALSE(loose->ScreenRect());
    EXPECT_FALSE(loose->ContainsScreenPoint({0, 0}));
}

TEST_F(LayoutTest, ScreenPointsConvertThroughTheCanvasScale) {
    Screen::SetSize({960, 540});
    Canvas* canvas = MakeCanvas();
    RectTransform* button = MakeRect(canvas->GetEntity(), {100, 200}, {300, 100});
    const std::optional<Rect> screen = button->ScreenRect();
    ASSERT_TRUE(screen);
    ExpectRect(*screen, {50, 100}, {200, 150});
    EXPECT_TRUE(button->ContainsScreenPoint({50, 100}));
    EXPECT_TRUE(button->ContainsScreenPoint({199, 149}));
    EXPECT_FALSE(button->ContainsScreenPoint({201, 120}));
    EXPECT_FALSE(button->ContainsScreenPoint({120, 99}));
    // Local points are measured from the pivot (the lower-left corner here), in canvas units.
    const std::optional<glm::vec2> local = button->ScreenPointToLocalPoint({60, 110});
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, 20, 1e-3f);
    EXPECT_NEAR(local->y, 20, 1e-3f);

    // A later resize moves the button with it: nothing is cached.
    Screen::SetSize({1920, 1080});
    ExpectRect(*button->ScreenRect(), {100, 200}, {400, 300});
}

TEST_F(LayoutTest, WorldSpaceCanvasTakesPointersOnlyThroughACamera) {
    Canvas* canvas = MakeCanvas();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    auto* root = canvas->GetEntity().AddComponent<RectTransform>();
    root->SetSizeDelta({400, 200});
    // One canvas unit is a hundredth of a metre; the canvas faces the camera 5 m ahead.
    canvas->GetEntity().Transform().SetPosition({0, 1, 5});
    canvas->GetEntity().Transform().SetLocalScale(glm::vec3(0.01f));
    RectTransform* button = MakeRect(canvas->GetEntity(), {0, 0}, {100, 100});
    button->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});

    EXPECT_EQ(canvas->ScaleFactor(), 1.0f);
    ExpectRect(root->CanvasRect(), {-200, -100}, {200, 100});
    EXPECT_FALSE(button->ContainsScreenPoint({960, 540}));
    EXPECT_FALSE(button->ScreenRect());

    // The camera stands 10 m in front of the canvas and faces it, so canvas +X is screen right.
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 1, 15), glm::vec3(0, 1, 5), glm::vec3(0, 1, 0));
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 1920.0f / 1080.0f, 0.1f, 100.0f);
    canvas->SetWorldCamera(projection * view);
    const std::optional<glm::vec2> centre = canvas->ScreenToCanvas({960, 540});
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 0, 1e-2f);
    EXPECT_NEAR(centre->y, 0, 1e-2f);
    // The button spans canvas 0..100 on both axes, up and to the right of the screen centre.
    const std::optional<Rect> screen = button->ScreenRect();
    ASSERT_TRUE(screen);
    EXPECT_NEAR(screen->min.x, 960, 0.5f);
    EXPECT_NEAR(screen->min.y, 540, 0.5f);
    EXPECT_GT(screen->max.x, 960 + 10);
    const std::optional<glm::vec2> corner = canvas->ScreenToCanvas(screen->max);
    ASSERT_TRUE(corner);
    EXPECT_NEAR(corner->x, 100, 0.5f);
    EXPECT_NEAR(corner->y, 100, 0.5f);
    EXPECT_TRUE(button->ContainsScreenPoint(screen->Center()));
    EXPECT_FALSE(button->ContainsScreenPoint({900, 500}));
    // Turned away, the canvas plane lies behind the camera.
    canvas->GetEntity().Transform().SetPosition({0, 1, 30});
    EXPECT_FALSE(canvas->ScreenToCanvas({960, 540}));
}

TEST_F(LayoutTest, ImageFillIsClampedAndCutsTheRectFromTheLeft) {
    Canvas* canvas = MakeCanvas();
    auto* image = MakeRect(canvas->GetEntity(), {0, 0}, {200, 20})->GetEntity().AddComponent<engine::Image>();
    image->SetFillAmount(0.25f);
    ExpectRect(image->FilledCanvasRect(), {0, 0}, {200, 20});  // no fill method: drawn whole
    image->SetFillMethod(engine::FillMethod::Horizontal);
    ExpectRect(image->FilledCanvasRect(), {0, 0}, {50, 20});
    const std::pair<float, float> clamps[] = {
        {-1.0f, 0.0f}, {1.5f, 1.0f}, {std::nanf(""), 0.0f}, {0.6f, 0.6f}};
    for (auto [in, out] : clamps) {
        image->SetFillAmount(in);
        EXPECT_EQ(image->FillAmount(), out) << in;
    }
}

}  // namespace

namespace {

// A backdrop lies over the whole screen as an overlay does, and its graphics come before those
// of every other canvas, whatever the sort orders.
TEST_F(LayoutTest, ABackdropIsLaidOutAsAnOverlayAndDrawnBeforeEveryOtherCanvas) {
    Screen::SetSize({1280, 720});
    Canvas* front = MakeCanvas(-5, "Front");
    Canvas* back = MakeCanvas(10, "Back");
    back->SetRenderMode(engine::RenderMode::ScreenSpaceBackdrop);
    auto* frontImage =
        MakeRect(front->GetEntity(), {0, 0}, {10, 10})->GetEntity().AddComponent<engine::Image>();
    RectTransform* backRect = MakeRect(back->GetEntity(), {100, 50}, {10, 10});
    auto* backImage = backRect->GetEntity().AddComponent<engine::Image>();
    EXPECT_EQ(Canvas::GraphicsInDrawOrder(*world), (std::vector<engine::Graphic*>{backImage, frontImage}));
    ExpectRect(back->RootRect(), {0, 0}, front->RootRect().max);
    ExpectRect(*backRect->ScreenRect(), glm::vec2(100, 50) * back->ScaleFactor(),
               glm::vec2(110, 60) * back->ScaleFactor());
    Screen::SetSize({1920, 1080});
}

}  // namespace

namespace {

TEST_F(LayoutTest, ARowLayoutSetsItsActiveChildrenSideBySideCentredInSiblingOrder) {
    Canvas* canvas = MakeCanvas();
    engine::Entity* holder = world->CreateEntity("Row", &canvas->GetEntity());
    holder->AddComponent<RectTransform>()->SetSizeDelta({1000, 200});
    auto* row = holder->AddComponent<engine::RowLayout>();
    row->spacing = 10;
    std::vector<RectTransform*> children;
    for (float width : {100.0f, 50.0f, 200.0f, 100.0f}) {
        auto* rect = world->CreateEntity("Slot", holder)->AddComponent<RectTransform>();
        rect->SetSizeDelta({width, 80});
        children.push_back(rect);
    }
    children[1]->GetEntity().SetActive(false);  // left out, its place closed up
    row->Arrange();
    EXPECT_EQ(children[0]->AnchoredPosition(), glm::vec2(-160, 0));
    EXPECT_EQ(children[2]->AnchoredPosition(), glm::vec2(0, 0));
    EXPECT_EQ(children[3]->AnchoredPosition(), glm::vec2(160, 0));
}

}  // namespace

namespace {

TEST_F(LayoutTest, AGridLayoutFillsRowsOfCellsWithItsActiveChildrenCentredAndWithoutGaps) {
    Canvas* canvas = MakeCanvas();
    engine::Entity* holder = world->CreateEntity("Grid", &canvas->GetEntity());
    holder->AddComponent<RectTransform>()->SetSizeDelta({1000, 600});
    auto* grid = holder->AddComponent<engine::GridLayout>();
    grid->columns = 3;
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    std::vector<RectTransform*> children;
    for (int i = 0; i < 6; ++i)
        children.push_back(world->CreateEntity("Cell", holder)->AddComponent<RectTransform>());
    children[1]->GetEntity().SetActive(false);  // left out: the next one takes its cell
    grid->Arrange();
    // Five cells: a full row of three over a row of two, each row filled from the left.
    const glm::vec2 expected[] = {{-110, 35}, {0, 35}, {110, 35}, {-110, -35}, {0, -35}};
    const int active[] = {0, 2, 3, 4, 5};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(children[static_cast<std::size_t>(active[k])]->AnchoredPosition(), expected[k]) << k;
        EXPECT_EQ(children[static_cast<std::size_t>(active[k])]->SizeDelta(), glm::vec2(100, 50));
    }
    // Fewer children than columns: one centred row.
    for (int i = 2; i < 6; ++i) children[static_cast<std::size_t>(i)]->GetEntity().SetActive(false);
    grid->Arrange();
    EXPECT_EQ(children[0]->AnchoredPosition(), glm::vec2(0, 0));
}

}  // namespace
