/*
 * Centres the message card in the window and decides during arrange whether the card floats. The
 * decision is kept in `schwebend_`, passed on to the card's own property, and read by `OnRender`
 * to choose whether to draw the dimming.
 */
#include "ui/controls/Meldungsflaeche.h"

#include <algorithm>

#include "plattform/Fehler.h"
#include "ui/controls/Dialogkarte.h"
#include "ui/grafik/DrawingContext.h"
#include "ui/theme/ThemeFarben.h"

namespace orvane::ui {

Meldungsflaeche::Meldungsflaeche(std::shared_ptr<Dialogkarte> karte) : karte_(std::move(karte)) {
    if (!karte_) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "karte");
    AddVisualChild(karte_);
}

Groesse Meldungsflaeche::MeasureOverride(double width, double height) {
    karte_->Measure(width, height);
    return karte_->DesiredSize();
}

// Arrange: the card at its wish (at most the room), centred; whether it floats follows from the
// room left around it.
Groesse Meldungsflaeche::ArrangeOverride(double width, double height) {
    // A card that wants 300 x 200 in a room of 400 x 300 lands at (50, 50) and floats, since 100
    // units are left over. One that wants more than the room is cut to it and sits at 0.
    const Groesse d = karte_->DesiredSize();
    const double w = std::min(d.Width, width);
    const double h = std::min(d.Height, height);
    karte_->Arrange((width - w) / 2, (height - h) / 2, w, h);
    const bool schwebt = width - w > Schwebeabstand || height - h > Schwebeabstand;
    // Only a change is passed on, so repeated layout with the same outcome neither sets the
    // property nor asks for a redraw.
    if (schwebt != schwebend_) {
        schwebend_ = schwebt;
        karte_->SetValue(Dialogkarte::SchwebendProperty(), schwebt);
        InvalidateVisual();
    }
    return Groesse{width, height};
}

void Meldungsflaeche::OnRender(DrawingContext& dc) {
    if (!schwebend_) return;
    std::shared_ptr<Brush> abdunklung;
    if (TryFindResource(ThemeFarben::DialogAbdunklung(), abdunklung) && abdunklung)
        dc.DrawRectangle(abdunklung, nullptr, 0, 0, RenderSize().Width, RenderSize().Height);
}

void Meldungsflaeche::OnThemeChanged(const std::shared_ptr<ui::Theme>& alt, const std::shared_ptr<ui::Theme>& neu) {
    FrameworkElement::OnThemeChanged(alt, neu);
    InvalidateVisual();
}

}  // namespace orvane::ui
