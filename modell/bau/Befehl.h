#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/bau/BefehlsArt.h"
#include "modell/bau/BefehlsStand.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// One chat command of the central service for the helper of one computer.
struct Befehl {
    std::int64_t Nr = 0;
    std::string Projekt{};
    std::string Rechner{};
    BefehlsArt Art{};
    // The chat that the command continues, answers or hands over.
    std::optional<std::string> SitzungsId{};
    // With Uebernehmen, the task that the new chat takes over first.
    std::optional<std::string> Aufgabe{};
    // The operator's order, answer or hand-over note.
    std::optional<std::string> Text{};
    // With Abgeben, the computer that receives the work.
    std::optional<std::string> ZielRechner{};
    BefehlsStand Stand{};
    plattform::DatumZeit Zeit{};
    // With Uebernehmen, the hand-over package to take over.
    std::optional<std::int64_t> Uebergabe{};

    ORVANE_DATENSATZ(Befehl, Nr, Projekt, Rechner, Art, SitzungsId, Aufgabe, Text, ZielRechner, Stand, Zeit,
                     Uebergabe)
};

}  // namespace orvane::modell
