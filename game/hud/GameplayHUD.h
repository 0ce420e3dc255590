#pragma once
// The level canvas's root: the key and hider counter views, the caught feed, the flask view and
// the result screen, all set in the canvas template.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/currency/CurrencyCounterView.h"
#include "game/hud/CatcherView.h"
#include "game/hud/CounterView.h"
#include "game/hud/GameOver.h"

class GameplayHUD : public engine::Component {
public:
    engine::Ref<CounterView> _peopleCounterView;
    engine::Ref<CounterView> _keyCounterView;
    engine::Ref<CatcherView> _catcherView;
    engine::Ref<CurrencyCounterView> _flaskCounter;
    engine::Ref<::GameOver> _gameOver;

    // nullptr when the template left one out (or it was destroyed).
    CounterView* PeopleCounter() const { return _peopleCounterView.Get(); }
    CounterView* KeyCounter() const { return _keyCounterView.Get(); }
    CatcherView* Catcher() const { return _catcherView.Get(); }
    CurrencyCounterView* FlaskCounter() const { return _flaskCounter.Get(); }
    ::GameOver* GameOver() const { return _gameOver.Get(); }
};
