#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// Written by a watchdog build under test: when, and whether it reached the central service.
struct Herzschlag {
    plattform::DatumZeit Zeit{};
    bool Dienst = false;

    ORVANE_DATENSATZ(Herzschlag, Zeit, Dienst)

    // None for blank text, malformed JSON or JSON null.
    static std::optional<Herzschlag> AusJson(std::optional<std::string_view> text);
    static std::string ZuJson(const Herzschlag& herzschlag);
};

}  // namespace orvane::modell
