// The rule-based build run: every order whose rule name names no other kind. The rule is read from
// origin and checked, the running state reported, a detached worktree of the order's state created,
// the rule's one step run there while the abort watch and the interim report run beside it, the
// results uploaded (or a test rule's results evaluated), the final state reported, and the worktree
// removed on every way out. A release rule (`Fassung`) hands its worktree to the release run.
//
// Only the error kinds of a failed order (invalid operation, invalid data, input/output, access)
// end as a report `Fehlgeschlagen` with "[Steuerhof] " and the message; everything else (the
// service connection, cancellation) passes on to the fetch round after the clean-up.
//
// When the helper stops during a run, the order must not stay "running" at the service: a step it
// stops still gets its upload and final report (bounded by the grace period), and a cancellation
// elsewhere after the running report is reported as a failure before it passes on.

#include <algorithm>
#include <future>

#include "helfer/auftraege/Bauausfuehrer.h"
#include "helfer/auftraege/Nachfrist.h"
#include "modell/bau/Bauvorschriften.h"
#include "plattform/Fehler.h"
#include "plattform/Privattemp.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace {

namespace fs = std::filesystem;
using modell::Bauvorschrift;
using modell::BauZustand;

std::string Verbunden(const modell::Liste<std::string>& teile, std::string_view trenner) {
    std::string text;
    if (!teile) return text;
    for (const auto& teil : *teile) {
        if (!text.empty()) text += trenner;
        text += teil;
    }
    return text;
}

// The watch and the interim report beside the step. On every way out the run cancellation is
// requested and both are awaited, so no side task outlives the run and no interim report can
// follow the final one.
struct Seitenlaeufe {
    std::stop_source& Lauf;
    std::future<bool> Wache{};
    std::future<void> Zwischenstand{};

    ~Seitenlaeufe() {
        Lauf.request_stop();
        if (Zwischenstand.valid()) Zwischenstand.wait();
        if (Wache.valid()) Wache.wait();
    }
};

}  // namespace

fs::path Bauausfuehrer::Worktreeordner(std::int64_t nr) {
    return plattform::Privattemp::Wurzel() / Worktreevorsatz / std::to_string(nr);
}

std::size_t Bauausfuehrer::Mitschriftgrenze(std::string_view kopf) {
    auto laenge = plattform::Text::Laenge(kopf);
    return laenge < 6999 ? 7999 - laenge : 1000;
}

void Bauausfuehrer::PruefeZulassung(const Bauvorschrift& regel, const Bauvorschrift& geprueft) const {
    bool frei =
        einstellungen_.DarfBauen(regel.Name) ||
        (geprueft.FreigabeWie && std::any_of(geprueft.FreigabeWie->begin(), geprueft.FreigabeWie->end(),
                                             [&](const std::string& n) { return einstellungen_.DarfBauen(n); }));
    if (!frei)
        throw plattform::UngueltigeOperation("Vorschrift " + regel.Name + " ist auf " + einstellungen_.RechnerName() +
                                             " nicht freigeschaltet.");
    auto eigenes = modell::Bauvorschriften::EigenesSystem();
    if (regel.System != eigenes)
        throw plattform::UngueltigeOperation("Vorschrift " + regel.Name + " ist für " + regel.System +
                                             ", dieser Rechner ist " + std::string(eigenes) + ".");
}

