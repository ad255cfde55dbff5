/*
 * Covers the ways that keep one folder per version, from choosing a version to the program's final
 * path. Each test scripts the vendor's own data format, since release lists, checksum sources and
 * archive layouts differ, and then checks the message and the unpacked files. The lists contain
 * near misses such as previews, longer numbers and files of other kinds, so that a loose match
 * would pick the wrong one. Pure selection rules are tested directly through static functions, and
 * the table of all ways is checked for Linux and Windows.
 */
#include "helfer/werkzeugwege/CMakeWeg.h"
#include "helfer/werkzeugwege/GoWeg.h"
#include "helfer/werkzeugwege/JavaWeg.h"
#include "helfer/werkzeugwege/PythonWeg.h"
#include "helfer/werkzeugwege/RustWeg.h"
#include "helfer/werkzeugwege/VsCodeWeg.h"
#include "helfer/werkzeugwege/Werkzeugwege.h"
#include "plattform/Base64.h"
#include "tests/helfer/werkzeugwege/WegFixtur.h"

namespace orvane::werkzeugwege {
namespace {

namespace fs = std::filesystem;

class OrdnerWegeTest : public WegFixtur {};

TEST_F(OrdnerWegeTest, ListetNurFertigeGueltigeFassungenOrdinal) {
    CMakeWeg weg(http, ordner / "cmake", "CMake", "linux-x86_64.tar.gz");
    // Just the first three are finished versions. A name ending in .teil, an empty number part, a
    // leading letter and the word "neueste" are all passed over.
    for (const std::string name : {"1.10.0", "1.2.0", "1.9.0", "3.12.1.teil", "1..2", "x1", "neueste"})
        fs::create_directories(ordner / "cmake" / name);
    // The name is a valid version but it is a file, and just folders count.
    ordner.Schreibe("cmake/2.0.0", "eine Datei");
    std::vector<std::string> namen;
    for (const auto& f : weg.Installiert()) namen.push_back(f.Fassung);
    // The order is by characters, not by number, so 1.10.0 stands before 1.2.0.
    EXPECT_EQ(namen, (std::vector<std::string>{"1.10.0", "1.2.0", "1.9.0"}));
    // The version becomes part of a path that gets deleted, so a name that could lead out of the
    // tool folder is refused by its form.
    EXPECT_EQ(Meldung([&] { weg.Entfernen("..\\x"); }), "Ungültige Fassung ..\\x.");
    EXPECT_EQ(Meldung([&] { weg.Entfernen("neueste"); }), "Ungültige Fassung neueste.");
    // The folder alone decides: 1.9.0 is empty here and still counts as installed.
    EXPECT_EQ(weg.InstallierenAsync("1.9.0", {}),
              "CMake 1.9.0 ist schon installiert (" + (ordner / "cmake" / "1.9.0").string() + ").");
    EXPECT_TRUE(hersteller.Anfragen().empty());
}

TEST_F(OrdnerWegeTest, CMakeNimmtDasErsteReleaseDesPraefixes) {
    CMakeWeg weg(http, ordner / "cmake", "CMake", "linux-x86_64.tar.gz");
    const std::string archiv = TarGz({{"cmake-3.31.2/bin/cmake", "#!/bin/sh\n"}});
    const std::string summe = Biete("objects.githubusercontent.com", "/cmake.tar.gz", archiv);
    // The download goes through a redirect to a second host, which the way has to follow.
    hersteller.Leite("github.com", "/Kitware/cmake-3.31.2-linux-x86_64.tar.gz", "https://objects.githubusercontent.com/cmake.tar.gz");
    Json("github.com", "/sums.txt", summe + "  cmake-3.31.2-linux-x86_64.tar.gz\n");
    // For "3.31" the tag v3.310.0 shares the characters but not the number part, and v3.31.3 is a
    // preview, so v3.31.2 is taken. Its Linux archive has no digest of its own; the sum comes from
    // the SHA-256 text file, and the digest on the Windows file must not be used.
    Json("api.github.com", "/repos/Kitware/CMake/releases?per_page=50", R"([
        {"tag_name":"v3.310.0","assets":[]},
        {"tag_name":"v3.31.3","prerelease":true},
        {"tag_name":"v3.31.2","assets":[
          {"name":"cmake-3.31.2-windows-x86_64.zip","digest":"sha256:00"},
          {"name":"cmake-3.31.2-linux-x86_64.tar.gz","browser_download_url":"https://github.com/Kitware/cmake-3.31.2-linux-x86_64.tar.gz"},
          {"name":"cmake-3.31.2-SHA-256.txt","browser_download_url":"https://github.com/sums.txt"}]}])");
    const auto w = (ordner / "cmake").string();
    EXPECT_EQ(weg.InstallierenAsync("3.31", {}),
              "CMake 3.31.2 installiert nach " + w + "/3.31.2 (Aufruf: " + w + "/3.31.2/bin/cmake).");
    // An exact version is looked up by tag. This release has neither a digest nor a sum file, so
    // the install is refused rather than done unchecked.
    Json("api.github.com", "/repos/Kitware/CMake/releases/tags/v3.30.1",
         R"({"tag_name":"v3.30.1","assets":[{"name":"cmake-3.30.1-linux-x86_64.tar.gz"}]})");
    EXPECT_EQ(Meldung([&] { weg.InstallierenAsync("3.30.1", {}); }), "CMake 3.30.1: keine Prüfsumme.");
    EXPECT_EQ(Meldung([&] { weg.InstallierenAsync("3.29", {}); }), "CMake 3.29 gibt es nicht.");
}

TEST(PythonWeg, WaehltNumerischUndExakt) {
    // Deliberately unsorted, with 3.12.10 before 3.12.9, so neither position nor text order gives
    // the right answer by luck.
    const std::vector<std::string> alle = {"3.12.7", "3.12.8", "3.13.0-rc.1", "3.13.1", "3.12.10", "3.12.9", "3.14.0a1"};
    // Parts are compared as numbers, so "3.12" gives 3.12.10 over 3.12.9. Previews are skipped for
    // "neueste" and "3", although 3.14.0a1 is higher, and are found just by their exact name.
    for (const auto& [anfrage, ergebnis] : std::vector<std::pair<std::string, std::optional<std::string>>>{
             {"neueste", "3.13.1"}, {"3.12", "3.12.10"}, {"3", "3.13.1"}, {"3.13.0-rc.1", "3.13.0-rc.1"},
             {"3.11", std::nullopt}, {"3.14.0a1", "3.14.0a1"}})
        EXPECT_EQ(PythonWeg::Waehle(alle, anfrage), ergebnis) << anfrage;
    EXPECT_EQ(PythonWeg::NugetPaket("arm64"), "pythonarm64");
}

TEST_F(OrdnerWegeTest, PythonStandaloneUeberspringtVorabfassungen) {
    PythonWeg weg(http, ordner / "python", "Python", "x86_64-unknown-linux-gnu", false);
    const std::string archiv = TarGz({{"python/bin/python3", "#!/bin/sh\n"}});
    // The version stands between "cpython-" and the plus sign; the number after the plus is not
    // part of the installed version.
    const std::string name = "cpython-3.12.8+20241206-x86_64-unknown-linux-gnu-install_only.tar.gz";
    const std::string summe = Biete("github.com", "/py.tar.gz", archiv);
    Json("github.com", "/SHA256SUMS", summe + "  " + name + "\n");
    // The first release offers the higher 3.12.9 but is marked as a preview, so the search goes on
    // to the second, which has no mark and counts as stable.
    Json("api.github.com", "/repos/astral-sh/python-build-standalone/releases?per_page=10", R"([
        {"prerelease":true,"assets":[{"name":"cpython-3.12.9+1-x86_64-unknown-linux-gnu-install_only.tar.gz"}]},
        {"assets":[{"name":")" + name + R"(","browser_download_url":"https://github.com/py.tar.gz"},
                   {"name":"SHA256SUMS","browser_download_url":"https://github.com/SHA256SUMS"}]}])");
    EXPECT_NE(weg.InstallierenAsync("3.12", {}).find("Python 3.12.8 installiert nach"), std::string::npos);
    EXPECT_EQ(Meldung([&] { weg.InstallierenAsync("3.11", {}); }),
              "Python 3.11 gibt es in den letzten Releases von python-build-standalone für x86_64-unknown-linux-gnu nicht.");
}

