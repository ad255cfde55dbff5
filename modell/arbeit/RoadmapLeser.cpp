/*
 * Reads a Markdown roadmap line by line into tasks, their extra data and the places they came
 * from. Headings set the current stage and identifier prefix; the first row of a table decides by
 * its column names how the following rows are read. Those rows go to Aufgabenzeile or
 * Etappenzeile, which share one Lesezustand with Lies. Cell text is split by Zellen and stripped
 * of markup by Klar before anything is compared. Rows of stage tables are collected apart and
 * returned only when no task table gave a task.
 */
#include "modell/arbeit/RoadmapLeser.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>

#include "modell/arbeit/Roadmapzeilen.h"
#include "plattform/Fehler.h"
#include "plattform/Regex.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Regex;
using plattform::RegexTreffer;
using plattform::Text;

namespace {

constexpr std::size_t TitelHoechstens = 300;
constexpr std::size_t UeberschriftHoechstens = 120;
constexpr std::size_t KurzHoechstens = 60;
constexpr std::size_t KennungHoechstens = 94;
constexpr std::size_t EtappenwortHoechstens = 20;
constexpr std::string_view VerweisMitte = "/docs/roadmap.md – ";

// Entries of the column lists must be lower case without a final dot, because header cells are
// brought into that form before the comparison. In IdSpalten the order is also a ranking.
constexpr std::array<std::string_view, 7> IdSpalten{"nr", "#", "id", "ticket", "punkt", "schritt", "aufgabe"};
constexpr std::array<std::string_view, 2> StandSpalten{"stand", "status"};
constexpr std::array<std::string_view, 4> FertigSpalten{"fertig, wenn", "fertig wenn", "prüfung", "abnahme"};
constexpr std::array<std::string_view, 3> BrauchtSpalten{"braucht", "voraussetzung", "voraussetzungen"};
constexpr std::array<std::string_view, 11> FertigWoerter{"fertig",        "erledigt",     "gebaut",   "umgesetzt",
                                                         "abgeschlossen", "ausgeliefert", "behoben",  "gelaufen",
                                                         "gestrichen",    "entfällt",     "entfaellt"};

Regex Muster(std::string_view muster, bool ohneFall) {
    Regex::Optionen optionen;
    optionen.GrossKleinEgal = ohneFall;
    return Regex(muster, optionen);
}

// Group 1 is the stage, which holds no blank or colon: "Plan L5 im Einzelnen" gives "L5" and
// "Etappe 27: Schrift" gives "27". A bare "Plan L5" does not match, since one of the three endings
// must follow.
const Regex& PlanUeberschrift() {
    static const Regex m = Muster(R"(^(?:Plan|Etappe)\s+([^\s:]+)(?:\s+im\s+Einzelnen|:|\s+[–-]\s))", true);
    return m;
}
// Narrower than PlanUeberschrift: only the "im Einzelnen" form matches, and only that form may
// change the prefix of bare task numbers.
const Regex& AltePlanUeberschrift() {
    static const Regex m = Muster(R"(^Plan\s+(\S+)\s+im\s+Einzelnen)", true);
    return m;
}
const Regex& ImEinzelnen() {
    static const Regex m = Muster(R"(\s+im\s+Einzelnen\b)", true);
    return m;
}
const Regex& MeilensteinUeberschrift() {
    static const Regex m = Muster(R"(^Meilenstein\s+(\d+[a-z]?)\b)", true);
    return m;
}
// Case matters here, and a title must follow, so "M30 Abnahme" matches while "m30 Abnahme" and a
// lone "M30" do not.
const Regex& KurzMeilenstein() {
    static const Regex m = Muster(R"(^(M\d+[a-z]?)\s+\S)", false);
    return m;
}
const Regex& OptionalUeberschrift() {
    static const Regex m = Muster(R"(^Meilenstein\s+\d+[a-z]?\s*\(optional\))", true);
    return m;
}
const Regex& NurNummer() {
    static const Regex m = Muster(R"(^\d+[a-z]?$)", false);
    return m;
}
// Splits "L5.2 Koreanisch" into "L5.2" and "Koreanisch". The title part needs at least three
// characters.
const Regex& NummerMitTitel() {
    static const Regex m = Muster(R"(^([A-Z]{0,3}\d+(?:\.\d+)*[a-z]?)\s+(\S.{2,})$)", false);
    return m;
}
const Regex& Verweis() {
    static const Regex m = Muster(R"(\[([^\]]*)\]\([^)]*\))", false);
    return m;
}
const Regex& ErledigtImText() {
    static const Regex m = Muster(R"(\b(erledigt|fertig)\b)", false);
    return m;
}
const Regex& OffenerRest() {
    static const Regex m = Muster(R"(\b(offen|nicht|blockiert|in arbeit|läuft|teilweise|fehlt)\b)", false);
    return m;
}

// Nothing in a roadmap may make the reader fail: a match that runs out of time counts as none.
std::optional<RegexTreffer> Suche(const Regex& muster, std::string_view text) {
    try {
        return muster.Suche(text);
    } catch (const plattform::Fehler&) {
        return std::nullopt;
    }
}

// Null means no match; a match whose group took no part gives an empty string instead.
std::optional<std::string> Gruppe1(const Regex& muster, std::string_view text) {
    auto treffer = Suche(muster, text);
    if (!treffer) return std::nullopt;
    return std::string(treffer->Gruppe(1).value_or(std::string_view()));
}

bool BeginntMit(std::string_view text, std::string_view anfang) {
    return text.substr(0, anfang.size()) == anfang;
}

template <std::size_t N>
bool IstEinesVon(std::string_view text, const std::array<std::string_view, N>& namen) {
    return std::find(namen.begin(), namen.end(), text) != namen.end();
}

// Gives the leftmost column that bears one of the names, or -1, which the row readers take as "the
// table has no such column".
template <std::size_t N>
std::int32_t ErsteSpalte(const std::vector<std::string>& kopf, const std::array<std::string_view, N>& namen) {
    for (std::size_t i = 0; i < kopf.size(); ++i)
        if (IstEinesVon(kopf[i], namen)) return static_cast<std::int32_t>(i);
    return -1;
}

// The search goes on behind the inserted text, so a replacement is not itself replaced again. alt
// must not be empty, or the loop would find it forever.
std::string Ersetzt(std::string text, std::string_view alt, std::string_view neu) {
    std::size_t pos = 0;
    while ((pos = text.find(alt, pos)) != std::string::npos) {
        text.replace(pos, alt.size(), neu);
        pos += neu.size();
    }
    return text;
}

// Keine means that the next table row is a header. Ignoriert keeps the rows of an unsuitable table
// from being taken for headers until the table ends.
enum class Tabellenart { Keine, Unbekannt, Aufgaben, Etappen, Ignoriert };

}  // namespace

