#pragma once

// The 6 x 7 day grid of a month for one first day of the week. Cells run row by row from 0 to 41;
// the first row always starts in the previous month (1 to 7 leading days), so a month that starts
// on the first day of the week shows a whole week before it. At the ends of the valid range the
// cells outside it stay empty.

#include <cstdint>
#include <memory>
#include <optional>

#include "ui/controls/Datum.h"

namespace orvane::ui {

class Kalenderformat;

class Monatsraster {
public:
    static constexpr int Zellen = 42;

    // Any integer is taken as first day and normalised modulo 7.
    static Monatsraster Fuer(const Datum& datum, int ersterTag);

    // The date of cell 0, or nothing when it lies before 1 January 0001.
    std::optional<Datum> Start() const { return Tag(0); }
    int Fuehrend() const { return fuehrend_; }
    int TageImMonat() const { return tageImMonat_; }
    Datumsart Art() const { return art_; }
    int ErsterTag() const { return ersterTag_; }

    // Nothing for a cell outside 0 to 41 or a date outside the valid range.
    std::optional<Datum> Tag(int zelle) const;
    // The cell showing the date's day, or -1.
    int Zelle(const Datum& datum) const;
    // The week number shown beside a row (0 to 5); 0 for other rows or a row without valid dates.
    int Wochennummer(int reihe, const std::shared_ptr<const Kalenderformat>& format) const;

private:
    std::int64_t startTag_ = 0;  // day number of cell 0, below 0 in January 0001
    int fuehrend_ = 7;
    int tageImMonat_ = 31;
    Datumsart art_ = Datumsart::Unbestimmt;
    int ersterTag_ = 0;
};

}  // namespace orvane::ui
