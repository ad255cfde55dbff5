/*
 * Drives the installer engine end to end and compares its ordered list of steps with the files,
 * links, processes and recorded commands it leaves behind. The fixture builds a temporary
 * computer, derives the locations and system services from it, and hands them to an engine whose
 * helper probe and clock a test can swap before it runs an operation. Steps come back twice, as
 * the returned list and through an optional reporter, and the tests address them by position, so a
 * changed order breaks them. Two further groups run without the fixture: the Windows removal rules
 * on a recording process runner, and a real set-up under several umasks that inspects file
 * permissions.
 */
#include "einrichtung/Einrichter.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <future>
#include <memory>

#include "einrichtung/Prozesse.h"
#include "einrichtung/Systemart.h"
#include "einrichtung/Systemdienste.h"
#include "modell/ressourcen/Stand.h"
#include "plattform/Base64.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Http.h"
#include "plattform/Ordner.h"
#include "plattform/Prozess.h"
#include "plattform/Text.h"
#include "tests/attrappen/Einrichtungsfixtur.h"
#include "tests/attrappen/FreierPort.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/Rechtebestand.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/einrichtung/AufzeichnendeProzesse.h"
#include "tests/helfer/TestUhr.h"

namespace orvane::einrichtung {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using S = SchrittStand;

// An absent Meldung here means "not compared", not "must be absent". A test that needs a step
// without a message has to check that field itself.
struct Erwartet {
    std::string Name;
    SchrittStand Stand;
    std::optional<std::string> Meldung = std::nullopt;
};

// Compares by index, so both the order and the number of steps count. A wrong count ends only this
// helper, because ASSERT returns from the function it stands in; the calling test goes on.
void PruefeSchritte(const Einrichter::Schritte& schritte, const std::vector<Erwartet>& erwartet) {
    ASSERT_EQ(schritte.size(), erwartet.size()) << ::testing::PrintToString(modell::Gedruckt(schritte.back()));
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        SCOPED_TRACE(erwartet[i].Name);
        EXPECT_EQ(schritte[i].Name, erwartet[i].Name);
        EXPECT_EQ(schritte[i].Stand, erwartet[i].Stand) << schritte[i].Meldung.value_or("");
        if (erwartet[i].Meldung) {
            EXPECT_EQ(schritte[i].Meldung, erwartet[i].Meldung);
        }
    }
}

// Signal 0 delivers nothing; kill only reports whether the process exists and may be signalled.
bool Laeuft(pid_t pid) { return ::kill(pid, 0) == 0; }

// The engine on the fixture's computer: the Linux registration through the stand-in systemctl.
class EinrichterTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so this one has to stay first: the engine
    // below is already built from its package folder while the fixture is being constructed.
    attrappen::Einrichtungsfixtur rechner{orvane::orte::SystemctlAttrappe};
    // As the program computes them, with the settings folder the helper and the watchdog read.
    Orte orte = Orte::Aktuell();
    Prozesse prozesse{Systemart::Linux};
    std::unique_ptr<ISystemdienste> dienste = Systemdienste::Fuer(Systemart::Linux, orte, prozesse);
    Pruefung pruefung;
    helfer::TestUhr uhr;
    // Counts the calls of the probe across all installs of one test. It is not reset by an
    // install, so a test that runs a second one and cares about the count sets it back to 0.
    int proben = 0;
    // Answers from the given probe on; 0 never.
    int antwortAb = 1;
    // Calls a member function from an initialiser, which works only because everything Neu reads
    // is declared above. Moving one of those members below this line would hand the engine an
    // object that does not exist yet.
    std::unique_ptr<Einrichter> einrichter = Neu(uhr);
    std::vector<Schritt> gemeldet;

    // Builds a fresh engine on the same locations, services and processes, so a test can exchange
    // clock or probe and still see the same computer. Without a probe it gets the counting one.
    std::unique_ptr<Einrichter> Neu(plattform::Uhr& mitUhr, Einrichter::Probe probe = {}) {
        // With antwortAb at 3 the calls return false, false, true, and true from then on. At 0 the
        // short circuit returns false before the count, so proben stays where it was.
        if (!probe)
            probe = [this](std::stop_token) { return antwortAb > 0 && ++proben >= antwortAb; };
        return std::make_unique<Einrichter>(orte, *dienste, prozesse, pruefung, rechner.Paket().string(),
                                            std::move(probe), Systemart::Linux, mitUhr);
    }
    // Appends to gemeldet and does not clear it, so two operations with this reporter in one test
    // add up.
    Einrichter::Melder Melder() {
        return [this](const Schritt& schritt) { gemeldet.push_back(schritt); };
    }
    // The blanks around key and computer name are deliberate input: the install must store "k" and
    // "pc1".
    Eingabe Eingabe1() const {
        return Eingabe{.Adresse = rechner.Dienst.Adresse(), .Schluessel = " k ", .Rechner = " pc1 "};
    }
    // Makes the service accept the key. The owner in this reply comes back in the message of the
    // first step, and without an accepted key an install stops there.
    void SchluesselGilt() {
        rechner.Dienst.Antworte("GET", "/api/ich", Antwort::Json(R"({"besitzer":"Ulbo","projekte":[]})"));
    }
    fs::path Stand() const { return fs::path(orte.Programme) / "stand.json"; }
};