// Lives for one call of Lies. The constructor lets stage and prefix both start as the area, so
// tasks before the first stage heading still get a usable stage and identifier.
struct RoadmapLeser::Lesezustand {
    Lesezustand(const std::string& projekt, const std::string& bereich)
        : Projekt(projekt), Bereich(bereich), Etappe(bereich), Praefix(bereich) {}

    // References to the caller's strings, so this state must not outlive the call of Lies.
    const std::string& Projekt;
    const std::string& Bereich;
    // Etappe is stored in the tasks, while Praefix goes before bare numbers. They can differ:
    // after "Plan L5 im Einzelnen" and then "Etappe 27: Schrift", Etappe is "27" and Praefix is
    // still "L5".
    std::string Etappe;
    std::string Praefix;
    std::optional<std::string> Ueberschrift;
    // Set under an optional milestone, whose tables are then passed over until a heading names
    // another stage.
    bool Ueberspringen = false;

    Tabellenart Art = Tabellenart::Keine;
    // Column positions count from 0 and belong to the current table; -1 stands for a missing
    // column.
    std::int32_t IdSpalte = -1;
    std::int32_t StandSpalte = -1;
    std::int32_t FertigSpalte = -1;
    std::int32_t BrauchtSpalte = -1;
    std::int32_t EtappenSpalte = -1;
    std::int32_t TitelSpalte = -1;

    // Identifiers given to task rows, shared by all task tables of the text.
    std::set<std::string> Vergeben;
    std::vector<Aufgabe> Aufgaben;
    std::vector<AufgabenZusatz> Zusaetze;
    std::vector<RoadmapOrt> Orte;
    std::vector<std::string> Unerkannt;
    // Results of stage tables wait here, because only at the end of the text is it known whether a
    // task table gave any tasks.
    std::vector<Aufgabe> EtappenAufgaben;
    std::vector<RoadmapOrt> EtappenOrte;
    std::vector<std::string> EtappenUnerkannt;
};

