#include "ui/controls/GridSplitter.h"

#include "ui/barriere/GridSplitterAutomationPeer.h"
#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Border.h"
#include "ui/controls/GridSplitter_Vorschauleiste.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/Cursor.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/eingabe/Schreibrichtung.h"
#include "ui/elemente/Grid.h"
#include "ui/elemente/OverlayEbene.h"
#include "ui/elemente/OverlayEintrag.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"

namespace orvane::ui {

namespace {
constexpr double Unendlich = std::numeric_limits<double>::infinity();
bool IstStern(const GridLength& l) { return l.Einheit == GridUnitType::Star; }
bool Positiv(const double& d) { return std::isfinite(d) && d > 0; }
double Sauber(double v) { return std::isfinite(v) && v >= 0 ? v : 0; }

template <class T>
bool Enthaelt(DefinitionCollection<T>& liste, const DefinitionBase* d) {
    for (int i = 0; i < liste.Count(); ++i)
        if (&liste.Item(i) == d) return true;
    return false;
}
}  // namespace

GridSplitter_Vorschauleiste::GridSplitter_Vorschauleiste() {
    SetValue(FocusableProperty(), false, Vorrang::Theme);
}

std::shared_ptr<const ControlTemplate> GridSplitter_Vorschauleiste::StandardVorlage() const {
    static const auto vorlage = ControlTemplate::Fuer<GridSplitter_Vorschauleiste>(
        [](GridSplitter_Vorschauleiste&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto b = std::make_shared<Border>();
            k.Binde(b.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
            return b;
        });
    return vorlage;
}

struct GridSplitter::Handler {
    template <class A, class F>
    static void Klasse(const RoutedEvent* ereignis, F f) {
        EventManager::RegisterClassHandler(&GridSplitter::Klasse(), ereignis, MacheHandler<A>([f](OrvaneObject* s, A& e) {
                                               if (!e.Handled) f(*static_cast<GridSplitter*>(s), e);
                                           }));
    }
    static void Registriere() {
        Klasse<KeyEventArgs>(UIElement::KeyDownEvent(), [](GridSplitter& g, KeyEventArgs& e) { g.taste(e); });
        Klasse<PointerEventArgs>(UIElement::PointerPressedEvent(), [](GridSplitter& g, PointerEventArgs& e) { g.gedrueckt(e); });
        Klasse<PointerEventArgs>(UIElement::PointerMovedEvent(), [](GridSplitter& g, PointerEventArgs& e) { g.bewegt(e); });
        Klasse<PointerEventArgs>(UIElement::PointerReleasedEvent(), [](GridSplitter& g, PointerEventArgs& e) { g.losgelassen(e); });
        EventManager::RegisterClassHandler(&GridSplitter::Klasse(), UIElement::PointerCaptureLostEvent(),
                                           MacheHandler<PointerEventArgs>([](OrvaneObject* s, PointerEventArgs&) {
                                               auto& g = *static_cast<GridSplitter*>(s);
                                               if (!g.gefangen_) return;
                                               g.gefangen_ = false;
                                               g.ZiehenEnde(true);
                                           }),
                                           true);
    }
};

const OrvanePropertyKey<bool>& GridSplitter::spaltenKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<GridSplitter>("IstSpaltenTeiler", {.Standardwert = true});
    return k;
}

const OrvanePropertyKey<bool>& GridSplitter::ziehtKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<GridSplitter>("IsDragging");
    return k;
}

void GridSplitter::ziehend(bool ja) {
    zieht_ = ja;
    if (GetValue(IsDraggingProperty()) != ja) SetValue(ziehtKey(), ja);
}

const OrvanePropertyVon<GridResizeDirection>* GridSplitter::ResizeDirectionProperty() {
    static const auto* p = OrvanePropertyVon<GridResizeDirection>::Register<GridSplitter>(
        "ResizeDirection", {.Geaendert = [](OrvaneObject& o, const GridResizeDirection&, const GridResizeDirection&) {
                                if (auto* v = EingabeVerwaltung::Von(static_cast<Visual*>(&static_cast<GridSplitter&>(o))))
                                    v->AktualisiereCursor();
                            },
                            .Pruefung = [](const GridResizeDirection& d) { return static_cast<unsigned>(d) < 3; }});
    return p;
}

