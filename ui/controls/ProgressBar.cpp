/*
 * Computes the indicator's width and offset while arranging, and runs the indeterminate loop as a
 * cycle between arrange and tick. An indeterminate arrange registers the tick participant; each
 * tick calls Schritt, which derives the phase from elapsed time and invalidates the arrange, and
 * that pass moves the indicator. The template builds two named parts that OnApplyTemplate fetches,
 * and until both are present ArrangeOverride only does the base layout. Mode, value and visibility
 * changes touch no geometry themselves: they reset the clock or request an arrange or a tick.
 */
#include "ui/controls/ProgressBar.h"

#include "ui/barriere/ProgressBarAutomationPeer.h"
#include <algorithm>

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Border.h"
#include "ui/controls/ProgressBar_Lauf.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/elemente/Bewegung.h"
#include "ui/grafik/PathGeometry.h"

namespace orvane::ui {

namespace {
using Pinsel = std::shared_ptr<Brush>;
}

// The raw bar pointer is followed only while the weak pointer can be locked, and the local shared
// pointer keeps the bar alive for the whole step. Before the first Binde the weak pointer is
// empty, so the answer is false.
bool ProgressBar_Lauf::Takt(std::int64_t zeit) {
    auto leben = leben_.lock();
    return leben && bar_->Schritt(zeit);
}

ProgressBar::ProgressBar() : lauf_(std::make_shared<ProgressBar_Lauf>(this)) {
    static const bool einmal = [] {
        FocusableProperty()->OverrideMetadata(&ProgressBar::Klasse(), false);
        MaximumProperty()->OverrideMetadata(&ProgressBar::Klasse(), 100.0);
        // Called only to register the property, so that it exists once the first bar is
        // constructed.
        IsIndeterminateProperty();
        return true;
    }();
    (void)einmal;
    Grundwerte();
    AutomationDaten().SetzeRolle(AutomationRolle::Fortschritt);
}

const OrvanePropertyVon<bool>* ProgressBar::IsIndeterminateProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<ProgressBar>(
        "IsIndeterminate",
        {.Geaendert = [](OrvaneObject& o, const bool&, const bool&) { static_cast<ProgressBar&>(o).ModusGewechselt(); }});
    return p;
}

const std::shared_ptr<Brush>& ProgressBar::Spurpinsel() {
    static const Pinsel p = std::make_shared<SolidColorBrush>(Color{64, 128, 128, 128});
    return p;
}

std::shared_ptr<const ControlTemplate> ProgressBar::StandardVorlage() const {
    static const auto vorlage =
        ControlTemplate::Fuer<ProgressBar>([](ProgressBar&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto track = k.Teil("PART_Track", std::make_shared<Border>());
            track->SetValue(FrameworkElement::MinHeightProperty(), 4.0);
            k.Binde<Pinsel>(track.get(), Border::BackgroundProperty(), [](Control& c) -> Pinsel {
                Pinsel b = c.GetValue(Control::BackgroundProperty());
                return b ? b : Spurpinsel();
            }, nullptr, Control::BackgroundProperty());
            k.Binde(track.get(), Border::CornerRadiusProperty(), Control::CornerRadiusProperty());
            auto indikator = k.Teil("PART_Indicator", std::make_shared<Border>());
            indikator->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
            k.Binde<Pinsel>(indikator.get(), Border::BackgroundProperty(),
                            [](Control& c) { return TextElement::WirksamerVordergrund(&c); }, nullptr,
                            Control::ForegroundProperty());
            k.Binde(indikator.get(), Border::CornerRadiusProperty(), Control::CornerRadiusProperty());
            track->SetzeChild(indikator);
            return track;
        });
    return vorlage;
}

void ProgressBar::OnApplyTemplate() {
    track_ = GetTemplateChild<FrameworkElement>("PART_Track", true);
    indikator_ = GetTemplateChild<FrameworkElement>("PART_Indicator", true);
    // The remembered size belongs to the previous track. If it stayed, a new track of equal size
    // would never get its clip.
    clip_.reset();
}

bool ProgressBar::IstSichtbar() const {
    int n = 0;
    // Ancestors beyond the depth limit are not examined and count as visible.
    for (const Visual* v = this; v != nullptr && n <= Visual::Tiefengrenze; v = v->VisualParent(), ++n)
        if (v->Visibility() != ui::Visibility::Visible) return false;
    return true;
}

