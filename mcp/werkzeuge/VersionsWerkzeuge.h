#pragma once

// Version numbers of products, reserved by the central service instead of counted up by each
// chat: register a planned release (after checking with git that it contains origin/main and
// which other pending states it contains), confirm it before the first step that cannot be
// undone, report it built or aborted, show the state, and show or set the release trigger.

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mcp/werkzeuge/VersionsGit.h"
#include "mcp/werkzeuge/Werkzeugklasse.h"
#include "modell/arbeit/VersionsArt.h"
#include "modell/arbeit/Versionsstand.h"

namespace orvane::mcp {

class VersionsWerkzeuge : public Werkzeugklasse {
public:
    VersionsWerkzeuge(std::shared_ptr<kunde::DienstKundeMcp> kunde, ChatOrt ort, Wurzelquelle wurzel,
                      std::shared_ptr<const VersionsGit> git = std::make_shared<VersionsGit>());

    std::vector<Werkzeug> Alle() const override;

    std::string AnmeldenAsync(const std::optional<std::string>& produkt, const std::optional<std::string>& fassung,
                              const std::optional<std::string>& stand, const std::optional<std::string>& commit,
                              const std::optional<std::string>& aufgabe, bool pausieren, std::stop_token stop) const;
    // `art` is "ausliefern" or "erstellt".
    std::string SchrittAsync(const std::string& art, const std::optional<std::string>& produkt,
                             const std::optional<std::string>& commit, bool abgebrochen,
                             const std::optional<std::string>& nummer, std::stop_token stop) const;
    std::string StandAsync(const std::optional<std::string>& produkt, std::stop_token stop) const;
    std::string AnstossAsync(const std::optional<std::string>& produkt, const std::optional<std::string>& art,
                             std::stop_token stop) const;
    // Puts the waiting task into the prerequisites of the chat's task.
    std::string WartenAsync(const std::string& projekt, const std::string& aufgabe, const std::string& warteaufgabe,
                            std::stop_token stop) const;

    static std::string Beschreibe(std::vector<modell::Versionsstand> staende);
    static std::string Kopf(modell::VersionsArt art);
    static std::string K(const std::optional<std::string>& commit);

private:
    // The product's state: none for 204 (or another success without content), the no-right text
    // for 401 and 404; other failures raise.
    std::pair<std::optional<modell::Versionsstand>, std::optional<std::string>> VersionsstandAsync(
        const std::string& projekt, const std::string& produkt, std::stop_token stop) const;

    std::shared_ptr<const VersionsGit> git_;
};

}  // namespace orvane::mcp