const OrvanePropertyVon<GridResizeBehavior>* GridSplitter::ResizeBehaviorProperty() {
    static const auto* p = OrvanePropertyVon<GridResizeBehavior>::Register<GridSplitter>(
        "ResizeBehavior", {.Pruefung = [](const GridResizeBehavior& b) { return static_cast<unsigned>(b) < 4; }});
    return p;
}

const OrvanePropertyVon<bool>* GridSplitter::ShowsPreviewProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<GridSplitter>("ShowsPreview");
    return p;
}

const OrvanePropertyVon<std::shared_ptr<ui::Style>>* GridSplitter::PreviewStyleProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<ui::Style>>::Register<GridSplitter>("PreviewStyle");
    return p;
}

const OrvanePropertyVon<double>* GridSplitter::DragIncrementProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<GridSplitter>(
        "DragIncrement", {.Pruefung = &Positiv, .Standardwert = 1.0});
    return p;
}

const OrvanePropertyVon<double>* GridSplitter::KeyboardIncrementProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<GridSplitter>(
        "KeyboardIncrement", {.Pruefung = &Positiv, .Standardwert = 10.0});
    return p;
}

GridSplitter::GridSplitter() {
    static const bool einmal = [] {
        FocusableProperty()->OverrideMetadata(&GridSplitter::Klasse(), true);
        HorizontalAlignmentProperty()->OverrideMetadata(&GridSplitter::Klasse(), ui::HorizontalAlignment::Right);
        Handler::Registriere();
        return true;
    }();
    (void)einmal;
    ResizeDirectionProperty();
    ResizeBehaviorProperty();
    ShowsPreviewProperty();
    PreviewStyleProperty();
    DragIncrementProperty();
    KeyboardIncrementProperty();
    spaltenKey();
    ziehtKey();
    AutomationDaten().SetzeRolle(AutomationRolle::Teiler);
    AutomationDaten().SetzeZustand(static_cast<AutomationZustand>(16));
}

bool GridSplitter::spaltenRichtung(double width, double height) const {
    switch (GetValue(ResizeDirectionProperty())) {
        case GridResizeDirection::Columns: return true;
        case GridResizeDirection::Rows: return false;
        default: break;
    }
    if (HorizontalAlignment() != ui::HorizontalAlignment::Stretch) return true;
    if (VerticalAlignment() == ui::VerticalAlignment::Stretch) return width <= height;
    return false;
}

GridResizeBehavior GridSplitter::wirksamesVerhalten(bool spalten) const {
    const auto b = GetValue(ResizeBehaviorProperty());
    if (b != GridResizeBehavior::BasedOnAlignment) return b;
    int lage;  // 0 start, 1 end, 2 centre or stretch
    if (spalten) {
        const auto h = HorizontalAlignment();
        lage = h == ui::HorizontalAlignment::Left ? 0 : h == ui::HorizontalAlignment::Right ? 1 : 2;
    } else {
        const auto v = VerticalAlignment();
        lage = v == ui::VerticalAlignment::Top ? 0 : v == ui::VerticalAlignment::Bottom ? 1 : 2;
    }
    return lage == 0 ? GridResizeBehavior::PreviousAndCurrent
                     : lage == 1 ? GridResizeBehavior::CurrentAndNext : GridResizeBehavior::PreviousAndNext;
}

Groesse GridSplitter::ArrangeOverride(double width, double height) {
    const bool spalten = spaltenRichtung(width, height);
    if (GetValue(IstSpaltenTeilerProperty()) != spalten) SetValue(spaltenKey(), spalten);
    return Control::ArrangeOverride(width, height);
}

