#pragma once

// Month arithmetic and the text pieces the calendar writes into its cells without allocating:
// months counted as year × 12 + month - 1, the shared number texts 1 to 53, and UTF-8 names
// turned into UTF-16 cell text (optionally upper-cased) in a caller's buffer.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "ui/controls/Datum.h"

namespace orvane::ui {

class Kalenderrechnung {
public:
    static int JahrMonat(const Datum& tag) {
        const auto k = tag.Kalender();
        return k.Jahr * 12 + k.Monat - 1;
    }
    // The first day of a counted month; nothing outside the years 1 to 9999.
    static std::optional<Datum> MonatsAnfang(std::int64_t jahrMonat, Datumsart art);
    // The same day `monate` months later, limited to the new month's length; nothing when it
    // leaves the valid range. The time of day is dropped.
    static std::optional<Datum> PlusMonate(const Datum& tag, std::int64_t monate);

    // The decimal text of 1 to 53; empty for other numbers.
    static std::u16string_view Zahl(int n);

    // Writes `text` as UTF-16 into `ziel`; the number of units, or -1 when it does not fit.
    static int Utf16(std::string_view text, std::span<char16_t> ziel, bool gross = false);
};

}  // namespace orvane::ui
