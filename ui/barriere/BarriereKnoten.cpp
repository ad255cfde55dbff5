/*
 * Derives a splitter's direction and compares two states of a node, folding many fields into a few
 * change bits.
 */
#include "ui/barriere/BarriereKnoten.h"

#include "ui/barriere/Gleich.h"

namespace orvane::ui {

std::uint8_t BarriereKnoten::TeilerAusrichtung() const {
    if (Rolle != AutomationRolle::Teiler) return 0;
    if (Ausrichtung != AutomationOrientation::None) return static_cast<std::uint8_t>(Ausrichtung);
    // Without a set orientation the longer side decides: 4 by 300 gives 2, 300 by 4 gives 1, and a
    // square counts as vertical. An empty rectangle falls through to 0.
    if (Rechteck.Width > 0 && Rechteck.Height > 0) return Rechteck.Width <= Rechteck.Height ? 2 : 1;
    return 0;
}

// Id, Eltern and Kinder are left out. A field added to the node needs a comparison here, or its
// change sets no bit.
BarriereEigenschaft BarriereKnoten::Unterschiede(const BarriereKnoten& b) const {
    using E = BarriereEigenschaft;
    E e = E::Keine;
    if (Rolle != b.Rolle || Meldung != b.Meldung) e = e | E::Rolle;
    if (Name != b.Name) e = e | E::Name;
    if (Hilfetext != b.Hilfetext) e = e | E::Hilfetext;
    // Zustand also stands for password, pattern, orientation and live changes, which have no bits
    // of their own.
    if (Zustand != b.Zustand || IstKennwort != b.IstKennwort || Muster != b.Muster || Ausrichtung != b.Ausrichtung ||
        Live != b.Live)
        e = e | E::Zustand;
    if (Wert != b.Wert || WertNurLesen != b.WertNurLesen) e = e | E::Wert;
    if (Umschaltzustand != b.Umschaltzustand) e = e | E::Umschalten;
    if (Klappzustand != b.Klappzustand) e = e | E::Klappen;
    if (!(Bereich == b.Bereich)) e = e | E::Bereich;
    if (!(Bildlauf == b.Bildlauf)) e = e | E::Bildlauf;
    if (!(Text == b.Text)) e = e | E::Text;
    if (!Gleich(Rechteck, b.Rechteck)) e = e | E::Rechteck;
    if (Ebene != b.Ebene || PositionImSatz != b.PositionImSatz || SatzGroesse != b.SatzGroesse || Zeile != b.Zeile ||
        Spalte != b.Spalte || Gitter != b.Gitter || Zeilen != b.Zeilen || Spalten != b.Spalten)
        e = e | E::Satz;
    // Auswahl compares element by element, so the same ids in another order count as a change.
    if (Mehrfachauswahl != b.Mehrfachauswahl || AuswahlPflicht != b.AuswahlPflicht ||
        AuswahlBehaelter != b.AuswahlBehaelter || Auswahl != b.Auswahl)
        e = e | E::Auswahl;
    return e;
}

}  // namespace orvane::ui
