/*
 * Turns an order for a catalogue tool into work for the collaborator in charge. AusfuehrenAsync
 * finds the entry, WegFuer picks its way, and UeberAdmin decides between the admin bridge and a
 * local run. Local installs go on to NachInstallierenAsync, which may activate the result.
 * AbfragenAsync merges the system query, the way's own versions and the installer's record into
 * one list; the activation step and the automatic passes base their decisions on it.
 */
#include "helfer/werkzeugpflege/Werkzeugpfleger.h"

#include <algorithm>
#include <set>

#include "helfer/werkzeugpflege/AdminBruecke.h"
#include "helfer/werkzeugpflege/Aktivierung.h"
#include "helfer/werkzeugpflege/BauWeg.h"
#include "helfer/werkzeugpflege/ClaudePflege.h"
#include "helfer/werkzeugpflege/Frist.h"
#include "helfer/werkzeugpflege/McpPflege.h"
#include "helfer/werkzeugwege/Installiertliste.h"
#include "modell/bau/Bauvorschriften.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Fehler.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using modell::Werkzeugpflege;

Werkzeugpfleger::Werkzeugpfleger(ProzessLaeufer laeufer, kunde::HelferEinstellungen einstellungen,
                                 werkzeugwege::Werkzeugwege::Tabelle wege, ProgrammFinder finder,
                                 std::shared_ptr<ClaudePflege> claude, std::shared_ptr<const AdminBruecke> bruecke,
                                 RepoFinder repo, std::optional<fs::path> bauOrdner,
                                 std::shared_ptr<const McpPflege> mcp, Geraetefabrik geraete,
                                 std::shared_ptr<Aktivierung> aktivierung)
    : laeufer_(laeufer ? std::move(laeufer) : ProzessLaeufer(&ProzessStarter::LaufeAsync)),
      einstellungen_(std::move(einstellungen)),
      wege_(std::move(wege)),
      finder_(std::move(finder)),
      claude_(std::move(claude)),
      bruecke_(std::move(bruecke)),
      repo_(std::move(repo)),
      bauOrdner_(std::move(bauOrdner)),
      mcp_(std::move(mcp)),
      geraete_(std::move(geraete)),
      aktivierung_(std::move(aktivierung)) {}

Werkzeugpfleger::~Werkzeugpfleger() = default;

// Returns a copy made under the lock, so a caller's text stays valid when another thread sets a
// new mode.
std::string Werkzeugpfleger::Modus() const {
    {
        std::lock_guard sperre(modusMutex_);
        if (modus_) return *modus_;
    }
    if (einstellungen_.Werkzeuge) return einstellungen_.Werkzeuge->Modus;
    return "aus";
}

void Werkzeugpfleger::Modus(std::string modus) {
    std::lock_guard sperre(modusMutex_);
    modus_ = std::move(modus);
}

bool Werkzeugpfleger::Eingeschaltet() const {
    // A stored mode of "aus" (or none at all) keeps tool care off.
    if (einstellungen_.Werkzeuge && !einstellungen_.Werkzeuge->Modus.empty() && einstellungen_.Werkzeuge->Modus != "aus")
        return true;
    std::lock_guard sperre(modusMutex_);
    return modus_.has_value();
}

// Evaluated anew at each call, so a changed mode counts from the next decision on. The mode alone
// is not enough: without a bridge that reports itself set up, work stays with the local ways.
bool Werkzeugpfleger::Admin() const { return Modus() == "admin" && bruecke_ && bruecke_->Eingerichtet(); }

std::string Werkzeugpfleger::NichtEingeschaltet() const {
    return "Die Werkzeugpflege ist auf " + einstellungen_.RechnerName() +
           " nicht eingeschaltet (\"werkzeuge\" in steuerhof.json).";
}

