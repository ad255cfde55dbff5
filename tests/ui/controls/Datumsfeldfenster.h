#pragma once

// A date or time picker on a window root in UTC with a hand clock standing at 5 January 2025,
// 12:00 UTC, formatted as de-CH, with clicks at the centre of any element (also one inside an
// open drop-down) and typing into the focused element.

#include <memory>
#include <string>

#include "tests/ui/controls/Kalenderhilfen.h"
#include "tests/ui/controls/Popuphilfen.h"
#include "ui/controls/Kalenderformat.h"
#include "ui/controls/Popup.h"

namespace orvane::ui::test {

template <class P>
struct Datumsfeldfenster : Popupfenster {
    Zeitzone Zone{"UTC"};
    Kalenderuhr Uhr;
    std::shared_ptr<P> Feld = std::make_shared<P>();

    Datumsfeldfenster() : Popupfenster(600, 500) {
        Uhr.Uhr->Stelle(plattform::DatumZeit::Aus(2025, 1, 5, 12, 0));
        Feld->SetValue(P::KalenderformatProperty(), Kalenderformat::Vorlagen::Finde("de-CH"));
    }
    // Puts the picker on the root and lays it out; the caller's own setup goes before this.
    void Zeige() {
        Inhalt->Setze(Feld, Rect{10, 10, 240, 32});
        Layout();
    }
    void KlickeAuf(const Visual& e) {
        const Rect r = Popup::Huelle(e);
        Klicke(r.X + r.Width / 2, r.Y + r.Height / 2);
    }
    void Tippe(const std::u32string& text) {
        for (char32_t c : text) Sende(EingabeEreignis::Text(c, ModifierKeys::None, 0));
    }
};

}  // namespace orvane::ui::test
