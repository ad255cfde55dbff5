#pragma once

#include <cstdint>
#include <string>

namespace orvane::ui {

enum class FensterAenderungsArt : std::uint8_t {
    Groesse = 0,
    Skalierung = 1,
    Aktiviert = 2,
    Deaktiviert = 3,
    Minimiert = 4,
    Wiederhergestellt = 5,
    Maximiert = 6,
    Geschlossen = 7,
    Einzuege = 8,
    Verborgen = 9,
    Sichtbar = 10,
    Speicherknapp = 11,
    Vollbild = 12,
    Lage = 13,
    InhaltVerloren = 14,
};

inline std::string WertName(FensterAenderungsArt art) {
    static const char* const namen[] = {"Groesse",   "Skalierung", "Aktiviert",     "Deaktiviert", "Minimiert",
                                        "Wiederhergestellt", "Maximiert", "Geschlossen", "Einzuege", "Verborgen",
                                        "Sichtbar",  "Speicherknapp", "Vollbild",   "Lage",        "InhaltVerloren"};
    const auto i = static_cast<std::size_t>(art);
    return i < std::size(namen) ? namen[i] : std::to_string(i);
}

}  // namespace orvane::ui
