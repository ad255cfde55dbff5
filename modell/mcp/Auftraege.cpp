/*
 * Converts between the working vocabulary of orders, urgencies, questions and tasks and its German
 * text. The functions are independent of each other and hold no state. Reading is lenient and
 * reports unknown input with an empty result instead of raising, while the functions that name an
 * enum value return a word for whatever they get.
 */
#include "modell/mcp/Auftraege.h"

#include <algorithm>

#include "modell/arbeit/Auftragsbilder.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

bool Auftraege::Ist(std::optional<std::string_view> text) {
    // With the length capped at 20, at most 18 digits follow "A.", so the number fits a signed
    // 64-bit integer.
    if (!text || text->size() < 3 || text->size() > 20 || !text->starts_with("A.")) return false;
    return std::all_of(text->begin() + 2, text->end(), [](char z) { return z >= '0' && z <= '9'; });
}

// The first contribution is the order itself and supplies the heading; the vector's order is kept,
// so the caller must pass it sorted. Without contributions the result is empty even if there are
// images.
std::string Auftraege::Text(const std::vector<Auftragsbeitrag>& beitraege, const std::vector<Auftragsbild>& bilder,
                            const std::map<std::int64_t, std::string>* pfade) {
    if (beitraege.empty()) return "";
    // Name lookup before "::" ignores functions, so Text:: still means the platform class inside
    // this method of the same name.
    std::string text = "Auftrag von " + beitraege.front().Von + ":\n" + std::string(Text::Getrimmt(beitraege.front().Text));
    for (std::size_t i = 1; i < beitraege.size(); ++i) {
        const Auftragsbeitrag& b = beitraege[i];
        std::string inhalt(Text::Getrimmt(b.Text));
        // A contribution with a build number is shown as an AI report under that number, without
        // its author; one without is an addition by its author.
        text += b.Bau ? "\nKI-Auftrag #" + std::to_string(*b.Bau) + ": " + inhalt : "\nErgänzung von " + b.Von + ": " + inhalt;
    }
    std::string bildtext = Auftragsbilder::Text(bilder, pfade);
    if (!bildtext.empty()) text += "\n" + bildtext;
    return text;
}

std::optional<Dringlichkeitsstufe> Dringlichkeiten::Aus(std::optional<std::string_view> wort) {
    if (!wort) return std::nullopt;
    std::string w = Text::Klein(Text::Getrimmt(*wort));
    if (w == "dringend" || w == "eilig" || w == "hoch") return Dringlichkeitsstufe::Dringend;
    if (w == "normal" || w == "mittel") return Dringlichkeitsstufe::Normal;
    if (w == "später" || w == "spaeter" || w == "niedrig") return Dringlichkeitsstufe::Spaeter;
    return std::nullopt;
}

// Each word returned here is also accepted by Aus, so a stored or displayed name can be read back.
// Keep the two in step.
std::string Dringlichkeiten::Name(Dringlichkeitsstufe stufe) {
    if (stufe == Dringlichkeitsstufe::Dringend) return "dringend";
    if (stufe == Dringlichkeitsstufe::Spaeter) return "später";
    return "normal";
}

std::vector<std::string> Fragen::VorschlaegeAus(std::optional<std::string_view> text) {
    std::vector<std::string> vorschlaege;
    if (!text || Text::IstLeer(*text)) return vorschlaege;
    for (std::string_view teil : Text::Teile(*text, '|')) {
        std::string v(Text::Getrimmt(teil));
        // The comparison is exact: "ja| nein |ja||" gives "ja" and "nein", while "Ja" and "ja"
        // would both stay. The first occurrence fixes the position.
        if (!v.empty() && std::find(vorschlaege.begin(), vorschlaege.end(), v) == vorschlaege.end())
            vorschlaege.push_back(std::move(v));
    }
    return vorschlaege;
}

std::string Fragen::Wort(FragenStand stand) {
    switch (stand) {
        case FragenStand::WartetAufUlbo: return "wartet auf Ulbo";
        case FragenStand::WartetAufChat: return "Rückfrage an Chat";
        case FragenStand::Beantwortet: return "beantwortet";
        default: return "zurückgezogen";
    }
}

std::string RoadmapSchreiber::Wort(AufgabenStand stand) {
    switch (stand) {
        case AufgabenStand::InArbeit: return "in Arbeit";
        case AufgabenStand::Fertig: return "fertig";
        case AufgabenStand::Blockiert: return "blockiert";
        default: return "offen";
    }
}

}  // namespace orvane::modell
