#pragma once
// The caught feed: on every change of the hider counter a row with a name drawn from the feed's
// list and the word "caught" in the current language. A name is not drawn twice in a level until
// every name has been used.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/localization/Language.h"

class Counter;
class CatcherRow;

class CatcherView : public engine::Component {
public:
    // The row template (its root carries a CatcherRow), set in the canvas.
    std::shared_ptr<engine::ObjectTemplate> _catcherRow;

    static const std::vector<std::string>& Nicks();
    static const std::map<Language, std::string>& Messages();

    void Construct(std::shared_ptr<Counter> counter);
    void ShowCatchMessage(int current, int max);

    // The names not drawn yet.
    const std::vector<std::string>& RemainingNicks() const { return _nicks; }

    void OnCreate() override;
    void OnDestroyed() override;

private:
    std::vector<std::string> _nicks;
    std::shared_ptr<Counter> counter_;
    engine::Subscription following_;
};
