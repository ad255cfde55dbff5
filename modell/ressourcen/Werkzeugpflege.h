#pragma once

// The rules of tool care that the helper, the installer and the MCP server share: the reader of
// the signed tool catalogue "steuerhof-werkzeuge.json", the version rules (valid requests,
// versions in a query's output, matches, ordering, .NET SDK roll-forward, the versions that a
// repository's own files ask for) and the inputs of tool orders.
//
// Whole-text patterns here use "^…$" in which "$" also matches just before one line feed that
// ends the text, so a value followed by a single final line feed passes. All functions are pure
// and may be called from any thread.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "modell/Datensatz.h"
#include "modell/ressourcen/Geraetekatalog.h"
#include "modell/ressourcen/Werkzeugkatalog.h"
#include "plattform/Json.h"

namespace orvane::modell {

class Werkzeugpflege {
public:
    // ---- Tool catalogue ----

    static constexpr std::string_view Dateiname = "steuerhof-werkzeuge.json";

    // Parses and checks the whole file. UngueltigeDaten with the German message of the first
    // failing rule; JsonFehler where a command element is neither text nor null. `Text` and
    // `Signatur` of the result are null: the reading caller sets them.
    static Werkzeugkatalog Lies(std::string_view text);

    // The catalogue extended by the computer's device catalogue: a tool of the same name gets the
    // device entry (and its way, when it has none); other device entries are appended as tools of
    // their own. The same catalogue when there is nothing to merge.
    static Werkzeugkatalog MitGeraeten(const Werkzeugkatalog& katalog, const std::optional<Geraetekatalog>& geraete,
                                       std::string_view system);

    // The repository folders that the in-repository checks name in their arguments, sorted.
    static std::vector<std::string> RepoOrdner(const Werkzeugkatalog& katalog);

    // Ways of the device-tool installers, which always run in the user's account.
    static const std::set<std::string>& Benutzerwege();

    // Steps of the reader.
    // A command map per system name: "alle" fills the systems that have no command yet, a
    // system's own member always wins. Empty when the key is missing or no object.
    static Tabelle<modell::Liste<std::string>> Befehle(const plattform::JsonWert& objekt, std::string_view schluessel,
                                               std::string_view praefix);
    static std::optional<ClaudeSoll> Claude(const plattform::JsonWert& wurzel);
    // The named member when it is an array, else an empty array.
    static const plattform::JsonWert& Liste(const plattform::JsonWert& objekt, std::string_view schluessel);
    // "github:owner/repo" or "repo:" and a relative folder without ".", ".." or empty segments.
    static bool GueltigeQuelle(std::optional<std::string_view> quelle);
    // The catalogue's name pattern: a small letter or digit, then up to 79 of a-z 0-9 . _ @ : -.
    static bool GueltigerName(std::optional<std::string_view> name);

    // ---- Versions ----

    // "neueste", or 1 to 40 characters of digits, letters, ".", "+", "-" starting with a digit and
    // without "..".
    static bool GueltigeFassung(std::optional<std::string_view> text);
    // The versions in a query's output: per line the first version-like run, repeats dropped.
    static std::vector<std::string> Fassungen(std::string_view ausgabe);
    // The version equals the request or begins with it followed by ".".
    static bool Passt(std::string_view fassung, std::string_view wunsch);
    // Numeric comparison piece by piece; a release is newer than a pre-release of the same
    // numbers, two pre-releases are never compared.
    static bool Neuer(std::string_view a, std::string_view b);

    struct SdkTeile {
        bool Gefunden = false;
        std::int32_t Major = 0;
        std::int32_t Minor = 0;
        std::int32_t Patch = 0;

        ORVANE_DATENSATZ(SdkTeile, Gefunden, Major, Minor, Patch)
    };
    // Exactly three dot-separated whole numbers.
    static SdkTeile Teile(std::string_view text);
    // Whether one installed SDK meets the request under the roll-forward policy (null:
    // "latestPatch"); unknown policies are met by nothing.
    static bool DotnetErfuellt(std::string_view soll, std::optional<std::string_view> rollForward,
                               const std::vector<std::string>& installiert);

    struct Bedarf {
        bool Gefunden = false;
        // A valid request other than "neueste" when found.
        std::optional<std::string> Fassung{};
        // Only for global.json: "rollForward" as written.
        std::optional<std::string> RollForward{};

        ORVANE_DATENSATZ(Bedarf, Gefunden, Fassung, RollForward)
    };
    // The version that a repository file asks for: ".nvmrc", ".node-version", ".python-version",
    // "go.mod", "pom.xml", "rust-toolchain.toml" or "global.json" (read leniently).
    static Bedarf BedarfAus(std::string_view datei, std::string_view inhalt);

    // ---- Tool orders ----

    // The eight order kinds of tool care, matched exactly.
    static bool IstAuftrag(std::optional<std::string_view> art);

    struct Eingabe {
        bool Ok = false;
        std::optional<std::string> Werkzeug{};
        std::optional<std::string> Fassung{};

        ORVANE_DATENSATZ(Eingabe, Ok, Werkzeug, Fassung)
    };
    // "werkzeug fassung" or "werkzeug fassung fremd", words split at single blanks.
    static Eingabe EingabeLesen(std::optional<std::string_view> eingabe);
    static bool Fremd(std::optional<std::string_view> eingabe);

    struct AdminEnde {
        bool Ok = false;
        bool Programm = false;
        bool Werkzeuge = false;

        ORVANE_DATENSATZ(AdminEnde, Ok, Programm, Werkzeuge)
    };
    // The words "programm" and "werkzeuge" in any number and order; anything else is not ok.
    static AdminEnde AdminBeendenLesen(std::optional<std::string_view> eingabe);
};

}  // namespace orvane::modell
