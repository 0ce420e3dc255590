/*
 * Serves the asset database from one per-world slot, filled on first use.
 */
#include "engine/assets/Assets.h"

namespace engine {

PerWorld<std::shared_ptr<AssetDatabase>>& Assets::Installed() {
    static PerWorld<std::shared_ptr<AssetDatabase>> installed{InheritFromCreator{}};
    return installed;
}

AssetDatabase& Assets::Database() {
    auto& installed = *Installed();
    if (!installed) installed = std::make_shared<AssetDatabase>();
    return *installed;
}

// A null argument gets a fresh database too, so Database() can dereference without a check.
ScopedAssets::ScopedAssets(std::shared_ptr<AssetDatabase> database)
    : database_(database ? std::move(database) : std::make_shared<AssetDatabase>()),
      installed_(Assets::Installed(), database_) {}

ScopedAssets::~ScopedAssets() = default;

}  // namespace engine
