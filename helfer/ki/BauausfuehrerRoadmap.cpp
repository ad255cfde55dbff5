// The roadmap's two writers in the helper. After a release ("roadmap-fassung") every row that the
// release contained and that still reads "fertig (nächste Fassung)" on main gets the release
// number, committed and pushed under the service's main-branch lock. After a merged branch review
// the reviewed task's row is marked "fertig (nächste Fassung)" in the review's worktree.
//
// Which rows the release contained is read from the roadmap as it stood in the release commit,
// restored into a side folder; only rows that still carry the mark on main are rewritten, so a
// row changed since by hand is left alone.

#include <algorithm>
#include <system_error>

#include "helfer/auftraege/Bauausfuehrer.h"
#include "helfer/auftraege/ProzessStarter.h"
#include "helfer/ki/Laufhilfen.h"
#include "helfer/ki/Lauframen.h"
#include "helfer/ki/Roadmapdatei.h"
#include "modell/arbeit/RoadmapFassung.h"
#include "modell/arbeit/RoadmapLeser.h"
#include "modell/arbeit/Roadmapnachtrag.h"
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

namespace {

// The first folder directly in `ordner` whose name equals `name` ignoring case, in name order.
std::optional<std::string> Bereichsordner(const fs::path& ordner, std::string_view name) {
    std::vector<std::string> treffer;
    std::error_code fehler;
    for (fs::directory_iterator it(ordner, fehler), ende; !fehler && it != ende; it.increment(fehler)) {
        auto eintrag = it->path().filename().string();
        if (it->is_directory(fehler) && Text::GleichOhneFall(eintrag, name)) treffer.push_back(eintrag);
    }
    if (treffer.empty()) return std::nullopt;
    return *std::min_element(treffer.begin(), treffer.end());
}

}  // namespace

std::optional<std::string> Bauausfuehrer::FassungsstandAsync(const fs::path& repo,
                                                             const modell::RoadmapFassungsEingabe& eingabe,
                                                             std::stop_token stop) {
    std::vector<std::string> kandidaten;
    if (eingabe.Commit) kandidaten.push_back(*eingabe.Commit);
    kandidaten.push_back("refs/tags/" + modell::RoadmapFassung::Tag(eingabe.Produkt, eingabe.Nummer));
    for (const auto& kandidat : kandidaten) {
        auto ergebnis = ProzessStarter::LaufeAsync(
            "git", {"-C", repo.string(), "rev-parse", "--verify", "-q", kandidat + "^{commit}"}, repo, stop);
        auto hash = Text::Getrimmt(ergebnis.Text);
        if (ergebnis.Code == 0 && hash.size() >= 40) return std::string(hash);
    }
    return std::nullopt;
}

std::optional<std::string> Bauausfuehrer::RoadmapNachtragenAsync(const fs::path& worktree,
                                                                 const modell::ZweigreviewAuftrag& teil,
                                                                 const std::vector<std::string>& geaendert,
                                                                 std::stop_token stop) {
    std::vector<std::pair<std::string, std::string>> kandidaten;
    auto dazu = [&](std::string pfad, std::string bereich) {
        // The area comes with the order and the changed paths from git: one that names no place
        // below the worktree (empty area, "/…", "..") holds no roadmap of the tree, as a missing
        // file holds none.
        if (!plattform::Schreibordner::LiegtDarin(pfad)) return;
        for (const auto& k : kandidaten)
            if (k.first == pfad) return;
        kandidaten.emplace_back(std::move(pfad), std::move(bereich));
    };
    const std::string datei = "/" + std::string(modell::RoadmapLeser::Datei);
    dazu(teil.Bereich + datei, teil.Bereich);
    for (const auto& pfad : geaendert) {
        if (pfad.size() < datei.size() || !pfad.ends_with(datei)) continue;
        auto oben = fs::path(pfad.substr(0, pfad.size() - datei.size())).filename().string();
        dazu(pfad, oben);
    }
    if (teil.Bereich == "Wunsch") dazu("Steuerhof" + datei, "Steuerhof");

    // The reviewer worked in this tree: its roadmaps are read and replaced through the tree's
    // handle, a link in a roadmap's place or among its folders is none.
    const auto baum = plattform::Schreibordner::Oeffne(worktree);
    for (const auto& [pfad, bereich] : kandidaten) {
        auto text = Roadmapdatei::LiesAsync(baum, pfad, stop);
        if (!text) continue;
        auto aenderung = [&, &bereich = bereich](const std::string& text) {
            return modell::Roadmapnachtrag::Fertig(text, bereich, teil.Kennung);
        };
        if (Roadmapdatei::NachtragenAsync(baum, pfad, aenderung, stop)) return pfad;
        auto orte = modell::RoadmapLeser::Orte(*text, bereich);
        // Listed already as done: nothing to mark, and no other roadmap to try.
        if (std::any_of(orte.begin(), orte.end(), [&](const auto& o) { return o.Kennung == teil.Kennung; }))
            return std::nullopt;
    }
    return std::nullopt;
}

