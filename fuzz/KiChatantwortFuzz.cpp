// The answer body of a chat-completion endpoint: the text comes out, or one of the call's own
// failures (UngueltigeOperation, JsonFehler); nothing else escapes.
#include <cstdint>
#include <string>

#include "ki/KiSchnittstelle.h"
#include "plattform/Fehler.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    plattform::HttpAntwort antwort;
    antwort.Status = groesse > 0 && daten[0] == '!' ? 503 : 200;
    antwort.Inhalt.assign(reinterpret_cast<const char*>(daten), groesse);
    try {
        ki::KiSchnittstelle::Antworttext("m", antwort);
    } catch (const plattform::UngueltigeOperation&) {
    } catch (const plattform::JsonFehler&) {
    }
    return 0;
}
