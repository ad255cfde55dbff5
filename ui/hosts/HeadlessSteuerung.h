#pragma once

// The one driver of headless runs: a program or test that runs the UI stack without a screen
// learns of every headless window created on its thread, raises input, changes and frame ticks,
// forces sizes and scales, reads what was presented, answers folder requests, finishes drag-outs
// and switches the clipboard, the system keys or drag-out off.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/eingabe/DragDropEffects.h"
#include "ui/eingabe/EingabeEreignis.h"
#include "ui/eingabe/Ereignisliste.h"
#include "ui/fenster/FensterAenderungsArt.h"
#include "ui/hosts/HeadlessFenster.h"

namespace orvane::ui {

class HeadlessSteuerung {
public:
    static constexpr int HoechsteBilder = 1000;

    HeadlessSteuerung();
    ~HeadlessSteuerung();
    HeadlessSteuerung(const HeadlessSteuerung&) = delete;
    HeadlessSteuerung& operator=(const HeadlessSteuerung&) = delete;

    // Every window created on this thread since the driver exists, in creation order.
    const std::vector<std::shared_ptr<HeadlessFenster>>& Fenster() const { return fenster_; }
    // The newest window; a run without one is an invalid-operation error.
    const std::shared_ptr<HeadlessFenster>& Letztes() const;
    Ereignisliste<void(const std::shared_ptr<HeadlessFenster>&)> NeuesFenster;

    // ---- raising ----
    void Eingabe(HeadlessFenster& f, const EingabeEreignis& e);
    // A change notification of the given kind with the window's current size and scale.
    void Aenderung(HeadlessFenster& f, FensterAenderungsArt art);
    // Raises one frame tick when a frame is requested; whether one ran.
    bool Takt(HeadlessFenster& f, std::int64_t zeit);
    // Ticks while frames are requested, at most HoechsteBilder; how many ran.
    int Takte(HeadlessFenster& f, std::int64_t zeit);
    void Klicke(HeadlessFenster& f, double x, double y, std::int64_t zeit);

    // ---- forcing ----
    void SetzeGroesse(HeadlessFenster& f, double breite, double hoehe) { f.SetzeGroesse(breite, hoehe); }
    // A scale that is not finite and above 0 is refused.
    void SetzeSkalierung(HeadlessFenster& f, double skalierung);
    void SetzeTastaturhoehe(HeadlessFenster& f, double hoehe) { f.tastaturhoehe_ = hoehe; }
    void SetzeLageBekannt(HeadlessFenster& f, bool bekannt) { f.lageBekannt_ = bekannt; }

    // ---- reading ----
    const std::vector<PixelRechteck>& Bereiche(const HeadlessFenster& f) const { return f.GezeigteBereiche(); }
    void LeereBereiche(HeadlessFenster& f) { f.bereiche_.clear(); }
    const std::shared_ptr<PixelFlaeche>& LetzteFlaeche(const HeadlessFenster& f) const { return f.LetzteFlaeche(); }

    // ---- answers ----
    // The next folder request of the window answers with these folders (full paths).
    void BeantworteOrdner(HeadlessFenster& f, std::vector<std::string> pfade);
    // Finishes the pending drag-out with `effekt`; false when none is pending.
    bool BeendeZiehen(HeadlessFenster& f, DragDropEffects effekt);

    // ---- switches ----
    void SchalteZwischenablage(HeadlessFenster& f, bool an) { f.ablageAus_ = !an; }
    void SchalteSystemtasten(HeadlessFenster& f, bool an);
    void SchalteZiehen(HeadlessFenster& f, bool an) { f.ziehenAus_ = !an; }

private:
    std::vector<std::shared_ptr<HeadlessFenster>> fenster_;
    Rueckruf<void(const std::shared_ptr<HeadlessFenster>&)> erzeugt_;
};

}  // namespace orvane::ui
