#include <map>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/InputDevices.h"
#include "engine/ui/Label.h"

using engine::Button;
using engine::Canvas;
using engine::Color;
using engine::EventSystem;
using engine::Graphic;
using engine::Image;

namespace {

class EventSystemTest : public testing_support::UiFixture {
protected:
    EventSystem* events = MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    std::vector<std::string> clicks;

    Button* Listen(Button* button) {
        button->onClick.AddListener([this, button] { clicks.push_back(button->Name()); });
        return button;
    }
};

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverThePressedTarget) {
    Listen(MakeButton(canvas->GetEntity(), {0, 0}, {100, 100}, "A"));
    Listen(MakeButton(canvas->GetEntity(), {200, 0}, {100, 100}, "B"));
    const std::map<std::string, glm::vec2> at = {{"A", {50, 50}}, {"B", {250, 50}}, {"none", {150, 50}}};
    struct Case {
        const char* down;
        const char* up;
        std::vector<std::string> clicks;
    };
    const Case cases[] = {
        {"A", "A", {"A"}}, {"B", "B", {"B"}}, {"A", "B", {}}, {"A", "none", {}}, {"none", "A", {}},
    };
    for (const Case& c : cases) {
        clicks.clear();
        events->PointerDown(engine::PointerEventData::kMousePointerId, at.at(c.down));
        events->PointerUp(engine::PointerEventData::kMousePointerId, at.at(c.up));
        EXPECT_EQ(clicks, c.clicks) << c.down << " -> " << c.up;
    }
    // A release with no press before it clicks nothing.
    events->PointerUp(engine::PointerEventData::kMousePointerId, at.at("A"));
    EXPECT_EQ(clicks, std::vector<std::string>{});
}

// Records its frame hook, so a test sees where in the frame other things ran.
struct FrameProbe : engine::Component {
    std::vector<std::string>* order = nullptr;
    void OnFrame() override { order->push_back("frame hook"); }
};

