/*
 * Pins down how a foreign build is confined, either in a Docker container or by a macOS sandbox
 * profile. The tests first cover which kinds are switched on and which image is used, then which
 * build fits which confinement, and last the exact argument lists and profile text. Lists and
 * texts are compared whole, so a changed option, rule or order in the production code has to be
 * repeated here. Refused input is checked through MeldungVon, which turns the exception into its
 * message.
 */
#include "modell/bau/Fremdisolation.h"

#include <gtest/gtest.h>

#include "plattform/Fehler.h"

namespace orvane::modell {

namespace {

FremdbauEingabe Eingabe(std::string ziel, std::string form = "zip", bool aot = false) {
    return FremdbauEingabe{.Ziel = std::move(ziel), .Form = std::move(form), .Name = "app", .Aot = aot};
}

// Only ArgumentFehler is caught; another exception type leaves the helper and fails the test. The
// fixed text for a call that throws nothing makes a missing refusal show up as a plain mismatch.
std::string MeldungVon(const std::function<void()>& aufruf) {
    try {
        aufruf();
    } catch (const plattform::ArgumentFehler& f) {
        return f.Meldung();
    }
    return "(kein Fehler)";
}

}  // namespace

TEST(Fremdisolation, KindsAndImages) {
    // Entries are trimmed, the empty one between the two commas is skipped, and the unknown podman
    // is dropped without an error.
    EXPECT_EQ(Fremdisolation::Arten(" docker ,macos,, podman"), (std::set<std::string>{"docker", "macos"}));
    // Kinds are matched with regard to case, so Docker counts as unknown.
    EXPECT_TRUE(Fremdisolation::Arten("Docker").empty());
    EXPECT_TRUE(Fremdisolation::Arten(std::nullopt).empty());

    // An empty entry in the table counts as not set and yields the built-in image.
    EXPECT_EQ(Fremdisolation::Abbild("dotnet", TabelleVon<std::string>({{"dotnet", ""}})),
              "mcr.microsoft.com/dotnet/sdk:10.0");
    EXPECT_EQ(Fremdisolation::Abbild("dotnet", TabelleVon<std::string>({{"dotnet", "eigen/sdk:9"}})), "eigen/sdk:9");
    EXPECT_EQ(Fremdisolation::Abbild("npm", nullptr), "node:22");
    // cmake has no built-in image, so without a configured one the result is empty.
    EXPECT_FALSE(Fremdisolation::Abbild("cmake", nullptr));
    EXPECT_EQ(Fremdisolation::Abbild("cmake", TabelleVon<std::string>({{"cmake", "eigen/cmake"}})), "eigen/cmake");
}

TEST(Fremdisolation, WhatFitsWhere) {
    // One row is given to both Passt and PasstMacos; container and macos hold the answer expected
    // from each.
    struct Fall {
        const char* art;
        FremdbauEingabe e;
        // Architecture of the building computer. Its case does not matter: arm64 and X64 both
        // match their targets in the rows below.
        const char* architektur;
        bool container;
        bool macos;
    };
    auto mitSchluessel = Eingabe("linux-x64");
    mitSchluessel.Schluessel = "fremdbau-k";
    // Without AOT, dotnet builds across systems and architectures: win-x64 fits a container on
    // Arm64, and osx-x64 fits both confinements there. With AOT the architecture must match, so
    // linux-arm64 on X64 fits neither while linux-x64 on X64 fits the container. The npm row with
    // a Schluessel fits neither, and so does the vorschrift row.
    const Fall faelle[] = {
        {"npm", Eingabe("win-x64"), "X64", true, false},
        {"cargo", Eingabe("linux-arm64"), "X64", false, false},
        {"cargo", Eingabe("linux-arm64"), "arm64", true, false},
        {"docker", Eingabe("linux-arm64", "abbild"), "X64", true, false},
        {"docker", Eingabe("osx-arm64", "abbild"), "Arm64", false, false},
        {"dotnet", Eingabe("win-x64"), "Arm64", true, false},
        {"dotnet", Eingabe("linux-arm64", "zip", true), "X64", false, false},
        {"dotnet", Eingabe("linux-x64", "zip", true), "X64", true, false},
        {"dotnet", Eingabe("osx-x64"), "Arm64", true, true},
        {"dotnet", Eingabe("osx-x64", "zip", true), "Arm64", false, false},
        {"dotnet", Eingabe("osx-arm64", "zip", true), "Arm64", false, true},
        {"npm", Eingabe("osx-arm64", "dmg"), "Arm64", false, true},
        {"cmake", Eingabe("osx-arm64"), "X64", false, false},
        {"cmake", Eingabe("osx-arm64"), "Arm64", false, true},
        {"npm", mitSchluessel, "X64", false, false},
        {"vorschrift", Eingabe("osx-arm64"), "Arm64", false, false},
    };
    for (std::size_t i = 0; i < std::size(faelle); ++i) {
        const auto& f = faelle[i];
        EXPECT_EQ(Fremdisolation::Passt(f.art, f.e, f.architektur), f.container) << "Fall " << i;
        EXPECT_EQ(Fremdisolation::PasstMacos(f.art, f.e, f.architektur), f.macos) << "Fall " << i;
    }
}

TEST(Fremdisolation, ContainerArguments) {
    auto e = Eingabe("linux-x64", "abbild");
    auto schritte = Fremdisolation::Schritte("docker", e, "/w/aus", "/w/bau", "fb-7", false);
    // This must stop the test on a wrong count, because at(1) below would throw.
    ASSERT_EQ(schritte->size(), 2u);
    // The target linux-x64 becomes the platform linux/x64. The tag fb-7 ties the two steps
    // together: build sets it, and save writes the image of that tag to a file named after Name
    // and Ziel.
    EXPECT_EQ(*schritte->at(0).Argumente, (std::vector<std::string>{"build", "--network=none", "--no-cache",
                                                                     "--platform", "linux/x64", "-t", "fb-7", "."}));
    EXPECT_EQ(*schritte->at(1).Argumente,
              (std::vector<std::string>{"save", "-o", "/w/aus/app-linux-x64.tar", "fb-7"}));
    auto npm = Fremdisolation::Schritte("npm", e, "/w/aus", "/w/bau", "", false);
    EXPECT_EQ(npm->at(0).Argumente->front(), "install");

    // The folder mixes a backslash with a trailing slash on purpose; the working directory below
    // must come out as /w/quelle/src/app.
    Bauschritt schritt{.Programm = "dotnet", .Argumente = TexteVon({"publish", "-c", "Release"}), .Ordner = "src\\app/"};
    // Order matters to docker: what stands before the image is an option of run, what follows is
    // the command inside the container. The home folder and the package caches point below /w, the
    // mounted host folder.
    EXPECT_EQ(Fremdisolation::DockerLauf("mcr.microsoft.com/dotnet/sdk:10.0", schritt, "/var/fb/7", "65534:65534", "fb-7"),
              (std::vector<std::string>{
                  "run", "--rm", "--pull=never", "--name=fb-7", "--network=none", "--cap-drop=ALL", "--security-opt=no-new-privileges",
                  "--pids-limit=4096", "--memory=8g", "--user=65534:65534", "--mount",
                  "type=bind,source=/var/fb/7,target=/w", "--workdir=/w/quelle/src/app", "--env=HOME=/w/heim",
                  "--env=DOTNET_CLI_HOME=/w/heim", "--env=NUGET_PACKAGES=/w/heim/nuget",
                  "--env=npm_config_cache=/w/heim/npm", "--env=CARGO_HOME=/w/heim/cargo",
                  "--env=DOTNET_CLI_TELEMETRY_OPTOUT=1", "--env=DOTNET_NOLOGO=1", "mcr.microsoft.com/dotnet/sdk:10.0",
                  "dotnet", "publish", "-c", "Release"}));
    for (const char* ordner : {".", ""}) {
        schritt.Ordner = ordner;
        // Index 12 is the place of --workdir in the list above; an option added before it shifts
        // this number.
        EXPECT_EQ(Fremdisolation::DockerLauf("a", schritt, "/f", "u", "n")[12], "--workdir=/w/quelle");
    }
    // The suffix -frei keeps this container's name apart from that of the build. The capital X
    // grants execute only on folders and on files that are already executable.
    EXPECT_EQ(Fremdisolation::Freigeben("node:22", "/var/fb/7", "0:0", "fb-7"),
              (std::vector<std::string>{"run", "--rm", "--pull=never", "--name=fb-7-frei", "--network=none", "--user=0:0", "--mount",
                                        "type=bind,source=/var/fb/7,target=/w", "node:22", "chmod", "-R", "a+rwX",
                                        "/w"}));
}

// A comma or quote in the host folder would add fields of its own to --mount.
TEST(Fremdisolation, HostFoldersCannotInjectMountOptions) {
    Bauschritt schritt{.Programm = "npm", .Argumente = TexteVon({"ci"}), .Ordner = "."};
    // The last folder holds no forbidden character but is empty, and it is refused with the same
    // message.
    for (const char* ordner : {"/tmp/x,source=/,target=/w", "/tmp/\"x\"", "/tmp/a\nb", ""}) {
        auto meldung = MeldungVon([&] { Fremdisolation::DockerLauf("node:22", schritt, ordner, "u", "n"); });
        EXPECT_EQ(meldung, "Der Ordner des Fremdbaus taugt nicht für den Container (ohne Komma, "
                           "Anführungszeichen und Steuerzeichen): " + std::string(ordner));
        EXPECT_NE(MeldungVon([&] { Fremdisolation::Freigeben("node:22", ordner, "u", "n"); }), "(kein Fehler)");
    }
}

TEST(Fremdisolation, SandboxProfile) {
    // In a sandbox profile the last matching rule wins. The broad denials therefore stand in this
    // head, and the narrower permissions have to follow them.
    const std::string kopf =
        "(version 1)\n"
        "(allow default)\n"
        "(deny network*)\n"
        "(allow network-bind network-inbound (local unix-socket (subpath \"/Users/a/tmp/werk\")))\n"
        "(allow network-outbound (remote unix-socket (subpath \"/Users/a/tmp/werk\")))\n"
        "(deny job-creation)\n"
        "(deny appleevent-send)\n"
        "(deny mach-lookup (global-name \"com.apple.SecurityServer\") (global-name \"com.apple.securityd.xpc\") "
        "(global-name \"com.apple.security.agent\") (global-name \"com.apple.security.authhost\") (global-name "
        "\"com.apple.secd\") (global-name \"com.apple.pasteboard.1\") (global-name "
        "\"com.apple.coreservices.launchservicesd\") (global-name \"com.apple.lsd.mapdb\") (global-name "
        "\"com.apple.lsd.modifydb\") (global-name \"com.apple.lsd.open\") (global-name "
        "\"com.apple.coreservices.appleevents\") (global-name \"com.apple.windowserver.active\") (global-name "
        "\"com.apple.tccd\") (global-name \"com.apple.tccd.system\"))\n"
        "(deny signal)\n"
        "(allow signal (target same-sandbox))\n"
        "(deny process-info* (target others))\n"
        "(deny file-write*)\n"
        "(deny file-read* (subpath \"/Users\") (subpath \"/private/var/folders\") (subpath \"/private/var/root\") "
        "(subpath \"/private/tmp\") (subpath \"/Library/Keychains\") (subpath \"/Network\") (subpath \"/Volumes\") "
        "(subpath \"/Library/Application Support/Orvane\"))\n";
    // This comes last so that it reopens the work folder, which lies below the denied /Users.
    const std::string schluss =
        "(allow file-read* file-write* (subpath \"/Users/a/tmp/werk\"))\n"
        "(allow file-write* (literal \"/dev/null\") (literal \"/dev/zero\") (literal \"/dev/dtracehelper\") "
        "(regex #\"^/dev/tty\") (regex #\"^/dev/fd/\"))\n";
    // The trailing slash of the work folder is dropped. Its parent folders get metadata access
    // only, each as a literal, which does not extend to what lies below them.
    EXPECT_EQ(Fremdisolation::SandboxProfil("/Users/a/tmp/werk/", {}),
              kopf + "(allow file-read-metadata (literal \"/Users\") (literal \"/Users/a\") (literal \"/Users/a/tmp\"))\n" +
                  schluss);

    // /opt/sdk/ and /opt/sdk become one entry, and the read folders come out sorted. The parents
    // /Users and /Users/a of the second folder are already listed, so only /opt is added.
    auto mitLesen = Fremdisolation::SandboxProfil("/Users/a/tmp/werk", {"/opt/sdk/", "/Users/a/.nuget", "/opt/sdk"});
    EXPECT_EQ(mitLesen, kopf +
                            "(allow file-read-metadata (literal \"/Users\") (literal \"/Users/a\") (literal "
                            "\"/Users/a/tmp\") (literal \"/opt\"))\n"
                            "(allow file-read* (subpath \"/Users/a/.nuget\") (subpath \"/opt/sdk\"))\n" +
                            schluss);

    EXPECT_EQ(MeldungVon([] { Fremdisolation::SandboxProfil("/x/../y", {}); }),
              "Ungültiger Pfad für das Sandbox-Profil: /x/../y");
    // Paths end up inside quoted strings of the profile, where a quote or backslash would change
    // the meaning. The root itself is refused too, also when written as two slashes.
    for (const char* p : {"/", "x/y", "/a\"b", "/a\\b", "/a\tb", "//"})
        EXPECT_EQ(MeldungVon([&] { Fremdisolation::Pfad(p); }), "Ungültiger Pfad für das Sandbox-Profil: " + std::string(p));
    // Read folders go through the same check as the work folder, which is valid here.
    EXPECT_EQ(MeldungVon([] { Fremdisolation::SandboxProfil("/w", {"relativ"}); }),
              "Ungültiger Pfad für das Sandbox-Profil: relativ");

    // Parents run from the outermost inwards, without the root and without the path itself.
    EXPECT_EQ(Fremdisolation::Vorfahren("/a/b/c"), (std::vector<std::string>{"/a", "/a/b"}));
    EXPECT_TRUE(Fremdisolation::Vorfahren("/a").empty());
    EXPECT_EQ(Fremdisolation::SandboxLauf("(version 1)", "/usr/bin/make", {"-j4"}),
              (std::vector<std::string>{"-p", "(version 1)", "/usr/bin/make", "-j4"}));
}

}  // namespace orvane::modell
