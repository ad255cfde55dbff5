/*
 * Builds small element trees for the setup pages. Each function creates its element, sets the
 * properties and hands the caller a shared pointer; nothing is kept here, so the functions share
 * no state and can be called in any order. The labelled field and the row both start from one
 * stack helper, and a hint is a wrapped text with lowered opacity.
 */
#include "einrichtung/Bausteine.h"

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Button.h"
#include "ui/controls/TextBlock.h"
#include "ui/eingabe/RoutedEvent.h"
#include "ui/elemente/StackPanel.h"

namespace orvane::einrichtung {

namespace {

std::shared_ptr<ui::StackPanel> stapel(ui::Orientation richtung, double abstand) {
    auto s = std::make_shared<ui::StackPanel>();
    s->SetValue(ui::StackPanel::OrientationProperty(), richtung);
    s->SetValue(ui::StackPanel::SpacingProperty(), abstand);
    return s;
}

}  // namespace

std::shared_ptr<ui::TextBlock> Bausteine::Ueberschrift(const std::string& text) {
    auto t = std::make_shared<ui::TextBlock>();
    t->SetzeText(text);
    t->SetValue(ui::TextBlock::FontSizeProperty(), 18.0);
    t->SetValue(ui::FrameworkElement::MarginProperty(), ui::Thickness{0, 12, 0, 4});
    return t;
}

std::shared_ptr<ui::TextBlock> Bausteine::Hinweis(const std::string& text) {
    auto t = Text(text);
    t->SetValue(ui::Visual::OpacityProperty(), 0.75);
    return t;
}

std::shared_ptr<ui::TextBlock> Bausteine::Text(const std::string& text) {
    auto t = std::make_shared<ui::TextBlock>();
    t->SetzeText(text);
    t->SetValue(ui::TextBlock::TextWrappingProperty(), ui::TextWrapping::Wrap);
    return t;
}

// A page that wants an accessible name other than the label sets it on `element` before the call,
// because just an empty name is filled in.
std::shared_ptr<ui::StackPanel> Bausteine::Feld(const std::string& text, const std::shared_ptr<ui::UIElement>& element) {
    auto feld = stapel(ui::Orientation::Vertical, 2);
    auto beschriftung = std::make_shared<ui::TextBlock>();
    beschriftung->SetzeText(text);
    feld->Children().Add(beschriftung);
    feld->Children().Add(element);
    // The label names the field for assistive technology, which otherwise tells only its kind.
    if (element && element->AutomationDaten().Name().empty()) element->AutomationDaten().SetzeName(text);
    return feld;
}

std::shared_ptr<ui::StackPanel> Bausteine::Reihe(std::initializer_list<std::shared_ptr<ui::UIElement>> elemente) {
    auto reihe = stapel(ui::Orientation::Horizontal, 8);
    for (const auto& e : elemente) reihe->Children().Add(e);
    return reihe;
}

std::string Bausteine::Wort(modell::Recht recht) {
    switch (recht) {
        case modell::Recht::Lesen: return "lesen";
        case modell::Recht::Schreiben: return "lesen + schreiben";
        // Also catches a number outside the enumeration, so a word is returned for whatever value
        // arrives.
        default: return "steuern";
    }
}

std::shared_ptr<ui::Button> Bausteine::Knopf(const std::string& text, std::function<void()> klick) {
    auto knopf = std::make_shared<ui::Button>();
    knopf->SetzeContent(ui::Inhalt(text));
    knopf->SetValue(ui::FrameworkElement::HorizontalAlignmentProperty(), ui::HorizontalAlignment::Left);
    // Calling an empty std::function throws std::bad_function_call, so without `klick` no handler
    // is attached.
    if (klick) {
        // The closure is moved into the handler, so whatever it captures lives as long as the
        // handler does; a captured shared pointer to the button itself would form a cycle.
        knopf->AddHandler(ui::ButtonBase::ClickEvent(),
                          ui::MacheHandler<ui::RoutedEventArgs>(
                              [klick = std::move(klick)](ui::OrvaneObject*, ui::RoutedEventArgs&) { klick(); }));
    }
    return knopf;
}

}  // namespace orvane::einrichtung
