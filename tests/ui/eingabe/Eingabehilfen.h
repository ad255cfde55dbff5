/*
 * Lets a test describe a tree by rectangles and see routed events as a line of text. Kind adds
 * child elements, Fenster::Layout starts the measure and arrange pass in which Feld gives its
 * children their places, and Sende hands raw events to the manager. Elements must be added and Ort
 * set before Layout, or a point will not find them.
 */
#pragma once

// A window tree for input tests: elements placed at fixed rectangles, an event log and
// shorthands for raw events.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/elemente/FrameworkElement.h"

namespace orvane::ui::test {

// An element that lays its children out at the rectangles they name.
class Feld : public FrameworkElement {
    ORVANE_UI_TYP(Feld, FrameworkElement)

public:
    explicit Feld(std::string name, Rect ort = {}) : Ort(ort) { SetValue(NameProperty(), std::move(name)); }
    // Read during layout, so a test may change it after Kind and before Layout.
    Rect Ort;

    // T needs a constructor taking a name and a Rect. Children are added at the end, so the order
    // of calls is the tree order that tab navigation relies on.
    template <class T = Feld>
    std::shared_ptr<T> Kind(std::string name, Rect ort) {
        auto k = std::make_shared<T>(std::move(name), ort);
        AddVisualChild(k);
        return k;
    }

protected:
    // Children are measured with a very large space and their wishes are ignored; the element asks
    // for the size of its own Ort whatever it is offered.
    Groesse MeasureOverride(double, double) override {
        for (int i = 0; i < VisualChildrenCount(); ++i)
            if (auto* e = GetVisualChild(i)->AlsUIElement()) e->Measure(1e6, 1e6);
        return Groesse{Ort.Width, Ort.Height};
    }
    // Children that are not a Feld have no Ort and are left without a place.
    Groesse ArrangeOverride(double w, double h) override {
        for (int i = 0; i < VisualChildrenCount(); ++i)
            if (auto* f = dynamic_cast<Feld*>(GetVisualChild(i))) f->Arrange(f->Ort.X, f->Ort.Y, f->Ort.Width, f->Ort.Height);
        return Groesse{w, h};
    }
};

// Records "<element>:<event>" for the events it is hooked to.
class Protokoll {
public:
    std::vector<std::string> Zeilen;

    void Haenge(UIElement& e, const RoutedEvent* ereignis, std::function<void(RoutedEventArgs&)> extra = nullptr) {
        auto* f = dynamic_cast<FrameworkElement*>(&e);
        // The name is read once, at hooking time, so a later change of it does not show in the
        // log.
        const std::string name = f != nullptr ? f->Name() : "?";
        e.AddHandler(ereignis, ereignis->NeuerHandler([this, name, ereignis, extra](OrvaneObject*, RoutedEventArgs& a) {
            // Logged before extra runs, so the entry is there even if extra throws.
            Zeilen.push_back(name + ":" + ereignis->Name());
            if (extra) extra(a);
        }));
    }
    // Hooks the hover and capture edge events.
    void Rand(UIElement& e) {
        Haenge(e, UIElement::PointerEnteredEvent());
        Haenge(e, UIElement::PointerExitedEvent());
        Haenge(e, UIElement::PointerCaptureLostEvent());
    }
    // Joins the entries with single blanks in the order they came, such as "A:PointerExited
    // B:PointerEntered".
    std::string Text() const {
        std::string s;
        for (const auto& z : Zeilen) s += (s.empty() ? "" : " ") + z;
        return s;
    }
    void Leere() { Zeilen.clear(); }
};

// A root of 200 × 200 with its input manager.
struct Fenster {
    // Declared before Verwaltung because members are built in this order and the manager needs the
    // finished root.
    std::shared_ptr<Feld> Wurzel = std::make_shared<Feld>("W", Rect{0, 0, 200, 200});
    std::unique_ptr<EingabeVerwaltung> Verwaltung;

    Fenster() : Verwaltung(std::make_unique<EingabeVerwaltung>(Wurzel.get())) {}
    // The manager must go while the root still exists.
    ~Fenster() { Verwaltung.reset(); }
    void Layout() {
        Wurzel->Measure(200, 200);
        Wurzel->Arrange(0, 0, 200, 200);
    }
    bool Sende(const EingabeEreignis& e) { return Verwaltung->Verarbeite(e); }
};

// The buttons in tasten are those held after the event, and geaendert is the one that went down or
// up. The id defaults to 1, which the tests then pass to Fange and ZeigerUeber.
inline EingabeEreignis Maus(EingabeArt art, double x, double y, ZeigerTasten tasten = ZeigerTasten::Keine,
                            ZeigerTasten geaendert = ZeigerTasten::Keine, std::uint32_t id = 1) {
    return EingabeEreignis::Zeiger(art, id, ZeigerArt::Maus, tasten, geaendert, ModifierKeys::None, 0, x, y, 0.5f);
}
inline EingabeEreignis Finger(EingabeArt art, std::uint32_t id, double x, double y) {
    // A finger counts as a held left button until it is lifted.
    const auto t = art == EingabeArt::ZeigerLosgelassen ? ZeigerTasten::Keine : ZeigerTasten::Links;
    return EingabeEreignis::Zeiger(art, id, ZeigerArt::Touch, t, ZeigerTasten::Links, ModifierKeys::None, 0, x, y, 1);
}
inline EingabeEreignis Druecke(Key k, ModifierKeys m = ModifierKeys::None) {
    return EingabeEreignis::Taste(true, k, m, false, 0, 0);
}

}  // namespace orvane::ui::test
