/*
 * Checks how an outside build order is validated, read from JSON and turned into command lines,
 * output folders and package names. An input first passes the rules, which return the message of
 * the violated rule or nothing; the same rules refuse an input while it is being read. Steps are
 * then described as program, folder and argument list, and these tests compare the lists without
 * starting a program. Compiler output is finally stripped of quoted source lines. The tests start
 * from one valid input and change single fields, so a failure points to one rule.
 */
#include "modell/bau/Fremdbau.h"

#include <gtest/gtest.h>

#include <functional>

#include "modell/ModellJson.h"
#include "modell/bau/Fremdauftraege.h"
#include "modell/bau/Fremdauftrag.h"
#include "modell/bau/FremdauftragEntscheid.h"
#include "plattform/Fehler.h"

namespace orvane::modell {

namespace {

// Returns the smallest input that passes for the art dotnet: a Linux zip without a project, a
// signing key or a certificate name. Other fields keep their defaults, among them signing switched
// on and a limit of 60 minutes.
FremdbauEingabe Gueltig() {
    return FremdbauEingabe{.Ziel = "linux-x64", .Form = "zip", .Name = "app", .Quelle = "fremdbau-q1",
                           .QuelleRechner = "pc1", .QuelleSha256 = std::string(64, 'a'), .QuelleGroesse = 100};
}

// A valid own signing key on top of an input.
FremdbauEingabe MitSchluessel(FremdbauEingabe e, std::string art = "pkcs12") {
    // The key has its own storage name, different from that of the source, because an equal name
    // is refused. Its hash is in uppercase, which the rules accept as well.
    e.Schluessel = "fremdbau-k1";
    e.SchluesselArt = std::move(art);
    e.SchluesselSha256 = std::string(64, 'B');
    e.SchluesselGroesse = 2000;
    return e;
}

// Copies the arguments out of the step, so they stay valid after the temporary step list is gone.
// The list pointer must be set.
std::vector<std::string> Argumente(const Bauschritt& s) { return *s.Argumente; }

}  // namespace

TEST(Fremdbau, ChecksEveryRuleWithItsMessage) {
    using Aenderung = std::function<void(FremdbauEingabe&)>;
    // One rule check: the build kind, a change applied to a fresh valid input, and the expected
    // message, where an empty optional means the input passes.
    struct Fall {
        std::string art;
        Aenderung aendern;
        std::optional<std::string> meldung;
    };
    // The text offers three ways out, and the accepted Windows cases at the end of the table take
    // each of them: a certificate name, an own key, or no signing.
    const std::string windows =
        "Windows signiert über die Zertifikatsstelle: programm=<Name, für den der bauende Rechner freigegeben ist> "
        "angeben, einen eigenen Schlüssel (.pfx) mitgeben (schluessel=…) oder signieren=nein.";
    // This part is shared by all path fields; the check puts the field's name in front, such as
    // ausgabe, datei or projekt.
    const std::string pfad = ": Pfad relativ zum Quellordner, ohne .. und ohne - am Anfang.";
    // The cases also pin the order of the rules, because an input may break several and only one
    // message comes back. A foreign order with programm set, for example, reports the ban on our
    // keys before the missing own key. Limits are tested on both sides: a source of 1073741824
    // bytes passes and one more fails, a key of 1048576 bytes passes and one more fails, and 600
    // minutes pass while 601 fail. A key size without a key already counts as a key and is checked
    // as one.
    const Fall faelle[] = {
        {"dotnet", [](auto&) {}, std::nullopt},
        {"make", [](auto&) {}, "Unbekannte Art make (bekannt: dotnet, cmake, cargo, npm, docker, vorschrift)."},
        {"Dotnet", [](auto&) {}, "Unbekannte Art Dotnet (bekannt: dotnet, cmake, cargo, npm, docker, vorschrift)."},
        {"dotnet", [](auto& e) { e.Ziel = "linux"; },
         "Ziel linux unbekannt (bekannt: osx-arm64, osx-x64, linux-x64, linux-arm64, win-x64, win-arm64, win-x86)."},
        {"dotnet", [](auto& e) { e.Form = "Zip"; },
         "Form Zip unbekannt (bekannt: ordner, zip, tar.gz, dmg, pkg, msi, exe, nupkg, datei, abbild)."},
        {"dotnet", [](auto& e) { e.Name = "-app"; }, "Name: Buchstaben, Ziffern, . _ -, nicht mit - oder . am Anfang."},
        {"dotnet", [](auto& e) { e.Name = std::string(101, 'a'); }, "Name: Buchstaben, Ziffern, . _ -, nicht mit - oder . am Anfang."},
        {"dotnet", [](auto& e) { e.Quelle = ".fremdbau-x"; }, "Ungültiger Schlüssel der Quelle."},
        {"dotnet", [](auto& e) { e.Quelle = "quelle-abc"; }, "Ungültiger Schlüssel der Quelle."},
        {"dotnet", [](auto& e) { e.QuelleRechner = "  "; }, "Rechner der Quelle fehlt."},
        {"dotnet", [](auto& e) { e.QuelleRechner = "pc\t1"; }, "Rechner der Quelle fehlt."},
        {"dotnet", [](auto& e) { e.QuelleRechner = std::string(101, 'r'); }, "Rechner der Quelle fehlt."},
        {"dotnet", [](auto& e) { e.QuelleSha256 = std::string(63, 'a'); }, "SHA-256 der Quelle fehlt oder ist ungültig."},
        {"dotnet", [](auto& e) { e.QuelleGroesse = 0; }, "Die Quelle ist leer oder grösser als 1 GB."},
        {"dotnet", [](auto& e) { e.QuelleGroesse = 1073741825; }, "Die Quelle ist leer oder grösser als 1 GB."},
        {"dotnet", [](auto& e) { e.QuelleGroesse = 1073741824; }, std::nullopt},
        {"dotnet", [](auto& e) { e.Konfiguration = ""; }, "Konfiguration: Buchstaben, Ziffern, _ -."},
        {"dotnet", [](auto& e) { e.Konfiguration = "Rel.1"; }, std::nullopt},
        {"dotnet", [](auto& e) { e.Ausgabe = "../aus"; }, "ausgabe" + pfad},
        {"dotnet", [](auto& e) { e.Datei = ""; }, "datei" + pfad},
        {"dotnet", [](auto& e) { e.Programm = "a b"; },
         "programm: Name bei der Zertifikatsstelle (Buchstaben, Ziffern, . _ -)."},
        {"dotnet", [](auto& e) { e.ZeitlimitMinuten = 0; }, "Zeitlimit 1 bis 600 Minuten."},
        {"dotnet", [](auto& e) { e.ZeitlimitMinuten = 601; }, "Zeitlimit 1 bis 600 Minuten."},
        {"dotnet", [](auto& e) { e.ZeitlimitMinuten = 600; }, std::nullopt},
        {"vorschrift", [](auto&) {},
         "Die Art vorschrift braucht den Namen einer Vorschrift aus steuerhof-vorschriften.json der Quelle."},
        {"vorschrift", [](auto& e) { e.Vorschrift = "Bauen"; },
         "Die Art vorschrift braucht den Namen einer Vorschrift aus steuerhof-vorschriften.json der Quelle."},
        {"vorschrift", [](auto& e) { e.Vorschrift = "bauen-" + std::string(57, 'x'); }, std::nullopt},
        {"dotnet", [](auto& e) { e.Vorschrift = "bauen"; }, "vorschrift gibt es nur bei der Art vorschrift."},
        {"cmake", [](auto& e) { e.Form = "dmg"; }, "dmg gibt es nur für macOS-Ziele (osx-…)."},
        {"cmake", [](auto& e) { e.Form = "msi"; }, "msi gibt es nur für Windows-Ziele (win-…)."},
        {"docker", [](auto&) {}, "Ein abbild (Docker) gibt es genau mit der Art docker."},
        {"dotnet", [](auto& e) { e.Form = "abbild"; }, "Ein abbild (Docker) gibt es genau mit der Art docker."},
        {"docker", [](auto& e) { e.Form = "abbild"; e.Ziel = "osx-arm64"; }, "Docker-Abbilder nur für linux-…-Ziele."},
        {"docker", [](auto& e) { e.Form = "abbild"; }, std::nullopt},
        {"cargo", [](auto& e) { e.Form = "nupkg"; }, "nupkg gibt es nur mit der Art dotnet."},
        // Foreign orders.
        {"dotnet", [](auto& e) { e.Extern = true; e.Programm = "p"; }, "Fremde Aufträge werden nie mit unseren Schlüsseln signiert."},
        {"dotnet", [](auto& e) { e.Extern = true; }, "Fremde Aufträge signiert nur der eigene Schlüssel des PCs (oder gar keiner)."},
        {"dotnet", [](auto& e) { e = MitSchluessel(e); e.Extern = true; e.Signieren = false; },
         "Fremde Aufträge signiert nur der eigene Schlüssel des PCs (oder gar keiner)."},
        {"dotnet", [](auto& e) { e = MitSchluessel(e); e.Extern = true; },
         "Ein fremder PC gibt nur einen PKCS#12-Schlüssel (Developer ID) für macOS-Ziele mit."},
        {"vorschrift", [](auto& e) { e.Vorschrift = "bauen"; e.Extern = true; e.Signieren = false; },
         "Die Art vorschrift gibt es für fremde Aufträge nicht."},
        {"dotnet", [](auto& e) { e.Form = "ordner"; e.Extern = true; e.Signieren = false; },
         "Form ordner gibt es für fremde Aufträge nicht (nur zip, tar.gz, datei, nupkg, abbild, dmg, pkg)."},
        {"dotnet", [](auto& e) { e = MitSchluessel(e); e.Ziel = "osx-arm64"; e.Extern = true; }, std::nullopt},
        // Own signing keys.
        {"dotnet", [](auto& e) { e = MitSchluessel(e); e.Schluessel = e.Quelle; },
         "Ungültiger Ablage-Schlüssel des Signierschlüssels (er reist getrennt von der Quelle)."},
        {"dotnet", [](auto& e) { e.SchluesselGroesse = 5; },
         "Ungültiger Ablage-Schlüssel des Signierschlüssels (er reist getrennt von der Quelle)."},
        {"dotnet", [](auto& e) { e = MitSchluessel(e, "PKCS12"); }, "Art des Signierschlüssels: pkcs12 oder gpg."},
        {"dotnet", [](auto& e) { e = MitSchluessel(e); e.SchluesselSha256.reset(); },
         "SHA-256 des Signierschlüssels fehlt oder ist ungültig."},
        {"dotnet", [](auto& e) { e = MitSchluessel(e); e.SchluesselGroesse = 1048577; },
         "Der Signierschlüssel ist leer oder grösser als 1 MB."},
        {"dotnet", [](auto& e) { e = MitSchluessel(e); e.SchluesselGroesse = 1048576; e.Form = "nupkg"; }, std::nullopt},
        {"dotnet", [](auto& e) { e = MitSchluessel(e, "gpg"); e.Signieren = false; },
         "Ein eigener Signierschlüssel nur mit signieren=ja."},
        {"dotnet", [](auto& e) { e = MitSchluessel(e); e.Ziel = "linux-arm64"; },
         "PKCS#12 signiert auf Linux nur NuGet-Pakete (form=nupkg); für Linux-Pakete einen GPG-Schlüssel mitgeben."},
        {"dotnet", [](auto& e) { e = MitSchluessel(e); e.Ziel = "linux-arm64"; e.Form = "nupkg"; }, std::nullopt},
        // Code from outside.
        {"docker", [](auto& e) { e.Form = "abbild"; e.FremderCode = true; e.Programm = "p"; },
         "Fremder Code wird nie mit unseren Schlüsseln signiert: nur mit eigenem Schlüssel oder signieren=nein (ohne programm)."},
        {"dotnet", [](auto& e) { e.Ziel = "win-x64"; e.FremderCode = true; },
         "Fremder Code wird nie mit unseren Schlüsseln signiert: nur mit eigenem Schlüssel (.pfx) oder signieren=nein."},
        {"npm", [](auto& e) { e.FremderCode = true; },
         "Fremder Code baut nur abgeschottet im Container (art=docker): auf dem Rechner selbst liefe er mit den Rechten des Helfers."},
        {"npm", [](auto& e) { e.FremderCode = true; e.Extern = true; e.Signieren = false; }, std::nullopt},
        // Windows signing.
        {"dotnet", [](auto& e) { e.Ziel = "win-arm64"; }, windows},
        {"dotnet", [](auto& e) { e.Ziel = "win-arm64"; e.Signieren = false; }, std::nullopt},
        {"dotnet", [](auto& e) { e.Ziel = "win-arm64"; e.Programm = "Orvane"; }, std::nullopt},
        {"dotnet", [](auto& e) { e = MitSchluessel(e); e.Ziel = "win-x86"; }, std::nullopt},
    };
    // An index loop is used so that a failure can name the case by its position; the table has no
    // labels of its own.
    for (std::size_t i = 0; i < std::size(faelle); ++i) {
        // The input is rebuilt for each case, otherwise a change would leak into the next one and
        // trigger its rule instead.
        auto e = Gueltig();
        faelle[i].aendern(e);
        EXPECT_EQ(Fremdbau::Pruefe(faelle[i].art, e), faelle[i].meldung) << "Fall " << i;
    }

    // Project paths are checked as text on any platform: backslashes count as separators, a drive
    // prefix is refused, and a leading hyphen is refused because a tool would read the path as an
    // option.
    for (const char* projekt : {"../x", "/x", "-x", "a/../b", "a\\..\\b", "C:x", "a\x01"}) {
        auto e = Gueltig();
        e.Projekt = projekt;
        EXPECT_EQ(Fremdbau::Pruefe("dotnet", e), "projekt" + pfad) << projekt;
    }
    auto e = Gueltig();
    // 301 characters are one too many, while 300 pass below.
    e.Projekt = std::string(301, 'p');
    EXPECT_EQ(Fremdbau::Pruefe("dotnet", e), "projekt" + pfad);
    e.Projekt = "a/b/c.csproj";
    EXPECT_EQ(Fremdbau::Pruefe("dotnet", e), std::nullopt);
    e.Projekt = std::string(300, 'p');
    EXPECT_EQ(Fremdbau::Pruefe("dotnet", e), std::nullopt);
}

TEST(Fremdbau, ReadsTheJobInput) {
    // The complete text is fixed here, including defaults and nulls, so a renamed or reordered
    // field shows up at once.
    auto e = Gueltig();
    auto text = ModellJson::Schreibe(e);
    EXPECT_EQ(text,
              R"({"ziel":"linux-x64","form":"zip","name":"app","quelle":"fremdbau-q1","quelleRechner":"pc1",)"
              R"("quelleSha256":")" + std::string(64, 'a') +
                  R"(","quelleGroesse":100,"projekt":null,"konfiguration":"Release","aot":false,"einzeldatei":false,)"
                  R"("ausgabe":null,"datei":null,"vorschrift":null,"signieren":true,"programm":null,)"
                  R"("zeitlimitMinuten":60,"schluessel":null,"schluesselSha256":null,"schluesselGroesse":0,)"
                  R"("schluesselArt":null,"fremderCode":false,"extern":false})");
    auto gelesen = Fremdbau::Lies("dotnet", text);
    ASSERT_TRUE(gelesen);
    // Reading returns the checked input, and equality over the whole structure catches a field
    // that is written but not read back.
    EXPECT_EQ(*gelesen, e);

    // Only the seven required fields are given. The size arrives as the string "5" and must be
    // read as a number: if it were left at 0, the size rule would refuse the input.
    std::string knapp = R"({"ziel":"linux-x64","form":"zip","name":"app","quelle":"fremdbau-q1","quelleRechner":"pc1",)"
                        R"("quelleSha256":")" + std::string(64, 'c') + R"(","quelleGroesse":"5"})";
    auto mitDefaults = Fremdbau::Lies("cargo", knapp);
    ASSERT_TRUE(mitDefaults);
    EXPECT_EQ(mitDefaults->ZeitlimitMinuten, 60);
    EXPECT_TRUE(mitDefaults->Signieren);
    EXPECT_EQ(mitDefaults->Konfiguration, "Release");

    // Absent, blank and broken text gives an empty result instead of an exception. The same holds
    // for a word where a number belongs and for a size of twenty nines, which does not fit into 64
    // bits.
    EXPECT_FALSE(Fremdbau::Lies("dotnet", std::nullopt));
    EXPECT_FALSE(Fremdbau::Lies("dotnet", "  \n"));
    EXPECT_FALSE(Fremdbau::Lies("dotnet", "{kaputt"));
    EXPECT_FALSE(Fremdbau::Lies("dotnet", R"({"zeitlimitMinuten":"viel"})"));
    EXPECT_FALSE(Fremdbau::Lies("dotnet", R"({"quelleGroesse":99999999999999999999})"));
    EXPECT_FALSE(Fremdbau::Lies("make", text));  // readable, but refused
}