std::optional<GridSplitter::Plan> GridSplitter::ermittle() {
    auto* grid = dynamic_cast<Grid*>(VisualParent());
    if (grid == nullptr) return std::nullopt;
    Plan p;
    p.Raster = grid;
    p.Spalten = spaltenRichtung(Lage().Width, Lage().Height);
    const int anzahl = p.Spalten ? grid->ColumnDefinitions().Count() : grid->RowDefinitions().Count();
    if (anzahl == 0) return std::nullopt;
    const int i = std::min(anzahl - 1, Grid::Lies(this, p.Spalten ? Grid::ColumnProperty() : Grid::RowProperty()));
    const int spanne = std::min(Grid::Lies(this, p.Spalten ? Grid::ColumnSpanProperty() : Grid::RowSpanProperty()), anzahl - i);
    if (spanne != 1) return std::nullopt;
    const auto verhalten = wirksamesVerhalten(p.Spalten);
    int a = i - 1, b = i + 1;
    if (verhalten == GridResizeBehavior::CurrentAndNext) a = i;
    if (verhalten == GridResizeBehavior::PreviousAndCurrent) b = i;
    if (a < 0 || b >= anzahl) return std::nullopt;
    auto def = [&](int k) -> DefinitionBase* {
        return p.Spalten ? static_cast<DefinitionBase*>(&grid->ColumnDefinitions().Item(k))
                         : static_cast<DefinitionBase*>(&grid->RowDefinitions().Item(k));
    };
    p.Erste = def(a);
    p.Zweite = def(b);
    p.ErsteLaenge = p.Erste->Laenge();
    p.ZweiteLaenge = p.Zweite->Laenge();
    const double x = p.Erste->ActualSize(), y = p.Zweite->ActualSize();
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    p.ErsteGroesse = x;
    p.ZweiteGroesse = y;
    // The definition holding the splitter cannot become thinner than the splitter.
    const double selbst = std::min(Lage().Width, Lage().Height);
    double min1 = p.Erste->Minimum(), min2 = p.Zweite->Minimum();
    if (verhalten == GridResizeBehavior::CurrentAndNext) min1 = std::max(min1, selbst);
    if (verhalten == GridResizeBehavior::PreviousAndCurrent) min2 = std::max(min2, selbst);
    const double max1 = std::max(p.Erste->Maximum(), min1), max2 = std::max(p.Zweite->Maximum(), min2);
    double unten, oben;
    const bool stern1 = IstStern(p.ErsteLaenge), stern2 = IstStern(p.ZweiteLaenge);
    if (stern1 && stern2) {
        p.Modus = 0;
        unten = -std::min(x - min1, max2 - y);
        oben = std::min(max1 - x, y - min2);
    } else if (!stern1) {
        p.Modus = 1;
        unten = min1 - x;
        oben = max1 - x;
    } else {
        p.Modus = 2;
        unten = y - max2;
        oben = y - min2;
    }
    p.MinDelta = std::min(unten, 0.0);
    p.MaxDelta = std::max(oben, 0.0);
    p.ErsteGrenze = stern2 && !stern1 ? x + std::max(y - min2, 0.0) : Unendlich;
    return p;
}

bool GridSplitter::gehoert(const Plan& p) const {
    return p.Spalten ? Enthaelt(p.Raster->ColumnDefinitions(), p.Erste) && Enthaelt(p.Raster->ColumnDefinitions(), p.Zweite)
                     : Enthaelt(p.Raster->RowDefinitions(), p.Erste) && Enthaelt(p.Raster->RowDefinitions(), p.Zweite);
}

void GridSplitter::setze(double x, double y) {
    const Plan& p = *plan_;
    x = Sauber(x);
    y = Sauber(y);
    if (p.Modus == 1) {
        p.Erste->Setze(GridLength::Pixel(x));
    } else if (p.Modus == 2) {
        p.Zweite->Setze(GridLength::Pixel(y));
    } else {
        const double s = x + y;
        double w = p.ErsteLaenge.Value + p.ZweiteLaenge.Value;
        if (!std::isfinite(w)) w = s;
        if (!(s > 0) || !(w > 0)) return;
        const double erste = x / s * w;
        p.Erste->Setze(GridLength::Star(erste));
        p.Zweite->Setze(GridLength::Star(std::max(0.0, w - erste)));
    }
}

void GridSplitter::zuruecksetzen() {
    if (!plan_ || !gehoert(*plan_)) return;
    plan_->Erste->Setze(plan_->ErsteLaenge);
    plan_->Zweite->Setze(plan_->ZweiteLaenge);
}

void GridSplitter::verschiebe(double delta) {
    if (!plan_) return;
    delta = std::clamp(delta, plan_->MinDelta, plan_->MaxDelta);
    if (delta == 0 || !gehoert(*plan_)) return;
    setze(plan_->ErsteGroesse + delta, plan_->ZweiteGroesse - delta);
}

