#include "helfer/auftraege/BauStarter.h"

#include <cmath>

#include "helfer/auftraege/Mitschrift.h"
#include "plattform/Prozess.h"

namespace orvane::helfer {

Prozessausgabe BauStarter::LaufeKernAsync(std::string_view programm, const std::vector<std::string>& argumente,
                                          const std::filesystem::path& ordner, std::chrono::milliseconds zeitlimit,
                                          const std::optional<std::string>& eingabe, std::stop_token stop,
                                          const Zeilenrueckruf& rueckruf) const {
    Mitschrift ende(Grenze);
    plattform::ProzessAufruf aufruf{
        .Programm = std::string(programm),
        .Argumente = argumente,
        .Ordner = ordner,
        .Eingabe = eingabe,
        .AufZeile =
            [&](std::string_view zeile, plattform::Kanal) {
                ende.Zeile(zeile);
                if (rueckruf) rueckruf(zeile);
            },
        // The tail is all a step keeps; the whole output may be large.
        .Sammeln = false,
        .Zeitlimit = zeitlimit,
        .NachEnde = plattform::Nachlauf::GruppeBeenden,
    };
    auto ergebnis = plattform::Prozess::Laufe(aufruf, stop);
    if (!ergebnis.ZeitUeberschritten && !ergebnis.Abgebrochen) return {ergebnis.Code, ende.Text()};

    // The order's abort wins over a limit that ran out as well.
    if (stop.stop_requested()) {
        ende.Zeile("[Steuerhof] Abgebrochen.");
    } else {
        auto minuten = std::llround(std::chrono::duration<double>(zeitlimit) / std::chrono::duration<double>(minute_));
        ende.Zeile("[Steuerhof] Zeitlimit von " + std::to_string(minuten) + " Minuten überschritten.");
    }
    return {-1, ende.Text()};
}

}  // namespace orvane::helfer
