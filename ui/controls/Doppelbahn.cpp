#include "ui/controls/Doppelbahn.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/Border.h"
#include "ui/controls/RangeSlider.h"
#include "ui/theme/ThemeMasse.h"

namespace orvane::ui {

namespace {
constexpr double StandardDicke = 4;
}

Doppelbahn::Doppelbahn(RangeSlider* regler, std::shared_ptr<FrameworkElement> bahn, std::shared_ptr<FrameworkElement> auswahl,
                       std::shared_ptr<FrameworkElement> unten, std::shared_ptr<FrameworkElement> oben)
    : regler_(regler), bahn_(std::move(bahn)), auswahl_(std::move(auswahl)), unten_(std::move(unten)), oben_(std::move(oben)) {
    for (const auto& k : {bahn_, auswahl_, unten_, oben_})
        if (k) AddVisualChild(k);
}

bool Doppelbahn::HitTestCore(double x, double y) {
    const Groesse g = RenderSize();
    return x >= 0 && y >= 0 && x < g.Width && y < g.Height;
}

bool Doppelbahn::senkrecht() const { return regler_ != nullptr && regler_->Orientation() == Orientation::Vertical; }

double Doppelbahn::dicke() const {
    double d = StandardDicke;
    if (TryFindResource(ThemeMasse::BereichsreglerDicke(), d) && std::isfinite(d) && d >= 0) return std::min(d, 1000.0);
    return StandardDicke;
}

Doppelbahn::Laengen Doppelbahn::Masse(double width, double height) const {
    Laengen m;
    m.Spur = senkrecht() ? height : width;
    for (const auto* g : {unten_.get(), oben_.get()})
        if (g != nullptr) m.Griff = std::max(m.Griff, senkrecht() ? g->DesiredSize().Height : g->DesiredSize().Width);
    m.Griff = std::min(m.Griff, m.Spur);
    return m;
}

double Doppelbahn::Nutzlaenge() const {
    const Groesse g = RenderSize();
    const Laengen m = Masse(g.Width, g.Height);
    return std::max(m.Spur - m.Griff, 0.0);
}

double Doppelbahn::Anteil(double wert) const {
    if (regler_ == nullptr) return 0;
    const double r = regler_->Maximum() - regler_->Minimum();
    const double f = r > 0 ? std::clamp((wert - regler_->Minimum()) / r, 0.0, 1.0) : 0;
    return regler_->Umgekehrt() ? 1 - f : f;
}

Groesse Doppelbahn::MeasureOverride(double width, double height) {
    double quer = dicke();
    for (const auto& k : {bahn_, auswahl_, unten_, oben_}) {
        if (!k) continue;
        k->Measure(width, height);
        if (k == unten_ || k == oben_) quer = std::max(quer, senkrecht() ? k->DesiredSize().Width : k->DesiredSize().Height);
    }
    return senkrecht() ? Groesse{quer, 0} : Groesse{0, quer};
}

void Doppelbahn::Lege(FrameworkElement& e, double entlang, double quer, double laenge, double querLaenge) const {
    if (senkrecht()) e.Arrange(quer, entlang, querLaenge, laenge);
    else e.Arrange(entlang, quer, laenge, querLaenge);
}

void Doppelbahn::LegeGriff(FrameworkElement& griff, double entlang, double quer) const {
    const Groesse d = griff.DesiredSize();
    if (senkrecht()) Lege(griff, entlang, (quer - d.Width) / 2, d.Height, d.Width);
    else Lege(griff, entlang, (quer - d.Height) / 2, d.Width, d.Height);
}

Groesse Doppelbahn::ArrangeOverride(double width, double height) {
    const Laengen m = Masse(width, height);
    const double nutz = std::max(m.Spur - m.Griff, 0.0);
    const double a = regler_ ? Anteil(regler_->LowerValue()) * nutz : 0;
    const double b = regler_ ? Anteil(regler_->UpperValue()) * nutz : 0;
    const double quer = senkrecht() ? width : height;
    const double t = std::min(dicke(), quer);
    const double o = (quer - t) / 2;
    if (bahn_) Lege(*bahn_, m.Griff / 2, o, nutz, t);
    if (auswahl_) Lege(*auswahl_, std::min(a, b) + m.Griff / 2, o, std::abs(b - a), t);
    if (unten_) LegeGriff(*unten_, a, quer);
    if (oben_) LegeGriff(*oben_, b, quer);
    for (const auto& schiene : {bahn_, auswahl_})
        if (schiene) schiene->SetValue(Border::CornerRadiusProperty(), CornerRadius{t / 2, t / 2, t / 2, t / 2});
    return {width, height};
}

}  // namespace orvane::ui
