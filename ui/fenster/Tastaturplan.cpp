#include "ui/fenster/Tastaturplan.h"

namespace orvane::ui {

bool Tastaturplan::WillTastatur(const TexteingabeZustand& z) { return z.Aktiv && z.Tastatur != Tastaturart::Keine; }

int Tastaturplan::Melde(const TexteingabeZustand& z) {
    zuletzt_ = z;
    if (!WillTastatur(z)) {
        if (gezeigt_) verbergenOffen_ = true;
        return NichtsZuTun;
    }
    const bool warOffen = verbergenOffen_;
    verbergenOffen_ = false;
    const TexteingabeZustand vorher = geplant_;
    geplant_ = z;
    if (!gezeigt_) {
        gezeigt_ = true;
        return Zeigen;
    }
    const bool anders = vorher.Tastatur != z.Tastatur || vorher.Aktion != z.Aktion || vorher.Mehrzeilig != z.Mehrzeilig ||
                        vorher.Kennwort != z.Kennwort || vorher.ImeErlaubt != z.ImeErlaubt;
    return warOffen || anders ? Geaendert : NichtsZuTun;
}

}  // namespace orvane::ui
