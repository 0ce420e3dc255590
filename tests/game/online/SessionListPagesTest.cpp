// The session list's pages: which rows show where, the page buttons, the hint of an empty list,
// and a page emptied by removed rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/online/SessionListPages.h"
#include "support/WorldFixture.h"

namespace {

// Builds a list with three rows to a page, two buttons and a hint, then reads back which rows are
// active after rows are added, removed or paged through. Rows are made as children of the list,
// and a Step follows each change to them before anything is checked. The tests name rows by their
// index in `rows`, which keeps a slot for a destroyed row, so the numbers never shift.
class SessionListPagesTest : public testing_support::WorldFixture {
protected:
    SessionListPages* pages = nullptr;
    std::vector<engine::Ref<engine::Entity>> rows;

    engine::Entity* Ui(const std::string& name, engine::Entity* parent = nullptr) {
        engine::Entity* e = world->CreateEntity(name, parent);
        // The height of 50 enters the positions checked with Top.
        e->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 50});
        return e;
    }
    void SetUp() override {
        engine::Entity* list = Ui("List");
        pages = list->AddComponent<SessionListPages>();
        pages->rowsPerPage = 3;
        pages->spacing = 10;
        pages->previousButton = Ui("Previous")->AddComponent<engine::Button>();
        pages->nextButton = Ui("Next")->AddComponent<engine::Button>();
        pages->emptyHint = Ui("Hint");
        Step();
    }
    void AddRows(int n) {
        // Names go on from rows.size(), so a second call would not repeat a name.
        for (int i = 0; i < n; ++i)
            rows.emplace_back(Ui("Row" + std::to_string(rows.size()), &pages->GetEntity()));
        Step();
    }
    // The indices of the rows shown, in order.
    std::vector<int> Shown() const {
        std::vector<int> out;
        // The reference is tested first: a destroyed row still has its slot here but no entity to
        // ask.
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i] && rows[i]->ActiveSelf() && !rows[i]->IsDestroyPending())
                out.push_back(static_cast<int>(i));
        return out;
    }
    float Top(int i) const { return rows[i]->GetComponent<engine::RectTransform>()->AnchoredPosition().y; }
};

TEST_F(SessionListPagesTest, RowsStandInAColumnAPageAtATimeAndTheButtonsTurnOnlyWhereThereIsAPage) {
    EXPECT_TRUE(pages->emptyHint->ActiveSelf());
    AddRows(7);
    EXPECT_FALSE(pages->emptyHint->ActiveSelf());
    struct Page {
        std::vector<int> shown;
        bool previous, next;
    };
    // Seven rows at three a page make pages of 3, 3 and 1.
    const Page expected[] = {{{0, 1, 2}, false, true}, {{3, 4, 5}, true, true}, {{6}, true, false}};
    for (const Page& page : expected) {
        EXPECT_EQ(Shown(), page.shown);
        EXPECT_EQ(pages->previousButton->IsInteractable(), page.previous);
        EXPECT_EQ(pages->nextButton->IsInteractable(), page.next);
        // The third pass presses Next on the last page too; the check after the loop shows that
        // this press leads nowhere.
        pages->nextButton->onClick.Invoke();
    }
    EXPECT_EQ(Shown(), std::vector<int>{6}) << "no page after the last";
    pages->previousButton->onClick.Invoke();
    EXPECT_EQ(Shown(), (std::vector<int>{3, 4, 5}));
    // From the list's top down, one row's height and the spacing apart.
    EXPECT_FLOAT_EQ(Top(3), -25.0f);
    // A row is 50 high and the spacing is 10, so each stands 60 below the one before: -25, -85,
    // -145.
    EXPECT_FLOAT_EQ(Top(4), -85.0f);
    EXPECT_FLOAT_EQ(Top(5), -145.0f);
}

TEST_F(SessionListPagesTest, APageEmptiedByRemovedRowsFallsBackToTheLastPageThatHasSome) {
    AddRows(7);
    pages->NextPage();
    pages->NextPage();
    ASSERT_EQ(Shown(), std::vector<int>{6});
    // Five rows are left, enough for {0, 1, 2} and {3, 4}, so the third page being shown no longer
    // exists.
    world->Destroy(rows[6].Get());
    world->Destroy(rows[5].Get());
    Step();
    EXPECT_EQ(Shown(), (std::vector<int>{3, 4}));
    // Rows 5 and 6 are already gone, so the loop stops before them.
    for (int i = 0; i < 5; ++i) world->Destroy(rows[i].Get());
    Step();
    EXPECT_TRUE(pages->emptyHint->ActiveSelf());
    EXPECT_FALSE(pages->nextButton->IsInteractable());
    EXPECT_FALSE(pages->previousButton->IsInteractable());
}

}  // namespace