void GridSplitter::bewege(double delta) {
    delta = std::clamp(delta, plan_->MinDelta, plan_->MaxDelta);
    if (delta == delta_) return;
    if (vorschauOffen_) {
        delta_ = delta;
        aktualisiereVorschau();
        return;
    }
    if (!gehoert(*plan_)) {
        ziehend(false);
        return;
    }
    delta_ = delta;
    geaendert_ = true;
    setze(plan_->ErsteGroesse + delta, plan_->ZweiteGroesse - delta);
}

void GridSplitter::ZiehenBeginnt() {
    vorschauSchliessen();
    plan_ = ermittle();
    ziehend(plan_.has_value());
    delta_ = 0;
    geaendert_ = false;
    if (zieht_ && GetValue(ShowsPreviewProperty())) oeffneVorschau();
}

double GridSplitter::entlangAchse(double dx, double dy) const {
    Matrix m = plan_->Raster->LokalZuWurzel();
    m.OffsetX = m.OffsetY = 0;  // the linear part only
    Matrix umgekehrt;
    if (!m.TryInvert(umgekehrt)) return std::numeric_limits<double>::quiet_NaN();
    const Point d = umgekehrt.Transform(dx, dy);
    return plan_->Spalten ? d.X : d.Y;
}

void GridSplitter::Gezogen(double dx, double dy) {
    if (!zieht_) return;
    const double d = entlangAchse(dx, dy);
    if (!std::isfinite(d)) return;
    const double schritt = GetValue(DragIncrementProperty());
    bewege(std::nearbyint(d / schritt) * schritt);  // nearest, halves to even
}

void GridSplitter::ZiehenEnde(bool abgebrochen) {
    const bool warVorschau = vorschauOffen_;
    vorschauSchliessen();
    if (!zieht_) return;
    ziehend(false);
    if (!abgebrochen) {
        if (warVorschau && delta_ != 0 && gehoert(*plan_))
            setze(plan_->ErsteGroesse + delta_, plan_->ZweiteGroesse - delta_);
    } else if (!warVorschau) {
        zuruecksetzen();
    }
}

void GridSplitter::taste(KeyEventArgs& e) {
    if (e.Modifikatoren != ModifierKeys::None) return;
    const Key k = Schreibrichtung::Waagrecht(this, e.Key);
    if (k == Key::Escape) {
        if (!zieht_) return;
        e.Handled = true;
        ziehend(false);
        const bool warVorschau = vorschauOffen_;
        vorschauSchliessen();
        if (!warVorschau) zuruecksetzen();
        if (gefangen_) {
            gefangen_ = false;
            if (auto* v = EingabeVerwaltung::Von(this)) v->GibFrei(this, zeiger_);
        }
        return;
    }
    if ((k != Key::Left && k != Key::Right && k != Key::Up && k != Key::Down) || zieht_) return;
    plan_ = ermittle();
    if (!plan_) return;
    e.Handled = true;
    const bool waagrecht = k == Key::Left || k == Key::Right;
    if (waagrecht != plan_->Spalten) return;
    const double schritt = GetValue(KeyboardIncrementProperty());
    verschiebe(k == Key::Left || k == Key::Up ? -schritt : schritt);
}

void GridSplitter::gedrueckt(PointerEventArgs& e) {
    if (e.GeaenderteTaste != ZeigerTasten::Links || zieht_) return;
    auto* v = EingabeVerwaltung::Von(this);
    if (v == nullptr || !v->Fange(this, e.ZeigerId)) return;
    e.Handled = true;
    gefangen_ = true;
    zeiger_ = e.ZeigerId;
    start_ = e.Position;
    ZiehenBeginnt();
}

void GridSplitter::bewegt(PointerEventArgs& e) {
    if (!gefangen_ || e.ZeigerId != zeiger_) return;
    e.Handled = true;
    Gezogen(e.Position.X - start_.X, e.Position.Y - start_.Y);
}

void GridSplitter::losgelassen(PointerEventArgs& e) {
    if (!gefangen_ || e.ZeigerId != zeiger_) return;
    e.Handled = true;
    gefangen_ = false;
    ZiehenEnde(false);
    if (auto* v = EingabeVerwaltung::Von(this)) v->GibFrei(this, zeiger_);
}

