// Feeds the relay address parser (HOST[:PORT], from --relay and settings.cfg). An address it accepts
// must read back as itself from its own text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/net/wire/EnetTransport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto address =
        engine::RelayAddress::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!address) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const auto again = engine::RelayAddress::Parse(address->ToString());
    if (!again || *again != *address) std::abort();
    return 0;
}
