#include "ui/controls/SelectedDatesCollection.h"

#include <algorithm>
#include <string>

#include "plattform/Fehler.h"
#include "ui/controls/Calendar.h"

namespace orvane::ui {

namespace {
const char* const KeineAuswahl = "Der Kalender erlaubt keine Auswahl (SelectionMode = None).";
}  // namespace

const Datum& SelectedDatesCollection::operator[](int index) const {
    if (index < 0 || index >= Count())
        throw plattform::BereichsFehler("Der Index " + std::to_string(index) + " liegt außerhalb der Auswahl.", "index");
    return tage_[static_cast<std::size_t>(index)];
}

bool SelectedDatesCollection::Contains(const Datum& datum) const {
    return std::binary_search(tage_.begin(), tage_.end(), datum.DatumsTeil());
}

std::optional<Datum> SelectedDatesCollection::Erstes() const {
    if (tage_.empty()) return std::nullopt;
    return tage_.front();
}

std::optional<Datum> SelectedDatesCollection::Letztes() const {
    if (tage_.empty()) return std::nullopt;
    return tage_.back();
}

bool SelectedDatesCollection::IrgendeinIn(const Datum& von, const Datum& bis) const {
    auto it = std::lower_bound(tage_.begin(), tage_.end(), von.DatumsTeil());
    return it != tage_.end() && *it <= bis.DatumsTeil();
}

void SelectedDatesCollection::PruefeErlaubt() const {
    if (modus_ == CalendarSelectionMode::None) throw plattform::UngueltigeOperation(KeineAuswahl);
}

void SelectedDatesCollection::Add(const Datum& datum) {
    PruefeErlaubt();
    const Datum tag = datum.DatumsTeil();
    if (Contains(tag)) return;
    std::vector<Datum> neu;
    const bool anliegend = !tage_.empty() && tage_.front().PlusTage(-1) <= std::optional<Datum>(tag) &&
                           std::optional<Datum>(tag) <= tage_.back().PlusTage(1);
    if (modus_ == CalendarSelectionMode::MultipleRange ||
        (modus_ == CalendarSelectionMode::SingleRange && anliegend))
        neu = tage_;
    neu.insert(std::lower_bound(neu.begin(), neu.end(), tag), tag);
    Uebernimm(std::move(neu));
}

bool SelectedDatesCollection::Remove(const Datum& datum) {
    auto neu = tage_;
    auto it = std::lower_bound(neu.begin(), neu.end(), datum.DatumsTeil());
    if (it == neu.end() || *it != datum.DatumsTeil()) return false;
    neu.erase(it);
    Uebernimm(std::move(neu));
    return true;
}

void SelectedDatesCollection::Umschalten(const Datum& datum) {
    if (Contains(datum)) {
        PruefeErlaubt();
        Remove(datum);
    } else {
        Add(datum);
    }
}

void SelectedDatesCollection::WaehleBereich(const Datum& von, const Datum& bis, bool ersetzen, std::int64_t grenze,
                                            const Sperre& gesperrt) {
    PruefeErlaubt();
    const std::int64_t a = von.Tagnummer(), b = bis.Tagnummer();
    const std::int64_t schritt = b >= a ? 1 : -1;
    std::int64_t tage = (b - a) * schritt + 1;
    if (modus_ == CalendarSelectionMode::SingleDate) tage = 1;
    tage = std::min(tage, std::max<std::int64_t>(grenze, 0));
    std::vector<Datum> neu;
    if (!ersetzen && modus_ == CalendarSelectionMode::MultipleRange) neu = tage_;
    const Datum erster = (modus_ == CalendarSelectionMode::SingleDate ? bis : von).DatumsTeil();
    for (std::int64_t i = 0; i < tage; ++i) {
        const auto tag = erster.PlusTage(i * schritt);
        if (!tag) break;
        if (gesperrt && gesperrt(*tag)) {
            // A range of one contiguous block ends at the first blocked day.
            if (modus_ == CalendarSelectionMode::SingleRange) break;
            continue;
        }
        neu.push_back(*tag);
    }
    std::sort(neu.begin(), neu.end());
    neu.erase(std::unique(neu.begin(), neu.end()), neu.end());
    Uebernimm(std::move(neu));
}

void SelectedDatesCollection::Clear() { Uebernimm({}); }

// Works out the days added and removed, takes the new list and tells the calendar once.
void SelectedDatesCollection::Uebernimm(std::vector<Datum> neu) {
    std::vector<Datum> hinzu, weg;
    std::set_difference(neu.begin(), neu.end(), tage_.begin(), tage_.end(), std::back_inserter(hinzu));
    std::set_difference(tage_.begin(), tage_.end(), neu.begin(), neu.end(), std::back_inserter(weg));
    if (hinzu.empty() && weg.empty()) return;
    tage_ = std::move(neu);
    kalender_.AuswahlGeaendert(hinzu, weg);
}

}  // namespace orvane::ui
