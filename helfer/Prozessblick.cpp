/*
 * Reduces the requested program names to distinct valid ones and asks for each whether it runs; an
 * empty list gives an empty result.
 */
#include "helfer/Prozessblick.h"

#include "modell/ressourcen/Prozesswarten.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::helfer {

std::vector<modell::ProzessStand> Prozessblick::Stand(const std::optional<std::vector<std::string>>& namen) {
    if (!namen) throw plattform::ArgumentFehler("Die Liste der Programmnamen fehlt.");
    std::vector<std::string> gesehen;
    for (const auto& roh : *namen) {
        auto name = modell::Prozesswarten::Name(roh);
        if (!name) continue;
        bool doppelt = false;
        // The first spelling wins: a later name that differs only in letter case is dropped.
        for (const auto& alt : gesehen) doppelt = doppelt || plattform::Text::GleichOhneFall(alt, *name);
        if (!doppelt) gesehen.push_back(std::move(*name));
    }
    std::vector<modell::ProzessStand> stand;
    for (auto& name : gesehen) {
        // Must be asked before the next line moves the name away.
        bool laeuft = modell::Prozesswarten::Laeuft(name);
        stand.push_back({.Name = std::move(name), .Laeuft = laeuft});
    }
    return stand;
}

}  // namespace orvane::helfer
