/*
 * Computes the allowances from the text length and keeps one open budget per thread. The outermost
 * Rahmen owns it; inner ones find the pointer set and leave it alone.
 */
#include "ui/text/satz/Formungsbudget.h"

#include <algorithm>

namespace orvane::ui {

namespace {

thread_local Formungsbudget* offen = nullptr;

// A text longer than any sane one still gets bounds that fit the counters.
std::int64_t Laenge(std::size_t zeichen) {
    return static_cast<std::int64_t>(std::min<std::size_t>(zeichen, std::size_t{1} << 32));
}

}  // namespace

// Ten code points get the floor of 262,144 units, 26 * 4,096 = 106,496 search steps and the floor
// of 1,024 glyphs.
Formungsbudget::Formungsbudget(std::size_t zeichen)
    : einheitenGesamt_(std::max(Laenge(zeichen) * EinheitenJeZeichen, MindestEinheiten)),
      suchschritteGesamt_((Laenge(zeichen) + 16) * SuchschritteJeZeichen),
      einheiten_(einheitenGesamt_),
      suchschritte_(suchschritteGesamt_),
      hoechstGlyphen_(static_cast<std::size_t>(
          std::clamp(Laenge(zeichen) * GlyphenJeZeichen, MindestGlyphen, HoechstGlyphenGesamt))) {}

double Formungsbudget::Anteil() const noexcept {
    // A refused draw leaves the remainder untouched, so the ratio alone could stay below 1.
    if (erschoepft_) return 1.0;
    const auto anteil = [](std::int64_t rest, std::int64_t gesamt) {
        return static_cast<double>(gesamt - rest) / static_cast<double>(gesamt);
    };
    return std::max(anteil(einheiten_, einheitenGesamt_), anteil(suchschritte_, suchschritteGesamt_));
}

Formungsbudget::Rahmen::Rahmen(std::size_t zeichen) {
    if (offen != nullptr) return;
    eigenes_.emplace(zeichen);
    offen = &*eigenes_;
}

Formungsbudget::Rahmen::~Rahmen() {
    // Only the frame that opened the budget closes it.
    if (eigenes_) offen = nullptr;
}

Formungsbudget* Formungsbudget::Offen() noexcept { return offen; }

}  // namespace orvane::ui
