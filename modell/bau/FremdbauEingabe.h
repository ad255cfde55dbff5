#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The job input of one foreign build: written by the MCP server, stored with the build order
// "fremdbau-<art>" and read by the building helper. Missing JSON members take the defaults, so an
// input without "signieren" signs and one without "zeitlimitMinuten" has 60 minutes.
struct FremdbauEingabe {
    // One of Fremdbau::Ziele.
    std::string Ziel{};
    // One of Fremdbau::Formen.
    std::string Form{};
    std::string Name{};
    // Store key of the sealed source in the sender's drop store ("fremdbau-…").
    std::string Quelle{};
    std::string QuelleRechner{};
    std::string QuelleSha256{};
    std::int64_t QuelleGroesse = 0;
    // Relative to the source folder: the project or solution (dotnet), Cargo.toml (cargo), the
    // source folder (cmake) or the folder the steps run in (npm, docker).
    std::optional<std::string> Projekt{};
    std::string Konfiguration = "Release";
    bool Aot = false;
    bool Einzeldatei = false;
    // Output folder relative to the source folder, instead of the kind's default.
    std::optional<std::string> Ausgabe{};
    // Form "datei": the output file that is returned.
    std::optional<std::string> Datei{};
    // Kind "vorschrift": the build rule of the source's steuerhof-vorschriften.json.
    std::optional<std::string> Vorschrift{};
    bool Signieren = true;
    // Windows signing: the program name at the certificate authority.
    std::optional<std::string> Programm{};
    std::int32_t ZeitlimitMinuten = 60;
    // An own signing key that travels sealed and apart from the source.
    std::optional<std::string> Schluessel{};
    std::optional<std::string> SchluesselSha256{};
    std::int64_t SchluesselGroesse = 0;
    // "pkcs12" or "gpg".
    std::optional<std::string> SchluesselArt{};
    // Code from outside: builds only in a container and is never signed with the system's keys.
    bool FremderCode = false;
    // Serves a foreign order of a foreign PC.
    bool Extern = false;

    ORVANE_DATENSATZ(FremdbauEingabe, Ziel, Form, Name, Quelle, QuelleRechner, QuelleSha256, QuelleGroesse, Projekt,
                     Konfiguration, Aot, Einzeldatei, Ausgabe, Datei, Vorschrift, Signieren, Programm,
                     ZeitlimitMinuten, Schluessel, SchluesselSha256, SchluesselGroesse, SchluesselArt, FremderCode,
                     Extern)
};

}  // namespace orvane::modell
