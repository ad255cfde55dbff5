/*
 * Gathers the state report of one machine: tools, MCP servers, Claude plugins, checks and the
 * admin bridge, in that order. StandAsync is the entry point; its workers run EinesAsync for the
 * tools in parallel, and the rest follows one after another on the calling thread. EinesAsync
 * compares the versions found by AbfragenAsync with the demands through Erfuellt, and asks
 * NeuereAsync for a newer release only when no demand is open. The checks come after the states
 * because a check can depend on the state of a tool.
 */
#include <algorithm>
#include <atomic>
#include <future>
#include <set>

#include "helfer/werkzeugpflege/AdminBruecke.h"
#include "helfer/werkzeugpflege/ClaudePflege.h"
#include "helfer/werkzeugpflege/Frist.h"
#include "helfer/werkzeugpflege/McpPflege.h"
#include "helfer/werkzeugpflege/Werkzeugpfleger.h"
#include "helfer/werkzeugwege/Werkzeugplattform.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace {

constexpr std::size_t Werkzeuge = 100;
constexpr std::size_t Pruefungen = 50;
constexpr std::size_t Fassungen = 50;
constexpr std::size_t Wuensche = 20;
constexpr std::size_t Meldung = 2000;
constexpr std::size_t Anzeige = 80;
constexpr std::size_t McpPfad = 400;

// 8.0.100-rc.1 → 8.0; 20 → 20.
std::string Kurz(std::string_view fassung) {
    // Without a '-' find returns npos, and substr then keeps the whole text. For 8.0.100-rc.1 the
    // cut leaves 8.0.100, of which the first two parts are joined again.
    auto ohne = fassung.substr(0, fassung.find('-'));
    auto teile = plattform::Text::Teile(ohne, '.');
    std::string kurz;
    for (std::size_t i = 0; i < teile.size() && i < 2; ++i) kurz += (i ? "." : "") + std::string(teile[i]);
    return kurz;
}

std::string Gekuerzt(std::string_view text, std::size_t zeichen) {
    return std::string(plattform::Text::Anfang(text, zeichen));
}

}  // namespace

// With global.json the installed versions are judged together, since the roll-forward rule has to
// choose among them. Otherwise a single matching version is enough, and an empty list does not
// satisfy the demand.
bool Werkzeugpfleger::Erfuellt(const modell::WerkzeugEintrag& eintrag, const Werkzeugbedarf& anforderung,
                               const std::vector<modell::WerkzeugFassung>& fassungen) {
    if (eintrag.Bedarf == "global.json") {
        std::vector<std::string> texte;
        for (const auto& f : fassungen) texte.push_back(f.Fassung);
        return modell::Werkzeugpflege::DotnetErfuellt(anforderung.Verlangt, anforderung.RollForward, texte);
    }
    return std::any_of(fassungen.begin(), fassungen.end(),
                       [&](const auto& f) { return modell::Werkzeugpflege::Passt(f.Fassung, anforderung.Verlangt); });
}

// Gives the vendor's newest version only if it is worth reporting. A time-out, a failed request or
// unreadable JSON gives nullopt, so an unreachable vendor leaves the tool at Ok instead of
// spoiling its state; a cancel by the caller is thrown on.
std::optional<std::string> Werkzeugpfleger::NeuereAsync(const modell::WerkzeugEintrag& eintrag,
                                                        const std::vector<modell::WerkzeugFassung>& fassungen,
                                                        std::stop_token stop) const {
    if (eintrag.Soll != "neueste") return std::nullopt;
    auto weg = WegFuer(eintrag);
    if (!weg) return std::nullopt;
    std::optional<std::string> neueste;
    try {
        Frist frist(stop, Abfragelimit);
        neueste = weg->NeuesteAsync(frist.Token());
    } catch (const plattform::AbbruchFehler&) {
        if (stop.stop_requested()) throw;
        return std::nullopt;
    } catch (const plattform::UngueltigeOperation&) {
        return std::nullopt;
    } catch (const plattform::HttpFehler&) {
        return std::nullopt;
    } catch (const plattform::JsonFehler&) {
        return std::nullopt;
    }
    if (!neueste) return std::nullopt;
    // Only the first two parts count. With 10.0.3 as the newest, an installed 10.0.1 is current
    // enough because both shorten to 10.0, while 9.0.5 alone leads to a report. One such current
    // version among several installed ones suffices.
    const auto kurz = Kurz(*neueste);
    for (const auto& f : fassungen)
        if (Kurz(f.Fassung) == kurz || modell::Werkzeugpflege::Neuer(f.Fassung, *neueste)) return std::nullopt;
    return neueste;
}

