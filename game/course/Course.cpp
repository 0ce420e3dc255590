// The obstacle course's pieces.
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/EntryPoint.h"
#include "game/course/Checkpoint.h"
#include "game/course/CheckpointCounter.h"
#include "game/course/Coin.h"
#include "game/course/GameTimer.h"
#include "game/course/KeysChecker.h"
#include "game/course/LeaderbordTrigger.h"
#include "game/currency/CurrencyCounter.h"
#include "game/hud/GameOver.h"
#include "game/persistence/DataExtentions.h"
#include "game/persistence/Progress.h"

namespace {
// The current amount comes first: 3 of 5 gives "3/5". The checkpoint label and the key label share
// this form.
std::string Fraction(int current, int max) { return std::to_string(current) + "/" + std::to_string(max); }
}  // namespace

void Checkpoint::Construct(CheckpointCounter&, GameTimer&) {}
void Checkpoint::Save() {}
void Checkpoint::OnTriggerEnter(engine::Collider&) {}

// OnTrigger is raised before the counter is filled, so its listeners still see the old count.
// Entering again raises it again, while filling a full counter changes nothing.
void FinalCheckPoint::OnTriggerEnter(engine::Collider&) {
    OnTrigger.Invoke();
    if (CheckpointCounter* counter = _counter.Get())
        counter->FillCounter();
    else
        engine::Log::Warning("FinalCheckPoint: " + Name() + " has no checkpoint counter");
}

void CheckpointCounter::Construct(int current, int max, GameOver* victory) {
    _current = current;
    _max = max;
    _victory = victory;
    Draw();
}
void CheckpointCounter::AddCheckpoint() {
    ++_current;
    Draw();
}
void CheckpointCounter::FillCounter() {
    _current = _max;
    Draw();
}
void CheckpointCounter::Draw() {
    // With no label to draw on, only the drawing is skipped; the two numbers are still kept.
    if (engine::Label* label = _counter.Get()) label->SetText(Fraction(_current, _max));
}

void Coin::Construct(std::shared_ptr<CurrencyCounter> currencyCounter, std::function<void()> OnTake) {
    _currencyCounter = std::move(currencyCounter);
    // The callback joins the listeners that the scene already bound to OnTakeCoin; it replaces
    // none of them.
    if (OnTake) OnTakeCoin.AddListener(*this, std::move(OnTake));
}
void Coin::OnFrame() {
    if (engine::Entity* coin = _coinObject.Get())
        coin->Transform().Rotate({0.0f, _coinRotationSpeed * engine::Time::DeltaTime(), 0.0f});
}
void Coin::OnTriggerEnter(engine::Collider&) {
    if (!_currencyCounter) {
        engine::Log::Warning("Coin: " + Name() + " has no currency counter; it pays nothing");
        return;
    }
    // Pays before raising, so a listener of OnTakeCoin that reads the counter finds the coin
    // already added.
    _currencyCounter->AddCurrency(_currencyCount);
    OnTakeCoin.Invoke();
}

// Counting goes on from the given time: Construct(65) followed by ten seconds of play leaves
// GameTime at 75.
void GameTimer::Construct(float time) {
    _time = time;
    _isTick = true;
    Draw();
}
// Only the ticking ends; the time reached stays readable through GameTime, and another Construct
// starts the clock again.
void GameTimer::StopTimer() { _isTick = false; }
void GameTimer::OnFrame() {
    if (!_isTick) return;
    _time += engine::Time::DeltaTime();
    Draw();
}
void GameTimer::Draw() {
    if (engine::Label* label = _timerText.Get()) label->SetText(DataExtentions::ToTime(_time));
}

void KeysChecker::CheckKeys() {
    EntryPoint* root = EntryPoint::Instance();
    if (!root) {
        engine::Log::Warning("KeysChecker: no composition root; no saved keys to check");
        return;
    }
    // Read afresh on every call, so a later check sees newly saved keys. With 2 saved and 3
    // required the label shows "2/3" and nothing opens; at 3 the event is raised, and again on
    // each further check.
    const int keys = root->Progress().globalProgress.keysCount;
    if (engine::Label* label = _keysCounterText.Get()) label->SetText(Fraction(keys, _requireKeys));
    if (keys >= _requireKeys) OnKeysCollected.Invoke();
}

void LeaderbordTrigger::OnTriggerEnter(engine::Collider&) { engine::Log::Info("Leaderboard"); }
void LeaderbordTrigger::OpenLeaderboard() {
    GetWorld().SetTimeScale(0.0f);
    // The pause above does not depend on the composition root; without one, only the cursor stays
    // as it was.
    if (EntryPoint* root = EntryPoint::Instance()) root->Cursor().Unlock();
}
void LeaderbordTrigger::CloseLeaderboard() {
    // Sets normal speed outright instead of restoring the scale that was in force before opening.
    GetWorld().SetTimeScale(1.0f);
    if (EntryPoint* root = EntryPoint::Instance()) root->Cursor().Lock();
}
