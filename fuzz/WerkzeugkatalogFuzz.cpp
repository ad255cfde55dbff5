// Repository files that tool care reads: the tool catalogue may only be refused with
// UngueltigeDaten (or JsonFehler for a command element of another kind), and the version files,
// global.json among them with its lenient reader, never fail and only give valid requests.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Fehler.h"

using namespace orvane;
using modell::Werkzeugpflege;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    try {
        auto katalog = Werkzeugpflege::Lies(text);
        Werkzeugpflege::RepoOrdner(katalog);
    } catch (const plattform::UngueltigeDaten&) {
    } catch (const plattform::JsonFehler&) {
    }
    for (const char* datei : {"global.json", "go.mod", "pom.xml", ".nvmrc", "rust-toolchain.toml"}) {
        auto bedarf = Werkzeugpflege::BedarfAus(datei, text);
        if (bedarf.Gefunden && (!Werkzeugpflege::GueltigeFassung(bedarf.Fassung) || bedarf.Fassung == "neueste"))
            std::abort();
    }
    for (const auto& fassung : Werkzeugpflege::Fassungen(text)) Werkzeugpflege::Neuer(fassung, "1.0");
    Werkzeugpflege::EingabeLesen(text);
    return 0;
}
