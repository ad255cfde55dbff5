/*
 * Implements a toggle button with an optional icon, check mark and close button, usable alone or
 * as an item of a Selector. Checked state and selection mirror each other: a subscription carries
 * IsSelected to IsChecked, and OnIsCheckedChanged carries it back, each writing only on a
 * difference so that the exchange ends. hakenNeu condenses three conditions into the read-only
 * HakenSichtbar, to which the template binds its symbol. The close button and the delete keys meet
 * in SchliessenGeklickt, which raises an event and leaves the removal to its listeners.
 */
#include "ui/controls/Chip.h"

#include "ui/controls/Border.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/PathIcon.h"
#include "ui/controls/Schliessknopf.h"
#include "ui/controls/Selector.h"
#include "ui/controls/Symbole.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/elemente/DockPanel.h"

namespace orvane::ui {


struct Chip::Handler {
    static void Registriere() {
        // Registered for the class, not per chip, so the sender is a chip and the static cast
        // below holds.
        EventManager::RegisterClassHandler(&Chip::Klasse(), UIElement::KeyDownEvent(),
                                           MacheHandler<KeyEventArgs>([](OrvaneObject* s, KeyEventArgs& e) {
                                               auto& c = *static_cast<Chip*>(s);
                                               // Combinations such as Ctrl+Delete are left to
                                               // others.
                                               if (e.Handled || e.Modifikatoren != ModifierKeys::None) return;
                                               // The keys work only while the close icon is shown;
                                               // otherwise the event stays unhandled and travels
                                               // on.
                                               if ((e.Key == Key::Delete || e.Key == Key::Back) &&
                                                   c.GetValue(IsCloseIconVisibleProperty())) {
                                                   e.Handled = true;
                                                   c.SchliessenGeklickt();
                                               }
                                           }));
    }
};

const RoutedEvent* Chip::CloseIconClickEvent() {
    static const auto e = EventManager::Register<RoutedEventArgs>("CloseIconClick", RoutingStrategy::Bubble, &Klasse());
    return e.get();
}

// The key permits writing and is used by hakenNeu; the template reads the value through
// HakenSichtbarProperty.
const OrvanePropertyKey<bool>& Chip::hakenKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<Chip>("HakenSichtbar");
    return k;
}

const OrvanePropertyVon<bool>* Chip::IsCheckableProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<Chip>(
        "IsCheckable", {.Geaendert = [](OrvaneObject& o, const bool&, const bool&) { static_cast<Chip&>(o).hakenNeu(); }});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<PathGeometry>>* Chip::IconProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<PathGeometry>>::Register<Chip>("Icon");
    return p;
}

const OrvanePropertyVon<bool>* Chip::IsCheckedIconVisibleProperty() {
    // Defaults to true, so a checkable chip shows its mark unless told otherwise.
    static const auto* p = OrvanePropertyVon<bool>::Register<Chip>(
        "IsCheckedIconVisible",
        {.Geaendert = [](OrvaneObject& o, const bool&, const bool&) { static_cast<Chip&>(o).hakenNeu(); }, .Standardwert = true});
    return p;
}

const OrvanePropertyVon<bool>* Chip::IsCloseIconVisibleProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<Chip>("IsCloseIconVisible");
    return p;
}

Chip::Chip() {
    // The static initialiser runs with the first chip only; a second registration would raise the
    // close event twice for one key press.
    static const bool einmal = (Handler::Registriere(), true);
    (void)einmal;
    // Each call registers its property on first use, so they all exist once a chip has been
    // constructed.
    IsCheckableProperty();
    IconProperty();
    IsCheckedIconVisibleProperty();
    IsCloseIconVisibleProperty();
    // Inside a chip group the selection checks the chip.
    auto* selbst = this;
    auswahlAbo_ = Abonniere(Selector::IsSelectedProperty(), MacheRueckruf<void()>([selbst] {
                                const bool an = selbst->GetValue(Selector::IsSelectedProperty());
                                // Comparing as an optional makes the undetermined state differ
                                // from false, so it too is overwritten by the selection. The test
                                // also stops the echo from OnIsCheckedChanged.
                                if (selbst->IsChecked() != std::optional<bool>(an)) selbst->SetzeIsChecked(an);
                            }));
}

// The mark needs a checkable chip, a permitted mark and a state of exactly true; the undetermined
// state shows none. This must run whenever one of the three changes, hence the calls from both
// property callbacks and from OnIsCheckedChanged.
void Chip::hakenNeu() {
    const bool an = GetValue(IsCheckableProperty()) && GetValue(IsCheckedIconVisibleProperty()) && IsChecked() == true;
    if (HakenSichtbar() != an) SetValue(hakenKey(), an);
}

void Chip::OnToggle() {
    // A chip that is not checkable ignores the toggle, so a click leaves its state alone.
    if (!GetValue(IsCheckableProperty())) return;
    // The group's last selected chip stays checked while the group requires a selection.
    if (IsChecked() == true)
        if (auto* gruppe = dynamic_cast<Selector*>(ItemsControl::ItemsControlFromItemContainer(this));
            gruppe != nullptr && gruppe->Modell().LaesstLeer(gruppe->Generator().ItemFromContainer(this)))
            return;
    ToggleButton::OnToggle();
}

