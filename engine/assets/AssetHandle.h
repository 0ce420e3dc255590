#pragma once
// The result of loading an asset by key: the asset, or the reason it could not be loaded.
//
// A successful handle is a claim on the database's cached copy of the asset. The claim ends when
// Release() is called on any copy of the handle, or when the last copy goes. Once no claim on a key
// remains, the database drops its cached copy and the next load makes a fresh one. The asset object
// itself is shared: whoever still holds the shared pointer keeps it, release or not.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AssetDatabase;

namespace detail {
struct AssetStore;

// Shared by every copy of one handle.
struct AssetClaim {
    AssetClaim() = default;
    AssetClaim(const AssetClaim&) = delete;
    AssetClaim& operator=(const AssetClaim&) = delete;
    ~AssetClaim() { End(); }

    void End();  // idempotent

    std::string key;
    std::string error;            // why the load failed; empty on success
    std::shared_ptr<void> asset;  // empty after a failure or a release
    std::weak_ptr<AssetStore> store;
    std::uint64_t generation = 0;  // the registration the claim counts against
    bool held = false;             // counted in the store's claims
    bool released = false;
};
}  // namespace detail

template <class T>
class AssetHandle {
public:
    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<detail::AssetClaim> claim) : claim_(std::move(claim)) {}

    // Holds a load, successful or not, that has not been released.
    bool IsValid() const { return claim_ && !claim_->released; }
    bool Succeeded() const { return IsValid() && claim_->asset != nullptr; }
    const std::string& Key() const { return claim_ ? claim_->key : Empty(); }
    // Why the load failed; empty on success.
    const std::string& Error() const { return claim_ ? claim_->error : Empty(); }

    // The asset; empty after a failure or a release.
    std::shared_ptr<T> Asset() const {
        return Succeeded() ? std::static_pointer_cast<T>(claim_->asset) : std::shared_ptr<T>();
    }
    T* Get() const { return Succeeded() ? static_cast<T*>(claim_->asset.get()) : nullptr; }
    T* operator->() const { return Get(); }

    // Ends the claim for every copy of this handle; harmless when repeated.
    void Release() {
        if (claim_) claim_->End();
    }

private:
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }
    std::shared_ptr<detail::AssetClaim> claim_;
};

}  // namespace engine
