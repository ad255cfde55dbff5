/*
 * Runs the .NET and PowerShell ways against scripted vendor hosts and a temporary folder. Each
 * test registers release lists, checksums and archives, then asks for a version and compares the
 * message and the files left behind. The two ways lay out their files differently: .NET SDKs share
 * one root folder and need a separate record of which are owned, while PowerShell gets one folder
 * per version. Scripted answers must be in place before the call that needs them.
 */
#include "helfer/werkzeugwege/DotnetWeg.h"
#include "helfer/werkzeugwege/PowerShellWeg.h"
#include "tests/helfer/werkzeugwege/WegFixtur.h"

namespace orvane::werkzeugwege {
namespace {

namespace fs = std::filesystem;

class DotnetWegTest : public WegFixtur {
protected:
    // The base class is built first, so http and the folder exist when the way receives them.
    DotnetWegTest() : weg(http, ordner / "dotnet", "linux-x64") {
        // The 9.0 channel comes first but its newest SDK is a release candidate, so a way that
        // simply took the first entry would be caught.
        Json("builds.dotnet.microsoft.com", "/dotnet/release-metadata/releases-index.json",
             R"({"releases-index":[
                 {"channel-version":"9.0","latest-sdk":"9.0.100-rc.2","releases.json":"https://builds.dotnet.microsoft.com/9.0.json"},
                 {"channel-version":"8.0","latest-sdk":"8.0.404","releases.json":"https://builds.dotnet.microsoft.com/8.0.json"}]})");
    }

    // An SDK archive with the shared program and runtime and its own sdk folder.
    std::string Sdk(const std::string& v, const std::string& programm) {
        // The program text differs per SDK so a test can tell whose copy ended up in the shared
        // root; the runtime file is the same in both.
        const std::string archiv = TarGz({{"dotnet", programm}, {"shared/Microsoft.NETCore.App/8.0.0/lib", "rt"},
                                          {"sdk/" + v + "/dotnet.dll", v}});
        const std::string url = "/sdk/" + v + "/dotnet-sdk-linux-x64.tar.gz";
        hersteller.Antworte("dotnetcli.azureedge.net", url, {.Inhalt = archiv});
        // Returns the JSON entry for a release's file list, with the SHA-512 taken from the very
        // archive that is served, so the download passes its check.
        return R"({"name":"dotnet-sdk-linux-x64.tar.gz","url":"https://dotnetcli.azureedge.net)" + url + R"(","hash":")" +
               plattform::Sha512Hex(archiv) + R"("})";
    }

    DotnetWeg weg;
};

TEST_F(DotnetWegTest, KanaeleEinzelneSdksUndGeteilteDateien) {
    // A bare major number is not a channel, so this is refused although the index lists 8.0.
    EXPECT_EQ(Meldung([&] { weg.InstallierenAsync("8", {}); }), ".NET SDK 8 gibt es bei Microsoft nicht (kein Kanal ).");
    const std::string erstes = Sdk("8.0.404", "programm-1");
    const std::string zweites = Sdk("8.0.300", "programm-2");
    // The two releases cover both shapes of the data, a single "sdk" object and an "sdks" list.
    // The Windows file listed first checks that the archive is picked by platform.
    Json("builds.dotnet.microsoft.com", "/8.0.json",
         R"({"releases":[{"sdk":{"version":"8.0.404","files":[)" + erstes + R"(]}},
                        {"sdks":[{"version":"8.0.300","files":[{"name":"dotnet-sdk-win-x64.zip"},)" + zweites + R"(]}]}]})");
    const auto w = (ordner / "dotnet").string();
    // "neueste" passes over the preview channel; the channel request takes its newest SDK.
    EXPECT_EQ(weg.AufloesenAsync("neueste", {}).first, "8.0.404");
    EXPECT_EQ(weg.InstallierenAsync("8.0", {}), ".NET SDK 8.0.404 installiert nach " + w + " (Aufruf: " + w + "/dotnet).");
    EXPECT_EQ(weg.InstallierenAsync("8.0.300", {}),
              ".NET SDK 8.0.300 installiert nach " + w + " (Aufruf: " + w + "/dotnet).");
    // Both archives bring their own dotnet program. 8.0.300, installed second, must not replace
    // the one that came with 8.0.404.
    EXPECT_EQ(attrappen::TempOrdner::Lies(ordner / "dotnet" / "dotnet"), "programm-1");
    EXPECT_EQ(weg.InstallierenAsync("8.0.300", {}), ".NET SDK 8.0.300 ist schon installiert (" + w + ").");
    EXPECT_EQ(weg.Entfernen("8.0.404"), ".NET SDK 8.0.404 entfernt (" + w + "/sdk/8.0.404).");
    // Removal takes just the SDK's own folder. The program and runtime stay, because 8.0.300 still
    // needs them.
    EXPECT_TRUE(fs::exists(ordner / "dotnet" / "dotnet"));
    EXPECT_TRUE(fs::exists(ordner / "dotnet" / "shared" / "Microsoft.NETCore.App" / "8.0.0" / "lib"));
    // The record of owned SDKs lies beside the dotnet folder, not in it, and nothing temporary is
    // left over.
    EXPECT_EQ(Inhalt(ordner.Pfad()), (std::vector<std::string>{"dotnet", "dotnet.steuerhof-sdks.txt"}));
    // "neueste" can be asked for on install, but removal needs an exact version.
    EXPECT_EQ(Meldung([&] { weg.Entfernen("neueste"); }), "Ungültige Fassung neueste.");
    EXPECT_EQ(Meldung([&] { weg.InstallierenAsync("8.0.100", {}); }), ".NET SDK 8.0.100 gibt es bei Microsoft nicht.");
}

