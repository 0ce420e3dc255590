#include "content/localization/Translations.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "game/localization/LocalizationText.h"

const std::vector<Translations::Entry>& Translations::Table() {
    static const std::vector<Entry> table = {
        // The loading screen, under its progress bar.
        {std::string(kLoading),
         {"Loading...", "Загрузка...", "Yükleniyor...", "Cargando...", "Carregando...", "Chargement..."}},
    };
    return table;
}

std::vector<Translation> Translations::For(std::string_view key) {
    const auto& table = Table();
    const auto entry = std::find_if(table.begin(), table.end(), [&](const Entry& e) { return e.key == key; });
    if (entry == table.end()) {
        engine::Log::Error(engine::Str("Translations: no texts for '", key, "'"));
        return {};
    }
    std::vector<Translation> out;
    for (Language language : kLanguages) out.emplace_back(language, entry->texts[static_cast<int>(language)]);
    return out;
}

LocalizationText* Translations::Localize(engine::Label& label, std::string_view key) {
    auto* text = label.GetEntity().AddComponent<LocalizationText>();
    text->_text = &label;
    text->_translations = For(key);
    return text;
}
