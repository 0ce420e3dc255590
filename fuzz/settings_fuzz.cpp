// Feeds the reader of settings.cfg (the user's online settings: "key = value" lines, the relay's
// address among them), through a file in memory as the game opens the real one. Whatever relay it
// takes must be one the address parser accepts.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/net/session/OnlineConnector.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (engine::Log::SetEcho(false), true);
    static const int file = memfd_create("settings.cfg", MFD_CLOEXEC);
    (void)quiet;
    if (file < 0 || ftruncate(file, 0) != 0 || pwrite(file, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
    const engine::OnlineOptions options =
        engine::LoadOnlineOptions("", std::filesystem::path("/proc/self/fd") / std::to_string(file));
    const auto relay = engine::RelayAddress::Parse(options.relay.ToString());
    if (!relay || *relay != options.relay) std::abort();
    return 0;
}