TEST_F(EinrichterTest, InstallsStartsTheRealWatchdogAndUninstallsWithoutTrace) {
    rechner.PaketFuellen({orvane::orte::HelferProgramm, orvane::orte::McpProgramm, orvane::orte::WaechterProgramm});
    rechner.ClaudeBereitstellen();
    SchluesselGilt();
    // The port goes into the settings file before the install, since the helper reads it from
    // there and the probe asks the same port. The install must keep this entry while adding its
    // own, which is checked further down.
    const auto port = attrappen::FreierPort();
    plattform::Datei::Ersetze(orte.Datei(), R"({"port": )" + std::to_string(port) + "}");
    // The real probe: the helper's local interface on the settings' port. A refused probe waits a
    // second more before it answers, so the helper has the time it needs on a loaded machine
    // (the installer's own probes span ten seconds).
    einrichter = Neu(plattform::Uhr::System(), [port](std::stop_token abbruch) {
        // An HttpFehler means "not up yet" and becomes false, so the engine may ask again. Other
        // exceptions are not caught here and reach the engine.
        try {
            plattform::HttpOptionen optionen;
            optionen.Zeitlimit = 2000ms;
            return plattform::Http("http://127.0.0.1:" + std::to_string(port), optionen).Hole("zustand", abbruch).Status ==
                   200;
        } catch (const plattform::HttpFehler&) {
            plattform::Uhr::System().Warte(1000ms, abbruch);
            return false;
        }
    });

    const auto schritte = einrichter->InstallierenAsync(Eingabe1(), Melder());
    PruefeSchritte(schritte, {{"Steuerhof prüfen", S::Erledigt, "Schlüssel von Ulbo"},
                              {"Programme ablegen", S::Erledigt, orte.Programme + " (Fassung 1.2.3.4)"},
                              {"PATH ergänzen", S::Erledigt},
                              {"Einstellungen schreiben", S::Erledigt, orte.Datei()},
                              {"Autostart und Helfer", S::Erledigt},
                              {"Plugin in Claude Code", S::Erledigt},
                              {"Startpunkt", S::Erledigt, orte.Startpunkt},
                              {"Helfer antwortet", S::Erledigt}});
    // The reporter must have seen the same steps in the same order, with the same state and
    // message, as the returned list.
    EXPECT_EQ(gemeldet, schritte);
    EXPECT_EQ(schritte.back().Stand, S::Erledigt) << rechner.UnitAusgabe();
    // Compares the whole parsed document, so an additional or missing member fails as well, while
    // spacing does not matter. The next check reads the same file through the program's own typed
    // reader.
    EXPECT_EQ(plattform::JsonWert::parse(plattform::Datei::LiesText(Stand())),
              plattform::JsonWert::parse(R"({"aktiv": "1.2.3.4", "vorher": null, "probe": null, "gesperrt": []})"));
    EXPECT_EQ(modell::Stand::AusJson(plattform::Datei::LiesText(Stand())).Aktiv, "1.2.3.4");
    EXPECT_TRUE(fs::exists(fs::path(orte.Programme) / "fassungen" / "1.2.3.4" / "plugin" / "orvane-steuerhof"));
    EXPECT_TRUE(fs::exists(fs::path(orte.Plugin) / ".claude-plugin" / "marketplace.json"));
    EXPECT_EQ(fs::read_symlink(fs::path(orte.Verweise) / "orvane-steuerhof-mcp"), einrichter->Ziel(Einrichter::Mcp));
    EXPECT_GT(rechner.LaufendeGruppe(), 0);
    // The exact vector fixes the order: an existing marketplace entry is removed before the new
    // one is added, and the plugin is installed last.
    EXPECT_EQ(rechner.ClaudeAufrufe(),
              (std::vector<std::string>{"plugin marketplace remove orvane-steuerhof",
                                        "plugin marketplace add " + orte.Plugin,
                                        "plugin install orvane-steuerhof@orvane-steuerhof"}));
    // Shows the merge: the port from the earlier file is still there, next to the trimmed key and
    // computer name.
    const auto einstellungen = plattform::JsonWert::parse(plattform::Datei::LiesText(orte.Datei()));
    EXPECT_EQ(einstellungen["port"], port);
    EXPECT_EQ(einstellungen["schluessel"], "k");
    EXPECT_EQ(einstellungen["rechner"], "pc1");

    const auto zustand = einrichter->ZustandAsync();
    EXPECT_TRUE(zustand.Eingerichtet);
    EXPECT_TRUE(zustand.HelferLaeuft);
    EXPECT_TRUE(zustand.SchluesselGueltig);
    EXPECT_TRUE(zustand.PluginEingetragen);
    EXPECT_EQ(zustand.Fassung, "1.2.3.4");
    EXPECT_EQ(zustand.Rechner, "pc1");

    const auto weg = einrichter->DeinstallierenAsync({});
    PruefeSchritte(weg, {{"Autostart und Helfer", S::Erledigt},
                         {"Plugin aus Claude Code", S::Erledigt},
                         {"Andere KI austragen", S::NichtsZuTun},
                         {"Programme entfernen", S::Erledigt, std::nullopt},
                         {"Einstellungen löschen", S::Erledigt, "Der Schlüssel ist von diesem Rechner entfernt."}});
    // PruefeSchritte skips an absent expected message, so the fact that the removal step has none
    // is checked here. A message would mean something was left to report about the folder.
    EXPECT_EQ(weg[3].Meldung, std::nullopt);
    EXPECT_EQ(rechner.LaufendeGruppe(), 0);
    // Looks at the entry itself through symlink_status. A plain exists follows links, so a link
    // left behind after its target was deleted would count as gone and the leftover would go
    // unnoticed.
    for (const auto& pfad : {orte.Programme, orte.Einstellungen, orte.Startpunkt,
                             (fs::path(orte.Verweise) / "orvane-steuerhof-helfer").string(),
                             (rechner.Heim() / ".config/systemd/user/orvane-steuerhof.service").string()})
        EXPECT_FALSE(fs::exists(fs::symlink_status(pfad))) << pfad;
    EXPECT_EQ(rechner.ClaudeAufrufe().back(), "plugin marketplace remove orvane-steuerhof");
}

