/*
 * Reduces task identifiers to a common core, collects those a roadmap mentions and derives the
 * next free one. Kern is the shared basis: Gleich compares cores, and Naechste reduces both the
 * stage and the known identifiers to cores before it looks for children. AusRoadmap deliberately
 * collects too much rather than too little, since a surplus word merely blocks a candidate while a
 * missed identifier could be handed out twice. Nothing is reserved here, so two calls with the
 * same input give the same answer.
 */
#include "modell/mcp/Kennungsvergabe.h"

#include <algorithm>
#include <limits>
#include <set>

#include "modell/arbeit/RoadmapLeser.h"
#include "plattform/Regex.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Regex;
using plattform::Text;

namespace {

// The four patterns, compiled once.
struct Muster {
    Regex Wunsch{Kennungsvergabe::Wunschkennung};
    Regex Zusatz{Kennungsvergabe::Zusatz};
    Regex Buchstaben{Kennungsvergabe::Buchstabenkennung};
    Regex Nummer{Kennungsvergabe::Nummernkennung};

    static const Muster& Alle() {
        static const Muster muster;
        return muster;
    }
};

bool IstZiffer(char z) { return z >= '0' && z <= '9'; }

// Digits only, leading zeros allowed, within a 32-bit signed integer.
std::optional<std::int64_t> Zahl(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int64_t wert = 0;
    for (char z : text) {
        if (!IstZiffer(z)) return std::nullopt;
        wert = wert * 10 + (z - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is.
        // 2147483647 passes, 2147483648 gives null.
        if (wert > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    }
    return wert;
}

bool HatBuchstabeOderZiffer(std::string_view text) {
    static const Regex muster(R"([\p{L}\p{N}])");
    return muster.Passt(text);
}

}  // namespace

// The counter goes first, then the area: with bereich "web", " web.27.4 (2) " becomes "web.27.4"
// and then "27.4". A bare "web." stays whole, so the prefix step does not leave an empty core.
std::string Kennungsvergabe::Kern(std::string_view kennung, std::string_view bereich) {
    std::string kern(Text::Getrimmt(kennung));
    if (auto zusatz = Muster::Alle().Zusatz.Suche(kern)) kern.erase(zusatz->Anfang());
    std::string praefix = std::string(bereich) + ".";
    if (!bereich.empty() && kern.starts_with(praefix) && kern.size() > praefix.size()) kern.erase(0, praefix.size());
    return kern;
}

bool Kennungsvergabe::Gleich(std::string_view a, std::string_view b, std::string_view bereich) {
    return Kern(a, bereich) == Kern(b, bereich);
}

std::vector<std::string> Kennungsvergabe::AusRoadmap(std::string_view markdown, const std::string& projekt,
                                                     const std::string& bereich) {
    std::vector<std::string> kennungen;
    std::string text(markdown);
    std::string zeilen;
    zeilen.reserve(text.size());
    // CR LF and a lone CR both become one LF, so the split below sees the same rows for each line
    // ending.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            zeilen.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            zeilen.push_back(text[i]);
        }
    }
    for (std::string_view zeile : Text::Teile(zeilen, '\n')) {
        zeile = Text::Getrimmt(zeile);
        if (!zeile.starts_with('|')) continue;
        // For a row of nothing but bars find_first_not_of gives npos; min turns that into the full
        // length, and the row ends up empty instead of failing.
        zeile.remove_prefix(std::min(zeile.find_first_not_of('|'), zeile.size()));
        std::string_view erste = zeile.substr(0, zeile.find('|'));
        std::string zelle;
        // Markdown emphasis is dropped before the first word is cut: "| **27.4** Titel |" gives
        // "27.4".
        for (char z : erste)
            if (z != '*' && z != '`' && z != '~') zelle.push_back(z);
        std::string_view wort = Text::Getrimmt(zelle);
        wort = wort.substr(0, wort.find(' '));
        std::size_t laenge = Text::Laenge(wort);
        // A divider row such as "|---|" has neither letter nor digit and falls out here; a heading
        // word stays in, which is harmless.
        if (laenge >= 1 && laenge <= 40 && HatBuchstabeOderZiffer(wort)) kennungen.emplace_back(wort);
    }
    RoadmapErgebnis gelesen = RoadmapLeser::Lies(markdown, projekt, bereich);
    if (gelesen.Aufgaben)
        for (const Aufgabe& a : *gelesen.Aufgaben) kennungen.push_back(a.Kennung);
    return kennungen;
}

