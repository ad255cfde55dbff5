#pragma once

// The per-computer settings file steuerhof.json in the settings folder (application data joined
// with Orvane/Steuerhof). The setup program writes it; the helper, the MCP server, the watchdog and
// the setup program read it with `Lies` and share the immutable record. Keys are snake_case and
// matched exactly; numbers must be JSON numbers.

#include <filesystem>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modell/Datensatz.h"

namespace orvane::modell {
struct Bauvorschrift;
}

namespace orvane::kunde {

using modell::Liste;
using modell::Tabelle;

// One named connection to a chat-completion endpoint.
struct Anschluss {
    std::optional<std::string> Art{};
    std::optional<std::string> Adresse{};
    std::optional<std::string> Modell{};
    // The file that holds the endpoint's key.
    std::optional<std::string> SchluesselDatei{};

    ORVANE_DATENSATZ(Anschluss, Art, Adresse, Modell, SchluesselDatei)
    ORVANE_JSON_FORM(Einstellungen)
};

struct WerkzeugEinstellung {
    std::string Modus = "benutzer";
    bool Automatisch = false;

    ORVANE_DATENSATZ(WerkzeugEinstellung, Modus, Automatisch)
    ORVANE_JSON_FORM(Einstellungen)
};

struct HelferEinstellungen {
    static constexpr std::int32_t StandardPort = 47811;

    std::string Dienst{};
    std::string Schluessel{};
    std::optional<std::string> Rechner{};
    Tabelle<std::string> Repos{};
    std::optional<std::string> Claude{};
    std::int32_t Port = StandardPort;
    std::string RechteModus = "auto";
    // The string "alle" or a list of rule-name patterns; absent or null allows nothing.
    std::optional<plattform::JsonWert> Bauen{};
    Tabelle<std::string> GeheimnisOrte{};
    std::optional<std::string> Cowork{};
    Tabelle<Anschluss> Anschluesse{};
    std::optional<WerkzeugEinstellung> Werkzeuge{};
    Liste<std::string> ReinigenWurzeln{};
    std::optional<std::string> Ablage{};
    std::optional<std::string> FremdIsoliert{};
    Tabelle<std::string> FremdAbbilder{};
    std::optional<bool> FremdSpiegel{};
    // The project names of `repos` in the order of the file (the map itself is sorted); set by
    // the reader. None: the map's order.
    Liste<std::string> ReposFolge{};

    ORVANE_DATENSATZ(HelferEinstellungen, Dienst, Schluessel, Rechner, Repos, Claude, Port, RechteModus, Bauen,
                     GeheimnisOrte, Cowork, Anschluesse, Werkzeuge, ReinigenWurzeln, Ablage, FremdIsoliert,
                     FremdAbbilder, FremdSpiegel, ReposFolge)
    ORVANE_BERECHNET(RechnerName(), BautFremdIsoliert(), BautFremdMacos(), BautFremd(), SpiegeltFremd())
    ORVANE_JSON_FORM(Einstellungen)
    ORVANE_JSON_NAMEN(GeheimnisOrte = geheimnisorte)
    ORVANE_VERDECKT(Schluessel)
    ORVANE_NICHT_IN_JSON(ReposFolge)

    // `Rechner` unless blank, otherwise the machine name.
    std::string RechnerName() const;
    bool BautFremdIsoliert() const;
    bool BautFremdMacos() const;
    bool BautFremd() const { return BautFremdIsoliert() || BautFremdMacos(); }
    bool SpiegeltFremd() const { return !FremdSpiegel || *FremdSpiegel; }

    // The folders of `repos` in the order of the settings file.
    std::vector<std::string> RepoOrdnerInFolge() const;
    // The same with each project name: (project, folder).
    std::vector<std::pair<std::string, std::string>> ReposInFolge() const;

    bool DarfBauen(std::string_view vorschrift) const;
    // Allowed by the rule's own name or by any name of its `FreigabeWie`.
    bool DarfBauen(const modell::Bauvorschrift& vorschrift) const;
    // "web*" matches names beginning with "web"; a lone "*" matches nothing; otherwise equality.
    static bool Passt(std::string_view muster, std::string_view name);

    // The settings folder: application data joined with Orvane/Steuerhof.
    static std::filesystem::path Ordner();
    // Reads and checks the file; the German messages name its path. A missing file raises
    // EinAusgabeFehler, a bad value UngueltigeDaten, malformed JSON the reader's JsonFehler.
    static HelferEinstellungen Lies(const std::filesystem::path& datei);
    // The same checks on the file's text; `pfad` is only named in the messages.
    static HelferEinstellungen AusText(std::string_view text, const std::string& pfad);
};

}  // namespace orvane::kunde
