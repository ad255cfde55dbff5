/*
 * Checks how admin mode is set up and ended: which command is built for each system, and what
 * happens to the settings file afterwards. Most tests go through a fixture whose launcher records
 * the start and returns a chosen exit code, so no admin prompt appears. The mode is written after
 * a successful start, and a refused name, a declined prompt or a failing installer must leave the
 * settings alone. The last test starts real processes to check the exit code and the time limit.
 */
#include "helfer/werkzeugpflege/AdminEinrichtung.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "modell/ressourcen/Adminmodus.h"
#include "plattform/Json.h"
#include "plattform/windows/Erhoehungsfehler.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::helfer {
namespace {

namespace fs = std::filesystem;

TEST(AdminEinrichtung, StartbeschreibungenJeSystem) {
    // The last two flags choose the system: both false gives pkexec, the second one osascript, the
    // first one a direct start with the verb runas.
    EXPECT_EQ(AdminEinrichtung::Aufruf("/opt/i", "anna", false, false),
              (Startbeschreibung{.Programm = "pkexec", .Argumente = {"/opt/i", "--einrichten", "anna"}, .Erfassen = true}));
    // The path and the name sit inside an AppleScript string, and "quoted form of" turns each into
    // a single shell word.
    EXPECT_EQ(AdminEinrichtung::Aufruf("/Apps/i", "anna", false, true).Argumente,
              (std::vector<std::string>{"-e", "do shell script (quoted form of \"/Apps/i\") & \" --einrichten \" & "
                                              "(quoted form of \"anna\") with administrator privileges"}));
    // After the two system flags come the choices to remove the program and the tools. Each adds
    // its own option, so the next call, with just the last one set, yields --werkzeuge alone.
    EXPECT_EQ(AdminEinrichtung::AufrufAbmelden("/Apps/i", false, true, true, true),
              (Startbeschreibung{.Programm = "/usr/bin/osascript",
                                 .Argumente = {"-e", "do shell script (quoted form of \"/Apps/i\") & \" --abmelden "
                                                     "--programm --werkzeuge\" with administrator privileges"},
                                 .Erfassen = true}));
    EXPECT_EQ(AdminEinrichtung::AufrufAbmelden("/opt/i", false, false, false, true).Argumente,
              (std::vector<std::string>{"/opt/i", "--abmelden", "--werkzeuge"}));
    // A quotation mark in the path is accepted here because the path is the program itself and not
    // part of a script. The account is given as a SID.
    EXPECT_EQ(AdminEinrichtung::Aufruf("C:\\a\"b.exe", "S-1-5-21-7", true, false),
              (Startbeschreibung{.Programm = "C:\\a\"b.exe", .Argumente = {"--einrichten", "S-1-5-21-7"}, .Verb = "runas"}));
    // The same character would end the AppleScript string early, so the path is refused before a
    // command is built.
    EXPECT_EQ(attrappen::Meldung([] { AdminEinrichtung::Aufruf("/A\"i", "anna", false, true); }),
              "Der Pfad des Installierers ist ungeeignet: /A\"i");
    // The empty part between the two hyphens makes the SID invalid.
    EXPECT_EQ(attrappen::Meldung([] { AdminEinrichtung::Aufruf("i", "S-1-5--1", true, false); }), "Ungültige SID „S-1-5--1“.");
}

struct Fixtur {
    attrappen::TempOrdner ordner;
    // werkzeuge is deliberately a plain string, so setting a mode has to replace it with an object
    // while the other keys survive.
    fs::path einstellungen = ordner.Schreibe("steuerhof.json", R"({"dienst":"https://d/","schluessel":"geheim","werkzeuge":"x"})");
    fs::path installierer = ordner.Schreibe("orvane-steuerhof-installierer", "#!/bin/sh\n");
    std::vector<Startbeschreibung> starts{};
    int code = 0;
    // The launcher captures this, so the returned object must not outlive the fixture. Without a
    // name the class determines the account itself. The system is fixed to linux, which keeps the
    // expected texts the same on other hosts.
    AdminEinrichtung Einrichtung(std::optional<std::string> benutzer = std::nullopt) {
        return AdminEinrichtung(
            einstellungen, installierer,
            [this](const Startbeschreibung& s, std::stop_token) {
                starts.push_back(s);
                return code;
            },
            "linux", benutzer);
    }
    plattform::JsonWert Json() const { return plattform::Json::Lies(attrappen::TempOrdner::Lies(einstellungen)); }
};

TEST(AdminEinrichtung, UnsichereNamenVorJedemStart) {
    // A leading hyphen could be read as an option, 65 characters are one over the limit, and a
    // space or an empty name is refused as well. The check after the loop confirms that 64 still
    // pass.
    for (const std::string& name : {std::string("-x"), std::string(65, 'a'), std::string("an na"), std::string()}) {
        Fixtur f;
        EXPECT_EQ(attrappen::Meldung([&] { f.Einrichtung(name).EinrichtenAsync(); }), "Ungültiger Benutzername „" + name + "“.")
            << name;
        EXPECT_TRUE(f.starts.empty());
    }
    EXPECT_TRUE(AdminEinrichtung::Sicher(std::string(64, 'a')));
}

TEST(AdminEinrichtung, EinrichtenSetztModusGeschuetzt) {
    Fixtur f;
    ::chmod(f.einstellungen.c_str(), 0644);
    // The file was made readable for everyone just before, so the owner-only rights checked below
    // must come from this call. They matter because the file holds a key.
    auto text = f.Einrichtung().EinrichtenAsync();
    ASSERT_EQ(f.starts.size(), 1u);
    EXPECT_EQ(f.starts[0].Programm, "pkexec");
    EXPECT_TRUE(AdminEinrichtung::Sicher(f.starts[0].Argumente.at(2)));  // the signed-in account
    EXPECT_EQ(text, "Installierer eingerichtet (" + modell::Adminmodus::ProgrammOrdner("linux") + "), Modus admin in " +
                        f.einstellungen.string() + " gesetzt.");
    auto j = f.Json();
    EXPECT_EQ(j["werkzeuge"], plattform::JsonWert({{"modus", "admin"}}));
    EXPECT_EQ(j["schluessel"], "geheim");
    EXPECT_EQ(j.begin().key(), "dienst");
    EXPECT_EQ(fs::status(f.einstellungen).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // Switching on user mode must not downgrade an existing admin mode: the call reports it and
    // leaves the content as it was.
    EXPECT_EQ(f.Einrichtung().BenutzermodusEinschalten(), "Die Werkzeugpflege ist schon eingeschaltet (Modus admin).");
    EXPECT_EQ(f.Json(), j);

    // The flags keep the program and remove the tools, and the message reports both. The mode
    // falls back to benutzer, so tool care stays switched on.
    EXPECT_EQ(f.Einrichtung().BeendenAsync(false, true),
              "Adminmodus beendet: Installierer abgemeldet (das Programm bleibt in " +
                  modell::Adminmodus::ProgrammOrdner("linux") + "), systemweite Werkzeuge in " +
                  modell::Adminmodus::WerkzeugOrdner("linux") + " entfernt; Modus benutzer in " +
                  f.einstellungen.string() + " gesetzt.");
    EXPECT_EQ(f.Json()["werkzeuge"]["modus"], "benutzer");
}

TEST(AdminEinrichtung, FehlschlaegeLassenDenModus) {
    Fixtur f;
    const auto vorher = attrappen::TempOrdner::Lies(f.einstellungen);
    // pkexec returns 126 when the prompt is dismissed, which is why this message adds the hint
    // about a declined prompt.
    f.code = 126;
    EXPECT_EQ(attrappen::Meldung([&] { f.Einrichtung().EinrichtenAsync(); }),
              "Der Installierer wurde nicht eingerichtet (Rückgabe 126; Adminabfrage abgelehnt?).");
    f.code = 2;
    EXPECT_EQ(attrappen::Meldung([&] { f.Einrichtung().BeendenAsync(true, false); }),
              "Der Installierer wurde nicht abgemeldet (Rückgabe 2).");
    EXPECT_EQ(attrappen::TempOrdner::Lies(f.einstellungen), vorher);
    // On Windows a declined prompt arrives as an exception, not an exit code. The lambda needs its
    // explicit int because its body has no return. The lower-case SID passes the check, or the
    // error would be a different one.
    AdminEinrichtung abgelehnt(f.einstellungen, f.installierer, [](const Startbeschreibung&, std::stop_token) -> int {
        throw plattform::windows::Erhoehungsfehler("Abgebrochen", 1223);
    }, "windows", "s-1-5-21-9");
    EXPECT_EQ(attrappen::Meldung([&] { abgelehnt.EinrichtenAsync(); }), "Die Adminabfrage wurde abgelehnt – nichts geändert.");
    // Removed last, because the earlier failures need the file in place to get as far as the
    // start.
    fs::remove(f.installierer);
    EXPECT_EQ(attrappen::Meldung([&] { f.Einrichtung().EinrichtenAsync(); }),
              "Der Installierer fehlt in dieser Fassung (" + f.installierer.string() +
                  "; auch nicht in der aktiven Fassung unter fassungen/).");
}

TEST(AdminEinrichtung, BenutzermodusUndFremdeWerte) {
    Fixtur f;
    // The fixture's string value does not count as a mode that is already set, so user mode is
    // switched on and replaces it.
    EXPECT_EQ(f.Einrichtung().BenutzermodusEinschalten(),
              "Werkzeugpflege im Benutzermodus eingeschaltet (" + f.einstellungen.string() + ").");
    EXPECT_EQ(f.Json()["werkzeuge"], plattform::JsonWert({{"modus", "benutzer"}}));
    // Valid JSON is not enough: an array has no place for the key and is refused.
    auto liste = f.ordner.Schreibe("liste.json", "[1]");
    EXPECT_EQ(attrappen::Meldung([&] { AdminEinrichtung::ModusSetzen(liste, "admin"); }),
              liste.string() + " ist kein JSON-Objekt.");
}

TEST(AdminEinrichtung, FindeInDerAktivenFassung) {
    attrappen::TempOrdner wurzel;
    const auto programm = wurzel / "fassungen" / "2.3.0.140";
    fs::create_directories(programm);
    // With no stand.json, the path beside the running program is returned, although no file exists
    // there. The caller has to check for it.
    EXPECT_EQ(AdminEinrichtung::Finde(programm), programm / "orvane-steuerhof-installierer");
    wurzel.Schreibe("stand.json", R"({"aktiv":"2.3.0.141"})");
    auto b = wurzel.Schreibe("fassungen/2.3.0.141/orvane-steuerhof-installierer", "");
    EXPECT_EQ(AdminEinrichtung::Finde(programm), b);
    // A version with just two parts is not accepted as an active one.
    wurzel.Schreibe("stand.json", R"({"aktiv":"2.3"})");
    EXPECT_EQ(AdminEinrichtung::AktiveFassung(wurzel / "stand.json"), std::nullopt);
}

TEST(AdminEinrichtung, StartenMitLimit) {
    // The program's output is captured, but the result is its exit code.
    EXPECT_EQ(AdminEinrichtung::StartenAsync({.Programm = "sh", .Argumente = {"-c", "echo x; exit 3"}, .Erfassen = true}), 3);
    EXPECT_EQ(attrappen::Meldung([] {
                  // 6000 ms are 6 s, and 6 / 60 gives the 0.1 minutes in the message. The sleep
                  // must stay longer than the limit, and the test takes about that long.
                  AdminEinrichtung::StartenAsync({.Programm = "sleep", .Argumente = {"30"}}, std::chrono::milliseconds(6000));
              }),
              "Keine Antwort innert 0.1 Minuten (Adminabfrage offen gelassen oder Installierer hängt) – abgebrochen.");
}

}  // namespace
}  // namespace orvane::helfer
