#pragma once

// The vendor hosts that the tool ways may contact at all, by vendor and role. It is a setting: a
// program may fix other names once at start (`Werkzeugarchiv::LegeFest`); the defaults name the
// vendors' current hosts. `Weiterleitungen` holds the hosts that the vendors' downloads redirect
// to (GitHub's release assets), since every redirect target is checked like the address itself.

#include <string>
#include <vector>

namespace orvane::werkzeugwege {

struct Herstellerhosts {
    std::string DotnetMetadaten = "builds.dotnet.microsoft.com";
    std::string DotnetSpeicher = "dotnetcli.blob.core.windows.net";
    std::string DotnetCdn = "dotnetcli.azureedge.net";
    std::string Node = "nodejs.org";
    std::string GitHubApi = "api.github.com";
    std::string GitHub = "github.com";
    std::string VsCodeUpdate = "update.code.visualstudio.com";
    std::string VsCodeDownload = "vscode.download.prss.microsoft.com";
    std::string VsCodeCdn = "az764295.vo.msecnd.net";
    std::string NuGet = "api.nuget.org";
    std::string Adoptium = "api.adoptium.net";
    std::string Go = "go.dev";
    std::string GoogleDownload = "dl.google.com";
    std::string Rust = "static.rust-lang.org";
    std::string OracleJava = "javadl.oracle.com";
    std::string OracleDownload = "download.oracle.com";
    std::string Eigene1 = "download.orvane.de";
    std::string Eigene2 = "updates.orvane.de";
    std::string Arduino = "downloads.arduino.cc";
    std::string GoogleSpeicher = "storage.googleapis.com";
    std::vector<std::string> Weiterleitungen = {"objects.githubusercontent.com",
                                                "release-assets.githubusercontent.com"};

    // Every allowed host, the twenty roles first.
    std::vector<std::string> Liste() const {
        std::vector<std::string> alle = {DotnetMetadaten, DotnetSpeicher, DotnetCdn, Node, GitHubApi,
                                         GitHub, VsCodeUpdate, VsCodeDownload, VsCodeCdn, NuGet,
                                         Adoptium, Go, GoogleDownload, Rust, OracleJava,
                                         OracleDownload, Eigene1, Eigene2, Arduino, GoogleSpeicher};
        alle.insert(alle.end(), Weiterleitungen.begin(), Weiterleitungen.end());
        return alle;
    }
};

}  // namespace orvane::werkzeugwege
