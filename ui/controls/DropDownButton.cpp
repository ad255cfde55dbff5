#include "ui/controls/DropDownButton.h"

#include "ui/controls/ContentPresenter.h"
#include "ui/controls/FlyoutBase.h"
#include "ui/controls/Klappteil.h"
#include "ui/controls/PathIcon.h"
#include "ui/controls/Symbole.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/controls/Vorlagenrand.h"
#include "ui/elemente/DockPanel.h"

namespace orvane::ui {

DropDownButton::DropDownButton() {
    static const bool einmal = [] {
        FlyoutProperty();
        isFlyoutOpenKey();
        return true;
    }();
    (void)einmal;
}

DropDownButton::~DropDownButton() {
    // The flyout outlives its button: let it go, so that another button may take it.
    if (auto f = Flyout(); f && f->GetValue(Klappteil::KlappknopfBesitzerProperty()) == this)
        f->ClearValue(Klappteil::KlappknopfBesitzerProperty());
}

const OrvanePropertyVon<std::shared_ptr<FlyoutBase>>* DropDownButton::FlyoutProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<FlyoutBase>>::Register<DropDownButton>(
        "Flyout", {.Geaendert =
                       [](OrvaneObject& o, const std::shared_ptr<FlyoutBase>& alt, const std::shared_ptr<FlyoutBase>& neu) {
                           static_cast<DropDownButton&>(o).flyoutGewechselt(alt, neu);
                       },
                   .Begrenzung = [](OrvaneObject& o, const std::shared_ptr<FlyoutBase>& f) {
                       return Klappteil::PruefeBesitz(&o, f);
                   }});
    return p;
}

const OrvanePropertyKey<bool>& DropDownButton::isFlyoutOpenKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<DropDownButton>("IsFlyoutOpen");
    return k;
}

void DropDownButton::flyoutGewechselt(const std::shared_ptr<FlyoutBase>& alt, const std::shared_ptr<FlyoutBase>& neu) {
    if (alt && alt->GetValue(Klappteil::KlappknopfBesitzerProperty()) == this)
        alt->ClearValue(Klappteil::KlappknopfBesitzerProperty());
    if (neu) neu->SetValue(Klappteil::KlappknopfBesitzerProperty(), static_cast<OrvaneObject*>(this));
    SetValue(isFlyoutOpenKey(), neu && neu->IsOpen());
}

std::shared_ptr<FrameworkElement> DropDownButton::MitPfeil(std::shared_ptr<UIElement> inhalt) {
    if (!inhalt) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "inhalt");
    auto leiste = std::make_shared<DockPanel>();
    auto pfeil = std::make_shared<PathIcon>();
    pfeil->SetValue(PathIcon::DataProperty(), Symbole::ChevronUnten());
    pfeil->SetValue(FrameworkElement::WidthProperty(), 12.0);
    pfeil->SetValue(FrameworkElement::HeightProperty(), 12.0);
    pfeil->SetValue(FrameworkElement::MarginProperty(), Thickness{8, 0, 0, 0});
    pfeil->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
    DockPanel::SetDock(pfeil.get(), Dock::Right);
    leiste->FuegeHinzu(pfeil);
    leiste->FuegeHinzu(std::move(inhalt));
    return leiste;
}

std::shared_ptr<const ControlTemplate> DropDownButton::StandardVorlage() const {
    static const auto vorlage = ControlTemplate::Fuer<DropDownButton>(
        [](DropDownButton&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto rand = Vorlagenrand::Baue(k);
            k.Binde(rand.get(), Border::PaddingProperty(), Control::PaddingProperty());
            auto darsteller = k.Teil("PART_Inhalt", std::make_shared<ContentPresenter>());
            k.Binde(darsteller.get(), ContentPresenter::ContentProperty(), ContentControl::ContentProperty());
            k.Binde(darsteller.get(), ContentPresenter::ContentTemplateProperty(), ContentControl::ContentTemplateProperty());
            k.Binde(darsteller.get(), ContentPresenter::ContentTemplateSelectorProperty(),
                    ContentControl::ContentTemplateSelectorProperty());
            k.Binde(darsteller.get(), ContentPresenter::ContentStringFormatProperty(),
                    ContentControl::ContentStringFormatProperty());
            rand->SetzeChild(MitPfeil(darsteller));
            return rand;
        });
    return vorlage;
}

}  // namespace orvane::ui
