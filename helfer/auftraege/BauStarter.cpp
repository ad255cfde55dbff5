#include "helfer/auftraege/BauStarter.h"

#include <cmath>

#include <memory>

#include "helfer/auftraege/Mitschrift.h"
#include "helfer/fremdbau/Prozessfalle.h"
#include "modell/bau/Bauvorschriften.h"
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
        // A daemon the step detached goes with the step, where a cgroup of its own can be made.
        .EigeneKontrollgruppe = true,
    };
    auto ergebnis = plattform::Prozess::Laufe(aufruf, stop);
    if (!ergebnis.ZeitUeberschritten && !ergebnis.Abgebrochen) return {ergebnis.Code, ende.Text()};
    Vermerke(ende, zeitlimit, stop);
    return {-1, ende.Text()};
}

void BauStarter::Vermerke(Mitschrift& ende, std::chrono::milliseconds zeitlimit, std::stop_token stop) const {
    // The order's abort wins over a limit that ran out as well.
    if (stop.stop_requested()) {
        ende.Zeile("[Steuerhof] Abgebrochen.");
    } else {
        auto minuten = std::llround(std::chrono::duration<double>(zeitlimit) / std::chrono::duration<double>(minute_));
        ende.Zeile("[Steuerhof] Zeitlimit von " + std::to_string(minuten) + " Minuten überschritten.");
    }
}

Prozessausgabe BauStarter::LaufeKernAsync(std::string_view programm, const std::vector<std::string>& argumente,
                                          const std::filesystem::path& ordner, std::chrono::milliseconds zeitlimit,
                                          const Abschottung* isolation, const std::optional<std::string>& eingabe,
                                          std::stop_token stop, const Zeilenrueckruf& rueckruf) const {
    if (!isolation) return LaufeKernAsync(programm, argumente, ordner, zeitlimit, eingabe, stop, rueckruf);
    // The reader thread of the started process may still deliver a line while the trap ends the
    // leftovers, so the tail and the callback are shared with it.
    auto ende = std::make_shared<Mitschrift>(Grenze);
    plattform::ProzessAufruf aufruf{
        .Programm = std::string(programm),
        .Argumente = argumente,
        .Ordner = ordner,
        .UmgebungLeeren = true,
        .Eingabe = eingabe,
        .AufZeile =
            [ende, rueckruf](std::string_view zeile, plattform::Kanal) {
                ende->Zeile(zeile);
                if (rueckruf) rueckruf(zeile);
            },
    };
    if (isolation->Umgebung)
        for (const auto& [name, wert] : *isolation->Umgebung) aufruf.Umgebung[name] = wert;
    auto prozess = plattform::Prozess::Starte(aufruf);
    // A trap that cannot be built leaves the started tree to the process's destructor.
    auto falle = Prozessfalle::UmJob(prozess.Pid(), modell::Bauvorschriften::EigenesSystem());
    const auto bis = std::chrono::steady_clock::now() + zeitlimit;
    std::int32_t code = -1;
    for (;;) {
        if (auto fertig = prozess.Warte(std::chrono::milliseconds(50))) {
            code = fertig->Code;
            break;
        }
        if (stop.stop_requested() || std::chrono::steady_clock::now() >= bis) {
            prozess.Beende();
            Vermerke(*ende, zeitlimit, stop);
            break;
        }
    }
    std::int32_t uebrig = 0;
    try {
        uebrig = falle->AllesBeendenAsync();
    } catch (...) {
        falle->Dispose();
        throw;
    }
    falle->Dispose();
    prozess.Warte(std::chrono::seconds(10));
    if (uebrig > 0)
        ende->Zeile("[Fremdbau] " + std::to_string(uebrig) +
                    " Prozess(e) des Baus liefen nach dem Schritt noch und sind beendet.");
    return {code, ende->Text()};
}

}  // namespace orvane::helfer
