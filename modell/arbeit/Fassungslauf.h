#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::modell {

// The texts and numbers of the helper's release run after a merge.
class Fassungslauf {
public:
    static constexpr std::size_t HoechstensAenderungszeilen = 40;
    static constexpr std::size_t HoechstensNummernlaenge = 35;

    struct Stand {
        bool Gefunden = false;
        std::optional<std::string> Produkt{};
        std::optional<std::string> Nummer{};
    };

    // "fassung-" and the build order number.
    static std::string Sitzung(std::int64_t nr);
    // Product and current number from the last non-empty line of the rule's "stand" step, which
    // must be exactly those two pieces separated by blanks.
    static Stand StandAus(const std::optional<std::string>& ausgabe);
    // The next number: the last part raised by one, without leading zeros. ArgumentFehler
    // "Keine gültige Fassung." for a number that Versionsregeln::Teile refuses.
    static std::string Wunsch(std::string_view stand);
    // The product trimmed and lower-cased, "-v", the number as given.
    static std::string Tag(std::string_view produkt, std::string_view fassung);
    // The release commit's message: head line, the first 40 non-blank change lines as "- " items
    // (or "Fassung nach dem Merge"), and the closing line naming the build order; no final line feed.
    static std::string Commitnachricht(std::string_view produkt, std::string_view fassung, std::int64_t nr,
                                       const std::vector<std::string>& zeilen);
};

}  // namespace orvane::modell
