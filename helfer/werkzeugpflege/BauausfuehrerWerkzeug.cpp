// Tool-care orders of the executor: the eight order words, their input, the 30-minute limit, the
// abort watch and the reports. One guard turns the expected failure kinds into a failed order; the
// tool report follows every order that was not aborted at the service.

#include <future>

#include "helfer/auftraege/Bauausfuehrer.h"
#include "helfer/werkzeugpflege/AdminEinrichtung.h"
#include "helfer/werkzeugpflege/Frist.h"
#include "helfer/werkzeugpflege/Werkzeugpfleger.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace {

constexpr std::int32_t Minuten = 30;

std::string Verb(std::string_view aktion) {
    if (aktion == Werkzeugpfleger::Installieren) return "Installiere";
    if (aktion == Werkzeugpfleger::Aktivieren) return "Aktiviere";
    if (aktion == Werkzeugpfleger::Deaktivieren) return "Deaktiviere";
    return "Entferne";
}

[[noreturn]] void Scheitere(const std::string& meldung) { throw plattform::UngueltigeOperation(meldung); }

// Ends the watch and waits for it, whatever way the work ends.
struct Wache {
    std::stop_source quelle;
    std::future<bool> lauf;

    bool Beenden() {
        quelle.request_stop();
        return lauf.valid() ? lauf.get() : false;
    }
    ~Wache() {
        if (lauf.valid()) {
            quelle.request_stop();
            lauf.wait();
        }
    }
};

// The order was aborted at the service: nothing more is reported.
struct Abgebrochen {};

}  // namespace

std::optional<std::filesystem::path> Bauausfuehrer::ErstesRepo() const {
    for (const auto& ordner : alleRepos_()) {
        std::error_code fehler;
        if (std::filesystem::is_directory(ordner, fehler)) return std::filesystem::path(ordner);
    }
    return std::nullopt;
}

void Bauausfuehrer::WerkzeugAsync(const modell::Bauauftrag& auftrag, std::stop_token stop) {
    PruefeOffen();
    std::optional<std::string> fehlschlag;
    try {
        WerkzeugArbeitAsync(auftrag, stop);
    } catch (const Abgebrochen&) {
        return;
    } catch (const plattform::UngueltigeOperation& e) {
        fehlschlag = e.Meldung();
    } catch (const plattform::UngueltigeDaten& e) {
        fehlschlag = e.Meldung();
    } catch (const plattform::EinAusgabeFehler& e) {
        fehlschlag = e.Meldung();
    } catch (const plattform::ZugriffVerweigert& e) {
        fehlschlag = e.Meldung();
    } catch (const plattform::HttpFehler& e) {
        fehlschlag = e.Meldung();
    }
    // Sent without the caller's token: a stopping helper still reports the failure.
    if (fehlschlag) Melde(auftrag.Nr, modell::BauZustand::Fehlgeschlagen, std::string(Vorsatz) + *fehlschlag,
                          std::nullopt, {});
    WerkzeugeMeldenAsync(stop);
    // A report abandoned at its limit ends before the next order may touch the tools.
    VerlasseneAbwarten();
}

