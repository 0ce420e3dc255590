#pragma once
// Shows the lobby's session rows a page at a time: the rows (the children of its element, in
// sibling order) stand in a column from its top, `rowsPerPage` of them, the others hidden; the
// previous and next buttons turn the pages and are usable only where there is a page to turn to,
// and a hint shows while there is no row at all. It places the rows every late frame, so a row made
// or removed in a frame has its place before that frame is drawn or pressed.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class SessionListPages : public engine::Component {
public:
    int rowsPerPage = 5;
    float spacing = 10.0f;  // canvas units between rows
    engine::Ref<engine::Button> previousButton;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Entity> emptyHint;

    int FirstShown() const { return first_; }
    void PreviousPage();
    void NextPage();
    // Places the rows now.
    void Arrange();

    void OnFirstFrame() override;
    void OnLateFrame() override { Arrange(); }

private:
    int first_ = 0;
    int count_ = 0;
};
