#pragma once

// The dependency lists of the Fluent looks: fixed tuples of control properties after whose change a
// computed template binding is evaluated again (it always is on a theme change), and the one call
// that binds through such a list. Inside the looks' sources only.

#include <functional>
#include <memory>
#include <tuple>

#include "ui/controls/ButtonBase.h"
#include "ui/controls/Chip.h"
#include "ui/controls/HyperlinkButton.h"
#include "ui/controls/SegmentedControlItem.h"
#include "ui/controls/Selector.h"
#include "ui/controls/ToggleButton.h"
#include "ui/controls/ToggleSplitButton.h"
#include "ui/controls/VorlagenKontext.h"

namespace orvane::ui::fluentlisten {

inline const auto& Knopf() {
    static const auto liste = std::make_tuple(UIElement::IsEnabledProperty(), UIElement::IsPointerOverProperty(),
                                              ButtonBase::IsPressedProperty(), ToggleButton::IsCheckedProperty(),
                                              Control::BackgroundProperty(), Control::ForegroundProperty());
    return liste;
}

inline const auto& Leiste() {
    static const auto liste = std::make_tuple(UIElement::IsPointerOverProperty(), ButtonBase::IsPressedProperty(),
                                              UIElement::IsEnabledProperty(), ToggleButton::IsCheckedProperty());
    return liste;
}

inline const auto& Verweis() {
    static const auto liste = std::make_tuple(UIElement::IsEnabledProperty(), UIElement::IsPointerOverProperty(),
                                              ButtonBase::IsPressedProperty(), HyperlinkButton::IsVisitedProperty(),
                                              Control::ForegroundProperty());
    return liste;
}

inline const auto& Chips() {
    static const auto liste = std::make_tuple(UIElement::IsEnabledProperty(), UIElement::IsPointerOverProperty(),
                                              ButtonBase::IsPressedProperty(), ToggleButton::IsCheckedProperty(),
                                              Chip::IsCheckableProperty());
    return liste;
}

inline const auto& Segmente() {
    static const auto liste = std::make_tuple(UIElement::IsEnabledProperty(), UIElement::IsPointerOverProperty(),
                                              SegmentedControlItem::IsPressedProperty(), Selector::IsSelectedProperty(),
                                              SegmentedControlItem::LageProperty());
    return liste;
}

// Evaluated with the theme alone.
inline const std::tuple<>& Thema() {
    static const std::tuple<> liste;
    return liste;
}

template <class T>
using Rechnung = std::function<T(Control&)>;

// A computed binding re-evaluated after any property of `liste` changed.
template <class T, class Liste>
void Binde(VorlagenKontext& k, UIElement* ziel, const OrvanePropertyVon<T>* eigenschaft, Rechnung<T> berechne,
           const Liste& liste, std::shared_ptr<const Uebergang<T>> uebergang = nullptr) {
    std::apply(
        [&](auto... quellen) { k.Binde<T>(ziel, eigenschaft, std::move(berechne), std::move(uebergang), quellen...); },
        liste);
}

}  // namespace orvane::ui::fluentlisten
