#pragma once

// The coercion rules of a calendar's visible range and display date, and the non-fatal report of
// an overflow. All dates are reduced to their date part and keep their kind.

#include <optional>
#include <string_view>

#include "ui/controls/Datum.h"

namespace orvane::ui {

class Kalenderregeln {
public:
    // The start's date part, moved back to the earliest selected date when that lies before it.
    static std::optional<Datum> KoerziereStart(const std::optional<Datum>& start,
                                               const std::optional<Datum>& fruehesteAuswahl);
    // The end's date part, moved up to the start and then to the latest selected date when the
    // end lies before them; the latest selected date wins.
    static std::optional<Datum> KoerziereEnde(const std::optional<Datum>& ende, const std::optional<Datum>& start,
                                              const std::optional<Datum>& spaetesteAuswahl);
    // The display date's date part clamped into start and end, the start tested first.
    static Datum KoerziereAnzeige(const Datum& anzeige, const std::optional<Datum>& start,
                                  const std::optional<Datum>& ende);

    // Reports an invalid-operation error with the text through `Anwendung::MeldeAusnahme`
    // without throwing; the caller carries on.
    static void MeldeUeberlauf(std::optional<std::string_view> meldung);
};

}  // namespace orvane::ui