// orte may be null. Otherwise the places are appended, and what the vector already holds stays.
// Their line numbers count from 0.
RoadmapErgebnis RoadmapLeser::Lies(std::string_view markdown, const std::string& projekt, const std::string& bereich,
                                   std::vector<RoadmapOrt>* orte) {
    Lesezustand z(projekt, bereich);
    auto zeilen = Roadmapzeilen::Teile(markdown);
    for (std::size_t n = 0; n < zeilen.Zeilen.size(); ++n) {
        // Malformed UTF-8 is replaced so that patterns and the JSON writer see valid text; it never
        // touches the ASCII characters that make up the table structure.
        const std::string zeile = Text::Bereinigt(zeilen.Zeilen[n].Inhalt);
        // The index is capped before the cast, so it cannot overflow the 32-bit line number.
        const auto nummer = static_cast<std::int32_t>(std::min<std::size_t>(n, INT32_MAX));
        std::string_view getrimmt = Text::Getrimmt(zeile);

        if (BeginntMit(getrimmt, "#")) {
            // Counts the leading "#" signs. A line of nothing but "#" finds no other character, so
            // its level is its length and its text is empty.
            std::size_t ebene = getrimmt.find_first_not_of('#');
            if (ebene == std::string_view::npos) ebene = getrimmt.size();
            std::string text(Text::Getrimmt(getrimmt.substr(ebene)));
            z.Ueberschrift = text;
            auto etappe = Etappe(text);
            // Free text names a stage only at level 2. A "### Hinweise" below it keeps the stage
            // of the heading above.
            if (!etappe && ebene == 2) etappe = Textetappe(text);
            if (etappe) {
                z.Etappe = *etappe;
                // Changed only together with the stage, so a "### Hinweise" under "## Meilenstein
                // 12 (optional)" does not end the skipping.
                z.Ueberspringen = Suche(OptionalUeberschrift(), text).has_value();
            }
            if (auto praefix = AltePraefixetappe(text)) z.Praefix = *praefix;
            z.Art = Tabellenart::Keine;
            continue;
        }
        // Must come after the heading branch, since a heading is what ends the skipping.
        if (z.Ueberspringen) continue;
        // Any line without a leading "|", a blank one included, ends the table, and the next table
        // row is read as a new header.
        if (!BeginntMit(getrimmt, "|")) {
            z.Art = Tabellenart::Keine;
            continue;
        }

        auto zellen = Zellen(getrimmt);
        // Matches rows such as "|---|:--:|", and also rows whose cells are all empty. They leave
        // the state untouched, so one standing before the header is not mistaken for it.
        bool trennzeile = std::all_of(zellen.begin(), zellen.end(), [](const std::string& zelle) {
            return zelle.find_first_not_of(" -:") == std::string::npos;
        });
        if (trennzeile) continue;

        if (z.Art == Tabellenart::Keine) {
            std::vector<std::string> kopf;
            for (const auto& zelle : zellen) {
                // Brings "**Nr.**" to "nr", the form used in the column lists.
                auto name = Text::Klein(Klar(zelle));
                while (!name.empty() && name.back() == '.') name.pop_back();
                kopf.push_back(std::move(name));
            }
            z.StandSpalte = ErsteSpalte(kopf, StandSpalten);
            z.IdSpalte = -1;
            // Names are tried by rank, not by position: in "Aufgabe | Nr | Stand" the identifier
            // comes from column 1, which leaves "Aufgabe" free to be the title.
            for (auto name : IdSpalten) {
                auto spalte = ErsteSpalte(kopf, std::array<std::string_view, 1>{name});
                if (spalte >= 0) {
                    z.IdSpalte = spalte;
                    break;
                }
            }
            // Finds the leftmost column not yet in use. Missing columns are passed as -1 and match
            // no index. For "Nr | Stand" nothing is left, and the -1 makes Aufgabenzeile look for
            // the title in the identifier cell.
            auto ersteAndere = [&](std::initializer_list<std::int32_t> belegt) {
                for (std::size_t i = 0; i < kopf.size(); ++i) {
                    auto spalte = static_cast<std::int32_t>(i);
                    if (std::find(belegt.begin(), belegt.end(), spalte) == belegt.end()) return spalte;
                }
                return -1;
            };
            // An identifier column decides before a stage column: "Nr | Etappe | Stand" is a task
            // table, "Etappe | Stand" a stage table. Without a state column a table is ignored.
            if (z.StandSpalte >= 0 && z.IdSpalte >= 0) {
                z.Art = Tabellenart::Aufgaben;
                z.FertigSpalte = ErsteSpalte(kopf, FertigSpalten);
                z.BrauchtSpalte = ErsteSpalte(kopf, BrauchtSpalten);
                z.TitelSpalte = ersteAndere({z.IdSpalte, z.StandSpalte, z.FertigSpalte, z.BrauchtSpalte});
            } else if (z.StandSpalte >= 0 && ErsteSpalte(kopf, std::array<std::string_view, 1>{"etappe"}) >= 0) {
                z.Art = Tabellenart::Etappen;
                z.EtappenSpalte = ErsteSpalte(kopf, std::array<std::string_view, 1>{"etappe"});
                z.TitelSpalte = ersteAndere({z.EtappenSpalte, z.StandSpalte});
            } else {
                z.Art = Tabellenart::Ignoriert;
            }
            continue;
        }
        if (z.Art == Tabellenart::Aufgaben)
            Aufgabenzeile(z, zellen, zeile, nummer);
        else if (z.Art == Tabellenart::Etappen)
            Etappenzeile(z, zellen, zeile, nummer);
    }

    RoadmapErgebnis ergebnis;
    // One accepted task is enough to drop all stage rows, together with the stage rows that could
    // not be read. When both lists are empty, this branch still reports the unreadable task rows.
    if (!z.Aufgaben.empty() || z.EtappenAufgaben.empty()) {
        ergebnis.Aufgaben = ListeVon(std::move(z.Aufgaben));
        ergebnis.Unerkannt = ListeVon(std::move(z.Unerkannt));
        if (orte) orte->insert(orte->end(), z.Orte.begin(), z.Orte.end());
    } else {
        ergebnis.Aufgaben = ListeVon(std::move(z.EtappenAufgaben));
        // Unreadable task rows come first and stage rows after them, whatever their order in the
        // text.
        z.Unerkannt.insert(z.Unerkannt.end(), z.EtappenUnerkannt.begin(), z.EtappenUnerkannt.end());
        ergebnis.Unerkannt = ListeVon(std::move(z.Unerkannt));
        if (orte) orte->insert(orte->end(), z.EtappenOrte.begin(), z.EtappenOrte.end());
    }
    ergebnis.Zusaetze = ListeVon(std::move(z.Zusaetze));
    return ergebnis;
}

