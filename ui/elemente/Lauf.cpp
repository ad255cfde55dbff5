/*
 * Drives a run from registration through its ticks to its end. Takt turns clock time into elapsed
 * time and calls Schritt; a finished step leads to lege, which parks the run, while Beende removes
 * it without parking.
 */
#include "ui/elemente/Lauf.h"

namespace orvane::ui {

void Lauf::Registriere(EingabeVerwaltung* verwaltung) {
    verwaltung_ = verwaltung;
    if (verwaltung_ != nullptr) verwaltung_->MeldeAnimation(shared_from_this());
}

void Lauf::Beende(bool loescheAnimation) {
    // Erasing the list entry may drop the last other owner, so this reference keeps the object
    // alive until the method returns.
    auto halt = shared_from_this();
    beendet_ = true;
    auto& laufend = element_->Animationslaeufe().Laufend;
    std::erase(laufend, halt);
    if (verwaltung_ != nullptr) {
        verwaltung_->EntferneTaktTeilnehmer(halt);
        verwaltung_ = nullptr;
    }
    if (loescheAnimation) LoescheAnimation();
}

void Lauf::lege() {
    auto halt = shared_from_this();
    beendet_ = true;
    auto& l = element_->Animationslaeufe();
    std::erase(l.Laufend, halt);
    verwaltung_ = nullptr;
    Vergiss();
    // The oldest parked run makes room, so a ninth one pushes out the first.
    if (l.Geparkt.size() >= Laeufe::HoechstGeparkt) l.Geparkt.erase(l.Geparkt.begin());
    l.Geparkt.push_back(halt);
}

bool Lauf::Takt(std::int64_t zeit) {
    if (beendet_) return false;
    // The first tick sets the start, and a clock that lies before it resets it, so elapsed time is
    // never negative.
    if (startzeit_ == -1 || startzeit_ > zeit) startzeit_ = zeit;
    const std::uint32_t generation = generation_;
    bool fertig;
    try {
        fertig = Schritt(static_cast<double>(zeit - startzeit_));
    } catch (...) {
        Beende(true);
        throw;
    }
    if (!fertig) return true;
    // Writing the property can run code that restarts or ends this very run. It must not be parked
    // then; a restarted one goes on ticking.
    if (generation_ != generation || beendet_) return !beendet_;
    lege();
    return false;
}

}  // namespace orvane::ui