// A 401 on the key check ends the run after one step. Because the check comes before everything
// that writes, there is no program folder, no settings file and no systemctl call to undo.
TEST_F(EinrichterTest, RefusedKeyChangesNothing) {
    rechner.PaketFuellen({});
    rechner.Dienst.Antworte("GET", "/api/ich", Antwort::Leer(401));
    PruefeSchritte(einrichter->InstallierenAsync(Eingabe1(), Melder()),
                   {{"Steuerhof prüfen", S::Fehler, "Schlüssel ungültig oder gesperrt."}});
    EXPECT_FALSE(fs::exists(orte.Programme));
    EXPECT_FALSE(fs::exists(orte.Datei()));
    EXPECT_TRUE(rechner.SystemctlAufrufe().empty());
}

// The package has to be checked completely before the running watchdog is stopped or a file is
// replaced. Each case damages the package in another way and expects the second step to name the
// cause. In the last case the file holds "1.2.3" and a line break: the break is cut off, and three
// parts instead of four are refused.
TEST_F(EinrichterTest, BadPackageLeavesTheRunningWatchdogRunning) {
    SchluesselGilt();
    struct Fall {
        std::string name;
        std::function<void()> verderben;
        std::string meldung;
    };
    const auto paket = rechner.Paket();
    for (const Fall& fall : std::vector<Fall>{
             {"ohne MCP", [&] { fs::remove(paket / "orvane-steuerhof-mcp"); },
              "Das Paket ist unvollständig: orvane-steuerhof-mcp fehlt."},
             {"ohne Plugin", [&] { fs::remove_all(paket / "plugin"); }, "Das Paket ist unvollständig: plugin/ fehlt."},
             {"Fassung", [&] { plattform::Datei::Ersetze(paket / "fassung.txt", "1.2.3\n"); },
              "Ungültige Fassung „1.2.3“ in fassung.txt."},
         }) {
        SCOPED_TRACE(fall.name);
        // Refilled in every round, because the previous case removed or changed a part and its
        // error would otherwise show up again instead of the one under test.
        rechner.PaketFuellen({});
        fall.verderben();
        // A registered watchdog runs from the root.
        fs::create_directories(orte.Programme);
        // A copy of sleep under the watchdog's name gives a real process running from the very
        // path a placement would replace. From the second round on the file exists already, hence
        // overwrite_existing.
        fs::copy_file(*prozesse.Finde("sleep"), einrichter->Ziel(Einrichter::Waechter), fs::copy_options::overwrite_existing);
        dienste->AutostartEinrichtenAsync(einrichter->Ziel(Einrichter::Waechter), {});
        auto waechter = plattform::Prozess::Starte({.Programm = einrichter->Ziel(Einrichter::Waechter), .Argumente = {"30"}});
        // Taken after the registration, which makes systemctl calls of its own. An unchanged count
        // after the failed install shows that the service was not even asked to stop.
        const auto vorher = rechner.SystemctlAufrufe().size();

        PruefeSchritte(einrichter->InstallierenAsync(Eingabe1(), {}),
                       {{"Steuerhof prüfen", S::Erledigt}, {"Programme ablegen", S::Fehler, fall.meldung}});
        EXPECT_TRUE(Laeuft(waechter.Pid()));
        EXPECT_EQ(rechner.SystemctlAufrufe().size(), vorher);
        EXPECT_FALSE(fs::exists(Stand()));
        EXPECT_FALSE(fs::exists(orte.Datei()));
        ::kill(waechter.Pid(), SIGKILL);
        // Waits until the killed process has ended. The next round copies over the same file, and
        // Linux refuses to write an executable that is still running.
        waechter.Warte();
    }
}

