#pragma once
// One label's text in one language.
#include <string>

#include "game/localization/Language.h"

struct Translation {
    Language language = Language::English;
    std::string translation;

    Translation() = default;
    // The text starts empty; the designer fills it in.
    explicit Translation(Language language_) : language(language_) {}
    Translation(Language language_, std::string text) : language(language_), translation(std::move(text)) {}
};
