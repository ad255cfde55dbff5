#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "plattform/Datensatz.h"
#include "ui/controls/CodeSchwere.h"

namespace orvane::ui {

// A diagnostic over a range of code text; a missing message prints as nothing.
struct CodeDiagnose {
    std::int32_t Anfang = 0;
    std::int32_t Laenge = 0;
    CodeSchwere Schwere = CodeSchwere::Hinweis;
    std::optional<std::string> Meldung;
    ORVANE_DATENSATZ(CodeDiagnose, Anfang, Laenge, Schwere, Meldung)
};

}  // namespace orvane::ui
