// Project names from the output of git's remote query: never raises, and a name is always
// owner "/" repository of the allowed characters.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "modell/arbeit/Projektname.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string text(reinterpret_cast<const char*>(daten), groesse);
    auto name = orvane::modell::Projektname::AusRemote(text);
    if (!name) return 0;
    std::size_t striche = 0;
    for (char c : *name) {
        bool erlaubt = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                       c == '.' || c == '-';
        if (c == '/') ++striche;
        else if (!erlaubt) std::abort();
    }
    if (striche != 1 || name->front() == '/' || name->back() == '/') std::abort();
    return 0;
}