// Calls the placement directly, without the step list, so its message is the return value and a
// failure arrives as an exception. Placing the active release again keeps "vorher"; placing
// another one moves the active release there.
TEST_F(EinrichterTest, PlacementKeepsOrMovesTheFormerReleaseAndReplacesRunningFilesWhole) {
    rechner.PaketFuellen({});
    EXPECT_EQ(einrichter->ProgrammeAblegenAsync({}), orte.Programme + " (Fassung 1.2.3.4)");
    // Members the watchdog wrote go; a manual install starts clean.
    plattform::Datei::Ersetze(Stand(), R"({"aktiv": "1.2.3.4", "vorher": "1.0.0.0", "gesperrt": ["9.9.9.9"]})");
    einrichter->ProgrammeAblegenAsync({});
    EXPECT_EQ(plattform::JsonWert::parse(plattform::Datei::LiesText(Stand())),
              plattform::JsonWert::parse(R"({"aktiv": "1.2.3.4", "vorher": "1.0.0.0", "probe": null, "gesperrt": []})"));
    // No temporary file may remain beside the finished one.
    EXPECT_FALSE(fs::exists(Stand().string() + ".neu"));

    // A running MCP server in the root: its file cannot be written (ETXTBSY), but it is replaced
    // whole by a copy renamed over it; the process keeps its file and nothing is moved aside.
    fs::copy_file(*prozesse.Finde("sleep"), einrichter->Ziel(Einrichter::Mcp), fs::copy_options::overwrite_existing);
    auto mcp = plattform::Prozess::Starte({.Programm = einrichter->Ziel(Einrichter::Mcp), .Argumente = {"30"}});
    // What an earlier placement moved aside goes now.
    plattform::Datei::Ersetze(fs::path(orte.Programme) / "orvane-steuerhof-mcp.alt-638712345678901234", "alt");
    rechner.PaketFuellen({}, "2.0.0.1");
    einrichter->ProgrammeAblegenAsync({});
    EXPECT_EQ(plattform::JsonWert::parse(plattform::Datei::LiesText(Stand()))["vorher"], "1.2.3.4");
    // Collects leftovers of both kinds, files moved aside and half-written copies. Comparing with
    // an empty vector prints their names on failure.
    std::vector<std::string> alte;
    for (const auto& eintrag : fs::directory_iterator(orte.Programme))
        if (eintrag.path().filename().string().find(".alt-") != std::string::npos ||
            eintrag.path().filename().string().ends_with(".teil"))
            alte.push_back(eintrag.path().filename().string());
    EXPECT_EQ(alte, std::vector<std::string>{});
    EXPECT_EQ(plattform::Datei::LiesText(einrichter->Ziel(Einrichter::Mcp)),
              plattform::Datei::LiesText(rechner.Paket() / "orvane-steuerhof-mcp"));
    // Renaming a new file over the path changes only the directory entry; the running process
    // keeps the old file until it ends.
    EXPECT_TRUE(mcp.Laeuft());
    ::kill(mcp.Pid(), SIGKILL);
    mcp.Warte();
    EXPECT_TRUE(fs::exists(fs::path(orte.Programme) / "fassungen" / "1.2.3.4"));
    EXPECT_TRUE(fs::exists(fs::path(orte.Programme) / "fassungen" / "2.0.0.1" / "orvane-steuerhof-installierer"));
    // The installer belongs in the release's own folder and not in the root beside the other
    // programs.
    EXPECT_FALSE(fs::exists(einrichter->Ziel(Einrichter::Installierer)));

    // A "vorher" that is no text fails before "stand.json" is touched.
    plattform::Datei::Ersetze(Stand(), R"({"vorher": 5})");
    // The exception must come before the first write, so the unreadable file keeps its exact text.
    EXPECT_THROW(einrichter->ProgrammeAblegenAsync({}), plattform::UngueltigeOperation);
    EXPECT_EQ(plattform::Datei::LiesText(Stand()), R"({"vorher": 5})");
}

// Neither the plugin step nor the final probe may abort the install. Index 5 is the plugin, 6 the
// start point and 7 the helper's answer.
TEST_F(EinrichterTest, PluginAndProbeOutcomesDoNotStopTheInstall) {
    rechner.PaketFuellen({});
    SchluesselGilt();
    // Without claude on the path.
    auto schritte = einrichter->InstallierenAsync(Eingabe1(), {});
    ASSERT_EQ(schritte.size(), 8u);
    EXPECT_EQ(schritte[5].Stand, S::Offen);
    EXPECT_EQ(schritte[5].Meldung, "Claude Code nicht gefunden. In Claude Code eingeben: /plugin marketplace add " +
                                       orte.Plugin +
                                       " und /plugin install orvane-steuerhof@orvane-steuerhof, danach Claude Code "
                                       "neu starten.");
    EXPECT_EQ(schritte[7].Stand, S::Erledigt);
    // The default probe answers at the first call, so the engine must not have paused at all.
    EXPECT_EQ(uhr.Wartezeiten(), 0);

    // The marketplace refused; the helper answers on the third probe.
    rechner.ClaudeBereitstellen(1);
    // The install above already counted one probe. Without the reset the helper would answer on
    // the second call here, after one pause instead of two.
    proben = 0;
    antwortAb = 3;
    const auto vorher = uhr.Monoton();
    schritte = einrichter->InstallierenAsync(Eingabe1(), {});
    ASSERT_EQ(schritte.size(), 8u);
    EXPECT_EQ(schritte[5].Stand, S::Fehler);
    EXPECT_EQ(schritte[5].Meldung, "Marktplatz nicht eingetragen: kaputt");
    EXPECT_EQ(schritte[6].Name, "Startpunkt");
    EXPECT_EQ(schritte[6].Stand, S::Erledigt);
    // Two calls in place of the three of a full install: once the marketplace is refused,
    // installing the plugin from it is not attempted.
    EXPECT_EQ(rechner.ClaudeAufrufe().size(), 2u);
    EXPECT_EQ(schritte[7].Stand, S::Erledigt);
    // Probes one and two stay silent and the third answers, so there are two pauses, together 1000
    // ms on the test clock. No pause follows the successful probe.
    EXPECT_EQ(uhr.Monoton() - vorher, 1000ms);

    // Twenty silent probes.
    antwortAb = 0;
    // A helper that stays silent does not raise an exception; the run ends normally with a failed
    // last step that tells the user what to do.
    schritte = einrichter->InstallierenAsync(Eingabe1(), {});
    EXPECT_EQ(schritte.back().Name, "Helfer antwortet");
    EXPECT_EQ(schritte.back().Stand, S::Fehler);
    EXPECT_EQ(schritte.back().Meldung,
              "Der Helfer antwortet nicht. Abmelden und wieder anmelden oder den Rechner neu starten.");
}

