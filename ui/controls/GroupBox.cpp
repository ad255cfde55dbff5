/*
 * Builds the visual tree for a group box and hands it out as the default template. The template
 * passes its context to Aufbau, which gets the header presenter from the base class and binds a
 * Border to the control's own look. A DockPanel then holds both.
 */
#include "ui/controls/GroupBox.h"

#include "ui/controls/Border.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/elemente/DockPanel.h"

namespace orvane::ui {

GroupBox::GroupBox() {
    // A function-local static runs its initialiser once, on the first construction, so the
    // metadata is overridden a single time however many boxes follow.
    static const bool einmal = [] {
        FocusableProperty()->OverrideMetadata(&GroupBox::Klasse(), false);
        IsTabStopProperty()->OverrideMetadata(&GroupBox::Klasse(), false);
        return true;
    }();
    (void)einmal;
}

std::shared_ptr<FrameworkElement> GroupBox::Aufbau(VorlagenKontext* k) {
    if (k == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "k");
    auto kopf = Kopfdarsteller(k);
    kopf->SetValue(FrameworkElement::MarginProperty(), Thickness{0, 0, 0, 4});
    DockPanel::SetDock(kopf.get(), Dock::Top);

    auto rahmen = std::make_shared<Border>();
    k->Binde(rahmen.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
    k->Binde(rahmen.get(), Border::BorderBrushProperty(), Control::BorderBrushProperty());
    k->Binde(rahmen.get(), Border::BorderThicknessProperty(), Control::BorderThicknessProperty());
    k->Binde(rahmen.get(), Border::CornerRadiusProperty(), Control::CornerRadiusProperty());
    rahmen->SetzeChild(Darsteller(k));

    auto wurzel = std::make_shared<DockPanel>();
    wurzel->FuegeHinzu(kopf);
    wurzel->FuegeHinzu(rahmen);
    return wurzel;
}

std::shared_ptr<const ControlTemplate> GroupBox::StandardVorlage() const {
    // Built on first use and shared by later callers. The lambda captures nothing and ignores the
    // control, so per-box values must come through the context.
    static const auto vorlage = ControlTemplate::Fuer<GroupBox>(
        [](GroupBox&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Aufbau(&k); });
    return vorlage;
}

}  // namespace orvane::ui
