// Drags through the event system: begin, drag and end reach the target chosen at the press, per
// pointer, wherever the pointer goes; and the focus that typed text follows.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/TextEditHandler.h"

using engine::EventSystem;
using engine::PointerEventData;

namespace {

std::string At(glm::vec2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }

// Records every pointer event it declares, with the pointer, the position and the delta.
class Recorder : public engine::Component,
                 public engine::PointerDownHandler,
                 public engine::PointerUpHandler,
                 public engine::BeginDragHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler {
public:
    std::vector<std::string>* log = nullptr;
    void Note(const char* what, const PointerEventData& d) {
        log->push_back(Name() + " " + what + " #" + std::to_string(d.pointerId) + " " + At(d.position) +
                       " d" + At(d.delta));
    }
    void OnPointerDown(const PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(const PointerEventData& d) override { Note("up", d); }
    void OnBeginDrag(const PointerEventData& d) override { Note("begin", d); }
    void OnDrag(const PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(const PointerEventData& d) override { Note("end", d); }
};

// Drags only: presses on it reach nothing else.
class DragOnly : public engine::Component, public engine::DragHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnDrag(const PointerEventData& d) override { log->push_back(Name() + " drag " + At(d.position)); }
};

class DragTest : public testing_support::UiFixture {
protected:
    EventSystem* events = MakeEventSystem();
    engine::Canvas* canvas = MakeCanvas();
    std::vector<std::string> log;
    // The world goes first: its event system lets go of held pointers, and the recorders note it.
    void TearDown() override { world.reset(); }

    template <class T = Recorder>
    T* Make(glm::vec2 min, glm::vec2 size, const char* name, engine::Entity* parent = nullptr) {
        engine::Entity& e = MakeRect(parent ? *parent : canvas->GetEntity(), min, size, name)->GetEntity();
        e.AddComponent<engine::Image>();
        T* r = e.AddComponent<T>();
        r->log = &log;
        return r;
    }
};

TEST_F(DragTest, PressDragAndReleaseReachThePressedTargetWhereverThePointerGoes) {
    Make({0, 0}, {100, 100}, "A");
    Make({200, 0}, {100, 100}, "B");
    events->PointerDown(0, {50, 50});
    EXPECT_FALSE(events->IsDragging(0));
    events->PointerMove(0, {50, 50});  // no movement: no drag
    events->PointerMove(0, {60, 55});
    EXPECT_TRUE(events->IsDragging(0));
    events->PointerMove(0, {250, 50});  // over B: still A's drag
    events->PointerUp(0, {400, 40});    // released elsewhere: moved there first
    EXPECT_EQ(log, (std::vector<std::string>{"A down #0 50,50 d0,0", "A begin #0 60,55 d10,5",
                                             "A drag #0 60,55 d10,5", "A drag #0 250,50 d190,-5",
                                             "A drag #0 400,40 d150,-10", "A up #0 400,40 d0,0",
                                             "A end #0 400,40 d0,0"}));
    // A press and release in place is no drag at all; moves of a pointer that is not down go nowhere.
    log.clear();
    events->PointerMove(0, {250, 50});
    Tap(*events, {250, 50}, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"B down #0 250,50 d0,0", "B up #0 250,50 d0,0"}));
}

TEST_F(DragTest, EachPointerDragsItsOwnTarget) {
    Make({0, 0}, {100, 100}, "Stick");
    Make({1000, 0}, {900, 1000}, "Look");
    events->PointerDown(0, {50, 50});
    events->PointerDown(1, {1500, 500});
    events->PointerMove(1, {1520, 500});
    events->PointerMove(0, {70, 50});
    events->PointerUp(1, {1520, 500});
    EXPECT_FALSE(events->IsPointerDown(1));
    EXPECT_TRUE(events->IsDragging(0));
    events->PointerMove(0, {90, 50});
    EXPECT_EQ(log,
              (std::vector<std::string>{
                  "Stick down #0 50,50 d0,0", "Look down #1 1500,500 d0,0", "Look begin #1 1520,500 d20,0",
                  "Look drag #1 1520,500 d20,0", "Stick begin #0 70,50 d20,0", "Stick drag #0 70,50 d20,0",
                  "Look up #1 1520,500 d0,0", "Look end #1 1520,500 d0,0", "Stick drag #0 90,50 d20,0"}));
}

