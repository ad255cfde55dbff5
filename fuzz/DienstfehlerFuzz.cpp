// The failure texts on any body a service may send: never a failure, always one line, the reason
// never longer than its limit.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kunde/Dienstfehler.h"
#include "plattform/Text.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
    const std::string inhalt(reinterpret_cast<const char*>(daten), laenge);
    const auto text = kunde::Dienstfehler::Aus(500, inhalt);
    if (text.find_first_of("\r\n\t") != std::string::npos) std::abort();
    if (const auto grund = kunde::Dienstfehler::Grund(inhalt);
        grund && plattform::Text::Laenge(*grund) > kunde::Dienstfehler::GrundHoechstens + 2)
        std::abort();
    return 0;
}
