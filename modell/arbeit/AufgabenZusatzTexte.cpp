/*
 * Reads and writes prerequisites as text: picks identifiers out of free text, takes named ones off
 * a list and renders an addition for display. Both readers cut at commas and semicolons first and
 * at blanks and tabs second, through one helper, so that a title containing blanks can match whole
 * before it is split into words. Nothing is stored; callers get new lists back.
 */
#include <algorithm>
#include <set>

#include "modell/arbeit/AufgabenZusatz.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

namespace {

// The pieces are views into `text` and must not outlive it. A missing separator counts as one at
// the end, which lets the last piece through and then ends the loop.
std::vector<std::string_view> Teile(std::string_view text, std::string_view trenner) {
    std::vector<std::string_view> teile;
    std::size_t anfang = 0;
    while (anfang <= text.size()) {
        std::size_t ende = std::min(text.find_first_of(trenner, anfang), text.size());
        std::string_view teil = Text::Getrimmt(text.substr(anfang, ende - anfang));
        if (!teil.empty()) teile.push_back(teil);
        anfang = ende + 1;
    }
    return teile;
}

bool IstStrich(std::string_view t) { return t == "-" || t == "–"; }

}  // namespace

std::pair<std::vector<std::string>, std::vector<std::string>> AufgabenZusatz::KennungenAus(
    std::optional<std::string_view> text, const std::vector<Aufgabe>& aufgaben) {
    std::vector<std::string> kennungen, offen;
    // Before "::" only types and namespaces are looked up, so this is plattform::Text despite the
    // class's own function Text.
    if (!text || Text::IstLeer(*text)) return {};
    std::set<std::string, std::less<>> bekannt;
    for (const Aufgabe& a : aufgaben) bekannt.insert(a.Kennung);
    auto nimm = [&](std::string_view k) {
        if (std::find(kennungen.begin(), kennungen.end(), k) == kennungen.end()) kennungen.emplace_back(k);
    };
    for (std::string_view teil : Teile(*text, ",;")) {
        if (IstStrich(teil)) continue;
        if (bekannt.contains(teil)) {
            nimm(teil);
            continue;
        }
        // With equal titles the first task in the list wins.
        auto titel = std::find_if(aufgaben.begin(), aufgaben.end(),
                                  [&](const Aufgabe& a) { return Text::GleichOhneFall(Text::Getrimmt(a.Titel), teil); });
        if (titel != aufgaben.end()) {
            nimm(titel->Kennung);
            continue;
        }
        std::vector<std::string_view> woerter;
        for (std::string_view w : Teile(teil, " \t"))
            if (!IstStrich(w)) woerter.push_back(w);
        // All or nothing: "6s.3 6s.4" yields both, while one unfitting word sends the whole part
        // to `offen`. The empty check is needed because all_of is true for no words, as with "-
        // -".
        bool alle = !woerter.empty() && std::all_of(woerter.begin(), woerter.end(), [&](std::string_view w) {
            return bekannt.contains(w) || SiehtAusWieKennung(w);
        });
        if (alle) {
            for (std::string_view w : woerter) nimm(w);
        } else {
            offen.emplace_back(teil);
        }
    }
    return {kennungen, offen};
}

bool AufgabenZusatz::SiehtAusWieKennung(std::string_view text) {
    if (text.empty() || text.find('.') == std::string_view::npos || text.front() == '.' || text.back() == '.' ||
        text.find("..") != std::string_view::npos)
        return false;
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t z = Text::NaechstesZeichen(text, pos);
        // A letter is recognised by having different upper and lower forms.
        bool buchstabe = Text::Gross(z) != Text::Klein(z);
        bool ziffer = z >= '0' && z <= '9';
        if (!buchstabe && !ziffer && z != '-' && z != '.' && z != '_') return false;
    }
    return true;
}

std::pair<std::vector<std::string>, std::vector<std::string>> AufgabenZusatz::OhneEntfernte(
    const std::vector<std::string>& braucht, std::optional<std::string_view> text) {
    if (!text || Text::IstLeer(*text)) return {braucht, {}};
    if (Text::GleichOhneFall(Text::Getrimmt(*text), "alle")) return {{}, braucht};
    std::set<std::string, std::less<>> weg;
    for (std::string_view teil : Teile(*text, ",;")) {
        // Whole part and single words are both entered, so entries containing blanks can match
        // too. Case counts here, unlike for "alle"; names not in `braucht` have no effect.
        weg.emplace(teil);
        for (std::string_view w : Teile(teil, " \t")) weg.emplace(w);
    }
    std::vector<std::string> bleibt, entfernt;
    for (const std::string& b : braucht) (weg.contains(Text::Getrimmt(b)) ? entfernt : bleibt).push_back(b);
    return {bleibt, entfernt};
}

std::string AufgabenZusatz::Text(const AufgabenZusatz& zusatz) {
    std::vector<std::string> zeilen;
    if (zusatz.Fertig && !zusatz.Fertig->empty()) zeilen.push_back("Fertig, wenn: " + *zusatz.Fertig);
    // The list can be null as well as empty; either way the line is left out.
    if (zusatz.Braucht && !zusatz.Braucht->empty()) {
        std::string braucht;
        for (const std::string& b : *zusatz.Braucht) braucht += (braucht.empty() ? "" : ", ") + b;
        zeilen.push_back("Braucht: " + braucht);
    }
    std::string text;
    for (const std::string& z : zeilen) text += (text.empty() ? "" : "\n") + z;
    return text;
}

}  // namespace orvane::modell