void Bauausfuehrer::RegellaufAsync(const modell::Bauauftrag& auftrag, std::stop_token stop) {
    const auto rechner = einstellungen_.RechnerName();
    const auto nr = auftrag.Nr;
    std::optional<fs::path> repo;
    std::optional<fs::path> worktree;
    bool laeuftGemeldet = false;

    auto laufen = [&] {
        auto gefunden = repoDesProjekts_(auftrag.Projekt);
        if (!gefunden)
            throw plattform::UngueltigeOperation("Kein lokaler Pfad für " + auftrag.Projekt + " auf " + rechner + ".");
        repo = fs::path(*gefunden);

        auto regeln = VorschriftenAusOriginAsync(*repo, stop, false);
        auto treffer = std::find_if(regeln.begin(), regeln.end(),
                                    [&](const Bauvorschrift& r) { return r.Name == auftrag.Vorschrift; });
        if (treffer == regeln.end())
            throw plattform::UngueltigeOperation("Vorschrift " + auftrag.Vorschrift + " steht nicht in " +
                                                 std::string(modell::Bauvorschriften::Dateiname) + ".");
        const Bauvorschrift geprueft = *treffer;
        PruefeZulassung(geprueft, geprueft);
        if (!modell::Bauvorschriften::GueltigerStand(auftrag.Stand))
            throw plattform::UngueltigeOperation("Ungültiger Stand.");

        auto werkzeuge = WerkzeugeAngleichenAsync(stop);
        auto kopf = (werkzeuge ? std::string(Vorsatz) + "Werkzeuge: " + *werkzeuge + "\n" : std::string()) + "Baue " +
                    geprueft.Name + " aus " + auftrag.Stand + " auf " + rechner + " …";
        Melde(nr, BauZustand::Laeuft, kopf, geprueft.ZeitlimitMinuten, stop);
        laeuftGemeldet = true;

        worktree = Worktreeordner(nr);
        WorktreeAsync(*repo, *worktree, auftrag, stop);

        // The state being built may define the rule differently; that definition runs, but only
        // after the checks have passed for it too. Its FreigabeWie never counts.
        Bauvorschrift regel = geprueft;
        for (auto& eigene : Vorschriften(*worktree, optionen_.Fehler)) {
            if (eigene.Name != geprueft.Name) continue;
            PruefeZulassung(eigene, geprueft);
            regel = std::move(eigene);
            break;
        }

        std::stop_source lauf;
        std::stop_callback verbindung(stop, [&lauf] { lauf.request_stop(); });
        std::unique_ptr<Mitschrift> mitschrift;
        Seitenlaeufe seite{lauf};
        seite.Wache =
            Nebenher("Die Abbruchwache", [this, nr, &lauf] { return WacheAsync(nr, lauf, lauf.get_token()); });

        if (regel.Fassung) {
            // The release run reports its own states; an abort at the service ends it quietly.
            try {
                FassungslaufAsync(auftrag, regel, *repo, *worktree, lauf.get_token());
            } catch (const plattform::AbbruchFehler&) {
                if (stop.stop_requested()) throw;
            }
            lauf.request_stop();
            seite.Wache.get();
            return;
        }

        const auto& befehl = *regel.Befehl;
        auto programm = ProgrammAsync(befehl.front(), *repo, stop);
        mitschrift = std::make_unique<Mitschrift>(Mitschriftgrenze(kopf));
        seite.Zwischenstand = Nebenher("Der Zwischenstand", [this, nr, &kopf, &mitschrift, &lauf] {
            ZwischenstandAsync(nr, kopf, *mitschrift, lauf.get_token());
        });
        auto schritt = starter_->LaufeKernAsync(programm, std::vector<std::string>(befehl.begin() + 1, befehl.end()),
                                                *worktree / regel.Ordner, starter_->Minuten(regel.ZeitlimitMinuten),
                                                std::nullopt, lauf.get_token(),
                                                [&mitschrift](std::string_view zeile) { mitschrift->Zeile(zeile); });
        lauf.request_stop();
        seite.Zwischenstand.get();
        // An aborted order already stands at "Abgebrochen" on the service: nothing more to say.
        if (seite.Wache.get()) return;

        // The last reports still go out when the helper stops now, bounded by the grace period.
        Nachfrist nachfrist(stop, optionen_.Fristen.Nachfrist);
        auto ende = nachfrist.Token();
        if (regel.Art == "pruefen" && schritt.Code != -1)
            return PruefenAbschliessenAsync(auftrag, regel, *worktree, schritt.Code, schritt.Text, ende);
        // Stopped with the helper: the step's own note says so; it did not fail with a code.
        if (schritt.Code == -1 && stop.stop_requested()) {
            Melde(nr, BauZustand::Fehlgeschlagen, std::string(plattform::Text::EndeGetrimmt(schritt.Text)), std::nullopt,
                  ende);
            return;
        }
        if (schritt.Code != 0) {
            auto hochgeladen = TrotzdemHochladenAsync(nr, *worktree, regel, ende);
            Melde(nr, BauZustand::Fehlgeschlagen,
                  schritt.Text + "\n[Steuerhof] " + befehl.front() + " endete mit " + std::to_string(schritt.Code) +
                      "." + hochgeladen,
                  std::nullopt, ende);
            return;
        }
        auto gesammelt = Sammeln(*worktree, regel.Ergebnisse, regel.Ziel.has_value());
        if (gesammelt.Namen.empty())
            throw plattform::UngueltigeOperation("Keine Ergebnisse nach den Mustern " +
                                                 Verbunden(regel.Ergebnisse, ", ") + "." +
                                                 Uebergangen(gesammelt.Uebergangen));
        HochladenAsync(nr, *worktree, gesammelt.Namen, ende);
        Melde(nr, BauZustand::Fertig,
              schritt.Text + "\n[Steuerhof] " + std::to_string(gesammelt.Namen.size()) + " Ergebnis(se) hochgeladen." +
                  Uebergangen(gesammelt.Uebergangen),
              std::nullopt, ende);
    };

    // Sent without cancellation, so that it also goes out while the helper stops.
    auto scheitern = [&](const plattform::Fehler& fehler) {
        Melde(nr, BauZustand::Fehlgeschlagen, std::string(Vorsatz) + fehler.Meldung(), std::nullopt, {});
    };
    auto aufraeumen = [&] {
        if (repo && worktree) AufraeumenAsync(*repo, *worktree);
    };

    try {
        try {
            laufen();
        } catch (const plattform::UngueltigeOperation& e) {
            scheitern(e);
        } catch (const plattform::UngueltigeDaten& e) {
            scheitern(e);
        } catch (const plattform::EinAusgabeFehler& e) {
            scheitern(e);
        } catch (const plattform::ZugriffVerweigert& e) {
            scheitern(e);
        } catch (const plattform::AbbruchFehler& e) {
            // The helper stops while the order stands at "running": say so, or it would stay
            // running at the service for good. The cancellation still ends the round.
            if (laeuftGemeldet && stop.stop_requested()) scheitern(e);
            throw;
        }
    } catch (...) {
        // The worktree goes on every way out; the first error is the one that counts.
        try {
            aufraeumen();
        } catch (...) {
        }
        throw;
    }
    aufraeumen();
}

}  // namespace orvane::helfer
