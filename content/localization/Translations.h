#pragma once
// Every text the game shows on a label, in the six interface languages, authored in one table.
// Scene and template builders hand a label its texts through Localize, which gives the label its
// own six translations, English to French.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/localization/Language.h"
#include "game/localization/Translation.h"

namespace engine {
class Label;
}
class LocalizationText;

class Translations {
public:
    struct Entry {
        std::string key;
        std::array<std::string, 6> texts;  // in Language order: English, Russian, ..., French
    };

    static const std::vector<Entry>& Table();
    // The six translations of a key, English to French; empty (with an error) for an unknown key.
    static std::vector<Translation> For(std::string_view key);
    // The key's text in one language; empty for an unknown key.
    static std::string Text(std::string_view key, Language language);
    // Places a LocalizationText beside the label, writing to it, with the key's translations.
    static LocalizationText* Localize(engine::Label& label, std::string_view key);

    static constexpr std::string_view kLoading = "Loading";
};
