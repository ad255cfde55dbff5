// Branch reviews and their test gate through the executor: branches on a real origin, stand-in
// `claude` as reviewer and stand-in `dotnet` whose runner output depends on where and how it runs.

#include <gtest/gtest.h>

#include "plattform/Prozess.h"
#include "tests/attrappen/Deskriptoren.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/Testdaten.h"
#include "tests/helfer/ki/ReviewFixtur.h"

namespace orvane::helfer {

namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
namespace fs = std::filesystem;

class ZweigreviewTest : public fixtur::ReviewTest {
protected:
    std::int64_t nr = 70;
    std::string kennung = "K-2";

    ZweigreviewTest() {
        Anlegen({{"a.txt", "a\n"}});
        dienst.Antworte("POST", "/api/merge/sperren", Antwort::Leer(200));
        dienst.Antworte("POST", "/api/merge/freigeben", Antwort::Leer(200));
    }

    // Resets the source's main to origin's.
    void AufMain() {
        fixtur::Git(repos.Quelle, {"fetch", "-q", "origin"});
        fixtur::Git(repos.Quelle, {"checkout", "-q", "-B", "main", "origin/main"});
    }
    // A branch on origin with one commit of `dateien` over origin's main.
    void Zweig(const std::string& name, const std::map<std::string, std::string>& dateien) {
        AufMain();
        fixtur::Git(repos.Quelle, {"checkout", "-q", "-b", name});
        if (!dateien.empty()) repos.Committe(dateien, "arbeit", false);
        fixtur::Git(repos.Quelle, {"push", "-q", "origin", name});
        fixtur::Git(repos.Quelle, {"checkout", "-q", "main"});
    }
    // Reviews `zweig` as order `nr`; the order's reports.
    std::vector<fixtur::Meldung> Pruefe(const std::string& zweig, const std::string& fertig = "",
                                        const std::string& bereich = "a") {
        plattform::JsonWert teil{{"kennung", kennung}, {"titel", "Titel"}, {"bereich", bereich},
                                 {"zweig", zweig},   {"runde", 1},       {"autor", "chat1"}};
        if (!fertig.empty()) teil["fertig"] = fertig;
        Eingabe(++nr, plattform::JsonWert{{"art", "zweigreview"}, {"auftrag", "Prüfe den Zweig"}, {"zweig", teil}});
        if (!ausfuehrer) MitKi();
        ausfuehrer->AusfuehrenAsync(Auftrag(nr, "ki-claude"), {});
        KeineOrdner(nr);
        return Meldungen(nr);
    }
    plattform::JsonWert Ergebnis() const { return Posts("/api/bauauftraege/" + std::to_string(nr) + "/zweigreview").at(0); }
};

TEST_F(ZweigreviewTest, GoodBranchesBecomeOneCommitOnMain) {
    Zweig("feat/a", {{"b.txt", "b\n"}});
    const auto vorher = OriginMain();
    Reviewer("Alles gut.\nUrteil: gut\nBetreff: B dazu");
    auto meldungen = Pruefe("feat/a");
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].Protokoll, "Zweig-Review K-2 (feat/a, Runde 1) mit claude auf pc1 …");
    EXPECT_EQ(meldungen[0].Minuten, 90);
    const auto commit = OriginMain();
    EXPECT_EQ(plattform::Text::Getrimmt(fixtur::Git(repos.Origin, {"rev-parse", "main~1"})), vorher);
    EXPECT_EQ(Nachricht(), "K-2: B dazu\n\nReview: gut (Runde 1, claude auf pc1, Lauf 71)\nZweig: feat/a · Autor: chat1\n\n");
    EXPECT_TRUE(meldungen[1].Protokoll->starts_with("[Steuerhof] Claude Code")) << *meldungen[1].Protokoll;
    EXPECT_NE(meldungen[1].Protokoll->find("; " + commit.substr(0, 10) +
                                           " nach main gepusht (Review gut, claude auf pc1); feat/a auf origin gelöscht\n"),
              std::string::npos)
        << *meldungen[1].Protokoll;
    EXPECT_EQ(fixtur::Git(repos.Origin, {"branch", "--list", "feat/a"}), "");
    EXPECT_EQ(Ergebnis(), (plattform::JsonWert{{"urteil", "gut"}, {"befunde", plattform::JsonWert::array()},
                                               {"mergeCommit", commit}, {"betreff", "B dazu"}, {"dateien", {"b.txt"}}}));
    EXPECT_EQ(dienst.Anfragen("POST", "/api/merge/freigeben").size(), 1u);
    EXPECT_EQ(DotnetAufrufe().size(), 1u);

    // A branch without changes of its own: no AI call.
    Zweig("feat/leer", {});
    fs::remove(Bin / "claude.argumente");
    meldungen = Pruefe("feat/leer");
    EXPECT_EQ(meldungen.back().Protokoll,
              "[Steuerhof] feat/leer ändert gegenüber main nichts – schon in main (" + commit.substr(0, 10) + ").");
    EXPECT_EQ(Ergebnis()["betreff"], "schon in main");
    EXPECT_FALSE(fs::exists(Bin / "claude.argumente"));
}

