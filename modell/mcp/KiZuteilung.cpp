/*
 * Assigns an order to an agent, a computer, a model and an effort level, and explains the choice
 * in German. Waehle first sifts the offers and notes a reason for each refusal, then tries the
 * priority list entry by entry, and falls back to the ranks of the profiles only when no entry
 * finds a candidate. Rang and Modell serve this second stage, where agents of equal rank are
 * separated by quota or by turn. Quotas and turn come in as arguments, so Waehle itself changes no
 * shared state.
 */
#include "modell/mcp/KiZuteilung.h"

#include <algorithm>
#include <limits>
#include <map>

#include "modell/mcp/KiModelle.h"
#include "modell/mcp/KiThemen.h"
#include "modell/mcp/KiVorrang.h"
#include "modell/mcp/Platzauswahl.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

// Waehle does not read this counter; it takes the turn through its wechsel argument. Being atomic,
// it can be advanced from several threads.
std::atomic<std::int32_t> KiZuteilung::Wechsel{-1};

namespace {

// Null means no restriction, whereas a list that is set but empty allows no level at all.
bool Enthaelt(const std::optional<std::vector<std::string>>& stufen, std::string_view stufe) {
    return !stufen || std::find(stufen->begin(), stufen->end(), stufe) != stufen->end();
}

std::string OhneStriche(std::string text) {
    std::replace(text.begin(), text.end(), '-', ' ');
    return text;
}

// Rechner and Angebot point into the caller's offer list, which must outlive the candidate; only
// the profile is a copy.
struct Kandidat {
    const std::string* Rechner;
    const KiAngebot* Angebot;
    KiProfil Profil;
};

// The calling chat's computer first, then by computer name.
void OrdneNachRechner(std::vector<const Kandidat*>& liste, std::string_view rechner,
                      const std::function<bool(const Kandidat*)>& zuerst = {}) {
    // The own computer outranks even the zuerst condition, which decides only among the other
    // computers or among several offers of the own one. The name comes last and makes the result
    // independent of the order of the offers.
    std::stable_sort(liste.begin(), liste.end(), [&](const Kandidat* a, const Kandidat* b) {
        bool aEigen = *a->Rechner == rechner, bEigen = *b->Rechner == rechner;
        if (aEigen != bEigen) return aEigen;
        if (zuerst) {
            bool aZuerst = zuerst(a), bZuerst = zuerst(b);
            if (aZuerst != bZuerst) return aZuerst;
        }
        return *a->Rechner < *b->Rechner;
    });
}

}  // namespace

const std::vector<KiProfil>& KiZuteilung::Profile() {
    // Within a pattern list the order is the preference. A profile without patterns makes Modell
    // return null, and the agent then runs with its default model.
    static const std::vector<KiProfil> profile{
        {.Ki = "agy", .Rang = 0, .Arbeit = true, .ModelleSchwer = TexteVon({"gemini-4-neon"}),
         .ModelleLeicht = TexteVon({"gemini-3.8-flash", "gemini-4-flash", "flash"}),
         .Staerke = "Gemini über Antigravity: Code lesen und ändern, Fragen; Gemini 4 Neon für schwere "
                    "Programmierarbeit (gleichwertig mit Opus), Flash für einfache; Gemini 4 Carbon und Neon für "
                    "Musik und Video."},
        {.Ki = "codex", .Rang = 1, .Arbeit = true, .Staerke = "Codex: Code lesen und ändern, Fragen."},
        {.Ki = "claude", .Rang = 2, .Arbeit = true, .ModelleSchwer = TexteVon({"opus", "claude-opus"}),
         .ModelleLeicht = TexteVon({"sonnet", "claude-sonnet", "haiku"}),
         .Staerke = "Claude Code: Code lesen und ändern, Fragen, Reviews (T5); Opus für schwere (gleichwertig mit "
                    "Gemini 4 Neon), Sonnet für leichte Arbeit."},
        {.Ki = "copilot", .Rang = 3, .Arbeit = false, .Staerke = "Copilot: nur leichte Fragen."},
    };
    return profile;
}