void Bauausfuehrer::RoadmapFassungAsync(const modell::Bauauftrag& auftrag, std::stop_token stop) {
    PruefeOffen();
    const auto nr = auftrag.Nr;
    const auto rechner = einstellungen_.RechnerName();
    auto text = baukunde_->EingabeAsync(nr, stop);
    auto eingabe = modell::RoadmapFassung::Lies(text);
    if (!eingabe) {
        Melde(nr, BauZustand::Fehlgeschlagen,
              std::string(Vorsatz) + "Die Eingabe des Roadmap-Nachtrags fehlt oder ist ungültig.", std::nullopt, {});
        return;
    }
    const auto sitzung = "roadmap-fassung-" + std::to_string(nr);
    // Inside the frame: a refused own temporary folder fails the order with its message.
    fs::path ordner;
    fs::path worktree;
    fs::path seite;
    fs::path commitdatei;
    const auto& produkt = eingabe->Produkt;
    const auto& nummer = eingabe->Nummer;
    std::optional<fs::path> repo;
    bool gesperrt = false;
    bool laeuftGemeldet = false;

    auto laufen = [&] {
        ordner = plattform::Privattemp::Wurzel() / "steuerhof-roadmap";
        worktree = ordner / std::to_string(nr);
        seite = ordner / (std::to_string(nr) + "-fassung");
        commitdatei = ordner / (std::to_string(nr) + "-commit.txt");
        Melde(nr, BauZustand::Laeuft, "Roadmap nach Fassung " + produkt + " " + nummer + " nachführen …", 30, stop);
        laeuftGemeldet = true;
        auto gefunden = repoDesProjekts_(auftrag.Projekt);
        if (!gefunden) throw UngueltigeOperation("Kein lokaler Pfad für " + auftrag.Projekt + " auf " + rechner + ".");
        repo = fs::path(*gefunden);
        GitAsync(*repo, stop, {"fetch", "-q", "--tags", "origin"});
        auto stand = FassungsstandAsync(*repo, *eingabe, stop);
        if (!stand)
            throw UngueltigeOperation("Den Stand der Fassung (" + eingabe->Commit.value_or("ohne Commit") + ", Tag " +
                                      modell::RoadmapFassung::Tag(produkt, nummer) + ") gibt es hier nicht.");
        MainSperreAsync(auftrag.Projekt, sitzung, "; nichts nachgetragen.", stop);
        gesperrt = true;
        auto aufMain = auftrag;
        aufMain.Stand = "main";
        aufMain.Buendel.reset();
        WorktreeAsync(*repo, worktree, aufMain, stop);

        auto bereich = Bereichsordner(worktree, produkt);
        const auto roadmap = bereich.value_or("") + "/" + std::string(modell::RoadmapLeser::Datei);
        const auto baum = plattform::Schreibordner::Oeffne(worktree);
        if (!bereich || !Roadmapdatei::LiesAsync(baum, roadmap, stop)) {
            Melde(nr, BauZustand::Fertig,
                  std::string(Vorsatz) + produkt + " hat keine Roadmap (" + produkt + "/" +
                      std::string(modell::RoadmapLeser::Datei) + ") – nichts nachzutragen.",
                  std::nullopt, stop);
            return;
        }

        // The rows of the release, from the roadmap as the release commit had it.
        std::vector<std::string> offen;
        {
            struct Weg {
                fs::path Ordner;
                ~Weg() {
                    std::error_code e;
                    fs::remove_all(Ordner, e);
                }
            } weg{seite};
            const auto seitenordner = plattform::Schreibordner::Neu(ordner, seite.filename());
            auto wieder = ProzessStarter::LaufeAsync("git",
                                                     {"-C", worktree.string(), "--work-tree=" + seite.string(),
                                                      "restore", "--source=" + *stand, "--worktree", "--", roadmap},
                                                     worktree, stop);
            auto damals = wieder.Code == 0 ? Roadmapdatei::LiesAsync(seitenordner, roadmap, stop) : std::nullopt;
            if (damals) offen = modell::Roadmapnachtrag::Offen(*damals, *bereich);
        }
        std::vector<std::string> geaendert;
        if (!offen.empty()) {
            Roadmapdatei::NachtragenAsync(
                baum, roadmap,
                [&](const std::string& text) {
                    auto nachtrag = modell::Roadmapnachtrag::Fassung(text, *bereich, nummer, offen);
                    geaendert = nachtrag.Kennungen;
                    return nachtrag.Text;
                },
                stop);
        }
        if (geaendert.empty()) {
            Melde(nr, BauZustand::Fertig,
                  std::string(Vorsatz) + roadmap + ": keine Zeile „fertig (nächste Fassung)“ aus der Fassung " +
                      nummer + " offen – nichts nachzutragen.",
                  std::nullopt, stop);
            return;
        }
        {
            struct Weg {
                fs::path Datei;
                ~Weg() {
                    std::error_code e;
                    fs::remove(Datei, e);
                }
            } weg{commitdatei};
            plattform::Schreibordner::Oeffne(ordner).Ersetze(
                commitdatei.filename(), modell::RoadmapFassung::Commitnachricht(produkt, nummer, geaendert));
            GitAsync(worktree, stop, {"add", "--", roadmap});
            GitAsync(worktree, stop, {"commit", "-q", "-F", commitdatei.string()});
        }
        auto push = ProzessStarter::LaufeMitFehlernAsync(
            "git", {"-C", worktree.string(), "push", "-q", "origin", "HEAD:main"}, worktree, stop);
        if (push.Code != 0)
            throw UngueltigeOperation("Push nach main scheiterte (Rechte, Netz oder Hook?): " + Letzte(push.Text, 3));
        auto commit = RevAsync(worktree, "HEAD", stop);
        baukunde_->MainFreigebenAsync(auftrag.Projekt, sitzung, {});
        gesperrt = false;
        Melde(nr, BauZustand::Fertig,
              std::string(Vorsatz) + commit.substr(0, 10) + " nach main: " + roadmap + " – " +
                  std::to_string(geaendert.size()) + " Zeilen „fertig (" + nummer + ")“: " + Verbunden(geaendert, ", "),
              std::nullopt, stop);
    };
    auto scheitern = [&](const plattform::Fehler& fehler) {
        Melde(nr, BauZustand::Fehlgeschlagen, std::string(Vorsatz) + fehler.Meldung(), std::nullopt, {});
    };
    auto aufraeumen = [&] {
        if (gesperrt) {
            try {
                baukunde_->MainFreigebenAsync(auftrag.Projekt, sitzung, {});
            } catch (const plattform::HttpFehler&) {
            } catch (const plattform::AbbruchFehler&) {
            }
        }
        if (repo) AufraeumenAsync(*repo, worktree);
    };
    Lauframen(laufen, scheitern, aufraeumen, laeuftGemeldet, stop);
}

}  // namespace orvane::helfer
