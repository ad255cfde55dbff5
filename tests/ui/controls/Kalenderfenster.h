#pragma once

// A calendar on a window root in UTC with a hand clock standing at 5 January 2025, 12:00 UTC,
// formatted as de-CH, showing `quer` months side by side from `anzeige`.

#include <memory>

#include "plattform/Fehler.h"
#include "tests/ui/controls/Kalenderhilfen.h"
#include "tests/ui/controls/Popuphilfen.h"
#include "ui/controls/Calendar.h"
#include "ui/controls/CalendarDayButton.h"
#include "ui/controls/Kalenderformat.h"

namespace orvane::ui::test {

struct Kalenderfenster : Popupfenster {
    Zeitzone Zone{"UTC"};
    Kalenderuhr Uhr;
    std::shared_ptr<Calendar> K = std::make_shared<Calendar>();

    explicit Kalenderfenster(int quer, const Datum& anzeige) : Popupfenster(1200, 600) {
        Uhr.Uhr->Stelle(plattform::DatumZeit::Aus(2025, 1, 5, 12, 0));
        K->SetValue(Calendar::KalenderformatProperty(), Kalenderformat::Vorlagen::Finde("de-CH"));
        K->SetzeMonateQuer(quer);
        K->SetValue(Calendar::DisplayDateProperty(), anzeige);
    }
    // Puts the calendar on the root and lays it out; the caller's own setup goes before this.
    void Zeige() {
        Inhalt->Setze(K, Rect{0, 0, 1200, 600});
        Layout();
    }
    // The cell showing the day, inside its own month where there is one.
    CalendarDayButton& Tag(const Datum& d) const {
        for (const bool eigen : {true, false})
            for (int b = 0; b < K->Blockzahl(); ++b)
                for (auto& t : K->Block(b).Tage)
                    if (t->HatDatum() && (!eigen || !t->IsInactive()) && t->Tag() == d) return *t;
        throw plattform::ArgumentFehler("Kein Knopf zeigt den Tag.", "d");
    }
};

}  // namespace orvane::ui::test
