/*
 * Reads, checks, prints and applies the priority list that pairs agents with models. Text input
 * passes through LiesText, which brings each entry into normal form with Ordne and then has Pruefe
 * judge the whole list; the order matters, because Pruefe compares exact spellings. For an order,
 * Passende picks the entries that apply and Modell turns an entry into a concrete model of one
 * offer. Apart from constant tables built on first use there is no state, so the same input gives
 * the same result.
 */
#include "modell/mcp/KiVorrang.h"

#include <algorithm>
#include <map>
#include <set>

#include "modell/bau/KiAuftraege.h"
#include "modell/mcp/KiModelle.h"
#include "modell/mcp/KiThemen.h"
#include "modell/mcp/KiZuteilung.h"
#include "modell/ressourcen/Plaetze.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

namespace {

// A "-" counts as empty, so a line can skip the effort and still fill the fourth place: "ki modell
// - schwer".
bool Leer(const std::optional<std::string>& teil) {
    if (!teil) return true;
    std::string_view t = Text::Getrimmt(*teil);
    return t.empty() || t == "-";
}

std::string Ohne(std::string text, char zeichen, char ersatz) {
    std::replace(text.begin(), text.end(), zeichen, ersatz);
    return text;
}

// Each single character of trenner separates, and empty pieces are dropped, so several blanks in a
// row act as one. After the last piece anfang becomes size + 1, which ends the loop.
std::vector<std::string_view> Teile(std::string_view text, std::string_view trenner) {
    std::vector<std::string_view> teile;
    std::size_t anfang = 0;
    while (anfang <= text.size()) {
        std::size_t ende = text.find_first_of(trenner, anfang);
        if (ende == std::string_view::npos) ende = text.size();
        std::string_view teil = text.substr(anfang, ende - anfang);
        if (!teil.empty()) teile.push_back(teil);
        anfang = ende + 1;
    }
    return teile;
}


}  // namespace

const std::vector<KiVorrangEintrag>& KiVorrang::Vorgabe() {
    static const std::vector<KiVorrangEintrag> vorgabe{
        {.Ki = "agy", .Modell = "gemini-4-carbon", .Fuer = "Musik/Video"},
        {.Ki = "agy", .Modell = "gemini-4-neon", .Fuer = "Musik/Video"},
    };
    return vorgabe;
}

const std::vector<std::string>& KiVorrang::FuerWerte() {
    // The theme names come straight from the theme table, so a new theme becomes a valid value
    // without a change here.
    static const std::vector<std::string> werte = [] {
        std::vector<std::string> w{"schwer", "leicht"};
        for (const KiThema& t : KiThemen::Themen()) w.push_back(t.Name);
        return w;
    }();
    return werte;
}

KiVorrang::Gelesen KiVorrang::LiesText(std::string_view text) {
    std::string_view getrimmt = Text::Getrimmt(text);
    // An empty list is a valid result and differs from the null list of an error. In
    // KiZuteilung::Waehle it switches the priority list off, whereas a missing list there means
    // the default.
    if (Text::GleichOhneFall(getrimmt, "leer")) return {std::vector<KiVorrangEintrag>{}, std::nullopt};
    if (Text::GleichOhneFall(getrimmt, "vorgabe")) return {Vorgabe(), std::nullopt};
    std::vector<KiVorrangEintrag> liste;
    for (std::string_view roh : Teile(getrimmt, "\n;")) {
        std::string_view stueck = Text::Getrimmt(roh);
        if (stueck.empty()) continue;
        std::vector<std::string_view> teile = Teile(stueck, " \t");
        if (teile.size() < 2 || teile.size() > 4)
            return {std::nullopt, "„" + std::string(stueck) + "“: erwartet „ki modell [aufwand] [für]“."};
        KiVorrangEintrag e{.Ki = std::string(teile[0]), .Modell = std::string(teile[1])};
        if (teile.size() > 2) e.Aufwand = std::string(teile[2]);
        if (teile.size() > 3) e.Fuer = std::string(teile[3]);
        // Normalising before the check lets "Hoch" or "musik/video" through, which Pruefe would
        // refuse as typed.
        liste.push_back(Ordne(e));
    }
    if (auto fehler = Pruefe(liste)) return {std::nullopt, fehler};
    return {std::move(liste), std::nullopt};
}