void Chip::OnIsCheckedChanged(std::optional<bool> neu) {
    // Checking a chip in a group selects it, which fires the subscription from the constructor;
    // that finds IsChecked already true and stops. An undetermined state counts as not selected.
    // Outside an items control only the mark is updated.
    hakenNeu();
    if (ItemsControl::ItemsControlFromItemContainer(this) != nullptr &&
        GetValue(Selector::IsSelectedProperty()) != (neu == true))
        Selector::SetIsSelected(this, neu == true);
}

// Shared by mouse and keyboard. The chip neither hides nor removes itself; whoever handles the
// bubbling event decides what happens.
void Chip::SchliessenGeklickt() {
    RoutedEventArgs e(CloseIconClickEvent());
    RaiseEvent(&e);
}

std::shared_ptr<FrameworkElement> Chip::Baue(VorlagenKontext* k) {
    if (k == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "k");
    // Null when the template is applied to a control that is not a chip. The look is still built,
    // but the close button then gets no handler.
    auto* chip = dynamic_cast<Chip*>(&k->TemplatedParent());
    auto symbol = k->Teil("PART_Symbol", std::make_shared<PathIcon>());
    symbol->SetValue(WidthProperty(), 14.0);
    symbol->SetValue(HeightProperty(), 14.0);
    symbol->SetValue(MarginProperty(), Thickness{0, 0, 6, 0});
    symbol->SetValue(VerticalAlignmentProperty(), ui::VerticalAlignment::Center);
    DockPanel::SetDock(symbol.get(), Dock::Left);
    using G = std::shared_ptr<PathGeometry>;
    // One symbol serves two purposes: the check mark takes precedence over the chip's own icon.
    // The properties named at the end are those whose change makes the binding compute again.
    k->Binde<G>(symbol.get(), PathIcon::DataProperty(), std::function<G(Control&)>([](Control& c) {
                    return c.GetValue(HakenSichtbarProperty()) ? Symbole::Haken() : c.GetValue(IconProperty());
                }),
                nullptr, HakenSichtbarProperty(), IconProperty());
    // Without mark and icon the symbol collapses, so its width and margin take no space beside the
    // content.
    k->Binde<ui::Visibility>(symbol.get(), VisibilityProperty(), std::function<ui::Visibility(Control&)>([](Control& c) {
                                 return c.GetValue(HakenSichtbarProperty()) || c.GetValue(IconProperty())
                                            ? ui::Visibility::Visible
                                            : ui::Visibility::Collapsed;
                             }),
                             nullptr, HakenSichtbarProperty(), IconProperty());
    auto schliessen = k->Teil("PART_Schliessknopf", std::make_shared<Schliessknopf>());
    // The negative right margin lets the button reach 4 units into the padding at the chip's edge.
    schliessen->SetValue(MarginProperty(), Thickness{4, 0, -4, 0});
    DockPanel::SetDock(schliessen.get(), Dock::Right);
    k->Binde<ui::Visibility>(schliessen.get(), VisibilityProperty(), std::function<ui::Visibility(Control&)>([](Control& c) {
                                 return c.GetValue(IsCloseIconVisibleProperty()) ? ui::Visibility::Visible
                                                                                 : ui::Visibility::Collapsed;
                             }),
                             nullptr, IsCloseIconVisibleProperty());
    if (chip != nullptr)
        schliessen->AddHandler(ButtonBase::ClickEvent(), MacheHandler<RoutedEventArgs>([chip](OrvaneObject*, RoutedEventArgs& e) {
                                   // Stops the click of the inner button from being taken for a
                                   // click on the chip or something around it. The listeners get
                                   // CloseIconClick instead.
                                   e.Handled = true;
                                   chip->SchliessenGeklickt();
                               }));
    auto dock = std::make_shared<DockPanel>();
    dock->SetValue(VerticalAlignmentProperty(), ui::VerticalAlignment::Center);
    dock->FuegeHinzu(symbol);
    dock->FuegeHinzu(schliessen);
    // The content comes after the two docked parts and has no side of its own, so it lies between
    // them.
    dock->FuegeHinzu(ContentControl::Darsteller(k));
    auto rand = std::make_shared<Border>();
    // Thickness, corners and padding follow the control, so a style can change them without a new
    // template.
    k->Binde(rand.get(), Border::BorderThicknessProperty(), Control::BorderThicknessProperty());
    k->Binde(rand.get(), Border::CornerRadiusProperty(), Control::CornerRadiusProperty());
    k->Binde(rand.get(), Border::PaddingProperty(), Control::PaddingProperty());
    rand->SetzeChild(dock);
    return rand;
}

std::shared_ptr<const ControlTemplate> Chip::StandardVorlage() const {
    // One template serves all chips. The chip passed in is not needed, because Baue takes the
    // parent from the context.
    static const auto vorlage = ControlTemplate::Fuer<Chip>(
        [](Chip&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Baue(&k); });
    return vorlage;
}

}  // namespace orvane::ui
