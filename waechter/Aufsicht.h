#pragma once

// The supervisor: one round keeps the helper running, judges the release on probation, asks the
// service for the target release, switches to it when the helper is idle (draining it first when
// it stays busy), falls back when the new release fails, probes new watchdog builds and reports.
// Every decision about releases goes into the state file, so a restarted watchdog carries on;
// what is kept here in memory starts empty again. Rounds never overlap; the round's time comes
// from the caller, so tests step it by hand.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "modell/ressourcen/FassungsAuftrag.h"
#include "modell/ressourcen/Probezeit.h"
#include "modell/ressourcen/Stand.h"
#include "plattform/Zeit.h"
#include "waechter/Ablage.h"
#include "waechter/INutzlast.h"
#include "waechter/IQuelle.h"
#include "waechter/Rundenende.h"

namespace orvane::waechter {

class Aufsicht {
public:
    Aufsicht(Ablage& ablage, INutzlast& nutzlast, INutzlastZustand& zustand, IQuelle& quelle, IStarterProbe* probe,
             std::optional<std::string> eigeneSha, std::string name);

    // ---- Settings ----
    modell::Probezeit Probezeit{};
    // Called with true to start or refresh draining, false to end it.
    std::function<void(bool)> Auslauf{};
    std::optional<plattform::Dauer> Auslaufgrenze{};
    plattform::Dauer Neustartpause{std::chrono::seconds(30)};
    plattform::Dauer Zielabstand{std::chrono::seconds(60)};
    plattform::Dauer Berichtabstand{std::chrono::minutes(5)};
    plattform::Dauer Fehlerpause{std::chrono::minutes(30)};
    plattform::Dauer Berichtwiederholung{std::chrono::seconds(30)};
    plattform::Dauer HerzschlagAlter{std::chrono::seconds(30)};
    // A running helper that has not answered its local interface for this long, over at least
    // `StummRunden` rounds in a row (stopped, hung), is ended and started again.
    plattform::Dauer Stummfrist{std::chrono::seconds(90)};
    int StummRunden = 3;

    Rundenende RundeAsync(const plattform::DatumZeit& jetzt, std::stop_token stop);
    // Ends draining, stops the helper (saying why in its log) and ends a running starter probe.
    void Anhalten(std::string_view grund = "der Wächter hält an");

    const std::optional<std::string>& Meldung() const { return meldung_; }

    static std::string Sha(const std::filesystem::path& datei);

private:
    // Once, in the first round, before the helper is started.
    void Herrichten(const modell::Stand& s);
    void Starte(const plattform::DatumZeit& jetzt);
    void WechselnAsync(const modell::Stand& s, const modell::FassungsAuftrag& ziel, const plattform::DatumZeit& jetzt,
                       std::stop_token stop);
    void RueckfallAsync(const modell::Stand& s, const std::string& grund, const plattform::DatumZeit& jetzt,
                        std::stop_token stop);
    bool TryAktivieren(const std::string& fassung);
    Rundenende StarterPruefen(const modell::Stand& s, const plattform::DatumZeit& jetzt);
    void BerichtAsync(const modell::Stand& s, const plattform::DatumZeit& jetzt, std::stop_token stop);
    void AuslaufEnde();
    // Says what keeps the helper from starting or its log from being written, once per change.
    void StoerungSagen();
    void BerichtJetzt() { naechsterBericht_ = plattform::DatumZeit{}; }

    Ablage& ablage_;
    INutzlast& nutzlast_;
    INutzlastZustand& zustand_;
    IQuelle& quelle_;
    IStarterProbe* probe_;
    std::optional<std::string> eigeneSha_;
    std::string name_;

    std::optional<modell::FassungsAuftrag> wartend_{};
    plattform::DatumZeit wartetSeit_{};
    std::optional<NutzlastMeldung> letzteMeldung_{};
    std::optional<std::string> meldung_{};
    std::optional<std::string> auszug_{};
    std::optional<std::string> gesagt_{};
    std::map<std::string, plattform::DatumZeit> fehlschlaege_{};
    std::optional<std::string> probeSha_{};
    bool auslaufend_ = false;
    bool gestartet_ = false;
    bool angehalten_ = false;
    bool hergerichtet_ = false;
    bool antwortGesehen_ = false;
    std::optional<plattform::DatumZeit> letzteAntwort_{};
    bool dienstGesehen_ = false;
    bool starterErreicht_ = false;
    std::optional<plattform::DatumZeit> letzterStart_{};
    // The last answer of the running helper, or its start; the rounds without an answer since.
    std::optional<plattform::DatumZeit> gehoert_{};
    int stumm_ = 0;
    std::optional<plattform::DatumZeit> letzteZielabfrage_{};
    plattform::DatumZeit naechsterBericht_{};
    std::optional<plattform::DatumZeit> probeSeit_{};
    // A release that failed without a previous one to fall back to: it stays active but counts
    // as sick (no healthy report, no watchdog build taken from it) until the next switch.
    std::optional<std::string> krank_{};
};

}  // namespace orvane::waechter
