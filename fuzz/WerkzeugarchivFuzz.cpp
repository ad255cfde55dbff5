// Vendor archives and checksum lists as the tool ways read them: unpacking may fail only with the
// platform's errors and never puts anything outside the target, links included; the entry-name
// and checksum-list readers never crash.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "fuzz/Arbeitsordner.h"
#include "helfer/werkzeugwege/PowerShellWeg.h"
#include "helfer/werkzeugwege/Werkzeugarchiv.h"
#include "plattform/Fehler.h"

using namespace orvane;
namespace fs = std::filesystem;

namespace {

const fs::path& Wurzel() {
    return orvane::fuzz::Arbeitsordner("orvane-werkzeugarchivfuzz");
}

// Compares path components, not characters: the root must be used up before the two paths differ.
// With root /t/ziel, an entry resolving to /t/ziel2/x differs at the last root component and
// aborts, though its text begins the same.
void PruefeInnen(const fs::path& ziel) {
    // The root is resolved like the entries, since a link above it would otherwise make each entry
    // look foreign.
    const auto wurzel = fs::weakly_canonical(ziel);
    for (const auto& eintrag : fs::recursive_directory_iterator(ziel)) {
        const auto echt = fs::weakly_canonical(eintrag.path());
        const auto [w, e] = std::mismatch(wurzel.begin(), wurzel.end(), echt.begin(), echt.end());
        if (w != wurzel.end()) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string text(reinterpret_cast<const char*>(daten), groesse);
    if (const auto hash = werkzeugwege::PowerShellWeg::HashAus(text, "datei.zip"); hash && hash->size() != 64) std::abort();
    try {
        if (const auto ziel = werkzeugwege::Werkzeugarchiv::Ziel("/w/ziel", text, !text.empty() && text[0] == 'x');
            ziel && !werkzeugwege::Werkzeugarchiv::Innen("/w/ziel", *ziel))
            std::abort();
    } catch (const plattform::UngueltigeDaten&) {
    }

    // The first byte steers the run and the rest is the archive: bit 0 picks the file name, bits 1
    // and 2 the two flags. 5 gives a.zip, false, true.
    if (groesse < 1) return 0;
    const fs::path archiv = Wurzel() / ((daten[0] & 1) != 0 ? "a.zip" : "a.tar.gz");
    const fs::path ziel = Wurzel() / "ziel";
    fs::remove_all(ziel);
    {
        std::ofstream aus(archiv, std::ios::binary | std::ios::trunc);
        aus.write(reinterpret_cast<const char*>(daten) + 1, static_cast<std::streamsize>(groesse - 1));
    }
    try {
        werkzeugwege::Werkzeugarchiv::Entpacke(archiv, ziel, (daten[0] & 2) != 0, (daten[0] & 4) != 0);
    } catch (const plattform::Fehler&) {
    }
    // Runs after a failed unpacking too, because entries may already have been written before the
    // error.
    if (fs::exists(ziel)) PruefeInnen(ziel);
    fs::remove(archiv);
    return 0;
}