// Settles the identifier first, because the extra data, the task and the place all carry it. A row
// without a usable identifier is only reported, while one with an unknown state is reported and
// still becomes a task.
void RoadmapLeser::Aufgabenzeile(Lesezustand& z, const std::vector<std::string>& zellen, const std::string& zeile,
                                 std::int32_t nummer) {
    const std::string idZelle = Klar(Zelle(zellen, z.IdSpalte));
    std::string idText = idZelle;
    std::string titel = z.TitelSpalte >= 0 ? Klar(Zelle(zellen, z.TitelSpalte)) : "";
    // In a table without a title column, "27 Koreanisch" in the area "kasse" becomes the title
    // "Koreanisch" and the identifier "kasse.27". With its dot this is no bare number any more, so
    // no prefix is added below.
    if (z.TitelSpalte < 0) {
        if (auto treffer = Suche(NummerMitTitel(), idText)) {
            std::string zahl(*treffer->Gruppe(1));
            titel = std::string(Text::Getrimmt(*treffer->Gruppe(2)));
            idText = z.Bereich + "." + zahl;
        }
    }
    // A row too short to reach the identifier column ends here too, since Zelle then gives an
    // empty text. The length is measured before any prefix is added.
    if (idText.empty() || Text::Laenge(idText) > KennungHoechstens) {
        z.Unerkannt.push_back(zeile);
        return;
    }

    const bool nurNummer = Suche(NurNummer(), idText).has_value();
    std::string kennung = nurNummer ? z.Praefix + "." + idText : idText;
    // With prefix "L5" and stage "27", a bare 3 becomes "L5.3", if that is taken "27.3", then
    // "27.3 (2)". Other identifiers keep their text and go straight to the counter.
    if (z.Vergeben.count(kennung)) {
        const std::string zweite = nurNummer ? z.Etappe + "." + idText : idText;
        kennung = zweite;
        for (int zaehler = 2; z.Vergeben.count(kennung); ++zaehler)
            kennung = zweite + " (" + std::to_string(zaehler) + ")";
    }
    z.Vergeben.insert(kennung);

    // An unknown state puts the row into Unerkannt, and the task is later stored as Offen.
    auto stand = Stand(Klar(Zelle(zellen, z.StandSpalte)));
    if (!stand) z.Unerkannt.push_back(zeile);

    std::string fertig = z.FertigSpalte >= 0 ? Klar(Zelle(zellen, z.FertigSpalte)) : "";
    std::vector<std::string> braucht;
    if (z.BrauchtSpalte >= 0) {
        // Bare numbers get the same prefix as the identifiers, so that a 3 here names the task
        // "L5.3" under the prefix "L5".
        const auto eintraege = AufgabenZusatz::BrauchtAus(Klar(Zelle(zellen, z.BrauchtSpalte)));
        for (const auto& eintrag : *eintraege)
            braucht.push_back(Suche(NurNummer(), eintrag) ? z.Praefix + "." + eintrag : eintrag);
    }
    if (!fertig.empty() || !braucht.empty()) {
        z.Zusaetze.push_back(AufgabenZusatz{
            .Projekt = z.Projekt,
            .Kennung = kennung,
            .Fertig =
                fertig.empty() ? std::nullopt : std::optional<std::string>(Text::Gekuerzt(fertig, TitelHoechstens)),
            .Braucht = ListeVon(std::move(braucht)),
        });
    }

    // Stays null for tasks above the first heading. Otherwise it looks like "kasse/docs/roadmap.md
    // – Plan L5 im Einzelnen".
    std::optional<std::string> verweis;
    if (z.Ueberschrift)
        verweis = z.Bereich + std::string(VerweisMitte) + Text::Gekuerzt(*z.Ueberschrift, UeberschriftHoechstens);
    // Aufgaben and Orte grow together, so equal positions belong to the same row. Reihenfolge
    // starts at 1 and runs on across all task tables.
    z.Aufgaben.push_back(Aufgabe{
        .Projekt = z.Projekt,
        .Bereich = z.Bereich,
        .Etappe = z.Etappe,
        .Kennung = kennung,
        .Titel = titel.empty() ? kennung : Text::Gekuerzt(titel, TitelHoechstens),
        .Stand = stand.value_or(AufgabenStand::Offen),
        .Reihenfolge = static_cast<std::int32_t>(z.Aufgaben.size() + 1),
        .Verweis = std::move(verweis),
    });
    // titel may be moved only now, after the task has used it. The place keeps the uncut title and
    // the whole identifier cell without a prefix.
    z.Orte.push_back(RoadmapOrt{.Kennung = kennung,
                                .Zeile = nummer,
                                .Standspalte = z.StandSpalte,
                                .Titel = std::move(titel),
                                .IdText = idZelle});
}