TEST_F(OrdnerWegeTest, RustFuehrtDieKomponentenZusammen) {
    RustWeg weg(http, ordner / "rust", "Rust", "x86_64-unknown-linux-gnu");
    // Each component has its own tree and the "components" file names them; its blank last line
    // must not be taken for one. Both trees hold share/doc/README, which sets up a collision.
    const std::string archiv = TarGz({{"rust-1.83.0-x86_64-unknown-linux-gnu/components", "rustc\ncargo\n\n"},
                                      {"rust-1.83.0-x86_64-unknown-linux-gnu/install.sh", "#!/bin/sh\n"},
                                      {"rust-1.83.0-x86_64-unknown-linux-gnu/rustc/bin/rustc", "rustc"},
                                      {"rust-1.83.0-x86_64-unknown-linux-gnu/rustc/share/doc/README", "von rustc"},
                                      {"rust-1.83.0-x86_64-unknown-linux-gnu/cargo/bin/cargo", "cargo"},
                                      {"rust-1.83.0-x86_64-unknown-linux-gnu/cargo/share/doc/README", "von cargo"}});
    const std::string summe = Biete("static.rust-lang.org", "/dist/rust-1.83.0-x86_64-unknown-linux-gnu.tar.gz", archiv);
    // The sum lies beside the archive under the same name with .sha256 added.
    Json("static.rust-lang.org", "/dist/rust-1.83.0-x86_64-unknown-linux-gnu.tar.gz.sha256",
         summe + "  rust-1.83.0-x86_64-unknown-linux-gnu.tar.gz\n");
    // These tags carry no leading v. The stable 1.84.0 stands before 1.83.0, so the request "1.83"
    // has to pass over it.
    Json("api.github.com", "/repos/rust-lang/rust/releases?per_page=30",
         R"([{"tag_name":"1.84.0-beta","prerelease":true},{"tag_name":"1.84.0"},{"tag_name":"1.83.0"}])");
    EXPECT_NE(weg.InstallierenAsync("1.83", {}).find("Rust 1.83.0 installiert"), std::string::npos);
    const auto v = ordner / "rust" / "1.83.0";
    // The component folders are merged into one tree; install.sh and the "components" list are not
    // carried over.
    EXPECT_EQ(Inhalt(v), (std::vector<std::string>{"bin", "share"}));
    // On a collision the file of the component listed first stays, here that of rustc.
    EXPECT_EQ(attrappen::TempOrdner::Lies(v / "share" / "doc" / "README"), "von rustc");
    EXPECT_TRUE(fs::exists(v / "bin" / "cargo"));
    EXPECT_EQ(Meldung([&] { weg.InstallierenAsync("1.82", {}); }), "Rust 1.82 gibt es nicht.");
}

