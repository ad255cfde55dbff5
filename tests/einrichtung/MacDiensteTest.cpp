/*
 * Checks the launchd agent, the signing steps and the app bundle copy that MacDienste produces in
 * a temporary home. Commands go to a recording runner, so the tests need no launchctl or codesign;
 * answers are set beforehand by full command line. The property list and the copied bundle are
 * real files, which the tests read back, the list through an XML parser.
 */
#include "einrichtung/MacDienste.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>

#include "einrichtung/Systemart.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/einrichtung/AufzeichnendeProzesse.h"

namespace orvane::einrichtung {
namespace {

namespace fs = std::filesystem;
using attrappen::TempOrdner;
using test::AufzeichnendeProzesse;

// Members are initialised in the order of declaration: heim needs tmp, orte needs heim, and
// dienste needs orte, prozesse and heim. Moving one up would hand over an object that is not built
// yet.
struct Umgebung {
    TempOrdner tmp;
    std::string heim;
    Orte orte;
    AufzeichnendeProzesse prozesse;
    MacDienste dienste;

    explicit Umgebung(std::string_view heimname = "heim")
        : heim((tmp / heimname).string()), orte(Orte::Fuer(Systemart::MacOs, heim)), dienste(orte, prozesse, heim) {
        // The line end belongs to the case: it must be cut off before the id goes into "gui/501".
        prozesse.Antworten["id -u"] = {.Code = 0, .Ausgabe = "501\n"};
    }
};

TEST(MacDiensteTest, AgentBleibtWohlgeformtFuerEinHeimMitUndzeichen) {
    // The ampersand and angle brackets would break the XML if written raw. Parsing the file and
    // comparing the decoded strings shows that they were escaped and come back unchanged.
    Umgebung u("a & b's <c>");
    u.dienste.AutostartEinrichtenAsync(u.heim + "/w&", {});
    EXPECT_TRUE(u.dienste.AutostartVorhandenAsync({}));
    EXPECT_EQ(u.dienste.Plist(), u.heim + "/Library/LaunchAgents/org.orvane.steuerhof.plist");
    const auto text = plattform::Datei::LiesText(u.dienste.Plist());
    EXPECT_FALSE(text.ends_with("\n"));
    // The text has no line end after its last line, so counting starts at one: eight CRLF pairs
    // make nine lines.
    std::size_t zeilen = 1;
    for (std::size_t pos = text.find("\r\n"); pos != std::string::npos; pos = text.find("\r\n", pos + 2)) ++zeilen;
    EXPECT_EQ(zeilen, 9u);

    pugi::xml_document dokument;
    ASSERT_TRUE(dokument.load_string(text.c_str(), pugi::parse_default | pugi::parse_doctype)) << text;
    std::vector<std::string> argumente;
    for (const auto& s : dokument.child("plist").child("dict").child("array").children("string")) {
        argumente.emplace_back(s.text().get());
    }
    EXPECT_EQ(argumente, (std::vector<std::string>{u.heim + "/w&", "--ort", u.orte.Programme}));
    // Reads the value of the last key in the dict, so the log path has to stay the final entry.
    EXPECT_EQ(std::string(dokument.child("plist").child("dict").last_child().text().get()),
              u.heim + "/Library/Logs/orvane-steuerhof.log");
    // Setting up autostart writes the file and runs nothing; loading the agent is left to
    // HelferStartenAsync.
    EXPECT_TRUE(u.prozesse.Aufrufe.empty());
}

TEST(MacDiensteTest, StartenBootetAusUndLaedtInDieGrafischeSitzung) {
    Umgebung u;
    u.dienste.HelferStartenAsync({});
    const std::string plist = u.dienste.Plist();
    // The bootout comes first because launchd refuses to bootstrap a label that is already loaded.
    // The user id is asked for again before each launchctl call.
    EXPECT_EQ(u.prozesse.Aufrufe, (std::vector<std::string>{"id -u", "launchctl bootout gui/501/org.orvane.steuerhof",
                                                             "id -u", "launchctl bootstrap gui/501 " + plist}));

    u.prozesse.Antworten["launchctl bootstrap gui/501 " + plist] = {.Code = 5, .Ausgabe = "Input/output error"};
    try {
        u.dienste.HelferStartenAsync({});
        FAIL() << "no error";
    } catch (const plattform::Fehler& fehler) {
        EXPECT_STREQ(fehler.what(), "Helfer startet nicht: Input/output error");
    }

    u.dienste.AutostartEinrichtenAsync("/w", {});
    u.prozesse.Aufrufe.clear();
    u.dienste.AutostartEntfernenAsync({});
    EXPECT_EQ(u.prozesse.Aufrufe, (std::vector<std::string>{"id -u", "launchctl bootout gui/501/org.orvane.steuerhof"}));
    EXPECT_FALSE(u.dienste.AutostartVorhandenAsync({}));
}

TEST(MacDiensteTest, FreigebenSigniertNurOhneGueltigeSignatur) {
    Umgebung u;
    // A failed verification is what leads to the ad-hoc signature, named by "-". For /p/a no
    // failure is set, so its existing signature stays. The quarantine mark is removed in both
    // cases, before verifying.
    u.prozesse.Antworten["codesign --verify /p/b"] = {.Code = 1, .Ausgabe = "code object is not signed at all"};
    u.dienste.FreigebenAsync("/p/a", {});
    u.dienste.FreigebenAsync("/p/b", {});
    EXPECT_EQ(u.prozesse.Aufrufe,
              (std::vector<std::string>{"xattr -dr com.apple.quarantine /p/a", "codesign --verify /p/a",
                                        "xattr -dr com.apple.quarantine /p/b", "codesign --verify /p/b",
                                        "codesign --force --deep --sign - /p/b"}));
}

TEST(MacDiensteTest, StartpunktKopiertDasInnersteBuendel) {
    Umgebung u;
    u.tmp.Schreibe("x/Aussen.app/Contents/Innen.app/Contents/MacOS/einrichtung", "programm");
    u.tmp.Schreibe("x/Aussen.app/Contents/Innen.app/Contents/Info.plist", "info");
    u.tmp.Schreibe("x/Aussen.app/Contents/aussen.txt", "aussen");
    // This is the folder of orte.Startpunkt, already filled by an earlier copy. alt.txt must be
    // gone afterwards, which shows that the bundle is replaced and not merged.
    u.tmp.Schreibe("heim/Applications/Steuerhof-Einrichtung.app/alt.txt", "alt");
    const fs::path startpunkt(u.orte.Startpunkt);

    // The program lies in two nested bundles. The nearest .app above it is the one to copy, so
    // aussen.txt stays behind.
    u.dienste.StartpunktAnlegenAsync((u.tmp / "x/Aussen.app/Contents/Innen.app/Contents/MacOS/einrichtung").string(), {});
    EXPECT_EQ(TempOrdner::Lies(startpunkt / "Contents/MacOS/einrichtung"), "programm");
    EXPECT_EQ(TempOrdner::Lies(startpunkt / "Contents/Info.plist"), "info");
    EXPECT_FALSE(fs::exists(startpunkt / "alt.txt"));
    EXPECT_FALSE(fs::exists(startpunkt / "Contents/aussen.txt"));

    // From the installed copy itself, and from outside any bundle, nothing is touched.
    u.tmp.Schreibe("heim/Applications/Steuerhof-Einrichtung.app/eigen.txt", "eigen");
    // Replacing the folder here would delete the very bundle that is to be copied; eigen.txt
    // survives if the call leaves it alone. The next path has no .app above it, so there is
    // nothing to copy.
    u.dienste.StartpunktAnlegenAsync((startpunkt / "Contents/MacOS/einrichtung").string(), {});
    u.dienste.StartpunktAnlegenAsync((u.tmp / "bin/einrichtung").string(), {});
    EXPECT_TRUE(fs::exists(startpunkt / "eigen.txt"));

    u.dienste.StartpunktEntfernen();
    EXPECT_FALSE(fs::exists(startpunkt));
}

}  // namespace
}  // namespace orvane::einrichtung
