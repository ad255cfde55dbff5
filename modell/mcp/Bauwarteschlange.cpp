/*
 * Explains the state of build orders from snapshots the caller passes in, including the current
 * time, so nothing here reads a clock or changes an order. Gruende covers orders still in state
 * Neu and looks at the target computer's offer, the orders occupying its slot and those queued
 * ahead. Haenger covers fetched or running orders that have gone quiet and asks Ausweichen for
 * other computers. The returned lines also name the tool commands to use next.
 */
#include "modell/mcp/Bauwarteschlange.h"

#include <algorithm>
#include <chrono>

#include "modell/bau/Faehigkeiten.h"
#include "modell/bau/KiAuftraege.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

namespace {

// Silence in the log counts as stuck after 15 minutes. The 30 minutes below apply to the total
// time an order has held the slot and are used in Gruende alone.
constexpr plattform::Dauer Haengt = std::chrono::minutes(15);
constexpr plattform::Dauer LangeBelegt = std::chrono::minutes(30);

bool Aktiv(const Bauauftrag& a) { return a.Zustand == BauZustand::Abgeholt || a.Zustand == BauZustand::Laeuft; }

// The pointer leads into the caller's vector and is valid as long as that vector is unchanged.
const RechnerAngebot* AngebotVon(const std::vector<RechnerAngebot>& angebote, std::string_view rechner) {
    for (const RechnerAngebot& o : angebote)
        if (Text::GleichOhneFall(o.Rechner, rechner)) return &o;
    return nullptr;
}

// An offer without a rule list offers nothing. Rule names are compared exactly, whereas computer
// names ignore letter case.
bool Bietet(const RechnerAngebot& o, std::string_view regel) {
    return o.Vorschriften && std::find(o.Vorschriften->begin(), o.Vorschriften->end(), regel) != o.Vorschriften->end();
}

}  // namespace

plattform::Dauer Bauwarteschlange::Stille(const Bauauftrag& a, plattform::DatumZeit jetzt) {
    plattform::DatumZeit zuletzt = a.ProtokollZuletzt ? *a.ProtokollZuletzt : a.Begonnen ? *a.Begonnen : a.Angelegt;
    plattform::Dauer stille = jetzt - zuletzt;
    // A timestamp later than jetzt would give a negative span, so it is cut to zero.
    return stille < plattform::Dauer() ? plattform::Dauer() : stille;
}

// A tick is 100 nanoseconds, so 600,000,000 make a minute. Seconds are dropped: 59 seconds read "0
// Min.", 65 minutes "1 Std. 5 Min.". Hours are not split into days. Because this method hides the
// type of the same name inside the class, the type must be written plattform::Dauer.
std::string Bauwarteschlange::Dauer(plattform::Dauer d) {
    std::int64_t minuten = std::max<std::int64_t>(0, d.AlleTicks()) / 600'000'000;
    if (minuten >= 60) return std::to_string(minuten / 60) + " Std. " + std::to_string(minuten % 60) + " Min.";
    return std::to_string(minuten) + " Min.";
}

bool Bauwarteschlange::SelberRechner(const Bauauftrag& x, const Bauauftrag& y) {
    return Text::GleichOhneFall(x.AnRechner, y.AnRechner);
}

bool Bauwarteschlange::BelegtPlatz(std::string_view vorschrift) {
    return vorschrift != "reinigen" && !KiAuftraege::Ist(vorschrift);
}

std::vector<std::string> Bauwarteschlange::Haenger(const Bauauftrag& a, const std::vector<RechnerAngebot>& angebote,
                                                   plattform::DatumZeit jetzt) {
    plattform::Dauer stille = Stille(a, jetzt);
    // Clean-up and AI orders never count as stuck here, however long they are silent. Exactly 15
    // minutes already counts.
    if (!Aktiv(a) || !BelegtPlatz(a.Vorschrift) || stille < Haengt) return {};
    std::string nr = std::to_string(a.Nr);
    std::vector<std::string> zeilen{"Hängt vermutlich: seit " + Dauer(stille) + " keine neue Protokollzeile von " +
                                    a.AnRechner + ". Ansehen mit bau_stand " + nr + " zeilen=20, sonst bau_abbrechen " +
                                    nr + " und auf einem anderen Bauplatz neu bauen."};
    // The second line appears if at least one alternative exists; the advice in the first stands
    // alone otherwise.
    auto paare = Ausweichen(a, angebote);
    if (!paare.empty()) {
        std::string zeile = "Anderer Bauplatz: ";
        for (std::size_t i = 0; i < paare.size(); ++i)
            zeile += (i ? " · " : "") + std::string("bauen_auf rechner=") + paare[i].first + " vorschrift=" + paare[i].second;
        zeilen.push_back(zeile + ".");
    }
    return zeilen;
}

