/*
 * Carries one line of usage, whose token total is computed from the stored counts on each call and
 * so follows every change to them.
 */
#pragma once

#include <cstdint>
#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// One line of a project's usage view.
struct Verbrauchszeile {
    std::string Aufgabe{};
    std::string Titel{};
    std::string Ki{};
    std::string Modell{};
    std::string Aufwand{};
    // The chat sessions that contributed.
    Liste<std::string> Chats{};
    // Tokens() adds these four counts and leaves Anfragen out: 100, 20, 5 and 30 give 155.
    std::int64_t Eingabe = 0;
    std::int64_t CacheLesen = 0;
    std::int64_t CacheSchreiben = 0;
    std::int64_t Ausgabe = 0;
    std::int32_t Anfragen = 0;
    plattform::DatumZeit Erste{};
    plattform::DatumZeit Letzte{};

    ORVANE_DATENSATZ(Verbrauchszeile, Aufgabe, Titel, Ki, Modell, Aufwand, Chats, Eingabe, CacheLesen, CacheSchreiben,
                     Ausgabe, Anfragen, Erste, Letzte)
    ORVANE_BERECHNET(Tokens())

    std::int64_t Tokens() const { return Eingabe + CacheLesen + CacheSchreiben + Ausgabe; }
};

}  // namespace orvane::modell
