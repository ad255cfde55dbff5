#pragma once

// The four tools of the conversation server: an ordinary conversation with Ulbo shows itself on
// the board as a pseudo-session of a conversation group, asks there, ends, and files a code fault
// as a BugFix task that an agent session on this computer is asked to fix.
//
// The group comes from `--gruppe`, else from the key's projects on first use, and is then kept
// for the process. How far each conversation has read its messages is kept across processes in
// the read-marks file, which is replaced through a temporary neighbour.

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "mcp/werkzeuge/Werkzeugklasse.h"

namespace orvane::mcp {

class GespraechsWerkzeuge : public Werkzeugklasse {
public:
    using Text_t = std::optional<std::string>;

    static constexpr std::string_view OhneGruppe =
        "Keine Gesprächsgruppe: in der Verwaltung des Steuerhofs ein Projekt gespraeche/<name> anlegen und dem "
        "Schlüssel dieses Rechners Schreibrecht geben.";
    static constexpr std::size_t Gezeigt = 13;

    GespraechsWerkzeuge(std::shared_ptr<kunde::DienstKundeMcp> kunde, std::string rechner,
                        std::filesystem::path lesemarken, std::optional<std::string> gruppe);

    std::vector<Werkzeug> Alle() const override;

    std::string MeldenAsync(const Text_t& titel, const Text_t& kennung, std::stop_token stop) const;
    std::string ZeichenAsync(const Text_t& kennung, std::string_view art, const Text_t& text,
                             std::stop_token stop) const;
    std::string FehlerAsync(const Text_t& projekt, const Text_t& titel, const Text_t& beschreibung,
                            const Text_t& kennung, std::stop_token stop) const;
    std::optional<std::string> GruppeAsync(std::stop_token stop) const;
    plattform::JsonWert Gelesen() const;
    void Speichere(const plattform::JsonWert& gelesen) const;
    static std::string Auftrag(std::string_view kennung, std::string_view titel, std::string_view beschreibung);
    static std::string Kuerze(std::string_view text, std::size_t laenge);

private:
    // Sends one sign of the conversation; true when the service accepted it.
    bool Sende(const std::string& gruppe, const std::string& ordner, const std::string& kennung,
               std::string_view art, std::shared_ptr<const plattform::JsonWert> daten, std::stop_token stop) const;

    std::string rechner_;
    std::filesystem::path lesemarken_;
    mutable std::mutex gruppeSperre_;
    mutable std::optional<std::string> gruppe_;
};

}  // namespace orvane::mcp
