// Text that AI agents, test runners and the central service write: the readers bound what they
// keep and never fail, whatever the text holds.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "modell/bau/KiAuftraege.h"
#include "modell/bau/Reinigung.h"
#include "modell/bau/Reviews.h"
#include "modell/bau/Sicherheit.h"
#include "modell/bau/Zweigreviews.h"
#include "modell/ressourcen/Kontingente.h"
#include "plattform/Text.h"

using namespace orvane;
using modell::Zweigreviews;

// Passes one text to every reader in turn, each call independent of the others except that the red
// tests found by RoteTests feed two later calls. Limits and allowed values are checked with abort,
// and since nothing is caught, any exception fails the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string_view text(reinterpret_cast<const char*>(daten), groesse);

    auto review = modell::Reviews::Lies(text, "Titel");
    if (plattform::Text::Laenge(review.Begruendung) > 200) std::abort();
    modell::Reviews::Pruefbefehl(text);

    auto zweig = Zweigreviews::Lies(text, "Titel");
    // One finding above the limit is accepted here, whereas Testbefunde further down has to stay
    // within the limit itself.
    if (zweig.Befunde.size() > Zweigreviews::HoechstensBefunde + 1) std::abort();
    if (zweig.Urteil != "gut" && zweig.Urteil != "mängel") std::abort();

    auto befunde = modell::Sicherheit::Befunde(text);
    if (befunde.size() > modell::Sicherheit::HoechstensBefunde) std::abort();
    for (const auto& befund : befunde)
        if (befund.Beschreibung.empty() || befund.Dateien->size() > modell::Sicherheit::HoechstensDateien) std::abort();
    modell::Sicherheit::Schwaerzen(text);

    auto rot = Zweigreviews::RoteTests(text);
    Zweigreviews::Baufehler(text);
    // rot stems from the same text, so the cap has to hold for whatever RoteTests drew from it.
    if (Zweigreviews::Testbefunde("erster", rot, text).size() > Zweigreviews::HoechstensBefunde) std::abort();
    Zweigreviews::Wiederholbefehl({"test", "a/T", "--filter", "x"}, rot);

    // From here on the results are dropped: these calls can fail the run only by raising, crashing
    // or hanging.
    modell::KiAuftraege::Lies(text);
    modell::Reinigung::Lies(text);
    modell::Reinigung::ChatsAusJson(text);
    modell::Kontingente::IstGrenze(text);
    modell::Kontingente::FreiIn(text);
    return 0;
}
