#include "ui/controls/Splitter.h"

#include <algorithm>
#include <cmath>

#include "ui/eingabe/Cursor.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/eingabe/Schreibrichtung.h"
#include "ui/elemente/DockPanel.h"

namespace orvane::ui {

namespace {
bool Laenge(const double& d) { return std::isfinite(d) && d >= 0; }
bool Positiv(const double& d) { return std::isfinite(d) && d > 0; }
bool Waagrecht(Dock d) { return d == Dock::Left || d == Dock::Right; }
}  // namespace

struct Splitter::Handler {
    template <class A, class F>
    static void Klasse(const RoutedEvent* ereignis, F f) {
        EventManager::RegisterClassHandler(&Splitter::Klasse(), ereignis, MacheHandler<A>([f](OrvaneObject* s, A& e) {
                                               if (!e.Handled) f(*static_cast<Splitter*>(s), e);
                                           }));
    }
    static void Registriere() {
        // Only the splitter's own drag: a thumb inside a pane bubbles its events through here too.
        Klasse<ZiehArgs>(Thumb::DragStartedEvent(), [](Splitter& s, ZiehArgs& e) {
            if (e.Source == &s) s.ziehenBeginnt();
        });
        Klasse<ZiehArgs>(Thumb::DragDeltaEvent(), [](Splitter& s, ZiehArgs& e) {
            if (e.Source == &s) s.gezogen(e.HorizontalChange, e.VerticalChange);
        });
        Klasse<ZiehArgs>(Thumb::DragCompletedEvent(), [](Splitter& s, ZiehArgs& e) {
            if (e.Source == &s) s.ziehenEnde(e.Canceled);
        });
        Klasse<KeyEventArgs>(UIElement::KeyDownEvent(), [](Splitter& s, KeyEventArgs& e) { s.taste(e); });
        // The dock side may have changed since the pointer was last here.
        Klasse<PointerEventArgs>(UIElement::PointerEnteredEvent(), [](Splitter& s, PointerEventArgs&) {
            if (auto* v = EingabeVerwaltung::Von(&s)) v->AktualisiereCursor();
        });
    }
};

Splitter::Splitter() {
    static const bool einmal = [] {
        FocusableProperty()->OverrideMetadata(&Splitter::Klasse(), true);
        SplitterWidthProperty();
        MinSizeProperty();
        MinExtraProperty();
        KeyboardIncrementProperty();
        Handler::Registriere();
        return true;
    }();
    (void)einmal;
}

const OrvanePropertyVon<double>* Splitter::SplitterWidthProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<Splitter>(
        "SplitterWidth", {.Geaendert = [](OrvaneObject& o, const double&,
                                          const double&) { static_cast<UIElement&>(o).InvalidateMeasure(); },
                          .Pruefung = [](const double& d) { return Laenge(d) && d <= 1000; },
                          .Standardwert = 3.0});
    return p;
}

const OrvanePropertyVon<double>* Splitter::MinSizeProperty() {
    static const auto* p =
        OrvanePropertyVon<double>::Register<Splitter>("MinSize", {.Pruefung = &Laenge, .Standardwert = 25.0});
    return p;
}

const OrvanePropertyVon<double>* Splitter::MinExtraProperty() {
    static const auto* p =
        OrvanePropertyVon<double>::Register<Splitter>("MinExtra", {.Pruefung = &Laenge, .Standardwert = 25.0});
    return p;
}

const OrvanePropertyVon<double>* Splitter::KeyboardIncrementProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<Splitter>(
        "KeyboardIncrement", {.Pruefung = &Positiv, .Standardwert = 10.0});
    return p;
}

bool Splitter::Nebeneinander() const { return Waagrecht(DockPanel::GetDock(this)); }

std::shared_ptr<ui::Cursor> Splitter::StandardCursor() const {
    if (!IsEnabled()) return nullptr;
    return Cursors::Von(Nebeneinander() ? CursorArt::SizeWE : CursorArt::SizeNS);
}

// The bar is as thick as `SplitterWidth` across the panel's axis; along it, what the template asks.
Groesse Splitter::MeasureOverride(double width, double height) {
    Groesse g = Thumb::MeasureOverride(width, height);
    const double dicke = GetValue(SplitterWidthProperty());
    if (Nebeneinander())
        g.Width = std::min(dicke, width);
    else
        g.Height = std::min(dicke, height);
    return g;
}

UIElement* Splitter::Ziel() const {
    auto* panel = dynamic_cast<DockPanel*>(VisualParent());
    if (panel == nullptr) return nullptr;
    const Dock seite = DockPanel::GetDock(this);
    UIElement* ziel = nullptr;
    for (int i = 0; i < panel->Children().Count(); ++i) {
        UIElement* k = panel->Children().Item(i);
        if (k == this) return ziel;
        if (k->Visibility() != ui::Visibility::Collapsed && DockPanel::GetDock(k) == seite) ziel = k;
    }
    return nullptr;
}