// Splits the stage cell at its first blank: "L5 Koreanisch und CJK" gives the stage "L5" and the
// name "Koreanisch und CJK".
void RoadmapLeser::Etappenzeile(Lesezustand& z, const std::vector<std::string>& zellen, const std::string& zeile,
                                std::int32_t nummer) {
    const std::string etappenText = Klar(Zelle(zellen, z.EtappenSpalte));
    auto blank = etappenText.find(' ');
    std::string wort = etappenText.substr(0, blank);
    std::string rest =
        blank == std::string::npos ? "" : std::string(Text::Getrimmt(std::string_view(etappenText).substr(blank + 1)));
    // Klar leaves "~" in place, so a struck-through stage such as "~~L5~~" is reported and not
    // taken as a task.
    if (wort.empty() || Text::Laenge(wort) > EtappenwortHoechstens || BeginntMit(wort, "~")) {
        z.EtappenUnerkannt.push_back(zeile);
        return;
    }

    const std::string titelZelle = z.TitelSpalte >= 0 ? Klar(Zelle(zellen, z.TitelSpalte)) : "";
    if (rest.empty()) rest = Kurzname(titelZelle);
    std::string titel;
    // The name goes before the title unless the title already begins with it: "Koreanisch" and
    // "Schrift und Satz" give "Koreanisch: Schrift und Satz".
    if (titelZelle.empty())
        titel = rest;
    else if (!rest.empty() && !BeginntMit(titelZelle, rest))
        titel = rest + ": " + titelZelle;
    else
        titel = titelZelle;

    const std::string basis = z.Bereich + "." + wort;
    // Searches only the stage rows and not Vergeben, which belongs to the task tables. A second
    // "L5" in the area "kasse" becomes "kasse.L5 (2)".
    auto vergeben = [&](const std::string& k) {
        return std::any_of(z.EtappenAufgaben.begin(), z.EtappenAufgaben.end(),
                           [&](const Aufgabe& a) { return a.Kennung == k; });
    };
    std::string kennung = basis;
    for (int zaehler = 2; vergeben(kennung); ++zaehler) kennung = basis + " (" + std::to_string(zaehler) + ")";

    auto stand = Stand(Klar(Zelle(zellen, z.StandSpalte)));
    if (!stand) z.EtappenUnerkannt.push_back(zeile);

    z.EtappenAufgaben.push_back(Aufgabe{
        .Projekt = z.Projekt,
        .Bereich = z.Bereich,
        .Etappe = wort,
        .Kennung = kennung,
        .Titel = titel.empty() ? kennung : Text::Gekuerzt(titel, TitelHoechstens),
        .Stand = stand.value_or(AufgabenStand::Offen),
        .Reihenfolge = static_cast<std::int32_t>(z.EtappenAufgaben.size() + 1),
        .Verweis = z.Bereich + std::string(VerweisMitte) + wort + (rest.empty() ? "" : " " + rest),
    });
    // Holds the title cell as it was read, not the title composed above.
    z.EtappenOrte.push_back(RoadmapOrt{
        .Kennung = kennung, .Zeile = nummer, .Standspalte = z.StandSpalte, .Titel = titelZelle, .IdText = etappenText});
}

