#pragma once
// The interface languages, stored as integers in the saved settings.
#include <array>

enum class Language { English = 0, Russian = 1, Turkish = 2, Spanish = 3, Portuguese = 4, French = 5 };

// Every language, in enumeration order.
inline constexpr std::array<Language, 6> kLanguages = {Language::English,    Language::Russian,
                                                       Language::Turkish,    Language::Spanish,
                                                       Language::Portuguese, Language::French};

// False for a value outside the enumeration (a damaged or newer saved record).
constexpr bool IsKnownLanguage(Language language) {
    return static_cast<int>(language) >= 0 &&
           static_cast<int>(language) < static_cast<int>(kLanguages.size());
}