std::optional<Splitter::Plan> Splitter::ermittle() const {
    UIElement* ziel = Ziel();
    auto* element = ziel != nullptr ? ziel->AlsFrameworkElement() : nullptr;
    if (element == nullptr) return std::nullopt;
    auto* panel = static_cast<DockPanel*>(VisualParent());
    const Dock seite = DockPanel::GetDock(this);
    Plan p;
    p.Ziel = ziel;
    p.Breite = Waagrecht(seite);
    p.Vorzeichen = seite == Dock::Left || seite == Dock::Top ? 1 : -1;
    auto mass = [&](const UIElement* e) { return p.Breite ? e->RenderSize().Width : e->RenderSize().Height; };
    p.Start = mass(ziel);
    if (!std::isfinite(p.Start)) return std::nullopt;
    // What the panel has left on this axis after every docked child: the filling last child's room.
    UIElement* fuellend = nullptr;
    const int anzahl = panel->Children().Count();
    if (panel->GetValue(DockPanel::LastChildFillProperty()) && anzahl > 0) fuellend = panel->Children().Item(anzahl - 1);
    double rest = mass(panel);
    for (int i = 0; i < anzahl; ++i) {
        UIElement* k = panel->Children().Item(i);
        if (k == fuellend || k->Visibility() == ui::Visibility::Collapsed || Waagrecht(DockPanel::GetDock(k)) != p.Breite)
            continue;
        rest -= mass(k);
    }
    if (!std::isfinite(rest)) return std::nullopt;
    p.Unten = std::min(p.Start, GetValue(MinSizeProperty()));
    p.Oben = std::max(p.Start, p.Start + rest - GetValue(MinExtraProperty()));
    if (rest < GetValue(MinExtraProperty())) p.Oben = p.Start;
    const auto* eigenschaft = p.Breite ? FrameworkElement::WidthProperty() : FrameworkElement::HeightProperty();
    p.HatteWert = ziel->HasLocalValue(eigenschaft);
    if (p.HatteWert) p.AlterWert = ziel->GetValue(eigenschaft);
    return p;
}

void Splitter::setze(const Plan& p, double groesse) {
    groesse = std::clamp(groesse, p.Unten, p.Oben);
    const auto* eigenschaft = p.Breite ? FrameworkElement::WidthProperty() : FrameworkElement::HeightProperty();
    if (p.Ziel->GetValue(eigenschaft) != groesse) p.Ziel->SetValue(eigenschaft, groesse);
}

void Splitter::zurueck(const Plan& p) {
    const auto* eigenschaft = p.Breite ? FrameworkElement::WidthProperty() : FrameworkElement::HeightProperty();
    if (p.HatteWert)
        p.Ziel->SetValue(eigenschaft, p.AlterWert);
    else
        p.Ziel->ClearValue(eigenschaft);
}

double Splitter::entlangAchse(const Plan& p, double dx, double dy) const {
    Matrix m = VisualParent()->LokalZuWurzel();
    m.OffsetX = m.OffsetY = 0;  // the linear part only
    Matrix umgekehrt;
    if (!m.TryInvert(umgekehrt)) return std::nan("");
    const Point d = umgekehrt.Transform(dx, dy);
    return p.Breite ? d.X : d.Y;
}

void Splitter::ziehenBeginnt() { plan_ = ermittle(); }

void Splitter::gezogen(double dx, double dy) {
    // The sibling may have left the panel since the press.
    if (!plan_ || Ziel() != plan_->Ziel) return;
    const double d = entlangAchse(*plan_, dx, dy);
    if (std::isfinite(d)) setze(*plan_, plan_->Start + plan_->Vorzeichen * d);
}

void Splitter::ziehenEnde(bool abgebrochen) {
    auto p = std::move(plan_);
    plan_.reset();
    if (p && abgebrochen && Ziel() == p->Ziel) zurueck(*p);
}

void Splitter::taste(KeyEventArgs& e) {
    if (e.Modifikatoren != ModifierKeys::None) return;
    const Key k = Schreibrichtung::Waagrecht(this, e.Key);
    if (k == Key::Escape) {
        if (!plan_) return;
        e.Handled = true;
        if (Ziel() == plan_->Ziel) zurueck(*plan_);
        plan_.reset();
        CancelDrag();
        return;
    }
    if ((k != Key::Left && k != Key::Right && k != Key::Up && k != Key::Down) || plan_) return;
    const auto p = ermittle();
    if (!p) return;
    e.Handled = true;
    if ((k == Key::Left || k == Key::Right) != p->Breite) return;
    const double schritt = GetValue(KeyboardIncrementProperty()) * (k == Key::Left || k == Key::Up ? -1 : 1);
    setze(*p, p->Start + p->Vorzeichen * schritt);
}

}  // namespace orvane::ui
