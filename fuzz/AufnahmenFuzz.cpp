// The rights text of an admission: it either reads or fails with a FormatFehler, and every
// project it reads is non-empty and trimmed.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "modell/mcp/Aufnahmen.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

using namespace orvane::modell;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string text(reinterpret_cast<const char*>(daten), groesse);
    try {
        for (const auto& [projekt, recht] : Aufnahmen::RechteLesen(text)) {
            if (projekt.empty() || orvane::plattform::Text::Getrimmt(projekt) != projekt) std::abort();
            if (recht != Recht::Lesen && recht != Recht::Schreiben && recht != Recht::Steuern) std::abort();
        }
    } catch (const orvane::plattform::FormatFehler&) {
    }
    return 0;
}