// The cases are tried in order: build, device tool with a user way, then the shared table. Null
// means the tool can only be displayed, and callers must test for it before use.
Werkzeugpfleger::Weg Werkzeugpfleger::WegFuer(const modell::WerkzeugEintrag& eintrag) const {
    if (eintrag.Weg == "bau" && eintrag.Bau) {
        // Without a repository finder or a build folder a build entry has no way at all; it does
        // not fall through to the table.
        if (!repo_ || !bauOrdner_) return nullptr;
        // The lock covers both lookup and creation, so two threads asking for the same tool get
        // one shared BauWeg. The shared_ptr keeps it alive after the lock is released.
        std::lock_guard sperre(bauMutex_);
        auto& weg = bauWege_[eintrag.Name];
        if (!weg) weg = std::make_shared<const BauWeg>(laeufer_, repo_, *bauOrdner_ / eintrag.Name, *eintrag.Bau, finder_);
        return weg;
    }
    // Device entries with a user way come from the factory alone. A missing factory yields null,
    // even where wege_ has a way of the same name.
    if (eintrag.Geraet && eintrag.Weg && Werkzeugpflege::Benutzerwege().count(*eintrag.Weg))
        return geraete_ ? geraete_(eintrag) : nullptr;
    if (eintrag.Weg) {
        auto it = wege_.find(*eintrag.Weg);
        if (it != wege_.end()) return it->second;
    }
    return nullptr;
}

// Builds, device-only entries and user ways stay in this process even in admin mode. An entry that
// names no way goes to the bridge, though AusfuehrenAsync rejects it earlier because WegFuer
// returns null for it.
bool Werkzeugpfleger::UeberAdmin(const modell::WerkzeugEintrag& eintrag) const {
    if (!Admin()) return false;
    if (eintrag.Weg == "bau" || eintrag.NurGeraet) return false;
    if (!eintrag.Weg) return true;
    return !Werkzeugpflege::Benutzerwege().count(*eintrag.Weg);
}

std::vector<modell::WerkzeugFassung> Werkzeugpfleger::Eigene(const modell::WerkzeugEintrag& eintrag) const {
    auto weg = WegFuer(eintrag);
    return weg ? weg->Installiert() : std::vector<modell::WerkzeugFassung>{};
}

// Versions without a program path are passed over, so with 1.9 (no path) and 1.8 (with path) the
// result is 1.8. NachInstallierenAsync relies on this when it dereferences Pfad without a test.
std::optional<modell::WerkzeugFassung> Werkzeugpfleger::Neueste(const std::vector<modell::WerkzeugFassung>& fassungen) {
    std::optional<modell::WerkzeugFassung> behalten;
    for (const auto& f : fassungen) {
        if (!f.Pfad) continue;
        if (!behalten || Werkzeugpflege::Neuer(f.Fassung, behalten->Fassung)) behalten = f;
    }
    return behalten;
}

std::optional<std::string> Werkzeugpfleger::NeuestesProgramm(const modell::WerkzeugEintrag& eintrag) const {
    auto neueste = Neueste(Eigene(eintrag));
    return neueste ? neueste->Pfad : std::nullopt;
}

// Both activation calls take their flag from here, so an order and an automatic activation treat
// the same tool alike. The decision depends on the entry's way, not on its name.
bool Werkzeugpfleger::AlleProgramme(const modell::WerkzeugEintrag& eintrag) {
    static const std::set<std::string, std::less<>> alle{"dotnet", "python", "cmake", "java",
                                                         "rust",   "pwsh",   "node",  "go"};
    return eintrag.Weg && alle.count(*eintrag.Weg);
}

// The catalogue's text and signature travel inside the order, so the receiving side gets the
// catalogue together with the request.
modell::AdminAuftrag Werkzeugpfleger::Auftrag(std::string_view aktion, std::string_view werkzeug,
                                              std::string_view fassung, bool fremd,
                                              const modell::Werkzeugkatalog& katalog) const {
    return {.Aktion = std::string(aktion),
            .Werkzeug = std::string(werkzeug),
            .Fassung = std::string(fassung),
            .Fremd = fremd,
            .Katalog = katalog.Text.value_or(""),
            .Signatur = katalog.Signatur.value_or("")};
}