modell::WerkzeugStand Werkzeugpfleger::EinesAsync(const modell::WerkzeugEintrag& eintrag,
                                                  const std::vector<Werkzeugbedarf>& bedarf,
                                                  std::stop_token stop) const {
    auto [fassungen, meldung] = AbfragenAsync(eintrag, stop);
    std::vector<std::string> wuensche;
    bool fehlt = false;
    for (const auto& b : bedarf) {
        if (b.Werkzeug != eintrag.Name) continue;
        // Judged before the limit on the next step, so a demand beyond the listed ones still marks
        // the tool as lacking. The list itself holds distinct wishes only: two projects that want
        // "20" give one line.
        if (!Erfuellt(eintrag, b, fassungen)) fehlt = true;
        if (wuensche.size() < Wuensche && std::find(wuensche.begin(), wuensche.end(), b.Verlangt) == wuensche.end())
            wuensche.push_back(b.Verlangt);
    }
    // The order of the cases is a ranking. An open demand wins over an empty list, so a tool that
    // a project wants as "20" and that has no version is Fehlt, not NichtInstalliert. An empty
    // list with a message means that the query failed. The vendor is asked last, and only for
    // tools that are installed and sufficient.
    auto zustand = modell::WerkzeugZustand::Ok;
    if (fehlt) {
        zustand = modell::WerkzeugZustand::Fehlt;
    } else if (fassungen.empty()) {
        zustand = meldung ? modell::WerkzeugZustand::Fehler : modell::WerkzeugZustand::NichtInstalliert;
    } else if (auto neuere = NeuereAsync(eintrag, fassungen, stop)) {
        zustand = modell::WerkzeugZustand::Veraltet;
        meldung = "neueste beim Hersteller: " + *neuere;
    }
    // Shortened only now, so that the comparisons above have seen the complete list.
    if (fassungen.size() > Fassungen) fassungen.resize(Fassungen);
    return {.Name = eintrag.Name,
            .Anzeige = Gekuerzt(eintrag.Anzeige, Anzeige),
            .Fassungen = modell::ListeVon(std::move(fassungen)),
            .Bedarf = modell::ListeVon(std::move(wuensche)),
            .Zustand = zustand,
            .Meldung = meldung ? std::optional(Gekuerzt(*meldung, Meldung)) : std::nullopt,
            .Installierbar = Eingeschaltet() && eintrag.Weg.has_value()};
}

modell::WerkzeugStand Werkzeugpfleger::McpStandAsync(const modell::WerkzeugEintrag& eintrag,
                                                     std::stop_token stop) const {
    const std::string name = eintrag.Mcp.value_or("");
    // The prefix counts towards the display limit. If prefix and name exceed 80 characters
    // together, the prefix is dropped and the name cut to 60. The "mcp:" in Name sets these states
    // apart from the tool entry they come from.
    modell::WerkzeugStand stand{.Name = "mcp:" + name,
                                .Anzeige = plattform::Text::Laenge("MCP-Server " + name) > Anzeige
                                               ? Gekuerzt(name, 60)
                                               : "MCP-Server " + name,
                                .Fassungen = modell::ListeVon<modell::WerkzeugFassung>({}),
                                .Bedarf = modell::ListeVon<std::string>({})};
    auto neuestes = NeuestesProgramm(eintrag);
    auto eingetragen = mcp_ ? mcp_->ProgrammAsync(name, stop) : std::nullopt;
    if (!eingetragen) {
        stand.Zustand = modell::WerkzeugZustand::Fehlt;
        stand.Meldung = "nicht eingetragen";
        return stand;
    }
    stand.Zustand = modell::WerkzeugZustand::Ok;
    // An unknown newest program leaves the state at Ok, because there is nothing to compare the
    // registered one with.
    if (neuestes && !McpPflege::Gleich(eingetragen, neuestes)) {
        stand.Zustand = modell::WerkzeugZustand::Veraltet;
        stand.Meldung = "zeigt auf " + *eingetragen + ", neueste: " + *neuestes;
    }
    // The registered program has no version number here, so a single entry with a fixed label
    // carries its path.
    stand.Fassungen = modell::ListeVon<modell::WerkzeugFassung>(
        {{.Fassung = "eingetragen", .Steuerhof = false, .Pfad = Gekuerzt(*eingetragen, McpPfad)}});
    return stand;
}

