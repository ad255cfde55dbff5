#include "ki/KiStarter.h"

#include <cmath>

#include "plattform/Prozess.h"
#include "plattform/Text.h"

namespace orvane::ki {

KiLauf KiStarter::LaufeAsync(const std::string& programm, const std::vector<std::string>& argumente,
                             const std::filesystem::path& ordner, std::chrono::milliseconds zeitlimit,
                             std::stop_token abbruch) const {
    // Without `Eingabe` the child's standard input is /dev/null: a reader sees its end at once.
    // Leftovers of the tree are ended when the program itself exits.
    const auto ergebnis = plattform::Prozess::Laufe(
        plattform::ProzessAufruf{.Programm = programm,
                                 .Argumente = argumente,
                                 .Ordner = ordner,
                                 .Zeitlimit = std::max(zeitlimit, std::chrono::milliseconds{0}),
                                 .NachEnde = plattform::Nachlauf::GruppeBeenden},
        abbruch);
    // A cancellation wins, also when the time limit struck first.
    if (abbruch.stop_requested() && (ergebnis.Abgebrochen || ergebnis.ZeitUeberschritten))
        return {.Code = -1, .Fehler = "Abgebrochen."};
    if (ergebnis.ZeitUeberschritten || ergebnis.Abgebrochen) {
        const double minuten = std::chrono::duration<double, std::ratio<60>>(zeitlimit).count();
        return {.Code = -1,
                .Fehler = "Zeitlimit von " + plattform::Text::Zahl(std::round(minuten)) + " Minuten überschritten."};
    }
    return {.Code = ergebnis.Code,
            .Ausgabe = plattform::Text::Bereinigt(ergebnis.Ausgabe),
            .Fehler = plattform::Text::Bereinigt(ergebnis.Fehler)};
}

}  // namespace orvane::ki