void Bauausfuehrer::WerkzeugArbeitAsync(const modell::Bauauftrag& auftrag, std::stop_token stop) {
    using modell::BauZustand;
    using modell::Werkzeugpflege;
    const auto rechner = einstellungen_.RechnerName();
    if (!pfleger_) Scheitere("Die Werkzeugpflege ist auf " + rechner + " nicht eingerichtet.");
    const auto& wort = auftrag.Vorschrift;
    const std::string warte = "Warte auf die Adminabfrage auf " + rechner + " (dort bestätigen) …";
    const std::string keineAntwort =
        "Keine Antwort auf die Adminabfrage innert " + std::to_string(Minuten) + " Minuten.";
    auto adminLauf = [&](auto&& arbeit) {
        Frist frist(stop, std::chrono::minutes(Minuten), uhr_);
        try {
            return arbeit(frist.Token());
        } catch (const plattform::AbbruchFehler&) {
            if (!stop.stop_requested()) Scheitere(keineAntwort);
            throw;
        }
    };

    if (wort == "admin-einrichten") {
        if (!admin_) Scheitere(rechner + " kann den Adminmodus nicht selbst einrichten.");
        Melde(auftrag.Nr, BauZustand::Laeuft, warte, Minuten, stop);
        auto text = adminLauf([&](std::stop_token t) { return admin_->EinrichtenAsync(t); });
        pfleger_->Modus("admin");
        Melde(auftrag.Nr, BauZustand::Fertig, text, std::nullopt, stop);
        return;
    }
    if (wort == "admin-beenden") {
        if (!admin_) Scheitere(rechner + " kann den Adminmodus nicht selbst beenden.");
        auto wahl = Werkzeugpflege::AdminBeendenLesen(baukunde_->EingabeAsync(auftrag.Nr, stop));
        if (!wahl.Ok) Scheitere("Ungültige Auswahl.");
        Melde(auftrag.Nr, BauZustand::Laeuft, warte, Minuten, stop);
        auto text = adminLauf([&](std::stop_token t) { return admin_->BeendenAsync(wahl.Programm, wahl.Werkzeuge, t); });
        pfleger_->Modus("benutzer");
        Melde(auftrag.Nr, BauZustand::Fertig, text, std::nullopt, stop);
        AngebotMeldenAsync(stop, false);
        return;
    }
    if (wort == "werkzeuge-einschalten") {
        if (!admin_) Scheitere(rechner + " kann die Werkzeugpflege nicht selbst einschalten.");
        auto text = admin_->BenutzermodusEinschalten();
        if (!pfleger_->Eingeschaltet()) pfleger_->Modus("benutzer");
        Melde(auftrag.Nr, BauZustand::Fertig, text, std::nullopt, stop);
        AngebotMeldenAsync(stop, false);
        return;
    }
    if (wort == "pruefung-beheben") {
        auto eingabe = baukunde_->EingabeAsync(auftrag.Nr, stop);
        std::string name = eingabe ? std::string(plattform::Text::Getrimmt(*eingabe)) : std::string();
        if (!eingabe || !Werkzeugpflege::GueltigerName(name))
            Scheitere("Die Eingabe des Auftrags fehlt oder ist ungültig (Name der Prüfung).");
        Melde(auftrag.Nr, BauZustand::Laeuft, "Behebe " + name + " auf " + rechner + " …", Minuten, stop);
        Frist frist(stop, std::chrono::minutes(Minuten), uhr_);
        auto katalog = KatalogAsync(stop);
        auto ordner = PruefOrdnerAsync(katalog, ErstesRepo(), stop);
        std::string text;
        try {
            text = pfleger_->BehebenAsync(name, katalog, ordner, frist.Token());
        } catch (const plattform::AbbruchFehler&) {
            // Past the limit the order fails like the tool orders instead of staying "running".
            if (stop.stop_requested()) throw;
            Scheitere("Nicht fertig innert " + std::to_string(Minuten) + " Minuten.");
        }
        Melde(auftrag.Nr, BauZustand::Fertig, text, std::nullopt, stop);
        return;
    }

    // The tool words.
    auto eingabe = baukunde_->EingabeAsync(auftrag.Nr, stop);
    auto gelesen = Werkzeugpflege::EingabeLesen(eingabe);
    if (!gelesen.Ok) Scheitere("Die Eingabe des Auftrags fehlt oder ist ungültig (<werkzeug> <fassung>).");
    const auto& werkzeug = *gelesen.Werkzeug;
    const auto& fassung = *gelesen.Fassung;
    Melde(auftrag.Nr, BauZustand::Laeuft, Verb(wort) + " " + werkzeug + " " + fassung + " auf " + rechner + " …",
          Minuten, stop);
    Frist frist(stop, std::chrono::minutes(Minuten), uhr_);
    // The watch cancels the work through a source of its own, which also follows the limit.
    std::stop_source arbeit;
    std::stop_callback fristEnde(frist.Token(), [arbeit]() mutable { arbeit.request_stop(); });
    Wache wache;
    std::stop_callback weiter(frist.Token(), [quelle = wache.quelle]() mutable { quelle.request_stop(); });
    wache.lauf = std::async(std::launch::async, [this, nr = auftrag.Nr, arbeit, token = wache.quelle.get_token()] {
        return WacheAsync(nr, arbeit, token);
    });
    auto katalog = KatalogAsync(stop);
    std::optional<std::string> protokoll;
    try {
        protokoll = pfleger_->AusfuehrenAsync(wort, werkzeug, fassung, katalog, arbeit.get_token(),
                                              Werkzeugpflege::Fremd(eingabe));
    } catch (const plattform::AbbruchFehler&) {
        if (stop.stop_requested()) throw;
        // Waits for the watch: it ends when it saw the abort or when the limit struck.
        if (wache.lauf.get()) throw Abgebrochen{};
        Scheitere("Nicht fertig innert " + std::to_string(Minuten) + " Minuten.");
    }
    if (wache.Beenden()) throw Abgebrochen{};
    Melde(auftrag.Nr, BauZustand::Fertig, protokoll, std::nullopt, stop);
}

}  // namespace orvane::helfer
