#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "modell/Datensatz.h"
#include "modell/bau/Bauschritt.h"
#include "modell/bau/FremdbauEingabe.h"
#include "modell/bau/RechnerAngebot.h"

namespace orvane::modell {

// Foreign builds: the tables of kinds, forms and targets, the check of an input that the MCP
// server and the building helper both run, and the exact command lines of every kind.
class Fremdbau {
public:
    static const std::vector<std::string>& Arten();
    static const std::vector<std::string>& Formen();
    static const std::vector<std::string>& Ziele();
    // Folder names left out when a source is packed (letter case ignored there).
    static const std::vector<std::string>& Ausgelassen();
    // Added at the end of every dotnet step.
    static const std::vector<std::string>& Bauschalter();
    // The docker arguments that clear the build context of a finished foreign build.
    static const std::vector<std::string>& DockerCacheLeeren();

    // "fremdbau-" followed by the kind.
    static std::string Regelname(std::string_view art);
    // The kind of a rule name "fremdbau-<art>", or null.
    static std::optional<std::string> Art(std::string_view regel);
    // The program a kind needs on the building computer; null for "vorschrift" and unknown kinds.
    static std::optional<std::string> Programm(std::string_view art);
    // "osx", "linux" or "windows" from the target's first part; null otherwise.
    static std::optional<std::string> System(std::string_view ziel);
    // "Arm64", "X64" or "X86" from a two-part target; null otherwise.
    static std::optional<std::string> Architektur(std::string_view ziel);

    // The input from its JSON text, or null when the text is blank, unreadable or refused by Pruefe.
    static std::optional<FremdbauEingabe> Lies(std::string_view art, std::optional<std::string_view> text);
    // Null for a valid input, otherwise the German message of the first rule that fails.
    static std::optional<std::string> Pruefe(std::string_view art, const FremdbauEingabe& e);

    // The command lines of a kind. `ausgabe` and `bau` are the output and build folders as the
    // steps see them, `abbild` the tag of the image that kind docker builds, `sauber` a clean npm
    // install. ArgumentFehler for a kind without fixed steps.
    static Liste<Bauschritt> Schritte(std::string_view art, const FremdbauEingabe& e, std::string_view ausgabe,
                                      std::string_view bau, std::string_view abbild, bool sauber);
    // The docker arguments that remove a built image.
    static std::vector<std::string> DockerAufraeumen(std::string_view abbild);
    // Compiler output without its quoted source lines (line-numbered "|" lines, "^" and "~"
    // markers), with a closing count; the text unchanged when nothing was dropped.
    static std::string OhneQuelltext(std::string_view text);
    // The folder that holds the build output on the building computer.
    static std::string Ausgabeordner(std::string_view art, const FremdbauEingabe& e, std::string_view quelle,
                                     std::string_view aus, std::string_view bau);
    // "<Name>-<Ziel>" with the extension of the form; null for forms whose results keep their names.
    static std::optional<std::string> Paketname(const FremdbauEingabe& e);

    // 1 to `hoechstens` ASCII letters, digits, "-", "." and "_", not beginning with "-" or ".".
    static bool Wort(std::optional<std::string_view> text, std::size_t hoechstens);
    // A relative path inside the source: 1 to 300 characters, no control character, no ":", not
    // beginning with "-", "/" or "\", no ".." segment.
    static bool Relativ(std::optional<std::string_view> pfad);

    // The sending side (FremdbauWahl.cpp).
    //
    // The computer that builds kind `art` for `eingabe`: the chosen offer, or else the German
    // reason why none fits; exactly one is set. `rechner` names the computer the agent asked for;
    // `besetzt` holds the computers already running an unfinished order of the project.
    using Wahl = std::pair<std::optional<RechnerAngebot>, std::optional<std::string>>;
    static Wahl Waehle(std::string_view art, const FremdbauEingabe& eingabe, const std::vector<RechnerAngebot>& angebote,
                       std::optional<std::string_view> rechner, const std::set<std::string>& besetzt);
    // The order input as the model JSON that the building helper reads back with Lies.
    static std::string Schreibe(const FremdbauEingabe& eingabe);
    // "fremdbau-" and 16 lower-case hexadecimal digits of 8 random bytes.
    static std::string NeuerQuellschluessel();
};

}  // namespace orvane::modell