bool GridSplitter::LiesBereich(double& wert, double& minimum, double& maximum) {
    const auto p = ermittle();
    if (!p) {
        wert = minimum = maximum = 0;
        return false;
    }
    wert = p->ErsteGroesse;
    minimum = std::max(0.0, p->ErsteGroesse + p->MinDelta);
    maximum = std::min(p->ErsteGroesse + p->MaxDelta, p->ErsteGrenze);
    if (!std::isfinite(maximum)) maximum = std::numeric_limits<double>::max();
    return true;
}

void GridSplitter::SetzeBereich(double wert) {
    if (zieht_) return;
    plan_ = ermittle();
    if (!plan_) return;
    verschiebe(std::min(wert, plan_->ErsteGrenze) - plan_->ErsteGroesse);
}

bool GridSplitter::HitTestCore(double x, double y) {
    double t = 0;
    if (!TryFindResource(ThemeMasse::TeilerTreffer(), t) || !std::isfinite(t)) t = 0;
    t = std::min(t, 1000.0);
    const bool spalten = GetValue(IstSpaltenTeilerProperty());
    const double dicke = spalten ? Lage().Width : Lage().Height;
    const double m = std::clamp((t - dicke) * 0.5, 0.0, 8.0);
    if (spalten) return x >= -m && x <= Lage().Width + m && y >= 0 && y <= Lage().Height;
    return y >= -m && y <= Lage().Height + m && x >= 0 && x <= Lage().Width;
}

std::shared_ptr<ui::Cursor> GridSplitter::StandardCursor() const {
    if (!IsEnabled()) return nullptr;
    return Cursors::Von(GetValue(IstSpaltenTeilerProperty()) ? CursorArt::SizeWE : CursorArt::SizeNS);
}

void GridSplitter::oeffneVorschau() {
    OverlayEbene* ebene = OverlayEbene::Von(this);
    if (ebene == nullptr) return;
    auto leiste = std::make_shared<GridSplitter_Vorschauleiste>();
    leiste->SetValue(IsHitTestVisibleProperty(), false);
    if (auto stil = GetValue(PreviewStyleProperty())) {
        leiste->SetValue(StyleProperty(), stil);
    } else {
        std::shared_ptr<Brush> b;
        if (!TryFindResource(ThemeFarben::TeilerVorschau(), b) || !b) {
            static const auto grau = std::shared_ptr<Brush>(std::make_shared<SolidColorBrush>(Color{0x80, 0x80, 0x80, 0x80}));
            b = grau;
        }
        leiste->SetValue(BackgroundProperty(), b);
    }
    auto eintrag = std::make_shared<OverlayEintrag>(this);
    eintrag->Abweisbar = false;
    eintrag->SetChild(leiste);
    try {
        ebene->Oeffne(eintrag);
    } catch (...) {
        return;
    }
    vorschau_ = eintrag;
    vorschauOffen_ = true;
    aktualisiereVorschau();
}

void GridSplitter::aktualisiereVorschau() {
    if (!vorschau_ || !plan_) return;
    const Matrix m = LokalZuWurzel();
    const Point a = m.Transform(0, 0), b = m.Transform(Lage().Width, Lage().Height);
    Matrix linear = plan_->Raster->LokalZuWurzel();
    linear.OffsetX = linear.OffsetY = 0;
    const Point d = linear.Transform(plan_->Spalten ? delta_ : 0, plan_->Spalten ? 0 : delta_);
    const double x = std::min(a.X, b.X) + d.X, y = std::min(a.Y, b.Y) + d.Y;
    const double w = std::abs(b.X - a.X), h = std::abs(b.Y - a.Y);
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) return;
    auto* leiste = dynamic_cast<FrameworkElement*>(vorschau_->Child().get());
    leiste->SetValue(WidthProperty(), w);
    leiste->SetValue(HeightProperty(), h);
    if (!(vorschau_->Ort() == Point{x, y})) {
        vorschau_->SetzeOrt(Point{x, y});
        vorschau_->InvalidateArrange();
    }
}

void GridSplitter::vorschauSchliessen() {
    auto e = std::move(vorschau_);
    vorschauOffen_ = false;
    if (e)
        if (OverlayEbene* ebene = e->Ebene()) ebene->Schliesse(e.get());
}

std::shared_ptr<AutomationPeer> GridSplitter::OnCreateAutomationPeer() { return std::make_shared<GridSplitterAutomationPeer>(this); }

}  // namespace orvane::ui
