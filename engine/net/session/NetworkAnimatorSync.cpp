/*
 * Carries each animator parameter as one word of state: on the state authority the getters fill
 * the words, and elsewhere the setters receive them. Arriving ints and bools go straight to their
 * setters, while the floats are buffered together as one vector and blended at render time. Peers
 * must bind the same parameters in the same order, since a word is known only by its position.
 */
#include "engine/net/session/NetworkAnimatorSync.h"

#include <bit>

#include "engine/net/session/NetworkRunner.h"

namespace engine {

void NetworkAnimatorSync::Add(Kind kind, std::function<std::uint32_t()> read,
                              std::function<void(std::uint32_t)> write) {
    parameters_.push_back({kind, DeclareState(1), std::move(read), std::move(write)});
}

void NetworkAnimatorSync::AddFloat(std::function<float()> read, std::function<void(float)> write) {
    Add(
        Kind::Float, [read] { return std::bit_cast<std::uint32_t>(read()); },
        [write](std::uint32_t w) { write(std::bit_cast<float>(w)); });
}

void NetworkAnimatorSync::AddInt(std::function<int()> read, std::function<void(int)> write) {
    Add(
        Kind::Int, [read] { return static_cast<std::uint32_t>(read()); },
        [write](std::uint32_t w) { write(static_cast<int>(w)); });
}

void NetworkAnimatorSync::AddBool(std::function<bool()> read, std::function<void(bool)> write) {
    Add(
        Kind::Bool, [read] { return read() ? 1u : 0u; }, [write](std::uint32_t w) { write(w != 0); });
}

std::vector<float> NetworkAnimatorSync::Blend(const std::vector<float>& a, const std::vector<float>& b,
                                              float t) {
    // The result has the size of `a`, and entries that `b` lacks stay 0. From 2 to 4 at t = 0.25
    // the result is 2.5.
    std::vector<float> out(a.size());
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) out[i] = a[i] + (b[i] - a[i]) * t;
    return out;
}

void NetworkAnimatorSync::OnSpawned() {
    if (HasStateAuthority()) return OnCaptureState();
    // The words are applied at once, floats included, so the animator does not wait for a first
    // sample. Samples left from an earlier spawn are then dropped.
    for (const Parameter& p : parameters_) p.write(AuthoritativeWords(p.declaration)[0]);
    floats_.Clear();
}

void NetworkAnimatorSync::OnCaptureState() {
    for (const Parameter& p : parameters_) {
        auto words = StateWords(p.declaration, "written");
        if (!words.empty()) words[0] = p.read();
    }
}

void NetworkAnimatorSync::ApplyDiscrete() {
    for (const Parameter& p : parameters_)
        if (p.kind != Kind::Float) p.write(AuthoritativeWords(p.declaration)[0]);
}

void NetworkAnimatorSync::OnStateArrived() {
    NetworkRunner* runner = Runner();
    if (!runner) return;
    ApplyDiscrete();
    std::vector<float> values;
    for (const Parameter& p : parameters_)
        if (p.kind == Kind::Float)
            values.push_back(std::bit_cast<float>(AuthoritativeWords(p.declaration)[0]));
    floats_.Push(LastStateTime(), runner->SimulationTime(), values);
}

void NetworkAnimatorSync::OnNetworkRender() {
    NetworkRunner* runner = Runner();
    if (!runner || HasStateAuthority()) return;
    std::vector<float> values;
    if (!floats_.Sample(runner->SimulationTime(), &Blend, values)) return;
    // `values` holds floats only, so `i` advances on floats alone: with Float, Int, Float bound,
    // the third parameter takes values[1].
    std::size_t i = 0;
    for (const Parameter& p : parameters_)
        if (p.kind == Kind::Float && i < values.size()) p.write(std::bit_cast<std::uint32_t>(values[i++]));
}

}  // namespace engine
