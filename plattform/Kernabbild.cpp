#include "plattform/Kernabbild.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include "plattform/Hinweiszeile.h"

namespace orvane::plattform {

bool Kernabbild::VerwehrenAbJetzt() {
    const char* wert = std::getenv(std::string(Variable).c_str());
    if (wert != nullptr && std::string_view(wert) == "1") {
        Hinweiszeile::Schreibe(std::string(Variable) +
                               "=1: dieser Lauf kann Kernabbilder mit den Schlüsseln schreiben.");
        return false;
    }
#if defined(__linux__)
    return ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
#else
    return false;
#endif
}

bool Kernabbild::Abbildbar() {
#if defined(__linux__)
    return ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 1;
#else
    return true;
#endif
}

}  // namespace orvane::plattform