void ProgressBar::Melde() {
    if (auto* verwaltung = EingabeVerwaltung::Von(this)) {
        // Bound here because weak_from_this() yields an empty pointer inside the constructor,
        // where lauf_ is created.
        lauf_->Binde(weak_from_this());
        verwaltung->MeldeAnimation(lauf_);
    }
}

Groesse ProgressBar::ArrangeOverride(double width, double height) {
    const Groesse g = RangeBase::ArrangeOverride(width, height);
    if (!track_ || !indikator_) return g;
    const double w = track_->RenderSize().Width;
    auto setzeBreite = [&](double breite) {
        if (indikator_->Width() != breite) indikator_->SetValue(FrameworkElement::WidthProperty(), breite);
    };
    auto setzeLage = [&](const Matrix& m) {
        if (indikator_->RenderTransform() != m) indikator_->SetValue(Visual::RenderTransformProperty(), m);
    };
    if (!IsIndeterminate()) {
        const double bereich = Maximum() - Minimum();
        // With a minimum of 20, a maximum of 70 and a value of 30 this gives 10 / 50 = 0.2, so a
        // 200 wide track gets a 40 wide indicator. An empty or inverted range gives 0 instead of a
        // division by zero.
        const double f = bereich > 0 ? std::clamp((Value() - Minimum()) / bereich, 0.0, 1.0) : 0;
        setzeBreite(f * w);
        // Removes the offset that an earlier indeterminate phase may have left.
        setzeLage(Matrix::Identity());
        return g;
    }
    const bool ruhig = Bewegung::GetReduziert(this);
    if (ruhig) phase_ = 0.5;
    // The course runs from just outside the left edge to just outside the right one. For a track
    // of 200 the indicator is 80 wide: phase 0 gives -80, phase 0.5 gives 140 - 80 = 60, which is
    // centred, and a phase near 1 approaches 200.
    setzeLage(Matrix::CreateTranslation(phase_ * (1 + Anteil) * w - Anteil * w, 0));
    setzeBreite(Anteil * w);
    const Groesse t = track_->RenderSize();
    // The indicator leaves the track at both ends of its course, so the track is clipped. The
    // geometry is rebuilt only when the size differs, not on each animated frame.
    if (!clip_ || clip_->Width != t.Width || clip_->Height != t.Height) {
        track_->SetValue(Visual::ClipProperty(), PathGeometry::Rectangle(0, 0, t.Width, t.Height));
        clip_ = t;
    }
    if (!ruhig) Melde();
    return g;
}

bool ProgressBar::Schritt(std::int64_t zeit) {
    if (!IsIndeterminate() || Bewegung::GetReduziert(this) || !IstSichtbar() || EingabeVerwaltung::Von(this) == nullptr) {
        // Forgetting the start time makes a later loop begin at phase 0 rather than jump by the
        // time that passed in between.
        start_ = -1;
        return false;
    }
    if (start_ < 0) start_ = zeit;
    // The second modulo keeps the phase in [0, 1) even if the time lies before the start. 4500 ms
    // after the start gives 500 / 2000 = 0.25; -300 ms becomes 1700, hence 0.85.
    phase_ = static_cast<double>((((zeit - start_) % Periode) + Periode) % Periode) / static_cast<double>(Periode);
    InvalidateArrange();
    return true;
}

void ProgressBar::ModusGewechselt() {
    start_ = -1;
    phase_ = 0;
    // Only the indeterminate course needs the clip. Dropping the remembered size along with it
    // lets the next switch to indeterminate set the clip again.
    if (track_ && !IsIndeterminate()) {
        track_->ClearValue(Visual::ClipProperty());
        clip_.reset();
    }
    InvalidateArrange();
}

void ProgressBar::SichtbarWieder() {
    RangeBase::SichtbarWieder();
    if (!IsIndeterminate()) return;
    start_ = -1;
    // Schritt ended the loop if it ticked while the bar was hidden, so the participant has to be
    // registered anew.
    Melde();
}

void ProgressBar::OnValueChanged(double alt, double neu) {
    InvalidateArrange();
    RangeBase::OnValueChanged(alt, neu);
}

std::shared_ptr<AutomationPeer> ProgressBar::OnCreateAutomationPeer() { return std::make_shared<ProgressBarAutomationPeer>(this); }

}  // namespace orvane::ui
