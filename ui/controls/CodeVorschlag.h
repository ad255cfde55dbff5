#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "plattform/Datensatz.h"
#include "ui/controls/CodeVorschlagArt.h"

namespace orvane::ui {

// A completion proposal: shown text, kind, description, the text to insert and its keys.
struct CodeVorschlag {
    std::optional<std::string> Text;
    CodeVorschlagArt Art = CodeVorschlagArt::Text;
    std::optional<std::string> Beschreibung;
    std::optional<std::string> Einfuegen;
    std::optional<std::string> Sortierung;
    std::optional<std::string> Filter;
    bool Schnipsel = false;
    ORVANE_DATENSATZ(CodeVorschlag, Text, Art, Beschreibung, Einfuegen, Sortierung, Filter, Schnipsel)
};

}  // namespace orvane::ui
