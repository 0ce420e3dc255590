/*
 * Keeps all preferences in one map from key to variant, which the typed getters and setters reach
 * through Get and Set. The variant's current alternative is the key's kind, so no separate type
 * record has to be kept in step.
 */
#include "engine/storage/PreferencesStore.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

template <class T>
T PreferencesStore::Get(std::string_view key, T defaultValue) const {
    const auto entry = entries_.find(key);
    if (entry == entries_.end()) return defaultValue;
    // get_if gives null for another kind and converts nothing: a key holding the int 3 read as a
    // float gives the default, not 3.0.
    const T* value = std::get_if<T>(&entry->second);
    return value ? *value : defaultValue;
}

void PreferencesStore::Set(std::string_view key, Value value) {
    const auto entry = entries_.find(key);
    if (entry == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
    } else {
        entry->second = std::move(value);
    }
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue));
}
int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    return Get<int>(key, defaultValue);
}
float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get<float>(key, defaultValue);
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    // The explicit string is needed: a string_view does not convert implicitly to the variant's
    // string.
    Set(key, std::string(value));
}
void PreferencesStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PreferencesStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning(Str("preference '", key, "': ", value, " is not a finite number; not stored"));
        return;
    }
    Set(key, value);
}

bool PreferencesStore::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }
void PreferencesStore::DeleteKey(std::string_view key) {
    // Erasing through the iterator avoids building a std::string just to name the key.
    const auto entry = entries_.find(key);
    if (entry != entries_.end()) entries_.erase(entry);
}
void PreferencesStore::DeleteAll() { entries_.clear(); }

}  // namespace engine
