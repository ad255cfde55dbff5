#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/arbeit/FragenBeitrag.h"
#include "modell/arbeit/FragenStand.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// A question that a chat put on the central service's board instead of waiting for the operator.
struct Frage {
    // The number by which the operator and the chats refer to the question.
    std::int64_t Nr = 0;
    std::string Projekt{};
    std::string Chat{};
    std::string Rechner{};
    // As the central service names it; passed on uninterpreted.
    std::string Art{};
    std::optional<std::string> Aufgabe{};
    std::string Text{};
    Liste<std::string> Vorschlaege{};
    FragenStand Stand{};
    // The contributions after the question, in the order written.
    Liste<FragenBeitrag> Beitraege{};
    plattform::DatumZeit Gestellt{};
    plattform::DatumZeit Geaendert{};
    // Git branch of the asking chat.
    std::optional<std::string> Zweig{};

    ORVANE_DATENSATZ(Frage, Nr, Projekt, Chat, Rechner, Art, Aufgabe, Text, Vorschlaege, Stand, Beitraege, Gestellt,
                     Geaendert, Zweig)
    ORVANE_BERECHNET(Offen(), LetzteAntwort())

    // Still waiting for someone: the operator or the chat.
    bool Offen() const { return Stand == FragenStand::WartetAufUlbo || Stand == FragenStand::WartetAufChat; }

    // The text of the operator's latest contribution, null when the operator wrote none.
    std::optional<std::string> LetzteAntwort() const {
        if (!Beitraege) return std::nullopt;
        for (auto it = Beitraege->rbegin(); it != Beitraege->rend(); ++it)
            if (it->VonUlbo) return it->Text;
        return std::nullopt;
    }
};

}  // namespace orvane::modell