// A false from the probe means "ask again", but a port held by another account will not free
// itself by waiting. The exception therefore ends the probing at once, its text becomes the step's
// message, and proben stays at 1.
TEST_F(EinrichterTest, APortOfAnotherAccountEndsTheProbeWithItsCause) {
    rechner.PaketFuellen({});
    SchluesselGilt();
    // The return type has to be written out: the lambda only throws, so it would otherwise be
    // deduced as void and not fit a probe that returns bool.
    einrichter = Neu(uhr, [this](std::stop_token) -> bool {
        ++proben;
        throw plattform::FremdesKonto("Port 47811 gehört einem anderen Konto (uid 1001).", 1001);
    });
    const auto schritte = einrichter->InstallierenAsync(Eingabe1(), {});
    EXPECT_EQ(schritte.back().Name, "Helfer antwortet");
    EXPECT_EQ(schritte.back().Stand, S::Fehler);
    EXPECT_EQ(schritte.back().Meldung, "Port 47811 gehört einem anderen Konto (uid 1001).");
    EXPECT_EQ(proben, 1);
}

// These operations take their input from the saved settings. A file with an address but no key
// counts as not set up, and both continuing and saving a selection then fail in their first step.
TEST_F(EinrichterTest, ContinueAndNewKeyWorkFromTheSettingsFile) {
    plattform::Datei::Ersetze(orte.Datei(), R"({"dienst": "http://127.0.0.1:1"})");
    PruefeSchritte(einrichter->FortsetzenAsync(Melder()),
                   {{"Einstellungen lesen", S::Fehler, "Der Steuerhof ist auf diesem Rechner nicht eingerichtet."}});
    PruefeSchritte(einrichter->AuswahlSpeichernAsync("pc", {}, {}, {}, false),
                   {{"Einstellungen schreiben", S::Fehler, "Der Steuerhof ist auf diesem Rechner nicht eingerichtet."}});

    SchluesselGilt();
    // Registers the watchdog without an install, so that the restart step has a service to act on.
    dienste->AutostartEinrichtenAsync(einrichter->Ziel(Einrichter::Waechter), {});
    plattform::Datei::Ersetze(orte.Datei(), R"({"dienst": ")" + rechner.Dienst.Adresse() +
                                                R"(", "schluessel": "alt", "rechner": "pc7", "repos": {"o/r": "/w"}, "bauen": ["web"]})");
    // The surplus slashes and the blanks around the key must not reach the file: an address ending
    // in "/" with "//" appended is stored without any slash at the end, and " neu " as "neu".
    const auto schritte = einrichter->SchluesselErsetzenAsync(rechner.Dienst.Adresse() + "//", " neu ", {});
    PruefeSchritte(schritte, {{"Neuen Schlüssel prüfen", S::Erledigt, "Schlüssel von Ulbo"},
                              {"Einstellungen schreiben", S::Erledigt},
                              {"Helfer neu starten", S::Erledigt},
                              {"Helfer antwortet", S::Erledigt}});
    const auto einstellungen = plattform::JsonWert::parse(plattform::Datei::LiesText(orte.Datei()));
    // Comparing the whole document shows that replacing the key leaves computer name, repositories
    // and build rules as they were.
    EXPECT_EQ(einstellungen, plattform::JsonWert::parse(R"({"dienst": ")" + rechner.Dienst.Adresse().substr(
                                                            0, rechner.Dienst.Adresse().size() - 1) +
                                                        R"(", "schluessel": "neu", "rechner": "pc7", "repos": {"o/r": "/w"}, "bauen": ["web"]})"));
    EXPECT_EQ(rechner.SystemctlAufrufe().back(), "--user restart orvane-steuerhof.service");

    // Continuing installs from the file: "alle" chooses every rule.
    rechner.PaketFuellen({});
    auto datei = einstellungen;
    datei["bauen"] = "alle";
    plattform::Datei::Ersetze(orte.Datei(), datei.dump());
    EXPECT_EQ(einrichter->FortsetzenAsync({}).size(), 8u);
    const auto nachher = plattform::JsonWert::parse(plattform::Datei::LiesText(orte.Datei()));
    // The word itself must survive the round trip. Written back as a list, it would no longer
    // cover rules added later.
    EXPECT_EQ(nachher["bauen"], "alle");
    EXPECT_EQ(nachher["repos"], plattform::JsonWert::parse(R"({"o/r": "/w"})"));
    EXPECT_EQ(einrichter->ZustandAsync().AlleBauen, true);
}