// Tools, MCP servers and plugins share the limit of 100 states in this order, so a long tool list
// leaves less room for the others. An entry without a Weg passes the filter below, as an empty
// optional differs from "pmset".
modell::Werkzeugmeldung Werkzeugpfleger::StandAsync(const modell::Werkzeugkatalog& katalog,
                                                    const std::vector<Werkzeugbedarf>& bedarf, std::stop_token stop,
                                                    const std::optional<std::filesystem::path>& pruefOrdner) const {
    std::vector<const modell::WerkzeugEintrag*> eintraege;
    if (katalog.Werkzeuge)
        for (const auto& e : *katalog.Werkzeuge)
            if (e.Weg != "pmset" && eintraege.size() < Werkzeuge) eintraege.push_back(&e);

    // The gate: a fixed number of workers takes the entries in turn, so at most that many queries run.
    std::vector<std::optional<modell::WerkzeugStand>> ergebnisse(eintraege.size());
    std::atomic<std::size_t> naechster{0};
    std::vector<std::future<void>> arbeiter;
    for (std::size_t i = 0; i < std::min(Gleichzeitig, eintraege.size()); ++i)
        arbeiter.push_back(std::async(std::launch::async, [&] {
            // The atomic increment gives each index to one worker, and each writes only its own
            // slot of a vector that is no longer resized, so no lock is needed.
            for (std::size_t n; (n = naechster++) < eintraege.size();) {
                if (stop.stop_requested()) throw plattform::AbbruchFehler();
                ergebnisse[n] = EinesAsync(*eintraege[n], bedarf, stop);
            }
        }));
    std::exception_ptr fehler;
    // All workers are waited for before anything is thrown, since they hold references to locals
    // of this method. The first error found is kept, and moving the counter to the end keeps the
    // others from taking further entries.
    for (auto& a : arbeiter) try {
            a.get();
        } catch (...) {
            if (!fehler) fehler = std::current_exception();
            naechster = eintraege.size();
        }
    if (fehler) std::rethrow_exception(fehler);
    std::vector<modell::WerkzeugStand> staende;
    // Reached only without an error, so each slot has been filled and the dereference is valid.
    for (auto& e : ergebnisse) staende.push_back(std::move(*e));

    if (mcp_ && katalog.Werkzeuge)
        for (const auto& e : *katalog.Werkzeuge) {
            if (!e.Mcp) continue;
            if (staende.size() >= Werkzeuge) break;
            staende.push_back(McpStandAsync(e, stop));
        }
    if (katalog.Claude && claude_)
        if (auto plugins = claude_->StandAsync(katalog.Claude, Eingeschaltet(), stop))
            for (auto& p : *plugins) {
                if (staende.size() >= Werkzeuge) break;
                staende.push_back(std::move(p));
            }

    std::vector<modell::PruefErgebnis> pruefungen;
    if (katalog.Pruefungen) {
        std::size_t n = 0;
        for (const auto& p : *katalog.Pruefungen) {
            // Counts catalogue entries and not results: a check that is skipped below uses up one
            // of the 50 places as well.
            if (n++ >= Pruefungen) break;
            if (p.NurMit) {
                // Only NichtInstalliert suppresses the check. It still runs if the named tool is
                // Fehlt or has no state in the list.
                auto it = std::find_if(staende.begin(), staende.end(), [&](const auto& s) { return s.Name == *p.NurMit; });
                if (it != staende.end() && it->Zustand == modell::WerkzeugZustand::NichtInstalliert) continue;
            }
            std::error_code ordnerFehler;
            // A check meant for the repository is left out without an existing folder; PruefeAsync
            // would otherwise run it in the general working folder.
            if (p.ImRepo && (!pruefOrdner || !std::filesystem::is_directory(*pruefOrdner, ordnerFehler))) continue;
            if (auto ergebnis = PruefeAsync(p, pruefOrdner, stop)) pruefungen.push_back(std::move(*ergebnis));
        }
    }

    const auto modus = Modus();
    // Stays empty without a bridge, which differs from false. In admin mode the bridge is really
    // queried, and no error text means ready; in other modes only its Eingerichtet answer is
    // reported.
    std::optional<bool> bereit;
    std::optional<std::string> adminFehler;
    std::optional<std::string> installierer;
    if (bruecke_) {
        if (modus == "admin") {
            Frist frist(stop, Abfragelimit);
            try {
                adminFehler = bruecke_->PruefenAsync(frist.Token());
            } catch (const plattform::AbbruchFehler&) {
                if (stop.stop_requested()) throw;
                adminFehler = "die Prüfung des Installierers antwortete nicht";
            }
            bereit = !adminFehler;
            installierer = bruecke_->InstalliererPfad().string();
        } else {
            bereit = bruecke_->Eingerichtet();
        }
    }
    return {.Rechner = einstellungen_.RechnerName(),
            .Modus = modus,
            .Automatisch = einstellungen_.Werkzeuge && einstellungen_.Werkzeuge->Automatisch,
            .Werkzeuge = modell::ListeVon(std::move(staende)),
            .Pruefungen = modell::ListeVon(std::move(pruefungen)),
            .AdminBereit = bereit,
            .Plattform = werkzeugwege::Werkzeugplattform::Rid(),
            .AdminFehler = adminFehler,
            .AdminInstallierer = installierer};
}

}  // namespace orvane::helfer
