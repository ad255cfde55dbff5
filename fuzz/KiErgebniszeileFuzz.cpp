// An agent's result line read in pieces must be judged and read as the document reader reads the
// whole line: the same verdict, the same answer text and length, the same usage and details.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "ki/KiAbo.h"
#include "ki/KiErgebniszeile.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Text.h"

using namespace orvane;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    // A line ends at its line break: the output's reader never hands on more than that.
    std::string zeile(reinterpret_cast<const char*>(daten), groesse);
    zeile.resize(std::min(zeile.find('\n'), zeile.size()));
    // Every input writes the line and the answer to files: in memory (/dev/shm, a tmpfs) where
    // the machine has it, since on a disk the file system's journal takes most of an input's time
    // on a busy machine.
    static const fs::path ordner = [] {
        std::error_code fehler;
        const fs::path wurzel = fs::is_directory("/dev/shm", fehler) ? fs::path("/dev/shm") : fs::temp_directory_path();
        auto pfad = wurzel / ("ki-ergebniszeile-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(pfad);
        return pfad;
    }();
    // The folder goes when the run ends (memory, where it is a tmpfs).
    static const bool aufraeumen = [] {
        std::atexit([] {
            std::error_code fehler;
            fs::remove_all(ordner, fehler);
        });
        return true;
    }();
    (void)aufraeumen;
    const auto datei = ordner / "ausgabe";
    const auto antwortdatei = ordner / "antwort";
    std::ofstream(datei, std::ios::binary | std::ios::trunc).write(zeile.data(), static_cast<std::streamsize>(zeile.size()));

    std::optional<plattform::JsonWert> dokument;
    try {
        dokument = plattform::Json::Lies(zeile);
    } catch (const plattform::JsonFehler&) {
    }
    for (const char* name : {"claude", "gemini"}) {
        const auto gelesen = ki::KiErgebniszeile::Lies(datei, {0, zeile.size()}, ki::KiAbo::Antwortfeld(name), antwortdatei);
        if (gelesen.has_value() != (dokument && dokument->is_object())) std::abort();
        if (!gelesen) continue;
        const auto feld = dokument->find(std::string(ki::KiAbo::Antwortfeld(name)));
        const bool text = feld != dokument->end() && feld->is_string();
        if (gelesen->AntwortIstText != text) std::abort();
        if (text) {
            const auto& erwartet = feld->get_ref<const std::string&>();
            if (plattform::Datei::LiesText(antwortdatei) != erwartet) std::abort();
            if (gelesen->AntwortLaenge != plattform::Text::Laenge(erwartet)) std::abort();
        }
        const auto stueck = ki::KiAbo::AusDokument(name, gelesen->Dokument, "KI");
        const auto ganz = ki::KiAbo::AusErgebniszeile(name, zeile, "KI");
        if (stueck.has_value() != ganz.has_value()) std::abort();
        if (stueck && (stueck->Angaben != ganz->Angaben || stueck->Antwort.empty() != ganz->Antwort.empty())) std::abort();
        if (ki::KiAbo::NutzungAus(name, gelesen->Dokument) != ki::KiAbo::Nutzung(name, zeile)) std::abort();
        const auto tokens = ki::KiAbo::TokensAus(name, gelesen->Dokument);
        const auto erwarteteTokens = ki::KiAbo::Tokens(name, zeile);
        if (tokens.Gefunden != erwarteteTokens.Gefunden || tokens.Anzahl != erwarteteTokens.Anzahl) std::abort();
    }
    return 0;
}
