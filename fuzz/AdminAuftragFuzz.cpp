// Order files in the user-writable orders folder, read by the installer with raised rights: the
// reader gives an order or none and never raises; the check never raises for any content.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "installierer/Adminmodus.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    auto auftrag = installierer::Adminmodus::Lies(text);
    if (auftrag) {
        auto pruefung = installierer::Adminmodus::Pruefe(
            *auftrag, "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAEuK2F0gssFMjWmxooKKN+cWg/");
        if (!pruefung.Ablehnung && !pruefung.Katalog) std::abort();
    }
    installierer::Adminmodus::Utf16Le(text);
    return 0;
}