TEST(JavaUndGo, PraefixeUndAuswahl) {
    EXPECT_TRUE(JavaWeg::Passt("21.0.5+11", "21", "21"));
    EXPECT_TRUE(JavaWeg::Passt("17.0.1+12", "17.0.1", "17"));
    EXPECT_TRUE(JavaWeg::Passt("17.0.1", "17.0.1", "17"));
    // A request matches up to a part boundary: 17.0.1 fits 17.0.1+12, but not 17.0.10+7, although
    // the characters agree.
    EXPECT_FALSE(JavaWeg::Passt("17.0.10+7", "17.0.1", "17"));
    const std::vector<std::string> go = {"1.23.4", "1.22.10", "1.22.3"};
    EXPECT_EQ(GoWeg::Waehle(go, "neueste"), "1.23.4");
    EXPECT_EQ(GoWeg::Waehle(go, "1.22"), "1.22.10");
    EXPECT_EQ(GoWeg::Waehle(go, "1.22.3"), "1.22.3");
    // "1.2" is a prefix of "1.22.3" as text but not as number parts, so nothing matches.
    EXPECT_EQ(GoWeg::Waehle(go, "1.2"), std::nullopt);
}

TEST_F(OrdnerWegeTest, GoNimmtNurStabileArchive) {
    GoWeg weg(http, ordner / "go", "Go", {"linux", "amd64"});
    const std::string archiv = TarGz({{"go/bin/go", "#!/bin/sh\n"}});
    const std::string summe = Biete("dl.google.com", "/go/go1.22.3.linux-amd64.tar.gz", archiv);
    hersteller.Leite("go.dev", "/dl/go1.22.3.linux-amd64.tar.gz", "https://dl.google.com/go/go1.22.3.linux-amd64.tar.gz");
    // The installer comes first and fits the same system and processor, so the kind has to be
    // checked too; its sum would not fit the archive.
    Json("go.dev", "/dl/?mode=json&include=all", R"([
        {"version":"go1.23rc1","stable":false,"files":[]},
        {"version":"go1.22.3","stable":true,"files":[
          {"filename":"go1.22.3.linux-amd64.pkg","os":"linux","arch":"amd64","kind":"installer","sha256":"00"},
          {"filename":"go1.22.3.linux-amd64.tar.gz","os":"linux","arch":"amd64","kind":"archive","sha256":")" + summe + R"("}]}])");
    Json("go.dev", "/dl/?mode=json", R"([{"version":"go1.22.3"}])");
    // Vendor versions carry the prefix "go", which is removed before they are returned or used as
    // a folder name.
    EXPECT_EQ(weg.NeuesteAsync({}), "1.22.3");
    EXPECT_NE(weg.InstallierenAsync("neueste", {}).find("Go 1.22.3 installiert"), std::string::npos);
    // Listed, but marked as not stable, so even its exact name is refused.
    EXPECT_EQ(Meldung([&] { weg.InstallierenAsync("1.23rc1", {}); }), "Go 1.23rc1 gibt es bei go.dev nicht.");
}

