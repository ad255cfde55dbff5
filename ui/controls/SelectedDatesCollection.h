#pragma once

// The days selected in a calendar, kept sorted and free of duplicates as date parts. Every
// change that adds or removes days tells the calendar once, with the days added and removed;
// the calendar raises `SelectedDatesChanged` from that. The selection mode decides what an
// added day does: one day replaces the selection in `SingleDate`, a day that does not touch
// the range starts a new range in `SingleRange`, `MultipleRange` keeps everything, and `None`
// refuses every addition.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "ui/controls/CalendarSelectionMode.h"
#include "ui/controls/Datum.h"

namespace orvane::ui {

class Calendar;

class SelectedDatesCollection {
public:
    static constexpr std::int64_t Bereichsgrenze = 100'000;
    using Sperre = std::function<bool(const Datum&)>;

    explicit SelectedDatesCollection(Calendar& kalender) : kalender_(kalender) {}
    SelectedDatesCollection(const SelectedDatesCollection&) = delete;
    SelectedDatesCollection& operator=(const SelectedDatesCollection&) = delete;

    int Count() const { return static_cast<int>(tage_.size()); }
    const Datum& operator[](int index) const;
    bool Contains(const Datum& datum) const;
    std::optional<Datum> Erstes() const;
    std::optional<Datum> Letztes() const;
    // Whether a selected day lies within `von` to `bis` (both taken as date parts).
    bool IrgendeinIn(const Datum& von, const Datum& bis) const;

    void Add(const Datum& datum);
    bool Remove(const Datum& datum);
    void Umschalten(const Datum& datum);
    // Selects the days from `von` to `bis` (either order) except the blocked ones, at most
    // `grenze` days counted from `von`; replaces the selection or adds to it.
    void WaehleBereich(const Datum& von, const Datum& bis, bool ersetzen, std::int64_t grenze = Bereichsgrenze,
                       const Sperre& gesperrt = nullptr);
    void Clear();

    CalendarSelectionMode Modus() const { return modus_; }
    void SetzeModus(CalendarSelectionMode modus) { modus_ = modus; }

private:
    void PruefeErlaubt() const;
    void Uebernimm(std::vector<Datum> neu);

    Calendar& kalender_;
    std::vector<Datum> tage_;
    CalendarSelectionMode modus_ = CalendarSelectionMode::SingleDate;
};

}  // namespace orvane::ui
