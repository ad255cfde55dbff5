#include "ui/controls/StatusBar.h"

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Border.h"
#include "ui/controls/Separator.h"
#include "ui/controls/StatusBarItem.h"
#include "ui/controls/StatusBarPanel.h"
#include "ui/controls/ToolBar.h"
#include "ui/controls/VorlagenKontext.h"

namespace orvane::ui {

StatusBar::StatusBar() {
    // Neither the bar nor its entries have keys of their own: Tab passes them by.
    static const bool einmal = [] {
        IsTabStopProperty()->OverrideMetadata(&StatusBar::Klasse(), false);
        IsTabStopProperty()->OverrideMetadata(&StatusBarItem::Klasse(), false);
        return true;
    }();
    (void)einmal;
    Trennerstil();
    static const auto panel = std::make_shared<const ItemsPanelTemplate>([] { return std::make_shared<StatusBarPanel>(); });
    SetValue(ItemsPanelProperty(), panel, Vorrang::Theme);
    AutomationDaten().SetzeRolle(AutomationRolle::Statusleiste);
}

const std::shared_ptr<const RessourcenSchluessel<std::shared_ptr<ui::Style>>>& StatusBar::Trennerstil() {
    static const auto k = RessourcenSchluessel<std::shared_ptr<ui::Style>>::Neu("StatusBar.Separator");
    return k;
}

void StatusBar::PrepareContainerForItemOverride(UIElement& container, const Inhalt& element) {
    ItemsControl::PrepareContainerForItemOverride(container, element);
    if (&container.TypVon() == &Separator::Klasse()) ToolBar::StilAusRessource(*this, container, Trennerstil());
}

std::shared_ptr<const ControlTemplate> StatusBar::StandardVorlage() const {
    static const auto vorlage =
        ControlTemplate::Fuer<StatusBar>([](StatusBar&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto rand = std::make_shared<Border>();
            k.Binde(rand.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
            k.Binde(rand.get(), Border::BorderBrushProperty(), Control::BorderBrushProperty());
            k.Binde(rand.get(), Border::BorderThicknessProperty(), Control::BorderThicknessProperty());
            k.Binde(rand.get(), Border::PaddingProperty(), Control::PaddingProperty());
            rand->SetzeChild(ElementPanel(&k));
            return rand;
        });
    return vorlage;
}

}  // namespace orvane::ui