// Effort and purpose go to lower case, except that a theme gets the spelling of its table. Effort
// "Hoch" with purpose "ALLE" becomes "hoch" with no purpose, since "alle" and a missing value mean
// the same. An unknown purpose is kept, so that Pruefe can report it.
KiVorrangEintrag KiVorrang::Ordne(const KiVorrangEintrag& e) {
    KiVorrangEintrag o{.Ki = std::string(Text::Getrimmt(e.Ki)),
                       .Modell = Modellname(Text::Getrimmt(e.Modell)).value_or("")};
    if (!Leer(e.Aufwand)) o.Aufwand = Text::Klein(Text::Getrimmt(*e.Aufwand));
    if (!Leer(e.Fuer)) {
        if (auto thema = KiThemen::Thema(*e.Fuer)) {
            o.Fuer = thema->Name;
        } else {
            std::string fuer = Text::Klein(Text::Getrimmt(*e.Fuer));
            if (fuer != "alle") o.Fuer = fuer;
        }
    }
    return o;
}

// Stops at the first problem and returns its German text; null means the list is valid. Entries
// are counted from 1 in the messages, as in Zeile lists and Platz::Nummer.
std::optional<std::string> KiVorrang::Pruefe(const std::vector<std::optional<KiVorrangEintrag>>& liste) {
    if (liste.size() > Hoechstens) return "Höchstens " + std::to_string(Hoechstens) + " Einträge.";
    for (std::size_t i = 0; i < liste.size(); ++i) {
        std::string eintrag = "Eintrag " + std::to_string(i + 1);
        const auto& e = liste[i];
        if (!e) return eintrag + " fehlt.";
        if (!KiAuftraege::GueltigesModell(e->Ki)) return eintrag + ": ungültiger KI-Name.";
        if (!KiAuftraege::GueltigesModell(e->Modell)) return eintrag + ": ungültiger Modellname.";
        // A missing effort or purpose is valid; only a value that is set must be one of the known
        // ones.
        if (e->Aufwand && !Plaetze::GueltigerAufwand(*e->Aufwand))
            return eintrag + ": Aufwand ist niedrig, mittel, hoch, sehr-hoch oder maximal.";
        const auto& werte = FuerWerte();
        if (e->Fuer && std::find(werte.begin(), werte.end(), *e->Fuer) == werte.end()) {
            std::string erlaubt;
            for (const std::string& w : werte) erlaubt += (erlaubt.empty() ? "" : ", ") + w;
            return eintrag + ": „Für“ ist leer, " + erlaubt + ".";
        }
    }
    return std::nullopt;
}

std::optional<std::string> KiVorrang::Pruefe(const std::vector<KiVorrangEintrag>& liste) {
    // Wraps each entry so that both overloads share one set of rules; the "fehlt" case cannot
    // arise on this path.
    return Pruefe(std::vector<std::optional<KiVorrangEintrag>>(liste.begin(), liste.end()));
}

std::string KiVorrang::Zeile(const KiVorrangEintrag& e) {
    std::string zeile = e.Ki + " " + e.Modell;
    if (e.Aufwand) zeile += ", Aufwand " + Ohne(*e.Aufwand, '-', ' ');
    return zeile + ", für " + e.Fuer.value_or("alle");
}

