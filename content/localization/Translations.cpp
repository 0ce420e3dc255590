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
        // The settings panel.
        {"Settings", {"Settings", "Настройки", "Ayarlar", "Ajustes", "Configurações", "Paramètres"}},
        {"Music", {"Music", "Музыка", "Müzik", "Música", "Música", "Musique"}},
        {"Sounds", {"Sounds", "Звуки", "Sesler", "Sonidos", "Sons", "Sons"}},
        {"Sensitivity", {"Sensitivity", "Чувствительность", "Hassasiyet", "Sensibilidad", "Sensibilidade", "Sensibilité"}},
        {"MusicTrack", {"Track", "Трек", "Parça", "Pista", "Faixa", "Piste"}},
        // The level's pause panel and result screen.
        {"Pause", {"Pause", "Пауза", "Duraklat", "Pausa", "Pausa", "Pause"}},
        {"Continue", {"Continue", "Продолжить", "Devam", "Continuar", "Continuar", "Continuer"}},
        {"Menu", {"Menu", "Меню", "Menü", "Menú", "Menu", "Menu"}},
        {"Victory", {"Victory!", "Победа!", "Zafer!", "¡Victoria!", "Vitória!", "Victoire !"}},
        {"Defeat", {"Defeat", "Поражение", "Yenilgi", "Derrota", "Derrota", "Défaite"}},
        {"Reward", {"Reward", "Награда", "Ödül", "Recompensa", "Recompensa", "Récompense"}},
        {"VictoryBonus", {"Victory bonus", "Бонус за победу", "Zafer bonusu", "Bono de victoria", "Bônus de vitória", "Bonus de victoire"}},
        {"Claim", {"Claim", "Забрать", "Al", "Reclamar", "Resgatar", "Réclamer"}},
        {"NoThanks", {"No, thanks", "Нет, спасибо", "Hayır, teşekkürler", "No, gracias", "Não, obrigado", "Non merci"}},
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
