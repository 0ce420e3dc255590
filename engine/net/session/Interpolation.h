#pragma once
// Replays a remote object's state a little in the past, so that two received samples surround the
// moment shown and motion stays smooth between network ticks. Samples are stamped with the
// sender's tick time; the replay runs behind the local network time by the measured arrival lag
// (smoothed) plus two ticks of slack.
#include <deque>

#include "engine/net/wire/Protocol.h"

namespace engine {

template <class T>
class Interpolation {
public:
    using Blend = T (*)(const T& from, const T& to, float t);
    static constexpr double kSlack = 2.0 / protocol::kTickRate;
    static constexpr std::size_t kMaxSamples = 32;

    // A sample the sender made at `senderTime`, arriving at local network time `localTime`.
    void Push(double senderTime, double localTime, const T& value) {
        if (!samples_.empty() && senderTime <= samples_.back().time) {
            samples_.back().value = value;  // same tick: the newer words win
            return;
        }
        const double lag = localTime - senderTime;
        lag_ = hasLag_ ? lag_ + 0.1 * (lag - lag_) : lag;
        hasLag_ = true;
        samples_.push_back({senderTime, value});
        while (samples_.size() > kMaxSamples) samples_.pop_front();
    }

    // The value to show at local network time `localTime`; false before the first sample.
    bool Sample(double localTime, Blend blend, T& out) {
        if (samples_.empty()) return false;
        const double t = localTime - lag_ - kSlack;
        while (samples_.size() > 2 && samples_[1].time <= t) samples_.pop_front();
        if (samples_.size() == 1 || t <= samples_.front().time) {
            out = samples_.front().value;
            return true;
        }
        const auto& a = samples_[0];
        const auto& b = samples_[1];
        if (t >= b.time) {
            out = b.value;
            return true;
        }
        out = blend(a.value, b.value, static_cast<float>((t - a.time) / (b.time - a.time)));
        return true;
    }

    void Clear() {
        samples_.clear();
        hasLag_ = false;
    }

private:
    struct Entry {
        double time;
        T value;
    };
    std::deque<Entry> samples_;
    double lag_ = 0;
    bool hasLag_ = false;
};

}  // namespace engine
