// Lock files of foreign sources: the readers never throw, refuse with a message and no packages,
// and every package they give may be loaded into the mirror. Rewriting an npm lock file may
// only fail with JsonFehler. Download addresses and JSON paths of offer sources never fail.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "modell/ressourcen/Geraetepflege.h"
#include "modell/ressourcen/Paketspiegel.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"

using namespace orvane;
using modell::Paketspiegel;

namespace {

void Pruefe(const Paketspiegel::Ergebnis& e) {
    if (e.Fehler && !e.Pakete.empty()) std::abort();
    for (const auto& p : e.Pakete)
        if (Paketspiegel::Ladbar(p)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    Pruefe(Paketspiegel::AusNuget(text));
    Pruefe(Paketspiegel::AusNpm(text));
    Pruefe(Paketspiegel::AusCargo(text));
    Paketspiegel::Laufzeiten(text);
    try {
        Paketspiegel::NpmUmschreiben(text, {{"https://registry.npmjs.org/a/-/a-1.0.0.tgz", "a.tgz"}}, "/w/spiegel");
    } catch (const plattform::JsonFehler&) {
    }
    auto name = modell::Geraetepflege::Dateiname(std::string(text));
    if (name && (name->find('/') != std::string::npos || *name == "..")) std::abort();
    static const auto dokument = plattform::Json::Lies(R"({"a":[{"k":"x","v":1},{"k":"y","v":[2]}],"b":{"c":"d"}})");
    modell::Geraetepflege::JsonPfad(dokument, text);
    return 0;
}
