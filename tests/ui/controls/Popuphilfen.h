#pragma once

// A window for the popup tests: a window root over a board that lays out each child at the
// rectangle it was added with (a popup or control gets its rectangle too), with the root's input
// manager and shorthands for presses and keys.

#include <map>
#include <memory>

#include "tests/ui/controls/Steuerhilfen.h"
#include "tests/ui/eingabe/Eingabehilfen.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/elemente/Fensterwurzel.h"
#include "ui/elemente/LayoutManager.h"

namespace orvane::ui::test {

class Tafel : public FrameworkElement {
    ORVANE_UI_TYP(Tafel, FrameworkElement)

public:
    template <class T>
    std::shared_ptr<T> Setze(std::shared_ptr<T> kind, Rect ort) {
        AddVisualChild(kind);
        orte_[kind.get()] = ort;
        return kind;
    }
    void Entferne(UIElement* kind) {
        orte_.erase(kind);
        RemoveVisualChild(kind);
    }

protected:
    Groesse MeasureOverride(double, double) override {
        for (int i = 0; i < VisualChildrenCount(); ++i)
            if (auto* e = GetVisualChild(i)->AlsUIElement()) e->Measure(orte_[e].Width, orte_[e].Height);
        return Groesse{};
    }
    Groesse ArrangeOverride(double w, double h) override {
        for (int i = 0; i < VisualChildrenCount(); ++i)
            if (auto* e = GetVisualChild(i)->AlsUIElement()) {
                const Rect r = orte_[e];
                e->Arrange(r.X, r.Y, r.Width, r.Height);
            }
        return Groesse{w, h};
    }

private:
    std::map<const UIElement*, Rect> orte_;
};

// An element of a fixed size that can take keyboard focus.
class Fokusfeld : public Kasten {
    ORVANE_UI_TYP(Fokusfeld, Kasten)

public:
    explicit Fokusfeld(double w = 0, double h = 0) : Kasten(w, h) { SetValue(FocusableProperty(), true); }
};

struct Popupfenster {
    std::shared_ptr<Tafel> Inhalt = std::make_shared<Tafel>();
    std::shared_ptr<Fensterwurzel> Wurzel;
    std::unique_ptr<EingabeVerwaltung> Verwaltung;
    double Breite, Hoehe;

    explicit Popupfenster(double b = 500, double h = 400) : Breite(b), Hoehe(h) {
        Inhalt->SetValue(FrameworkElement::ThemeProperty(), LeeresTheme());
        Wurzel = std::make_shared<Fensterwurzel>(Inhalt);
        Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    }
    ~Popupfenster() { Verwaltung.reset(); }
    void Layout() {
        for (int i = 0; i < 4; ++i) LayoutManager::Aktualisiere(Wurzel.get(), Breite, Hoehe);
    }
    OverlayEbene& Ebene() const { return Wurzel->Ebene(); }
    bool Sende(const EingabeEreignis& e) {
        const bool b = Verwaltung->Verarbeite(e);
        Layout();
        return b;
    }
    void Klicke(double x, double y, ZeigerTasten taste = ZeigerTasten::Links) {
        Sende(Maus(EingabeArt::ZeigerGedrueckt, x, y, taste, taste));
        Sende(Maus(EingabeArt::ZeigerLosgelassen, x, y, ZeigerTasten::Keine, taste));
    }
    void Taste(Key k, ModifierKeys m = ModifierKeys::None) {
        Sende(EingabeEreignis::Taste(true, k, m, false, 0, 0));
        Sende(EingabeEreignis::Taste(false, k, m, false, 0, 0));
    }
};

}  // namespace orvane::ui::test