TEST(Fremdbau, NamesAndTables) {
    // Regelname puts the prefix in front of the kind and Art takes it off again. Art also checks
    // the remainder against the known kinds, case included, so the bare prefix and Docker with a
    // capital letter give nothing.
    EXPECT_EQ(Fremdbau::Regelname("npm"), "fremdbau-npm");
    EXPECT_EQ(Fremdbau::Art("fremdbau-docker"), "docker");
    EXPECT_EQ(Fremdbau::Art("fremdbau-vorschrift"), "vorschrift");
    EXPECT_FALSE(Fremdbau::Art("fremdbau-"));
    EXPECT_FALSE(Fremdbau::Art("fremdbau-Docker"));
    EXPECT_FALSE(Fremdbau::Art("bauen"));
    EXPECT_EQ(Fremdbau::Programm("cargo"), "cargo");
    // This kind has no fixed program, which matches the exception that Schritte throws for it
    // further down.
    EXPECT_FALSE(Fremdbau::Programm("vorschrift"));
    // The part before the first hyphen decides, and a target without an architecture still names
    // its system. Case matters: Linux-x64 is not recognised.
    EXPECT_EQ(Fremdbau::System("win-x86"), "windows");
    EXPECT_EQ(Fremdbau::System("osx"), "osx");
    EXPECT_FALSE(Fremdbau::System("Linux-x64"));
    EXPECT_EQ(Fremdbau::Architektur("linux-arm64"), "Arm64");
    EXPECT_EQ(Fremdbau::Architektur("win-x86"), "X86");
    // The architecture has to be the entire rest after the system, so the suffix -musl makes the
    // target unknown.
    EXPECT_FALSE(Fremdbau::Architektur("linux-x64-musl"));
    EXPECT_FALSE(Fremdbau::Architektur("linux-X64"));

    auto e = Gueltig();
    e.Form = "pkg";
    e.Ziel = "osx-arm64";
    // A package name is made of name, target and the ending that belongs to the form.
    EXPECT_EQ(Fremdbau::Paketname(e), "app-osx-arm64.pkg");
    e.Form = "tar.gz";
    e.Ziel = "linux-x64";
    EXPECT_EQ(Fremdbau::Paketname(e), "app-linux-x64.tar.gz");
    e.Form = "abbild";
    // An image is shipped as a tar archive. The docker save step below writes to exactly this
    // name, so the two have to change together.
    EXPECT_EQ(Fremdbau::Paketname(e), "app-linux-x64.tar");
    e.Form = "nupkg";
    // For nupkg no name can be given in advance, since dotnet pack builds it from the package id
    // and version. Callers have to handle the empty result.
    EXPECT_FALSE(Fremdbau::Paketname(e));

    // The argument is the tag that the build step gives the image; the -f keeps removal from
    // failing when the image is still referenced.
    EXPECT_EQ(Fremdbau::DockerAufraeumen("fb-7"), (std::vector<std::string>{"image", "rm", "-f", "fb-7"}));
    EXPECT_EQ(Fremdbau::Ausgelassen().size(), 9u);
}