// The state read must not throw on damaged files and has to keep two failures apart: a 401 means
// the service answered and refused the key, a 500 counts as not reachable, and then the key is not
// called valid either.
TEST_F(EinrichterTest, StateTellsRefusedKeyFromUnreachableService) {
    EXPECT_EQ(einrichter->ZustandAsync(), Zustand::Leer());
    plattform::Datei::Ersetze(orte.Datei(), R"({"dienst": ")" + rechner.Dienst.Adresse() +
                                                R"(", "schluessel": "k", "bauen": ["a", null]})");
    plattform::Datei::Ersetze(Stand(), R"({"aktiv": 5})");
    rechner.Dienst.Antworte("GET", "/api/ich", Antwort::Leer(401));
    auto zustand = einrichter->ZustandAsync();
    EXPECT_TRUE(zustand.Eingerichtet);
    EXPECT_TRUE(zustand.DienstErreichbar);
    EXPECT_FALSE(zustand.SchluesselGueltig);
    // A null in the list becomes an empty text and keeps its position; it neither drops out nor
    // spoils the whole file.
    EXPECT_EQ(*zustand.Bauen, (std::vector<std::string>{"a", ""}));
    // The number under "aktiv" is no release text, so the release is reported as unknown while the
    // rest of the state stays usable.
    EXPECT_EQ(zustand.Fassung, std::nullopt);
    EXPECT_FALSE(zustand.PluginEingetragen);
    rechner.Dienst.Antworte("GET", "/api/ich", Antwort::Leer(500));
    zustand = einrichter->ZustandAsync();
    EXPECT_FALSE(zustand.DienstErreichbar);
    EXPECT_FALSE(zustand.SchluesselGueltig);

    // The typed reader refuses the address: not set up.
    plattform::Datei::Ersetze(orte.Datei(), R"({"dienst": "ftp://x", "schluessel": "k"})");
    EXPECT_EQ(einrichter->ZustandAsync(), Zustand::Leer());
}

// Steps run independently when uninstalling: one that finds nothing says so, and one that fails
// does not hold back those after it.
TEST_F(EinrichterTest, UninstallOfAnEmptyComputerAndOfBrokenAgentFiles) {
    std::vector<Erwartet> leer;
    for (const char* name :
         {"Autostart und Helfer", "Plugin aus Claude Code", "Andere KI austragen", "Programme entfernen", "Einstellungen löschen"})
        leer.push_back({name, S::NichtsZuTun, std::nullopt});
    PruefeSchritte(einrichter->DeinstallierenAsync(Melder()), leer);
    // Steps without work are reported too, so a caller can count on five reports.
    EXPECT_EQ(gemeldet.size(), 5u);

    // A broken file of another agent fails only its step; programs and key still go.
    plattform::Datei::Ersetze(rechner.Heim() / ".gemini" / "settings.json", "{kaputt");
    plattform::Datei::Ersetze(orte.Datei(), "{}");
    fs::create_directories(orte.Programme);
    const auto schritte = einrichter->DeinstallierenAsync({});
    ASSERT_EQ(schritte.size(), 5u);
    EXPECT_EQ(schritte[2].Stand, S::Fehler);
    // The message has to name the damaged file, since the user must repair it by hand.
    EXPECT_NE(schritte[2].Meldung->find("settings.json"), std::string::npos) << *schritte[2].Meldung;
    EXPECT_EQ(schritte[3].Stand, S::Erledigt);
    EXPECT_EQ(schritte[4].Stand, S::Erledigt);
    EXPECT_FALSE(fs::exists(orte.Programme));
    EXPECT_FALSE(fs::exists(orte.Einstellungen));
}

TEST_F(EinrichterTest, OneOperationAtATime) {
    // While the uninstall reports its first step, a state read from another thread waits.
    std::future<Zustand> zweite;
    // The future lives outside the callback on purpose. The destructor of a future from std::async
    // waits for its task, so a local one would wait for the state read while that waits for the
    // uninstall, and neither would end.
    bool wartete = false;
    einrichter->DeinstallierenAsync([&](const Schritt&) {
        // The reporter is called for every step, but only the first call starts the second thread.
        // The callback must not call get() for the same reason: it runs inside the operation the
        // other thread is waiting for.
        if (zweite.valid()) return;
        zweite = std::async(std::launch::async, [&] { return einrichter->ZustandAsync(); });
        wartete = zweite.wait_for(200ms) == std::future_status::timeout;
    });
    EXPECT_TRUE(wartete);
    // Once the uninstall has returned, the waiting read goes through and sees a computer that is
    // not set up.
    EXPECT_EQ(zweite.get(), Zustand::Leer());
}

TEST_F(EinrichterTest, PackageInTheRootAndMacBundles) {
    // Started from its own fixed copy: nothing is copied onto itself, the release is recorded.
    rechner.PaketFuellen({});
    einrichter->ProgrammeAblegenAsync({});
    fs::remove_all(orte.Plugin);
    plattform::Datei::Ersetze(fs::path(orte.Programme) / "plugin" / "x", "");
    plattform::Datei::Ersetze(fs::path(orte.Programme) / "fassung.txt", "3.0.0.0");
    // The trailing slash makes the package path differ from the root as text, though both are the
    // same folder; the engine must still recognise that. An empty probe is enough, as placement
    // does not ask the helper.
    Einrichter ausWurzel(orte, *dienste, prozesse, pruefung, orte.Programme + "/", {}, Systemart::Linux, uhr);
    EXPECT_EQ(ausWurzel.ProgrammeAblegenAsync({}), orte.Programme + " (Fassung 3.0.0.0)");
    EXPECT_TRUE(fs::exists(fs::path(orte.Programme) / "fassungen" / "3.0.0.0" / "plugin" / "x"));

    // In a bundle the data items may lie in the resource folder; the package's own ones win.
    const auto macos = rechner.Heim() / "E.app" / "Contents" / "MacOS";
    const auto resources = macos.parent_path() / "Resources";
    fs::create_directories(macos);
    plattform::Datei::Ersetze(resources / "fassung.txt", "1.0.0.0");
    EXPECT_EQ(Einrichter::DatenIn(macos.string(), "fassung.txt"),
              (fs::absolute(macos) / ".." / "Resources" / "fassung.txt").string());
    // The item exists in neither folder here, and the result is the path beside the program. The
    // resource folder is chosen only for something that lies there and is missing from the
    // package.
    EXPECT_EQ(Einrichter::DatenIn(macos.string(), "plugin"), (macos / "plugin").string());
    plattform::Datei::Ersetze(macos / "fassung.txt", "2.0.0.0");
    EXPECT_EQ(Einrichter::DatenIn(macos.string(), "fassung.txt"), (macos / "fassung.txt").string());
}