// This method has the same name as the imported class Text. Calls such as Text::Getrimmt in the
// other methods still reach the class, because name lookup before "::" ignores functions.
std::string KiVorrang::Text(const std::vector<KiVorrangEintrag>& liste) {
    std::string text = liste.empty() ? "KI-Vorrang: leer."
                                     : "KI-Vorrang (der erste passende Eintrag gewinnt; ein Thema geht den "
                                       "allgemeinen vor):";
    for (std::size_t i = 0; i < liste.size(); ++i) text += "\n" + std::to_string(i + 1) + ". " + Zeile(liste[i]);
    std::vector<KiProfil> profile = KiZuteilung::Profile();
    // Sorts a copy by rank, so the printed names follow the order that decides when no entry fits,
    // whatever the order of the table.
    std::stable_sort(profile.begin(), profile.end(), [](const KiProfil& a, const KiProfil& b) { return a.Rang < b.Rang; });
    std::string namen;
    for (const KiProfil& p : profile) namen += (namen.empty() ? "" : ", ") + p.Ki;
    return text + "\nPasst nichts: feste Reihenfolge " + namen + ".";
}

// Two passes, so a theme entry outranks a general one above it: with 1 for "schwer" and 2 for the
// theme, a heavy order of that theme gets places 2, 1. Nummer keeps the position in the list,
// which the reason text quotes.
std::vector<KiVorrang::Platz> KiVorrang::Passende(const std::vector<KiVorrangEintrag>& liste, bool schwer,
                                                  std::optional<std::string_view> thema) {
    std::vector<Platz> plaetze;
    if (thema)
        for (std::size_t i = 0; i < liste.size(); ++i)
            if (liste[i].Fuer && Text::GleichOhneFall(*liste[i].Fuer, *thema))
                plaetze.push_back({liste[i], static_cast<std::int32_t>(i + 1)});
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const auto& fuer = liste[i].Fuer;
        // An entry for some theme fails all three conditions, so it cannot slip in as a general
        // one.
        bool passt = !fuer || (*fuer == "schwer" && schwer) || (*fuer == "leicht" && !schwer);
        // Guards against a double place when the caller passes "schwer" or "leicht" as the theme,
        // since the first pass has then already taken those entries.
        bool schonDa = std::any_of(plaetze.begin(), plaetze.end(),
                                   [&](const Platz& p) { return p.Nummer == static_cast<std::int32_t>(i + 1); });
        if (passt && !schonDa) plaetze.push_back({liste[i], static_cast<std::int32_t>(i + 1)});
    }
    return plaetze;
}

std::optional<std::string> KiVorrang::Modell(const KiAngebot& ki, const KiVorrangEintrag& e,
                                             std::optional<std::string_view> aufwand) {
    std::vector<KiModellwahl> modelle = KiModelle(ki);
    // An exact match wins even when that model runs out, because the entry names it outright.
    for (const KiModellwahl& m : modelle)
        if (Text::GleichOhneFall(m.Kennung, e.Modell)) return m.Kennung;
    // The closing hyphen keeps strangers out: "m-4" covers "m-4-high" but not "m-45".
    std::string familie = e.Modell + "-";
    // The entry's own effort outranks that of the order.
    std::string stufe = "-" + Stufe(e.Aufwand ? std::optional<std::string_view>(*e.Aufwand) : aufwand);
    std::vector<const KiModellwahl*> kandidaten;
    for (const KiModellwahl& m : modelle)
        if (Text::BeginntOhneFall(m.Kennung, familie)) kandidaten.push_back(&m);
    // Lasting models come before those that run out, and only then does the level count: for
    // "hoch", "m-4-high" beats "m-4-low", but not if it alone runs out. Otherwise the stable sort
    // keeps the order of the offer, so a family without the wanted level still yields its first
    // model.
    std::stable_sort(kandidaten.begin(), kandidaten.end(), [&](const KiModellwahl* a, const KiModellwahl* b) {
        if (a->LaeuftAus != b->LaeuftAus) return !a->LaeuftAus;
        bool aStufe = Text::EndetOhneFall(a->Kennung, stufe);
        bool bStufe = Text::EndetOhneFall(b->Kennung, stufe);
        return aStufe && !bStufe;
    });
    if (kandidaten.empty()) return std::nullopt;
    return kandidaten.front()->Kennung;
}

