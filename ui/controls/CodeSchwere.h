#pragma once

#include <cstdint>
#include <string>

namespace orvane::ui {

// How grave a diagnostic of code text is.
enum class CodeSchwere : std::uint8_t { Hinweis, Info, Warnung, Fehler };

inline std::string WertName(CodeSchwere s) {
    switch (s) {
        case CodeSchwere::Hinweis: return "Hinweis";
        case CodeSchwere::Info: return "Info";
        case CodeSchwere::Warnung: return "Warnung";
        case CodeSchwere::Fehler: return "Fehler";
    }
    return std::to_string(static_cast<int>(s));
}

}  // namespace orvane::ui
