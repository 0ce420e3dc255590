#include "engine/ui/RichText.h"

namespace engine {

namespace {
constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

void Append(std::vector<TextRun>& runs, std::string_view text, const std::optional<Color>& color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color)
        runs.back().text += text;
    else
        runs.push_back(TextRun{std::string(text), color});
}
}  // namespace

std::vector<TextRun> ParseColorTags(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Color> open;
    auto current = [&]() -> std::optional<Color> {
        if (open.empty()) return std::nullopt;
        return open.back();
    };
    std::size_t plainStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::string_view rest = text.substr(i);
        std::size_t tagLength = 0;
        std::optional<Color> opened;
        bool closes = false;
        if (rest.starts_with(kClose) && !open.empty()) {
            tagLength = kClose.size();
            closes = true;
        } else if (rest.starts_with(kOpen)) {
            const std::size_t end = rest.find('>');
            if (end != std::string_view::npos) {
                opened = ParseHexColor(rest.substr(kOpen.size(), end - kOpen.size()));
                if (opened) tagLength = end + 1;
            }
        }
        if (tagLength == 0) {  // not a tag we know: plain text
            ++i;
            continue;
        }
        Append(runs, text.substr(plainStart, i - plainStart), current());
        if (closes)
            open.pop_back();
        else
            open.push_back(*opened);
        i += tagLength;
        plainStart = i;
    }
    Append(runs, text.substr(plainStart), current());
    return runs;
}

}  // namespace engine
