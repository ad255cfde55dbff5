#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "modell/Datensatz.h"
#include "modell/bau/Bauschritt.h"
#include "modell/bau/FremdbauEingabe.h"

namespace orvane::modell {

// How a foreign build is isolated: a Linux container run by docker without network, or the macOS
// sandbox with a generated profile. Builds texts and argument lists only; the runner starts them.
//
// Container layout: the host folder of the build is bound at /w; the source lies at /w/quelle,
// the build home at /w/heim, output and build folders at /w/aus and /w/bau.
class Fremdisolation {
public:
    // The built-in image per build kind.
    static const std::map<std::string, std::string>& Abbilder();
    // Paths below which the sandbox profile denies reading.
    static const std::vector<std::string>& Geschuetzt();
    // System services the sandbox never lets a build look up.
    static const std::vector<std::string>& Dienste();

    // The isolation kinds that the setting "fremd_isoliert" names: "docker" and "macos".
    static std::set<std::string> Arten(const std::optional<std::string>& text);
    // The image for a kind: a non-empty one from the setting "fremd_abbilder", else the built-in one.
    static std::optional<std::string> Abbild(std::string_view art, const Tabelle<std::string>& abbilder);
    // Whether the input builds in a Linux container on a computer of this processor architecture
    // ("Arm64", "X64").
    static bool Passt(std::string_view art, const FremdbauEingabe& e, std::string_view architektur);
    // Whether the input builds under the macOS sandbox on this computer.
    static bool PasstMacos(std::string_view art, const FremdbauEingabe& e, std::string_view architektur);
    // The steps of Fremdbau::Schritte; a docker image build runs with "--network=none".
    static Liste<Bauschritt> Schritte(std::string_view art, const FremdbauEingabe& e, std::string_view ausgabe,
                                      std::string_view bau, std::string_view abbild, bool sauber);

    // The docker arguments that run one step in a container without network, capabilities or
    // new privileges. ArgumentFehler when the host folder would break the --mount argument.
    static std::vector<std::string> DockerLauf(std::string_view abbild, const Bauschritt& schritt,
                                               std::string_view ordner, std::string_view benutzer,
                                               std::string_view name);
    // The docker arguments of a run that makes the bound folder writable for all.
    static std::vector<std::string> Freigeben(std::string_view abbild, std::string_view ordner,
                                              std::string_view benutzer, std::string_view name);

    // The sandbox profile for the work folder and the read-only folders (absolute paths).
    // ArgumentFehler with the message of Pfad for a bad path.
    static std::string SandboxProfil(std::string_view werk, const std::vector<std::string>& lesen);
    // The arguments of /usr/bin/sandbox-exec.
    static std::vector<std::string> SandboxLauf(std::string_view profil, std::string_view programm,
                                                const std::vector<std::string>& argumente);
    // The proper ancestors of an absolute path, nearest to the root first; never the root.
    static std::vector<std::string> Vorfahren(std::string_view pfad);
    // A checked absolute path for the profile, without trailing "/"; ArgumentFehler
    // "Ungültiger Pfad für das Sandbox-Profil: <p>".
    static std::string Pfad(std::string_view p);
    // The text in double quotes, unescaped (Pfad keeps quotes out).
    static std::string Text(std::string_view s);
};

}  // namespace orvane::modell
