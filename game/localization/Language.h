#pragma once
// The interface languages, stored as integers in the saved settings.
enum class Language { English = 0, Russian = 1, Turkish = 2, Spanish = 3, Portuguese = 4, French = 5 };
