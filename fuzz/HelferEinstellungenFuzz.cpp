// The settings file: reading may only fail with the reader's JsonFehler or the checks'
// UngueltigeDaten, and a record that was read answers every question without failing and never
// prints its key.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kunde/HelferEinstellungen.h"
#include "plattform/Fehler.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
    const std::string_view text(reinterpret_cast<const char*>(daten), laenge);
    kunde::HelferEinstellungen e;
    try {
        e = kunde::HelferEinstellungen::AusText(text, "steuerhof.json");
    } catch (const plattform::JsonFehler&) {
        return 0;
    } catch (const plattform::UngueltigeDaten&) {
        return 0;
    }
    (void)e.DarfBauen("web-app");
    (void)e.DarfBauen("");
    (void)e.BautFremd();
    (void)e.SpiegeltFremd();
    (void)e.RepoOrdnerInFolge();
    const auto gedruckt = modell::Gedruckt(e);
    if (gedruckt.find("Schluessel = ***") == std::string::npos) std::abort();
    return 0;
}