TEST_F(OrdnerWegeTest, VsCodeNimmtDieGemeldeteFassung) {
    VsCodeWeg weg(http, ordner / "vscode", "Visual Studio Code", "linux-x64");
    const std::string archiv = TarGz({{"VSCode-linux-x64/bin/code", "#!/bin/sh\n"}});
    const std::string summe = Biete("vscode.download.prss.microsoft.com", "/code.tar.gz", archiv);
    // One answer holds version, address and sum together, so there is no separate checksum file to
    // read.
    Json("update.code.visualstudio.com", "/api/update/linux-x64/stable/latest",
         R"({"name":"1.96.2","url":"https://vscode.download.prss.microsoft.com/code.tar.gz","sha256hash":")" + summe + R"("})");
    // The answer has no name, so the version it stands for cannot be confirmed. The install is
    // refused, and the message shows the empty name in quotes.
    Json("update.code.visualstudio.com", "/api/versions/1.0.0/linux-x64/stable", R"({"url":"x"})");
    EXPECT_EQ(weg.NeuesteAsync({}), "1.96.2");
    EXPECT_NE(weg.InstallierenAsync("neueste", {}).find("Visual Studio Code 1.96.2 installiert"), std::string::npos);
    // The folder is named after the version the vendor reported, not after the request "neueste".
    EXPECT_TRUE(fs::exists(ordner / "vscode" / "1.96.2" / "bin" / "code"));
    EXPECT_EQ(Meldung([&] { weg.InstallierenAsync("1.0.0", {}); }), "VS Code 1.0.0: unbekannte Fassung „“.");
}

TEST(Werkzeugwege, DieFestenWegeMitDenLinuxWoertern) {
    attrappen::TempOrdner ordner;
    // Nothing is installed here; the paths checked below are computed from platform and version
    // alone.
    const auto wege = Werkzeugwege::BaueFuer(Werkzeugwege::Kunde("Orvane-Steuerhof-Helfer"), ordner.Pfad(), "linux", "x64");
    std::vector<std::string> namen;
    for (const auto& [name, _] : wege) namen.push_back(name);
    EXPECT_EQ(namen, (std::vector<std::string>{"cmake", "dotnet", "go", "java", "node", "pmset", "pwsh", "python", "rust", "vscode"}));
    // The cast to a reference throws if the table holds another type under this name, so it checks
    // the type as well.
    const auto& java = dynamic_cast<const JavaWeg&>(*wege.at("java"));
    EXPECT_EQ(java.Programm("21.0.5+11"), ordner / "java" / "21.0.5+11" / "bin" / "java");
    const auto& python = dynamic_cast<const PythonWeg&>(*wege.at("python"));
    EXPECT_EQ(python.Programm("3.12.8"), ordner / "python" / "3.12.8" / "bin" / "python3");
    const auto windows = Werkzeugwege::BaueFuer(Werkzeugwege::Kunde("x"), ordner.Pfad(), "windows", "arm64");
    EXPECT_EQ(dynamic_cast<const RustWeg&>(*windows.at("rust")).Programm("1.0.0"),
              ordner / "rust" / "1.0.0" / "bin" / "rustc.exe");
    // On Windows the program lies below tools, the layout of the NuGet package, instead of below
    // bin.
    EXPECT_EQ(dynamic_cast<const PythonWeg&>(*windows.at("python")).Programm("3.12.8"),
              ordner / "python" / "3.12.8" / "tools" / "python.exe");
}

}  // namespace
}  // namespace orvane::werkzeugwege

