/*
 * Checks a platform identifier against the fixed list and composes the one of the running program.
 */
#include "modell/ressourcen/Rid.h"

#include <sys/utsname.h>

#include <algorithm>

namespace orvane::modell {

bool Rid::Bekannt(std::string_view rid) { return std::find(Alle.begin(), Alle.end(), rid) != Alle.end(); }

std::string Rid::Eigene() {
#if defined(_WIN32)
    std::string system = "win";
#elif defined(__APPLE__)
    std::string system = "osx";
#else
    std::string system = "linux";
#endif
    struct utsname name {};
    // A failed uname leaves arm false, so the name then ends in "-x64".
    bool arm = ::uname(&name) == 0 && (std::string_view(name.machine) == "aarch64" ||
                                       std::string_view(name.machine) == "arm64");
    return system + (arm ? "-arm64" : "-x64");
}

}  // namespace orvane::modell
