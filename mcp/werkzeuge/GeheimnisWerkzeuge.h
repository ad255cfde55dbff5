#pragma once

// Security-relevant files between the operator's computers, end to end encrypted: request one
// from another computer, send one, show the keys and transfers, confirm another computer's key.
// The tools never read or print a secret's content for the agent; a sent file is read whole,
// sealed for the receiver's published key and its plain bytes wiped.
//
// A file is sealed only for a key the operator confirmed (geheimnis_vertrauen), also for the
// inbox "eingang": a key seen for the first time is pinned unconfirmed and may be the service's
// own, so sending waits for the comparison of fingerprints.

#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "kunde/HelferEinstellungen.h"
#include "mcp/werkzeuge/Werkzeugklasse.h"
#include "modell/austausch/Geheimnis.h"
#include "modell/austausch/RechnerSchluessel.h"

namespace orvane::mcp {

class GeheimnisWerkzeuge : public Werkzeugklasse {
public:
    using Text_t = std::optional<std::string>;

    static constexpr std::int64_t GroessteDatei = 10 * 1024 * 1024;
    static constexpr std::size_t Uebertragungen = 6;

    GeheimnisWerkzeuge(std::shared_ptr<kunde::DienstKundeMcp> kunde,
                       std::optional<kunde::HelferEinstellungen> einstellungen, std::filesystem::path ordner);

    std::vector<Werkzeug> Alle() const override;

    std::string AnfordernAsync(const Text_t& rechner, const Text_t& quelle, const Text_t& name, const Text_t& ziel,
                               const Text_t& ueberschreiben, std::stop_token stop) const;
    std::string SendenAsync(const Text_t& rechner, const Text_t& datei, const Text_t& ziel,
                            const Text_t& ueberschreiben, std::stop_token stop) const;
    std::string StandAsync(const Text_t& id, std::stop_token stop) const;
    std::string VertrauenAsync(const Text_t& rechner, const Text_t& fingerabdruck, std::stop_token stop) const;

    // "<Id 8> <Von>→<An> [<Quelle>/]<Name> → <Ziel>: <Zustand>[ (Rückfrage)][, SHA-256 <16>…]".
    static std::string Zeile(const modell::Geheimnis& geheimnis);

private:
    const kunde::HelferEinstellungen& Einstellungen() const;
    std::string Eigener() const;
    std::optional<modell::RechnerSchluessel> SchluesselVon(const std::string& rechner, std::stop_token stop) const;
    static std::string Sicher(const Handler& handler);

    std::optional<kunde::HelferEinstellungen> einstellungen_;
    std::filesystem::path ordner_;
};

}  // namespace orvane::mcp