TEST_F(DragTest, TheDragTargetIsTheFirstDragHandlerAboveThePressAndMayDifferFromThePressTarget) {
    DragOnly* zone = Make<DragOnly>({0, 0}, {400, 400}, "Zone");
    engine::Button* button = MakeButton(zone->GetEntity(), {0, 0}, {100, 100}, "Button");
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    events->PointerDown(0, {50, 50});
    events->PointerMove(0, {60, 50});
    events->PointerUp(0, {60, 50});  // still over the button: it clicks, the zone was dragged
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, std::vector<std::string>{"Zone drag 60,50"});
    // Nothing above the hit graphic drags: moves go nowhere.
    log.clear();
    Make<DragOnly>({1000, 0}, {100, 100}, "Other")->SetEnabled(false);
    events->PointerDown(0, {1050, 50});
    events->PointerMove(0, {1060, 50});
    EXPECT_FALSE(events->IsDragging(0));
    events->PointerUp(0, {1060, 50});
    EXPECT_TRUE(log.empty());
}

TEST_F(DragTest, AHiddenTargetGetsNoMoreDragEventsAndADisabledSystemEndsEveryDrag) {
    Recorder* a = Make({0, 0}, {100, 100}, "A");
    events->PointerDown(0, {50, 50});
    events->PointerMove(0, {60, 50});
    a->GetEntity().SetActive(false);
    events->PointerMove(0, {70, 50});
    events->PointerUp(0, {70, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"A down #0 50,50 d0,0", "A begin #0 60,50 d10,0",
                                             "A drag #0 60,50 d10,0"}));

    log.clear();
    a->GetEntity().SetActive(true);
    events->PointerDown(2, {50, 50});
    events->PointerMove(2, {40, 50});
    events->SetEnabled(false);
    EXPECT_FALSE(events->IsPointerDown(2));
    events->PointerMove(2, {30, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"A down #2 50,50 d0,0", "A begin #2 40,50 d-10,0",
                                             "A drag #2 40,50 d-10,0", "A up #2 40,50 d0,0",
                                             "A end #2 40,50 d0,0"}));
}

// Takes text while focused and records what it is told.
class Field : public engine::Component, public engine::PointerClickHandler, public engine::TextEditHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerClick(const PointerEventData&) override { EventSystem::Current()->SetFocus(this); }
    void OnTextTyped(std::string_view t) override { log->push_back(Name() + " typed " + std::string(t)); }
    void OnEditKey(engine::EditKey k) override { log->push_back(Name() + " key " + std::to_string(int(k))); }
    void OnFocusLost() override { log->push_back(Name() + " lost"); }
};

TEST_F(DragTest, TypedTextReachesOnlyTheFocusedElementUntilAPressElsewhere) {
    Field* name = Make<Field>({0, 0}, {300, 60}, "Name");
    Field* room = Make<Field>({0, 100}, {300, 60}, "Room");
    Make({1000, 0}, {100, 100}, "Elsewhere");
    events->TypeText("lost");  // nothing has the focus
    EXPECT_FALSE(events->WantsTextInput());
    Tap(*events, CentreOf(*name));
    EXPECT_EQ(events->Focused(), name);
    events->TypeText("Bö");
    events->PressEditKey(engine::EditKey::Backspace);
    Tap(*events, CentreOf(*name));  // pressing it again keeps the focus
    Tap(*events, CentreOf(*room));
    events->TypeText("x");
    events->PointerDown(0, {1050, 50});  // a press on anything else takes the focus away
    EXPECT_FALSE(events->WantsTextInput());
    events->TypeText("y");
    EXPECT_EQ(log, (std::vector<std::string>{"Name typed Bö", "Name key 0", "Name lost", "Room typed x",
                                             "Room lost", "Elsewhere down #0 1050,50 d0,0"}));
    // Only an element that takes text can have the focus; a hidden one does not keep it.
    {
        engine::LogCapture warnings;
        events->SetFocus(events);
        EXPECT_TRUE(warnings.Contains(engine::LogLevel::Warning, "takes no text"));
    }
    EXPECT_EQ(events->Focused(), nullptr);
    events->SetFocus(room);
    room->GetEntity().SetActive(false);
    EXPECT_FALSE(events->WantsTextInput());
}

}  // namespace
