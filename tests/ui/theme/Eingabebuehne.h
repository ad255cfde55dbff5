#pragma once

// Input controls in a headless gallery window under the Fluent theme, with the mouse moves and
// presses the look tests need: pointing at an element's centre, pressing there and dragging by
// an offset, and leaving the window.

#include <memory>

#include "tests/ui/theme/Galerie.h"
#include "ui/controls/Control.h"
#include "ui/eingabe/EingabeEreignis.h"
#include "ui/theme/Fluent.h"

namespace orvane::ui::test {

class Eingabebuehne {
public:
    Eingabebuehne(std::shared_ptr<UIElement> inhalt, bool dunkel = false, double breite = 240, double hoehe = 60)
        : galerie_(std::move(inhalt), Thema(dunkel), breite, hoehe) {}

    // The light standard theme, or a dark one built once for these tests: the cache of the dark
    // standard theme stays empty for the tests of the theme builder, which build it first.
    static std::shared_ptr<Theme> Thema(bool dunkel) {
        if (!dunkel) return Fluent::Hell();
        static const auto t = Fluent::Baue(true, std::nullopt, Fluent::Standardschrift);
        return t;
    }

    Galerie& G() { return galerie_; }

    // Frames until a change has settled: the first frame starts a transition, a later one ends it.
    void Ruhe() {
        galerie_.Zeichne();
        galerie_.Zeichne();
    }

    // The element's centre in window coordinates.
    static Point Mitte(const Visual& e) {
        const Rect r = Visual::Transformiere(e.LokalZuWurzel(), Rect{0, 0, e.Lage().Width, e.Lage().Height});
        return Point{r.X + r.Width / 2, r.Y + r.Height / 2};
    }
    void Zeige(const Visual& e) { Maus(EingabeArt::ZeigerBewegt, Mitte(e), ZeigerTasten::Keine, ZeigerTasten::Keine); }
    void Druecke(const Visual& e) {
        zeige_ = Mitte(e);
        Maus(EingabeArt::ZeigerBewegt, zeige_, ZeigerTasten::Keine, ZeigerTasten::Keine);
        Maus(EingabeArt::ZeigerGedrueckt, zeige_, ZeigerTasten::Links, ZeigerTasten::Links);
    }
    // Moves the pressed mouse by (dx, dy) from where it was pressed.
    void Ziehe(double dx, double dy) {
        Maus(EingabeArt::ZeigerBewegt, Point{zeige_.X + dx, zeige_.Y + dy}, ZeigerTasten::Links, ZeigerTasten::Keine);
    }
    void Verlasse() { Maus(EingabeArt::ZeigerVerlassen, Point{-1, -1}, ZeigerTasten::Keine, ZeigerTasten::Keine); }

private:
    void Maus(EingabeArt art, Point p, ZeigerTasten tasten, ZeigerTasten geaendert) {
        galerie_.Eingabe(EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, tasten, geaendert, ModifierKeys::None,
                                                 galerie_.Zeit(), p.X, p.Y, 0.5f));
        Ruhe();
    }

    Galerie galerie_;
    Point zeige_;
};

}  // namespace orvane::ui::test