// Runs the Windows rules on Linux. What can be deleted goes at once; for the rest a detached
// command is started, and OrdnerLeeren returns false because the folder is still there.
TEST(Einrichter, WindowsHandsARootInUseToADelayedRemoval) {
    attrappen::TempOrdner ordner;
    // Holds both a typographic and a plain apostrophe, because PowerShell lets either one end a
    // single-quoted text.
    const auto wurzel = ordner / "O’Brien's Steuerhof";
    plattform::Datei::Ersetze(wurzel / "laeuft.exe", "x");
    plattform::Datei::Ersetze(wurzel / "frei" / "a.txt", "a");
    // An immutable file stands for the running program that Windows will not delete.
    const auto sperre = plattform::Prozess::Laufe({.Programm = "chattr", .Argumente = {"+i", (wurzel / "laeuft.exe").string()}});
    if (sperre.Code != 0) GTEST_SKIP() << "chattr +i geht hier nicht";
    // Records command lines in place of starting them. The chattr calls go through
    // plattform::Prozess and therefore do not appear in its list.
    test::AufzeichnendeProzesse prozesse;
    const auto orte = Orte::Fuer(Systemart::Windows, ordner.Pfad().string());
    auto dienste = Systemdienste::Fuer(Systemart::Windows, orte, prozesse);
    Pruefung pruefung;
    Einrichter einrichter(orte, *dienste, prozesse, pruefung, ordner.Pfad().string(), {}, Systemart::Windows);
    const bool weg = einrichter.OrdnerLeeren(wurzel.string());
    // Lifted before the checks: the file could not be deleted with the temporary folder otherwise,
    // and the ASSERT below may leave the test early.
    plattform::Prozess::Laufe({.Programm = "chattr", .Argumente = {"-i", (wurzel / "laeuft.exe").string()}});
    EXPECT_FALSE(weg);
    EXPECT_FALSE(fs::exists(wurzel / "frei"));
    EXPECT_TRUE(fs::exists(wurzel / "laeuft.exe"));
    ASSERT_EQ(prozesse.Aufrufe.size(), 1u);
    const auto befehl = Einrichter::LoeschBefehl(wurzel.string());
    // Each kind of apostrophe is escaped by doubling it in its own kind: O’Brien's becomes
    // O’’Brien''s.
    EXPECT_NE(befehl.find("'" + (ordner.Pfad() / "O’’Brien''s Steuerhof").string() + "'"), std::string::npos);
    // PowerShell expects the text of -EncodedCommand as Base64 over UTF-16LE, which also spares
    // the command a second round of quoting on the command line.
    EXPECT_EQ(prozesse.Aufrufe[0], "powershell.exe -NoProfile -NonInteractive -WindowStyle Hidden -EncodedCommand " +
                                       plattform::Base64::Kodiere(plattform::Text::Utf16Le(befehl)));
}

// Shows how the list turns an action's outcome into a step: the marker means nothing to do, no
// text means done, and a file system error means failed and returns false.
TEST(Einrichter, StepListAndSmallRules) {
    std::vector<Schritt> gesehen;
    Einrichter::Liste liste([&](const Schritt& s) { gesehen.push_back(s); });
    // The marker counts by content, not by object.
    EXPECT_TRUE(liste.TueAsync("a", [] { return std::optional<std::string>(std::string(1, '\x01')); }));
    EXPECT_FALSE(liste.TueAsync("b", []() -> std::optional<std::string> {
        throw fs::filesystem_error("kaputt", std::make_error_code(std::errc::permission_denied));
    }));
    EXPECT_TRUE(liste.TueAsync("c", [] { return std::optional<std::string>(); }));
    // A JsonFehler is not turned into a failed step but passes through to the caller, and nothing
    // is reported for it. That is why three steps were seen after four calls.
    EXPECT_THROW(liste.TueAsync("d", []() -> std::optional<std::string> { throw plattform::JsonFehler("j"); }),
                 plattform::JsonFehler);
    ASSERT_EQ(gesehen.size(), 3u);
    EXPECT_EQ(gesehen[0], (Schritt{.Name = "a", .Stand = S::NichtsZuTun}));
    EXPECT_EQ(gesehen[1].Stand, S::Fehler);
    EXPECT_NE(gesehen[1].Meldung->find("kaputt"), std::string::npos);
    EXPECT_EQ(gesehen[2], (Schritt{.Name = "c", .Stand = S::Erledigt}));
    EXPECT_EQ(modell::Gedruckt(gesehen[0]), "Schritt { Name = a, Stand = NichtsZuTun, Meldung =  }");

    EXPECT_EQ(Einrichter::LoeschBefehl("C:\\Users\\O’Brien's\\Steuerhof"),
              "Start-Sleep -Seconds 3; Remove-Item -LiteralPath 'C:\\Users\\O’’Brien''s\\Steuerhof' -Recurse -Force");
    // Only the outer blanks go. A name made of blanks alone is replaced by one that is not empty.
    EXPECT_EQ(Einrichter::Rechnername("  pc 1 "), "pc 1");
    EXPECT_FALSE(Einrichter::Rechnername(" ").empty());
    EXPECT_EQ(Einrichter::EigeneFassung(), "0.0.0.0");
}

}  // namespace
}  // namespace orvane::einrichtung

