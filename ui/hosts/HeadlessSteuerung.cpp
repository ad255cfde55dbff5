/*
 * Subscribes to the thread's window-created event and drives the collected windows by calling into
 * their events and private state. Input, ticks and change notices are dropped once a window is
 * closed. The driver shares ownership of each window it has seen, so the windows outlive their
 * host's list.
 */
#include "ui/hosts/HeadlessSteuerung.h"

#include <cmath>

#include "plattform/Fehler.h"
#include "ui/hosts/Ausnahmefalle.h"
#include "ui/hosts/HeadlessHost.h"

namespace orvane::ui {

HeadlessSteuerung::HeadlessSteuerung() {
    // The callback captures this, so the destructor must remove it. The event list is
    // thread-local, which ties construction and destruction to the same thread.
    erzeugt_ = MacheRueckruf<void(const std::shared_ptr<HeadlessFenster>&)>([this](const std::shared_ptr<HeadlessFenster>& f) {
        // Stored first, so a NeuesFenster handler can already call Letztes.
        fenster_.push_back(f);
        NeuesFenster.Rufe(f);
    });
    HeadlessHost::FensterErzeugt().Hinzu(erzeugt_);
}

HeadlessSteuerung::~HeadlessSteuerung() { HeadlessHost::FensterErzeugt().Entferne(erzeugt_); }

const std::shared_ptr<HeadlessFenster>& HeadlessSteuerung::Letztes() const {
    if (fenster_.empty()) throw plattform::UngueltigeOperation("Es wurde noch kein Fenster erzeugt.");
    return fenster_.back();
}

void HeadlessSteuerung::Eingabe(HeadlessFenster& f, const EingabeEreignis& e) {
    if (!f.Geschlossen()) Ausnahmefalle::Rufe(f.Eingabe, e);
}

void HeadlessSteuerung::Aenderung(HeadlessFenster& f, FensterAenderungsArt art) {
    // Closing goes through Dispose instead of merely being reported, so the window really ends up
    // closed.
    if (art == FensterAenderungsArt::Geschlossen) {
        f.Dispose();
        return;
    }
    if (!f.Geschlossen()) f.melde(art);
}

bool HeadlessSteuerung::Takt(HeadlessFenster& f, std::int64_t zeit) {
    if (!f.bildOffen_ || f.Geschlossen()) return false;
    // Cleared before the handler runs, because the handler may request the next frame; clearing
    // afterwards would lose that request.
    f.bildOffen_ = false;
    Ausnahmefalle::Rufe(f.BildTakt, zeit);
    return true;
}

int HeadlessSteuerung::Takte(HeadlessFenster& f, std::int64_t zeit) {
    // Each tick gets the same time. If the first two handlers request another frame and the third
    // does not, the result is 3; endless requests stop at HoechsteBilder.
    int n = 0;
    while (n < HoechsteBilder && Takt(f, zeit)) ++n;
    return n;
}

void HeadlessSteuerung::Klicke(HeadlessFenster& f, double x, double y, std::int64_t zeit) {
    // Eingabe checks for closure each time, so a window closed by the press gets no release.
    for (auto art : {EingabeArt::ZeigerGedrueckt, EingabeArt::ZeigerLosgelassen})
        Eingabe(f, EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus,
                                           art == EingabeArt::ZeigerGedrueckt ? ZeigerTasten::Links : ZeigerTasten::Keine,
                                           ZeigerTasten::Links, ModifierKeys::None, zeit, x, y, 0.5f));
}

void HeadlessSteuerung::SetzeSkalierung(HeadlessFenster& f, double skalierung) {
    // NaN and infinity fail the first test, zero and negative values the second.
    if (!std::isfinite(skalierung) || !(skalierung > 0))
        throw plattform::ArgumentFehler("Die Skalierung muss endlich und grösser als 0 sein.", "skalierung");
    // An unchanged scale raises no notification.
    if (f.skalierung_ == skalierung) return;
    f.skalierung_ = skalierung;
    if (!f.Geschlossen()) f.melde(FensterAenderungsArt::Skalierung);
}

void HeadlessSteuerung::BeantworteOrdner(HeadlessFenster& f, std::vector<std::string> pfade) {
    f.ordnerAntworten_.push_back(std::move(pfade));
}

bool HeadlessSteuerung::BeendeZiehen(HeadlessFenster& f, DragDropEffects effekt) {
    if (!f.ziehen_) return false;
    // Moved out and reset before the answer is set, so code reacting to it finds no pending drag.
    auto offen = std::move(*f.ziehen_);
    f.ziehen_.reset();
    offen.SetzeWert(effekt);
    return true;
}

void HeadlessSteuerung::SchalteSystemtasten(HeadlessFenster& f, bool an) {
    f.systemtastenMoeglich_ = an;
    // Switching off also ends an active capture; switching on again does not restore it.
    if (!an) f.abgefangen_ = false;
}

}  // namespace orvane::ui
