#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// One order to the installer program in admin mode, written as model JSON into the order folder.
struct AdminAuftrag {
    // "werkzeug-installieren" or "werkzeug-entfernen"; the installer refuses other actions.
    std::string Aktion{};
    std::string Werkzeug{};
    // Version request.
    std::string Fassung{};
    // Only with "werkzeug-entfernen": the version was not installed by tool care.
    bool Fremd = false;
    // The complete text of the tool catalogue the tool is taken from, and its detached signature.
    std::string Katalog{};
    std::string Signatur{};

    ORVANE_DATENSATZ(AdminAuftrag, Aktion, Werkzeug, Fassung, Fremd, Katalog, Signatur)
};

}  // namespace orvane::modell
