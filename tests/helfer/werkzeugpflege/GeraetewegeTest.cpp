#include "helfer/werkzeugpflege/Geraetewege.h"
#include "helfer/werkzeugpflege/ArchivWeg.h"
#include "helfer/werkzeugpflege/ArduinoKernWeg.h"
#include "helfer/werkzeugpflege/NpmWeg.h"
#include "helfer/werkzeugpflege/PipWeg.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "plattform/Archiv.h"
#include "plattform/Base64.h"
#include "plattform/Krypto.h"
#include "plattform/Prozess.h"
#include "plattform/Text.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/Werkzeugattrappe.h"
#include "tests/helfer/werkzeugwege/WegFixtur.h"

namespace orvane::helfer {
namespace {

namespace fs = std::filesystem;
using attrappen::Meldung;
using modell::Geraeteeintrag;
using modell::WerkzeugEintrag;
using modell::Werkzeugfund;

// The fixed name "werkzeug" returns in the install tests as the folder geraete/werkzeug.
WerkzeugEintrag Eintrag(std::string weg, Geraeteeintrag g) {
    return {.Name = "werkzeug", .Anzeige = "Werkzeug", .Weg = std::move(weg), .Geraet = std::move(g)};
}

TEST(Geraetewege, NurSchlichteNamenErreichenBefehlszeilen) {
    attrappen::TempOrdner ordner;
    // A refused entry shows as a null pointer, not as an exception, so the table only needs a yes
    // or no.
    auto fuer = [&](std::string weg, Geraeteeintrag g) {
        return Geraetewege::Fuer(Eintrag(std::move(weg), std::move(g)), {}, nullptr, ordner.Pfad(), {}, false) != nullptr;
    };
    const std::string index = "https://downloads.arduino.cc/index.json";
    // The refused values would change their meaning on a command line or in a path: "--registry=x"
    // and "-e" read as options, "../tool" and "bin/../../tool" climb out of the install folder,
    // and "/etc/tool" is absolute. Capitals are refused for npm but accepted for pip, and an
    // Arduino core needs both halves around the colon. The unknown way "sonst" is refused whatever
    // its fields hold.
    struct Fall {
        std::string weg;
        std::optional<std::string> paket, programm, idx;
        bool gut;
    } faelle[] = {
        {"npm", "@scope/cli.tool~1", "tool", {}, true},
        {"npm", "--registry=x", "tool", {}, false},
        {"npm", "Gross", "tool", {}, false},
        {"npm", "@scope", "tool", {}, false},
        {"npm", "paket", "../tool", {}, false},
        {"pip", "Py_Pkg.x-1", "tool", {}, true},
        {"pip", "-e", "tool", {}, false},
        {"pip", "a b", "tool", {}, false},
        {"arduino-kern", "esp32:esp32", {}, index, true},
        {"arduino-kern", "esp32", {}, index, false},
        {"arduino-kern", "-x:y", {}, index, false},
        {"archiv", {}, "bin/tool", {}, true},
        {"archiv", {}, "bin/../../tool", {}, false},
        {"archiv", {}, "/etc/tool", {}, false},
        {"sonst", "x", "tool", {}, false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(fuer(f.weg, {.Paket = f.paket, .Programm = f.programm, .Index = f.idx}), f.gut)
            << f.weg << " " << f.paket.value_or("") << " " << f.programm.value_or("");
    // A known way is not enough: an entry without its device part gets none.
    EXPECT_FALSE(Geraetewege::Fuer(WerkzeugEintrag{.Name = "x", .Weg = "npm"}, {}, nullptr, ordner.Pfad(), {}));
}

TEST(Geraetewege, ErlaubteQuellenFassungenUndAusgaben) {
    // On github.com and storage.googleapis.com the first path part must match too, since many
    // publishers share these hosts. "Arduino" passes in spite of its capital, while "/arduino"
    // with nothing behind it does not. Plain http is refused even for a known path.
    for (const auto& [adresse, gut] : std::vector<std::pair<std::string, bool>>{
             {"https://github.com/Arduino/arduino-cli/releases/x.zip", true},
             {"https://github.com/fremd/x/releases/x.zip", false},
             {"https://github.com/arduino", false},
             {"http://github.com/arduino/x/y", false},
             {"https://storage.googleapis.com/antigravity-public/x", true},
             {"https://storage.googleapis.com/anderes/x", false},
             {"https://downloads.arduino.cc/x.json", true},
             {"https://example.com/x", false}})
        EXPECT_EQ(Geraetewege::Erlaubt(adresse), gut) << adresse;
    EXPECT_FALSE(Geraetewege::Erlaubt(std::nullopt));

    // A concrete version is passed through even when nothing was found. "neueste" is replaced by
    // the found version, and throws if that is unknown.
    EXPECT_EQ(Geraetewege::Genau("1.2", std::nullopt, "x"), "1.2");
    EXPECT_EQ(Geraetewege::Genau("neueste", Werkzeugfund{.Fassung = "2.0"}, "x"), "2.0");
    EXPECT_EQ(Meldung([] { Geraetewege::Genau("neueste", Werkzeugfund{}, "x"); }),
              "x: die neueste Fassung ist noch nicht bekannt (der Steuerhof prüft die Quellen einmal am Tag) – Fassung "
              "angeben.");
    EXPECT_EQ(Geraetewege::Kurz("  kurz \n"), "kurz");
    // Cutting takes the front away, because a tool's last output usually names the error. After
    // trimming, the text has 1508 bytes. Behind the ellipsis remain 1493 x and "ä ende", 1500
    // bytes with ä counting as two, so the cut removes ANFANG and two x.
    const std::string lang = "ANFANG" + std::string(1495, 'x') + "ä ende ";
    EXPECT_EQ(Geraetewege::Kurz(lang), "…" + std::string(1493, 'x') + "ä ende");

    attrappen::TempOrdner ordner;
    // Two of the five folders count: 2.0 lacks the program, "1.5.teil" is an unfinished install
    // and "neueste" is no version number. The result is sorted in ascending order, whatever order
    // the folders were created in.
    for (const auto* datei : {"1.0/bin/p", "2.0/nichts", "1.5.teil/bin/p", "neueste/bin/p", "0.9/bin/p"})
        ordner.Schreibe(datei, "");
    auto liste = Geraetewege::Fassungsordner(ordner.Pfad(), [&](const std::string& f) { return ordner / f / "bin" / "p"; });
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].Fassung, "0.9");
    EXPECT_EQ(liste[1], (modell::WerkzeugFassung{.Fassung = "1.0", .Steuerhof = true, .Pfad = (ordner / "1.0/bin/p").string()}));
    // Removing a version that has no folder here throws, so the caller can't take it for a
    // success. The removal below deletes the whole version folder, not just the program.
    EXPECT_EQ(Meldung([&] { Geraetewege::Entferne(ordner.Pfad(), "3.0", "p"); }),
              "p 3.0 ist nicht vom Steuerhof installiert – nichts entfernt.");
    EXPECT_EQ(Geraetewege::Entferne(ordner.Pfad(), "1.0", "p"), "p 1.0 entfernt (" + (ordner / "1.0").string() + ").");
    EXPECT_FALSE(fs::exists(ordner / "1.0"));
}

TEST(Geraetewege, NpmInstalliertVomDienstUndDasProgrammLaeuft) {
    attrappen::DienstAttrappe registry;
    attrappen::TempOrdner ordner;
    const std::string paketJson = R"({"name":"hallo-welt","version":"1.2.3","bin":{"hallo":"hallo.js"}})";
    // An npm tarball keeps its files below "package/". The "bin" entry in package.json makes npm
    // link the command hallo to hallo.js.
    const auto tgz = plattform::Archiv::Packe(
        {{.Name = "package/package.json", .Inhalt = plattform::Bytes(paketJson.begin(), paketJson.end()), .Modus = 0644},
         {.Name = "package/hallo.js",
          .Inhalt = [] {
              std::string js = "#!/usr/bin/env node\nconsole.log('hallo vom paket');\n";
              return plattform::Bytes(js.begin(), js.end());
          }(),
          .Modus = 0755}},
        plattform::ArchivFormat::TarGz);
    const std::string tar(tgz.begin(), tgz.end());
    // npm compares the downloaded tarball with the "integrity" value, the Base64 form of its
    // SHA-512 digest. The hash must therefore cover exactly the bytes that are served below.
    plattform::Hasher sha(plattform::HashArt::Sha512);
    sha.Dazu(tar);
    // The tarball's address is only known once the service runs, so the package description is put
    // together here. Adresse already ends with a slash.
    const std::string tarball = registry.Adresse() + "hallo-welt/-/hallo-welt-1.2.3.tgz";
    registry.Antworte("GET", "/hallo-welt",
                      attrappen::DienstAttrappe::Antwort::Json(
                          R"({"name":"hallo-welt","dist-tags":{"latest":"1.2.3"},"versions":{"1.2.3":{"name":"hallo-welt","version":"1.2.3","bin":{"hallo":"hallo.js"},"dist":{"tarball":")" +
                          tarball + R"(","integrity":"sha512-)" + plattform::Base64::Kodiere(sha.Ergebnis()) + R"("}}}})"));
    registry.Antworte("GET", "/hallo-welt/-/hallo-welt-1.2.3.tgz",
                      attrappen::DienstAttrappe::Antwort::Text(tar)
                          .MitKopfzeile("Content-Type", "application/octet-stream"));
    ::setenv("npm_config_registry", registry.Adresse().c_str(), 1);
    ::setenv("npm_config_cache", (ordner / "cache").c_str(), 1);

    auto weg = Geraetewege::Fuer(
        Eintrag("npm", {.Paket = "hallo-welt", .Programm = "hallo", .Fund = Werkzeugfund{.Fassung = "1.2.3"}}), {},
        nullptr, ordner.Pfad(), [](std::string_view p) { return plattform::Prozess::FindeProgramm(p).value_or("").string(); },
        false);
    ASSERT_TRUE(weg);
    const auto wurzel = ordner / "geraete" / "werkzeug";
    // Asking for "1.2" ends in a folder named after the full version, 1.2.3.
    EXPECT_EQ(weg->InstallierenAsync("1.2", {}),
              "hallo-welt 1.2.3 installiert nach " + (wurzel / "1.2.3").string() + " (Aufruf: " +
                  (wurzel / "1.2.3" / "bin" / "hallo").string() + ").");
    ::unsetenv("npm_config_registry");
    ::unsetenv("npm_config_cache");
    // Starting the installed command proves more than its presence: the link, the execute
    // permission and the node named in the script's first line must all work.
    auto lauf = plattform::Prozess::Laufe({.Programm = (wurzel / "1.2.3" / "bin" / "hallo").string()});
    EXPECT_EQ(lauf.Ausgabe, "hallo vom paket\n");
    EXPECT_EQ(weg->Installiert().size(), 1u);
    // No unfinished folder under the requested name "1.2" may stay behind.
    EXPECT_FALSE(fs::exists(wurzel / "1.2.teil"));
    // "neueste" stands for the found 1.2.3 here. Its folder exists, so the call only reports it.
    EXPECT_EQ(weg->InstallierenAsync("neueste", {}),
              "hallo-welt 1.2.3 ist schon installiert (" + (wurzel / "1.2.3" / "bin" / "hallo").string() + ").");

    // Without a node found as a full path nothing is written.
    NpmWeg ohne({}, ordner / "leer", "x", "x", std::nullopt, [](std::string_view) { return std::string("node"); }, false);
    EXPECT_EQ(Meldung([&] { ohne.InstallierenAsync("1.0", {}); }),
              "Node.js fehlt auf diesem Gerät – zuerst Node.js zuweisen und aktivieren.");
    EXPECT_FALSE(fs::exists(ordner / "leer"));
}