const std::vector<std::pair<std::string, std::string>>& KiZuteilung::Gleichwertig() {
    // Pairs of agent and model prefix. Rang lifts an agent whose heavy model starts with its
    // prefix to rank 0.
    static const std::vector<std::pair<std::string, std::string>> paare{
        {"agy", "gemini-4-neon"}, {"claude", "opus"}, {"claude", "claude-opus"}};
    return paare;
}

KiProfil KiZuteilung::Profil(std::string_view ki) {
    for (const KiProfil& p : Profile())
        if (p.Ki == ki) return p;
    // An unknown agent gets a rank behind all in the table. Without Arbeit, and with a rank of 3
    // or more, Waehle lets it have neither work nor heavy orders.
    return KiProfil{.Ki = std::string(ki), .Rang = 4, .Arbeit = false,
                    .Staerke = "Lokales Modell oder Anschluss: nur leichte Fragen."};
}

// A missing or unknown effort counts as light.
bool KiZuteilung::Schwer(std::optional<std::string_view> aufwand) {
    return aufwand == "hoch" || aufwand == "sehr-hoch" || aufwand == "maximal";
}

std::optional<std::string> KiZuteilung::Modell(const KiAngebot& ki, bool schwer) {
    KiProfil profil = Profil(ki.Name);
    const auto& muster = schwer ? profil.ModelleSchwer : profil.ModelleLeicht;
    if (!muster) return std::nullopt;
    std::vector<KiModellwahl> modelle = KiModelle(ki);
    // The order of the patterns outweighs the end of a model: one that runs out but fits the first
    // pattern beats a lasting one that fits the second. LaeuftAus decides only within one pattern.
    for (const std::string& m : *muster) {
        std::vector<const KiModellwahl*> passend;
        // The hyphen form finds the pattern inside a longer name, so "opus" fits "x-opus" but not
        // "xopus".
        for (const KiModellwahl& w : modelle)
            if (Text::BeginntOhneFall(w.Kennung, m) || Text::EnthaeltOhneFall(w.Kennung, "-" + m)) passend.push_back(&w);
        if (passend.empty()) continue;
        std::stable_sort(passend.begin(), passend.end(),
                         [](const KiModellwahl* a, const KiModellwahl* b) { return !a->LaeuftAus && b->LaeuftAus; });
        return passend.front()->Kennung;
    }
    return std::nullopt;
}

// Light orders use the plain rank. For a heavy one, an agent of rank 2 with a model from
// Gleichwertig gets 0, passes rank 1 and ties with the first. The offer counts, not the agent: on
// a computer without that model the same agent stays at 2.
std::int32_t KiZuteilung::Rang(const KiAngebot& ki, const KiProfil& profil, bool schwer) {
    if (!schwer) return profil.Rang;
    auto modell = Modell(ki, true);
    if (!modell) return profil.Rang;
    for (const auto& [name, praefix] : Gleichwertig())
        if (name == ki.Name && Text::BeginntOhneFall(*modell, praefix)) return 0;
    return profil.Rang;
}