std::vector<std::pair<std::string, std::string>> Bauwarteschlange::Ausweichen(const Bauauftrag& a,
                                                                              const std::vector<RechnerAngebot>& angebote) {
    if (angebote.empty()) return {};
    std::optional<std::string> praefix;
    constexpr std::string_view Auf = "-auf-";
    // The last "-auf-" splits the rule, so "app-auf-win" gives the prefix "app-auf-". Something
    // must stand before it, or else unrelated rules would count as siblings.
    if (std::size_t pos = a.Vorschrift.rfind(Auf); pos != std::string::npos && pos > 0)
        praefix = a.Vorschrift.substr(0, pos + Auf.size());
    std::vector<const RechnerAngebot*> andere;
    for (const RechnerAngebot& o : angebote)
        if (!Text::GleichOhneFall(o.Rechner, a.AnRechner)) andere.push_back(&o);
    // Sorting by name makes the suggestions independent of the order in which offers arrive.
    std::stable_sort(andere.begin(), andere.end(),
                     [](const RechnerAngebot* x, const RechnerAngebot* y) { return x->Rechner < y->Rechner; });
    std::vector<std::pair<std::string, std::string>> genau, verwandt;
    for (const RechnerAngebot* o : andere) {
        if (Bietet(*o, a.Vorschrift)) {
            genau.emplace_back(o->Rechner, a.Vorschrift);
        } else if (praefix && o->Vorschriften) {
            // The alphabetically smallest sibling is taken, one per computer: with "app-auf-osx"
            // and "app-auf-linux" on offer it is "app-auf-linux".
            std::optional<std::string> kleinste;
            for (const std::string& r : *o->Vorschriften)
                if (r.starts_with(*praefix) && (!kleinste || r < *kleinste)) kleinste = r;
            if (kleinste) verwandt.emplace_back(o->Rechner, *kleinste);
        }
    }
    // Exact matches go in front before the cut to three, so siblings are dropped first.
    genau.insert(genau.end(), verwandt.begin(), verwandt.end());
    if (genau.size() > 3) genau.resize(3);
    return genau;
}

// Collects every reason that applies instead of stopping at the first, then adds the waiting time.
// An order in state Neu therefore gets at least one line; one in another state gets none.
std::vector<std::string> Bauwarteschlange::Gruende(const Bauauftrag& a, const std::vector<Bauauftrag>& alle,
                                                   const std::vector<RechnerAngebot>* angebote,
                                                   plattform::DatumZeit jetzt) {
    if (a.Zustand != BauZustand::Neu) return {};
    std::vector<std::string> zeilen;
    if (angebote) {
        const RechnerAngebot* eigenes = AngebotVon(*angebote, a.AnRechner);
        if (!eigenes) {
            // AI orders and rules known to Faehigkeiten skip the comparison with the offered
            // rules, but a computer without any offer is reported for them as well.
            zeilen.push_back("Warum Neu: " + a.AnRechner +
                             " meldet kein Angebot – Helfer aus, nicht verbunden oder Bauen dort nicht eingeschaltet.");
        } else if (!KiAuftraege::Ist(a.Vorschrift) && !Faehigkeiten::Ist(a.Vorschrift) && !Bietet(*eigenes, a.Vorschrift)) {
            zeilen.push_back("Warum Neu: " + a.AnRechner + " bietet " + a.Vorschrift +
                             " nicht an (Vorschrift dort nicht freigeschaltet, nicht für " + eigenes->System +
                             " oder noch nicht im origin/main des Rechners). vorschriften zeigt, was er anbietet.");
        }
    }

    std::vector<const Bauauftrag*> belegt, davor;
    for (const Bauauftrag& b : alle) {
        // Other orders matter if they are for the same computer and need its slot; the order
        // itself is skipped so that it does not queue behind itself.
        if (b.Nr == a.Nr || !SelberRechner(a, b) || !BelegtPlatz(b.Vorschrift)) continue;
        if (Aktiv(b)) belegt.push_back(&b);
        // A lower number means further ahead in the queue. With 4 and 7 waiting, order 9 is
        // reported as "Platz 3".
        if (b.Zustand == BauZustand::Neu && b.Nr < a.Nr) davor.push_back(&b);
    }
    auto nachNr = [](const Bauauftrag* x, const Bauauftrag* y) { return x->Nr < y->Nr; };
    std::stable_sort(belegt.begin(), belegt.end(), nachNr);
    std::stable_sort(davor.begin(), davor.end(), nachNr);
    for (const Bauauftrag* b : belegt) {
        plattform::Dauer seit = jetzt - (b->Begonnen ? *b->Begonnen : b->Angelegt);
        std::string nr = std::to_string(b->Nr);
        std::string zeile = "Warum Neu: der Bauplatz von " + a.AnRechner + " ist belegt mit Auftrag " + nr + " (" +
                            b->Vorschrift + ", " + Name(b->Zustand) + ", seit " + Dauer(seit) + ")";
        // Two separate tests: 30 minutes since the start, even with a lively log, or 15 minutes
        // since the last log line. An order without a log line is judged by the first alone.
        bool haengt = seit >= LangeBelegt || (b->ProtokollZuletzt && jetzt - *b->ProtokollZuletzt >= Haengt);
        zeile += haengt ? " – hängt vermutlich: bau_stand " + nr + " zeilen=20 ansehen, sonst bau_abbrechen " + nr +
                              " (oder den Auftraggeber bitten)."
                        : ".";
        zeilen.push_back(std::move(zeile));
    }
    if (!davor.empty()) {
        std::string zeile = "Warum Neu: Platz " + std::to_string(davor.size() + 1) + " in der Schlange von " +
                            a.AnRechner + "; davor ";
        // Five orders are named at most, but the place given above counts them all.
        for (std::size_t i = 0; i < davor.size() && i < 5; ++i)
            zeile += (i ? ", " : "") + std::to_string(davor[i]->Nr) + " (" + davor[i]->Vorschrift + ")";
        zeilen.push_back(zeile + (davor.size() > 5 ? " …" : "") + ".");
    }
    std::string wartet = Dauer(jetzt - a.Angelegt);
    if (!zeilen.empty()) {
        zeilen.push_back("Wartet seit " + wartet + ".");
    } else {
        zeilen.push_back("Warum Neu: kein Grund sichtbar (wartet seit " + wartet +
                         ") – der Helfer holt neue Aufträge etwa alle 10 Sekunden; wartet er länger, ist er aus, "
                         "schläft, läuft aus (neue Fassung) oder das Projekt ist für den Rechner pausiert. "
                         "lage/verteiler_stand zeigt den Rechner.");
    }
    return zeilen;
}

}  // namespace orvane::modell
