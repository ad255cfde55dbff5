#pragma once

// The release state of a computer (`stand.json`): which release runs, which one it falls back to,
// the running probation and what must not be activated again ("waechter:" entries block a
// watchdog build by its SHA-256). A damaged file never stops the watchdog: it reads as empty.

#include <optional>
#include <string>
#include <string_view>

#include "modell/Datensatz.h"
#include "modell/ressourcen/Probe.h"

namespace orvane::modell {

struct Stand {
    std::optional<std::string> Aktiv{};
    std::optional<std::string> Vorher{};
    std::optional<modell::Probe> Probe{};
    Liste<std::string> Gesperrt{};

    ORVANE_DATENSATZ(Stand, Aktiv, Vorher, Probe, Gesperrt)

    static const Stand& Leer();
    static Stand AusJson(std::optional<std::string_view> text);
    static std::string ZuJson(const Stand& stand);
};

}  // namespace orvane::modell
