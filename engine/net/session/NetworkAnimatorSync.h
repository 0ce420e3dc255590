#pragma once
// Copies animator parameters from the state authority to the other peers: floats shown
// interpolated between the received ticks, ints and bools as they arrive. The animator is reached
// through the read and write functions a template binds (one word each, in binding order), so any
// animator serves; bind them all before the object spawns.
#include <functional>
#include <vector>

#include "engine/net/session/Interpolation.h"
#include "engine/net/session/NetworkBehaviour.h"

namespace engine {

class NetworkAnimatorSync : public NetworkBehaviour {
public:
    void AddFloat(std::function<float()> read, std::function<void(float)> write);
    void AddInt(std::function<int()> read, std::function<void(int)> write);
    void AddBool(std::function<bool()> read, std::function<void(bool)> write);

    void OnSpawned() override;

protected:
    void OnCaptureState() override;
    void OnStateArrived() override;
    void OnNetworkRender() override;

private:
    enum class Kind { Float, Int, Bool };
    struct Parameter {
        Kind kind;
        std::size_t declaration;
        std::function<std::uint32_t()> read;       // as its word
        std::function<void(std::uint32_t)> write;  // from its word
    };
    void Add(Kind kind, std::function<std::uint32_t()> read, std::function<void(std::uint32_t)> write);
    void ApplyDiscrete();
    static std::vector<float> Blend(const std::vector<float>& a, const std::vector<float>& b, float t);
    std::vector<Parameter> parameters_;
    Interpolation<std::vector<float>> floats_;
};

}  // namespace engine
