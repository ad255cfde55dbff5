/*
 * Drives one text box in a laid-out window and records what it raises. Keys are raised directly on
 * the box, while typed characters and mouse clicks pass through the input manager. The constructor
 * lays out, focuses the box and then empties the log, so a test sees just what its own input
 * causes.
 */
#pragma once

// A window for the text-box tests: a root of 400 × 200 with its input manager and clipboard, a
// box at the top, a second focusable element below it, and a log of the box's events.

#include <memory>
#include <string>
#include <vector>

#include "tests/attrappen/ui/ZwischenablageAttrappe.h"
#include "tests/ui/controls/Steuerhilfen.h"
#include "tests/ui/eingabe/Eingabehilfen.h"
#include "ui/controls/TextBoxBase.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/PointerEventArgs.h"

namespace orvane::ui::test {

class Kastenwurzel : public FrameworkElement {
    ORVANE_UI_TYP(Kastenwurzel, FrameworkElement)

public:
    // Layout walks this list, so a child attached without Setze would be neither measured nor
    // arranged.
    std::vector<std::pair<std::shared_ptr<UIElement>, Rect>> Kinder;
    void Setze(std::shared_ptr<UIElement> kind, Rect ort) {
        // Must come before the next line, whose std::move empties kind.
        AddVisualChild(kind);
        Kinder.emplace_back(std::move(kind), ort);
    }

protected:
    Groesse MeasureOverride(double, double) override {
        for (auto& [k, r] : Kinder) k->Measure(r.Width, r.Height);
        return {400, 200};
    }
    Groesse ArrangeOverride(double w, double h) override {
        for (auto& [k, r] : Kinder) k->Arrange(r.X, r.Y, r.Width, r.Height);
        return {w, h};
    }
};

template <class Box>
struct Kastenfenster {
    std::shared_ptr<Kastenwurzel> Wurzel = std::make_shared<Kastenwurzel>();
    std::unique_ptr<EingabeVerwaltung> Verwaltung;
    std::shared_ptr<ZwischenablageAttrappe> Ablage = std::make_shared<ZwischenablageAttrappe>();
    std::shared_ptr<Box> Kasten = std::make_shared<Box>();
    std::shared_ptr<Kaestchen> Naechstes = std::make_shared<Kaestchen>();
    std::vector<std::string> Ereignisse;
    // Stamped on the input of Taste and Tippe. It does not advance by itself, so a test that needs
    // time between keys must raise it.
    std::int64_t Zeit = 1000;

    explicit Kastenfenster(double hoehe = 40) {
        Wurzel->SetValue(FrameworkElement::ThemeProperty(), LeeresTheme());
        Wurzel->SetValue(TextElement::SchriftbibliothekProperty(), DejaVuBibliothek());
        Wurzel->Setze(Kasten, Rect{0, 0, 400, hoehe});
        Wurzel->Setze(Naechstes, Rect{0, 150, 100, 40});
        Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
        Verwaltung->Zwischenablage = Ablage;
        // The handlers keep this, so the window must stay where it was built. The unique_ptr and
        // the declared destructor leave it neither copyable nor movable.
        for (auto* e : {TextBoxBase::TextChangedEvent(), TextBoxBase::SelectionChangedEvent(),
                        TextBoxBase::EingabeaktionAusgeloestEvent()})
            Kasten->AddHandler(e, e->NeuerHandler([this, e](OrvaneObject*, RoutedEventArgs&) { Ereignisse.push_back(e->Name()); }));
        Layout();
        Kasten->Focus();
        Ereignisse.clear();
    }
    // Members die in reverse order, the log first. Ending the manager here means that an event
    // raised during its teardown would still find the log.
    ~Kastenfenster() { Verwaltung.reset(); }
    void Layout() {
        Wurzel->Measure(400, 200);
        Wurzel->Arrange(0, 0, 400, 200);
    }
    // Raised on the box itself, so that the answer is the box's and not the focus navigation's.
    bool Taste(Key k, ModifierKeys m = ModifierKeys::None) {
        KeyEventArgs a(UIElement::KeyDownEvent());
        a.Key = k;
        a.Modifikatoren = m;
        a.Zeit = Zeit;
        Kasten->RaiseEvent(&a);
        Layout();
        return a.Handled;
    }
    void Tippe(const std::u32string& text) {
        // One event per code point, so a character outside the basic plane arrives whole and not
        // as two halves.
        for (char32_t c : text) Verwaltung->Verarbeite(EingabeEreignis::Text(c, ModifierKeys::None, Zeit));
        Layout();
    }
    // Press and release share one place and time. Unlike Taste and Tippe this runs no layout
    // afterwards.
    void Klicke(double x, double y, std::int64_t zeit, ModifierKeys m = ModifierKeys::None) {
        Verwaltung->Verarbeite(EingabeEreignis::Zeiger(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Maus, ZeigerTasten::Links,
                                                       ZeigerTasten::Links, m, zeit, x, y, 0.5f));
        Verwaltung->Verarbeite(EingabeEreignis::Zeiger(EingabeArt::ZeigerLosgelassen, 1, ZeigerArt::Maus, ZeigerTasten::Keine,
                                                       ZeigerTasten::Links, m, zeit, x, y, 0.5f));
    }
    // Joins the names with single spaces and empties the log, so a second call straight after
    // returns "".
    std::string Protokoll() {
        std::string s;
        for (const auto& e : Ereignisse) s += (s.empty() ? "" : " ") + e;
        Ereignisse.clear();
        return s;
    }
};

}  // namespace orvane::ui::test