std::optional<std::string> Kennungsvergabe::Naechste(const std::vector<std::string>& bekannt, std::string_view bereich,
                                                     std::optional<std::string_view> etappe) {
    std::string basis = Kern(etappe.value_or(""), bereich);
    if (basis.empty() || Text::Laenge(basis) > 20 || basis.find_first_of("/|") != std::string::npos) return std::nullopt;
    // NaechstesZeichen moves pos on, so the loop header has no step. Going by characters instead
    // of bytes also finds white space outside ASCII.
    for (std::size_t pos = 0; pos < basis.size();)
        if (Text::IstLeerraum(Text::NaechstesZeichen(basis, pos))) return std::nullopt;

    // With cores in the set, "web.27.4" and "27.4 (2)" both block "27.4".
    std::set<std::string> menge;
    for (const std::string& k : bekannt) menge.insert(Kern(k, bereich));

    std::string mitPunkt = basis + ".";
    bool endetMitZiffer = IstZiffer(basis.back());
    std::set<std::int64_t> nummern;
    std::set<char> buchstaben;
    for (const std::string& k : menge) {
        // What follows the dot must be digits alone: for stage 27, "27.4" counts as child 4, while
        // "27.4.1" belongs to a deeper level and is passed over.
        if (k.starts_with(mitPunkt))
            if (auto n = Zahl(std::string_view(k).substr(mitPunkt.size()))) nummern.insert(*n);
        if (endetMitZiffer && k.size() == basis.size() + 1 && k.starts_with(basis) && k.back() >= 'a' && k.back() <= 'z')
            buchstaben.insert(k.back());
    }

    std::string kandidat;
    // The more frequent style of child wins, and a tie goes to numbers. With 4a and 4b the next is
    // 4c; after 4z the series changes to 4.1.
    if (buchstaben.size() > nummern.size()) {
        char hoechster = *buchstaben.rbegin();
        kandidat = hoechster == 'z' ? basis + ".1" : basis + static_cast<char>(hoechster + 1);
    } else if (!nummern.empty()) {
        // Gaps stay open: 27.1 and 27.4 lead to 27.5, so a number that was dropped is not given
        // out again while a higher one is known.
        kandidat = mitPunkt + std::to_string(*nummern.rbegin() + 1);
    } else {
        // A stage without children follows the habit of the whole project: "a" needs strictly more
        // letter identifiers than number identifiers, otherwise ".1" is taken.
        auto zaehle = [&](const Regex& muster) {
            return std::count_if(menge.begin(), menge.end(), [&](const std::string& k) { return muster.Passt(k); });
        };
        const Muster& m = Muster::Alle();
        bool buchstabenstil = endetMitZiffer && zaehle(m.Buchstaben) > zaehle(m.Nummer);
        kandidat = buchstabenstil ? basis + "a" : basis + ".1";
    }

    // In 64 bits, so that a child 2147483647 goes on to 2147483648 instead of wrapping; a stage
    // whose 1,000 candidates are all taken has no free identifier to offer.
    std::int64_t hoechste = nummern.empty() ? 0 : *nummern.rbegin();
    // Needed above all after the change from "z": with 4y, 4z and 4.1 the candidate 4.1 is taken,
    // and the first round moves on to 4.2.
    for (std::int64_t i = 1; menge.contains(kandidat); ++i) {
        if (i > 999) return std::nullopt;
        kandidat = mitPunkt + std::to_string(hoechste + i);
    }
    return kandidat;
}

std::int64_t Kennungsvergabe::NaechsteWunschnummer(const std::vector<std::optional<std::string>>& texte) {
    std::int64_t hoechste = 0;
    for (const auto& text : texte) {
        if (!text || text->empty()) continue;
        // "SW.7, SW.31" gives 32; without a single match the result is 1.
        for (const auto& treffer : Muster::Alle().Wunsch.AlleTreffer(*text))
            hoechste = std::max(hoechste, Zahl(*treffer.Gruppe(1)).value_or(0));
    }
    return hoechste + 1;
}

}  // namespace orvane::modell