TEST(Fremdbau, GoldenCommandLines) {
    // Both switches stop helper processes from outliving the build: MSBuild worker nodes and the
    // shared compiler server would otherwise stay on and could hold files in the work folder open.
    const std::vector<std::string> schalter{"-nodeReuse:false", "-p:UseSharedCompilation=false"};
    auto e = Gueltig();
    e.Form = "nupkg";
    e.Projekt = "src/a.csproj";
    // The form nupkg selects pack instead of publish, and the target is left out because no
    // runtime is passed to it. Output goes straight to the folder given as the third argument.
    auto pack = Fremdbau::Schritte("dotnet", e, "/aus", "/bau", "", false);
    ASSERT_EQ(pack->size(), 1u);
    EXPECT_EQ(pack->at(0).Programm, "dotnet");
    EXPECT_EQ(pack->at(0).Ordner, ".");
    EXPECT_EQ(Argumente(pack->at(0)), (std::vector<std::string>{"pack", "src/a.csproj", "-c", "Release", "-o", "/aus",
                                                                 schalter[0], schalter[1]}));

    // With both options set, just the AOT switch appears: a native build is a single executable
    // anyway.
    e = Gueltig();
    e.Aot = true;
    e.Einzeldatei = true;
    EXPECT_EQ(Argumente(Fremdbau::Schritte("dotnet", e, "/aus", "/bau", "", false)->at(0)),
              (std::vector<std::string>{"publish", "-c", "Release", "-r", "linux-x64", "-o", "/aus", "--self-contained",
                                        "true", "-p:PublishAot=true", schalter[0], schalter[1]}));
    e.Aot = false;
    // Nine arguments, from publish to true, come first, so index 9 is where the optional publish
    // switch sits.
    EXPECT_EQ(Argumente(Fremdbau::Schritte("dotnet", e, "/aus", "/bau", "", false)->at(0))[9],
              "-p:PublishSingleFile=true");
    e.Einzeldatei = false;
    // With neither option the fixed switches move up into that place, so no empty argument is left
    // behind.
    EXPECT_EQ(Argumente(Fremdbau::Schritte("dotnet", e, "/aus", "/bau", "", false)->at(0))[9], schalter[0]);

    e = Gueltig();
    e.Konfiguration = "Debug";
    // Three steps depend on one another: configuring fills /bau, building uses it, and installing
    // copies the result to /aus.
    auto cmake = Fremdbau::Schritte("cmake", e, "/aus", "/bau", "", false);
    ASSERT_EQ(cmake->size(), 3u);
    // The configuration is given here for generators that settle it while configuring, and again
    // as --config for those that choose it while building.
    EXPECT_EQ(Argumente(cmake->at(0)), (std::vector<std::string>{"-S", ".", "-B", "/bau", "-DCMAKE_BUILD_TYPE=Debug"}));
    EXPECT_EQ(Argumente(cmake->at(1)), (std::vector<std::string>{"--build", "/bau", "--config", "Debug", "--parallel"}));
    EXPECT_EQ(Argumente(cmake->at(2)),
              (std::vector<std::string>{"--install", "/bau", "--config", "Debug", "--prefix", "/aus"}));

    // Debug is cargo's default profile and needs no switch. The result stays below the target
    // folder and is not written to /aus.
    EXPECT_EQ(Argumente(Fremdbau::Schritte("cargo", e, "/aus", "/bau", "", false)->at(0)),
              (std::vector<std::string>{"build", "--target-dir", "/bau"}));
    EXPECT_EQ(Fremdbau::Ausgabeordner("cargo", e, "/q", "/aus", "/bau"), "/bau/debug");
    // The comparison is case sensitive: debug in lowercase is not Debug and therefore builds with
    // --release. The output folder has to follow the same decision, or the result would be looked
    // for in the wrong place.
    e.Konfiguration = "debug";
    e.Projekt = "x/Cargo.toml";
    EXPECT_EQ(Argumente(Fremdbau::Schritte("cargo", e, "/aus", "/bau", "", false)->at(0)),
              (std::vector<std::string>{"build", "--release", "--target-dir", "/bau", "--manifest-path", "x/Cargo.toml"}));
    EXPECT_EQ(Fremdbau::Ausgabeordner("cargo", e, "/q", "/aus", "/bau"), "/bau/release");

    // For npm the project names a folder rather than a file, and both steps run inside it.
    e = Gueltig();
    e.Projekt = "web";
    auto npm = Fremdbau::Schritte("npm", e, "/aus", "/bau", "", true);
    ASSERT_EQ(npm->size(), 2u);
    // The last argument of Schritte chooses between ci and install; ci needs a lock file and
    // installs exactly what it lists. With --ignore-scripts, packages cannot run their install
    // scripts.
    EXPECT_EQ(Argumente(npm->at(0)), (std::vector<std::string>{"ci", "--ignore-scripts"}));
    EXPECT_EQ(Argumente(npm->at(1)), (std::vector<std::string>{"run", "build"}));
    EXPECT_EQ(npm->at(0).Ordner, "web");
    EXPECT_EQ(npm->at(1).Ordner, "web");
    EXPECT_EQ(Argumente(Fremdbau::Schritte("npm", e, "/aus", "/bau", "", false)->at(0))[0], "install");
    // Without a given output folder the result is expected in dist below the project.
    EXPECT_EQ(Fremdbau::Ausgabeordner("npm", e, "/q", "/aus", "/bau"), "/q/web/dist");
    // A given folder counts from the source root, not from the project: out/bin leads to
    // /q/out/bin and not to /q/web/out/bin.
    e.Ausgabe = "out/bin";
    EXPECT_EQ(Fremdbau::Ausgabeordner("npm", e, "/q", "/aus", "/bau"), "/q/out/bin");
    EXPECT_EQ(Fremdbau::Ausgabeordner("dotnet", Gueltig(), "/q", "/aus", "/bau"), "/aus");

    e = Gueltig();
    e.Form = "abbild";
    e.Ziel = "linux-arm64";
    // The target linux-arm64 becomes Docker's platform form linux/arm64. Building tags the image
    // fb-7 and saving refers to that tag, so the order of the two steps is fixed.
    auto docker = Fremdbau::Schritte("docker", e, "/w/aus", "/w/bau", "fb-7", false);
    ASSERT_EQ(docker->size(), 2u);
    EXPECT_EQ(Argumente(docker->at(0)),
              (std::vector<std::string>{"build", "--no-cache", "--platform", "linux/arm64", "-t", "fb-7", "."}));
    EXPECT_EQ(Argumente(docker->at(1)),
              (std::vector<std::string>{"save", "-o", "/w/aus/app-linux-arm64.tar", "fb-7"}));

    // Calling this with vorschrift is a caller's error and throws, since its steps come from the
    // source and not from a table.
    try {
        Fremdbau::Schritte("vorschrift", e, "/aus", "/bau", "", false);
        FAIL();
    } catch (const plattform::ArgumentFehler& f) {
        EXPECT_STREQ(f.Meldung(), "Art vorschrift hat keine festen Schritte.");
    }
}

