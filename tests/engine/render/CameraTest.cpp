// The camera: world points to screen pixels and back as rays, the screen's aspect, the main camera,
// and a world-space canvas pressed through the camera's matrix.
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiFixture.h"

using engine::Camera;
using engine::Screen;

namespace {

class CameraTest : public testing_support::UiFixture {
protected:
    Camera* MakeCamera(glm::vec3 position = glm::vec3(0), glm::vec3 euler = glm::vec3(0)) {
        engine::Entity* e = world->CreateEntity("Camera");
        e->Transform().SetPosition(position);
        e->Transform().SetEulerAngles(euler);
        return e->AddComponent<Camera>();
    }
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, WorldPointsLandOnTheScreenAsTheFieldOfViewAndAspectSay) {
    Camera* camera = MakeCamera({0, 1, -10});
    camera->fieldOfView = 60.0f;
    const float halfHeight = std::tan(glm::radians(30.0f)) * 10.0f;  // at 10 in front
    const float halfWidth = halfHeight * 1920.0f / 1080.0f;
    struct Case {
        glm::vec3 world, screen;
    };
    const Case cases[] = {
        {{0, 1, 0}, {960, 540, 10}},                // straight ahead: the centre
        {{0, 1 + halfHeight, 0}, {960, 1080, 10}},  // the top edge
        {{-halfWidth, 1, 0}, {0, 540, 10}},         // the left edge
        {{halfWidth / 2, 1 - halfHeight / 2, 0}, {1440, 270, 10}},
        {{0, 1, 20}, {960, 540, 30}},
    };
    for (const Case& c : cases) ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
    // Behind the camera: negative depth; level with it: zero depth, still finite.
    EXPECT_LT(camera->WorldToScreenPoint({0, 1, -20}).z, 0.0f);
    const glm::vec3 level = camera->WorldToScreenPoint({3, 1, -10});
    EXPECT_NEAR(level.z, 0.0f, 1e-5f);
    EXPECT_TRUE(std::isfinite(level.x) && std::isfinite(level.y));

    // A camera turned a quarter to the right looks along +X, and a wider screen widens the view.
    Camera* turned = MakeCamera({0, 0, 0}, {0, 90, 0});
    ExpectNear(turned->WorldToScreenPoint({5, 0, 0}), {960, 540, 5});
    EXPECT_GT(turned->WorldToScreenPoint({5, 0, -1}).x, 960.0f);  // -Z is on its right
    Screen::SetSize({1000, 1000});
    EXPECT_FLOAT_EQ(turned->Aspect(), 1.0f);
    ExpectNear(turned->WorldToScreenPoint({10, 0, -halfHeight}), {1000, 500, 10});
}

TEST_F(CameraTest, RaysThroughScreenPointsPassThroughTheWorldPointsShownThere) {
    Camera* camera = MakeCamera({2, 3, -4}, {20, -35, 5});
    const engine::Ray centre = camera->ScreenPointToRay({960, 540});
    ExpectNear(centre.direction, camera->Transform().Forward(), 1e-4f);
    for (const glm::vec3 p : {glm::vec3(0, 0, 5), glm::vec3(-3, 1, 8), glm::vec3(6, -2, 3)}) {
        const glm::vec3 screen = camera->WorldToScreenPoint(p);
        ASSERT_GT(screen.z, 0.0f);
        const engine::Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        const float along = glm::dot(p - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), p, 1e-3f);
        // It starts on the near plane.
        EXPECT_NEAR(glm::dot(ray.origin - camera->Transform().Position(), camera->Transform().Forward()),
                    camera->nearClipPlane, 1e-4f);
    }
    // Nonsense settings are brought into range rather than breaking the matrices.
    camera->fieldOfView = 0.0f;
    camera->nearClipPlane = -1.0f;
    camera->farClipPlane = std::nanf("");
    const glm::vec3 s = camera->WorldToScreenPoint({0, 0, 5});
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

TEST_F(CameraTest, TheMainCameraIsTheLastActivatedOneStillActive) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera();
    Camera* second = MakeCamera();
    EXPECT_EQ(Camera::Main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), first);
    second->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), second);
    engine::Destroy(&second->GetEntity());
    Step();
    EXPECT_EQ(Camera::Main(), first);
}

TEST_F(CameraTest, AWorldSpaceCanvasIsPressedWhereTheCameraShowsIt) {
    Camera* camera = MakeCamera({0, 0, -5});
    engine::Canvas* canvas = MakeCanvas();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    auto* area = canvas->GetEntity().AddComponent<engine::RectTransform>();
    area->SetSizeDelta({4, 2});  // 4 by 2 world units, centred on the canvas's entity
    canvas->GetEntity().Transform().SetPosition({1, 0.5f, 0});
    canvas->SetWorldCamera(camera->ViewProjectionMatrix());
    engine::Button* button = MakeButton(canvas->GetEntity(), {0, 0}, {1, 1}, "Sign");  // lower-right quarter
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    engine::EventSystem* events = MakeEventSystem();

    // The button's world centre (canvas min (-2,-1) + (0.5,0.5)) seen through the camera.
    const glm::vec3 centre = canvas->GetEntity().Transform().TransformPoint({-1.5f, -0.5f, 0});
    const glm::vec3 onScreen = camera->WorldToScreenPoint(centre);
    ExpectNear(
        glm::vec3(button->GetEntity().GetComponent<engine::RectTransform>()->ScreenRect()->Center(), 5),
        onScreen, 0.5f);
    Tap(*events, glm::vec2(onScreen));
    EXPECT_EQ(clicks, 1);
    Tap(*events, glm::vec2(camera->WorldToScreenPoint(centre + glm::vec3(1.0f, 0, 0))));  // beside it
    EXPECT_EQ(clicks, 1);
}

}  // namespace
