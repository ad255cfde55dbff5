#include "ui/controls/Dialogfenster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "ui/controls/TextElement.h"
#include "ui/controls/Window.h"
#include "ui/theme/Fluent.h"

namespace orvane::ui {

namespace {

template <class T>
void KopiereLokal(const OrvanePropertyVon<T>* eigenschaft, const Window& von, Window& nach) {
    T wert{};
    if (von.TryReadLocalValue(eigenschaft, wert)) nach.SetValue(eigenschaft, std::move(wert));
}

std::shared_ptr<Theme> ThemeVon(const Window& w) {
    auto theme = w.GetValue(FrameworkElement::ThemeProperty());
    return theme ? theme : Fluent::Hell();
}

}  // namespace

void Dialogfenster::UebernimmVon(Window& dialog, Window& owner) {
    dialog.SetValue(FrameworkElement::ThemeProperty(), ThemeVon(owner));
    std::weak_ptr<Window> schwach = std::static_pointer_cast<Window>(dialog.shared_from_this());
    auto abo = std::make_shared<Abmeldung>(owner.Abonniere(FrameworkElement::ThemeProperty(), MacheRueckruf<void()>([schwach, &owner] {
        if (auto d = schwach.lock()) d->SetValue(FrameworkElement::ThemeProperty(), ThemeVon(owner));
    })));
    // The subscription ends with the dialog; the owner's own end drops it as well.
    dialog.Closed.Hinzu(MacheRueckruf<void(Window&, const EventArgs&)>([abo](Window&, const EventArgs&) { abo->Dispose(); }));
    KopiereLokal(TextElement::SchriftbibliothekProperty(), owner, dialog);
    KopiereLokal(TextElement::FontFamilyProperty(), owner, dialog);
    KopiereLokal(TextElement::FontSizeProperty(), owner, dialog);
}

void Dialogfenster::Vermiss(Window& fenster) {
    fenster.ApplyTemplate();
    UIElement* ziel = &fenster;
    if (fenster.VisualChildrenCount() > 0)
        if (auto* kind = dynamic_cast<UIElement*>(fenster.GetVisualChild(0))) ziel = kind;
    ziel->Measure(std::numeric_limits<double>::infinity(), Hoechsthoehe);
    const Groesse d = ziel->DesiredSize();
    fenster.SetValue(FrameworkElement::WidthProperty(), std::ceil(d.Width));
    fenster.SetValue(FrameworkElement::HeightProperty(), std::ceil(std::min(d.Height, Hoechsthoehe)));
}

}  // namespace orvane::ui
