#include "engine/assets/Assets.h"

namespace engine {

std::shared_ptr<AssetDatabase>& Assets::Installed() {
    static std::shared_ptr<AssetDatabase> installed;
    return installed;
}

AssetDatabase& Assets::Database() {
    auto& installed = Installed();
    if (!installed) installed = std::make_shared<AssetDatabase>();
    return *installed;
}

ScopedAssets::ScopedAssets(std::shared_ptr<AssetDatabase> database)
    : database_(database ? std::move(database) : std::make_shared<AssetDatabase>()),
      previous_(Assets::Installed()) {
    Assets::Installed() = database_;
}

ScopedAssets::~ScopedAssets() { Assets::Installed() = previous_; }

}  // namespace engine
