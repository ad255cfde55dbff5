// Model JSON from the central service: reading may only fail with JsonFehler, and what was read
// writes back to a text that reads to the same text again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "modell/ModellJson.h"
#include "modell/arbeit/Aufgabe.h"
#include "modell/arbeit/AufgabenUebergabe.h"
#include "modell/arbeit/AufgabenZusatz.h"
#include "plattform/Fehler.h"

using namespace orvane;

namespace {

template <class T>
void Pruefe(std::string_view text) {
    T wert;
    try {
        wert = modell::ModellJson::Lies<T>(text);
    } catch (const plattform::JsonFehler&) {
        return;
    }
    auto geschrieben = modell::ModellJson::Schreibe(wert);
    auto nochmal = modell::ModellJson::Schreibe(modell::ModellJson::Lies<T>(geschrieben));
    if (geschrieben != nochmal) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    Pruefe<modell::Aufgabe>(text);
    Pruefe<std::vector<modell::AufgabenZusatz>>(text);
    Pruefe<std::optional<modell::AufgabenUebergabe>>(text);
    return 0;
}
