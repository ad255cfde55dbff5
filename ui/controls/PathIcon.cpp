/*
 * Draws one geometry as an icon scaled from a square design box to the arranged size. The
 * properties trigger redrawing, and a new design size also triggers measuring, since
 * MeasureOverride may take its result from it. OnRender gets its brush from Fuellung, and
 * BleibtUngespiegelt decides about mirroring.
 */
#include "ui/controls/PathIcon.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/Symbole.h"
#include "ui/controls/TextElement.h"
#include "ui/grafik/DrawingContext.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"

namespace orvane::ui {

namespace {

void neuZeichnen(OrvaneObject& o) { static_cast<Visual&>(o).InvalidateVisual(); }

}  // namespace

PathIcon::PathIcon() {
    // The brush depends on IsEnabled, so a switch must redraw. The callback holds a bare this,
    // which is why the destructor disposes of the subscription.
    aktiv_ = Abonniere(IsEnabledProperty(), MacheRueckruf<void()>([this] { InvalidateVisual(); }));
}

PathIcon::~PathIcon() { aktiv_.Dispose(); }

const OrvanePropertyVon<std::shared_ptr<PathGeometry>>* PathIcon::DataProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<PathGeometry>>::Register<PathIcon>(
        "Data", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<PathGeometry>&,
                                 const std::shared_ptr<PathGeometry>&) { neuZeichnen(o); }});
    return p;
}

const OrvanePropertyVon<std::optional<bool>>* PathIcon::MirrorInRightToLeftProperty() {
    static const auto* p = OrvanePropertyVon<std::optional<bool>>::Register<PathIcon>(
        "MirrorInRightToLeft",
        {.Geaendert = [](OrvaneObject& o, const std::optional<bool>&, const std::optional<bool>&) { neuZeichnen(o); }});
    return p;
}

const OrvanePropertyVon<double>* PathIcon::EntwurfsgroesseProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<PathIcon>(
        "Entwurfsgroesse", {.Geaendert =
                                [](OrvaneObject& o, const double&, const double&) {
                                    static_cast<UIElement&>(o).InvalidateMeasure();
                                    neuZeichnen(o);
                                },
                            .Pruefung = [](const double& v) { return std::isfinite(v) && v > 0; },
                            .Standardwert = 16});
    return p;
}

Groesse PathIcon::MeasureOverride(double, double) {
    double seite = 0;
    // A locally set design size beats the theme's icon size. The theme value counts only if finite
    // and positive and is capped at 1000; otherwise the side is 16.
    if (TryReadLocalValue(EntwurfsgroesseProperty(), seite)) return {seite, seite};
    double groesse = 0;
    if (TryFindResource(ThemeMasse::IconGroesse(), groesse) && std::isfinite(groesse) && groesse > 0)
        seite = std::min(groesse, 1000.0);
    else
        seite = 16;
    return {seite, seite};
}

std::shared_ptr<Brush> PathIcon::Fuellung() const {
    // An explicit foreground wins, even when disabled; only the theme lookup distinguishes enabled
    // from disabled.
    if (auto eigene = GetValue(TextElement::ForegroundProperty())) return eigene;
    std::shared_ptr<Brush> thema;
    if (TryFindResource(IsEnabled() ? ThemeFarben::Icon() : ThemeFarben::IconAus(), thema) && thema) return thema;
    return TextElement::WirksamerVordergrund(this);
}

void PathIcon::OnRender(DrawingContext& dc) {
    auto daten = GetValue(DataProperty());
    if (!daten) return;
    const double s = GetValue(EntwurfsgroesseProperty());
    const double breite = Lage().Width, hoehe = Lage().Height;
    // The smaller side sets the scale and the rest is split evenly. In a 32 by 20 area with s 16,
    // mass is 1.25, the drawn box is 20 wide, and the offsets are 6 and 0.
    const double mass = std::min(breite, hoehe) / s;
    // Written as a negation so that NaN is rejected along with zero and negative scales.
    if (!(mass > 0)) return;
    dc.PushTransform(Matrix{mass, 0, 0, mass, (breite - s * mass) / 2, (hoehe - s * mass) / 2});
    dc.DrawGeometry(Fuellung(), nullptr, daten);
    dc.Pop();
}

bool PathIcon::BleibtUngespiegelt() const {
    // An explicit value is inverted, as it says whether to mirror and the method says whether not
    // to. Unset, only geometries with a direction are mirrored.
    if (auto spiegeln = GetValue(MirrorInRightToLeftProperty())) return !*spiegeln;
    return !Symbole::HatRichtung(GetValue(DataProperty()).get());
}

}  // namespace orvane::ui
