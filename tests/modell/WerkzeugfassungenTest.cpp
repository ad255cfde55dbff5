/*
 * Checks the version functions of Werkzeugpflege against tables of cases: which requests are well
 * formed, which versions a command's output holds, how two versions compare, when an installed SDK
 * meets a request and what a repository file asks for. The tests keep no state between them, so
 * their order does not matter. The table loops use EXPECT and stream the input, so a run goes on
 * after a failing row and names it. A few cases read sample files through Lade.
 */
#include <gtest/gtest.h>


#include "tests/attrappen/Testdaten.h"
#include "modell/ressourcen/Werkzeugpflege.h"

namespace orvane::modell {
namespace {

using W = Werkzeugpflege;
using Texte = std::vector<std::string>;

std::string Lade(const std::string& name) { return attrappen::Testdatei("modell/ressourcen/" + name); }

TEST(Werkzeugfassungen, ValidRequests) {
    // Apart from the word "neueste", a request starts with a digit. One final line feed is
    // tolerated, so an accepted text may still end in one: "22\n" passes, "22\n\n" does not.
    for (const char* gut : {"neueste", "8", "22.11.0", "10.0.100-rc.1", "1.2+build", "22\n", "0"})
        EXPECT_TRUE(W::GueltigeFassung(gut)) << gut;
    // The limit is 40 characters: the same digits fail at 41, so length alone decides here.
    EXPECT_TRUE(W::GueltigeFassung(std::string(40, '1')));
    for (const char* schlecht : {"", "v18", "Neueste", "x1", "1..2", ".5", "1 2", "1_2", "22\n\n", "1/2"})
        EXPECT_FALSE(W::GueltigeFassung(schlecht)) << schlecht;
    EXPECT_FALSE(W::GueltigeFassung(std::string(41, '1')));
    EXPECT_FALSE(W::GueltigeFassung(std::nullopt));
}

TEST(Werkzeugfassungen, VersionsInQueryOutput) {
    struct Fall {
        std::string ausgabe;
        Texte fassungen;
    };
    // A version needs at least one point, so "3" gives nothing. A "v" may stand in front, but in
    // "go1.22.1" the "1" follows a letter and "22.1" follows a point, so neither counts. Repeats
    // collapse: "v18.17.0" and "Node 18.17.0" give one entry, in order of first appearance.
    const std::vector<Fall> faelle = {
        {"v18.17.0\nNode 18.17.0\n", {"18.17.0"}},
        {"go version go1.22.1 windows/amd64", {}},
        {"1.2.3\n1.2.3-rc.1", {"1.2.3", "1.2.3-rc.1"}},
        {"3", {}},
        {"8.0.100 [/usr/share/dotnet/sdk]\r\n9.0.101 [/usr/share/dotnet/sdk]\r\n", {"8.0.100", "9.0.101"}},
        {"cmake version 3.28.3\n\nCMake suite maintained by Kitware", {"3.28.3"}},
        {"Python 3.12.4 und 3.11.0", {"3.12.4"}},  // the first per line
        {"x1.2 .1.2 1.2", {"1.2"}},                // not after a word character or a point
        {"", {}},
    };
    for (const auto& f : faelle) EXPECT_EQ(W::Fassungen(f.ausgabe), f.fassungen) << f.ausgabe;
}

// Passt compares part by part and not as text: "220.1" begins with "22", but its first part is
// 220. A request may leave parts out, so "1.0" meets "1" while "1" does not meet "1.0". Neuer
// reads missing parts as 0, so neither of these two is newer. A release is newer than its
// pre-release, but rc2 is not newer than rc1.
TEST(Werkzeugfassungen, MatchesAndOrder) {
    struct Fall {
        const char* a;
        const char* b;
        bool passt;
        bool neuer;
    };
    // Passt(a, b): a satisfies the request b. Neuer(a, b): a is newer than b.
    const std::vector<Fall> faelle = {
        {"22.11.0", "22", true, true},       {"22", "22", true, false},
        {"220.1", "22", false, true},        {"22.1", "22.11", false, false},
        {"10.0.100", "10.0", true, true},    {"1.10", "1.9", false, true},
        {"1.0", "1", true, false},           {"1", "1.0", false, false},
        {"2.0.0", "2.0.0-rc1", false, true}, {"2.0.0-rc2", "2.0.0-rc1", false, false},
        {"1.x", "1.0", false, false},        {"2.0.0-rc1", "2.0.0", false, false},
        {"99999999999.0", "1.0", false, false},  // out of range counts as 0
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(W::Passt(f.a, f.b), f.passt) << f.a << " / " << f.b;
        EXPECT_EQ(W::Neuer(f.a, f.b), f.neuer) << f.a << " / " << f.b;
    }
}

TEST(Werkzeugfassungen, SdkPartsAndRollForward) {
    // Exactly three plain numbers are wanted. A part too large for the number type makes the whole
    // text unreadable here, whereas Neuer counts it as 0.
    EXPECT_EQ(W::Teile("8.0.100"), (W::SdkTeile{.Gefunden = true, .Major = 8, .Minor = 0, .Patch = 100}));
    for (const char* schlecht : {"8.0", "8.0.100-rc.1", "8.0.+1", "8.0.100.1", "8..1", "8.0.99999999999"})
        EXPECT_FALSE(W::Teile(schlecht).Gefunden) << schlecht;

    struct Fall {
        std::optional<std::string_view> regel;
        const char* installiert;
        bool erfuellt;
    };
    // The request is 8.0.100 in each row. Without a policy the hundreds of the patch must stay and
    // the patch must not fall: 8.0.105 passes, 8.0.204 and 8.0.99 fail. "feature" frees the
    // hundreds, "minor" the second part, "major" the first; "disable" wants the exact version.
    // Policy names are case-sensitive, and an empty one is not the same as none.
    const std::vector<Fall> faelle = {
        {std::nullopt, "8.0.105", true},   {std::nullopt, "8.0.204", false}, {std::nullopt, "8.0.99", false},
        {"patch", "8.0.199", true},        {"feature", "8.0.204", true},     {"latestFeature", "8.1.100", false},
        {"minor", "8.1.0", true},          {"latestMinor", "8.0.099", false}, {"minor", "9.0.100", false},
        {"major", "9.0.100", true},        {"latestMajor", "7.0.999", false}, {"disable", "8.0.100", true},
        {"disable", "8.0.101", false},     {"Patch", "8.0.100", false},      {"", "8.0.100", false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(W::DotnetErfuellt("8.0.100", f.regel, {f.installiert}), f.erfuellt)
            << f.regel.value_or("<null>") << " " << f.installiert;
    // The first installed version that qualifies decides; unreadable ones are skipped.
    EXPECT_TRUE(W::DotnetErfuellt("8.0.100", std::nullopt, {"x", "9.0.100", "8.0.102"}));
    EXPECT_FALSE(W::DotnetErfuellt("8.0.100", std::nullopt, {}));
    // A request without three parts is never met, not even under "major".
    EXPECT_FALSE(W::DotnetErfuellt("8.0", "major", {"9.0.100"}));
}

TEST(Werkzeugfassungen, DemandsOfRepositoryFiles) {
    struct Fall {
        std::string datei;
        std::string inhalt;
        std::optional<std::string> fassung;
    };
    // The name after the last "/" or "\" picks the reader, case-sensitively, so ".NVMRC" is
    // unknown. In the plain version files blank lines and "#" lines are skipped, then spaces and
    // leading "v"s go: "vv22" gives "22". "neueste" is a valid request, but as file content it
    // yields no demand.
    const std::vector<Fall> faelle = {
        {".nvmrc", "v20.11.1\n", "20.11.1"},
        {".nvmrc", "lts/iron", std::nullopt},
        {".nvmrc", "vv22", "22"},
        {".python-version", "# Projekt\n\n  3.12  \n", "3.12"},
        {".node-version", "  \r\n18.19.0\r\n", "18.19.0"},
        {"sub\\dir\\.nvmrc", "20", "20"},
        {"a/b/.nvmrc", "20", "20"},
        {".NVMRC", "20", std::nullopt},
        {".nvmrc", "neueste", std::nullopt},
        {"go.mod", Lade("go.mod"), "1.22.3"},
        {"go.mod", "module x\n\ngo 1.21\n", "1.21"},
        {"go.mod", "module x\r\n\r\ngo 1.21.4\r\n", "1.21.4"},
        {"go.mod", "module x\n", std::nullopt},
        {"pom.xml", Lade("pom.xml"), "8"},
        {"pom.xml", "<properties><maven.compiler.release>17</maven.compiler.release></properties>", "17"},
        {"pom.xml", "<release>1.</release>", std::nullopt},
        {"rust-toolchain.toml", "[toolchain]\nchannel = \"1.79.0\"\ncomponents = [\"clippy\"]\n", "1.79.0"},
        {"rust-toolchain.toml", "[toolchain]\nchannel = \"stable\"\n", std::nullopt},
        {"Cargo.toml", "channel = \"1.79.0\"", std::nullopt},
    };
    for (const auto& f : faelle) {
        auto b = W::BedarfAus(f.datei, f.inhalt);
        EXPECT_EQ(b.Gefunden, f.fassung.has_value()) << f.datei << ": " << f.inhalt;
        EXPECT_EQ(b.Fassung, f.fassung) << f.datei << ": " << f.inhalt;
        EXPECT_EQ(b.RollForward, std::nullopt);
    }
}

TEST(Werkzeugfassungen, GlobalJsonIsReadLeniently) {
    auto b = W::BedarfAus("repo/global.json", Lade("global.json"));
    EXPECT_EQ(b, (W::Bedarf{.Gefunden = true, .Fassung = "8.0.100", .RollForward = "latestFeature"}));

    // Broken JSON and values of the wrong kind do not throw; they give the same empty Bedarf as a
    // file without an SDK entry.
    const W::Bedarf nichts{};
    for (const char* inhalt : {R"({"msbuild-sdks":{}})", R"({"sdk":{"version":"neueste"}})", R"({"sdk":"8.0.100"})",
                               R"({"sdk":{"version":8}})", "{\"sdk\":{\"version\":\"8.0.100\"} /* offen", "{",
                               R"(["sdk"])"})
        EXPECT_EQ(W::BedarfAus("global.json", inhalt), nichts) << inhalt;
    // No policy: only the version; the characters of comments inside strings stay.
    EXPECT_EQ(W::BedarfAus("global.json", R"({"sdk":{"version":"9.0.100"},"x":"// /* ,}"})"),
              (W::Bedarf{.Gefunden = true, .Fassung = "9.0.100"}));
    EXPECT_EQ(W::BedarfAus("global.json", "{\"sdk\":{\"version\":\"9.0.100\",\"rollForward\":\"major\",},}"),
              (W::Bedarf{.Gefunden = true, .Fassung = "9.0.100", .RollForward = "major"}));
}

}  // namespace
}  // namespace orvane::modell
