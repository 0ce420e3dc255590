#pragma once
// A reference to an asset by key, as content stores it in scenes and assets. Valid means it names a
// key; whether an asset is registered under that key shows when it is loaded.
#include <string>

#include "engine/assets/Assets.h"

namespace engine {

template <class T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::string key) : key_(std::move(key)) {}

    const std::string& RuntimeKey() const { return key_; }
    bool IsValid() const { return !key_.empty(); }

    // Loads from the installed database (Assets::Database()).
    Task<AssetHandle<T>> LoadAsync() const { return Assets::Database().LoadAsync<T>(key_); }

    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.key_ == b.key_; }

private:
    std::string key_;
};

}  // namespace engine