namespace orvane::werkzeugwege {
namespace {

TEST_F(OrdnerWegeTest, JavaUeberspringtReleasesOhneArchiv) {
    JavaWeg weg(http, ordner / "java", "Java", "linux", "x64");
    const std::string archiv = TarGz({{"jdk-21.0.5+11/bin/java", "#!/bin/sh\n"}});
    const std::string summe = Biete("github.com", "/jdk.tar.gz", archiv);
    // "neueste" means the newest long-term release line, which leads to the asset list for 21
    // below.
    Json("api.adoptium.net", "/v3/info/available_releases", R"({"most_recent_lts":21})");
    // The first release is newer but offers just an msi, so it is passed over. The second gives
    // its version as openjdk_version, and 21.0.5+11-LTS becomes 21.0.5+11 without the suffix.
    Json("api.adoptium.net",
         "/v3/assets/feature_releases/21/ga?architecture=x64&image_type=jdk&os=linux&vendor=eclipse&page_size=20&sort_order=DESC",
         R"([{"version_data":{"semver":"21.0.6+7"},"binaries":[{"package":{"name":"jdk.msi","checksum":"00"}}]},
             {"version_data":{"openjdk_version":"21.0.5+11-LTS"},"binaries":[
                {"package":{"name":"OpenJDK21U-jdk_x64_linux_hotspot_21.0.5_11.tar.gz","link":"https://github.com/jdk.tar.gz","checksum":")" +
             summe + R"("}}]}])");
    EXPECT_NE(weg.InstallierenAsync("neueste", {}).find("Java 21.0.5+11 installiert nach"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(ordner / "java" / "21.0.5+11" / "bin" / "java"));
    EXPECT_EQ(Meldung([&] { weg.InstallierenAsync("21.0.4", {}); }), "Java 21.0.4 gibt es bei Adoptium nicht für linux/x64.");
}

}  // namespace
}  // namespace orvane::werkzeugwege


namespace orvane::werkzeugwege {
namespace {

TEST_F(OrdnerWegeTest, PythonAusNugetMitSha512) {
    // No target name and a true flag select the NuGet source instead of the standalone builds.
    PythonWeg weg(http, ordner / "python", "Python", std::nullopt, true);
    // A NuGet package is a zip, so the helper is asked for that format here.
    const std::string paket = TarGz({{"tools/python.exe", "MZ"}}, plattform::ArchivFormat::Zip);
    hersteller.Antworte("api.nuget.org", "/v3-flatcontainer/python/3.12.8/python.3.12.8.nupkg", {.Inhalt = paket});
    // The null entry must be skipped without an error, and the preview at the end must not be
    // offered for "3.12".
    Json("api.nuget.org", "/v3-flatcontainer/python/index.json", R"({"versions":["3.12.7","3.12.8",null,"3.13.0-rc.1"]})");
    // The sum is reached in two steps: the registration names the catalogue entry, and that entry
    // holds the hash.
    Json("api.nuget.org", "/v3/registration5-semver1/python/3.12.8.json",
         R"({"catalogEntry":"https://api.nuget.org/katalog/3.12.8.json"})");
    // NuGet gives the hash as Base64 of the raw 64 bytes, not as hexadecimal text like the other
    // sources.
    Json("api.nuget.org", "/katalog/3.12.8.json",
         R"({"packageHashAlgorithm":"SHA512","packageHash":")" + plattform::Base64::Kodiere(plattform::Sha512(plattform::AlsBytes(paket))) + R"("})");
    Json("api.nuget.org", "/v3/registration5-semver1/python/3.12.7.json",
         R"({"catalogEntry":"https://api.nuget.org/katalog/3.12.7.json"})");
    // The entry has a hash, but of another kind. It must not be accepted in place of SHA-512, so
    // the install of 3.12.7 stops with a message.
    Json("api.nuget.org", "/katalog/3.12.7.json", R"({"packageHashAlgorithm":"SHA256","packageHash":"AA=="})");
    EXPECT_NE(weg.InstallierenAsync("3.12", {}).find("Python 3.12.8 installiert nach"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(ordner / "python" / "3.12.8" / "tools" / "python.exe"));
    EXPECT_EQ(Meldung([&] { weg.InstallierenAsync("3.12.7", {}); }), "Python 3.12.7: keine SHA-512 auf NuGet.");
    EXPECT_EQ(Meldung([&] { weg.InstallierenAsync("3.11", {}); }), "Python 3.11 gibt es auf NuGet (python) nicht.");
}

}  // namespace
}  // namespace orvane::werkzeugwege