std::optional<std::string> Werkzeugpfleger::AusfuehrenAsync(std::string_view aktion, std::string_view werkzeug,
                                                            std::string_view fassung,
                                                            const modell::Werkzeugkatalog& katalog,
                                                            std::stop_token stop, bool fremd) const {
    if (!Eingeschaltet()) throw plattform::UngueltigeOperation(NichtEingeschaltet());
    // Plug-ins and marketplaces are recognised by prefix and handed on before the lookup, since
    // that searches only katalog.Werkzeuge.
    if (werkzeug.starts_with("plugin:") || werkzeug.starts_with("marktplatz:")) {
        if (!claude_) throw plattform::UngueltigeOperation("Plugins pflegt dieser Helfer nicht.");
        return claude_->AusfuehrenAsync(std::string(werkzeug), aktion, katalog.Claude, stop);
    }
    const modell::WerkzeugEintrag* eintrag = nullptr;
    if (katalog.Werkzeuge)
        for (const auto& e : *katalog.Werkzeuge)
            if (e.Name == werkzeug) {
                eintrag = &e;
                break;
            }
    if (!eintrag)
        throw plattform::UngueltigeOperation("Werkzeug " + std::string(werkzeug) + " steht nicht im Katalog " +
                                             std::string(Werkzeugpflege::Dateiname) + ".");
    // The way is required even when the bridge will do the work, so a display-only tool is refused
    // in every mode.
    auto weg = WegFuer(*eintrag);
    if (!weg)
        throw plattform::UngueltigeOperation(eintrag->Anzeige +
                                             " kann der Steuerhof nicht installieren oder entfernen (nur anzeigen).");
    // Switching is settled before the admin routing, so activation happens in this process even in
    // admin mode.
    if (aktion == Aktivieren || aktion == Deaktivieren) return SchaltenAsync(aktion, *eintrag, *weg, fassung);
    if (fremd && !Admin())
        throw plattform::UngueltigeOperation("Fremde Fassungen entfernt nur der Installierer im Modus admin.");
    // The bridge's answer is returned as it is; the activation step below follows local installs
    // only.
    if (UeberAdmin(*eintrag)) return bruecke_->AusfuehrenAsync(Auftrag(aktion, werkzeug, fassung, fremd, katalog), stop);
    // The install is an argument and therefore finishes before NachInstallierenAsync starts and
    // lists the versions. With false for nurNeuer, a version already active is left in place.
    if (aktion == Installieren)
        return NachInstallierenAsync(*eintrag, *weg, weg->InstallierenAsync(fassung, stop), false, stop);
    if (aktion == Entfernen) {
        // The activation store hears of the removal before the way deletes anything.
        if (aktivierung_) aktivierung_->Entfernt(eintrag->Name, fassung);
        return weg->Entfernen(fassung);
    }
    throw plattform::UngueltigeOperation("Unbekannter Werkzeugauftrag " + std::string(aktion) + ".");
}

std::optional<std::string> Werkzeugpfleger::SchaltenAsync(std::string_view aktion,
                                                          const modell::WerkzeugEintrag& eintrag,
                                                          const werkzeugwege::IWerkzeugWeg& weg,
                                                          std::string_view fassung) const {
    if (!aktivierung_) throw plattform::UngueltigeOperation("Dieser Helfer kann Werkzeuge nicht aktivieren.");
    // Deactivation needs only the tool's name, so it is answered before the version is looked up.
    if (aktion == Deaktivieren) return aktivierung_->Deaktivieren(eintrag.Name, eintrag.Anzeige);
    // Only the way's own list is searched, and the version text must match exactly. A version
    // known solely from the system query therefore cannot be activated.
    for (const auto& f : weg.Installiert())
        if (f.Fassung == fassung && f.Pfad)
            return aktivierung_->Aktivieren(eintrag.Name, eintrag.Anzeige, f.Fassung, fs::path(*f.Pfad),
                                            AlleProgramme(eintrag),
                                            eintrag.Geraet ? eintrag.Geraet->Befehl : std::nullopt);
    throw plattform::UngueltigeOperation(eintrag.Anzeige + " " + std::string(fassung) +
                                         " hat der Steuerhof nicht installiert – zuerst installieren.");
}

