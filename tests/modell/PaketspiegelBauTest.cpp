/*
 * Tests how a build is switched over to a local package mirror. The mirror root is turned into
 * rewritten npm lock files, a Cargo configuration with an unpacking shell step, and adjusted build
 * commands; the runtime versions reported by dotnet decide which runtime packs are needed. Most
 * checks compare complete texts, because other tools read the results. One test really runs the
 * unpacking step in a temporary folder. Build lists are treated as shared and unchanging:
 * adjusting one leaves the input as it was.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/attrappen/Testdaten.h"
#include "tests/attrappen/TempOrdner.h"
#include "modell/ressourcen/Paketspiegel.h"
#include "plattform/Archiv.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Krypto.h"
#include "plattform/Prozess.h"

namespace orvane::modell {
namespace {

using P = Paketspiegel;
using Texte = std::vector<std::string>;

std::string Lade(const std::string& name) { return attrappen::Testdatei("modell/ressourcen/" + name); }

// Builds a step with the folder "." so that expected and actual steps can be compared as a whole.
Bauschritt Schritt(std::string programm, std::initializer_list<std::string> argumente) {
    return Bauschritt{.Programm = std::move(programm), .Argumente = TexteVon(argumente), .Ordner = "."};
}

TEST(PaketspiegelBau, HighestRuntimes) {
    // The sample mixes in a carriage return, indentation, several blanks, a line without a version
    // and one with a "v" before the number; the last two must not win.
    const std::string ausgabe =
        "Microsoft.AspNetCore.App 8.0.11 [/usr/share/dotnet/shared/Microsoft.AspNetCore.App]\n"
        "Microsoft.NETCore.App 8.0.11 [/usr/share/dotnet/shared/Microsoft.NETCore.App]\r\n"
        "  Microsoft.NETCore.App   9.0.0 [/usr/share/dotnet/shared/Microsoft.NETCore.App]\n"
        "Microsoft.NETCore.App 10.0.0-preview.1 [/x]\n"
        "Microsoft.NETCore.App\n"
        "Microsoft.NETCore.App v11.0.0 [/x]\n";
    // Versions are compared as numbers: as text, "9.0.0" would rank above "10.0.0-preview.1". Each
    // of the two runtimes gets its own maximum.
    auto l = P::Laufzeiten(ausgabe);
    EXPECT_EQ(l.NetCore, "10.0.0-preview.1");  // by the numbers before "-"
    EXPECT_EQ(l.AspNetCore, "8.0.11");
    EXPECT_EQ(P::Laufzeiten("Microsoft.NETCore.App 8.0.11 [/x]\nMicrosoft.NETCore.App 9.0.0 [/x]").NetCore, "9.0.0");
    EXPECT_EQ(P::Laufzeiten("Microsoft.NETCore.App 8.0.11 [/x]").AspNetCore, std::nullopt);
    // Equal numbers: the whole text descending.
    EXPECT_EQ(P::Laufzeiten("Microsoft.NETCore.App 9.0.0\nMicrosoft.NETCore.App 9.0.0-rc.1\n").NetCore, "9.0.0-rc.1");
    // Two parts count below three; no version at all counts as 0.0.
    EXPECT_EQ(P::Laufzeiten("Microsoft.NETCore.App 9.0\nMicrosoft.NETCore.App 9.0.0\n").NetCore, "9.0.0");
    EXPECT_EQ(P::Laufzeiten("Microsoft.NETCore.App 1x\nMicrosoft.NETCore.App 0.1\n").NetCore, "0.1");
    EXPECT_EQ(P::Laufzeiten("").NetCore, std::nullopt);
}

TEST(PaketspiegelBau, RuntimePacks) {
    // Flattens packages to name and version, so one comparison covers content, count and order.
    auto ids = [](const std::vector<Spiegelpaket>& pakete) {
        Texte t;
        for (const auto& p : pakete) t.push_back(p.Name + " " + p.Fassung);
        return t;
    };
    // Without an ASP.NET version and with the flag off, just the runtime and the host pack are
    // needed.
    EXPECT_EQ(ids(P::Laufzeitpakete("linux-x64", false, "8.0.11", std::nullopt)),
              (Texte{"Microsoft.NETCore.App.Runtime.linux-x64 8.0.11", "Microsoft.NETCore.App.Host.linux-x64 8.0.11"}));
    // The flag adds the two ILCompiler packages and the ILLink tasks. The runtime identifier is
    // put in lower case, and the ASP.NET pack follows its own version, 9.0.1, while the others
    // take 9.0.0.
    auto alle = P::Laufzeitpakete("LINUX-Arm64", true, "9.0.0", "9.0.1");
    EXPECT_EQ(ids(alle), (Texte{"Microsoft.NETCore.App.Runtime.linux-arm64 9.0.0",
                                "Microsoft.NETCore.App.Host.linux-arm64 9.0.0",
                                "Microsoft.AspNetCore.App.Runtime.linux-arm64 9.0.1",
                                "Microsoft.DotNet.ILCompiler 9.0.0",
                                "runtime.linux-arm64.Microsoft.DotNet.ILCompiler 9.0.0",
                                "Microsoft.NET.ILLink.Tasks 9.0.0"}));
    // The address needs the package id in lower case, both in the path and in the file name,
    // whereas Name keeps its spelling.
    EXPECT_EQ(alle[4].Url, "https://api.nuget.org/v3-flatcontainer/runtime.linux-arm64.microsoft.dotnet.ilcompiler/9.0.0/"
                           "runtime.linux-arm64.microsoft.dotnet.ilcompiler.9.0.0.nupkg");
    // No digest is known when the list is made. As long as it is missing, Ladbar refuses the
    // package; MitNugetKatalog fills it in.
    for (const auto& p : alle) {
        EXPECT_EQ(p.HashArt, "");
        EXPECT_EQ(p.Hash, "");
    }
    // A runtime identifier that would leave the mirror's folder is no package.
    EXPECT_THROW(P::Laufzeitpakete("../../x", false, "8.0.11", std::nullopt), plattform::ArgumentFehler);
}

TEST(PaketspiegelBau, NpmLockFileRewrittenToTheMirror) {
    // Maps the download address to the file name inside the mirror's npm folder. The key must
    // match the whole "resolved" value.
    const std::map<std::string, std::string> karte = {
        {"https://registry.npmjs.org/left-pad/-/left-pad-1.3.0.tgz", "aaaa.tgz"},
        {"https://registry.npmjs.org/old/-/old-0.1.0.tgz", "bbbb.tgz"}};
    auto neu = plattform::Json::Lies(P::NpmUmschreiben(Lade("package-lock.json"), karte, "/w/spiegel"));
    const auto& pakete = neu["packages"];
    EXPECT_EQ(pakete["node_modules/left-pad"]["resolved"], "file:/w/spiegel/npm/aaaa.tgz");
    // The same address occurs in a nested workspace folder too, and both places must be rewritten.
    EXPECT_EQ(pakete["pakete/knopf/node_modules/left-pad"]["resolved"], "file:/w/spiegel/npm/aaaa.tgz");
    // chalk is not in the map and keeps its public address; the workspace link below is a plain
    // folder and also stays.
    EXPECT_EQ(pakete["node_modules/chalk"]["resolved"], "https://registry.npmjs.org/chalk/-/chalk-5.3.0.tgz");
    EXPECT_EQ(pakete["node_modules/@werkbank/knopf"]["resolved"], "pakete/knopf");
    EXPECT_EQ(neu["lockfileVersion"], 3);

    // Older lock files nest "dependencies"; values that are no strings stay.
    const std::string alt = R"({"dependencies":{"old":{"version":"0.1.0","resolved":"https://registry.npmjs.org/old/-/old-0.1.0.tgz",)"
                            R"("dependencies":{"n":{"resolved":["https://registry.npmjs.org/old/-/old-0.1.0.tgz"]}}}}})";
    auto text = P::NpmUmschreiben(alt, karte, "/Users/Ulbo/Fremd bau");
    // The output is indented by two spaces, keeps the member order and has no line break at the
    // end. The blank in the root goes into the file: address unescaped.
    EXPECT_EQ(text, "{\n"
                    "  \"dependencies\": {\n"
                    "    \"old\": {\n"
                    "      \"version\": \"0.1.0\",\n"
                    "      \"resolved\": \"file:/Users/Ulbo/Fremd bau/npm/bbbb.tgz\",\n"
                    "      \"dependencies\": {\n"
                    "        \"n\": {\n"
                    "          \"resolved\": [\n"
                    "            \"https://registry.npmjs.org/old/-/old-0.1.0.tgz\"\n"
                    "          ]\n"
                    "        }\n"
                    "      }\n"
                    "    }\n"
                    "  }\n"
                    "}");
    try {
        // The text is valid JSON but holds no lock file, so it gets its own message; the cut-off
        // text below fails as a parse error. Both are the same exception type, so callers need one
        // handler.
        P::NpmUmschreiben(" null ", karte, "/w/spiegel");
        ADD_FAILURE();
    } catch (const plattform::JsonFehler& f) {
        EXPECT_STREQ(f.what(), "Leere Sperrdatei.");
    }
    EXPECT_THROW(P::NpmUmschreiben("{", karte, "/w/spiegel"), plattform::JsonFehler);
}

// The exact shell text of the unpacking step. Under set -e a failing tar ends the script. A
// pattern without matches stays literal in sh, which is why the -e test skips it. The folder name
// is the crate file's name without .crate, so the archive must contain a top folder of that name,
// and a .sha256 file must lie beside the crate. Cargo wants a .cargo-checksum.json in each folder
// of a directory source; the empty "files" object lists no single files.
const std::string GoldenesSkript =
    "set -eu; w='/w/spiegel'; mkdir -p \"$w/cargo\"; for f in \"$w\"/crates/*.crate; do [ -e \"$f\" ] || continue; "
    "b=$(basename \"$f\" .crate); tar -xzf \"$f\" -C \"$w/cargo\"; "
    "printf '{\"files\":{},\"package\":\"%s\"}' \"$(cat \"$f.sha256\")\" > \"$w/cargo/$b/.cargo-checksum.json\"; done";

TEST(PaketspiegelBau, CargoStepAndConfiguration) {
    const auto& schritt = P::CargoSchritt();
    EXPECT_EQ(schritt.Programm, "sh");
    EXPECT_EQ(schritt.Ordner, ".");
    EXPECT_EQ(*schritt.Argumente, (Texte{"-c", GoldenesSkript}));
    EXPECT_EQ(P::CargoSchrittFuer("/w/spiegel"), schritt);  // the shared step: same argument list
    auto anders = P::CargoSchrittFuer("/tmp/fremd");
    EXPECT_NE(anders.Argumente, schritt.Argumente);
    // From " mkdir" on, the script must equal the golden one, so the root may appear in the
    // assignment to w and nowhere else.
    EXPECT_EQ(anders.Argumente->at(1), "set -eu; w='/tmp/fremd';" + GoldenesSkript.substr(GoldenesSkript.find(" mkdir")));
    // A relative root is refused; the step and the configuration would otherwise depend on the
    // working folder.
    EXPECT_THROW(P::CargoSchrittFuer("spiegel"), plattform::ArgumentFehler);

    // Cargo is pointed from crates-io to the folder that the unpacking step fills, <root>/cargo.
    // The two must agree on that path, and offline keeps Cargo from asking the network.
    EXPECT_EQ(P::CargoEinstellungFuer("/w/spiegel"),
              "[source.crates-io]\n"
              "replace-with = \"steuerhof-spiegel\"\n"
              "\n"
              "[source.steuerhof-spiegel]\n"
              "directory = \"/w/spiegel/cargo\"\n"
              "\n"
              "[net]\n"
              "offline = true\n");
    auto schwierig = P::CargoEinstellungFuer("/Users/Ulbo/\"Bau\" \\ x\t");
    EXPECT_NE(schwierig.find("directory = \"/Users/Ulbo/\\\"Bau\\\" \\\\ x\\t/cargo\"\n"), std::string::npos) << schwierig;
    EXPECT_NE(P::CargoEinstellungFuer("/a\x01").find("directory = \"/a\\u0001/cargo\""), std::string::npos);
}

// The unpack step really runs: a root with blanks, quotes and shell characters stays one path.
TEST(PaketspiegelBau, UnpackStepRunsOnARootThatNeedsQuoting) {
    attrappen::TempOrdner tmp;
    // Each part of this name would change the command if left unquoted: blanks split words, single
    // quotes end the quoting around w, and $HOME and the backticks would be expanded.
    const auto wurzel = tmp / "Fremd bau 'x' $HOME `id`";
    auto quelle = tmp / "quelle";
    // The sources lie under cfg-if-1.0.0, so packing the parent puts that folder at the top of the
    // archive, where the script expects it.
    tmp.Schreibe("quelle/cfg-if-1.0.0/Cargo.toml", "[package]\nname = \"cfg-if\"\nversion = \"1.0.0\"\n");
    tmp.Schreibe("quelle/cfg-if-1.0.0/src/lib.rs", "pub fn x() {}\n");
    std::filesystem::create_directories(wurzel / "crates");
    plattform::Archiv::PackeOrdner(quelle, wurzel / "crates" / "cfg-if-1.0.0.crate", plattform::ArchivFormat::TarGz);
    const auto hash = plattform::DateiHashHex(wurzel / "crates" / "cfg-if-1.0.0.crate");
    // The temporary stream closes at the end of this statement, so the digest is on disk before
    // the script reads it.
    std::ofstream(wurzel / "crates" / "cfg-if-1.0.0.crate.sha256") << hash;

    auto schritt = P::CargoSchrittFuer(wurzel.string());
    // The step runs in the parent of the root. A path broken at its first blank or taken as
    // relative would therefore leave traces there, which the last two checks look for.
    auto ergebnis = plattform::Prozess::Laufe({.Programm = schritt.Programm,
                                               .Argumente = *schritt.Argumente,
                                               .Ordner = tmp.Pfad(),
                                               .Zeitlimit = std::chrono::seconds(20)});
    ASSERT_EQ(ergebnis.Code, 0) << ergebnis.Fehler;
    EXPECT_EQ(attrappen::TempOrdner::Lies(wurzel / "cargo" / "cfg-if-1.0.0" / "src" / "lib.rs"), "pub fn x() {}\n");
    EXPECT_EQ(attrappen::TempOrdner::Lies(wurzel / "cargo" / "cfg-if-1.0.0" / ".cargo-checksum.json"),
              R"({"files":{},"package":")" + hash + R"("})");
    // Nothing was made outside the root.
    EXPECT_FALSE(std::filesystem::exists(tmp / "Fremd"));
    EXPECT_FALSE(std::filesystem::exists(tmp / "cargo"));
}

TEST(PaketspiegelBau, StepsAdjustedToTheMirror) {
    // Only two of these five may change. restore is not adjusted, "test publish" has publish in
    // second place, and the last step belongs to another program.
    auto dotnet = ListeVon({Schritt("dotnet", {"restore"}), Schritt("dotnet", {"publish", "-c", "Release"}),
                            Schritt("dotnet", {"pack"}), Schritt("dotnet", {"test", "publish"}),
                            Schritt("git", {"publish"})});
    auto d = P::MitSpiegel("dotnet", dotnet, {"nuget"}, "/w/spiegel");
    ASSERT_EQ(d->size(), 5u);
    // The source option is appended at the end, so the caller's own arguments keep their places.
    EXPECT_EQ(*(*d)[1].Argumente, (Texte{"publish", "-c", "Release", "--source", "/w/spiegel/nuget"}));
    EXPECT_EQ(*(*d)[2].Argumente, (Texte{"pack", "--source", "/w/spiegel/nuget"}));
    EXPECT_EQ((*d)[0], (*dotnet)[0]);
    EXPECT_EQ((*d)[3], (*dotnet)[3]);
    EXPECT_EQ((*d)[4], (*dotnet)[4]);
    EXPECT_EQ((*dotnet)[1].Argumente->size(), 3u);  // the source list is untouched

    auto cargo = ListeVon({Schritt("cargo", {"build", "--release"}), Schritt("cargo", {"test"})});
    // The unpacking step is put in front, making three steps out of two, because the packages must
    // lie in the mirror before cargo build runs. The build gets the offline and locked options;
    // cargo test is unchanged.
    auto c = P::MitSpiegel("cargo", cargo, {"crates", "npm"}, "/w/spiegel");
    ASSERT_EQ(c->size(), 3u);
    EXPECT_EQ((*c)[0], P::CargoSchritt());
    EXPECT_EQ(*(*c)[1].Argumente, (Texte{"build", "--release", "--offline", "--locked"}));
    EXPECT_EQ((*c)[2], (*cargo)[1]);
    // With a root other than /w/spiegel the inserted step is made for that root. The 18 characters
    // compared are exactly the start up to the end of the assignment.
    EXPECT_EQ(P::MitSpiegel("cargo", cargo, {"crates"}, "/x/y")->at(0).Argumente->at(1).substr(0, 18),
              "set -eu; w='/x/y';");

    // Without the section, and for other kinds, the same list comes back.
    EXPECT_EQ(P::MitSpiegel("dotnet", dotnet, {"crates"}, "/w/spiegel"), dotnet);
    EXPECT_EQ(P::MitSpiegel("cargo", cargo, {}, "/w/spiegel"), cargo);
    EXPECT_EQ(P::MitSpiegel("npm", cargo, {"npm", "crates", "nuget"}, "/w/spiegel"), cargo);
    // A missing list is an error even when no section would call for a change.
    EXPECT_THROW(P::MitSpiegel("dotnet", nullptr, {}, "/w/spiegel"), plattform::ArgumentFehler);
}

TEST(PaketspiegelBau, SummaryLine) {
    std::vector<Spiegelpaket> pakete;
    // One npm package sits between the nuget ones, so the sentence must count by source and not by
    // uninterrupted runs: 12 and 3.
    for (int i = 0; i < 12; ++i) pakete.push_back({.Quelle = "nuget"});
    pakete.insert(pakete.begin() + 3, Spiegelpaket{.Quelle = "npm"});
    pakete.push_back({.Quelle = "npm"});
    pakete.push_back({.Quelle = "npm"});
    // 4,718,592 bytes divided by 1,048,576 are exactly 4.5; the unit is a power of two although it
    // is labelled MB.
    EXPECT_EQ(P::Satz(pakete, 4'718'592), "12 nuget, 3 npm (4.5 MB)");
    // With no packages the part before the bracket is empty, and its separating blank remains.
    EXPECT_EQ(P::Satz({}, 0), " (0.0 MB)");
    EXPECT_EQ(P::Satz({{.Quelle = "crates"}}, 1'100'000), "1 crates (1.0 MB)");
    // An exact half rounds away from zero: 1.25 MB and 0.25 MB.
    EXPECT_EQ(P::Satz({{.Quelle = "crates"}}, 1'310'720), "1 crates (1.3 MB)");
    EXPECT_EQ(P::Satz({}, 262'144), " (0.3 MB)");
}

TEST(PaketspiegelBau, FixedServers) {
    // The same three hosts, in the same order, appear in the message with which Ladbar refuses
    // other addresses.
    EXPECT_EQ(P::FesteServer(), (Texte{"api.nuget.org", "registry.npmjs.org", "static.crates.io"}));
    EXPECT_EQ(P::LaufzeitenSchritt().Programm, "dotnet");
    // The output of this command is the text that Laufzeiten takes apart.
    EXPECT_EQ(*P::LaufzeitenSchritt().Argumente, Texte{"--list-runtimes"});
    EXPECT_EQ(P::LaufzeitenSchritt().Ordner, ".");
}

}  // namespace
}  // namespace orvane::modell
