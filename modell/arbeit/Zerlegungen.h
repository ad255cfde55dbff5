#pragma once

// Reading an AI's decomposition answer. The answer lists the proposed tickets in blocks:
//
//   === Ticket 1
//   titel: Export bauen
//   aufwand: mittel
//   dateien: src/a.cs, src/b.cs
//   braucht: 6s.3
//   fertig: Test Export grün
//   beschreibung: first line
//   further lines, all of them description, up to the next block
//   === Ende
//
// Keywords are matched at the start of the trimmed line, their letters in any ASCII case. The
// answer is AI output: reading never fails, and at most 20 proposals are kept.

#include <optional>
#include <string>
#include <string_view>

#include "modell/arbeit/ZerlegVorschlag.h"

namespace orvane::modell {

class Zerlegungen {
public:
    static constexpr std::size_t HoechstensVorschlaege = 20;
    // The failure of a decomposition job whose answer holds no proposal.
    static constexpr std::string_view KeineTickets = "Die Antwort enthält keine Tickets (Form: === Ticket n … === Ende).";

    // The complete proposals of the answer in its order, never null; null reads as empty.
    static Liste<ZerlegVorschlag> Lies(const std::optional<std::string>& text);
};

}  // namespace orvane::modell