TEST_F(ZweigreviewTest, NeitherTheBranchNorTheReviewerSteersTheHelpersWrites) {
    // The branch carries a link in the place of the diff's folder; the reviewer links the review
    // folder away.
    const fixtur::Draussen draussen;
    AufMain();
    fixtur::Git(repos.Quelle, {"checkout", "-q", "-b", "feat/v"});
    fs::create_directory_symlink(draussen.Pfad(), repos.Quelle / ".steuerhof-review");
    repos.Committe({{"b.txt", "b\n"}}, "arbeit", false);
    fixtur::Git(repos.Quelle, {"push", "-q", "origin", "feat/v"});
    fixtur::Git(repos.Quelle, {"checkout", "-q", "main"});
    const auto ablage = (eigenerTemp / "steuerhof-review" / std::to_string(nr + 1)).string();
    Reviewer("Urteil: gut\nBetreff: B dazu", "rm -rf '" + ablage + "'; ln -s '" + draussen.Pfad() + "' '" + ablage + "'");
    auto meldungen = Pruefe("feat/v");

    EXPECT_TRUE(draussen.Unveraendert());
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].Zustand, "Fertig") << *meldungen[1].Protokoll;
    EXPECT_NE(meldungen[1].Protokoll->find(" nach main gepusht (Review gut"), std::string::npos) << *meldungen[1].Protokoll;
    EXPECT_EQ(Hochgeladen(nr)["artefakte/steuerhof/" + std::to_string(nr) + "/antwort.md"], "Urteil: gut\nBetreff: B dazu");
    EXPECT_NE(Argumente("claude").at(1).find(".steuerhof-review/diff.patch"), std::string::npos);
    EXPECT_EQ(fixtur::Git(repos.Origin, {"show", "main:b.txt"}), "b\n");
}

std::string Roadmap(const std::string& zwei, const std::string& notiz = "") {
    return "# Steuerhof\n\n## Meilenstein 1 — Start\n\n| Nr | Aufgabe | Stand |\n|---|---|---|\n"
           "| 1 | Eins | offen |\n| 2 | Zwei | " +
           zwei + " |\n" + notiz;
}

