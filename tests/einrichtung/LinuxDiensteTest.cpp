/*
 * Exercises LinuxDienste inside a temporary home: the text of the systemd user unit and of the
 * desktop entry, the icon, and the order of the systemctl calls. Umgebung hands the service a
 * recording process runner, so tests compare command lines and can script failing answers instead
 * of touching the machine's systemd. Zeilen splits the written files and checks their line ends on
 * the way. Two tests also pass the written file to systemd-analyze or desktop-file-validate, if
 * the real runner finds them.
 */
#include "einrichtung/LinuxDienste.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "bilder/PngDecoder.h"
#include "einrichtung/Prozesse.h"
#include "einrichtung/Systemart.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/einrichtung/AufzeichnendeProzesse.h"
#include "tests/einrichtung/Skripte.h"

namespace orvane::einrichtung {
namespace {

namespace fs = std::filesystem;
using attrappen::TempOrdner;
using test::AufzeichnendeProzesse;

// Searches on from behind the last end, so two ends in a row give an empty line. "a\nb" leaves
// anfang at 2 with a size of 3: the expectation fails, yet "a" is still returned. Empty text
// passes and gives no lines.
std::vector<std::string> Zeilen(const std::string& text, const std::string& ende) {
    std::vector<std::string> zeilen;
    std::size_t anfang = 0;
    for (auto pos = text.find(ende); pos != std::string::npos; pos = text.find(ende, anfang)) {
        zeilen.push_back(text.substr(anfang, pos - anfang));
        anfang = pos + ende.size();
    }
    EXPECT_EQ(anfang, text.size()) << "last line without its end";
    return zeilen;
}

// The services work on this object's recorder, so an Umgebung has to outlive what Dienste returns.
// heim is built from tmp and must stay declared after it.
struct Umgebung {
    TempOrdner tmp;
    std::string heim;
    AufzeichnendeProzesse prozesse;

