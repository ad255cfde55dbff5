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

Formungsbudget::Formungsbudget(std::size_t zeichen)
    : einheiten_(std::max(Laenge(zeichen) * EinheitenJeZeichen, MindestEinheiten)),
      suchschritte_((Laenge(zeichen) + 16) * SuchschritteJeZeichen),
      hoechstGlyphen_(static_cast<std::size_t>(
          std::clamp(Laenge(zeichen) * GlyphenJeZeichen, MindestGlyphen, HoechstGlyphenGesamt))) {}

Formungsbudget::Rahmen::Rahmen(std::size_t zeichen) {
    if (offen != nullptr) return;
    eigenes_.emplace(zeichen);
    offen = &*eigenes_;
}

Formungsbudget::Rahmen::~Rahmen() {
    if (eigenes_) offen = nullptr;
}

Formungsbudget* Formungsbudget::Offen() noexcept { return offen; }

}  // namespace orvane::ui
