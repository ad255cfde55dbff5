/*
 * Computes how a computer's release state moves on: a target is chosen, switched to on probation,
 * and then either kept or given up for the previous release and blocked. The block list ties the
 * steps together, as a fallback fills it and the next choice of a target consults it. It may also
 * hold entries that are not release numbers.
 */
#include "modell/ressourcen/Fassungswechsel.h"

#include <algorithm>

#include "modell/ressourcen/Fassungsnummer.h"

namespace orvane::modell {

namespace {

std::vector<std::string> Gesperrte(const Stand& s) { return s.Gesperrt ? *s.Gesperrt : std::vector<std::string>{}; }

bool Enthaelt(const std::vector<std::string>& liste, std::string_view wert) {
    return std::find(liste.begin(), liste.end(), wert) != liste.end();
}

}  // namespace

Zielentscheid Fassungswechsel::Zielwahl(const Stand& s, const std::optional<std::string>& ziel, bool beschaeftigt,
                                        std::optional<plattform::DatumZeit> fehlschlag,
                                        const plattform::DatumZeit& jetzt, plattform::Dauer wartezeit) {
    // The form is checked here because Entsperrt compares the target, and Vergleiche throws on a
    // malformed one.
    if (!ziel || ziel == s.Aktiv || !Fassungsnummer::Gueltig(*ziel))
        return Zielentscheid{.Aktion = Zielaktion::Keine, .Stand = s, .Geaendert = false};
    // Blocks are lifted before the target is looked up in them. Geaendert reports this even when
    // no switch follows yet.
    auto t = Entsperrt(s, *ziel);
    bool geaendert = !(t == s);
    Zielaktion aktion = Zielaktion::Wechseln;
    // A block outranks a busy computer, and that outranks the wait. With a wait of 10 minutes, a
    // failure 4 minutes ago gives Abwarten; one exactly 10 minutes ago no longer holds the switch
    // back.
    if (Enthaelt(Gesperrte(t), *ziel)) aktion = Zielaktion::Gesperrt;
    else if (beschaeftigt) aktion = Zielaktion::Beschaeftigt;
    else if (fehlschlag && jetzt - *fehlschlag < wartezeit) aktion = Zielaktion::Abwarten;
    return Zielentscheid{.Aktion = aktion, .Stand = t, .Geaendert = geaendert};
}

Stand Fassungswechsel::Entsperrt(const Stand& s, std::string_view ziel) {
    auto alle = Gesperrte(s);
    std::vector<std::string> nummern;
    for (const auto& e : alle)
        if (Fassungsnummer::Gueltig(e)) nummern.push_back(e);
    if (nummern.empty() || Enthaelt(nummern, ziel)) return s;
    for (const auto& n : nummern)
        if (Fassungsnummer::Vergleiche(n, ziel) >= 0) return s;
    std::vector<std::string> rest;
    for (const auto& e : alle)
        if (!Fassungsnummer::Gueltig(e)) rest.push_back(e);
    auto t = s;
    t.Gesperrt = ListeVon(std::move(rest));
    return t;
}

Stand Fassungswechsel::Umgeschaltet(const Stand& s, std::string_view neu, const plattform::DatumZeit& jetzt) {
    auto t = s;
    t.Aktiv = std::string(neu);
    // Without an active release the older fallback is kept rather than erased.
    t.Vorher = s.Aktiv ? s.Aktiv : s.Vorher;
    t.Probe = modell::Probe{.Fassung = std::string(neu), .Seit = jetzt, .Abstuerze = 0};
    return t;
}

Stand Fassungswechsel::Abgestuerzt(const Stand& s) {
    // Crashes count only during a probation; no limit is applied here.
    if (!s.Probe) return s;
    auto t = s;
    t.Probe->Abstuerze += 1;
    return t;
}

// Vorher stays, so a later fallback remains possible.
Stand Fassungswechsel::Gesund(const Stand& s) {
    auto t = s;
    t.Probe.reset();
    return t;
}

Stand Fassungswechsel::Zurueckgefallen(const Stand& s) {
    auto t = s;
    t.Probe.reset();
    t.Vorher.reset();
    if (!s.Vorher) return t;
    t.Aktiv = s.Vorher;
    std::vector<std::string> gesperrt;
    // Removed before it is appended, so the failed release is listed once, at the end.
    for (const auto& e : Gesperrte(s))
        if (!s.Aktiv || e != *s.Aktiv) gesperrt.push_back(e);
    if (s.Aktiv) gesperrt.push_back(*s.Aktiv);
    t.Gesperrt = ListeVon(std::move(gesperrt));
    return t;
}

Stand Fassungswechsel::MitSperre(const Stand& s, std::string_view eintrag) {
    auto gesperrt = Gesperrte(s);
    if (Enthaelt(gesperrt, eintrag)) return s;
    gesperrt.emplace_back(eintrag);
    auto t = s;
    t.Gesperrt = ListeVon(std::move(gesperrt));
    return t;
}

std::vector<std::string> Fassungswechsel::ZuLoeschen(const std::vector<std::string>& installiert, const Stand& s,
                                                     int behalten) {
    std::vector<std::string> sortiert;
    // Malformed names would make the comparer throw; left out here, they are also never proposed
    // for deletion.
    for (const auto& f : installiert)
        if (Fassungsnummer::Gueltig(f) && !Enthaelt(sortiert, f)) sortiert.push_back(f);
    std::sort(sortiert.begin(), sortiert.end(), Fassungsnummer::Kleiner{});
    std::vector<std::string> geschuetzt;
    if (s.Aktiv) geschuetzt.push_back(*s.Aktiv);
    if (s.Vorher) geschuetzt.push_back(*s.Vorher);
    if (s.Probe) geschuetzt.push_back(s.Probe->Fassung);
    auto n = static_cast<long>(sortiert.size()) - behalten;
    std::vector<std::string> weg;
    for (const auto& f : sortiert) {
        if (n < 1) break;
        if (Enthaelt(geschuetzt, f)) continue;
        weg.push_back(f);
        --n;
    }
    return weg;
}

}  // namespace orvane::modell
