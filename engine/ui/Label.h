#pragma once
// A line or block of UTF-8 text in the label's colour, with colour tags (RichText.h) for parts of
// it. Labels are not raycast targets unless asked, so text laid over a button never swallows
// its presses.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Label : public Graphic {
public:
    Label() : Graphic(false) {}

    // The text as set, tags included.
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // The text split at its colour tags.
    const std::vector<TextRun>& Runs() const { return runs_; }
    // The text without its tags.
    std::string PlainText() const;
    // The colour a run is drawn in: its tag's colour or the label's, times the tint.
    Color RunColor(const TextRun& run) const { return run.color.value_or(GetColor()) * Tint(); }

    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

private:
    std::string text_;
    std::vector<TextRun> runs_;
    float fontSize_ = 36.0f;
    TextAlignment alignment_ = TextAlignment::UpperLeft;
};

}  // namespace engine
