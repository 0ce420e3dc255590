#include "engine/ui/Label.h"

namespace engine {

void Label::SetText(std::string text) {
    text_ = std::move(text);
    runs_ = ParseColorTags(text_);
}

std::string Label::PlainText() const {
    std::string out;
    for (const TextRun& run : runs_) out += run.text;
    return out;
}

}  // namespace engine