TEST_F(EventSystemTest, FedPointersPressAndClickInTheFramesInputPhaseInTheOrderFed) {
    using engine::PointerInput;
    Button* a = Listen(MakeButton(canvas->GetEntity(), {0, 0}, {100, 100}, "A"));
    Listen(MakeButton(canvas->GetEntity(), {200, 0}, {100, 100}, "B"));
    std::vector<std::string> order;
    // The devices' pass was added with the event system: a later BeginFrame system comes after it.
    world->AddSystem(engine::Phase::BeginFrame, [&] { order.push_back("begin system"); });
    world->AddSystem(engine::Phase::Network, [&] { order.push_back("network"); });
    world->CreateEntity("Probe")->AddComponent<FrameProbe>()->order = &order;
    Step();
    order.clear();
    const double frameStart = world->GetTime().unscaledTime;
    double clickedAt = -1;
    a->onClick.AddListener([&] {
        order.push_back("click");
        clickedAt = world->GetTime().unscaledTime;
    });

    engine::InputDevices& devices = engine::InputDevices::Of(*world);
    devices.FeedPointer({PointerInput::Kind::Down, 0, {50, 50}});
    devices.FeedPointer({PointerInput::Kind::Up, 0, {50, 50}});
    devices.FeedPointer({PointerInput::Kind::Down, 1, {250, 50}});
    devices.FeedPointer({PointerInput::Kind::Move, 1, {260, 50}});
    devices.FeedPointer({PointerInput::Kind::Up, 1, {255, 40}});
    EXPECT_TRUE(clicks.empty()) << "fed pointers wait for the frame";
    EXPECT_FALSE(events->IsPointerDown(0));
    Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));
    // Inside the frame: after its clocks advanced, in the devices' pass, before the other phases.
    EXPECT_EQ(order, (std::vector<std::string>{"click", "begin system", "network", "frame hook"}));
    EXPECT_GT(clickedAt, frameStart);

    // A press held over frames drags on; its release a frame later still clicks.
    devices.FeedPointer({PointerInput::Kind::Down, 2, {50, 50}});
    Step();
    EXPECT_TRUE(events->IsPointerDown(2));
    devices.FeedPointer({PointerInput::Kind::Up, 2, {60, 60}});
    Step();
    EXPECT_FALSE(events->IsPointerDown(2));
    EXPECT_EQ(clicks.back(), "A");

    // Without an active event system fed pointers press nothing, and none are left for later.
    events->SetEnabled(false);
    devices.FeedPointer({PointerInput::Kind::Down, 0, {50, 50}});
    devices.FeedPointer({PointerInput::Kind::Up, 0, {50, 50}});
    Step();
    events->SetEnabled(true);
    Step();
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(EventSystemTest, TheTopmostTargetTakesThePressAndPanelsBlockWhatLiesBeneath) {
    Listen(MakeButton(canvas->GetEntity(), {0, 0}, {100, 100}, "Low"));
    Button* high =
        Listen(MakeButton(canvas->GetEntity(), {50, 0}, {100, 100}, "High"));  // later sibling: on top
    Tap(*events, {75, 50});
    Tap(*events, {25, 50});
    EXPECT_EQ(clicks, (std::vector<std::string>{"High", "Low"}));

    // A button that is not interactable still covers the one beneath.
    clicks.clear();
    high->SetInteractable(false);
    Tap(*events, {75, 50});
    EXPECT_TRUE(clicks.empty());
    // Hidden, it lets the press through.
    high->GetEntity().SetActive(false);
    Tap(*events, {75, 50});
    EXPECT_EQ(clicks, std::vector<std::string>{"Low"});

    // A panel on a canvas of a higher sort order, created first, covers both canvases' buttons;
    // one that is no raycast target does not.
    clicks.clear();
    Canvas* popup = MakeCanvas(1, "Popup");
    Image* panel = MakeRect(popup->GetEntity(), {0, 0}, {60, 60}, "Panel")->GetEntity().AddComponent<Image>();
    Tap(*events, {25, 50});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(events->RaycastTopmost({25, 50}), panel);
    panel->SetRaycastTarget(false);
    Tap(*events, {25, 50});
    EXPECT_EQ(clicks, std::vector<std::string>{"Low"});
    // A disabled canvas hides its tree from pointers.
    clicks.clear();
    panel->SetRaycastTarget(true);
    popup->SetEnabled(false);
    Tap(*events, {25, 50});
    EXPECT_EQ(clicks, std::vector<std::string>{"Low"});
}

TEST_F(EventSystemTest, PressesOnAChildReachTheButtonAbove) {
    Button* button = Listen(MakeButton(canvas->GetEntity(), {0, 0}, {200, 100}, "Play"));
    auto* text =
        MakeRect(button->GetEntity(), {0, 0}, {200, 100}, "Text")->GetEntity().AddComponent<engine::Label>();
    text->SetText("Play");
    Tap(*events, {100, 50});
    // Even a label that is a raycast target hands the press up to the button.
    text->SetRaycastTarget(true);
    Tap(*events, {100, 50});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Play"}));
}

TEST_F(EventSystemTest, EachPointerHoldsItsOwnPress) {
    Button* a = Listen(MakeButton(canvas->GetEntity(), {0, 0}, {100, 100}, "A"));
    Listen(MakeButton(canvas->GetEntity(), {200, 0}, {100, 100}, "B"));
    events->PointerDown(0, {50, 50});
    Tap(*events, {250, 50}, 1);
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
    EXPECT_EQ(a->CurrentState(), engine::SelectionState::Pressed);
    // The mouse going down and up elsewhere does not end the finger's press.
    Tap(*events, {500, 500});
    events->PointerUp(0, {50, 50});
    EXPECT_EQ(clicks, (std::vector<std::string>{"B", "A"}));
    EXPECT_FALSE(events->IsPointerDown(0));
}

