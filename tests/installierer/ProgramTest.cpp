/*
 * Tests the installer's command line by what it returns, prints and leaves on disk. The first test
 * starts the built program as a process of its own; the others build a Program from a Rahmen whose
 * root is a temporary folder, so that etc, opt and var lie below it. As a rule exit code 0 stands
 * for done, 1 for a failure and 2 for a call refused before any work starts. For Windows a
 * WindowsAttrappe records the calls to system tools and plays their exit codes. Removal builds on
 * what the set-up left behind, so several tests run both in sequence.
 */
#include "installierer/Program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <pwd.h>

#include "installierer/Adminmodus.h"
#include "plattform/Prozess.h"
#include "plattform/windows/WindowsAttrappe.h"
#include "tests/attrappen/Orte.h"
#include "tests/installierer/InstalliererFixtur.h"

namespace orvane::installierer {
namespace {

constexpr const char* Aufruf =
    "Aufruf: orvane-steuerhof-installierer --einrichten [benutzer] | --abmelden [--programm] [--werkzeuge] | "
    "--auftraege | --auftrag <datei>\n";

TEST(InstalliererProgramm, FalscheAufrufeZeigenDenAufruf) {
    // No argument, one too many, one missing, an unknown switch after a valid one, an unknown
    // command and two files: each must end in the usage text on the error stream, with nothing on
    // the output.
    const std::vector<std::vector<std::string>> faelle = {
        {}, {"--auftraege", "extra"}, {"--auftrag"}, {"--abmelden", "--programm", "--alles"}, {"--hilfe"},
        {"--auftrag", "a.json", "b.json"}};
    for (const auto& argumente : faelle) {
        auto e = plattform::Prozess::Laufe({.Programm = orvane::orte::InstalliererProgramm, .Argumente = argumente});
        EXPECT_EQ(e.Code, 2) << (argumente.empty() ? "" : argumente[0]);
        EXPECT_EQ(e.Fehler, Aufruf);
        EXPECT_EQ(e.Ausgabe, "");
    }
    attrappen::TempOrdner ordner;
    auto datei = ordner.Schreibe("auftrag.json", "null");
    // The file lies in a folder other than the orders folder, so the program refuses it by its
    // place and must leave it there.
    auto e = plattform::Prozess::Laufe(
        {.Programm = orvane::orte::InstalliererProgramm, .Argumente = {"--auftrag", datei.string()}});
    EXPECT_EQ(e.Code, 2);
    EXPECT_EQ(e.Fehler, "Installierer: der Auftrag muss im Auftragsordner liegen.\n");
    EXPECT_TRUE(fs::exists(datei));
}

class ProgramTest : public InstalliererFixtur {};

TEST_F(ProgramTest, AuftragNurDirektImAuftragsordner) {
    Program p(Linux());
    const auto ordner = p.AuftragsOrdner();
    fs::create_directories(ordner / "unter");
    wurzel.Schreibe("ziel/x.json", "null");
    // Through this link x.json seems to lie below the orders folder, though it is stored
    // elsewhere.
    fs::create_directory_symlink(wurzel / "ziel", ordner / "verweis");
    // Refused in turn: a subfolder, a way through a link, a result's name, another ending, a
    // folder name differing in case, and a sibling folder reached by "..".
    const std::vector<std::string> abgelehnt = {
        (ordner / "unter" / "a.json").string(), (ordner / "verweis" / "x.json").string(),
        (ordner / "a.ergebnis.json").string(), (ordner / "a.txt").string(),
        (ordner.parent_path() / "Auftraege" / "a.json").string(), (ordner / ".." / "auftraege2" / "a.json").string()};
    for (const auto& datei : abgelehnt) {
        fehler.str("");
        EXPECT_EQ(p.Main({"--auftrag", datei}), 2) << datei;
        EXPECT_EQ(fehler.str(), "Installierer: der Auftrag muss im Auftragsordner liegen.\n");
    }
    EXPECT_TRUE(fs::exists(wurzel / "ziel" / "x.json"));
    EXPECT_FALSE(fs::exists(wurzel / "ziel" / "x.ergebnis.json"));

    wurzel.Schreibe(fs::relative(ordner / "a.json", wurzel.Pfad()).string(),
                    Json(Auftrag("werkzeug-installieren", "node", "22.1.0")));
    // The path is judged after resolving "..": unter/../a.json is a.json directly in the orders
    // folder and so allowed.
    EXPECT_EQ(p.Main({"--auftrag", (ordner / "unter" / ".." / "a.json").string()}), 0) << fehler.str();
    EXPECT_EQ(aus.str(), "Als Admin: Node.js 22.1.0 installiert.\n");
    EXPECT_EQ(attrappen::TempOrdner::Lies(p.WerkzeugOrdner() / "installiert.txt"), "node 22.1.0\n");

    wurzel.Schreibe(fs::relative(ordner / "b.json", wurzel.Pfad()).string(), "null");
    aus.str("");
    // The order was taken and answered, but its outcome is bad; that gives 1, not the 2 of a
    // refused path.
    EXPECT_EQ(p.Main({"--auftrag", (ordner / "b.json").string()}), 1);
    EXPECT_EQ(aus.str(), "Der Auftrag ist kein gültiges JSON.\n");

    // The helper's readiness probe is answered at once; a file of that name is neither read nor
    // answered in a result file, and stays.
    wurzel.Schreibe(fs::relative(ordner / "bereit.json", wurzel.Pfad()).string(), "null");
    aus.str("");
    EXPECT_EQ(p.Main({"--auftrag", (ordner / "bereit.json").string()}), 0);
    EXPECT_EQ(aus.str(), "Installierer bereit.\n");
    EXPECT_TRUE(fs::exists(ordner / "bereit.json"));
    EXPECT_FALSE(fs::exists(ordner / "bereit.ergebnis.json"));
}

TEST_F(ProgramTest, AuftraegeZaehltDieBearbeiteten) {
    Program p(Linux());
    wurzel.Schreibe(fs::relative(p.AuftragsOrdner() / "a.json", wurzel.Pfad()).string(), "null");
    // The code stays 0 although the one order was refused in its answer; a batch reports how many
    // it handled.
    EXPECT_EQ(p.Main({"--auftraege"}), 0);
    EXPECT_EQ(aus.str(), "1 Aufträge bearbeitet.\n");
}

TEST_F(ProgramTest, LinuxEinrichtenUndAbmelden) {
    auto r = Linux();
    r.EigenerPfad = orvane::orte::InstalliererProgramm;
    Program p(r);
    // The current account is used, because handing a folder to oneself needs no root rights.
    const std::string benutzer = ::getpwuid(::getuid())->pw_name;
    ASSERT_EQ(p.Main({"--einrichten", benutzer}), 0) << fehler.str();
    const auto programm = p.ProgrammOrdner() / "orvane-steuerhof-installierer";
    EXPECT_TRUE(fs::exists(programm));
    struct stat st {};
    ASSERT_EQ(::stat(p.AuftragsOrdner().c_str(), &st), 0);
    // The mask 07777 includes the setuid, setgid and sticky bits, so the mode must be exactly
    // 0700.
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
    EXPECT_TRUE(fs::is_directory(p.WerkzeugOrdner()));
    const auto dropin = wurzel / "etc/sudoers.d/orvane-steuerhof-installierer";
    ASSERT_EQ(::stat(dropin.c_str(), &st), 0);
    // 0440 is the mode sudo customarily expects of its rule files.
    EXPECT_EQ(st.st_mode & 07777, 0440u);
    EXPECT_EQ(attrappen::TempOrdner::Lies(dropin),
              Program::Sudoers(benutzer, programm, p.AuftragsOrdner()));
    // The comparison above uses Sudoers itself for the expected text; this one spells the rule
    // out, so an error in Sudoers would show.
    EXPECT_NE(attrappen::TempOrdner::Lies(dropin).find(
                  benutzer + " ALL=(root) NOPASSWD: " + programm.string() + " --auftrag " +
                  p.AuftragsOrdner().string() + "/*\n"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(wurzel / "etc/sudoers.d/orvane-steuerhof-installierer.neu"));
    // visudo often lies in a folder outside an ordinary user's PATH, hence the fixed fallback.
    // With -c -f it only checks this one file.
    auto visudo = plattform::Prozess::FindeProgramm("visudo").value_or("/usr/sbin/visudo");
    EXPECT_EQ(plattform::Prozess::Laufe({.Programm = visudo.string(), .Argumente = {"-c", "-f", dropin.string()}}).Code,
              0);
    EXPECT_NE(aus.str().find("Eingerichtet: " + programm.string()), std::string::npos);

    aus.str("");
    EXPECT_EQ(p.Main({"--abmelden", "--werkzeuge", "--programm"}), 0) << fehler.str();
    EXPECT_FALSE(fs::exists(dropin));
    EXPECT_FALSE(fs::exists(p.ProgrammOrdner()));
    EXPECT_FALSE(fs::exists(p.AuftragsOrdner()));
    // The parent folder Orvane goes along once it is empty, while opt, which belongs to the
    // system, stays.
    EXPECT_FALSE(fs::exists(wurzel / "opt" / "Orvane"));
    EXPECT_TRUE(fs::exists(wurzel / "opt"));
    EXPECT_EQ(aus.str().substr(0, aus.str().find('\n')),
              "Abgemeldet: der Helfer kann den Installierer nicht mehr anstossen.");
}

TEST_F(ProgramTest, LinuxEinrichtenFolgtKeinemVerweisAlsAuftragsordner) {
    auto r = Linux();
    r.EigenerPfad = orvane::orte::InstalliererProgramm;
    Program p(r);
    fs::create_directories(wurzel / "fremd");
    fs::create_directories(p.AuftragsOrdner().parent_path());
    fs::create_directory_symlink(wurzel / "fremd", p.AuftragsOrdner());
    // Owner and mode of the target are in order, so the link itself is the sole reason for the
    // failure.
    fs::permissions(wurzel / "fremd", fs::perms::owner_all);
    EXPECT_EQ(p.Main({"--einrichten", ::getpwuid(::getuid())->pw_name}), 1);
    EXPECT_FALSE(fs::exists(wurzel / "etc/sudoers.d/orvane-steuerhof-installierer"));
}

TEST_F(ProgramTest, LinuxEinrichtenPrueftDieOrdnerketteDesProgramms) {
    auto r = Linux();
    r.EigenerPfad = orvane::orte::InstalliererProgramm;
    const std::string benutzer = ::getpwuid(::getuid())->pw_name;
    // A link on the way to a folder others may write, a link or a folder of another account:
    // sudo would run what their owner puts there.
    fs::create_directories(wurzel / "fremd");
    fs::permissions(wurzel / "fremd", fs::perms::all | fs::perms::sticky_bit);
    fs::create_directories(wurzel / "opt");
    fs::create_directory_symlink(wurzel / "fremd", wurzel / "opt" / "Orvane");
    EXPECT_EQ(Program(r).Main({"--einrichten", benutzer}), 1);
    // The message names the folder behind the link, since that is the one whose mode is refused.
    EXPECT_NE(fehler.str().find((wurzel / "fremd").string() + " ist für Gruppe oder andere beschreibbar"),
              std::string::npos)
        << fehler.str();
    EXPECT_TRUE(fs::is_empty(wurzel / "fremd"));
    // Refused as it is, never mended: the folder is not the installer's.
    EXPECT_EQ(fs::status(wurzel / "fremd").permissions(), fs::perms::all | fs::perms::sticky_bit);
    // The rest gives things to another account, which needs root. It returns instead of skipping,
    // because the checks above have already run.
    if (::geteuid() != 0) return;
    // The folder's mode is put in order first, so the owner of the link is the one remaining
    // reason.
    fs::permissions(wurzel / "fremd", fs::perms::owner_all);
    // lchown changes the link itself; chown would follow it to the folder. 4242 merely has to
    // differ from root.
    ASSERT_EQ(::lchown((wurzel / "opt" / "Orvane").c_str(), 4242, 4242), 0);
    fehler.str("");
    EXPECT_EQ(Program(r).Main({"--einrichten", benutzer}), 1);
    EXPECT_NE(fehler.str().find((wurzel / "opt/Orvane").string() + " ist ein Verweis"), std::string::npos)
        << fehler.str();
    EXPECT_TRUE(fs::is_empty(wurzel / "fremd"));
    // The link makes way for a real folder, to test the owner of a folder rather than of a link.
    fs::remove(wurzel / "opt" / "Orvane");
    fs::create_directories(wurzel / "opt" / "Orvane");
    ASSERT_EQ(::chown((wurzel / "opt" / "Orvane").c_str(), 4242, 4242), 0);
    fehler.str("");
    EXPECT_EQ(Program(r).Main({"--einrichten", benutzer}), 1);
    EXPECT_NE(fehler.str().find((wurzel / "opt/Orvane").string() + " gehört nicht root"), std::string::npos)
        << fehler.str();
    EXPECT_TRUE(fs::is_empty(wurzel / "opt" / "Orvane"));
    // No etc at all: the chain of folders is checked before the rule file is written.
    EXPECT_FALSE(fs::exists(wurzel / "etc"));
}

// Systems that keep /opt elsewhere through a link of root's, or whose shared folder above the
// installer's is writable by all with the sticky bit: set-up goes on where the link points and
// checks the chain there; a link of another account's stays refused.
TEST_F(ProgramTest, LinuxEinrichtenFolgtRootsVerweisenUndKlebendenOrdnern) {
    if (::geteuid() != 0) GTEST_SKIP() << "Nur root legt Ordner und Verweise anderer Besitzer an.";
    auto r = Linux();
    r.EigenerPfad = orvane::orte::InstalliererProgramm;
    const std::string benutzer = ::getpwuid(::getuid())->pw_name;
    fs::create_directories(wurzel / "var" / "opt");
    // A relative target counts from the folder that holds the link, so this leads to var/opt below
    // the temporary root.
    fs::create_directory_symlink("var/opt", wurzel / "opt");
    fs::create_directories(wurzel / "var" / "lib");
    fs::permissions(wurzel / "var" / "lib", fs::perms::all | fs::perms::sticky_bit);
    Program p(r);
    ASSERT_EQ(p.Main({"--einrichten", benutzer}), 0) << fehler.str();
    EXPECT_TRUE(fs::exists(wurzel / "var" / "opt" / "Orvane"));
    EXPECT_TRUE(fs::exists(p.ProgrammOrdner() / "orvane-steuerhof-installierer"));
    EXPECT_EQ(fs::status(wurzel / "var" / "lib").permissions(), fs::perms::all | fs::perms::sticky_bit);
    // Cleared away again, so that the second set-up meets the changed owner of the link and not
    // leftovers.
    ASSERT_EQ(p.Main({"--abmelden", "--werkzeuge", "--programm"}), 0) << fehler.str();

    ASSERT_EQ(::lchown((wurzel / "opt").c_str(), 4242, 4242), 0);
    fehler.str("");
    EXPECT_EQ(Program(r).Main({"--einrichten", benutzer}), 1);
    EXPECT_NE(fehler.str().find((wurzel / "opt").string() + " ist ein Verweis"), std::string::npos) << fehler.str();
}

// The tools folder a link to a folder elsewhere: orders work there, the removal empties the
// target and keeps the link, which the next set-up follows again.
TEST_F(ProgramTest, LinuxWerkzeugordnerHinterEinemVerweis) {
    auto r = Linux();
    r.EigenerPfad = orvane::orte::InstalliererProgramm;
    Program p(r);
    const auto ablage = wurzel / "ablage" / "Werkzeuge";
    const auto offen = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                       fs::perms::others_exec;
    // The modes are set by hand, since a umask that leaves group write on would make the folder
    // check refuse the chain.
    for (const auto& ordner : {ablage.parent_path(), ablage, p.WerkzeugOrdner().parent_path()}) {
        fs::create_directories(ordner);
        fs::permissions(ordner, offen);
    }
    fs::create_directory_symlink(ablage, p.WerkzeugOrdner());
    const std::string benutzer = ::getpwuid(::getuid())->pw_name;
    ASSERT_EQ(p.Main({"--einrichten", benutzer}), 0) << fehler.str();
    const auto auftrag = wurzel.Schreibe(fs::relative(p.AuftragsOrdner() / "a.json", wurzel.Pfad()).string(),
                                         Json(Auftrag("werkzeug-installieren", "node", "22.1.0")));
    ASSERT_EQ(p.Main({"--auftrag", auftrag.string()}), 0) << fehler.str();
    EXPECT_TRUE(fs::exists(ablage / "node/22.1.0/node-v22.1.0/bin/node"));
    EXPECT_EQ(attrappen::TempOrdner::Lies(ablage / "installiert.txt"), "node 22.1.0\n");

    aus.str("");
    ASSERT_EQ(p.Main({"--abmelden", "--werkzeuge"}), 0) << fehler.str();
    EXPECT_NE(aus.str().find(ablage.string() + " entfernt.\n"), std::string::npos) << aus.str();
    EXPECT_FALSE(fs::exists(ablage));
    EXPECT_TRUE(fs::is_symlink(p.WerkzeugOrdner()));
    // After the removal the link dangles; this set-up has to create its target anew.
    ASSERT_EQ(p.Main({"--einrichten", benutzer}), 0) << fehler.str();
    EXPECT_TRUE(fs::is_directory(ablage));
}

// The removal as root goes only through the folders its check opened: with a link of another
// account in place of the orders folder's parent, or of a folder above it, nothing where the link
// points is removed, and the folder stays with the reason; never the unresolved path instead.
TEST_F(ProgramTest, LinuxAbmeldenEntferntNichtsHinterEinemFremdenVerweis) {
    if (::geteuid() != 0) GTEST_SKIP() << "Nur root legt Verweise anderer Besitzer an.";
    Program p(Linux());
    const auto auftraege = p.AuftragsOrdner();
    fs::create_directories(wurzel / "etc/sudoers.d");
    const auto draussen = wurzel / "draussen";
    // First the parent itself is the link, then the folder above it; the check has to look at the
    // whole way, not just at the last step.
    for (const fs::path& verweis : {auftraege.parent_path(), auftraege.parent_path().parent_path()}) {
        SCOPED_TRACE(verweis);
        // Builds the same relative path behind the link: seen through it, wichtig would lie in the
        // orders folder.
        const auto wichtig = draussen / fs::relative(auftraege, verweis) / "wichtig";
        wurzel.Schreibe(fs::relative(wichtig, wurzel.Pfad()).string(), "bleibt");
        fs::create_directories(verweis.parent_path());
        fs::create_directory_symlink(draussen, verweis);
        ASSERT_EQ(::lchown(verweis.c_str(), 4242, 4242), 0);
        aus.str("");
        EXPECT_EQ(p.Main({"--abmelden", "--programm"}), 1);
        EXPECT_EQ(attrappen::TempOrdner::Lies(wichtig), "bleibt");
        EXPECT_NE(aus.str().find(auftraege.string() + " bleibt: " + verweis.string() +
                                 " ist ein Verweis – sudo würde sonst einem anderen Benutzer Root-Rechte geben; "
                                 "nichts getan.\n"),
                  std::string::npos)
            << aus.str();
        // Everything goes before the next round, which needs a free place for its link one level
        // higher.
        fs::remove(verweis);
        fs::remove_all(auftraege.parent_path().parent_path());
        fs::remove_all(draussen);
    }
}

TEST_F(ProgramTest, LinuxEinrichtenPrueftBenutzerUndRechte) {
    auto r = Linux();
    r.EigenerPfad = orvane::orte::InstalliererProgramm;
    // The name becomes part of a sudo rule, where a blank or a line break would change the
    // meaning; such names count as a wrong call, code 2. An acceptable name without an account
    // fails later, with 1.
    for (const char* name : {"-root", "zwei worte", "a\nb", ""}) {
        fehler.str("");
        EXPECT_EQ(Program(r).Main({"--einrichten", name}), 2) << name;
        EXPECT_EQ(fehler.str(), "Installierer: unter Linux --einrichten <benutzer>.\n");
    }
    EXPECT_EQ(Program(r).Main({"--einrichten", "es-gibt-ihn-nicht"}), 1);
    r.Erhoeht = false;
    fehler.str("");
    EXPECT_EQ(Program(r).Main({"--einrichten", "root"}), 1);
    EXPECT_EQ(fehler.str(), "Installierer: --einrichten braucht Root-Rechte (sudo oder pkexec).\n");
    EXPECT_FALSE(fs::exists(wurzel / "etc"));
    // Names may have 64 characters; 65 is the first length refused.
    EXPECT_FALSE(Program::Sicher(std::string(65, 'a')));
    EXPECT_TRUE(Program::Sicher(std::string(64, 'a')));
}

class WindowsTest : public InstalliererFixtur {
protected:
    // Shared between the test and each Program made from Windows(), so codes set later still take
    // effect on a Program that already exists.
    std::shared_ptr<plattform::WindowsAttrappe> windows = std::make_shared<plattform::WindowsAttrappe>();
    Rahmen Windows() {
        auto r = Linux();
        r.System = "windows";
        r.Windows = windows;
        // Its content serves as a mark: after the set-up the copy in the fixed place must hold the
        // same word.
        r.EigenerPfad = wurzel.Schreibe("download/orvane-steuerhof-installierer.exe", "programm");
        return r;
    }
};

TEST_F(WindowsTest, EinrichtenRuftDieWerkzeugeDerReiheNach) {
    Program p(Windows());
    ASSERT_EQ(p.Main({"--einrichten"}), 0) << fehler.str();
    const std::string sid = "S-1-5-21-1000-2000-3000-1001";
    const auto programm = p.ProgrammOrdner() / "orvane-steuerhof-installierer.exe";
    const auto xml = p.ProgrammOrdner() / "aufgabe.xml";
    auto aufrufe = windows->Aufrufe();
    // The entries are read by index below, so a wrong count has to end the test here.
    ASSERT_EQ(aufrufe.size(), 3u);
    EXPECT_EQ(aufrufe[0].Programm, "icacls");
    // Only the set-up user may write orders, not every local user.
    EXPECT_EQ(aufrufe[0].Argumente,
              (std::vector<std::string>{p.AuftragsOrdner().string(), "/inheritance:r", "/grant:r",
                                        "*S-1-5-18:(OI)(CI)F", "*S-1-5-32-544:(OI)(CI)F", "*" + sid + ":(OI)(CI)M"}));
    EXPECT_EQ(aufrufe[1].Programm, "schtasks");
    EXPECT_EQ(aufrufe[1].Argumente, Adminmodus::AufgabeAnlegen(xml.string()));
    // The WindowsAttrappe has kept the definition's content from the time of the call, because the
    // file itself is gone after the set-up.
    EXPECT_EQ(windows->Datei(xml.string()), Adminmodus::Utf16Le(Adminmodus::AufgabeXml(programm.string(), sid)));
    EXPECT_FALSE(fs::exists(xml));
    // The rights come last, as the task must exist before its descriptor can be set.
    EXPECT_EQ(aufrufe[2].Programm, "C:\\Windows\\System32\\WindowsPowerShell\\v1.0\\powershell.exe");
    EXPECT_EQ(aufrufe[2].Argumente, Adminmodus::AufgabeRechteSetzen(sid));
    EXPECT_EQ(attrappen::TempOrdner::Lies(programm), "programm");
    EXPECT_EQ(aus.str(), "Eingerichtet: " + programm.string() +
                             ", geplante Aufgabe „Orvane Steuerhof Installierer“ (SYSTEM, starten darf " + sid +
                             "), Aufträge in " + p.AuftragsOrdner().string() + ".\n");
}

TEST_F(WindowsTest, FehlschlaegeDerSchritte) {
    windows->Codes["icacls"] = 5;
    windows->Codes["schtasks"] = 1;
    Program p(Windows());
    EXPECT_EQ(p.Main({"--einrichten"}), 1);
    // A failing icacls is merely reported and the set-up goes on; a failing schtasks ends it.
    EXPECT_EQ(fehler.str(),
              "Installierer: icacls endete mit 5.\nInstallierer: schtasks endete mit 1.\n"
              "Installierer: Die geplante Aufgabe liess sich nicht anlegen.\n");
    // The temporary definition is removed on failure as well.
    EXPECT_FALSE(fs::exists(p.ProgrammOrdner() / "aufgabe.xml"));

    windows->Codes = {{"powershell.exe", 1}};
    fehler.str("");
    EXPECT_EQ(p.Main({"--einrichten"}), 1);
    EXPECT_NE(fehler.str().find("Installierer: Die Rechte der geplanten Aufgabe liessen sich nicht setzen.\n"),
              std::string::npos);

    windows->Codes = {};
    // Not starting is kept apart from ending with an error code and gives a message of its own.
    windows->StartetNicht = {"schtasks"};
    fehler.str("");
    EXPECT_EQ(p.Main({"--einrichten"}), 1);
    EXPECT_EQ(fehler.str(), "Installierer: schtasks liess sich nicht starten.\n");
}

TEST_F(WindowsTest, SidUndErhoehterStart) {
    Program p(Windows());
    // A malformed SID is refused before any elevated start; the count of one call below includes
    // none from here.
    EXPECT_EQ(p.Main({"--einrichten", "s-1-5-21-1"}), 2);
    EXPECT_EQ(fehler.str(), "Installierer: unter Windows --einrichten [<SID des Benutzers>].\n");
    windows->ErhoehtAntwort = false;
    windows->ErhoehtCode = 7;
    // Without elevated rights the program starts itself again with them and passes on that run's
    // code, 7. The surplus argument egal is dropped on the way.
    EXPECT_EQ(p.Main({"--einrichten", "S-1-5-21-9", "egal"}), 7);
    auto aufrufe = windows->Aufrufe();
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_TRUE(aufrufe[0].Erhoeht);
    EXPECT_EQ(aufrufe[0].Argumente, (std::vector<std::string>{"--einrichten", "S-1-5-21-9"}));
    // Without a code from the elevated run the program's own result is 1.
    windows->ErhoehtCode = std::nullopt;
    EXPECT_EQ(p.Main({"--abmelden", "--werkzeuge"}), 1);
    EXPECT_EQ(windows->Aufrufe().back().Argumente, (std::vector<std::string>{"--abmelden", "--werkzeuge"}));
    EXPECT_FALSE(fs::exists(p.ProgrammOrdner()));
}

TEST_F(WindowsTest, AbmeldenLoeschtDieAufgabeZuerst) {
    auto r = Windows();
    Program p(r);
    ASSERT_EQ(p.Main({"--einrichten"}), 0);
    // Running from the fixed place: that folder stays.
    r.EigenerPfad = p.ProgrammOrdner() / "orvane-steuerhof-installierer.exe";
    Program fest(r);
    // Even if the task cannot be deleted, the removal carries on and ends with 0; the failure
    // shows on the error stream alone.
    windows->Codes["schtasks"] = 1;
    aus.str("");
    fehler.str("");
    EXPECT_EQ(fest.Main({"--abmelden", "--programm"}), 0);
    EXPECT_EQ(windows->Aufrufe().back().Argumente,
              (std::vector<std::string>{"/delete", "/tn", "Orvane Steuerhof Installierer", "/f"}));
    EXPECT_EQ(fehler.str(), "Installierer: schtasks endete mit 1.\n");
    EXPECT_EQ(aus.str(), "Abgemeldet: der Helfer kann den Installierer nicht mehr anstossen.\n" +
                             p.ProgrammOrdner().string() +
                             " bleibt: der Installierer läuft selbst von dort (von Hand löschen oder über die Tafel "
                             "abmelden).\n" +
                             p.AuftragsOrdner().string() + " entfernt.\n");
    EXPECT_TRUE(fs::exists(p.ProgrammOrdner()));
    EXPECT_FALSE(fs::exists(p.AuftragsOrdner()));
    // --werkzeuge was not given, so the tools folder is kept.
    EXPECT_TRUE(fs::exists(p.WerkzeugOrdner()));
}

}  // namespace
}  // namespace orvane::installierer
