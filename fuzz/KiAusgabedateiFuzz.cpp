// An agent's output read from its file in pieces must give exactly what the whole text gives:
// the cleaned and trimmed answer, its length, its beginning and its last result line.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/Arbeitsordner.h"
#include "ki/KiAusgabe.h"
#include "plattform/Datei.h"
#include "plattform/Text.h"

using namespace orvane;
using plattform::Text;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string text(reinterpret_cast<const char*>(daten), groesse);
    const auto& ordner = fuzz::Arbeitsordner("ki-ausgabe-fuzz");
    const auto quelle = ordner / "ausgabe";
    const auto ziel = ordner / "antwort";
    // A plain write: the product's atomic replace syncs file and folder, which held each input
    // for tens of milliseconds.
    std::ofstream(quelle, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    const auto bereinigt = Text::Bereinigt(text);
    const auto erwartet = Text::Getrimmt(bereinigt);
    std::optional<std::string_view> zeile;
    for (auto teil : Text::Teile(bereinigt, '\n'))
        if (Text::Getrimmt(teil).starts_with('{')) zeile = Text::Getrimmt(teil);
    // The tail of a failure message: the last 1,500 units, never from inside a character.
    std::string_view schluss = erwartet;
    if (const auto laenge = Text::Laenge(schluss); laenge > 1500)
        schluss.remove_prefix(Text::Anfang(schluss, laenge - 1500).size());

    // Besides the real piece size, pieces of 1 to 7 bytes put piece ends at every place of a
    // character without inputs of 64 KiB.
    for (const std::size_t stueck : {ki::KiAusgabe::Stueckgroesse, 1 + groesse % 7}) {
        auto gelesen = ki::KiAusgabe::Uebertrage(quelle, ziel, ki::KiAusgabe::Art::Bereinigt, stueck);
        if (plattform::Datei::LiesText(ziel) != erwartet) std::abort();
        if (gelesen.Laenge != Text::Laenge(erwartet) || gelesen.Anfang != Text::Anfang(erwartet, 2000)) std::abort();
        if (zeile.has_value() != gelesen.Ergebniszeile.has_value()) std::abort();
        if (zeile && ki::KiAusgabe::Stueck(ziel, *gelesen.Ergebniszeile) != *zeile) std::abort();
        if (ki::KiAusgabe::Ende(ziel, 1500) != schluss) std::abort();

        auto roh = ki::KiAusgabe::Uebertrage(quelle, ziel, ki::KiAusgabe::Art::Roh, stueck);
        if (plattform::Datei::LiesText(ziel) != text || roh.Laenge != Text::Laenge(text)) std::abort();
    }
    return 0;
}
