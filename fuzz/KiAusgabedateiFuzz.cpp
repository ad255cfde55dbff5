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

#include "ki/KiAusgabe.h"
#include "plattform/Datei.h"
#include "plattform/Text.h"

using namespace orvane;
using plattform::Text;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string text(reinterpret_cast<const char*>(daten), groesse);
    static const fs::path ordner = [] {
        auto pfad = fs::temp_directory_path() / ("ki-ausgabe-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(pfad);
        return pfad;
    }();
    const auto quelle = ordner / "ausgabe";
    const auto ziel = ordner / "antwort";
    // Repeated so that pieces of 64 KiB fall at every place of the input.
    const std::string gross = [&] {
        std::string mehr;
        while (mehr.size() < 70000 && !text.empty()) mehr += text;
        return mehr;
    }();
    for (const std::string* eingabe : {&text, &gross}) {
        // A plain write: the product's atomic replace syncs file and folder, which held each input
        // for tens of milliseconds.
        std::ofstream(quelle, std::ios::binary | std::ios::trunc).write(eingabe->data(),
                                                                        static_cast<std::streamsize>(eingabe->size()));
        const auto bereinigt = Text::Bereinigt(*eingabe);
        const auto erwartet = Text::Getrimmt(bereinigt);
        auto gelesen = ki::KiAusgabe::Uebertrage(quelle, ziel);
        if (plattform::Datei::LiesText(ziel) != erwartet) std::abort();
        if (gelesen.Laenge != Text::Laenge(erwartet) || gelesen.Anfang != Text::Anfang(erwartet, 2000)) std::abort();
        std::optional<std::string_view> zeile;
        for (auto teil : Text::Teile(bereinigt, '\n'))
            if (Text::Getrimmt(teil).starts_with('{')) zeile = Text::Getrimmt(teil);
        if (zeile.has_value() != gelesen.Ergebniszeile.has_value()) std::abort();
        if (zeile && ki::KiAusgabe::Stueck(ziel, *gelesen.Ergebniszeile) != *zeile) std::abort();
        // The tail of a failure message: the last 1,500 units, never from inside a character.
        std::string_view schluss = erwartet;
        if (const auto laenge = Text::Laenge(schluss); laenge > 1500)
            schluss.remove_prefix(Text::Anfang(schluss, laenge - 1500).size());
        if (ki::KiAusgabe::Ende(ziel, 1500) != schluss) std::abort();

        auto roh = ki::KiAusgabe::Uebertrage(quelle, ziel, ki::KiAusgabe::Art::Roh);
        if (plattform::Datei::LiesText(ziel) != *eingabe || roh.Laenge != Text::Laenge(*eingabe)) std::abort();
    }
    return 0;
}