plattform::Bytes Bytes(std::string_view text) { return plattform::Bytes(text.begin(), text.end()); }

TEST(Geraetewege, PipInstalliertInEinVenvVomDienst) {
    attrappen::DienstAttrappe index;
    attrappen::TempOrdner ordner;
    // pip looks for the metadata in a folder named after the distribution and version, with an
    // underscore where the package name has a hyphen.
    const std::string info = "hallo_pip-1.0.0.dist-info/";
    // A wheel is a zip archive. The console_scripts entry makes pip write bin/hallo-pip, which
    // calls main, and the tag py3-none-any fits every Python 3 on every platform. RECORD lists the
    // files with hash and size left empty.
    const auto rad = plattform::Archiv::Packe(
        {{.Name = "hallo_pip/__init__.py", .Inhalt = Bytes("def main():\n    print('hallo vom rad')\n")},
         {.Name = info + "METADATA", .Inhalt = Bytes("Metadata-Version: 2.1\nName: hallo-pip\nVersion: 1.0.0\n")},
         {.Name = info + "WHEEL",
          .Inhalt = Bytes("Wheel-Version: 1.0\nGenerator: test\nRoot-Is-Purelib: true\nTag: py3-none-any\n")},
         {.Name = info + "entry_points.txt", .Inhalt = Bytes("[console_scripts]\nhallo-pip = hallo_pip:main\n")},
         {.Name = info + "RECORD",
          .Inhalt = Bytes("hallo_pip/__init__.py,,\n" + info + "METADATA,,\n" + info + "WHEEL,,\n" + info +
                          "entry_points.txt,,\n" + info + "RECORD,,\n")}},
        plattform::ArchivFormat::Zip);
    const std::string datei = "hallo_pip-1.0.0-py3-none-any.whl";
    // pip checks the download against the sha256 in the link's fragment, so the page has to be
    // built from the finished archive.
    const std::string seite = "<html><body><a href=\"" + index.Adresse() + "dateien/" + datei + "#sha256=" +
                              plattform::Sha256Hex(plattform::ByteSicht(rad)) + "\">" + datei + "</a></body></html>";
    auto html = attrappen::DienstAttrappe::Antwort::Text(seite);
    html.Inhaltstyp = "text/html";
    // The page is offered with and without the closing slash, so either form of the request finds
    // it.
    for (const auto* pfad : {"/simple/hallo-pip/", "/simple/hallo-pip"}) index.Antworte("GET", pfad, html);
    index.Antworte("GET", "/dateien/" + datei, attrappen::DienstAttrappe::Antwort::Text(std::string(rad.begin(), rad.end())));
    ::setenv("PIP_INDEX_URL", (index.Adresse() + "simple/").c_str(), 1);
    ::setenv("PIP_NO_CACHE_DIR", "1", 1);

    // The way asks for "python", but many systems only offer python3, so the finder translates the
    // name.
    auto finder = [](std::string_view p) {
        return plattform::Prozess::FindeProgramm(p == "python" ? "python3" : p).value_or("").string();
    };
    auto weg = Geraetewege::Fuer(Eintrag("pip", {.Paket = "hallo-pip", .Programm = "hallo-pip"}), {}, nullptr,
                                 ordner.Pfad(), finder, false);
    ASSERT_TRUE(weg);
    const auto venv = ordner / "geraete" / "werkzeug" / "1.0.0";
    // Scripts in a venv hold absolute paths. Running the command from the final folder below shows
    // that they point to the right place.
    EXPECT_EQ(weg->InstallierenAsync("1.0.0", {}), "hallo-pip 1.0.0 installiert nach " + venv.string() + " (Aufruf: " +
                                                       (venv / "bin" / "hallo-pip").string() + ").");
    EXPECT_EQ(plattform::Prozess::Laufe({.Programm = (venv / "bin" / "hallo-pip").string()}).Ausgabe, "hallo vom rad\n");
    // A version the index lacks leaves no venv behind.
    const auto meldung = Meldung([&] { weg->InstallierenAsync("2.0.0", {}); });
    // Only the start is compared, because pip's own output follows and differs between pip
    // versions.
    EXPECT_TRUE(meldung.starts_with("pip install hallo-pip==2.0.0 endete mit 1.\n")) << meldung;
    EXPECT_FALSE(fs::exists(venv.parent_path() / "2.0.0"));
    ::unsetenv("PIP_INDEX_URL");
    ::unsetenv("PIP_NO_CACHE_DIR");
    // The entry has no found version, so this fails before pip is needed, and the index variables
    // can already be gone.
    EXPECT_EQ(Meldung([&] { weg->InstallierenAsync("neueste", {}); }),
              "hallo-pip: die neueste Fassung ist noch nicht bekannt (der Steuerhof prüft die Quellen einmal am Tag) – "
              "Fassung angeben.");
}