// Runs the whole of Lies and keeps only the places, so the identifiers are formed by the same
// rules as those of the tasks for the same text and area.
std::vector<RoadmapOrt> RoadmapLeser::Orte(std::string_view markdown, const std::string& bereich) {
    std::vector<RoadmapOrt> orte;
    Lies(markdown, "", bereich, &orte);
    return orte;
}

// Null means that the text cannot be read as a state. The order of the tests decides mixed texts:
// beginnings go first, and words further inside count only when no beginning fits.
std::optional<AufgabenStand> RoadmapLeser::Stand(std::string_view text) {
    const std::string s = Text::Klein(Text::Getrimmt(text));
    auto beginnt = [&](std::initializer_list<std::string_view> anfaenge) {
        return std::any_of(anfaenge.begin(), anfaenge.end(), [&](std::string_view a) { return BeginntMit(s, a); });
    };
    auto ist = [&](std::initializer_list<std::string_view> woerter) {
        return std::find(woerter.begin(), woerter.end(), s) != woerter.end();
    };
    // These must be the whole text. A longer "offen, wartet" is caught further down by its
    // beginning.
    if (s.empty() || ist({"-", "–", "☐", "⬜", "todo", "offen", "geplant"})) return AufgabenStand::Offen;
    // Comes before the search for open remainders, so "fertig, Test offen" is Fertig.
    bool fertigWort =
        std::any_of(FertigWoerter.begin(), FertigWoerter.end(), [&](std::string_view w) { return BeginntMit(s, w); });
    if (fertigWort || beginnt({"✅", "✔", "✓", "☑", "🟢"}) || ist({"done", "ja"})) return AufgabenStand::Fertig;
    if (beginnt({"in arbeit", "läuft"})) return AufgabenStand::InArbeit;
    if (beginnt({"teilweise", "🟡", "🔶", "◐", "◑", "○", "offen"})) return AufgabenStand::Offen;
    if (beginnt({"blockiert", "⛔", "❌", "⏸", "zurückgestellt", "zurueckgestellt"})) return AufgabenStand::Blockiert;
    // Must stand before the two tests below: "noch nicht fertig" holds "fertig" but gives null
    // here, while "alles erledigt" passes on and becomes Fertig.
    if (Suche(OffenerRest(), s)) return std::nullopt;
    if (beginnt({"war schon da"})) return AufgabenStand::Fertig;
    if (Suche(ErledigtImText(), s)) return AufgabenStand::Fertig;
    return std::nullopt;
}

