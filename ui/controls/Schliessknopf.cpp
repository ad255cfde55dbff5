/*
 * Sets up a small close button that the pointer can hit beyond its drawn edges. The constructor
 * fixes template, sizes and symbol, while hit testing and the click check both go through
 * `InZone`, so a press that hits the enlarged area also counts as a click there.
 */
#include "ui/controls/Schliessknopf.h"

#include "ui/barriere/SchliessknopfAutomationPeer.h"
#include <algorithm>
#include <cmath>

#include "ui/controls/Border.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/PathIcon.h"
#include "ui/controls/Symbole.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/EingabeVerwaltung.h"

namespace orvane::ui {

Schliessknopf::Schliessknopf() {
    SetValue(FocusableProperty(), false);
    SetValue(IsTabStopProperty(), false);
    // The template is shared by all instances, whereas the symbol below is created for each
    // button, because an element can have only one place in the tree.
    static const auto vorlage = ControlTemplate::Fuer<Schliessknopf>(
        [](Schliessknopf&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto rand = std::make_shared<Border>();
            // Not drawn, but hit.
            rand->SetValue(Border::BackgroundProperty(),
                           std::shared_ptr<Brush>(std::make_shared<SolidColorBrush>(Color{0, 0, 0, 0})));
            k.Binde(rand.get(), Border::PaddingProperty(), Control::PaddingProperty());
            rand->SetzeChild(ContentControl::Darsteller(&k));
            return rand;
        });
    SetValue(TemplateProperty(), vorlage);
    // With the symbol of 12 by 12, this padding gives 16 by 16.
    SetValue(PaddingProperty(), Thickness{2, 2, 2, 2});
    SetValue(MinWidthProperty(), 0.0);
    SetValue(MinHeightProperty(), 0.0);
    SetValue(VerticalAlignmentProperty(), ui::VerticalAlignment::Center);
    auto symbol = std::make_shared<PathIcon>();
    symbol->SetValue(WidthProperty(), 12.0);
    symbol->SetValue(HeightProperty(), 12.0);
    symbol->SetValue(PathIcon::DataProperty(), Symbole::Schliessen());
    SetzeContent(Inhalt(std::static_pointer_cast<UIElement>(symbol)));
}

// The zone is centred on the button and never smaller than it. If the zone were 40 and the width
// 16, x could run from -12 to 28.
bool Schliessknopf::InZone(ZeigerArt art, double x, double y) const {
    const double zone = art == ZeigerArt::Touch ? Fingerzone : Zeigerzone;
    const double w = Lage().Width, h = Lage().Height;
    return std::abs(x - w / 2) <= std::max(w, zone) / 2 && std::abs(y - h / 2) <= std::max(h, zone) / 2;
}

bool Schliessknopf::ImKlickbereich(ZeigerArt art, double x, double y) const { return InZone(art, x, y); }

bool Schliessknopf::HitTestCore(double x, double y) { return InZone(EingabeVerwaltung::TrefferZeigerArt(), x, y); }

std::shared_ptr<AutomationPeer> Schliessknopf::OnCreateAutomationPeer() { return std::make_shared<SchliessknopfAutomationPeer>(this); }

}  // namespace orvane::ui