// An area that names no place below the worktree holds no roadmap: the roadmap the branch
// changes is marked instead, rewritten with the mode it was committed with. The reviewer and the
// git children the run starts find nothing open but their standard streams.
TEST_F(ZweigreviewTest, AnyAreaMarksTheChangedRoadmapAndKeepsItsMode) {
    const auto echtesGit = plattform::Prozess::FindeProgramm("git");
    ASSERT_TRUE(echtesGit);
    AufMain();
    repos.Committe({{"Steuerhof/docs/roadmap.md", Roadmap("offen")}}, "roadmap", false);
    fs::permissions(repos.Quelle / "Steuerhof/docs/roadmap.md", fs::perms::owner_exec | fs::perms::group_exec |
                                                                    fs::perms::others_exec, fs::perm_options::add);
    repos.Committe({}, "ausführbar");
    const auto roadmapModus = [&] {
        return fixtur::Git(repos.Origin, {"ls-tree", "main", "Steuerhof/docs/roadmap.md"}).substr(0, 6);
    };
    ASSERT_EQ(roadmapModus(), "100755");
    kennung = "M1.2";
    const auto fds = (Bin / "fds.txt").string();
    // Every git child lists what it holds before it becomes git.
    const std::string zeigen(attrappen::deskriptoren::Zeigen);
    plattform::Datei::Ersetze(
        Bin / "git", "#!/bin/sh\n" + zeigen + " >> '" + fds + "'\nexec '" + echtesGit->string() + "' \"$@\"\n");
    fs::permissions(Bin / "git", fs::perms::owner_all);

    int i = 0;
    for (const std::string bereich : {"", "/", "/srv", "..", "../wt", "x/../.."}) {
        SCOPED_TRACE("Bereich „" + bereich + "“");
        const auto zweig = "feat/bereich-" + std::to_string(++i);
        Zweig(zweig, {{"Steuerhof/docs/roadmap.md", Roadmap("in Arbeit", "Notiz " + std::to_string(i) + "\n")}});
        Reviewer("Urteil: gut\nBetreff: Roadmap", zeigen + " >> '" + fds + "'");
        const auto meldungen = Pruefe(zweig, "", bereich);
        ASSERT_EQ(meldungen.size(), 2u);
        EXPECT_EQ(meldungen[1].Zustand, "Fertig") << *meldungen[1].Protokoll;
        EXPECT_NE(meldungen[1].Protokoll->find(" nach main gepusht (Review gut"), std::string::npos)
            << *meldungen[1].Protokoll;
        EXPECT_EQ(fixtur::Git(repos.Origin, {"show", "main:Steuerhof/docs/roadmap.md"}),
                  Roadmap("fertig (nächste Fassung)", "Notiz " + std::to_string(i) + "\n"));
        EXPECT_EQ(roadmapModus(), "100755");
        EXPECT_EQ(fixtur::Git(repos.Origin, {"diff", "--summary", "main~1", "main"}), "");
    }
    const auto liste = attrappen::TempOrdner::Lies(fds);
    EXPECT_NE(liste.find(" 0 -> "), std::string::npos);
    EXPECT_EQ(attrappen::deskriptoren::Uebrige(liste), std::vector<std::string>{});
}

TEST_F(ZweigreviewTest, BranchesGoBackToTheirAuthor) {
    // The branch and main both change a.txt; the reviewer says "gut" but leaves the markers.
    Zweig("feat/k", {{"a.txt", "zweig\n"}});
    AufMain();
    repos.Committe({{"a.txt", "main\n"}});
    Reviewer("Urteil: gut");
    auto meldungen = Pruefe("feat/k");
    EXPECT_EQ(meldungen.back().Zustand, "Fertig");
    EXPECT_TRUE(meldungen.back().Protokoll->ends_with(
        "; Konflikt – zurück an den Autor, nichts gepusht.\n- Konflikt in a.txt (nicht eindeutig lösbar, bitte auf "
        "origin/main nachführen)."))
        << *meldungen.back().Protokoll;
    EXPECT_EQ(Ergebnis()["urteil"], "konflikt");
    EXPECT_NE(Argumente("claude").at(1).find("Der Squash-Merge hat Konflikte in: a.txt."), std::string::npos);

    // Main renames the file while the review runs: the commit would change a file the branch does not.
    Zweig("feat/r", {{"a.txt", "a\nmehr\n"}});
    const auto vorher = OriginMain();
    Reviewer("Urteil: gut", "(cd '" + repos.Quelle.string() +
                                "' && git mv a.txt z.txt && git -c user.name=T -c user.email=t@e commit -qm mv && git "
                                "push -q origin HEAD)");
    meldungen = Pruefe("feat/r");
    EXPECT_EQ(meldungen.back().Zustand, "Fehlgeschlagen");
    EXPECT_EQ(meldungen.back().Protokoll,
              "[Steuerhof] Der Commit ändert z.txt, das der Zweig nicht ändert (Rücknahme von main?); nichts gepusht.");
    EXPECT_NE(OriginMain(), vorher);
    EXPECT_EQ(fixtur::Git(repos.Origin, {"log", "-1", "--format=%s"}), "mv\n");
    EXPECT_EQ(dienst.Anfragen("POST", "/api/merge/freigeben").size(), 1u);

    meldungen = Pruefe("fehlt");
    EXPECT_EQ(meldungen.back().Protokoll,
              "[Steuerhof] Mängel\n- Den Zweig fehlt gibt es weder auf pc1 noch auf origin (Rechner des Autors "
              "schläft? Sonst zweig_holen oder pushen).");
}

