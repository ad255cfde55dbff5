#pragma once

#include <cstdint>
#include <string>

namespace orvane::ui {

// What a completion proposal stands for.
enum class CodeVorschlagArt : std::uint8_t { Text, Schluesselwort, Variable, Funktion, Typ, Schnipsel };

inline std::string WertName(CodeVorschlagArt a) {
    switch (a) {
        case CodeVorschlagArt::Text: return "Text";
        case CodeVorschlagArt::Schluesselwort: return "Schluesselwort";
        case CodeVorschlagArt::Variable: return "Variable";
        case CodeVorschlagArt::Funktion: return "Funktion";
        case CodeVorschlagArt::Typ: return "Typ";
        case CodeVorschlagArt::Schnipsel: return "Schnipsel";
    }
    return std::to_string(static_cast<int>(a));
}

}  // namespace orvane::ui
