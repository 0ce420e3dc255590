#pragma once
// The platform's key-value preferences store: strings, ints and floats under string keys (any UTF-8).
// Each key holds one value of one kind; setting another kind replaces it, and a getter of a different
// kind than the key holds gives the default. Changes live in memory until Save() makes them durable;
// how it does so is the implementation's. Main thread only.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PreferencesStore {
public:
    PreferencesStore() = default;
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;
    virtual ~PreferencesStore() = default;

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    // A NaN or infinity is refused with a warning: the key keeps what it held.
    void SetFloat(std::string_view key, float value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Makes the current entries durable. False, with an error in the log, when they could not be; a
    // failed save leaves the previously saved state whole and the entries in memory as they are.
    virtual bool Save() = 0;

protected:
    using Value = std::variant<std::string, int, float>;
    using Entries = std::map<std::string, Value, std::less<>>;

    const Entries& GetEntries() const { return entries_; }
    void SetEntries(Entries entries) { entries_ = std::move(entries); }

private:
    template <class T>
    T Get(std::string_view key, T defaultValue) const;
    void Set(std::string_view key, Value value);

    Entries entries_;
};

}  // namespace engine
