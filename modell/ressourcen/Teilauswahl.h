#pragma once

// The parts of a release this computer leaves out: relative paths, each naming a file or a whole
// folder with everything below it. Read from `teilauswahl.json` ({"ohne": [...]}); no written form.

#include <optional>
#include <string>
#include <string_view>

#include "modell/Datensatz.h"

namespace orvane::modell {

struct Teilauswahl {
    Liste<std::string> Ohne{};

    ORVANE_DATENSATZ(Teilauswahl, Ohne)

    static constexpr std::size_t HoechsteEintraege = 512;

    static const Teilauswahl& Leer();
    static std::optional<Teilauswahl> Lies(std::optional<std::string_view> text, std::string& fehler);
    // "a" leaves out a and a/b, not ab; letter case is ignored.
    bool Ausgeschlossen(std::string_view pfad) const;
};

}  // namespace orvane::modell
