/*
 * Checks the JSON input of a roadmap-release order and builds the tag and commit message for its
 * change, without any state of its own.
 */
#include "modell/arbeit/RoadmapFassung.h"

#include "modell/ModellJson.h"
#include "modell/arbeit/Roadmapnachtrag.h"
#include "modell/arbeit/Versionsregeln.h"
#include "modell/bau/Bauvorschriften.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

std::optional<RoadmapFassungsEingabe> RoadmapFassung::Lies(const std::optional<std::string>& json) {
    if (Text::IstNullOderLeer(json)) return std::nullopt;
    // Every defect, also a state check that runs out of time, only makes the input unusable.
    try {
        auto eingabe = ModellJson::Lies<RoadmapFassungsEingabe>(*json);
        // Product and number are both required to be valid, so a caller that gets a value need not
        // test them again.
        if (!Versionsregeln::Produkt(eingabe.Produkt) || !Versionsregeln::Teile(eingabe.Nummer)) return std::nullopt;
        // A missing Commit is accepted; one that is given must pass GueltigerStand, or the whole
        // input is refused.
        if (eingabe.Commit && !Bauvorschriften::GueltigerStand(eingabe.Commit)) return std::nullopt;
        return eingabe;
    } catch (const plattform::Fehler&) {
        return std::nullopt;
    }
}

std::string RoadmapFassung::Tag(std::string_view produkt, std::string_view fassung) {
    // Unlike Fassungslauf::Tag, this does not trim the product, so white space around it would end
    // up in the tag.
    return Text::Klein(produkt) + "-v" + std::string(fassung);
}

std::string RoadmapFassung::Commitnachricht(std::string_view produkt, std::string_view fassung,
                                            const std::vector<std::string>& kennungen) {
    std::string nachricht(produkt);
    nachricht += ": Roadmap – ";
    nachricht += std::to_string(kennungen.size());
    nachricht += " Zeilen „";
    nachricht += Roadmapnachtrag::NaechsteFassung;
    nachricht += "“ → „fertig (";
    nachricht += fassung;
    nachricht += ")“\n\nVom Steuerhof nach version_erstellt ";
    nachricht += produkt;
    nachricht += ' ';
    nachricht += fassung;
    nachricht += " nachgetragen: ";
    // Separators go before every identifier but the first: "L5.1" and "L5.2" give "L5.1, L5.2." at
    // the end and the count 2 in the subject line.
    for (std::size_t i = 0; i < kennungen.size(); ++i) {
        if (i > 0) nachricht += ", ";
        nachricht += kennungen[i];
    }
    nachricht += ".\n";
    return nachricht;
}

}  // namespace orvane::modell
