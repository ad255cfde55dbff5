#pragma once

// A stand-in for the privileged installer's "--auftrag <file>": a shell program that answers an
// order file with the scripted result beside it ("<name>.ergebnis.json"), deletes the order and
// exits with the scripted code. Every call appends its arguments and the order's text to a log.

#include <filesystem>
#include <string>
#include <string_view>

#include "modell/ressourcen/AdminErgebnis.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::attrappen {

class InstalliererAttrappe {
public:
    InstalliererAttrappe();
    // The result written for the next orders; `roh` replaces the JSON text when set.
    void Antworte(const modell::AdminErgebnis& ergebnis, int code = 0);
    void AntworteRoh(std::string_view text, int code);
    // Leaves orders unanswered (a hanging installer that still exits).
    void Schweige(int code = 0);
    std::filesystem::path Programm() const { return ordner_ / "orvane-steuerhof-installierer"; }
    std::string Protokoll() const;

private:
    TempOrdner ordner_;
};

}  // namespace orvane::attrappen
