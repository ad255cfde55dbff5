#pragma once

// Interaction states brought about as a user would: the pointer moved over a control, pressed on
// it, keyboard focus by Tab, or the control disabled; and back to rest. For the look tests, which
// read the template's parts or the pixels of a gallery afterwards.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/ui/eingabe/Eingabehilfen.h"
#include "tests/ui/theme/Galerie.h"
#include "tests/ui/theme/Themehilfen.h"
#include "ui/controls/Control.h"
#include "ui/eingabe/EingabeVerwaltung.h"

namespace orvane::ui::test {

enum class Zustand { Ruhe = 0, Ueber = 1, Gedrueckt = 2, Fokus = 3, Aus = 4 };

class Zustaende {
public:
    explicit Zustaende(Galerie& galerie) : g_(galerie) {}

    // The centre of an element in window coordinates.
    static Point Mitte(const UIElement& e) {
        return e.LokalZuWurzel().Transform(e.RenderSize().Width / 2, e.RenderSize().Height / 2);
    }

    // Puts `ziel` into the state (pointer and press at `ort`, its centre by default) and draws
    // until its transitions ended.
    void Setze(Control& ziel, Zustand z, const UIElement* ort = nullptr) {
        const Point p = Mitte(ort != nullptr ? *ort : ziel);
        switch (z) {
            case Zustand::Ruhe: break;
            case Zustand::Ueber: g_.Eingabe(Maus(EingabeArt::ZeigerBewegt, p.X, p.Y)); break;
            case Zustand::Gedrueckt:
                g_.Eingabe(Maus(EingabeArt::ZeigerBewegt, p.X, p.Y));
                g_.Eingabe(Maus(EingabeArt::ZeigerGedrueckt, p.X, p.Y, ZeigerTasten::Links, ZeigerTasten::Links));
                break;
            case Zustand::Fokus: {
                auto* v = EingabeVerwaltung::Von(&ziel);
                ASSERT_NE(v, nullptr);
                v->BewegeFokus(false, true);  // marks the focus as keyboard focus
                ASSERT_TRUE(v->Fokussiere(&ziel));
                break;
            }
            case Zustand::Aus: ziel.SetValue(UIElement::IsEnabledProperty(), false); break;
        }
        ausklingen();
    }

    // Back to rest: the press cancelled (no click), the pointer gone, no focus, enabled.
    void Zurueck(Control& ziel) {
        g_.Eingabe(Maus(EingabeArt::ZeigerAbgebrochen, 0, 0));
        g_.Eingabe(Maus(EingabeArt::ZeigerVerlassen, 0, 0));
        if (auto* v = EingabeVerwaltung::Von(&ziel)) v->Fokussiere(nullptr);
        ziel.ClearValue(UIElement::IsEnabledProperty(), Vorrang::Lokal);
        ausklingen();
    }

private:
    // A frame now starts the transitions, one a second later ends them.
    void ausklingen() {
        g_.Zeichne(0);
        g_.Zeichne();
    }

    Galerie& g_;
};

// The colour of a solid brush; a failure for none or another brush.
inline Color Farbton(const std::shared_ptr<Brush>& p) {
    auto* s = dynamic_cast<const SolidColorBrush*>(p.get());
    EXPECT_NE(s, nullptr) << "kein einfarbiger Pinsel";
    return s != nullptr ? s->Color : Color{};
}

}  // namespace orvane::ui::test
