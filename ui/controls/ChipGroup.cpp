#include "ui/controls/ChipGroup.h"

#include <cmath>

#include "ui/controls/Chip.h"
#include "ui/controls/Chipreihe.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/elemente/ScrollViewer.h"

namespace orvane::ui {

namespace {
void PanelNeu(OrvaneObject& o) {
    if (Panel* host = static_cast<ItemsControl&>(o).Host()) host->InvalidateMeasure();
}
}  // namespace

ChipGroup::ChipGroup() {
    SelectionModeProperty();
    IsSelectionRequiredProperty();
    IsSingleLineProperty();
    ChipSpacingProperty();
    static const auto panel = std::make_shared<const ItemsPanelTemplate>([] { return std::make_shared<Chipreihe>(); });
    SetValue(ItemsPanelProperty(), panel, Vorrang::Theme);
}

const OrvanePropertyVon<ui::SelectionMode>* ChipGroup::SelectionModeProperty() {
    static const auto* p = OrvanePropertyVon<ui::SelectionMode>::Register<ChipGroup>(
        "SelectionMode", {.Geaendert = [](OrvaneObject& o, const ui::SelectionMode&,
                                          const ui::SelectionMode& neu) { static_cast<ChipGroup&>(o).Modell().SetzeModus(neu); },
                          .Pruefung = [](const ui::SelectionMode& m) { return static_cast<unsigned>(m) < 3; }});
    return p;
}

const OrvanePropertyVon<bool>* ChipGroup::IsSelectionRequiredProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<ChipGroup>(
        "IsSelectionRequired", {.Geaendert = [](OrvaneObject& o, const bool&, const bool& neu) {
            static_cast<ChipGroup&>(o).Modell().AuswahlPflicht = neu;
        }});
    return p;
}

const OrvanePropertyVon<bool>* ChipGroup::IsSingleLineProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<ChipGroup>(
        "IsSingleLine", {.Geaendert = [](OrvaneObject& o, const bool&, const bool&) { PanelNeu(o); }});
    return p;
}

const OrvanePropertyVon<double>* ChipGroup::ChipSpacingProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<ChipGroup>(
        "ChipSpacing", {.Geaendert = [](OrvaneObject& o, const double&, const double&) { PanelNeu(o); },
                        .Begrenzung = [](OrvaneObject&, const double& w) {
                            return !std::isfinite(w) || w < 0 ? 0.0 : std::min(w, 1000.0);
                        },
                        .Standardwert = 8});
    return p;
}

bool ChipGroup::IsItemItsOwnContainerOverride(const Inhalt& element) {
    return dynamic_cast<Chip*>(element.Element().get()) != nullptr;
}

std::shared_ptr<UIElement> ChipGroup::GetContainerForItemOverride() { return std::make_shared<Chip>(); }

void ChipGroup::PrepareContainerForItemOverride(UIElement& container, const Inhalt& element) {
    if (auto* chip = dynamic_cast<Chip*>(&container)) chip->SetValue(Chip::IsCheckableProperty(), true, Vorrang::Theme);
    Selector::PrepareContainerForItemOverride(container, element);
}

std::shared_ptr<FrameworkElement> ChipGroup::Baue(VorlagenKontext* k) {
    if (k == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "k");
    auto sv = k->Teil("PART_ScrollViewer", std::make_shared<ScrollViewer>());
    sv->SetValue(ScrollViewer::VerticalScrollBarVisibilityProperty(), ScrollBarVisibility::Disabled);
    // One line scrolls sideways; wrapping lines never do.
    k->Binde<ScrollBarVisibility>(sv.get(), ScrollViewer::HorizontalScrollBarVisibilityProperty(),
                                  std::function<ScrollBarVisibility(Control&)>([](Control& c) {
                                      return c.GetValue(IsSingleLineProperty()) ? ScrollBarVisibility::Auto
                                                                                : ScrollBarVisibility::Disabled;
                                  }),
                                  nullptr, IsSingleLineProperty());
    k->Binde(sv.get(), FrameworkElement::MarginProperty(), Control::PaddingProperty());
    sv->SetContent(ElementPanel(k));
    return sv;
}

std::shared_ptr<const ControlTemplate> ChipGroup::StandardVorlage() const {
    static const auto vorlage = ControlTemplate::Fuer<ChipGroup>(
        [](ChipGroup&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Baue(&k); });
    return vorlage;
}

}  // namespace orvane::ui