// Reduces a cell to its plain text. "[`L5`](x.md) **neu** …" loses the link target, the backticks,
// the double stars and the final ellipsis, and gives "L5 neu".
std::string RoadmapLeser::Klar(std::string_view text) {
    std::string ohneVerweise;
    std::size_t bisher = 0;
    std::vector<RegexTreffer> treffer;
    // Most cells hold no link, and a link starts with "[".
    if (text.find('[') != std::string_view::npos) {
        try {
            treffer = Verweis().AlleTreffer(text);
        } catch (const plattform::Fehler&) {
            treffer.clear();
        }
    }
    for (const auto& t : treffer) {
        ohneVerweise.append(text.substr(bisher, t.Anfang() - bisher));
        auto linktext = t.Gruppe(1).value_or(std::string_view());
        // A link showing nothing but this arrow is dropped whole, as it would add a stray sign to
        // the text.
        if (linktext != "›") ohneVerweise.append(linktext);
        bisher = t.Ende();
    }
    // Adds what follows the last link. Without a match, or after a failed search, this is the
    // entire text.
    ohneVerweise.append(text.substr(bisher));

    std::string klar;
    if (ohneVerweise.find_first_of("`*") == std::string::npos) {
        klar = std::move(ohneVerweise);
    } else {
        for (std::size_t i = 0; i < ohneVerweise.size(); ++i) {
            if (ohneVerweise[i] == '`') continue;
            // Only pairs of stars are removed; a single "*" stays in the text.
            if (ohneVerweise[i] == '*' && i + 1 < ohneVerweise.size() && ohneVerweise[i + 1] == '*') {
                ++i;
                continue;
            }
            klar.push_back(ohneVerweise[i]);
        }
    }
    // Done here, after Zellen has split the row, so that a pipe written as an entity cannot divide
    // a cell.
    klar = Ersetzt(std::move(klar), "&#124;", "|");

    std::string_view ergebnis = Text::Getrimmt(klar);
    constexpr std::string_view auslassung = "…";
    while (ergebnis.size() >= auslassung.size() && ergebnis.substr(ergebnis.size() - auslassung.size()) == auslassung)
        ergebnis.remove_suffix(auslassung.size());
    return std::string(Text::Getrimmt(ergebnis));
}

std::vector<std::size_t> RoadmapLeser::Trenner(std::string_view zeile) {
    // Only "|" and "`" matter, so the scan jumps from one to the next. A "|" right after a
    // backslash is escaped (that backslash cannot be taken by an escape of its own, which would
    // need a "|" in its place); code spans count only when their backticks pair up.
    const auto naechstes = [&](char zeichen, std::size_t ab) {
        if (ab >= zeile.size()) return zeile.size();
        const void* fund = std::memchr(zeile.data() + ab, zeichen, zeile.size() - ab);
        return fund ? static_cast<std::size_t>(static_cast<const char*>(fund) - zeile.data()) : zeile.size();
    };
    std::size_t ticks = 0;
    for (std::size_t i = naechstes('`', 0); i < zeile.size(); i = naechstes('`', i + 1)) ++ticks;
    // With an odd number of backticks in the line none of them opens a span, and every unescaped
    // "|" separates, as in "a ` b | c".
    const bool codeSpannen = ticks % 2 == 0;
    std::vector<std::size_t> trenner;
    bool imCode = false;
    std::size_t tick = codeSpannen ? naechstes('`', 0) : zeile.size();
    for (std::size_t strich = naechstes('|', 0); strich < zeile.size();) {
        // Every backtick before the pipe must be taken first for imCode to be right. In "`a|b` |
        // c" the pipe at 2 lies in code and is passed over; the one at 6 separates.
        if (tick < strich) {
            imCode = !imCode;
            tick = naechstes('`', tick + 1);
            continue;
        }
        if (!imCode && (strich == 0 || zeile[strich - 1] != '\\')) trenner.push_back(strich);
        strich = naechstes('|', strich + 1);
    }
    return trenner;
}

