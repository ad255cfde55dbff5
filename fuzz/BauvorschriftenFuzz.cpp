// The build rules file of a repository: reading fails only with UngueltigeDaten, and every rule
// read keeps the promises of the reader.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "modell/bau/Bauvorschriften.h"
#include "plattform/Fehler.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    std::vector<modell::Bauvorschrift> regeln;
    try {
        regeln = modell::Bauvorschriften::Lies(text);
    } catch (const plattform::UngueltigeDaten&) {
        return 0;
    }
    for (const auto& regel : regeln) {
        if (!regel.Befehl || regel.Befehl->empty() || !regel.Ergebnisse || regel.Ergebnisse->empty()) std::abort();
        if (regel.ZeitlimitMinuten < 1 || regel.ZeitlimitMinuten > 600) std::abort();
        if (!modell::Bauvorschriften::Relativ(regel.Ordner)) std::abort();
    }
    // The name checks answer, whatever the text.
    std::string name(text);
    if (modell::Bauvorschriften::GueltigerErgebnisname(name)) {
        auto pfad = modell::Bauvorschriften::Zielpfad("/repo", std::nullopt, name);
        if (pfad.native().rfind("/repo/", 0) != 0) std::abort();
    }
    modell::Bauvorschriften::GueltigerStand(name);
    return 0;
}
