/*
 * Turns the entry number and reason an agent typed into a request to take back a journal change.
 * Aus lets LiesNr read the number and throws when it gets none.
 */
#include "modell/austausch/AnalystRuecknahme.h"

#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

std::optional<std::int64_t> AnalystRuecknahme::LiesNr(std::string_view text) {
    auto rest = Text::Getrimmt(text);
    while (!rest.empty() && rest.front() == '#') rest.remove_prefix(1);
    // Trims again because blanks may follow the "#": " # +12 " becomes "# +12", " +12", "+12" and
    // at last 12.
    rest = Text::Getrimmt(rest);
    // from_chars takes "-" but not "+".
    if (rest.size() > 1 && rest.front() == '+' && rest[1] != '-') rest.remove_prefix(1);
    // "+-5" still has its plus here, so it is not taken for -5.
    return Text::LiesGanzzahl(rest);
}

AnalystRuecknahme AnalystRuecknahme::Aus(std::string_view nr, std::string begruendung) {
    auto zahl = LiesNr(nr);
    if (!zahl)
        throw plattform::ArgumentFehler("Die Nummer des Journaleintrags ist keine Zahl: " +
                                        Text::Gekuerzt(Text::Getrimmt(nr), 40) + " (etwa #12).");
    return AnalystRuecknahme{.Nr = *zahl, .Begruendung = std::move(begruendung)};
}

}  // namespace orvane::modell
