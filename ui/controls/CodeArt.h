#pragma once

#include <cstdint>
#include <string>

namespace orvane::ui {

// The class of a classified section of code text.
enum class CodeArt : std::uint8_t { Text, Schluesselwort, Bezeichner, Typ, Zahl, Zeichenkette, Kommentar, Operator };

inline std::string WertName(CodeArt a) {
    switch (a) {
        case CodeArt::Text: return "Text";
        case CodeArt::Schluesselwort: return "Schluesselwort";
        case CodeArt::Bezeichner: return "Bezeichner";
        case CodeArt::Typ: return "Typ";
        case CodeArt::Zahl: return "Zahl";
        case CodeArt::Zeichenkette: return "Zeichenkette";
        case CodeArt::Kommentar: return "Kommentar";
        case CodeArt::Operator: return "Operator";
    }
    return std::to_string(static_cast<int>(a));
}

}  // namespace orvane::ui