// Adds nothing to the fixture and only gives the archive tests a suite name of their own.
class ArchivWegTest : public werkzeugwege::WegFixtur {};

TEST_F(ArchivWegTest, PruefsummeVorDemDownloadUndProgrammOrdner) {
    attrappen::TempOrdner ordner;
    const std::string adresse = "https://github.com/cli/cli/releases/download/v2.0/gh";
    // Builds a new way for each checksum, while the found version 2.0.1 and its address stay the
    // same.
    auto weg = [&](std::optional<std::string> summe, std::string programm = "bin/gh") {
        return ArchivWeg(http, ordner / "gh", "GitHub CLI", programm,
                         Werkzeugfund{.Fassung = "2.0.1", .Download = adresse, .Pruefsumme = std::move(summe)});
    };
    // A SHA-256 digest in hex has 64 characters, so 63 can't be valid. The next case has the right
    // length and fails on the version instead: address and checksum are known only for 2.0.1.
    EXPECT_EQ(Meldung([&] { weg(std::string(63, 'a')).InstallierenAsync("neueste", {}); }),
              "GitHub CLI: keine gültige Prüfsumme bekannt – nichts installiert.");
    EXPECT_EQ(Meldung([&] { weg(std::string(64, 'a')).InstallierenAsync("3.0", {}); }),
              "GitHub CLI gibt es nur in der neuesten Fassung (2.0.1).");
    // Both refusals must come before the first request to the server.
    EXPECT_EQ(hersteller.Anfragen().size(), 0u);

    // A plain download whose program path has folders gets them created.
    const auto summe = Biete("github.com", "/cli/cli/releases/download/v2.0/gh", "#!/bin/sh\necho gh\n");
    // Blanks around the checksum and its letter case don't matter. "2.0" is accepted as the
    // beginning of 2.0.1, and the folder gets the full version.
    EXPECT_EQ(weg("  " + plattform::Text::Gross(summe) + " ").InstallierenAsync("2.0", {}),
              "GitHub CLI 2.0.1 installiert nach " + (ordner / "gh" / "2.0.1").string() + " (Aufruf: " +
                  (ordner / "gh" / "2.0.1" / "bin" / "gh").string() + ").");
    // The version folder is the only thing left, with no partial download or working folder beside
    // it.
    EXPECT_EQ(Inhalt(ordner / "gh"), (std::vector<std::string>{"2.0.1"}));
}

