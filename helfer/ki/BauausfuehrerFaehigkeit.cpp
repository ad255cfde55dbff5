// Capability questions ("faehigkeit-<name>"): the order's plain-text input goes as one question
// to the configured model endpoint of that name, within ten minutes and under the abort watch;
// the answer is uploaded as a file and stands in the final report. Beside it, the tool round,
// which without tool care keeps the AI offer fresh.

#include <future>

#include "helfer/auftraege/Bauausfuehrer.h"
#include "helfer/auftraege/Nachfrist.h"
#include "helfer/ki/Anschluesse.h"
#include "helfer/ki/KiWerkzeuge.h"
#include "helfer/ki/Lauframen.h"
#include "helfer/ki/Zeitfrist.h"
#include "modell/bau/Faehigkeiten.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Privattemp.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using modell::BauZustand;
using plattform::UngueltigeOperation;

std::string Bauausfuehrer::KeineAntwort(std::chrono::milliseconds frist) {
    return "Keine Antwort innert " +
           plattform::Text::Zahl(std::chrono::duration<double, std::ratio<60>>(frist).count()) + " Minuten.";
}

void Bauausfuehrer::FaehigkeitAsync(const modell::Bauauftrag& auftrag, std::stop_token stop) {
    PruefeOffen();
    const auto rechner = einstellungen_.RechnerName();
    const auto nr = auftrag.Nr;
    // Inside the frame: a refused own temporary folder fails the order with its message.
    fs::path ordner;
    const auto frist = optionen_.Fristen.Faehigkeit;
    bool laeuftGemeldet = false;

    auto laufen = [&] {
        ordner = plattform::Privattemp::Wurzel() / "steuerhof-faehigkeit" / std::to_string(nr);
        const auto name = modell::Faehigkeiten::Name(auftrag.Vorschrift);
        auto anschluesse = anschluesse_;
        auto eintrag = anschluesse ? anschluesse->Fuer(name) : std::nullopt;
        if (!eintrag) throw UngueltigeOperation("Fähigkeit " + name + " ist auf " + rechner + " nicht eingerichtet.");
        const auto modellname = eintrag->Modell.value_or("");
        Melde(nr, BauZustand::Laeuft, "Frage " + name + " (" + modellname + ") auf " + rechner + " …",
              static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::minutes>(frist).count()), stop);
        laeuftGemeldet = true;
        auto frage = baukunde_->EingabeAsync(nr, stop);
        if (!frage) throw UngueltigeOperation("Die Eingabe des Auftrags fehlt.");

        std::string antwort;
        {
            Zeitfrist zeit(stop, frist);
            std::future<bool> wache = std::async(std::launch::async, [this, nr, quelle = zeit.Quelle()] {
                return WacheAsync(nr, quelle, quelle.get_token());
            });
            // No watch outlives the question, whatever way it ends.
            struct Ende {
                Zeitfrist& Zeit;
                std::future<bool>& Wache;
                bool Beende() {
                    Zeit.Quelle().request_stop();
                    return Wache.valid() ? Wache.get() : false;
                }
                ~Ende() {
                    Zeit.Quelle().request_stop();
                    if (Wache.valid()) Wache.wait();
                }
            } ende{zeit, wache};
            try {
                antwort = anschluesse->FrageAsync(eintrag, *frage, zeit.Token());
            } catch (const plattform::AbbruchFehler&) {
                if (stop.stop_requested()) throw;
                if (ende.Beende()) return;
                throw UngueltigeOperation(KeineAntwort(frist));
            }
            if (ende.Beende()) return;
        }

        Nachfrist nachfrist(stop, optionen_.Fristen.Nachfrist);
        const auto token = nachfrist.Token();
        const auto datei = modell::Faehigkeiten::Antwort(nr);
        fs::create_directories((ordner / datei).parent_path());
        plattform::Datei::Ersetze(ordner / datei, antwort);
        HochladenAsync(nr, ordner, {datei}, token);
        Melde(nr, BauZustand::Fertig,
              Zusammenfassung(antwort) + "\n[Steuerhof] Antwort von " + modellname + " (" +
                  std::to_string(plattform::Text::Laenge(antwort)) + " Zeichen) als " + datei + ".",
              std::nullopt, token);
    };

    auto scheitern = [&](const plattform::Fehler& fehler) {
        Melde(nr, BauZustand::Fehlgeschlagen, std::string(Vorsatz) + fehler.Meldung(), std::nullopt, {});
    };
    auto aufraeumen = [&] {
        std::error_code fehler;
        if (!fs::exists(ordner, fehler)) return;
        fs::remove_all(ordner, fehler);
        if (fehler) Fehlermeldung("Ordner " + ordner.string() + ": " + fehler.message());
    };

    // Answers of the wrong shape (JSON) count as the run's own failure where listed: the order
    // fails rather than staying "running".
    using Eigene = Lauffehler<UngueltigeOperation, plattform::EinAusgabeFehler, plattform::ZugriffVerweigert,
                          plattform::HttpFehler, plattform::JsonFehler>;
    Lauframen<Eigene>(laufen, scheitern, aufraeumen, laeuftGemeldet, stop);
}

void Bauausfuehrer::KiRundeAsync(std::stop_token stop) {
    PruefeOffen();
    auto werkzeuge = kiWerkzeuge_;
    if (!werkzeuge) return;
    auto vorher = werkzeuge->Angebot();
    {
        Zeitfrist zeit(stop, optionen_.Fristen.WerkzeugmeldungFrist);
        werkzeuge->ErkennenAsync(zeit.Token());
    }
    if (werkzeuge->Angebot() != vorher) AngebotMeldenAsync(std::move(stop), false);
}

}  // namespace orvane::helfer
