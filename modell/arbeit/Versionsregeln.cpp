/*
 * Checks and parses product names and release numbers by character ranges alone, so no locale
 * plays a part. Surrounding blanks are trimmed first, and null reads as empty text, which both
 * functions reject.
 */
#include "modell/arbeit/Versionsregeln.h"

#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

std::optional<std::string> Versionsregeln::Produkt(const std::optional<std::string>& text) {
    auto name = Text::Getrimmt(text ? std::string_view(*text) : std::string_view());
    // Only ASCII is allowed, so bytes and UTF-16 code units count alike.
    if (name.empty() || name.size() > HoechstensProduktlaenge) return std::nullopt;
    for (char c : name) {
        bool erlaubt = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_';
        if (!erlaubt) return std::nullopt;
    }
    return std::string(name);
}

std::optional<std::vector<std::int32_t>> Versionsregeln::Teile(const std::optional<std::string>& text) {
    auto nummer = Text::Getrimmt(text ? std::string_view(*text) : std::string_view());
    auto stuecke = Text::Teile(nummer, '.');
    if (stuecke.empty() || stuecke.size() > HoechstensTeile) return std::nullopt;
    std::vector<std::int32_t> teile;
    teile.reserve(stuecke.size());
    for (auto stueck : stuecke) {
        // Rejects a number with a gap between its dots, such as "1..2".
        if (stueck.empty()) return std::nullopt;
        std::int64_t wert = 0;
        for (char c : stueck) {
            if (c < '0' || c > '9') return std::nullopt;
            wert = wert * 10 + (c - '0');
            // Checked after each digit, so the value never passes 655359 and a long run of digits
            // cannot overflow. Leading zeros add nothing: "007" gives 7.
            if (wert > GroessterTeil) return std::nullopt;
        }
        teile.push_back(static_cast<std::int32_t>(wert));
    }
    return teile;
}

}  // namespace orvane::modell
