// AI orders ("ki-<tool>"): the input is fetched and checked, a worktree (work, decomposition) or
// an empty question folder prepared, the order's images fetched, the AI tool run under the abort
// watch, the answer, a work order's change set and a decomposition's tickets collected and
// uploaded, and the final state reported with a summary. No folder outlives the run.
//
// When the helper stops during a run, the order must not stay "running" at the service: the
// uploads and the final report still go out within the grace period, and a stop elsewhere after
// the running report is reported as a failure before it passes on. An order aborted at the
// service gets no further report.

#include <fstream>
#include <sys/stat.h>

#include "helfer/auftraege/Bauausfuehrer.h"
#include "helfer/auftraege/Nachfrist.h"
#include "helfer/auftraege/ProzessStarter.h"
#include "helfer/ki/KiWerkzeuge.h"
#include "helfer/ki/Laufhilfen.h"
#include "helfer/ki/Lauframen.h"
#include "modell/arbeit/ZerlegErgebnis.h"
#include "modell/arbeit/Zerlegungen.h"
#include "modell/bau/Bauvorschriften.h"
#include "modell/bau/KiAuftraege.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Privattemp.h"
#include "plattform/Schreibordner.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using modell::BauZustand;
using plattform::Text;
using plattform::UngueltigeOperation;

using namespace laufhilfen;

std::string Bauausfuehrer::Zusammenfassung(std::string_view antwort) {
    if (Text::Laenge(antwort) <= 2000) return std::string(antwort);
    return std::string(Text::Anfang(antwort, 2000)) + " …";
}

std::string Bauausfuehrer::ZusammenfassungAus(const fs::path& antwortdatei) {
    // 2,000 units take at most 6,000 bytes; one byte more tells whether the answer goes on.
    std::ifstream datei(antwortdatei, std::ios::binary);
    if (!datei) throw plattform::EinAusgabeFehler("Die Antwort " + antwortdatei.string() + " lässt sich nicht lesen.");
    std::string anfang(6001, '\0');
    datei.read(anfang.data(), static_cast<std::streamsize>(anfang.size()));
    anfang.resize(static_cast<std::size_t>(datei.gcount()));
    const auto kopf = Text::Anfang(anfang, 2000);
    if (kopf.size() == anfang.size()) return anfang;
    return std::string(kopf) + " …";
}