TEST_F(ZweigreviewTest, TheTestGateCountsOnlyNewAndRepeatedFailures) {
    const auto rot = (Bin / "rot.txt").string();
    plattform::Datei::Ersetze(rot, "  Failed T [3 ms]\n  Error Message:\n   kaputt\n");
    const std::string wo =
        "case \"$(pwd)\" in *-main) main=1;; *) main=0;; esac\ncase \"$*\" in *--no-build*) allein=1;; *) allein=0;; esac\n";
    struct Fall {
        std::string Name;
        std::string Lauf;
        std::string Erwartet;
        bool Gepusht;
    };
    for (const auto& fall : std::vector<Fall>{
             {"main", "cat '" + rot + "'; exit 1\n",
              "; nicht gezählt: dotnet test Build/tests/Orvane.Build.Tests: 1 rote Tests schon auf main rot", true},
             {"wacklig", wo + "[ $main = 1 ] && exit 0; [ $allein = 1 ] && exit 0; cat '" + rot + "'; exit 1\n",
              "; nicht gezählt: dotnet test Build/tests/Orvane.Build.Tests: 1 wacklig (für sich grün)", true},
             {"neu", wo + "[ $main = 1 ] && exit 0; cat '" + rot + "'; exit 1\n",
              "Tests rot: dotnet test Build/tests/Orvane.Build.Tests endete mit 1: neu rot gegenüber main (1): T (auch "
              "für sich wiederholt rot) | ",
              false},
             {"bau", "cat '" + (fs::path(orvane::orte::Testdaten) / "modell/testausgabe/baufehler.txt").string() + "'; exit 1\n",
              "Tests rot: dotnet test Build/tests/Orvane.Build.Tests endete mit 1: kein roter Test in der Ausgabe "
              "(Baufehler oder abgebrochener Testlauf) | ",
              false},
         }) {
        Zweig("feat/" + fall.Name, {{fall.Name + ".txt", "x\n"}});
        const auto vorher = OriginMain();
        Reviewer("Urteil: gut");
        Dotnet(fall.Lauf);
        auto meldungen = Pruefe("feat/" + fall.Name);
        EXPECT_EQ(meldungen.back().Zustand, "Fertig") << fall.Name;
        if (fall.Gepusht) {
            EXPECT_NE(meldungen.back().Protokoll->find(fall.Erwartet), std::string::npos) << *meldungen.back().Protokoll;
            EXPECT_NE(OriginMain(), vorher) << fall.Name;
        } else {
            auto ergebnis = Ergebnis();
            EXPECT_EQ(ergebnis["urteil"], "mängel");
            EXPECT_TRUE(ergebnis["befunde"][0].get<std::string>().starts_with(fall.Erwartet)) << ergebnis.dump();
            EXPECT_EQ(OriginMain(), vorher) << fall.Name;
            EXPECT_NE(meldungen.back().Protokoll->find(" rot – nichts gepusht.\n"), std::string::npos);
        }
    }
}

}  // namespace

}  // namespace orvane::helfer

namespace orvane::helfer {

TEST(Konfliktmarken, OnlyOpeningAndClosingMarkersCount) {
    attrappen::TempOrdner ordner;
    struct Fall {
        std::string Inhalt;
        bool Marken;
    };
    for (const auto& fall : std::vector<Fall>{{"a\n=======\nb\n", false},
                                              {"a\n<<<<<<< HEAD\nb\n", true},
                                              {"\xEF\xBB\xBF>>>>>>> main\r\n", true},
                                              {"<<<<<<<\n", false},
                                              {"x <<<<<<< y\n", false}}) {
        auto datei = ordner.Schreibe("f.txt", fall.Inhalt);
        EXPECT_EQ(Bauausfuehrer::HatKonfliktmarken(datei), fall.Marken) << fall.Inhalt;
    }
    EXPECT_FALSE(Bauausfuehrer::HatKonfliktmarken(ordner / "fehlt.txt"));
    // A file that cannot be read counts as still conflicting.
    EXPECT_TRUE(Bauausfuehrer::HatKonfliktmarken(ordner.Pfad()));
}

}  // namespace orvane::helfer
