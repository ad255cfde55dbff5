/*
 * Gets a session id through whatever lookup the caller passes in and lets only GUID-shaped values
 * through; Prozessumgebung is a lookup of that kind over the real environment.
 */
#include "mcp/EigeneSitzung.h"

#include <cstdlib>

#include "mcp/Guid.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::mcp {

std::optional<std::string> EigeneSitzung::AusUmgebung(const Umgebung& lies) {
    if (!lies) throw plattform::ArgumentFehler("lies: Eine Funktion zum Lesen der Umgebung fehlt.");
    const auto wert = lies(Variable);
    if (!wert) return std::nullopt;
    const auto getrimmt = plattform::Text::Getrimmt(*wert);
    if (!Guid::IstGuid(getrimmt)) return std::nullopt;
    return std::string(getrimmt);
}

std::optional<std::string> EigeneSitzung::Prozessumgebung(std::string_view name) {
    // getenv needs a terminated string, which a string_view does not promise, hence the temporary
    // copy.
    const char* wert = std::getenv(std::string(name).c_str());
    if (wert == nullptr) return std::nullopt;
    return std::string(wert);
}

}  // namespace orvane::mcp
