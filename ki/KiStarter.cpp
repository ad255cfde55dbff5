#include "ki/KiStarter.h"

#include <cmath>

#include "plattform/Prozess.h"
#include "plattform/Schreibordner.h"
#include "plattform/Text.h"

namespace orvane::ki {

namespace {

// Enough of the error stream for the last 1,500 characters of a message, with room for blank
// lines after them.
constexpr std::size_t FehlerRest = 64 * 1024;

KiLauf Laufe(plattform::ProzessAufruf aufruf, std::chrono::milliseconds zeitlimit, std::stop_token abbruch) {
    // Without `Eingabe` the child's standard input is /dev/null: a reader sees its end at once.
    // Leftovers of the tree are ended when the program itself exits.
    aufruf.Zeitlimit = std::max(zeitlimit, std::chrono::milliseconds{0});
    aufruf.NachEnde = plattform::Nachlauf::GruppeBeenden;
    const auto ergebnis = plattform::Prozess::Laufe(aufruf, abbruch);
    // Left empty, and made when an early abort never started the program: readers find the file.
    // It is made anew rather than emptied: the program may have put a link at its name.
    auto verwerfen = [&] {
        if (aufruf.AusgabeDatei.empty()) return;
        const auto& datei = aufruf.AusgabeDatei;
        plattform::Schreibordner::Oeffne(datei.parent_path()).NeueDatei(datei.filename());
    };
    // A cancellation wins, also when the time limit struck first.
    if (abbruch.stop_requested() && (ergebnis.Abgebrochen || ergebnis.ZeitUeberschritten)) {
        verwerfen();
        return {.Code = -1, .Fehler = "Abgebrochen."};
    }
    if (ergebnis.ZeitUeberschritten || ergebnis.Abgebrochen) {
        verwerfen();
        const double minuten = std::chrono::duration<double, std::ratio<60>>(zeitlimit).count();
        return {.Code = -1,
                .Fehler = "Zeitlimit von " + plattform::Text::Zahl(std::round(minuten)) + " Minuten überschritten."};
    }
    return {.Code = ergebnis.Code,
            .Ausgabe = plattform::Text::Bereinigt(ergebnis.Ausgabe),
            .Fehler = plattform::Text::Bereinigt(ergebnis.Fehler)};
}

}  // namespace

KiLauf KiStarter::LaufeAsync(const std::string& programm, const std::vector<std::string>& argumente,
                             const std::filesystem::path& ordner, std::chrono::milliseconds zeitlimit,
                             std::stop_token abbruch) const {
    return Laufe({.Programm = programm, .Argumente = argumente, .Ordner = ordner}, zeitlimit, abbruch);
}

KiLauf KiStarter::LaufeInDateiAsync(const std::string& programm, const std::vector<std::string>& argumente,
                                    const std::filesystem::path& ordner, std::chrono::milliseconds zeitlimit,
                                    const std::filesystem::path& ausgabedatei, std::stop_token abbruch) const {
    return Laufe({.Programm = programm,
                  .Argumente = argumente,
                  .Ordner = ordner,
                  .AusgabeDatei = ausgabedatei,
                  .FehlerHoechstens = FehlerRest},
                 zeitlimit, abbruch);
}

}  // namespace orvane::ki
