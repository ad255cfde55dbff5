// The two passes that change tools without an order: the alignment to the repositories'
// requirements and the catalogue's newest wishes (plus plug-ins and MCP registrations), and the
// device pass that installs what the device catalogue assigns to this computer.
//
// Every request is tested against a fresh query, so a version installed for one request counts
// for the next. A failing install is one line of the log; everything else ends the pass.

#include <algorithm>
#include <set>

#include "helfer/werkzeugpflege/ClaudePflege.h"
#include "helfer/werkzeugpflege/McpPflege.h"
#include "helfer/werkzeugpflege/Werkzeugpfleger.h"
#include "modell/ressourcen/Geraetepflege.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Fehler.h"

namespace orvane::helfer {

namespace {

using modell::Werkzeugpflege;

// Runs one install; its failure becomes the line "<Anzeige> <fassung>: <message>".
template <typename Arbeit>
std::string Versuche(const modell::WerkzeugEintrag& eintrag, std::string_view fassung, Arbeit arbeit) {
    const auto zeile = [&](const plattform::Fehler& f) {
        return eintrag.Anzeige + " " + std::string(fassung) + ": " + f.Meldung();
    };
    // The catches name single error types instead of their common base, so other errors travel on
    // and end the pass.
    try {
        return arbeit();
    } catch (const plattform::UngueltigeOperation& f) {
        return zeile(f);
    } catch (const plattform::UngueltigeDaten& f) {
        return zeile(f);
    } catch (const plattform::EinAusgabeFehler& f) {
        return zeile(f);
    } catch (const plattform::ZugriffVerweigert& f) {
        return zeile(f);
    } catch (const plattform::HttpFehler& f) {
        return zeile(f);
    }
}

// Texts in order of first appearance.
std::vector<std::string> Verschiedene(const std::vector<std::string>& texte) {
    std::vector<std::string> aus;
    std::set<std::string> gesehen;
    for (const auto& t : texte)
        if (gesehen.insert(t).second) aus.push_back(t);
    return aus;
}

// None stands for a pass that did nothing, so callers can tell it from a pass with something to
// report.
std::optional<std::string> Zusammen(const std::vector<std::string>& zeilen) {
    if (zeilen.empty()) return std::nullopt;
    std::string text;
    for (const auto& z : zeilen) {
        if (!text.empty()) text += '\n';
        text += z;
    }
    return text;
}

}  // namespace

// Works in four stages: requested versions, newest versions, plug-ins, MCP registrations. The
// registrations come last because they point at the newest installed program, which the earlier
// stages may just have changed. Installs here are not followed by NachInstallierenAsync, unlike in
// ZuweisungenAsync.
std::optional<std::string> Werkzeugpfleger::AngleichenAsync(const modell::Werkzeugkatalog& katalog,
                                                            const std::vector<Werkzeugbedarf>& bedarf,
                                                            std::stop_token stop) const {
    if (!einstellungen_.Werkzeuge || !einstellungen_.Werkzeuge->Automatisch) return std::nullopt;
    std::vector<std::string> protokoll;
    const auto eintraege = katalog.Werkzeuge ? *katalog.Werkzeuge : std::vector<modell::WerkzeugEintrag>{};

    for (const auto& eintrag : eintraege) {
        auto weg = WegFuer(eintrag);
        if (!weg) continue;
        // Holds pointers into bedarf, which stays unchanged during the pass. Equal requests count
        // once: 8.0, 8.0 and 9.0 from three repositories leave two wishes.
        std::vector<const Werkzeugbedarf*> wuensche;
        std::set<std::string> gesehen;
        for (const auto& b : bedarf)
            if (b.Werkzeug == eintrag.Name && gesehen.insert(b.Verlangt).second) wuensche.push_back(&b);
        for (const auto* b : wuensche) {
            // The query sits inside the loop so that the second wish sees what the first one
            // installed.
            auto [fassungen, meldung] = AbfragenAsync(eintrag, stop);
            if (Erfuellt(eintrag, *b, fassungen)) continue;
            protokoll.push_back(Versuche(eintrag, b->Verlangt, [&] {
                return InstalliereAsync(eintrag, *weg, b->Verlangt, katalog, stop);
            }));
        }
    }

    for (const auto& eintrag : eintraege) {
        if (eintrag.Soll != "neueste") continue;
        auto weg = WegFuer(eintrag);
        if (!weg) continue;
        auto [fassungen, meldung] = AbfragenAsync(eintrag, stop);
        auto fassung = NeuereAsync(eintrag, fassungen, stop);
        // For a build with nothing on the computer and no newer version reported, the word
        // "neueste" itself goes to the way as the version.
        if (!fassung && eintrag.Weg == "bau" && fassungen.empty()) fassung = "neueste";
        if (!fassung) continue;
        protokoll.push_back(
            Versuche(eintrag, *fassung, [&] { return InstalliereAsync(eintrag, *weg, *fassung, katalog, stop); }));
    }

    if (katalog.Claude && claude_)
        if (auto text = claude_->AngleichenAsync(katalog.Claude, stop)) protokoll.push_back(*text);

    if (mcp_)
        for (const auto& eintrag : eintraege) {
            if (!eintrag.Mcp) continue;
            auto programm = NeuestesProgramm(eintrag);
            if (!programm) continue;
            // A registration that already points at the newest program is left alone and adds no
            // line, so a repeated pass stays quiet.
            if (McpPflege::Gleich(mcp_->ProgrammAsync(*eintrag.Mcp, stop), programm)) continue;
            // Only the registering is guarded: its failure is logged and the next server follows,
            // while an error from the ProgrammAsync call above ends the pass.
            try {
                protokoll.push_back(mcp_->EintragenAsync(*eintrag.Mcp, *programm, stop));
            } catch (const plattform::UngueltigeOperation& f) {
                protokoll.push_back("MCP-Server " + *eintrag.Mcp + ": " + f.Meldung());
            } catch (const plattform::EinAusgabeFehler& f) {
                protokoll.push_back("MCP-Server " + *eintrag.Mcp + ": " + f.Meldung());
            }
        }
    return Zusammen(protokoll);
}

// Handles each assignment in three steps: decide which version to install, if any, install and
// perhaps activate it, then query again. An assignment already satisfied usually needs nothing;
// "neueste" can still lead to an update.
std::optional<std::string> Werkzeugpfleger::ZuweisungenAsync(const modell::Werkzeugkatalog& katalog,
                                                             std::stop_token stop) const {
    if (!Eingeschaltet() || !katalog.Werkzeuge) return std::nullopt;
    std::vector<std::string> protokoll;
    for (const auto& eintrag : *katalog.Werkzeuge) {
        if (!eintrag.Geraet || !eintrag.Geraet->Zuweisungen || eintrag.Geraet->Zuweisungen->empty()) continue;
        auto weg = WegFuer(eintrag);
        if (!weg) continue;
        const auto& geraet = *eintrag.Geraet;
        // The newest version known for the device tool, if there is one; it is the yardstick for
        // "neueste" below.
        const std::optional<std::string> fund = geraet.Fund ? geraet.Fund->Fassung : std::nullopt;
        auto fassungen = AbfragenAsync(eintrag, stop).first;
        for (const auto& zuweisung : Verschiedene(*geraet.Zuweisungen)) {
            std::vector<std::string> texte;
            for (const auto& f : fassungen) texte.push_back(f.Fassung);
            const bool neueste = zuweisung == "neueste";
            std::optional<std::string> fassung;
            if (modell::Geraetepflege::Erfuellt(zuweisung, texte)) {
                // Only a version the system put in place is brought up to the newest known one;
                // the operator's own installs are left to him.
                bool eigene = false, aelter = true;
                for (const auto& f : fassungen)
                    if (f.Steuerhof) {
                        eigene = true;
                        if (!fund || !Werkzeugpflege::Neuer(*fund, f.Fassung)) aelter = false;
                    }
                if (neueste && eintrag.Weg != "arduino-kern" && fund && eigene && aelter) fassung = fund;
            } else {
                // A fixed assignment such as "1.4" is passed on as written. For "neueste" the
                // known version is used, or the word itself when none is known.
                fassung = neueste ? fund.value_or("neueste") : zuweisung;
            }
            if (!fassung) continue;
            // Install and activation share one attempt, so a failure of either becomes a single
            // line. Passing neueste as nurNeuer lets that assignment replace an older active
            // version, whereas a fixed one leaves the active version in place.
            protokoll.push_back(Versuche(eintrag, *fassung, [&] {
                return NachInstallierenAsync(eintrag, *weg, InstalliereAsync(eintrag, *weg, *fassung, katalog, stop),
                                             neueste, stop);
            }));
            // Refreshes the list after a failed attempt too, so the next assignment is judged by
            // what is really there.
            fassungen = AbfragenAsync(eintrag, stop).first;
        }
    }
    return Zusammen(protokoll);
}

}  // namespace orvane::helfer
