#pragma once
// An optional frame profiler for benchmarks: while one is installed on a world, every frame hook is
// timed and booked under its component's class, every system under its name, and code may book a
// part of its own work under a label of its own with ProfileScope. Times are exclusive: a scope
// inside a hook is booked to the scope, not to the hook. With no profiler installed the cost is
// one pointer test per hook.
#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class FrameProfiler {
public:
    void Begin(std::string_view label);
    void End();
    // Seconds booked per label since the last Reset.
    const std::map<std::string, double, std::less<>>& Totals() const { return totals_; }
    void Reset() { totals_.clear(); }
    // A readable class name for a component's type, computed once per type.
    const std::string& TypeName(const std::type_index& type);

private:
    using Clock = std::chrono::steady_clock;
    struct Open {
        std::string_view label;
        Clock::time_point start;
        double children = 0;
    };
    std::vector<Open> open_;
    std::map<std::string, double, std::less<>> totals_;
    std::unordered_map<std::type_index, std::string> names_;
};

// Books the enclosed work of the current world's frame under `label` (a string that outlives the
// frame, such as a literal) when that world has a profiler.
class ProfileScope {
public:
    explicit ProfileScope(std::string_view label);
    ~ProfileScope();
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

private:
    FrameProfiler* profiler_;
};

}  // namespace engine
