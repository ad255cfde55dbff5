#include "ui/controls/Ablagemarke.h"

#include <algorithm>

#include "ui/controls/Listenziehen.h"
#include "ui/elemente/OverlayEbene.h"
#include "ui/theme/ThemeFarben.h"

namespace orvane::ui {

void Ablagemarke::Zeige(UIElement* besitzer, double x, double y, double breite, double hoehe) {
    OverlayEbene* ebene = OverlayEbene::Von(besitzer);
    if (ebene == nullptr) return;
    if (!eintrag_ || eintrag_->Besitzer() != besitzer) {
        Verberge();
        strich_ = std::make_shared<Border>();
        strich_->SetValue(Visual::IsHitTestVisibleProperty(), false);
        eintrag_ = std::make_shared<OverlayEintrag>(besitzer);
        eintrag_->Abweisbar = false;
        eintrag_->SetValue(Visual::IsHitTestVisibleProperty(), false);
        eintrag_->SetChild(strich_);
    }
    std::shared_ptr<Brush> farbe;
    auto* fe = besitzer->AlsFrameworkElement();
    if (fe == nullptr || !fe->TryFindResource(ThemeFarben::Akzent(), farbe) || !farbe)
        farbe = std::make_shared<SolidColorBrush>(Color{0xFF, 0x00, 0x78, 0xD7});
    strich_->SetValue(Border::BackgroundProperty(), farbe);
    strich_->SetValue(FrameworkElement::WidthProperty(), std::max(0.0, breite));
    strich_->SetValue(FrameworkElement::HeightProperty(), hoehe);
    const Point ort = Listenziehen::ZuWurzel(besitzer, x, y - hoehe / 2);
    if (!(ort == eintrag_->Ort())) {
        eintrag_->SetzeOrt(ort);
        eintrag_->InvalidateArrange();
    }
    if (eintrag_->Ebene() == nullptr) ebene->Oeffne(eintrag_);
}

void Ablagemarke::Verberge() {
    if (!eintrag_) return;
    if (OverlayEbene* e = eintrag_->Ebene()) e->Schliesse(eintrag_.get());
}

bool Ablagemarke::Offen() const { return eintrag_ && eintrag_->Ebene() != nullptr; }

}  // namespace orvane::ui
