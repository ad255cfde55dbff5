#include "ui/elemente/SichererBereich.h"

#include <algorithm>
#include <cmath>

#include "ui/elemente/Fensterwurzel.h"
#include "ui/elemente/UIElement.h"

namespace orvane::ui {

const OrvanePropertyKey<Thickness>& SichererBereich::EinzuegeKey() {
    static const auto k = OrvanePropertyVon<Thickness>::RegisterAttachedReadOnly<UIElement>(
        "SichererBereich.Einzuege", {.Erbt = true});
    return k;
}

const OrvanePropertyVon<Thickness>* SichererBereich::EinzuegeProperty() { return EinzuegeKey().Property; }

namespace {
// A change on the window root's content makes the root split its insets again.
template <class T>
void NeuAufteilen(OrvaneObject& o, const T&, const T&) {
    if (auto* w = SichererBereich::FensterwurzelVon(dynamic_cast<UIElement*>(&o))) w->EinzuegeGeaendert();
}
}  // namespace

Fensterwurzel* SichererBereich::FensterwurzelVon(const UIElement* element) {
    return element != nullptr ? dynamic_cast<Fensterwurzel*>(element->VisualParent()) : nullptr;
}

const OrvanePropertyVon<bool>* SichererBereich::RandZuRandProperty() {
    static const auto* p = OrvanePropertyVon<bool>::RegisterAttached<UIElement>(
        "SichererBereich.RandZuRand", {.Geaendert = NeuAufteilen<bool>});
    return p;
}

const OrvanePropertyVon<TastaturAnpassung>* SichererBereich::TastaturAnpassungProperty() {
    static const auto* p = OrvanePropertyVon<ui::TastaturAnpassung>::RegisterAttached<UIElement>(
        "SichererBereich.TastaturAnpassung",
        {.Geaendert = NeuAufteilen<ui::TastaturAnpassung>,
         .Pruefung = [](const ui::TastaturAnpassung& w) { return static_cast<unsigned>(w) < 3; }});
    return p;
}

bool SichererBereich::GetRandZuRand(const UIElement* element) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    return element->GetValue(RandZuRandProperty());
}

TastaturAnpassung SichererBereich::GetTastaturAnpassung(const UIElement* element) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    return element->GetValue(TastaturAnpassungProperty());
}

double SichererBereich::Sauber(double wert) {
    return std::isfinite(wert) && wert > 0 ? std::min(wert, Hoechstwert) : 0.0;
}

Thickness SichererBereich::Saubere(double links, double oben, double rechts, double unten) {
    return Thickness{Sauber(links), Sauber(oben), Sauber(rechts), Sauber(unten)};
}

Thickness SichererBereich::Abzug(const Thickness& a, const Thickness& b) {
    return Thickness{std::max(0.0, a.Left - b.Left), std::max(0.0, a.Top - b.Top), std::max(0.0, a.Right - b.Right),
                     std::max(0.0, a.Bottom - b.Bottom)};
}

Thickness SichererBereich::Groesser(const Thickness& a, const Thickness& b) {
    return Thickness{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::max(a.Right, b.Right),
                     std::max(a.Bottom, b.Bottom)};
}

}  // namespace orvane::ui
