/*
 * Turns each change of the followed counter into one feed row. The change event leads to
 * ShowCatchMessage, which draws a name from the remaining ones, picks the word for the current
 * language and hands both to CatcherRow. The remaining names last as long as the view, so a new
 * Construct does not refill them.
 */
#include "game/hud/CatcherView.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/EntryPoint.h"
#include "game/hud/CatcherRow.h"
#include "game/localization/LocalizationService.h"
#include "game/rules/Counter.h"

const std::vector<std::string>& CatcherView::Nicks() {
    static const std::vector<std::string> nicks = {"BOB",  "ALEX",  "JOHN", "SAM",  "TEDDY",
                                                   "BILL", "SIMON", "LORA", "SARA", "KATE",
                                                   "JADE", "POLLY", "DEN",  "RICK", "LORY"};
    return nicks;
}

const std::map<Language, std::string>& CatcherView::Messages() {
    static const std::map<Language, std::string> messages = {
        {Language::English, "CAUGHT!"},       {Language::Russian, "ПОЙМАН!"},
        {Language::Turkish, "YAKALANMIŞ!"},   {Language::Spanish, "¡ATRAPÓ!"},
        {Language::Portuguese, "CAPTURADO!"}, {Language::French, "ATTRAPÉ!"},
    };
    return messages;
}

void CatcherView::OnCreate() { _nicks = Nicks(); }

void CatcherView::Construct(std::shared_ptr<Counter> counter) {
    // Dropped first, so the view never follows two counters; a null counter leaves it following
    // none.
    following_.Reset();
    counter_ = std::move(counter);
    if (counter_)
        following_ =
            counter_->OnChange.Subscribe([this](int current, int max) { ShowCatchMessage(current, max); });
}

void CatcherView::ShowCatchMessage(int /*current*/, int /*max*/) {
    // With 15 names the sixteenth catch finds the list empty and refills it, which also keeps the
    // range below from being empty.
    if (_nicks.empty()) _nicks = Nicks();  // more catches than names: start the list again
    const int index = engine::Random::Range(0, static_cast<int>(_nicks.size()));
    const std::string nick = _nicks[static_cast<std::size_t>(index)];
    // Erased before the template check, so a catch that cannot be shown still uses up its name.
    _nicks.erase(_nicks.begin() + index);

    Language language = Language::English;
    if (auto* root = EntryPoint::Instance())
        if (auto* localization = root->LocalizationService()) language = localization->Current();
    auto word = Messages().find(language);
    // A language without an entry falls back to English.
    if (word == Messages().end()) word = Messages().find(Language::English);

    if (!_catcherRow) {
        engine::Log::Warning("CatcherView: no row template; the catch of " + nick + " is not shown");
        return;
    }
    CatcherRow::ShowCatcherRow(*_catcherRow, nick, word->second, Transform());
}

void CatcherView::OnDestroyed() { following_.Reset(); }