namespace orvane::einrichtung {
namespace {

// Every path below the folder, relative, links included.
std::set<std::string> Bestand(const fs::path& ordner) {
    // Works on path text alone, so a link is listed under its own name and not under its target.
    // The iterator does not descend into linked folders by default.
    std::set<std::string> pfade;
    for (fs::recursive_directory_iterator it(ordner), ende; it != ende; ++it)
        pfade.insert(it->path().lexically_relative(ordner).generic_string());
    return pfade;
}

}  // namespace

// A set-up under the usual and under loose umasks: of everything the setup program, the watchdog
// it registers and the helper that watchdog starts make in the home folder, nothing is left for
// another account to change, and nothing of the settings, keys and logs for it to read.
TEST(EinrichterRechte, ASetUpUnderAnyUmaskLeavesNothingForOtherAccounts) {
    // The mask decides what a carelessly created file would look like: mode 0666 becomes 0644
    // under 022, 0664 under 002 and stays 0666 under 000. Only explicitly set permissions pass all
    // three rounds.
    for (const mode_t maske : {mode_t{022}, mode_t{002}, mode_t{000}}) {
        SCOPED_TRACE(maske);
        attrappen::Einrichtungsfixtur rechner{orvane::orte::SystemctlAttrappe};
        rechner.PaketFuellen({orvane::orte::HelferProgramm, orvane::orte::McpProgramm, orvane::orte::WaechterProgramm});
        rechner.ClaudeBereitstellen();
        rechner.Dienst.Antworte("GET", "/api/ich", Antwort::Json(R"({"besitzer":"Ulbo","projekte":[]})"));
        // Set after the fixture has laid out its files and before the engine works. Child
        // processes inherit the mask, so it reaches what the set-up starts as well.
        attrappen::Umaske umaske(maske);
        const Orte orte = Orte::Aktuell();
        Prozesse prozesse{Systemart::Linux};
        const auto dienste = Systemdienste::Fuer(Systemart::Linux, orte, prozesse);
        Pruefung pruefung;
        // The port of the helper to wait for, set before the set-up.
        const auto port = attrappen::FreierPort();
        plattform::Datei::SchreibeGeschuetzt(orte.Datei(), R"({"port": )" + std::to_string(port) + "}");
        // Snapshot of what the fixture brought along, including the settings file just written.
        // Taken later, it would contain the installer's own files and hide them from the check
        // below.
        const auto vorher = Bestand(rechner.Heim());
        Einrichter einrichter(orte, *dienste, prozesse, pruefung, rechner.Paket().string(),
                              [port](std::stop_token abbruch) {
                                  try {
                                      plattform::HttpOptionen optionen;
                                      optionen.Zeitlimit = 2000ms;
                                      return plattform::Http("http://127.0.0.1:" + std::to_string(port), optionen)
                                                 .Hole("zustand", abbruch)
                                                 .Status == 200;
                                  } catch (const plattform::HttpFehler&) {
                                      plattform::Uhr::System().Warte(1000ms, abbruch);
                                      return false;
                                  }
                              },
                              Systemart::Linux, plattform::Uhr::System());
        const auto schritte = einrichter.InstallierenAsync(
            Eingabe{.Adresse = rechner.Dienst.Adresse(), .Schluessel = "k", .Rechner = "pc1"}, {});
        const auto log = fs::path(orte.Programme) / "helfer.log";
        ASSERT_EQ(schritte.back().Stand, S::Erledigt) << schritte.back().Meldung.value_or("") << rechner.UnitAusgabe()
                                                       << (fs::exists(log) ? plattform::Datei::LiesText(log) : "");
        // The helper's log exists only once the helper was started, so the permission checks below
        // have a real file to look at.
        ASSERT_TRUE(fs::exists(log));

        std::vector<std::string> offen;
        // Each finding carries a further field after its last space. Cutting there, not at the
        // first space, keeps paths with blanks whole, and what remains is the relative path as the
        // snapshot holds it.
        for (const auto& fund : attrappen::Rechtebestand::FremdSchreibbar(rechner.Heim()))
            if (!vorher.contains(fund.substr(0, fund.rfind(' ')))) offen.push_back(fund);
        EXPECT_EQ(offen, std::vector<std::string>{});
        // Not filtered by the snapshot: the settings file written before the set-up must be
        // unreadable for others too, which is why it was created with SchreibeGeschuetzt.
        EXPECT_EQ(attrappen::Rechtebestand::FremdLesbar(orte.Einstellungen), std::vector<std::string>{});
        EXPECT_EQ(attrappen::Rechtebestand::Modus(log), 0600u);
        EXPECT_EQ(attrappen::Rechtebestand::Modus(log.parent_path()), 0700u);
        // The mask 022 picks the write bits of group and others: 0644 gives 0 and passes, 0664
        // gives 020 and fails. Reading this file is left open, unlike the log.
        EXPECT_EQ(attrappen::Rechtebestand::Modus(fs::path(orte.Programme) / "stand.json") & 022, 0u);
    }
}

}  // namespace orvane::einrichtung
