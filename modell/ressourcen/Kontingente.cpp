/*
 * Reads an agent's failure text in two independent ways: a word list and a number pattern tell
 * whether a limit was hit, and a second pattern extracts the wait. Neither result depends on the
 * other, so a message can count as a limit and still give no span.
 */
#include "modell/ressourcen/Kontingente.h"

#include <array>
#include <chrono>

#include "plattform/Regex.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Regex;
using plattform::Text;

namespace {

constexpr std::array<std::string_view, 7> Grenzwoerter{"rate limit",         "rate_limit",        "quota",
                                                       "usage limit",        "limit reached",     "resource_exhausted",
                                                       "too many requests"};

const Regex& Http429() {
    static const Regex muster(R"((?<![\p{L}\d.-])429(?![\p{L}\d.-]))");
    return muster;
}

// ASCII digits only: the figures are read culture-independently, and a digit of another script
// would not read as a number.
const Regex& ResetsIn() {
    // Every figure is optional, so a bare "resets in " matches as well and FreiIn must check for
    // missing groups. The (?!s) keeps "20 ms" from reading as 20 minutes.
    static const Regex muster(
        R"(resets?\s+in\s+(?:(?<h>[0-9]{1,3})\s*h)?\s*(?:(?<m>[0-9]{1,2})\s*m(?!s))?\s*(?:(?<s>[0-9]{1,2})\s*s)?)",
        Regex::Optionen{.GrossKleinEgal = true});
    return muster;
}

std::int64_t Zahl(std::string_view ziffern) { return Text::LiesGanzzahl(ziffern).value_or(0); }

}  // namespace

bool Kontingente::IstGrenze(std::optional<std::string_view> meldung) {
    if (!meldung || meldung->empty()) return false;
    const auto klein = Text::Klein(*meldung);
    for (auto wort : Grenzwoerter)
        if (klein.find(wort) != std::string::npos) return true;
    return Http429().Passt(*meldung);
}

std::optional<plattform::Dauer> Kontingente::FreiIn(std::optional<std::string_view> meldung) {
    using namespace std::chrono;
    if (!meldung || meldung->empty()) return std::nullopt;
    auto treffer = ResetsIn().Suche(*meldung);
    if (!treffer) return std::nullopt;
    auto h = treffer->Gruppe("h"), m = treffer->Gruppe("m"), s = treffer->Gruppe("s");
    if (!h && !m && !s) return std::nullopt;
    plattform::Dauer dauer = hours(h ? Zahl(*h) : 0) + minutes(m ? Zahl(*m) : 0) + seconds(s ? Zahl(*s) : 0);
    // The pattern lets up to 999 hours through, so "resets in 200h" is dropped here, above the 192
    // hours allowed, and so is "0s".
    if (dauer <= plattform::Dauer{} || dauer > plattform::Dauer(hours(24 * 8))) return std::nullopt;
    return dauer;
}

}  // namespace orvane::modell
