/*
 * Creates the three keys together when one of the accessors is first called, and hands out
 * references to them that stay valid from then on.
 */
#include "ui/theme/TextBoxBaseSchluessel.h"

namespace orvane::ui {

namespace {
struct Satz {
    Pinselschluessel Auswahl = RessourcenSchluessel<std::shared_ptr<Brush>>::Neu("TextBoxBase.Auswahl");
    Pinselschluessel AuswahlText = RessourcenSchluessel<std::shared_ptr<Brush>>::Neu("TextBoxBase.AuswahlText");
    Pinselschluessel Caret = RessourcenSchluessel<std::shared_ptr<Brush>>::Neu("TextBoxBase.Caret");
};
const Satz& satz() {
    // Built on first use, so code that runs during static initialisation elsewhere finds the keys
    // ready.
    static const Satz s;
    return s;
}
}  // namespace

const Pinselschluessel& TextBoxBaseSchluessel::Auswahl() { return satz().Auswahl; }
const Pinselschluessel& TextBoxBaseSchluessel::AuswahlText() { return satz().AuswahlText; }
const Pinselschluessel& TextBoxBaseSchluessel::Caret() { return satz().Caret; }

}  // namespace orvane::ui
