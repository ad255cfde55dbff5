// The isolated environment of foreign-build steps and the search for the helper's key in outputs.

#include "helfer/fremdbau/Abschottung.h"
#include "helfer/fremdbau/Ausgabebaum.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "plattform/Fehler.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::helfer {
namespace {

namespace fs = std::filesystem;
using attrappen::TempOrdner;

TEST(Abschottung, AllowListPrivateHomeAndToolHomes) {
    TempOrdner t;
    fs::create_directories(t / "echt" / ".cargo");
    const Abschottung::Karte echt{{"Path", "/usr/bin:/bin"},
                                  {"HOME", (t / "echt").string()},
                                  {"TMP", "/tmp"},
                                  {"APPDATA", "/echt/appdata"},
                                  {"X_TOKEN", "geheim"},
                                  {"https_proxy", "http://proxy"},
                                  {"LANG", "de_CH.UTF-8"},
                                  {"DOCKER_HOST", ""}};
    auto a = Abschottung::Fuer(t / "w", &echt);
    EXPECT_TRUE(fs::is_directory(t / "w" / "heim" / "tmp"));
    const auto& u = *a.Umgebung;
    const auto heim = (t / "w" / "heim").string();
    EXPECT_EQ(Abschottung::Wert(u, "PATH"), "/usr/bin:/bin");
    EXPECT_EQ(u.find("PATH")->first, "PATH");
    EXPECT_EQ(Abschottung::Wert(u, "LANG"), "de_CH.UTF-8");
    for (const char* name : {"HOME", "USERPROFILE", "DOTNET_CLI_HOME"}) EXPECT_EQ(Abschottung::Wert(u, name), heim);
    for (const char* name : {"TMP", "TEMP", "TMPDIR"}) EXPECT_EQ(Abschottung::Wert(u, name), heim + "/tmp");
    EXPECT_EQ(Abschottung::Wert(u, "APPDATA"), heim + "/AppData/Roaming");
    EXPECT_EQ(Abschottung::Wert(u, "DOTNET_NOLOGO"), "1");
    EXPECT_EQ(Abschottung::Wert(u, "CARGO_HOME"), (t / "echt" / ".cargo").string());
    for (const char* name : {"X_TOKEN", "https_proxy", "DOCKER_HOST", "RUSTUP_HOME", "DOCKER_CONFIG"})
        EXPECT_FALSE(Abschottung::Wert(u, name)) << name;

    // A CARGO_HOME of the helper wins over the default folder; without either there is none.
    auto mitCargo = echt;
    mitCargo["CARGO_HOME"] = "/opt/cargo";
    EXPECT_EQ(Abschottung::Wert(Abschottung::BaueUmgebung(&mitCargo, "/h"), "CARGO_HOME"), "/opt/cargo");
    const Abschottung::Karte leer{{"HOME", (t / "nirgends").string()}};
    EXPECT_FALSE(Abschottung::Wert(Abschottung::BaueUmgebung(&leer, "/h"), "CARGO_HOME"));
    EXPECT_THROW(Abschottung::BaueUmgebung(nullptr, "/h"), plattform::ArgumentFehler);
    // Equality is the map instance.
    EXPECT_EQ(a, a);
    EXPECT_NE(a, Abschottung::Fuer(t / "w", &echt));
}

TEST(Abschottung, SecretSearch) {
    TempOrdner t;
    const std::string geheim = "0123456789abcdef";  // 16 characters
    // The walk the packer reads; an external source's, which leaves links out.
    const auto suche = [&](const char* ordner, const std::optional<std::string>& was) {
        return Abschottung::EnthaeltGeheimnis(
            Ausgabebaum::Lies(t / ordner, Ausgabebaum::Verweise::Uebergangen, UINT64_MAX, {}), was);
    };
    t.Schreibe("aus/a.txt", "nichts");
    EXPECT_FALSE(suche("aus", geheim));
    t.Schreibe("aus/unter/b.bin", "vorne " + geheim + " hinten");
    EXPECT_EQ(suche("aus", geheim), "unter/b.bin");
    // 15 characters are never searched; a missing secret finds nothing.
    EXPECT_FALSE(suche("aus", geheim.substr(1)));
    EXPECT_FALSE(suche("aus", std::nullopt));

    // Across two reads: the first read fills the buffer (1 MiB and the secret's length), and the
    // secret starts 5 bytes before its end.
    std::string inhalt(1048576 + geheim.size() - 5, 'x');
    inhalt.append(geheim).append(1000, 'y');
    t.Schreibe("gross/g.bin", inhalt);
    EXPECT_EQ(suche("gross", geheim), "g.bin");

    // A link to a file with the secret is not followed where the walk leaves links out.
    t.Schreibe("draussen/k.txt", geheim);
    fs::create_directories(t / "verweis");
    fs::create_symlink(t / "draussen" / "k.txt", t / "verweis" / "k.txt");
    fs::create_directory_symlink(t / "draussen", t / "verweis" / "d");
    EXPECT_FALSE(suche("verweis", geheim));
}

}  // namespace
}  // namespace orvane::helfer