std::string Werkzeugpfleger::InstalliereAsync(const modell::WerkzeugEintrag& eintrag,
                                              const werkzeugwege::IWerkzeugWeg& weg, std::string_view fassung,
                                              const modell::Werkzeugkatalog& katalog, std::stop_token stop) const {
    // Just installs, by either route. Activation is left to the caller, which passes the returned
    // text to NachInstallierenAsync where it wants that step.
    if (UeberAdmin(eintrag))
        return bruecke_->AusfuehrenAsync(Auftrag(Installieren, eintrag.Name, fassung, false, katalog), stop);
    return weg.InstallierenAsync(fassung, stop);
}

// The protocol of the finished install is returned on every normal path, with at most one
// activation message added. Example: with 3.11 active and 3.12 the newest own version, nurNeuer
// false keeps 3.11, while true switches to 3.12.
std::string Werkzeugpfleger::NachInstallierenAsync(const modell::WerkzeugEintrag& eintrag,
                                                   const werkzeugwege::IWerkzeugWeg& weg, std::string protokoll,
                                                   bool nurNeuer, std::stop_token stop) const {
    if (!aktivierung_ || eintrag.Weg == "arduino-kern") return protokoll;
    auto neueste = Neueste(weg.Installiert());
    if (!neueste) return protokoll;
    auto aktiv = aktivierung_->Aktiv(eintrag.Name);
    if (aktiv == neueste->Fassung) return protokoll;
    // The query may start a process, so it is made only when nothing is active and the answer
    // matters.
    if (!aktiv) {
        // A version the operator installed himself stays the one in use.
        auto [gefunden, meldung] = AbfragenAsync(eintrag, stop);
        if (std::any_of(gefunden.begin(), gefunden.end(), [](const auto& f) { return !f.Steuerhof; }))
            return protokoll;
    } else if (!nurNeuer || !Werkzeugpflege::Neuer(neueste->Fassung, *aktiv)) {
        return protokoll;
    }
    // The install has already succeeded here, so these three kinds of failure become a line of the
    // protocol. Other exceptions still reach the caller.
    try {
        return protokoll + "\n" +
               aktivierung_->Aktivieren(eintrag.Name, eintrag.Anzeige, neueste->Fassung, fs::path(*neueste->Pfad),
                                        AlleProgramme(eintrag),
                                        eintrag.Geraet ? eintrag.Geraet->Befehl : std::nullopt);
    } catch (const plattform::UngueltigeOperation& fehler) {
        return protokoll + "\nAktivieren: " + fehler.Meldung();
    } catch (const plattform::EinAusgabeFehler& fehler) {
        return protokoll + "\nAktivieren: " + fehler.Meldung();
    } catch (const plattform::ZugriffVerweigert& fehler) {
        return protokoll + "\nAktivieren: " + fehler.Meldung();
    }
}

std::string Werkzeugpfleger::Programm(std::string_view name) const {
    // A missing finder and an empty result both fall back to the bare name, which leaves the
    // lookup to the process runner.
    std::string programm = finder_ ? finder_(name) : std::string();
    return programm.empty() ? std::string(name) : programm;
}

Prozessausgabe Werkzeugpfleger::Laufe(std::string_view programm, const std::vector<std::string>& argumente,
                                      const fs::path& ordner, std::stop_token stop) const {
    return laeufer_(programm, argumente, ordner, std::move(stop));
}