void Bauausfuehrer::KiLaufAsync(const modell::Bauauftrag& auftrag, std::stop_token stop) {
    PruefeOffen();
    const auto rechner = einstellungen_.RechnerName();
    const auto nr = auftrag.Nr;
    // Inside the frame: a refused own temporary folder fails the order with its message.
    fs::path ergebnisordner;
    std::optional<fs::path> repo;
    std::optional<fs::path> worktree;
    std::optional<fs::path> frageordner;
    bool laeuftGemeldet = false;

    auto laufen = [&] {
        ergebnisordner = Laufordner("steuerhof-ki-ergebnis", nr);
        const auto werkzeug = modell::KiAuftraege::Name(auftrag.Vorschrift);
        auto werkzeuge = kiWerkzeuge_;
        if (!werkzeuge) throw UngueltigeOperation("KI-Aufträge sind auf " + rechner + " nicht eingerichtet.");
        auto text = baukunde_->EingabeAsync(nr, stop);
        auto eingabe = text ? modell::KiAuftraege::Lies(*text) : std::nullopt;
        if (!eingabe) throw UngueltigeOperation("Die Eingabe des Auftrags fehlt oder ist ungültig.");
        // The review kinds report their own states.
        if (eingabe->Art == "review") return ReviewLaufAsync(auftrag, *werkzeuge, werkzeug, *eingabe, stop);
        if (eingabe->Art == "security") return SecurityLaufAsync(auftrag, *werkzeuge, werkzeug, *eingabe, stop);
        if (eingabe->Art == "zweigreview") return ZweigreviewLaufAsync(auftrag, *werkzeuge, werkzeug, *eingabe, stop);

        Melde(nr, BauZustand::Laeuft,
              werkzeug + " (" + eingabe->Modell.value_or("Vorgabemodell") + ", " + eingabe->Art + ") auf " + rechner +
                  " …",
              30, stop);
        laeuftGemeldet = true;

        fs::path ordner;
        if (!KiWerkzeuge::ImWorktree(*eingabe)) {
            frageordner = Laufordner("steuerhof-ki-frage", nr);
            plattform::Schreibordner::Neu(plattform::Privattemp::Wurzel(), Laufname("steuerhof-ki-frage", nr));
            ordner = *frageordner;
        } else {
            auto gefunden = repoDesProjekts_(auftrag.Projekt);
            if (!gefunden)
                throw UngueltigeOperation("Kein lokaler Pfad für " + auftrag.Projekt + " auf " + rechner + ".");
            if (!modell::Bauvorschriften::GueltigerStand(auftrag.Stand))
                throw UngueltigeOperation("Eine Arbeit braucht einen gültigen Stand.");
            repo = fs::path(*gefunden);
            worktree = Laufordner("steuerhof-ki", nr);
            WorktreeAsync(*repo, *worktree, auftrag, stop);
            ordner = *worktree;
        }
        auto basis = std::string(Text::Getrimmt(
            ProzessStarter::LaufeAsync("git", {"-C", ordner.string(), "rev-parse", "HEAD"}, ordner, stop).Text));

        auto mitBildern = BilderHolenAsync(auftrag, *eingabe, ordner, stop);
        // The answer goes straight into a file of the helper's own: an agent may print far more
        // than the helper should hold, and only the summary's beginning is read back. The result
        // folder is made only once the agent is done, so that nothing it planted there (a link in
        // the folder's place or inside it) steers where the results are written.
        const Wegwerfdatei zwischen{plattform::Privattemp::Wurzel() / ("steuerhof-ki-" + ZufallHex() + ".antwort")};
        auto aufruf = KiAufrufAsync(auftrag, *werkzeuge, werkzeug, mitBildern, ordner, zwischen.Pfad, stop);
        if (!aufruf.Abgeschlossen) return;

        // The last reports still go out when the helper stops now, bounded by the grace period.
        Nachfrist nachfrist(stop, optionen_.Fristen.Nachfrist);
        auto ende = nachfrist.Token();
        const auto ergebnis =
            plattform::Schreibordner::Neu(plattform::Privattemp::Wurzel(), Laufname("steuerhof-ki-ergebnis", nr));
        const auto antwortname = modell::KiAuftraege::Antwort(nr);
        const auto antwortdatei = ergebnisordner / antwortname;
        ergebnis.Uebernimm(antwortname, zwischen.Pfad);
        std::vector<std::string> dateien{antwortname};

        std::string notiz;
        if (eingabe->Art == "arbeit") {
            const auto patchname = modell::KiAuftraege::Patch(nr);
            GitAsync(ordner, ende, {"add", "-A"});
            auto patch = ergebnis.NeueDatei(patchname);
            GitInDatei(ordner, {"diff", "--cached", "--binary", basis}, patch, ende);
            struct stat info {};
            if (::fstat(patch.Fd(), &info) == 0 && info.st_size > 0) {
                dateien.push_back(patchname);
                auto kurz = ProzessStarter::LaufeAsync(
                    "git", {"-C", ordner.string(), "diff", "--cached", "--shortstat", basis}, ordner, ende);
                notiz = "\n[Steuerhof] Änderungen gegen " + basis.substr(0, 10) + ": " +
                        std::string(Text::Getrimmt(kurz.Text)) + " → " + patchname + " (nichts committet).";
            } else {
                notiz = "\n[Steuerhof] Keine Änderungen an Dateien.";
            }
        }
        if (eingabe->Art == "zerlegen") {
            auto tickets = modell::Zerlegungen::Lies(plattform::Datei::LiesText(antwortdatei));
            if (!tickets || tickets->empty()) throw UngueltigeOperation(std::string(modell::Zerlegungen::KeineTickets));
            auto gemeldet = baukunde_->ZerlegtMeldenAsync(nr, modell::ZerlegErgebnis{.Tickets = tickets}, ende);
            if (gemeldet.Fehler)
                throw UngueltigeOperation("Der Dienst nahm die Tickets nicht an: " + *gemeldet.Fehler);
            auto kennungen = gemeldet.Kennungen.value_or(std::vector<std::string>{});
            std::string liste;
            for (const auto& kennung : kennungen) liste += (liste.empty() ? "" : ", ") + kennung;
            notiz = "\n[Steuerhof] " + std::to_string(kennungen.size()) + " Tickets angelegt: " + liste + ".";
        }
        HochladenAsync(nr, ergebnisordner, dateien, ende);
        Melde(nr, BauZustand::Fertig,
              ZusammenfassungAus(antwortdatei) + "\n[Steuerhof] " + aufruf.Beschreibung.value_or("") + "; Antwort als " +
                  antwortname + "." + notiz,
              std::nullopt, ende);
    };

    // Sent without cancellation, so that it also goes out while the helper stops.
    auto scheitern = [&](const plattform::Fehler& fehler) {
        Melde(nr, BauZustand::Fehlgeschlagen, std::string(Vorsatz) + fehler.Meldung(), std::nullopt, {});
    };
    auto aufraeumen = [&] {
        try {
            if (repo && worktree) AufraeumenAsync(*repo, *worktree);
        } catch (const plattform::EinAusgabeFehler&) {
        } catch (const plattform::ZugriffVerweigert&) {
        }
        if (frageordner) WegAusTemp(Laufname("steuerhof-ki-frage", nr));
        WegAusTemp(Laufname("steuerhof-ki-ergebnis", nr));
    };

    // Answers of the wrong shape (JSON) count as the run's own failure where listed: the order
    // fails rather than staying "running".
    using Eigene = Lauffehler<UngueltigeOperation, plattform::UngueltigeDaten, plattform::EinAusgabeFehler,
                          plattform::ZugriffVerweigert, plattform::HttpFehler, plattform::JsonFehler>;
    Lauframen<Eigene>(laufen, scheitern, aufraeumen, laeuftGemeldet, stop);
}

}  // namespace orvane::helfer
