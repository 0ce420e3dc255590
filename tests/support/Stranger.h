#pragma once
// A stranger to a relay on this machine: a plain UDP socket on 127.0.0.1 that sends whatever it is
// given, and the datagrams an attacker sends: empty ones, garbage of any size, and ENet's CONNECT
// datagram (anyone can forge one: nothing in it is secret).
#include <arpa/inet.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "engine/core/Random.h"

namespace nettest {

class Stranger {
public:
    explicit Stranger(std::uint16_t port) : fd_(socket(AF_INET, SOCK_DGRAM, 0)) {
        to_.sin_family = AF_INET;
        to_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to_.sin_port = htons(port);
        const int buffer = 4 * 1024 * 1024;
        setsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    }
    ~Stranger() { close(fd_); }
    Stranger(const Stranger&) = delete;
    Stranger& operator=(const Stranger&) = delete;

    bool Send(std::span<const std::uint8_t> datagram) const {
        return sendto(fd_, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to_),
                      sizeof to_) == static_cast<ssize_t>(datagram.size());
    }

    // A CONNECT as ENet's client sends it first, for a connection numbered `connectId`.
    static std::vector<std::uint8_t> Connect(std::uint32_t connectId) {
        ENetProtocolHeader header{};
        header.peerID = htons(static_cast<std::uint16_t>(ENET_PROTOCOL_MAXIMUM_PEER_ID) |
                              static_cast<std::uint16_t>(ENET_PROTOCOL_HEADER_FLAG_SENT_TIME));
        header.sentTime = htons(1);
        ENetProtocolConnect c{};
        c.header.command = static_cast<std::uint8_t>(ENET_PROTOCOL_COMMAND_CONNECT) |
                           static_cast<std::uint8_t>(ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE);
        c.header.channelID = 0xFF;
        c.header.reliableSequenceNumber = htons(1);
        c.outgoingPeerID = htons(0);
        c.mtu = htonl(1400);
        c.windowSize = htonl(32768);
        c.channelCount = htonl(2);
        c.packetThrottleInterval = htonl(5000);
        c.packetThrottleAcceleration = htonl(2);
        c.packetThrottleDeceleration = htonl(2);
        c.connectID = connectId;
        std::vector<std::uint8_t> out(sizeof header + sizeof c);
        std::memcpy(out.data(), &header, sizeof header);
        std::memcpy(out.data() + sizeof header, &c, sizeof c);
        return out;
    }
    // Random bytes, `size` of them.
    static std::vector<std::uint8_t> Garbage(engine::RandomGenerator& random, std::size_t size) {
        std::vector<std::uint8_t> out(size);
        for (auto& b : out) b = static_cast<std::uint8_t>(random.NextUInt32());
        return out;
    }
    // The flood's mix, by the datagram's number: empty, over ENet's largest datagram, a CONNECT,
    // and garbage of a few to a thousand bytes.
    static std::vector<std::uint8_t> Flood(engine::RandomGenerator& random, std::uint32_t n) {
        switch (n % 4) {
            case 0:
                return {};
            case 1:
                return Garbage(random, 5000 + random.NextUInt32() % 20000);
            case 2:
                return Connect(0x5000000u + n);
            default:
                return Garbage(random, 1 + random.NextUInt32() % 1000);
        }
    }

private:
    int fd_;
    sockaddr_in to_{};
};

}  // namespace nettest
