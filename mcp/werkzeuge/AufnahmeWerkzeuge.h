#pragma once

// Admission of new computers: the agent lists the requests, approves one with the rights its
// key receives, or refuses one. An approval needs the request's code as the operator read it on
// the new computer; a code that does not match sends nothing.

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "mcp/werkzeuge/Werkzeugklasse.h"
#include "modell/austausch/AufnahmeStand.h"
#include "modell/austausch/Aufnahmezeile.h"

namespace orvane::mcp {

class AufnahmeWerkzeuge : public Werkzeugklasse {
public:
    static constexpr std::size_t Hoechstens = 10;

    explicit AufnahmeWerkzeuge(std::shared_ptr<kunde::DienstKundeMcp> kunde);

    std::vector<Werkzeug> Alle() const override;

    std::string ListeAsync(std::stop_token stop) const;
    std::string FreigebenAsync(const std::optional<std::string>& id, const std::optional<std::string>& code,
                               const std::optional<std::string>& rechte, const std::optional<std::string>& name,
                               std::stop_token stop) const;
    std::string AblehnenAsync(const std::optional<std::string>& id, const std::optional<std::string>& grund,
                              std::stop_token stop) const;

    // The state as a word; values beyond the known ones are "verfallen".
    static std::string Wort(modell::AufnahmeStand stand);

private:
    std::vector<modell::Aufnahmezeile> AntraegeAsync(std::stop_token stop) const;
    // Invalid operation and malformed JSON answer with their message; nothing is shortened.
    static std::string Sicher(const Handler& handler);
};

}  // namespace orvane::mcp
