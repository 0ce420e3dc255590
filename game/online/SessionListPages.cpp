/*
 * Pages the session rows from two numbers: the index of the first row shown and the row count
 * found by the last Arrange. The buttons only move that index; Arrange then recounts the children,
 * corrects the index, places the visible rows and updates the buttons and the hint.
 */
#include "game/online/SessionListPages.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

void SessionListPages::OnFirstFrame() {
    if (previousButton) previousButton->onClick.AddListener(*this, [this] { PreviousPage(); });
    if (nextButton) nextButton->onClick.AddListener(*this, [this] { NextPage(); });
    Arrange();
}

void SessionListPages::PreviousPage() {
    first_ = std::max(0, first_ - std::max(1, rowsPerPage));
    Arrange();
}

void SessionListPages::NextPage() {
    if (first_ + rowsPerPage < count_) first_ += std::max(1, rowsPerPage);
    Arrange();
}

void SessionListPages::Arrange() {
    std::vector<engine::RectTransform*> rows;
    // A row awaiting destruction is still among the children; skipping it keeps it from taking up
    // a place or being counted.
    for (engine::Transform* child : Transform().Children())
        if (!child->GetEntity().IsDestroyPending())
            if (auto* rect = child->GetEntity().GetComponent<engine::RectTransform>()) rows.push_back(rect);
    count_ = static_cast<int>(rows.size());
    // At least 1, because the fallback divides by it. With 5 a page and first_ at 10, dropping to
    // 10 rows gives (10 - 1) / 5 * 5 = 5; with no rows the result is 0.
    const int perPage = std::max(1, rowsPerPage);
    // A page emptied by removed rows falls back to the last page that has some.
    if (first_ >= count_) first_ = std::max(0, (count_ - 1) / perPage * perPage);
    float top = 0.0f;
    for (int i = 0; i < count_; ++i) {
        engine::RectTransform* rect = rows[static_cast<std::size_t>(i)];
        const bool shown = i >= first_ && i < first_ + perPage;
        // Arrange runs every late frame, so the active state is set only when it changes.
        if (rect->GetEntity().ActiveSelf() != shown) rect->GetEntity().SetActive(shown);
        if (!shown) continue;
        const glm::vec2 size = rect->SizeDelta();
        rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        // The position is that of the pivot, measured from the top centre. A first row 40 high
        // with its pivot at 0.5 sits at -20, and with spacing 10 the next row's top is -50.
        rect->SetAnchoredPosition({0.0f, top - size.y * (1.0f - rect->Pivot().y)});
        top -= size.y + spacing;
    }
    if (previousButton) previousButton->SetInteractable(first_ > 0);
    if (nextButton) nextButton->SetInteractable(first_ + perPage < count_);
    if (emptyHint && emptyHint->ActiveSelf() != (count_ == 0)) emptyHint->SetActive(count_ == 0);
}
