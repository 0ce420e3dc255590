/*
 * Times nested scopes with a stack of open labels: ProfileScope opens and closes them on the
 * current world's profiler, and each close adds the scope's own time to its label's total.
 */
#include "engine/core/Profiler.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/World.h"

namespace engine {

void FrameProfiler::Begin(std::string_view label) { open_.push_back({label, Clock::now(), 0}); }

void FrameProfiler::End() {
    if (open_.empty()) return;
    const Open o = open_.back();
    open_.pop_back();
    const double elapsed = std::chrono::duration<double>(Clock::now() - o.start).count();
    auto it = totals_.find(o.label);
    if (it == totals_.end()) it = totals_.emplace(std::string(o.label), 0.0).first;
    // An outer scope of 10 ms around an inner one of 4 ms books 6 ms. The parent is then charged
    // the full elapsed time, grandchildren included.
    it->second += elapsed - o.children;
    if (!open_.empty()) open_.back().children += elapsed;
}

const std::string& FrameProfiler::TypeName(const std::type_index& type) {
    auto it = names_.find(type);
    if (it != names_.end()) return it->second;
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free; when it fails, the raw type
    // name is stored.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return names_.emplace(type, status == 0 && demangled ? demangled.get() : type.name()).first->second;
}

ProfileScope::ProfileScope(std::string_view label) {
    World* world = World::Current();
    profiler_ = world ? world->Profiler() : nullptr;
    if (profiler_) profiler_->Begin(label);
}

ProfileScope::~ProfileScope() {
    if (profiler_) profiler_->End();
}

}  // namespace engine
