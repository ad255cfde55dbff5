/*
 * Checks the tool care core from order to result: mode switch, refusals, install with activation,
 * state of a tool, the device report, and checks with their repair. Each test scripts the runner,
 * calls the core and compares exact messages, activation state or folders. The scripted answer for
 * "p" matters even in install tests, because a version found by the query decides whether a new
 * install becomes active. Several tests change the script between calls, so their order of steps
 * is part of the case.
 */
#include "tests/helfer/werkzeugpflege/WerkzeugpflegerFixtur.h"

namespace orvane::helfer {
namespace {

using namespace fixtur;
using namespace std::chrono_literals;
using modell::WerkzeugZustand;

TEST_F(PflegerTest, ModeAndSwitchFollowSettingThenRunTimeValue) {
    // A missing setting reads as "aus", while an empty mode is returned as the empty string; both
    // count as switched off.
    for (auto [modus, an] : {std::pair<std::optional<std::string>, bool>{std::nullopt, false},
                             {"aus", false}, {"", false}, {"benutzer", true}}) {
        auto p = Pfleger(modus);
        EXPECT_EQ(p->Eingeschaltet(), an) << modus.value_or("-");
        EXPECT_EQ(p->Modus(), modus.value_or("aus"));
        // The value set at run time wins over the setting, so even the cases that began switched
        // off are on afterwards.
        p->Modus("benutzer");
        EXPECT_TRUE(p->Eingeschaltet());
        EXPECT_FALSE(p->Admin());  // no bridge
    }
}

TEST_F(PflegerTest, OrdersAreRefusedWithTheirMessages) {
    auto p = Pfleger();
    // "nurzeigen" has no way, which is what makes it display only.
    auto katalog = Katalog({Eintrag(), Eintrag("nurzeigen", std::nullopt)});
    struct Fall {
        const char* Aktion;
        const char* Werkzeug;
        bool Fremd;
        const char* Meldung;
    };
    // The prefix "plugin:" is matched with its exact case: "Plugin:x" is taken for a tool name and
    // fails at the catalogue instead. Messages about a known tool use its display text "P", not
    // its name.
    for (auto f : {Fall{"werkzeug-installieren", "plugin:x", false, "Plugins pflegt dieser Helfer nicht."},
                   Fall{"werkzeug-installieren", "Plugin:x", false,
                        "Werkzeug Plugin:x steht nicht im Katalog steuerhof-werkzeuge.json."},
                   Fall{"werkzeug-installieren", "nurzeigen", false,
                        "P kann der Steuerhof nicht installieren oder entfernen (nur anzeigen)."},
                   Fall{"werkzeug-entfernen", "p", true, "Fremde Fassungen entfernt nur der Installierer im Modus admin."},
                   Fall{"werkzeug-tanzen", "p", false, "Unbekannter Werkzeugauftrag werkzeug-tanzen."},
                   Fall{"werkzeug-aktivieren", "p", true, "P 1.0 hat der Steuerhof nicht installiert – zuerst installieren."}}) {
        try {
            p->AusfuehrenAsync(f.Aktion, f.Werkzeug, "1.0", katalog, {}, f.Fremd);
            // Reached when the order was accepted. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << f.Werkzeug;
        } catch (const plattform::UngueltigeOperation& e) {
            EXPECT_EQ(std::string(e.Meldung()), f.Meldung);
        }
    }
    // A refused order must leave no trace on disk, not even an empty tool folder.
    EXPECT_FALSE(fs::exists(werkzeuge / "p"));
    auto aus = Pfleger(std::nullopt);
    // The inner handler compares the message and rethrows, so EXPECT_THROW still sees the type;
    // without the rethrow the check would fail.
    EXPECT_THROW(
        try { aus->AusfuehrenAsync("werkzeug-installieren", "p", "1.0", katalog, {}); } catch (
            const plattform::UngueltigeOperation& e) {
            EXPECT_EQ(std::string(e.Meldung()),
                      "Die Werkzeugpflege ist auf R1 nicht eingeschaltet (\"werkzeuge\" in steuerhof.json).");
            throw;
        },
        plattform::UngueltigeOperation);
}

TEST_F(PflegerTest, SingleInstallKeepsOlderActiveDeviceNewestActivatesNewer) {
    // Exit code 1 without text means the query finds no version of the operator's own, which
    // leaves the first install free to become active.
    laeufer.Antworten["p"] = {.Code = 1, .Text = ""};
    auto p = Pfleger();
    auto katalog = Katalog({Eintrag()});
    auto erst = p->AusfuehrenAsync("werkzeug-installieren", "p", "1.0.0", katalog, {});
    ASSERT_TRUE(erst);
    EXPECT_NE(erst->find("\n"), std::string::npos) << *erst;  // the activation line follows
    EXPECT_EQ(aktivierung->Aktiv("p"), "1.0.0");
    // A single install does not move an activation that already exists: 2.0.0 is on disk now, but
    // 1.0.0 stays active.
    p->AusfuehrenAsync("werkzeug-installieren", "p", "2.0.0", katalog, {});
    EXPECT_EQ(aktivierung->Aktiv("p"), "1.0.0");
    // A second way over the same folder; it finds both versions because they are read from disk.
    OrdnerWegAttrappe weg(werkzeuge / "p");
    // With the flag set to true, the step after an install moves the activation on to the newest
    // installed version, here from 1.0.0 to 2.0.0.
    p->NachInstallierenAsync(Eintrag(), weg, "neu", true, {});
    EXPECT_EQ(aktivierung->Aktiv("p"), "2.0.0");
    // Removing the active version forgets the activation first.
    p->AusfuehrenAsync("werkzeug-entfernen", "p", "2.0.0", katalog, {});
    // 1.0.0 is still installed, yet it does not take over; removing the active version leaves none
    // active.
    EXPECT_EQ(aktivierung->Aktiv("p"), std::nullopt);
}

TEST_F(PflegerTest, OperatorsOwnVersionKeepsNewInstallInactive) {
    // The query succeeds with 0.9.1, a version that is not among the installed folders, so it
    // counts as the operator's own.
    laeufer.Antworten["p"] = {.Code = 0, .Text = "p 0.9.1\n"};
    auto p = Pfleger();
    auto text = p->AusfuehrenAsync("werkzeug-installieren", "p", "1.0.0", Katalog({Eintrag()}), {});
    // The whole text is compared, which also proves that no activation line was added.
    EXPECT_EQ(text, "P 1.0.0 installiert nach " + (werkzeuge / "p" / "1.0.0").string());
    EXPECT_EQ(aktivierung->Aktiv("p"), std::nullopt);
}

TEST_F(PflegerTest, StateOfOneToolFromQueryRequirementsAndVendor) {
    struct Fall {
        const char* Name;
        Prozessausgabe Antwort;
        std::vector<std::string> Verlangt;
        std::optional<std::string> Neueste;
        WerkzeugZustand Zustand;
        std::optional<std::string> Meldung;
        std::size_t Fassungen;
    };
    // "doppelt" shows that a leading v is dropped and the same version counts once. "kurz" and
    // "passt" show that requirements match whole number parts: 3.12.0 meets 3.12 but not 3.1.
    // "veraltet" and "patch" show that 8.0.4 is outdated against 9.0.0, while a newer patch such
    // as 8.0.11 leaves it Ok.
    for (const auto& f : {
             Fall{"doppelt", {0, "v1.2.3\n1.2.3\n"}, {}, {}, WerkzeugZustand::Ok, {}, 1},
             Fall{"fehler", {1, ""}, {}, {}, WerkzeugZustand::Fehler, "p endete mit 1.", 0},
             Fall{"kurz", {0, "3.12.0"}, {"3.1"}, {}, WerkzeugZustand::Fehlt, {}, 1},
             Fall{"passt", {0, "3.12.0"}, {"3.12"}, {}, WerkzeugZustand::Ok, {}, 1},
             Fall{"veraltet", {0, "8.0.4"}, {}, "9.0.0", WerkzeugZustand::Veraltet, "neueste beim Hersteller: 9.0.0", 1},
             Fall{"patch", {0, "8.0.4"}, {}, "8.0.11", WerkzeugZustand::Ok, {}, 1},
         }) {
        laeufer.Antworten["p"] = f.Antwort;
        auto p = Pfleger("benutzer", f.Neueste);
        auto eintrag = Eintrag();
        // Asks for the vendor's newest version, against which the "veraltet" and "patch" rows are
        // measured.
        eintrag.Soll = "neueste";
        std::vector<Werkzeugbedarf> bedarf;
        for (const auto& v : f.Verlangt) bedarf.push_back({.Werkzeug = "p", .Verlangt = v});
        // Requirements are listed in the state whether or not they are met, as the size check on
        // Bedarf shows.
        auto stand = p->EinesAsync(eintrag, bedarf, {});
        EXPECT_EQ(stand.Zustand, f.Zustand) << f.Name;
        EXPECT_EQ(stand.Meldung, f.Meldung) << f.Name;
        EXPECT_EQ(stand.Fassungen->size(), f.Fassungen) << f.Name;
        EXPECT_EQ(stand.Bedarf->size(), f.Verlangt.size()) << f.Name;
    }
    laeufer.Antworten.clear();  // the query program cannot be started
    // A program that cannot be started means not installed and carries no message, unlike one that
    // starts and ends with 1, which is an error.
    auto stand = Pfleger()->EinesAsync(Eintrag(), {}, {});
    EXPECT_EQ(stand.Zustand, WerkzeugZustand::NichtInstalliert);
    EXPECT_EQ(stand.Meldung, std::nullopt);
}

TEST_F(PflegerTest, InstallersRecordsMarkVersionsAsOwnWhateverTheMode) {
    // The installer recorded 1.0.0 (which the query also finds) and 2.0.0 of "p", and another tool.
    const auto system = ordner / "system";
    fs::create_directories(system);
    // The repeated line for 2.0.0 must give one entry, and the line for q must not show up under
    // p.
    std::ofstream(system / "installiert.txt") << "p 1.0.0\nq 3.0.0\np 2.0.0\np 2.0.0\n";
    auto bruecke = std::make_shared<const AdminBruecke>(
        ProzessLaeufer{}, AdminBruecke::Ordner{.Werkzeuge = system}, AdminBruecke::Neueinrichtung{}, false);
    laeufer.Antworten["p"] = {0, "1.0.0\n"};
    // The way's own folder does not exist in this test, so the Steuerhof mark can come from the
    // record alone.
    auto [fassungen, meldung] = Pfleger("benutzer", std::nullopt, bruecke)->AbfragenAsync(Eintrag(), {});
    EXPECT_EQ(meldung, std::nullopt);
    // 1.0.0 is known from both the query and the record and is merged into one entry; 2.0.0 is
    // known from the record alone and is not marked active.
    EXPECT_EQ(fassungen, (std::vector<modell::WerkzeugFassung>{
                             {.Fassung = "1.0.0", .Steuerhof = true, .Aktiv = true},
                             {.Fassung = "2.0.0", .Steuerhof = true},
                         }));
    // Without a bridge the same query is the operator's own.
    EXPECT_FALSE(Pfleger()->AbfragenAsync(Eintrag(), {}).first.at(0).Steuerhof);
}

TEST_F(PflegerTest, ReportRunsAtMostSixQueriesAtOnceAndSkipsPmset) {
    laeufer.Antworten["p"] = {0, "1.0.0"};
    // Long enough for queries to overlap; with no delay the lower bound below could fail by
    // chance.
    laeufer.Dauer = 30ms;
    std::vector<modell::WerkzeugEintrag> eintraege;
    for (int i = 0; i < 12; ++i) eintraege.push_back(Eintrag("t" + std::to_string(i)));
    // Entries that use the way "pmset" are left out of the report, so 13 entries give 12 results.
    eintraege.push_back(Eintrag("wach", "pmset"));
    auto meldung = Pfleger()->StandAsync(Katalog(eintraege), {}, {});
    EXPECT_EQ(meldung.Werkzeuge->size(), 12u);
    // The queries run in parallel, yet the results keep the order of the catalogue.
    EXPECT_EQ(meldung.Werkzeuge->back().Name, "t11");
    // The upper bound checks the limit; the lower one proves that queries really ran in parallel,
    // since a serial run would also stay below six.
    EXPECT_LE(laeufer.Hoechstens.load(), 6);
    EXPECT_GE(laeufer.Hoechstens.load(), 2);
    EXPECT_EQ(meldung.Rechner, "R1");
    // Without a bridge the field stays unset rather than false.
    EXPECT_EQ(meldung.AdminBereit, std::nullopt);
}

TEST_F(PflegerTest, ChecksGiveTextsCutsAndRepairability) {
    auto pruef = [](std::string programm, std::optional<std::string> hinweis, bool beheben) {
        return modell::PruefEintrag{.Name = "c", .Anzeige = std::string(100, 'a'), .Befehl = Befehl({programm}),
                                    .Hinweis = std::move(hinweis),
                                    .Beheben = beheben ? Befehl({"fix"}) : nullptr};
    };
    // Program names stand for the cases. "fehlt" is deliberately given no answer, so the runner
    // throws for it.
    laeufer.Antworten["leer0"] = {0, ""};
    laeufer.Antworten["leer3"] = {3, "\n  \n"};
    laeufer.Antworten["gleich"] = {1, "Tu was\n"};
    laeufer.Antworten["lang"] = {0, std::string(500, 'x')};
    auto p = Pfleger();
    struct Fall {
        std::string Programm;
        bool Gut;
        std::string Text;
        bool Behebbar;
    };
    // Empty output becomes "ok" on success and "... endete mit 3." on failure, and whitespace
    // counts as empty. The hint is added to failures, except when the output already says the
    // same, as in "gleich". Every row has a repair command, but just the failed checks are
    // reported as repairable.
    for (const auto& f : {Fall{"leer0", true, "ok", false}, Fall{"leer3", false, "leer3 endete mit 3. – Tu was", true},
                          Fall{"gleich", false, "Tu was", true},
                          Fall{"fehlt", false, "fehlt ist nicht installiert. Tu was", true},
                          Fall{"lang", true, std::string(400, 'x'), false}}) {
        auto ergebnis = p->PruefeAsync(pruef(f.Programm, "Tu was", true), std::nullopt, {});
        ASSERT_TRUE(ergebnis) << f.Programm;
        EXPECT_EQ(ergebnis->Gut, f.Gut) << f.Programm;
        EXPECT_EQ(ergebnis->Text, f.Text) << f.Programm;
        EXPECT_EQ(ergebnis->Behebbar, f.Behebbar) << f.Programm;
        // The display text goes in with 100 characters and is cut to 80, as the check's own text
        // is cut from 500 to 400.
        EXPECT_EQ(ergebnis->Anzeige.size(), 80u);
    }
    auto ohne = pruef("leer0", {}, false);
    // A check without a command for this platform gives no result at all, which differs from a
    // failed one.
    ohne.Befehl = modell::TabelleVon<modell::Liste<std::string>>({{"windows", modell::TexteVon({"x"})}});
    EXPECT_EQ(p->PruefeAsync(ohne, std::nullopt, {}), std::nullopt);
}

TEST_F(PflegerTest, RepairRunsOnlyWhenNeededAndTrustsTheSecondCheck) {
    modell::PruefEintrag pruef{.Name = "git-config", .Anzeige = "Git", .Befehl = Befehl({"check"}),
                               .Beheben = Befehl({"fix", "--all"})};
    auto katalog = Katalog({}, {pruef});
    laeufer.Antworten["check"] = {0, "gut\n"};
    laeufer.Antworten["fix"] = {0, " repariert \n"};
    auto p = Pfleger();
    EXPECT_EQ(p->BehebenAsync("git-config", katalog, std::nullopt, {}), "Git: schon gut (gut).");
    // Recorded calls are program and arguments joined by spaces, so this counts complete repair
    // calls; a good check must start none.
    EXPECT_EQ(std::count(laeufer.Aufrufe.begin(), laeufer.Aufrufe.end(), "fix --all"), 0);

    // The check keeps failing after the repair as well, because the scripted answer does not
    // change.
    laeufer.Antworten["check"] = {1, "kaputt"};
    try {
        p->BehebenAsync("git-config", katalog, std::nullopt, {});
        ADD_FAILURE();
    } catch (const plattform::UngueltigeOperation& e) {
        // The repair program ended with 0, but the second check decides, so the order fails. The
        // message carries the repair's exit code, its trimmed output and the check's text.
        EXPECT_EQ(std::string(e.Meldung()), "fix --all endete mit 0.\nrepariert\nGit: weiterhin nicht gut – kaputt");
    }
    EXPECT_THROW(p->BehebenAsync("andere", katalog, std::nullopt, {}), plattform::UngueltigeOperation);
    // Repair needs tool care to be switched on, even for a check the catalogue knows.
    EXPECT_THROW(Pfleger(std::nullopt)->BehebenAsync("git-config", katalog, std::nullopt, {}),
                 plattform::UngueltigeOperation);
}

}  // namespace
}  // namespace orvane::helfer
