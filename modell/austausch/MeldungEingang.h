#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// What the reporter program sends to file a report.
struct MeldungEingang {
    std::string Produkt{};
    std::string Fassung{};
    std::string Text{};
    std::optional<std::string> AnhangName{};
    std::optional<std::string> AnhangArt{};
    // The attachment's content as text.
    std::optional<std::string> Anhang{};

    ORVANE_DATENSATZ(MeldungEingang, Produkt, Fassung, Text, AnhangName, AnhangArt, Anhang)
};

}  // namespace orvane::modell
