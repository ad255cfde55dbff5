/*
 * Reads the product and number out of a version step's output, raises the number, and builds the
 * session name, tag and commit message from such values. The functions are static and share no
 * state. A number that StandAus returns has already passed Versionsregeln::Teile, the same test
 * whose failure makes Wunsch throw.
 */
#include "modell/arbeit/Fassungslauf.h"

#include "modell/arbeit/Versionsregeln.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

std::string Fassungslauf::Sitzung(std::int64_t nr) { return "fassung-" + std::to_string(nr); }

Fassungslauf::Stand Fassungslauf::StandAus(const std::optional<std::string>& ausgabe) {
    std::string_view letzte;
    // A null or blank output leaves letzte empty, which yields a Stand with Gefunden false.
    if (ausgabe)
        for (auto zeile : Text::Teile(*ausgabe, '\n'))
            if (auto getrimmt = Text::Getrimmt(zeile); !getrimmt.empty()) letzte = getrimmt;
    if (letzte.empty()) return {};

    std::vector<std::string_view> stuecke;
    for (auto stueck : Text::Teile(letzte, ' ')) {
        if (stueck.empty()) continue;
        if (stuecke.size() == 2) return {};
        stuecke.push_back(stueck);
    }
    if (stuecke.size() != 2) return {};
    auto produkt = Versionsregeln::Produkt(std::string(stuecke[0]));
    if (!produkt || Text::Laenge(stuecke[1]) > HoechstensNummernlaenge ||
        !Versionsregeln::Teile(std::string(stuecke[1])))
        return {};
    return {.Gefunden = true, .Produkt = std::move(produkt), .Nummer = std::string(stuecke[1])};
}

std::string Fassungslauf::Wunsch(std::string_view stand) {
    auto teile = Versionsregeln::Teile(std::string(stand));
    if (!teile) throw plattform::ArgumentFehler("Keine gültige Fassung.");
    std::string naechste;
    for (std::size_t i = 0; i < teile->size(); ++i) {
        if (i > 0) naechste.push_back('.');
        // A last part of 65535 becomes 65536, which the rules themselves would refuse; the
        // version management decides about it.
        naechste += std::to_string(i + 1 == teile->size() ? std::int64_t{(*teile)[i]} + 1 : (*teile)[i]);
    }
    return naechste;
}

std::string Fassungslauf::Tag(std::string_view produkt, std::string_view fassung) {
    return Text::Klein(Text::Getrimmt(produkt)) + "-v" + std::string(fassung);
}

std::string Fassungslauf::Commitnachricht(std::string_view produkt, std::string_view fassung, std::int64_t nr,
                                          const std::vector<std::string>& zeilen) {
    std::string nachricht(produkt);
    nachricht += ' ';
    nachricht += fassung;
    nachricht += "\n\n";
    std::size_t genommen = 0;
    for (const auto& zeile : zeilen) {
        if (Text::IstLeer(zeile)) continue;
        // Blank lines are skipped before the count and use up none of the limit. The 41st usable
        // line finds genommen at 40 and ends the loop.
        if (genommen++ == HoechstensAenderungszeilen) break;
        nachricht += "- ";
        nachricht += Text::Getrimmt(zeile);
        nachricht += '\n';
    }
    if (genommen == 0) nachricht += "Fassung nach dem Merge\n";
    nachricht += "\nVom Steuerhof nach dem Merge angestossen (SW.61/SW.69), ohne Chat ausgeliefert (Bauauftrag ";
    nachricht += std::to_string(nr);
    nachricht += ").";
    return nachricht;
}

}  // namespace orvane::modell
