#pragma once

// The tools with which a chat shapes the work of the other chats: wishes for this system
// ("SW." and a number; each starts a chat of its own on the recipient's computer unless it is
// for later), the recipient of all wishes ("SW.0"), urgencies, and pauses of other chats. Five
// tools; their texts stand in one table in WunschWerkzeuge.cpp. Answers are never shortened.

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "mcp/werkzeuge/Werkzeugklasse.h"
#include "modell/arbeit/Aufgabe.h"

namespace orvane::mcp {

class WunschWerkzeuge : public Werkzeugklasse {
public:
    using Text_t = std::optional<std::string>;

    static constexpr std::string_view OhneSitzung = "Sitzung unbekannt: läuft der Steuerhof-Helfer?";
    static constexpr std::string_view PausenAelter =
        "Pausen: der Steuerhof-Dienst ist älter (ab der nächsten Fassung).";

    WunschWerkzeuge(std::shared_ptr<kunde::DienstKundeMcp> kunde, ChatOrt ort, Wurzelquelle wurzel = {});

    std::vector<Werkzeug> Alle() const override;

    // ---- Wishes ----
    std::string WunschAsync(const Text_t& titel, const Text_t& beschreibung, std::stop_token stop,
                            const Text_t& dringlichkeit) const;
    std::int64_t NaechsteNummerAsync(const std::string& projekt, const std::vector<modell::Aufgabe>& wuensche,
                                     std::stop_token stop) const;
    static std::string Auftrag(std::string_view kennung, std::string_view titel, std::string_view beschreibung,
                               std::string_view von);
    struct Empfaenger {
        std::string Chat;
        std::string Rechner;
    };
    static std::optional<Empfaenger> EmpfaengerAus(const Text_t& verweis);
    std::string EintragenAsync(std::stop_token stop) const;
    // Records one urgency mark; also used by the ticket tool.
    static std::string SetzenAsync(const plattform::Http& client, const std::string& projekt,
                                   std::string_view kennung, std::string_view stufe, std::string_view von,
                                   std::stop_token stop);
    static std::string Kurz(std::string_view text);

    // ---- Urgencies and pauses ----
    std::string DringlichkeitAsync(const Text_t& aufgabe, const Text_t& stufe, const Text_t& erinnernMinuten,
                                   std::stop_token stop) const;
    std::string PausierenAsync(const Text_t& ziel, const Text_t& grund, const Text_t& minuten,
                               const Text_t& auftraege, std::stop_token stop) const;
    std::string FortsetzenAsync(const Text_t& nr, std::stop_token stop) const;

private:
    // "chat:" and the short session, or this computer's name.
    std::string Von(const std::optional<std::string>& sitzung) const;
};

}  // namespace orvane::mcp
