#pragma once

// The twelve months of a year: cell i is the first day of month i + 1.

#include <optional>

#include "ui/controls/Datum.h"

namespace orvane::ui {

class Jahresraster {
public:
    static Jahresraster Fuer(const Datum& datum) { return Jahresraster(datum.Jahr(), datum.Art()); }

    int Jahr() const { return jahr_; }
    Datumsart Art() const { return art_; }
    // Nothing for a cell outside 0 to 11.
    std::optional<Datum> Monat(int zelle) const;

private:
    Jahresraster(int jahr, Datumsart art) : jahr_(jahr), art_(art) {}

    int jahr_;
    Datumsart art_;
};

}  // namespace orvane::ui