std::pair<std::vector<modell::WerkzeugFassung>, std::optional<std::string>> Werkzeugpfleger::AbfragenAsync(
    const modell::WerkzeugEintrag& eintrag, std::stop_token stop) const {
    // The way's versions are read first and serve twice: to drop duplicates from the query's
    // result and to be appended after it.
    auto eigene = Eigene(eintrag);
    std::vector<modell::WerkzeugFassung> liste;
    std::optional<std::string> meldung;
    const std::string system(modell::Bauvorschriften::EigenesSystem());
    if (eintrag.Abfrage) {
        // Commands are stored per operating system. With no command for this one the query is
        // skipped without a note, and the list comes from the other two sources.
        auto befehl = eintrag.Abfrage->find(system);
        if (befehl != eintrag.Abfrage->end() && befehl->second && !befehl->second->empty()) {
            const auto& teile = *befehl->second;
            // The command runs on the token of this time limit, built from the caller's stop
            // token, so either a stop request or the limit can end it.
            Frist frist(stop, Abfragelimit);
            try {
                auto ausgabe = Laufe(Programm(teile[0]), {teile.begin() + 1, teile.end()},
                                     Claudeaufruf::Arbeitsordner(), frist.Token());
                auto text = ausgabe.Text;
                // Keeps the lines that contain the filter text, for tools whose command reports on
                // several things at once. From "a 1.0" and "b 2.0" with the filter "b", only "b
                // 2.0" reaches the version parser.
                if (eintrag.Geraet && eintrag.Geraet->AbfrageFilter) {
                    std::string gefiltert;
                    bool erste = true;
                    for (auto zeile : plattform::Text::Teile(text, '\n'))
                        if (zeile.find(*eintrag.Geraet->AbfrageFilter) != std::string_view::npos) {
                            if (!erste) gefiltert += '\n';
                            gefiltert += zeile;
                            erste = false;
                        }
                    text = std::move(gefiltert);
                }
                // After a non-zero exit code the output is not parsed, so error text cannot turn
                // into versions.
                if (ausgabe.Code != 0)
                    meldung = teile[0] + " endete mit " + std::to_string(ausgabe.Code) + ".";
                else
                    for (auto& f : Werkzeugpflege::Fassungen(text))
                        liste.push_back({.Fassung = std::move(f), .Steuerhof = false, .Aktiv = true});
            } catch (const plattform::EinAusgabeFehler&) {
                // Not installed: no versions and nothing to say.
            } catch (const plattform::AbbruchFehler&) {
                // A cancellation has two possible causes. If the caller asked to stop, or the
                // limit has not expired, it is passed on; only a true timeout becomes a note on
                // this tool.
                if (stop.stop_requested() || !frist.Abgelaufen()) throw;
                meldung = teile[0] + " antwortete nicht innert " + std::to_string(Abfragelimit.count()) + " s.";
            } catch (const plattform::UngueltigeOperation& fehler) {
                meldung = fehler.Meldung();
            }
        }
    }
    // Where both sources know a version, the way's record wins. If the query reports 3.11 and 3.12
    // and the way lists 3.12, the query keeps 3.11 and the way's 3.12 is appended below.
    std::erase_if(liste, [&](const auto& f) {
        return std::any_of(eigene.begin(), eigene.end(), [&](const auto& e) { return e.Fassung == f.Fassung; });
    });
    std::optional<std::string> aktiv = aktivierung_ ? aktivierung_->Aktiv(eintrag.Name) : std::nullopt;
    for (auto f : eigene) {
        // With an activation store, its answer replaces the flag the way set, and with nothing
        // active every own version is marked inactive. Without a store the way's flag stands.
        if (aktivierung_) f.Aktiv = aktiv && f.Fassung == *aktiv;
        liste.push_back(std::move(f));
    }
    // System-wide installs the installer recorded count as the system's own, whatever the mode.
    if (bruecke_)
        for (auto& paar : werkzeugwege::Installiertliste::Lies(bruecke_->WerkzeugOrdner())) {
            if (paar.first != eintrag.Name) continue;
            // A version already listed is only marked, so it does not appear twice; one that
            // neither query nor way reported is added with just its version and the mark.
            auto da = std::find_if(liste.begin(), liste.end(), [&](const auto& f) { return f.Fassung == paar.second; });
            if (da != liste.end())
                da->Steuerhof = true;
            else
                liste.push_back({.Fassung = std::move(paar.second), .Steuerhof = true});
        }
    return {std::move(liste), std::move(meldung)};
}

}  // namespace orvane::helfer
