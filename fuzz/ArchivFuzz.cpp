// Archives from other computers and vendors: reading and guarded extraction may only fail with
// UngueltigeDaten, stay within their limits, and never put anything outside the target folder.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "fuzz/Arbeitsordner.h"
#include "plattform/Archiv.h"
#include "plattform/Fehler.h"

using namespace orvane::plattform;
namespace fs = std::filesystem;

namespace {

const fs::path& Wurzel() {
    static const fs::path wurzel = [] {
        // Two levels of our own, so that the escape checks below never look at shared folders.
        auto pfad = orvane::fuzz::Arbeitsordner("orvane-archivfuzz") / "innen";
        fs::create_directories(pfad);
        return pfad;
    }();
    return wurzel;
}

const fs::path& Ziel() {
    static const fs::path ziel = Wurzel() / "ziel";
    return ziel;
}

// Everything below the target must resolve to a place below the target. The walk follows no
// link, so only a link can lead elsewhere: the other entries need no resolving. A link the system
// cannot resolve (a part of its target too long for a name) is judged by its text.
void PruefeInnen(const fs::path& ziel) {
    auto wurzel = fs::weakly_canonical(ziel);
    for (const auto& eintrag : fs::recursive_directory_iterator(ziel)) {
        if (!eintrag.is_symlink()) continue;
        std::error_code fehler;
        auto echt = fs::weakly_canonical(eintrag.path(), fehler);
        if (fehler) {
            const auto ort = wurzel / eintrag.path().lexically_relative(ziel);
            echt = (ort.parent_path() / fs::read_symlink(eintrag.path())).lexically_normal();
        }
        auto [w, e] = std::mismatch(wurzel.begin(), wurzel.end(), echt.begin(), echt.end());
        if (w != wurzel.end()) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    ByteSicht sicht(daten, groesse);
    const Entpackgrenzen grenzen{.Eintraege = 64, .Bytes = 1 << 20};

    try {
        auto eintraege = Archiv::Lies(sicht, grenzen);
        std::uint64_t summe = 0;
        for (const auto& e : eintraege) summe += e.Inhalt.size();
        if (eintraege.size() > grenzen.Eintraege || summe > grenzen.Bytes) std::abort();
    } catch (const UngueltigeDaten&) {
    }

    // The target folder stays from input to input; only what the last one left in it goes.
    const auto& ziel = Ziel();
    std::error_code fehler;
    std::vector<fs::path> reste;
    for (const auto& eintrag : fs::directory_iterator(ziel, fehler)) reste.push_back(eintrag.path());
    for (const auto& rest : reste) fs::remove_all(rest, fehler);
    try {
        ArchivLeser leser(sicht);
        auto ergebnis = Archiv::Entpacke(leser, ziel, grenzen);
        if (ergebnis.Dateien > grenzen.Eintraege || ergebnis.Bytes > grenzen.Bytes) std::abort();
    } catch (const UngueltigeDaten&) {
    } catch (const orvane::plattform::EinAusgabeFehler&) {
        // The file system may refuse an entry's name (too long a name, a part of 256 bytes and
        // more): the unpacking stops with that error, and the checks below still hold.
    }
    if (fs::exists(ziel)) PruefeInnen(ziel);
    if (fs::exists(Wurzel() / "x") || fs::exists(Wurzel().parent_path() / "x")) std::abort();

    try {
        auto entpackt = Gzip::Entpacke(sicht, 1 << 20);
        if (entpackt.size() > (1u << 20)) std::abort();
    } catch (const UngueltigeDaten&) {
    }
    return 0;
}