TEST_F(DotnetWegTest, FremdeSdksGehoerenNichtDemSteuerhof) {
    // Made by hand and thus missing from the record of owned SDKs. It is listed all the same, but
    // not as the Steuerhof's, and its removal is refused.
    fs::create_directories(ordner / "dotnet" / "sdk" / "6.0.100");
    const auto liste = weg.Installiert();
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_FALSE(liste[0].Steuerhof);
    EXPECT_EQ(Meldung([&] { weg.Entfernen("6.0.100"); }),
              ".NET SDK 6.0.100 ist nicht vom Steuerhof installiert – nichts entfernt.");
    EXPECT_TRUE(fs::exists(ordner / "dotnet" / "sdk" / "6.0.100"));
}

class PowerShellWegTest : public WegFixtur {
protected:
    PowerShellWegTest() : weg(http, ordner / "pwsh", "linux-x64") {}
    PowerShellWeg weg;
};

TEST_F(PowerShellWegTest, NimmtDasErsteStabileReleaseUndSeineSumme) {
    const std::string archiv = TarGz({{"pwsh", "#!/bin/sh\n"}});
    const std::string summe = Biete("github.com", "/pwsh-7.4.6.tar.gz", archiv);
    // The asterisk before the name is the binary mark of checksum lists and must not become part
    // of it. The name is also written in other case than the asset's, so the two have to match
    // regardless of case.
    Json("github.com", "/hashes.sha256", summe + " *powershell-7.4.6-linux-x64.tar.gz\n");
    // For "7.4" the search passes 7.5.0 as another line, 7.4.7, which has neither a prerelease
    // mark nor assets, and 7.4.8-rc.1 as a preview, and ends at 7.4.6.
    Json("api.github.com", "/repos/PowerShell/PowerShell/releases?per_page=50", R"([
        {"tag_name":"v7.5.0","prerelease":false},
        {"tag_name":"v7.4.7"},
        {"tag_name":"v7.4.8-rc.1","prerelease":true},
        {"tag_name":"v7.4.6","prerelease":false,"assets":[
           {"name":"PowerShell-7.4.6-Linux-X64.tar.gz","browser_download_url":"https://github.com/pwsh-7.4.6.tar.gz"},
           {"name":"hashes.sha256","browser_download_url":"https://github.com/hashes.sha256"}]}])");
    const auto w = (ordner / "pwsh").string();
    EXPECT_EQ(weg.InstallierenAsync("7.4", {}),
              "PowerShell 7.4.6 installiert nach " + w + "/7.4.6 (Aufruf: " + w + "/7.4.6/pwsh).");
    EXPECT_EQ(Meldung([&] { weg.InstallierenAsync("7.3", {}); }), "PowerShell 7.3 gibt es bei GitHub nicht (stabil).");
    // A full version is asked for directly by its tag instead of being searched in the list, so an
    // unknown one surfaces as the host's 404.
    EXPECT_EQ(Meldung([&] { weg.InstallierenAsync("7.4.9", {}); }),
              "https://api.github.com/repos/PowerShell/PowerShell/releases/tags/v7.4.9: 404");
}

}  // namespace
}  // namespace orvane::werkzeugwege