TEST_F(EventSystemTest, ButtonsShowPressedAndDisabledAsTints) {
    Button* button = Listen(MakeButton(canvas->GetEntity(), {0, 0}, {100, 100}, "A"));
    Graphic* image = button->TargetGraphic();
    ASSERT_NE(image, nullptr);
    image->SetColor({1, 0, 0, 1});
    const engine::ColorBlock looks = button->Colors();
    EXPECT_EQ(image->DrawColor(), Color(1, 0, 0, 1));

    events->PointerDown(engine::PointerEventData::kMousePointerId, {50, 50});
    EXPECT_EQ(button->CurrentState(), engine::SelectionState::Pressed);
    EXPECT_EQ(image->DrawColor(), Color(1, 0, 0, 1) * looks.pressedColor);
    // Made non-interactable while held: it looks disabled and the release does not click.
    button->SetInteractable(false);
    EXPECT_EQ(image->Tint(), looks.disabledColor);
    events->PointerUp(engine::PointerEventData::kMousePointerId, {50, 50});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(image->Tint(), looks.disabledColor);
    button->SetInteractable(true);
    EXPECT_EQ(image->Tint(), looks.normalColor);
    // A press that slides off and is released elsewhere leaves it normal again.
    events->PointerDown(engine::PointerEventData::kMousePointerId, {50, 50});
    events->PointerUp(engine::PointerEventData::kMousePointerId, {500, 50});
    EXPECT_EQ(button->CurrentState(), engine::SelectionState::Normal);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, ATargetDestroyedOrHiddenDuringAPressGetsNothing) {
    Button* button = Listen(MakeButton(canvas->GetEntity(), {0, 0}, {100, 100}, "A"));
    events->PointerDown(engine::PointerEventData::kMousePointerId, {50, 50});
    engine::Destroy(&button->GetEntity());
    Step();
    events->PointerUp(engine::PointerEventData::kMousePointerId, {50, 50});
    EXPECT_TRUE(clicks.empty());

    Button* other = Listen(MakeButton(canvas->GetEntity(), {0, 0}, {100, 100}, "B"));
    events->PointerDown(3, {50, 50});
    other->GetEntity().SetActive(false);
    other->GetEntity().SetActive(true);
    events->PointerUp(3, {50, 50});
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});  // back in time: the press still counts
    events->PointerDown(3, {50, 50});
    other->GetEntity().SetActive(false);
    events->PointerUp(3, {50, 50});
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
}

TEST_F(EventSystemTest, ADisabledEventSystemReleasesItsPointersAndStopsBeingCurrent) {
    Button* button = Listen(MakeButton(canvas->GetEntity(), {0, 0}, {100, 100}, "A"));
    EventSystem* second = MakeEventSystem();
    EXPECT_EQ(EventSystem::Current(), second);
    second->PointerDown(0, {50, 50});
    EXPECT_EQ(button->CurrentState(), engine::SelectionState::Pressed);
    second->SetEnabled(false);
    EXPECT_EQ(button->CurrentState(), engine::SelectionState::Normal);
    EXPECT_FALSE(second->IsPointerDown(0));
    EXPECT_EQ(EventSystem::Current(), events);
    second->PointerUp(0, {50, 50});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, DrawOrderIsSortOrderThenHierarchy) {
    Canvas* top = MakeCanvas(5, "Top");
    Image* topImage = MakeRect(top->GetEntity(), {0, 0}, {10, 10})->GetEntity().AddComponent<Image>();
    Image* parent = MakeRect(canvas->GetEntity(), {0, 0}, {10, 10})->GetEntity().AddComponent<Image>();
    Image* child = MakeRect(parent->GetEntity(), {0, 0}, {10, 10})->GetEntity().AddComponent<Image>();
    Image* sibling = MakeRect(canvas->GetEntity(), {0, 0}, {10, 10})->GetEntity().AddComponent<Image>();
    Image* hidden = MakeRect(canvas->GetEntity(), {0, 0}, {10, 10})->GetEntity().AddComponent<Image>();
    hidden->SetEnabled(false);
    world->CreateEntity("NoRect", &canvas->GetEntity())->AddComponent<Image>();
    EXPECT_EQ(Canvas::GraphicsInDrawOrder(*world), (std::vector<Graphic*>{parent, child, sibling, topImage}));
    top->SetSortOrder(-1);
    EXPECT_EQ(Canvas::GraphicsInDrawOrder(*world), (std::vector<Graphic*>{topImage, parent, child, sibling}));
}

}  // namespace
