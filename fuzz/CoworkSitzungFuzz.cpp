// Session files of the desktop app's agent mode: reading never raises, and a session's last
// activity always lies within the years the service can hold.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "helfer/CoworkMelder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    auto sitzung =
        orvane::helfer::CoworkMelder::AusText(std::string_view(reinterpret_cast<const char*>(daten), groesse));
    if (sitzung && (sitzung->Letzte.UtcTicks() < 0 || sitzung->Letzte.UtcTicks() > 3155378975999999999)) std::abort();
    return 0;
}