KiZuteilung::Ergebnis KiZuteilung::Waehle(
    const std::vector<Angebot>& angebot, const std::vector<KiFreigabe>& freigaben,
    const std::function<std::optional<std::string>(const std::string&)>& kontingent, std::string_view art,
    std::optional<std::string_view> aufwand, std::string_view rechner,
    const std::optional<std::vector<KiVorrangEintrag>>& vorrang, std::optional<std::string_view> thema,
    const std::function<std::optional<double>(const std::string&)>& frei, std::optional<std::int32_t> wechsel) {
    // Raised before anything else, so a missing query shows even when no offer would have needed
    // it.
    if (!kontingent) throw plattform::ArgumentFehler("kontingent: Die Abfrage der Kontingente fehlt.");
    bool schwer = Schwer(aufwand);
    std::vector<std::string> absagen;
    std::vector<Kandidat> kandidaten;
    // Remembers the answer per agent name, null included, so an agent on five computers is asked
    // about once.
    std::map<std::string, std::optional<std::string>> kontingente;
    for (const auto& [pc, ki] : angebot) {
        KiProfil profil = Profil(ki.Name);
        std::optional<std::string> grund;
        // The first reason found is the one reported. The quota query comes last, so it is skipped
        // for offers that fail an earlier test.
        if (!KiFreigabe::IstErlaubt(freigaben, pc, ki.Name)) {
            grund = "von Ulbo gesperrt";
        } else if (ki.Hinweis) {
            grund = ki.Hinweis;
        } else if (art == "arbeit" && (!ki.Arbeit || !profil.Arbeit)) {
            grund = "nimmt keine Arbeit an";
        } else if (schwer && profil.Rang >= 3) {
            grund = "nur für leichte Fragen";
        } else {
            auto gefunden = kontingente.find(ki.Name);
            if (gefunden == kontingente.end()) gefunden = kontingente.emplace(ki.Name, kontingent(ki.Name)).first;
            grund = gefunden->second;
        }
        if (grund) {
            absagen.push_back(ki.Name + " auf " + pc + ": " + *grund);
        } else {
            kandidaten.push_back({&pc, &ki, std::move(profil)});
        }
    }
    // The refusals go back with every result, here as the explanation why there is no assignment.
    // Past this point at least one candidate exists, so the calls of front() below are valid.
    if (kandidaten.empty()) return {std::nullopt, absagen};

    std::optional<std::string> themenName;
    // Uses the spelling of the table. An unknown theme becomes null, and the order is then treated
    // as one without a theme.
    if (auto t = KiThemen::Thema(thema)) themenName = t->Name;

    // The operator's priority list.
    for (const KiVorrang::Platz& platz : KiVorrang::Passende(vorrang.value_or(KiVorrang::Vorgabe()), schwer,
                                                             themenName)) {
        // A missing list means the default one, while an empty list gives no places and leads
        // straight to the profile order.
        const KiVorrangEintrag& e = platz.Eintrag;
        std::vector<const Kandidat*> passend;
        std::map<const Kandidat*, std::string> modelle;
        // Keeps addresses of elements of kandidaten, as does the second stage; the vector must not
        // grow from here on.
        for (const Kandidat& k : kandidaten) {
            if (k.Angebot->Name != e.Ki) continue;
            if (auto m = KiVorrang::Modell(*k.Angebot, e, aufwand)) {
                modelle[&k] = *m;
                passend.push_back(&k);
            }
        }
        // No admitted computer offers this pair, so the next place gets its turn.
        if (passend.empty()) continue;
        OrdneNachRechner(passend, rechner);
        const Kandidat* k = passend.front();
        const std::string& modell = modelle[k];
        std::optional<std::string> stufe = e.Aufwand;
        if (!stufe && aufwand) stufe = std::string(*aufwand);
        // A level the model does not allow is dropped and the entry still wins; the assignment
        // then carries no effort.
        if (stufe && !Enthaelt(Platzauswahl::ErlaubteStufen(*k->Angebot, modell), *stufe)) stufe.reset();
        std::string grund = "KI-Vorrang Platz " + std::to_string(platz.Nummer);
        if (e.Fuer) grund += " (für " + *e.Fuer + ")";
        grund += ": " + k->Angebot->Name + " mit " + modell;
        if (stufe) grund += ", Aufwand " + OhneStriche(*stufe);
        grund += ".";
        return {KiZuweisung{.Rechner = *k->Rechner, .Ki = k->Angebot->Name, .Modell = modell, .Aufwand = stufe,
                            .Grund = std::move(grund)},
                absagen};
    }

    // The fixed profile order.
    std::int32_t kleinster = std::numeric_limits<std::int32_t>::max();
    for (const Kandidat& k : kandidaten) kleinster = std::min(kleinster, Rang(*k.Angebot, k.Profil, schwer));
    std::vector<const Kandidat*> beste;
    // Ranks are per offer, so for a heavy order only those computers of an agent remain that reach
    // the best rank.
    for (const Kandidat& k : kandidaten)
        if (Rang(*k.Angebot, k.Profil, schwer) == kleinster) beste.push_back(&k);
    std::vector<KiProfil> gleiche;
    // One agent on several computers counts once; otherwise it would tie with itself and take more
    // turns than the others.
    for (const Kandidat* k : beste)
        if (std::none_of(gleiche.begin(), gleiche.end(), [&](const KiProfil& p) { return p.Ki == k->Profil.Ki; }))
            gleiche.push_back(k->Profil);
    // Fixes the order by profile rank, so the same turn hits the same agent however the offers
    // were sorted.
    std::stable_sort(gleiche.begin(), gleiche.end(), [](const KiProfil& a, const KiProfil& b) { return a.Rang < b.Rang; });

    std::size_t gewaehlt = 0;
    std::string zusatz;
    if (gleiche.size() >= 2) {
        auto andere = [&](std::size_t ohne) {
            std::string namen;
            for (std::size_t i = 0; i < gleiche.size(); ++i)
                if (i != ohne) namen += (namen.empty() ? "" : ", ") + gleiche[i].Ki;
            return namen;
        };
        std::vector<std::optional<double>> anteile;
        for (const KiProfil& p : gleiche) anteile.push_back(frei ? frei(p.Ki) : std::nullopt);
        // The values count only when each tied agent has one and they differ. A single null, or
        // equal values, leaves the choice to the turn.
        bool alleDa = std::all_of(anteile.begin(), anteile.end(), [](const auto& a) { return a.has_value(); });
        bool verschieden = alleDa && std::any_of(anteile.begin(), anteile.end(),
                                                 [&](const auto& a) { return *a != *anteile.front(); });
        if (verschieden) {
            for (std::size_t i = 1; i < anteile.size(); ++i)
                if (*anteile[i] < *anteile[gewaehlt]) gewaehlt = i;
            zusatz = " Gleichwertig mit " + andere(gewaehlt) + "; freieres Kontingent.";
        } else if (wechsel) {
            // The unsigned cast keeps the index valid for a negative turn: with two agents, -1
            // becomes 4294967295, and the remainder is 1.
            gewaehlt = static_cast<std::uint32_t>(*wechsel) % gleiche.size();
            zusatz = " Gleichwertig mit " + andere(gewaehlt) + "; abwechselnd.";
        }
    }
    const KiProfil& profil = gleiche[gewaehlt];
    std::vector<const Kandidat*> vomAgenten;
    for (const Kandidat* k : beste)
        if (k->Profil.Ki == profil.Ki) vomAgenten.push_back(k);
    // Among the agent's computers, one that offers a preferred model comes first, unless the
    // chat's own computer is there, which wins even without one.
    OrdneNachRechner(vomAgenten, rechner, [&](const Kandidat* k) { return Modell(*k->Angebot, schwer).has_value(); });
    const Kandidat* k = vomAgenten.front();
    std::optional<std::string> modell = Modell(*k->Angebot, schwer);
    std::optional<std::string> stufe;
    if (aufwand) {
        auto wahl = Platzauswahl::Wahl(*k->Angebot, modell);
        // Effort stays null when the chosen model has StufeImModell set, and also when the level
        // is not allowed.
        if (!(wahl && wahl->StufeImModell) && Enthaelt(Platzauswahl::ErlaubteStufen(*k->Angebot, modell), *aufwand))
            stufe = std::string(*aufwand);
    }
    // Without a model the reason names the default model instead, and Modell in the assignment
    // stays null.
    std::string grund = profil.Staerke + " " + (schwer ? "Schwerer" : "Leichter") + " Auftrag" +
                        (modell ? ", Modell " + *modell : std::string(", Vorgabe-Modell")) + "." + zusatz;
    return {KiZuweisung{.Rechner = *k->Rechner, .Ki = k->Angebot->Name, .Modell = modell, .Aufwand = stufe,
                        .Grund = std::move(grund)},
            absagen};
}

}  // namespace orvane::modell