TEST_F(ArchivWegTest, EinzigerOberordnerFaellt) {
    attrappen::TempOrdner ordner;
    // All files lie below the single top folder gh_2, which is dropped on unpacking: gh_2/bin/gh
    // becomes 2.0.1/bin/gh. Otherwise the configured program path bin/gh would not exist.
    const auto summe = Biete("github.com", "/cli/cli/x.tgz", TarGz({{"gh_2/", ""}, {"gh_2/bin/gh", "x"}}));
    ArchivWeg weg(http, ordner / "gh", "GitHub CLI", "bin/gh",
                  Werkzeugfund{.Fassung = "2.0.1", .Download = "https://github.com/cli/cli/x.tgz", .Pruefsumme = summe});
    weg.InstallierenAsync("neueste", {});
    EXPECT_TRUE(fs::is_regular_file(ordner / "gh" / "2.0.1" / "bin" / "gh"));
    EXPECT_EQ(Inhalt(ordner / "gh"), (std::vector<std::string>{"2.0.1"}));
}

TEST(ArduinoKernWeg, IndexGeprueftVorDemAufruf) {
    attrappen::Werkzeugattrappe cli;
    cli.Programm("arduino-cli");
    auto finder = [&](std::string_view p) { return cli.Finde(p); };
    // A foreign index address is accepted when the way is built and refused on install.
    ArduinoKernWeg fremd({}, "esp32:esp32", "https://example.com/i.json", Werkzeugfund{.Fassung = "3.0.1"}, finder);
    EXPECT_EQ(Meldung([&] { fremd.InstallierenAsync("neueste", {}); }),
              "esp32:esp32: https://example.com/i.json ist kein erlaubter Server.");
    // The empty log proves that the CLI was not started for the refused address.
    EXPECT_EQ(cli.Protokoll(), "");
    const std::string index = "https://downloads.arduino.cc/package_esp32_index.json";
    ArduinoKernWeg weg({}, "esp32:esp32", index, Werkzeugfund{.Fassung = "3.0.1"}, finder);
    EXPECT_EQ(weg.InstallierenAsync("neueste", {}), "Arduino-Kern esp32:esp32 3.0.1 installiert.");
    // Installiert reports nothing even after an install, and the full log below shows that it does
    // not ask the CLI either.
    EXPECT_TRUE(weg.Installiert().empty());
    cli.Antworte("arduino-cli", "core.uninstall", "nicht da\n", 1);
    EXPECT_EQ(Meldung([&] { weg.Entfernen("3.0.1"); }), "arduino-cli core uninstall esp32:esp32 endete mit 1.\nnicht da");
    // The index is refreshed before the install, since the CLI can only install cores it knows
    // from an index. The uninstall command names the core alone: the version handed to Entfernen
    // does not appear in it.
    EXPECT_EQ(cli.Protokoll(), "arduino-cli core update-index --additional-urls " + index +
                                   "\narduino-cli core install esp32:esp32@3.0.1 --additional-urls " + index +
                                   "\narduino-cli core uninstall esp32:esp32\n");
}

}  // namespace
}  // namespace orvane::helfer
