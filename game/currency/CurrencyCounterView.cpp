/*
 * Binds a label and an icon to a shared counter: Construct sets the look, draws the present amount
 * and then redraws on each OnChanged. The view shares ownership of the counter, so the counter
 * outlives the subscription made on it.
 */
#include "game/currency/CurrencyCounterView.h"

#include "engine/core/Log.h"
#include "game/core/EntryPoint.h"
#include "game/currency/CurrencyConfigs.h"
#include "game/currency/CurrencyCounter.h"
#include "game/persistence/DataExtentions.h"

void CurrencyCounterView::Construct(std::shared_ptr<CurrencyCounter> counter, PriceType priceType) {
    counter_ = std::move(counter);
    SetDefaultValues(priceType);
    if (!counter_) {
        // Drops the subscription to an earlier counter, which would otherwise go on drawing its
        // amounts here.
        following_.Reset();
        engine::Log::Warning(engine::Str("CurrencyCounterView '", Name(), "': no counter to show"));
        return;
    }
    // OnChanged reports only later changes, so the present amount has to be drawn by hand first.
    DrawCurrency(counter_->Currency());
    following_ = counter_->OnChanged.Subscribe([this](int amount) { DrawCurrency(amount); });
}

void CurrencyCounterView::SetDefaultValues(PriceType priceType) {
    const EntryPoint* root = EntryPoint::Instance();
    const CurrencyConfigs* configs = root ? root->CurrencyConfigs() : nullptr;
    if (!configs) {
        engine::Log::Warning(engine::Str("CurrencyCounterView '", Name(), "': no currency configs"));
        return;
    }
    // The video look is the starting choice, and the two currencies below override it.
    std::shared_ptr<const engine::Sprite> sprite = configs->videoSprite;
    engine::Color32 color = configs->videoColor;
    if (priceType == PriceType::HardCurrency) {
        sprite = configs->hardCurrencySprite;
        color = configs->hardColor;
    } else if (priceType == PriceType::SoftCurrency) {
        sprite = configs->softCurrencySprite;
        color = configs->softColor;
    }
    if (_icon) _icon->SetSprite(sprite);
    if (_text) _text->SetColor(engine::ToColor(color));
}

void CurrencyCounterView::DrawCurrency(int amount) {
    if (_text) _text->SetText(DataExtentions::ToCash(amount));
}

void CurrencyCounterView::OnDeactivate() { following_.Reset(); }

// The handler captures this view by raw pointer, so the subscription must end with it.
void CurrencyCounterView::OnDestroyed() { following_.Reset(); }