// A missing or unknown effort counts as "medium", the same as "mittel".
std::string KiVorrang::Stufe(std::optional<std::string_view> aufwand) {
    if (aufwand == "niedrig") return "low";
    if (aufwand == "hoch" || aufwand == "sehr-hoch" || aufwand == "maximal") return "high";
    return "medium";
}

std::optional<std::string> KiVorrang::Modellname(std::optional<std::string_view> name) {
    if (!name) return std::nullopt;
    std::string ergebnis;
    std::string_view rest = *name;
    constexpr std::string_view Alt = "-karbon";
    // Copies byte by byte and replaces each full match, so the rest of the name keeps its letter
    // case: "X-KARBON-Y" becomes "X-carbon-Y".
    while (!rest.empty()) {
        if (rest.size() >= Alt.size() && Text::GleichOhneFall(rest.substr(0, Alt.size()), Alt)) {
            ergebnis += "-carbon";
            rest.remove_prefix(Alt.size());
        } else {
            ergebnis += rest.front();
            rest.remove_prefix(1);
        }
    }
    return ergebnis;
}

std::vector<std::string> KiVorrang::Kennungen(const KiAngebot& ki) {
    std::vector<std::string> kennungen;
    // Unlike KiModelle, an Auswahl that is set but empty falls back to the plain names here.
    if (ki.Auswahl && !ki.Auswahl->empty()) {
        for (const KiModellwahl& m : *ki.Auswahl) kennungen.push_back(m.Kennung);
    } else if (ki.Modelle) {
        kennungen = *ki.Modelle;
    }
    return kennungen;
}

std::vector<KiAngebot> KiVorrang::Vereine(const std::vector<KiAngebot>& kis) {
    std::vector<KiAngebot> vereint;
    std::vector<std::string> reihenfolge;
    std::map<std::string, std::vector<const KiAngebot*>> gruppen;
    for (const KiAngebot& k : kis) {
        if (!gruppen.contains(k.Name)) reihenfolge.push_back(k.Name);
        // The groups hold pointers into kis, which stays unchanged for the whole call.
        gruppen[k.Name].push_back(&k);
    }
    for (const std::string& name : reihenfolge) {
        const auto& gruppe = gruppen[name];
        // The first offer of a name is the base, so fields not merged below keep its values.
        KiAngebot a = *gruppe.front();
        std::vector<std::string> modelle;
        std::vector<KiModellwahl> auswahl;
        std::set<std::string> gesehen;
        bool mitAuswahl = false;
        Liste<std::string> stufen;
        for (const KiAngebot* k : gruppe) {
            if (k->Modelle)
                for (const std::string& m : *k->Modelle)
                    if (std::find(modelle.begin(), modelle.end(), m) == modelle.end()) modelle.push_back(m);
            if (k->Auswahl) {
                mitAuswahl = true;
                // When several computers offer the same identifier, the entry of the first one
                // stays, including its LaeuftAus.
                for (const KiModellwahl& m : *k->Auswahl)
                    if (gesehen.insert(m.Kennung).second) auswahl.push_back(m);
            }
            if (!stufen && k->Stufen) stufen = k->Stufen;
        }
        a.Modelle = ListeVon(std::move(modelle));
        // Null must stay null: KiModelle reads an empty Auswahl as an offer without models and
        // falls back to Modelle only when there is none.
        a.Auswahl = mitAuswahl ? ListeVon(std::move(auswahl)) : nullptr;
        a.Stufen = stufen;
        // A remark concerns the offer of one computer and does not hold for the merged one.
        a.Hinweis = std::nullopt;
        vereint.push_back(std::move(a));
    }
    std::stable_sort(vereint.begin(), vereint.end(), [](const KiAngebot& a, const KiAngebot& b) {
        // Agents without a profile share rank 4 and therefore line up by name at the end.
        std::int32_t ra = KiZuteilung::Profil(a.Name).Rang;
        std::int32_t rb = KiZuteilung::Profil(b.Name).Rang;
        return ra != rb ? ra < rb : a.Name < b.Name;
    });
    return vereint;
}

}  // namespace orvane::modell
