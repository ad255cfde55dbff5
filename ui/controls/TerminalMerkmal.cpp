/*
 * Builds the readable text of a flag set by testing its sixteen bits from lowest to highest.
 */
#include "ui/controls/TerminalMerkmal.h"

namespace orvane::ui {

std::string WertName(TerminalMerkmal m) {
    static const char* const namen[] = {"Fett", "Blass", "Kursiv", "Unterstrichen", "Blinkend", "Umgekehrt",
                                        "Verborgen", "Durchgestrichen"};
    const auto bits = static_cast<std::uint16_t>(m);
    if (bits == 0) return "Keine";
    std::string aus;
    for (int i = 0; i < 16; ++i) {
        if ((bits & (1u << i)) == 0) continue;
        if (!aus.empty()) aus += ", ";
        // Bits 8 to 15 have no entry in `namen` and appear as their decimal value: 0x0101 gives
        // "Fett, 256".
        aus += i < 8 ? namen[i] : std::to_string(1u << i);
    }
    return aus;
}

}  // namespace orvane::ui
