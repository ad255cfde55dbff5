/*
 * Checks the bridge that hands admin orders to an installer, by comparing its returned texts, its
 * error messages and what remains in the orders folder. An order goes out as a JSON file in that
 * folder, a process is started through sudo or a scheduled task, and the answer comes back as a
 * second file beside the order. Some tests use an installer double on disk, others inject a lambda
 * that plays the started process and writes or withholds the answer. The expected messages are
 * compared in full, so a change of wording in the bridge has to be made here as well. Fixtur gives
 * each test its own temporary folders, so a leftover file points to the test that caused it.
 */
#include "helfer/werkzeugpflege/AdminBruecke.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <map>
#include <pwd.h>
#include <thread>

#include "modell/ModellJson.h"
#include "modell/ressourcen/AdminErgebnis.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Regex.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "tests/attrappen/InstalliererAttrappe.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/ZweitesKonto.h"

namespace orvane::helfer {
namespace {

namespace fs = std::filesystem;
using modell::AdminAuftrag;

// An account without a passwd entry, as can happen in a container, falls back to its numeric uid.
// The set-up commands expected further down end with this value.
std::string Kontoname() {
    const passwd* eintrag = ::getpwuid(::getuid());
    return eintrag ? eintrag->pw_name : std::to_string(::getuid());
}

// The signature is the one part a test can vary, because a blank one must be refused.
AdminAuftrag Auftrag(std::string signatur = "sig") {
    return {.Aktion = "werkzeug-installieren", .Werkzeug = "node", .Fassung = "22.1.0", .Katalog = "{}", .Signatur = signatur};
}

// The order of directory entries is unspecified, so the tests compare emptiness or the count, not
// the names.
std::vector<std::string> Dateien(const fs::path& ordner) {
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(ordner)) namen.push_back(e.path().filename().string());
    return namen;
}

// Members are initialised in the order they are declared: ordner has to stay above auftraege,
// whose path is built from it.
struct Fixtur {
    attrappen::TempOrdner ordner;
    attrappen::InstalliererAttrappe installierer;
    fs::path auftraege = ordner / "auftraege";
    Fixtur() { fs::create_directories(auftraege); }
    // Lieferung is left out here, so messages about a missing installer name no set-up command
    // until a test fills it in.
    AdminBruecke::Ordner Ordner() const {
        return {.Auftraege = auftraege, .Installierer = installierer.Programm(), .Werkzeuge = ordner / "werkzeuge"};
    }
    // The runner is empty, so answers come from the installer double at Ordner().Installierer and
    // not from a lambda. The 20 second default leaves ample time for a real start.
    AdminBruecke Sudo(std::chrono::milliseconds limit = std::chrono::seconds(20)) const {
        return AdminBruecke({}, Ordner(), {}, false, limit);
    }
};

TEST(AdminBruecke, SudoFuehrtDenAuftragAus) {
    Fixtur f;
    auto bruecke = f.Sudo();
    // A signature of nothing but white space counts as missing. The refusal must leave no order
    // file behind, which the next check confirms.
    EXPECT_EQ(attrappen::Meldung([&] { bruecke.AusfuehrenAsync(Auftrag(" \n")); }),
              "Der Werkzeugkatalog ist nicht signiert (steuerhof-werkzeuge.json.sig fehlt; werkzeuge_signieren) – als "
              "Admin wird nichts installiert.");
    EXPECT_TRUE(Dateien(f.auftraege).empty());
    EXPECT_EQ(bruecke.PruefenAsync(), std::nullopt);

    EXPECT_EQ(bruecke.AusfuehrenAsync(Auftrag()), "Als Admin: erledigt");
    const auto log = f.installierer.Protokoll();
    // The first log line holds the arguments: the order's name is 32 lowercase hex digits plus
    // .json. The check after it looks for the order's JSON in the same log, which shows that the
    // content arrived along with the path.
    const plattform::Regex aufruf(R"(^--auftrag .*/auftraege/[0-9a-f]{32}\.json\n)");
    EXPECT_TRUE(aufruf.Passt(log)) << log;
    EXPECT_NE(log.find(modell::ModellJson::Schreibe(Auftrag())), std::string::npos);
    EXPECT_TRUE(Dateien(f.auftraege).empty());  // order removed by the installer, result by the bridge

    // A failed order exits with 1 but leaves its result: the installer's own text is the error.
    f.installierer.Antworte({.Gut = false, .Protokoll = "Node.js 9.9.9 gibt es nicht."}, 1);
    EXPECT_EQ(attrappen::Meldung([&] { bruecke.AusfuehrenAsync(Auftrag()); }), "Node.js 9.9.9 gibt es nicht.");
    // With no text of its own, a failed result gets the bridge's general message in place of an
    // empty one.
    f.installierer.Antworte({.Gut = false}, 1);
    EXPECT_EQ(attrappen::Meldung([&] { bruecke.AusfuehrenAsync(Auftrag()); }), "Der Installierer meldete kein Ergebnis.");
    // Exit code 0 does not make up for a broken result: the parse error itself reaches the caller.
    f.installierer.AntworteRoh("kaputt", 0);
    EXPECT_THROW(bruecke.AusfuehrenAsync(Auftrag()), plattform::JsonFehler);
    EXPECT_EQ(Dateien(f.auftraege).size(), 1u);  // the unreadable result stays for a look
}

TEST(AdminBruecke, AufgegebeneAuftraegeWerdenGeloescht) {
    Fixtur f;
    // The double exits with 3 and writes no answer or output, so the expected message carries the
    // code and ends right after the colon.
    f.installierer.Schweige(3);
    auto bruecke = f.Sudo();
    EXPECT_EQ(attrappen::Meldung([&] { bruecke.AusfuehrenAsync(Auftrag()); }),
              "Der Installierer liess sich nicht starten (3): ");
    // An installer that exits without answering: the bridge gives up and takes the order back.
    f.installierer.Schweige(0);
    // The runner reports success without touching the folder, so the bridge waits until its limit.
    // 700 ms keeps that wait short. The empty folder at the end covers both orders of this test,
    // the failed start and the one given up.
    auto kurz = AdminBruecke(
        [](std::string_view, const std::vector<std::string>&, const fs::path&, std::stop_token) {
            return Prozessausgabe{.Code = 0};
        },
        f.Ordner(), {}, false, std::chrono::milliseconds(700));
    EXPECT_EQ(attrappen::Meldung([&] { kurz.AusfuehrenAsync(Auftrag()); }), "Der Installierer antwortete nicht.");
    EXPECT_TRUE(Dateien(f.auftraege).empty());
}

// Only root and the account that owns the orders folder can put a file there; a result is taken
// from them alone, and never through a link or a second name of another file.
TEST(AdminBruecke, NurEinErgebnisVonRootOderDemOrdnerbesitzerZaehlt) {
    // The cases hand files to another account with chown, which needs rights and a second account
    // that a machine may lack. An empty reason means the test can run.
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    const auto anderer = attrappen::ZweitesKonto::Uid();
    // The answer and the foreign file have the same valid content, so a refused case can't be
    // explained by bad JSON. What differs is the owner or the kind of directory entry.
    const std::string gut = R"({"gut":true,"protokoll":"Als Admin: erledigt"})";
    struct Fall {
        std::string Name;
        // Without a value the folder stays with the account that runs the test.
        std::optional<uid_t> Ordnerbesitzer;
        // Puts the answer at `ergebnis`; `fremd` is a file outside the folder.
        std::function<void(const fs::path& ergebnis, const fs::path& fremd)> Lege;
        bool Zaehlt;
    };
    // Builds a case step that gives the answer to one account. The uid is captured by value
    // because the returned lambda outlives this call.
    const auto besitzer = [](uid_t uid) {
        return [uid](const fs::path& ergebnis, const fs::path&) {
            ASSERT_EQ(::chown(ergebnis.c_str(), uid, uid), 0);
        };
    };
    // The third and fourth cases hand the answer to the same second account. It counts where that
    // account owns the folder and is refused where it does not, so the folder's owner decides and
    // not the uid alone.
    const std::vector<Fall> faelle = {
        {"roots", std::nullopt, besitzer(0), true},
        {"roots im Ordner des Kontos", anderer, besitzer(0), true},
        {"des Ordnerbesitzers", anderer, besitzer(anderer), true},
        {"eines anderen Kontos", std::nullopt, besitzer(anderer), false},
        {"Verweis", std::nullopt,
         [](const fs::path& ergebnis, const fs::path& fremd) {
             // The regular answer has to go first, since a link can't be created at a name that
             // exists.
             fs::remove(ergebnis);
             fs::create_symlink(fremd, ergebnis);
         },
         false},
        {"zweiter Name", std::nullopt,
         [](const fs::path& ergebnis, const fs::path& fremd) {
             fs::remove(ergebnis);
             // A hard link is a regular file and not a symbolic link, so a check for links alone
             // would let it through. The difference is that the file now has two names.
             fs::create_hard_link(fremd, ergebnis);
         },
         false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        Fixtur f;
        if (fall.Ordnerbesitzer) {
            ASSERT_EQ(::chown(f.auftraege.c_str(), *fall.Ordnerbesitzer, *fall.Ordnerbesitzer), 0);
        }
        const auto fremd = f.ordner.Schreibe("fremd.json", gut);
        // Answers the order as the installer would, then lays the answer out as the case says.
        ProzessLaeufer installierer = [&](std::string_view, const std::vector<std::string>& a, const fs::path&,
                                          std::stop_token) {
            const fs::path auftrag = a.back();
            auto ergebnis = auftrag;
            // Traced with a short name: ab.json becomes ab, then ab.ergebnis.json, beside the
            // order.
            ergebnis.replace_extension().replace_extension(".ergebnis.json");
            plattform::Datei::Ersetze(ergebnis, gut);
            fall.Lege(ergebnis, fremd);
            // The order is removed here, as the installer would do it. The empty folder checked
            // below therefore depends on the bridge deleting the answer, including one it refused.
            fs::remove(auftrag);
            return Prozessausgabe{.Code = 0};
        };
        AdminBruecke bruecke(installierer, f.Ordner(), {}, false, std::chrono::seconds(20));
        if (fall.Zaehlt)
            EXPECT_EQ(bruecke.AusfuehrenAsync(Auftrag()), "Als Admin: erledigt");
        else
            EXPECT_EQ(attrappen::Meldung([&] { bruecke.AusfuehrenAsync(Auftrag()); }),
                      "Der Installierer meldete kein Ergebnis.");
        EXPECT_TRUE(Dateien(f.auftraege).empty());
        // Clearing away a refused link must remove the name in the orders folder and leave the
        // file behind it as it was.
        EXPECT_EQ(attrappen::TempOrdner::Lies(fremd), gut);
    }
}

// Covers the scheduled task path, chosen by the constructor's fourth argument. A denied start
// leads to one new set-up and a second attempt if a set-up function was given, and otherwise to an
// error with advice.
TEST(AdminBruecke, WindowsNeueinrichtungBeiVerweigertemZugriff) {
    Fixtur f;
    int laeufe = 0;
    std::vector<std::string> argumente;
    ProzessLaeufer schtasks = [&](std::string_view programm, const std::vector<std::string>& a, const fs::path& ordner,
                                  std::stop_token) {
        argumente = a;
        argumente.insert(argumente.begin(), std::string(programm));
        // The first start is denied and later ones go through. Resetting laeufe to 0 further down
        // brings the denial back for the second bridge.
        if (++laeufe == 1) return Prozessausgabe{.Code = 1, .Text = "FEHLER: ZUGRIFF VERWEIGERT"};
        for (const auto& e : fs::directory_iterator(ordner)) {
            auto name = e.path().filename().string();
            // The last five characters are ".json": for ab.json, 7 - 5 = 2, so the replacement
            // starts at the dot and gives ab.ergebnis.json.
            name.replace(name.size() - 5, 5, ".ergebnis.json");
            // The answer appears about 50 ms after the start has returned, so the bridge must wait
            // for the file and can't expect it at once. The target path is captured by value
            // because the detached thread outlives this loop.
            std::thread([ziel = ordner / name] {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                plattform::Datei::Ersetze(ziel, R"({"gut":true,"protokoll":"Als Admin: ok"})");
            }).detach();
            fs::remove(e.path());
        }
        return Prozessausgabe{.Code = 0};
    };
    AdminBruecke bruecke(schtasks, f.Ordner(), [](std::stop_token) { return std::string("neu eingerichtet"); }, true);
    EXPECT_EQ(bruecke.AusfuehrenAsync(Auftrag()), "Adminmodus nachgezogen (SW.41): neu eingerichtet\nAls Admin: ok");
    // argumente is overwritten on each call, so this is the second start, made after the new
    // set-up.
    EXPECT_EQ(argumente, (std::vector<std::string>{"schtasks", "/run", "/tn", "Orvane Steuerhof Installierer"}));

    laeufe = 0;
    // Without a set-up function the denial is final: the message adds what the user has to do, and
    // the order is taken back.
    AdminBruecke ohne(schtasks, f.Ordner(), {}, true);
    EXPECT_EQ(attrappen::Meldung([&] { ohne.AusfuehrenAsync(Auftrag()); }),
              "Der Installierer liess sich nicht starten (1): FEHLER: ZUGRIFF VERWEIGERT – die Einrichtung ist älter als "
              "2.3.0.138: Adminmodus einmal neu einrichten (Tafel, Reiter Geräte, „Adminmodus einrichten“).");
    EXPECT_TRUE(Dateien(f.auftraege).empty());
}

TEST(AdminBruecke, PruefenUndZugriffVerweigert) {
    // Exit code 0 outweighs a matching text, upper case is recognised, and a failure without text
    // is not taken for a denial.
    EXPECT_FALSE(AdminBruecke::ZugriffVerweigert(0, "Access is denied"));
    EXPECT_TRUE(AdminBruecke::ZugriffVerweigert(1, "ZUGRIFF VERWEIGERT"));
    EXPECT_FALSE(AdminBruecke::ZugriffVerweigert(1, std::nullopt));
    Fixtur f;
    std::string antwort;
    std::vector<std::string> aufruf;
    // antwort is captured by reference, so a text assigned later is what the next call returns.
    ProzessLaeufer abfrage = [&](std::string_view programm, const std::vector<std::string>& a, const fs::path&,
                                 std::stop_token) {
        aufruf = a;
        aufruf.insert(aufruf.begin(), std::string(programm));
        return Prozessausgabe{.Code = 1, .Text = antwort};
    };
    // The message takes the first line that is not blank, trimmed: the two blank lines and "mehr"
    // drop out, leaving "FEHLER: nicht gefunden". With an empty text the colon goes too and just
    // the code remains.
    antwort = "\n  \n FEHLER: nicht gefunden \nmehr";
    EXPECT_EQ(AdminBruecke(abfrage, f.Ordner(), {}, true).PruefenAsync(),
              "die geplante Aufgabe „Orvane Steuerhof Installierer“ fehlt (1: FEHLER: nicht gefunden)");
    antwort = "";
    EXPECT_EQ(AdminBruecke(abfrage, f.Ordner(), {}, true).PruefenAsync(),
              "die geplante Aufgabe „Orvane Steuerhof Installierer“ fehlt (1)");

    // Elsewhere the probe runs as an order runs, through "sudo -n" with the order command, and
    // only the installer's own 0 counts. Where sudo refuses, its listing tells a missing drop-in
    // from one that does not take effect; the text keeps sudo's message and names the set-up.
    const auto installierer = f.installierer.Programm().string();
    std::vector<std::vector<std::string>> aufrufe;
    std::map<std::string, Prozessausgabe> antworten;
    ProzessLaeufer sudo = [&](std::string_view programm, const std::vector<std::string>& a, const fs::path&,
                              std::stop_token) {
        aufrufe.push_back(a);
        aufrufe.back().insert(aufrufe.back().begin(), std::string(programm));
        // The second argument tells the calls apart: the probe passes the installer's path there,
        // the listing passes -l.
        return antworten[a.at(1)];
    };
    const auto einrichten = "; einrichten mit: sudo " + installierer + " --einrichten " + Kontoname();
    const auto kennwort = Prozessausgabe{.Code = 1, .Text = "sudo: a password is required"};
    // The rule as sudo's listing shows it, with the absolute orders folder and a wildcard for the
    // file name.
    const auto regel = "    (root) NOPASSWD: " + installierer + " --auftrag " + fs::absolute(f.auftraege).string() + "/*";
    struct Fall {
        Prozessausgabe Probe;
        Prozessausgabe Liste;
        std::optional<std::string> Text;
    };
    // The cases built on kennwort share one refusal and differ in the listing: none available, the
    // right rule followed by a broader one, the right command without NOPASSWD, and a command that
    // merely starts alike, --auftraege instead of --auftrag. A NOPASSWD on another line must not
    // count for the installer. The set-up command is expected where setting up again can change
    // the outcome.
    for (const auto& fall :
         {Fall{{.Code = 0, .Text = "Installierer bereit."}, {}, std::nullopt},
          Fall{kennwort, {.Code = 1, .Text = "sudo: a password is required"},
               "sudo erlaubt den Installierer nicht ohne Kennwort (kein sudoers-Eintrag ohne Kennwort; 1: sudo: a "
               "password is required)" + einrichten},
          // The set-up's rule overridden by a later one with a password: setting up again writes
          // the same rule, so no command is named.
          Fall{kennwort, {.Code = 0, .Text = "User root may run the following commands:\n" + regel + "\n    (ALL) ALL"},
               "sudo erlaubt den Installierer nicht ohne Kennwort (ein späterer sudoers-Eintrag verlangt ein Kennwort "
               "und geht dem der Einrichtung vor; 1: sudo: a password is required)"},
          Fall{kennwort,
               {.Code = 0, .Text = "    (root) NOPASSWD: /bin/true\n    (root) " + installierer + " --auftrag " +
                                       fs::absolute(f.auftraege).string() + "/*"},
               "sudo erlaubt den Installierer nicht ohne Kennwort (der sudoers-Eintrag verlangt ein Kennwort; 1: sudo: "
               "a password is required)" + einrichten},
          Fall{kennwort, {.Code = 0, .Text = "    (root) NOPASSWD: /bin/true, " + installierer + " --auftraege"},
               "sudo erlaubt den Installierer nicht ohne Kennwort (sudoers-Eintrag passt nicht; 1: sudo: a password is "
               "required)" + einrichten},
          Fall{{.Code = 1, .Text = "sudo: sorry, you must have a tty to run sudo"}, {},
               "sudo verlangt ein Terminal (Defaults requiretty), das der Helfer nicht hat; die Einrichtung ändert "
               "daran nichts (1: sudo: sorry, you must have a tty to run sudo)"},
          Fall{{.Code = 1, .Text = "sudo: The \"no new privileges\" flag is set, which prevents sudo from running as root."},
               {},
               "sudo kann den Installierer hier nicht mit Root-Rechten starten: der Prozess läuft mit „no new "
               "privileges“ (Container oder Sandbox) (1: sudo: The \"no new privileges\" flag is set, which prevents "
               "sudo from running as root.)"},
          // The installer in place answers the probe with something else (older than the probe,
          // or another program): setting it up again would change nothing, and no release's
          // installer is known here.
          Fall{{.Code = 1, .Text = "Installierer: Der Auftrag ist kein gültiges JSON."}, {},
               "der Installierer beantwortet die Probe nicht (1: Installierer: Der Auftrag ist kein gültiges JSON.)"},
          Fall{{.Code = 0, .Text = ""}, {}, "der Installierer beantwortet die Probe nicht (0)"}}) {
        SCOPED_TRACE(fall.Probe.Text);
        // Cleared per case, so that front() below is this case's probe and not an earlier one.
        aufrufe.clear();
        antworten[installierer] = fall.Probe;
        antworten["-l"] = fall.Liste;
        EXPECT_EQ(AdminBruecke(sudo, f.Ordner(), {}, false).PruefenAsync(), fall.Text);
        ASSERT_FALSE(aufrufe.empty());
        // The probe names a fixed file, bereit.json, inside the orders folder, so the rule's
        // wildcard covers it just like a real order.
        EXPECT_EQ(aufrufe.front(), (std::vector<std::string>{"sudo", "-n", installierer, "--auftrag",
                                                             (fs::absolute(f.auftraege) / "bereit.json").string()}));
    }

    // An order that sudo refuses carries sudo's message, the finding and the set-up command.
    antworten[installierer] = kennwort;
    antworten["-l"] = {.Code = 1, .Text = "sudo: a password is required"};
    EXPECT_EQ(attrappen::Meldung([&] { AdminBruecke(sudo, f.Ordner(), {}, false).AusfuehrenAsync(Auftrag()); }),
              "Der Installierer liess sich nicht starten (1): sudo: a password is required – sudo erlaubt den "
              "Installierer nicht ohne Kennwort (kein sudoers-Eintrag ohne Kennwort)" +
                  einrichten);
    EXPECT_TRUE(Dateien(f.auftraege).empty());
    auto ordner = f.Ordner();
    // The runner would answer with exit code 1, yet the text speaks of the missing file, so its
    // absence decides the finding.
    ordner.Installierer = f.ordner / "fehlt";
    EXPECT_EQ(AdminBruecke(abfrage, ordner, {}, false).PruefenAsync(), "der Installierer fehlt (" + ordner.Installierer.string() + ")");
    EXPECT_FALSE(AdminBruecke(abfrage, ordner, {}, false).Eingerichtet());
    // With the release's installer at hand, its set-up is named: for a missing installer, and for
    // one in place that does not answer the probe in the installer's words.
    ordner.Lieferung = f.installierer.Programm();
    EXPECT_EQ(AdminBruecke(abfrage, ordner, {}, false).PruefenAsync(),
              "der Installierer fehlt (" + ordner.Installierer.string() + ")" + einrichten);
    const auto wahr = f.ordner.Schreibe("alt/orvane-steuerhof-installierer", "");
    // Schreibe has already created the file and its folder, hence the overwrite. The copy gives
    // the path a real program that is not the installer, while the probe's empty answer comes from
    // the map below.
    fs::copy_file("/bin/true", wahr, fs::copy_options::overwrite_existing);
    ordner.Installierer = wahr;
    antworten[wahr.string()] = {.Code = 0, .Text = ""};
    EXPECT_EQ(AdminBruecke(sudo, ordner, {}, false).PruefenAsync(),
              "der Installierer beantwortet die Probe nicht (0); neu einrichten mit: sudo " + installierer +
                  " --einrichten " + Kontoname());
}

}  // namespace
}  // namespace orvane::helfer