TEST(Fremdbau, DropsQuotedSourceLines) {
    std::string ausgabe =
        "src/a.rs:3:5: error: mismatched types\n"
        "   3 |     let x: u8 = \"a\";\n"
        "     |\n"
        "     ^^^ expected u8\n"
        "~~~~~~\n"
        "error: aborting\r\n"
        "12 Fehler";
    EXPECT_EQ(Fremdbau::OhneQuelltext(ausgabe),
              "src/a.rs:3:5: error: mismatched types\nerror: aborting\r\n12 Fehler\n"
              "[Fremdbau] 4 Quelltextzeilen der Compiler-Ausgabe weggelassen.");
    // If nothing is dropped, the text comes back unchanged and without a note, including its blank
    // line and the lone number.
    std::string sauber = "warning: x\n\n  12\nfertig\n";
    EXPECT_EQ(Fremdbau::OhneQuelltext(sauber), sauber);
    EXPECT_EQ(Fremdbau::OhneQuelltext(""), "");
}

TEST(Fremdauftrag, JsonDefaultsAndForms) {
    // The state is read from its number, here 5, but written by name. Fields missing in the text
    // take their defaults.
    auto a = ModellJson::Lies<Fremdauftrag>(R"({"nr":3,"stand":5,"art":"npm"})");
    EXPECT_EQ(a.Konfiguration, "Release");
    EXPECT_FALSE(a.Aot);
    EXPECT_FALSE(a.Einzeldatei);
    EXPECT_EQ(a.Bloecke, 0);
    EXPECT_EQ(a.Stand, FremdauftragStand::Abgelehnt);
    a.Stand = FremdauftragStand::Freigegeben;
    EXPECT_NE(ModellJson::Schreibe(a).find(R"("stand":"Freigegeben")"), std::string::npos);
    EXPECT_EQ(ModellJson::Lies<FremdauftragEntscheid>(R"({"art":"ja"})").Art, "ja");

    // Foreign orders have narrower lists than Fremdbau itself, which knows ordner, msi and exe as
    // forms and vorschrift as a kind. The comparison is case sensitive, so Zip fails too.
    for (const char* form : {"ordner", "msi", "exe", "Zip"}) EXPECT_FALSE(Fremdauftraege::IstForm(form)) << form;
    EXPECT_TRUE(Fremdauftraege::IstForm("zip"));
    EXPECT_FALSE(Fremdauftraege::IstArt("vorschrift"));
    EXPECT_TRUE(Fremdauftraege::IstArt("docker"));
}

}  // namespace orvane::modell
