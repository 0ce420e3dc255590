#pragma once
// The asset database the running game loads from, in the platform's static spelling. One per
// world (PerWorld.h; one installed before a world is made is that world's too): content registers
// into it at start, the launcher keeps it for the whole run. Tests install
// their own for their lifetime with ScopedAssets, so no test sees another's assets or cached copies.
#include <memory>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/PerWorld.h"

namespace engine {

class Assets {
public:
    // The installed database; with none installed, a process-wide one made on first use.
    static AssetDatabase& Database();

private:
    friend class ScopedAssets;
    static PerWorld<std::shared_ptr<AssetDatabase>>& Installed();
};

// Installs a database for its lifetime and puts the previous one back. Nest them last in, first out.
class ScopedAssets {
public:
    explicit ScopedAssets(std::shared_ptr<AssetDatabase> database = std::make_shared<AssetDatabase>());
    ~ScopedAssets();
    ScopedAssets(const ScopedAssets&) = delete;
    ScopedAssets& operator=(const ScopedAssets&) = delete;

    AssetDatabase& Database() const { return *database_; }

private:
    std::shared_ptr<AssetDatabase> database_;
    ScopedWorldValue<std::shared_ptr<AssetDatabase>> installed_;
};

}  // namespace engine
