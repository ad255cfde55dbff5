#include "ui/controls/SegmentedControlItem.h"

#include "ui/controls/Border.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/PathIcon.h"
#include "ui/controls/Selector.h"
#include "ui/controls/Symbole.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/elemente/StackPanel.h"

namespace orvane::ui {

const OrvanePropertyKey<SegmentLage>& SegmentedControlItem::lageKey() {
    static const auto k = OrvanePropertyVon<SegmentLage>::RegisterReadOnly<SegmentedControlItem>("Lage");
    return k;
}

const OrvanePropertyKey<bool>& SegmentedControlItem::gedruecktKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<SegmentedControlItem>("IsPressed");
    return k;
}

const OrvanePropertyVon<std::shared_ptr<PathGeometry>>* SegmentedControlItem::IconProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<PathGeometry>>::Register<SegmentedControlItem>("Icon");
    return p;
}

SegmentedControlItem::SegmentedControlItem() {
    IconProperty();
    lageKey();
    gedruecktKey();
}

std::shared_ptr<FrameworkElement> SegmentedControlItem::Baue(VorlagenKontext* k) {
    if (k == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "k");
    auto symbol = k->Teil("PART_Symbol", std::make_shared<PathIcon>());
    symbol->SetValue(WidthProperty(), 14.0);
    symbol->SetValue(HeightProperty(), 14.0);
    symbol->SetValue(VerticalAlignmentProperty(), ui::VerticalAlignment::Center);
    // `MitHaken`: the own symbol, else a check mark while selected.
    using G = std::shared_ptr<PathGeometry>;
    k->Binde<G>(symbol.get(), PathIcon::DataProperty(), std::function<G(Control&)>([](Control& c) -> G {
                    if (auto i = c.GetValue(IconProperty())) return i;
                    return c.GetValue(Selector::IsSelectedProperty()) ? Symbole::Haken() : nullptr;
                }),
                nullptr, IconProperty(), Selector::IsSelectedProperty());
    k->Binde<ui::Visibility>(symbol.get(), VisibilityProperty(), std::function<ui::Visibility(Control&)>([](Control& c) {
                                 return c.GetValue(IconProperty()) || c.GetValue(Selector::IsSelectedProperty())
                                            ? ui::Visibility::Visible
                                            : ui::Visibility::Collapsed;
                             }),
                             nullptr, IconProperty(), Selector::IsSelectedProperty());
    k->Binde<Thickness>(symbol.get(), MarginProperty(), std::function<Thickness(Control&)>([](Control& c) {
                            return c.GetValue(ContentProperty()).Leer() ? Thickness{} : Thickness{0, 0, 6, 0};
                        }),
                        nullptr, ContentProperty());
    auto reihe = std::make_shared<StackPanel>();
    reihe->SetValue(StackPanel::OrientationProperty(), Orientation::Horizontal);
    reihe->SetValue(HorizontalAlignmentProperty(), ui::HorizontalAlignment::Center);
    reihe->SetValue(VerticalAlignmentProperty(), ui::VerticalAlignment::Center);
    reihe->FuegeHinzu(symbol);
    reihe->FuegeHinzu(ContentControl::Darsteller(k));
    auto rand = std::make_shared<Border>();
    k->Binde(rand.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
    k->Binde(rand.get(), Border::BorderBrushProperty(), Control::BorderBrushProperty());
    k->Binde(rand.get(), Border::BorderThicknessProperty(), Control::BorderThicknessProperty());
    k->Binde(rand.get(), Border::PaddingProperty(), Control::PaddingProperty());
    rand->SetzeChild(reihe);
    return rand;
}

std::shared_ptr<const ControlTemplate> SegmentedControlItem::StandardVorlage() const {
    static const auto vorlage = ControlTemplate::Fuer<SegmentedControlItem>(
        [](SegmentedControlItem&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Baue(&k); });
    return vorlage;
}

}  // namespace orvane::ui
