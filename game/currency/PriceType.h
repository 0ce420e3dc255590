#pragma once
// What a price is paid in.
enum class PriceType {
    SoftCurrency = 0,  // money
    HardCurrency = 1,  // flasks
    Video = 2,         // watched rewarded adverts
};
