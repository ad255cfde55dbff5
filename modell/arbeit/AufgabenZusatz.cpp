/*
 * Cuts a prerequisite text into distinct identifiers in one pass, without checking them against
 * known tasks.
 */
#include "modell/arbeit/AufgabenZusatz.h"

#include <algorithm>

namespace orvane::modell {

using plattform::Text;

Liste<std::string> AufgabenZusatz::BrauchtAus(const std::optional<std::string>& text) {
    std::vector<std::string> kennungen;
    if (Text::IstNullOderLeer(text)) return ListeVon(std::move(kennungen));
    std::string_view rest = *text;
    std::size_t anfang = 0;
    // Running one past the end closes the last piece like one before a separator: "A.1, A.2" gives
    // "A.1", an empty piece at the blank, then "A.2".
    for (std::size_t i = 0; i <= rest.size(); ++i) {
        if (i < rest.size() && rest[i] != ',' && rest[i] != ';' && rest[i] != ' ') continue;
        auto stueck = Text::Getrimmt(rest.substr(anfang, i - anfang));
        anfang = i + 1;
        if (stueck.empty() || stueck == "-" || stueck == "–") continue;
        if (std::find(kennungen.begin(), kennungen.end(), stueck) != kennungen.end()) continue;
        kennungen.emplace_back(stueck);
    }
    return ListeVon(std::move(kennungen));
}

}  // namespace orvane::modell
