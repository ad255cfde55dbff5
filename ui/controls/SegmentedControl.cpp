#include "ui/controls/SegmentedControl.h"

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Border.h"
#include "ui/controls/SegmentedControlItem.h"
#include "ui/controls/Segmentreihe.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"

namespace orvane::ui {

struct SegmentedControl::Handler {
    // The segment under a press, searched from the source up to the control.
    static SegmentedControlItem* Segment(SegmentedControl& s, const OrvaneObject* quelle) {
        const auto* v = dynamic_cast<const Visual*>(quelle);
        for (int i = 0; v != nullptr && v != &s && i < Visual::Tiefengrenze; ++i, v = v->VisualParent())
            if (auto* item = dynamic_cast<const SegmentedControlItem*>(v))
                return ItemsControl::ItemsControlFromItemContainer(item) == &s ? const_cast<SegmentedControlItem*>(item) : nullptr;
        return nullptr;
    }
    static void Registriere() {
        EventManager::RegisterClassHandler(
            &SegmentedControl::Klasse(), UIElement::PointerPressedEvent(),
            MacheHandler<PointerEventArgs>([](OrvaneObject* o, PointerEventArgs& e) {
                auto& s = *static_cast<SegmentedControl*>(o);
                if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links) return;
                if (auto* item = Segment(s, e.Source)) {
                    item->SetzeIsPressed(true);
                    const int i = s.Generator().IndexFromContainer(item);
                    if (i >= 0) s.Modell().Klicke(i, e.Modifikatoren);
                    e.Handled = true;
                }
            }));
        EventManager::RegisterClassHandler(
            &SegmentedControl::Klasse(), UIElement::PointerReleasedEvent(),
            MacheHandler<PointerEventArgs>([](OrvaneObject* o, PointerEventArgs& e) {
                if (auto* item = Segment(*static_cast<SegmentedControl*>(o), e.Source)) item->SetzeIsPressed(false);
            }),
            true);
        EventManager::RegisterClassHandler(
            &SegmentedControl::Klasse(), UIElement::KeyDownEvent(), MacheHandler<KeyEventArgs>([](OrvaneObject* o, KeyEventArgs& e) {
                auto& s = *static_cast<SegmentedControl*>(o);
                const int n = s.Items().Count();
                if (e.Handled || n == 0 || e.Modifikatoren != ModifierKeys::None) return;
                const int jetzt = std::max(0, s.SelectedIndex());
                int ziel;
                switch (e.Key) {
                    case Key::Left: ziel = jetzt - 1; break;
                    case Key::Right: ziel = jetzt + 1; break;
                    case Key::Home: ziel = 0; break;
                    case Key::End: ziel = n - 1; break;
                    default: return;
                }
                e.Handled = true;
                s.Modell().Navigiere(ziel, ModifierKeys::None);
            }));
    }
};

SegmentedControl::SegmentedControl() {
    // Each segment is a stop with its own focus frame; the bar has nothing of its own to show.
    static const bool einmal =
        (Handler::Registriere(), IsTabStopProperty()->OverrideMetadata(&SegmentedControl::Klasse(), false), true);
    (void)einmal;
    SelectionModeProperty();
    IsSelectionRequiredProperty();
    Modell().AuswahlPflicht = GetValue(IsSelectionRequiredProperty());
    IsEqualWidthProperty();
    static const auto panel = std::make_shared<const ItemsPanelTemplate>([] { return std::make_shared<Segmentreihe>(); });
    SetValue(ItemsPanelProperty(), panel, Vorrang::Theme);
    AutomationDaten().SetzeRolle(AutomationRolle::Optionsgruppe);
}

const OrvanePropertyVon<ui::SelectionMode>* SegmentedControl::SelectionModeProperty() {
    static const auto* p = OrvanePropertyVon<ui::SelectionMode>::Register<SegmentedControl>(
        "SelectionMode", {.Geaendert = [](OrvaneObject& o, const ui::SelectionMode&, const ui::SelectionMode& neu) {
                              static_cast<SegmentedControl&>(o).Modell().SetzeModus(neu);
                          },
                          .Pruefung = [](const ui::SelectionMode& m) { return static_cast<unsigned>(m) < 3; }});
    return p;
}

const OrvanePropertyVon<bool>* SegmentedControl::IsSelectionRequiredProperty() {
    static const auto* p =
        OrvanePropertyVon<bool>::Register<SegmentedControl>(
            "IsSelectionRequired", {.Geaendert = [](OrvaneObject& o, const bool&, const bool& neu) {
                                        static_cast<SegmentedControl&>(o).Modell().AuswahlPflicht = neu;
                                    },
                                    .Standardwert = true});
    return p;
}

const OrvanePropertyVon<bool>* SegmentedControl::IsEqualWidthProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<SegmentedControl>(
        "IsEqualWidth", {.Geaendert = [](OrvaneObject& o, const bool&, const bool&) {
                             if (Panel* host = static_cast<ItemsControl&>(o).Host()) host->InvalidateMeasure();
                         },
                         .Standardwert = true});
    return p;
}

bool SegmentedControl::IsItemItsOwnContainerOverride(const Inhalt& element) {
    return dynamic_cast<SegmentedControlItem*>(element.Element().get()) != nullptr;
}

std::shared_ptr<UIElement> SegmentedControl::GetContainerForItemOverride() {
    return std::make_shared<SegmentedControlItem>();
}

std::shared_ptr<FrameworkElement> SegmentedControl::Baue(VorlagenKontext* k) {
    if (k == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "k");
    auto rand = std::make_shared<Border>();
    k->Binde(rand.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
    k->Binde(rand.get(), Border::BorderBrushProperty(), Control::BorderBrushProperty());
    k->Binde(rand.get(), Border::BorderThicknessProperty(), Control::BorderThicknessProperty());
    k->Binde(rand.get(), Border::CornerRadiusProperty(), Control::CornerRadiusProperty());
    k->Binde(rand.get(), Border::PaddingProperty(), Control::PaddingProperty());
    rand->SetzeChild(ElementPanel(k));
    return rand;
}

std::shared_ptr<const ControlTemplate> SegmentedControl::StandardVorlage() const {
    static const auto vorlage = ControlTemplate::Fuer<SegmentedControl>(
        [](SegmentedControl&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Baue(&k); });
    return vorlage;
}

}  // namespace orvane::ui