    explicit Umgebung(std::string_view heimname = "heim") : heim((tmp / heimname).string()) {
        fs::create_directories(heim);
    }
    LinuxDienste Dienste(std::string xdg = "") {
        return LinuxDienste(Orte::Fuer(Systemart::Linux, heim), prozesse, heim, std::move(xdg));
    }
};

TEST(LinuxDiensteTest, AutostartSchreibtDieEinheitUndMeldetSieAn) {
    Umgebung u;
    // A blank value counts as unset: the unit must land under .config in the home.
    auto dienste = u.Dienste("  ");
    const auto orte = Orte::Fuer(Systemart::Linux, u.heim);
    dienste.AutostartEinrichtenAsync("/opt/w/orvane-steuerhof-waechter", {});

    const fs::path datei = fs::path(u.heim) / ".config" / "systemd" / "user" / "orvane-steuerhof.service";
    EXPECT_EQ(dienste.Datei(), datei.string());
    // The unit is expected with CRLF ends. With bare "\n" no end would be found and the list would
    // stay empty.
    const auto zeilen = Zeilen(plattform::Datei::LiesText(datei), "\r\n");
    EXPECT_EQ(zeilen, (std::vector<std::string>{
                          "[Unit]", "Description=Orvane Steuerhof-Helfer", "", "[Service]",
                          "ExecStart=\"/opt/w/orvane-steuerhof-waechter\" --ort \"" + orte.Programme + "\"",
                          "Restart=always", "RestartSec=10", "", "[Install]", "WantedBy=default.target"}));
    // The reload comes first so that the user manager knows the new unit before enabling it. The
    // import passes the display variables on to services it starts later. Nothing here starts the
    // helper; that is HelferStartenAsync's part.
    EXPECT_EQ(u.prozesse.Aufrufe, (std::vector<std::string>{
                                      "systemctl --user daemon-reload",
                                      "systemctl --user enable orvane-steuerhof.service",
                                      "systemctl --user import-environment DISPLAY WAYLAND_DISPLAY XAUTHORITY"}));
    EXPECT_TRUE(dienste.AutostartVorhandenAsync({}));

    // A set XDG_CONFIG_HOME takes the unit.
    EXPECT_EQ(u.Dienste((u.tmp / "xdg").string()).Datei(),
              (u.tmp / "xdg" / "systemd" / "user" / "orvane-steuerhof.service").string());
}

TEST(LinuxDiensteTest, EntfernenOhneEinheitRuftNichtsUndMitEinheitInDieserFolge) {
    Umgebung u;
    auto dienste = u.Dienste();
    dienste.AutostartEntfernenAsync({});
    EXPECT_TRUE(u.prozesse.Aufrufe.empty());

    dienste.AutostartEinrichtenAsync("/w", {});
    // Drops the calls of the setup, so the comparison below sees the removal alone.
    u.prozesse.Aufrufe.clear();
    dienste.AutostartEntfernenAsync({});
    // Disabling with --now also stops a running helper. The reload comes last, so the manager lets
    // go of the removed unit.
    EXPECT_EQ(u.prozesse.Aufrufe, (std::vector<std::string>{"systemctl --user disable --now orvane-steuerhof.service",
                                                             "systemctl --user daemon-reload"}));
    EXPECT_FALSE(dienste.AutostartVorhandenAsync({}));
}

TEST(LinuxDiensteTest, StartenStartetNeuUndMeldetDenFehlschlag) {
    Umgebung u;
    auto dienste = u.Dienste();
    // restart also starts a stopped unit, so a first and a repeated start need the same call.
    dienste.HelferStartenAsync({});
    dienste.HelferStartenAsync({});
    dienste.HelferAnhaltenAsync({});
    EXPECT_EQ(u.prozesse.Aufrufe, (std::vector<std::string>{"systemctl --user restart orvane-steuerhof.service",
                                                             "systemctl --user restart orvane-steuerhof.service",
                                                             "systemctl --user stop orvane-steuerhof.service"}));

    // Answers are keyed by the whole command line, exactly as it is recorded. A failed stop is
    // swallowed, while a failed start throws with the command's output as its reason.
    u.prozesse.Antworten["systemctl --user restart orvane-steuerhof.service"] = {.Code = 1, .Ausgabe = "kein Bus"};
    u.prozesse.Antworten["systemctl --user stop orvane-steuerhof.service"] = {.Code = 1, .Ausgabe = "kein Bus"};
    EXPECT_NO_THROW(dienste.HelferAnhaltenAsync({}));
    try {
        dienste.HelferStartenAsync({});
        FAIL() << "no error";
    } catch (const plattform::Fehler& fehler) {
        EXPECT_STREQ(fehler.what(), "Helfer startet nicht: kein Bus");
    }
}

// Each odd character of the home needs its own treatment: the space needs the quotes, and % is
// doubled because systemd expands specifiers. The dollar stays single in the program path but
// becomes $$ in the argument, so "a b%c$d" appears as "a b%%c$d" and then as "a b%%c$$d".
TEST(LinuxDiensteTest, EinheitMitLeerzeichenProzentUndDollarHaeltSystemdStand) {
    Umgebung u("a b%c$d");
    // A real executable is needed, because systemd-analyze verify also looks at the program named
    // in ExecStart.
    const fs::path waechter = test::Skript(fs::path(u.heim) / "Pro", "orvane-steuerhof-waechter", "exit 0");
    auto dienste = u.Dienste();
    dienste.AutostartEinrichtenAsync(waechter.string(), {});
    const auto text = plattform::Datei::LiesText(dienste.Datei());
    const std::string heim = u.tmp.Pfad().string() + "/a b%%c$";
    EXPECT_NE(text.find("ExecStart=\"" + heim + "d/Pro/orvane-steuerhof-waechter\" --ort \"" + heim + "$d/"),
              std::string::npos)
        << text;

    Prozesse echt;
    const auto analyse = echt.Finde("systemd-analyze");
    if (!analyse) GTEST_SKIP() << "systemd-analyze missing";
    // The user manager's checks want a runtime folder of their own.
    const fs::path laufzeit = u.tmp / "laufzeit";
    fs::create_directory(laufzeit);
    fs::permissions(laufzeit, fs::perms::owner_all);
    // Going through env sets the variable for this one command and leaves the test process's
    // environment alone.
    const auto ergebnis = echt.LaufeAsync(
        "env", {"XDG_RUNTIME_DIR=" + laufzeit.string(), *analyse, "verify", "--user", dienste.Datei()}, {});
    EXPECT_EQ(ergebnis.Code, 0) << ergebnis.Ausgabe;
}

TEST(LinuxDiensteTest, StartpunktSchreibtEintragUndSymbolUndEntferntBeide) {
    Umgebung u;
    auto dienste = u.Dienste();
    const auto orte = Orte::Fuer(Systemart::Linux, u.heim);
    const std::string einrichtung = (fs::path(u.heim) / "mein $ordner" / "orvane-steuerhof-einrichtung").string();
    dienste.StartpunktAnlegenAsync(einrichtung, {});

    const auto zeilen = Zeilen(plattform::Datei::LiesText(orte.Startpunkt), "\n");
    ASSERT_EQ(zeilen.size(), 9u);
    // The entry is unescaped twice, first as a string value and then as a quoted Exec argument. A
    // dollar thus needs two backslashes in the file: the first pass leaves \$, the second $.
    EXPECT_EQ(zeilen[4], "Exec=\"" + u.heim + "/mein \\\\$ordner/orvane-steuerhof-einrichtung\"");
    EXPECT_EQ(zeilen[5], "Icon=orvane-steuerhof-einrichtung");
    EXPECT_EQ(zeilen[8], "StartupWMClass=org.orvane.steuerhof.einrichtung");
    // By the same two passes a backslash becomes four, and a backtick or quote gets two in front.
    // The percent sign is doubled, since Exec uses it for field codes.
    EXPECT_EQ(Zeilen(LinuxDienste::Eintrag("/a%b\\c`d\"e"), "\n")[4], "Exec=\"/a%%b\\\\\\\\c\\\\`d\\\\\"e\"");

    // The entry names the icon without folder or extension, so the file must carry that name
    // inside the hicolor theme, and its pixel size must match the 256x256 folder.
    const fs::path symbol = fs::path(u.heim) / ".local/share/icons/hicolor/256x256/apps/orvane-steuerhof-einrichtung.png";
    EXPECT_EQ(dienste.Symbolpfad(), symbol.string());
    const auto bild = bilder::PngDecoder::Decode(plattform::Datei::LiesBytes(symbol));
    EXPECT_EQ(bild.Width(), 256);
    EXPECT_EQ(bild.Height(), 256);

    Prozesse echt;
    if (const auto pruefer = echt.Finde("desktop-file-validate")) {
        const auto ergebnis = echt.LaufeAsync(*pruefer, {orte.Startpunkt}, {});
        EXPECT_EQ(ergebnis.Code, 0) << ergebnis.Ausgabe;
        // Warnings need not change the exit code, so the output has to be empty as well.
        EXPECT_EQ(ergebnis.Ausgabe, "");
    }

    dienste.StartpunktEntfernen();
    EXPECT_FALSE(fs::exists(orte.Startpunkt));
    EXPECT_FALSE(fs::exists(symbol));
    // A second removal finds neither file and must still pass quietly.
    EXPECT_NO_THROW(dienste.StartpunktEntfernen());
}

}  // namespace
}  // namespace orvane::einrichtung
