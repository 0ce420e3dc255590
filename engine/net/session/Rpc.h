#pragma once
// Remote calls: a member of a NetworkBehaviour, numbered in declaration order within it, with a
// source rule (who may send) and a target rule (where it runs).
//
//   class Room : public engine::NetworkBehaviour {
//   public:
//       engine::Rpc<engine::PlayerRef, int, std::string> RPC_ShowEmotion{
//           this, engine::RpcSources::All, engine::RpcTargets::All, &Room::ShowEmotion};
//   private:
//       void ShowEmotion(engine::PlayerRef who, int type, const std::string& name);   // or with a
//       // last parameter `const engine::RpcInfo&` for the true source
//   };
//   RPC_ShowEmotion(player, 3, "Ann");   // sends it; false when refused
//
// Source rules: All (any peer that holds the object), StateAuthority, InputAuthority. A call whose
// sender breaks its rule is refused and runs nowhere. Target rules: All (every peer, the sender
// included) and StateAuthority. A call whose targets include the sender runs there at once, right
// after it is sent, also with no other peer in the session. One call, header and arguments, fits
// 512 bytes or it is neither sent nor run and an error is logged. Arguments: int, bool, float,
// std::string, NetworkString<N>, PlayerRef, NetworkObject* (may arrive as null when the receiver
// does not have that object) and records of 32-bit words (an outfit). Delivery is reliable and in
// order per sender, in one stream with that sender's state (NetworkRunner.h).
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/net/session/NetworkBehaviour.h"
#include "engine/net/session/NetworkString.h"
#include "engine/net/wire/NetworkId.h"
#include "engine/net/wire/WireReader.h"
#include "engine/net/wire/WireWriter.h"

namespace engine {

enum class RpcSources : std::uint8_t { All, StateAuthority, InputAuthority };
enum class RpcTargets : std::uint8_t { All, StateAuthority };

struct RpcInfo {
    PlayerRef source;            // the true sender, stamped by the relay
    bool isInvokeLocal = false;  // run on the sender itself
    std::uint32_t tick = 0;      // the receiver's tick when it ran
};

namespace detail {
NetworkId IdOfObject(const NetworkObject* object);
NetworkObject* FindObjectOf(const NetworkBehaviour& owner, NetworkId id);
}  // namespace detail

// How one argument is written; the receiver reads it back with the same trait.
template <class T>
struct RpcArg {
    static_assert(
        std::is_trivially_copyable_v<T> && sizeof(T) % 4 == 0,
        "a remote-call argument is a number, bool, string, PlayerRef, NetworkObject* or a record of words");
    static_assert(std::endian::native == std::endian::little, "the wire is little-endian");
    static void Write(WireWriter& w, const T& v) {
        w.Bytes({reinterpret_cast<const std::uint8_t*>(&v), sizeof(T)});
    }
    static T Read(WireReader& r, const NetworkBehaviour&) {
        T v{};
        const auto rest = r.Rest();
        if (rest.size() < sizeof(T)) {
            r.Fail();
            return v;
        }
        std::memcpy(&v, rest.data(), sizeof(T));
        r.Skip(sizeof(T));
        return v;
    }
};
template <>
struct RpcArg<bool> {
    static void Write(WireWriter& w, bool v) { w.Bool(v); }
    static bool Read(WireReader& r, const NetworkBehaviour&) { return r.Bool(); }
};
template <>
struct RpcArg<std::string> {
    static void Write(WireWriter& w, const std::string& v) { w.String(v); }
    static std::string Read(WireReader& r, const NetworkBehaviour&) { return r.String(); }
};
template <std::size_t N>
struct RpcArg<NetworkString<N>> {
    static void Write(WireWriter& w, const NetworkString<N>& v) { w.String(v.Value()); }
    static NetworkString<N> Read(WireReader& r, const NetworkBehaviour&) {
        return NetworkString<N>(r.String());
    }
};
template <>
struct RpcArg<NetworkObject*> {
    static void Write(WireWriter& w, const NetworkObject* v) { w.U32(detail::IdOfObject(v).Raw()); }
    static NetworkObject* Read(WireReader& r, const NetworkBehaviour& owner) {
        return detail::FindObjectOf(owner, NetworkId::FromRaw(r.U32()));
    }
};

class RpcBase {
public:
    RpcBase(const RpcBase&) = delete;
    RpcBase& operator=(const RpcBase&) = delete;
    virtual ~RpcBase() = default;

    RpcSources Sources() const { return sources_; }
    RpcTargets Targets() const { return targets_; }
    std::uint8_t Index() const { return index_; }

protected:
    RpcBase(NetworkBehaviour* owner, RpcSources sources, RpcTargets targets);
    // Sends the written arguments (the runner checks the rules and the size) and runs `local` when
    // the targets include this peer. False when refused.
    bool Send(const WireWriter& args, const std::function<void(const RpcInfo&)>& local);
    // Runs the call from a received message; false when its arguments are malformed.
    virtual bool Receive(WireReader& args, const RpcInfo& info) = 0;
    NetworkBehaviour& Owner() const { return *owner_; }

private:
    friend class NetworkRunner;
    NetworkBehaviour* owner_;
    RpcSources sources_;
    RpcTargets targets_;
    std::uint8_t index_;
};

template <class... Args>
class Rpc final : public RpcBase {
    static_assert(((!std::is_reference_v<Args> && !std::is_const_v<Args>)&&...),
                  "name the argument types plainly: Rpc<int, std::string>");

public:
    template <class B, class... P>
    Rpc(B* owner, RpcSources sources, RpcTargets targets, void (B::*body)(P...))
        : RpcBase(owner, sources, targets) {
        static_assert(sizeof...(P) == sizeof...(Args) || sizeof...(P) == sizeof...(Args) + 1,
                      "the body takes the call's arguments, and optionally a last const RpcInfo&");
        body_ = [owner, body](const Args&... args, const RpcInfo& info) {
            if constexpr (sizeof...(P) == sizeof...(Args) + 1)
                (owner->*body)(args..., info);
            else
                (owner->*body)(args...);
        };
    }

    bool operator()(const Args&... args) {
        WireWriter w;
        (RpcArg<Args>::Write(w, args), ...);
        return Send(w, [&](const RpcInfo& info) { body_(args..., info); });
    }

private:
    bool Receive(WireReader& r, const RpcInfo& info) override {
        std::tuple<Args...> values{RpcArg<Args>::Read(r, Owner())...};  // braces: read in order
        if (!r.AtEnd()) return false;
        std::apply([&](const Args&... a) { body_(a..., info); }, values);
        return true;
    }
    std::function<void(const Args&..., const RpcInfo&)> body_;
};

}  // namespace engine