std::vector<std::string> RoadmapLeser::Zellen(std::string_view zeile) {
    zeile = Text::Getrimmt(zeile);
    // Signed positions: a virtual separator may stand before the first character.
    std::vector<std::int64_t> trenner;
    for (auto t : Trenner(zeile)) trenner.push_back(static_cast<std::int64_t>(t));
    const auto laenge = static_cast<std::int64_t>(zeile.size());
    // Outer pipes are optional. "a | b" gets virtual separators at -1 and 5 around the real one at
    // 2, which gives the cells "a" and "b".
    if (trenner.empty() || trenner.front() != 0) trenner.insert(trenner.begin(), -1);
    if (trenner.back() != laenge - 1) trenner.push_back(laenge);

    std::vector<std::string> zellen;
    for (std::size_t i = 0; i + 1 < trenner.size(); ++i) {
        auto anfang = static_cast<std::size_t>(trenner[i] + 1);
        auto ende = static_cast<std::size_t>(trenner[i + 1]);
        const auto roh = zeile.substr(anfang, ende - anfang);
        // Escaped pipes are restored only after the split, for otherwise they would act as
        // separators.
        if (roh.find("\\|") == std::string_view::npos) {
            zellen.emplace_back(Text::Getrimmt(roh));
            continue;
        }
        auto zelle = Ersetzt(std::string(roh), "\\|", "|");
        zellen.emplace_back(Text::Getrimmt(zelle));
    }
    // A lone "|" or an empty line encloses no cell; the result still has one, so it is never
    // empty.
    if (zellen.empty()) zellen.emplace_back();
    return zellen;
}

// Cuts at whichever mark comes first: "Koreanisch (CJK): Schrift" gives "Koreanisch". A mark at
// the very start is passed over, since nothing would remain.
std::string RoadmapLeser::Kurzname(std::string_view titel) {
    std::size_t schnitt = std::string_view::npos;
    for (std::string_view marke : {" (", ":", " — ", " – "}) {
        auto pos = titel.find(marke);
        if (pos != std::string_view::npos && pos != 0) schnitt = std::min(schnitt, pos);
    }
    if (schnitt != std::string_view::npos) titel = titel.substr(0, schnitt);
    return Text::Gekuerzt(Text::Getrimmt(titel), KurzHoechstens);
}

// "Meilenstein 12" and "M12 Abnahme" both give "M12", so the two spellings lead to the same stage.
std::optional<std::string> RoadmapLeser::Etappe(std::string_view text) {
    if (auto plan = Gruppe1(PlanUeberschrift(), text)) return plan;
    if (auto meilenstein = Gruppe1(MeilensteinUeberschrift(), text)) return "M" + *meilenstein;
    return Gruppe1(KurzMeilenstein(), text);
}

// Null leaves the prefix of an earlier heading in force; forms such as "Etappe 27: Schrift" or
// "M30 Abnahme" change the stage but not the prefix.
std::optional<std::string> RoadmapLeser::AltePraefixetappe(std::string_view text) {
    if (auto plan = Gruppe1(AltePlanUeberschrift(), text)) return plan;
    if (auto meilenstein = Gruppe1(MeilensteinUeberschrift(), text)) return "M" + *meilenstein;
    return std::nullopt;
}

// "Grundlagen im Einzelnen (Teil 1)" is cut at the bracket, loses "im Einzelnen" and gives
// "Grundlagen".
std::optional<std::string> RoadmapLeser::Textetappe(std::string_view text) {
    std::string klar = Klar(text);
    auto marke = klar.find_first_of("(:");
    if (marke != std::string::npos && marke != 0) klar.resize(marke);
    // If the replacement fails, klar keeps its text and the stage name merely stays longer.
    try {
        klar = ImEinzelnen().Ersetze(klar, "");
    } catch (const plattform::Fehler&) {
    }
    auto getrimmt = Text::Getrimmt(klar);
    if (getrimmt.empty()) return std::nullopt;
    return Text::Gekuerzt(getrimmt, KurzHoechstens);
}

// Gives an empty text for a missing column (-1) as well as for a row with fewer cells than the
// header, so the row readers need no range check of their own.
std::string RoadmapLeser::Zelle(const std::vector<std::string>& zellen, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= zellen.size()) return {};
    return zellen[static_cast<std::size_t>(index)];
}

}  // namespace orvane::modell
