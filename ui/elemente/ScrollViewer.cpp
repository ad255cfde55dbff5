/*
 * Implements a viewport that scrolls one content element, either by its own offset or by
 * delegating to content that scrolls itself. Wheel, touch, bars, coasting and bring-into-view
 * requests all end in ScrolleZu, which clamps the wish against the extent and viewport of the last
 * arrangement. ArrangeOverride then places the content, settles the extent, clamps the offset
 * again, updates the bars and finally raises the scroll report, so the report describes a finished
 * layout. An optional layer records the content separately, in coordinates that move with the
 * content.
 */
#include "ui/elemente/ScrollViewer.h"

#include "ui/barriere/ScrollViewerAutomationPeer.h"
#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/Gesten.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/elemente/RequestBringIntoViewEventArgs.h"
#include "ui/grafik/PathGeometry.h"

namespace orvane::ui {

namespace {
constexpr double Unendlich = std::numeric_limits<double>::infinity();
constexpr double Hoechsttempo = 20'000;
// Nesting depth of bring-into-view requests passed outwards on this thread; bringeInSicht stops
// passing them on at 24.
thread_local int weitergereicht = 0;

bool Gleich(const Groesse& a, const Groesse& b) { return a.Width == b.Width && a.Height == b.Height; }
// Speed in units per second from a distance and a time in milliseconds: 12 units in 16 ms give
// 750. NaN is caught first because clamp would let it through, while infinities end at the cap.
double Tempo(double weg, double ms) {
    const double v = weg * 1000 / ms;
    return std::isnan(v) ? 0.0 : std::clamp(v, -Hoechsttempo, Hoechsttempo);
}
}  // namespace

// The class handlers, registered once for the type.
struct ScrollViewer::Handler {
    // The lambdas capture nothing and receive the viewer as sender, so one registration serves all
    // instances. As a nested type, Handler may call the private members.
    static void Registriere() {
        auto* k = &ScrollViewer::Klasse();
        EventManager::RegisterClassHandler(
            k, UIElement::PointerWheelChangedEvent(),
            MacheHandler<PointerWheelEventArgs>([](OrvaneObject* s, PointerWheelEventArgs& e) {
                static_cast<ScrollViewer*>(s)->rad(e);
            }));
        EventManager::RegisterClassHandler(
            k, UIElement::PointerPressedEvent(),
            MacheHandler<PointerEventArgs>([](OrvaneObject* s, PointerEventArgs& e) {
                static_cast<ScrollViewer*>(s)->fingerAuf(e);
            }),
            true);
        EventManager::RegisterClassHandler(
            k, UIElement::PreviewPointerMovedEvent(),
            MacheHandler<PointerEventArgs>([](OrvaneObject* s, PointerEventArgs& e) {
                static_cast<ScrollViewer*>(s)->fingerBewegt(e);
            }),
            true);
        EventManager::RegisterClassHandler(
            k, UIElement::PointerReleasedEvent(),
            MacheHandler<PointerEventArgs>([](OrvaneObject* s, PointerEventArgs& e) {
                static_cast<ScrollViewer*>(s)->fingerAb(e);
            }),
            true);
        EventManager::RegisterClassHandler(
            k, UIElement::PointerCaptureLostEvent(),
            MacheHandler<PointerEventArgs>([](OrvaneObject* s, PointerEventArgs& e) {
                static_cast<ScrollViewer*>(s)->fangVerloren(e);
            }),
            true);
        EventManager::RegisterClassHandler(
            k, FrameworkElement::RequestBringIntoViewEvent(),
            MacheHandler<RequestBringIntoViewEventArgs>([](OrvaneObject* s, RequestBringIntoViewEventArgs& e) {
                static_cast<ScrollViewer*>(s)->bringeInSicht(e);
            }));
    }
};

namespace {
// Values outside 0 to 3 are refused. A change needs a new measure, not just a new arrangement,
// because Disabled decides whether the content is measured with a limit on that axis.
PropertyMetadata<ScrollBarVisibility> Sichtbarkeit(ScrollBarVisibility standard) {
    return {.Geaendert = [](OrvaneObject& o, const ScrollBarVisibility&,
                            const ScrollBarVisibility&) { static_cast<ScrollViewer&>(o).InvalidateMeasure(); },
            .Pruefung = [](const ScrollBarVisibility& w) { return static_cast<unsigned>(w) < 4; },
            .Standardwert = standard};
}
}  // namespace

const OrvanePropertyVon<ScrollBarVisibility>* ScrollViewer::HorizontalScrollBarVisibilityProperty() {
    // With Disabled as the default, content is held to the available width unless a caller enables
    // horizontal scrolling.
    static const auto* p = OrvanePropertyVon<ScrollBarVisibility>::Register<ScrollViewer>(
        "HorizontalScrollBarVisibility", Sichtbarkeit(ScrollBarVisibility::Disabled));
    return p;
}

const OrvanePropertyVon<ScrollBarVisibility>* ScrollViewer::VerticalScrollBarVisibilityProperty() {
    static const auto* p = OrvanePropertyVon<ScrollBarVisibility>::Register<ScrollViewer>(
        "VerticalScrollBarVisibility", Sichtbarkeit(ScrollBarVisibility::Visible));
    return p;
}

const RoutedEvent* ScrollViewer::ScrollChangedEvent() {
    // The static keeps ownership of the event, so the returned raw pointer stays valid after the
    // call.
    static const auto e =
        EventManager::Register<ScrollChangedEventArgs>("ScrollChanged", RoutingStrategy::Bubble, &Klasse());
    return e.get();
}

IBildlaufleiste::Fabrik& ScrollViewer::Leistenfabrik() {
    static IBildlaufleiste::Fabrik fabrik;
    return fabrik;
}

ScrollViewer::ScrollViewer() {
    // Calling the accessors here registers both properties no later than the first instance; the
    // static below does the same for the class handlers, exactly once even if viewers are
    // constructed on several threads.
    HorizontalScrollBarVisibilityProperty();
    VerticalScrollBarVisibilityProperty();
    static const bool einmal = (Handler::Registriere(), true);
    (void)einmal;
    args_ = std::make_unique<ScrollChangedEventArgs>(ScrollChangedEvent());
}

void ScrollViewer::SetContent(std::shared_ptr<UIElement> inhalt) {
    PruefeZugriff();
    // Setting the same content again keeps the offset and the layer.
    if (inhalt == inhalt_) return;
    auto alt = std::move(inhalt_);
    inhalt_ = std::move(inhalt);
    // Null for content without that interface, which is what selects the viewer's own offset
    // everywhere else. The raw pointer refers into inhalt_ and must be renewed together with it.
    selbst_ = dynamic_cast<IVerschiebendeKinder*>(inhalt_.get());
    selbstGesehen_ = 0;
    if (inhalt_) AddVisualChild(inhalt_);
    if (alt) RemoveVisualChild(alt.get());
    // The layer holds a recording of the old content and cannot be kept.
    VerwirfEbene();
    // The new content was added after any existing bars, so the bars are removed and added again
    // to come after it.
    leistenNachOben();
    versatz_ = Point{};
    InvalidateMeasure();
}

void ScrollViewer::leistenNachOben() {
    for (auto* l : {senkrecht_.get(), waagrecht_.get()}) {
        if (l == nullptr) continue;
        // This copy keeps hold of the element while it is out of the child list.
        auto e = l->Element();
        RemoveVisualChild(e.get());
        AddVisualChild(e);
    }
}

// Self-scrolling content has a vertical offset only, so X is 0. A negative or non-finite value
// from the content is read as 0.
Point ScrollViewer::Offset() const {
    if (selbst_ == nullptr) return versatz_;
    const double y = selbst_->Offset();
    return Point{0, std::isfinite(y) && y >= 0 ? y : 0.0};
}

// NaN means "leave this axis where it is". With extent 1000 and viewport 300, a wish of 900
// becomes 700 and -5 becomes 0; content smaller than the viewport has 0 as its only position.
Point ScrollViewer::begrenze(double x, double y) const {
    auto achse = [](double wunsch, double jetzt, double ausdehnung, double sicht) {
        if (std::isnan(wunsch)) return jetzt;
        return std::clamp(wunsch, 0.0, std::max(0.0, ausdehnung - sicht));
    };
    const Point jetzt = Offset();
    return Point{achse(x, jetzt.X, ausdehnung_.Width, viewport_.Width),
                 achse(y, jetzt.Y, ausdehnung_.Height, viewport_.Height)};
}

void ScrollViewer::ScrolleZu(double x, double y) {
    PruefeZugriff();
    const Point neu = begrenze(x, y);
    if (selbst_ != nullptr) {
        // Self-scrolling content keeps its own offset; versatz_ stays untouched and the horizontal
        // wish is dropped.
        selbst_->SetzeOffset(neu.Y);
        return;
    }
    if (neu == versatz_) return;
    versatz_ = neu;
    // Done before the next arrangement, so that ArrangeOverride already finds the layer and can
    // set its clip.
    bereiteEbeneVor();
    InvalidateArrange();
}

void ScrollViewer::ScrolleUm(double dx, double dy) {
    const Point jetzt = Offset();
    ScrolleZu(jetzt.X + dx, jetzt.Y + dy);
}

// Scrolls as little as needed to show the rectangle. With viewport height 300 and offset 0, y 280
// and h 50 give offset 30. A rectangle taller than the viewport shows its top: y 100 and h 400
// first give 200, then the minimum takes it back to 100.
void ScrollViewer::ScrollIntoView(double x, double y, double w, double h) {
    const Point jetzt = Offset();
    double ox = jetzt.X, oy = jetzt.Y;
    if (ox + viewport_.Width < x + w) ox = x + w - viewport_.Width;
    ox = std::min(x, ox);  // the left edge wins over the right
    if (oy + viewport_.Height < y + h) oy = y + h - viewport_.Height;
    oy = std::min(y, oy);
    ScrolleZu(ox, oy);
}

Point ScrollViewer::EbenenUrsprung() const {
    if (selbst_ == nullptr || !inhalt_) return Point{-versatz_.X, -versatz_.Y};
    const Point kinder = selbst_->KinderVersatz();
    return Point{inhalt_->Lage().X - kinder.X, inhalt_->Lage().Y - kinder.Y};
}

void ScrollViewer::bereiteEbeneVor() {
    // Content that scrolls itself moves its children: they go into a layer only where the content
    // allows it (no background that a shift would smear) and paints itself opaque. A see-through
    // layer is blended over the viewport in every frame, which costs more than drawing the rows.
    if (!inhalt_ || (selbst_ != nullptr && (!selbst_->EbeneMoeglich() || !selbst_->Deckend()))) return;
    if (!ebene_) ebene_ = std::make_unique<Verschiebeebene>();
    // Pairs with VerwirfEbene, which clears the flag when it drops the layer.
    SetzeHaeltEbene(true);
}

// The content goes into the layer's own list, culled to the viewport; the frame gets the layer's
// image when the renderer made one, else that list.
bool ScrollViewer::ZeichneInEbene(DrawingContext& ziel, Visual* kind) {
    // False means that nothing was recorded or drawn here: no registration list is set, there is
    // no layer, or the child is not the content (a bar, for instance).
    auto* anmeldung = Verschiebeebene::Anmeldung();
    if (anmeldung == nullptr || !ebene_ || kind != inhalt_.get()) return false;
    DrawingContext& dc = ebene_->Kontext();
    dc.Open(ebene_->Aufnahme());
    // Culling uses the viewer's coordinates, in which the viewport starts at 0, 0.
    const Rect sicht{0, 0, viewport_.Width, viewport_.Height};
    try {
        kind->Zeichne(&dc, std::span<const Rect>(&sicht, 1));
    } catch (...) {
        try {
            // The context is a member of the layer and is reused, so it has to be closed even
            // after a failed drawing. If closing throws as well, a fresh context replaces it, and
            // the first exception is still the one passed on.
            ebene_->SetzeAufnahme(dc.Close());
        } catch (...) {
            ebene_->Kontext() = DrawingContext();
        }
        throw;
    }
    ebene_->SetzeAufnahme(dc.Close());
    // Pushes a plain pointer: the list does not keep the viewer alive.
    anmeldung->push_back(this);
    if (ebene_->Bild)
        ziel.DrawImage(ebene_->Bild, BitmapScalingMode::NearestNeighbor, 0, 0, ebene_->Bildgroesse.Width,
                       ebene_->Bildgroesse.Height);
    else
        ziel.DrawVerweis(ebene_->Aufnahme());
    ZaehleZeichnung();
    ebene_->BildDurchgang = AufnahmeDurchgang();
    ebene_->BildStand = Zeichenstand();
    return true;
}

void ScrollViewer::MeldeInEbene(const Visual* kind, const Rect& r) {
    if (!ebene_ || kind != inhalt_.get()) return;
    // Converts from viewer to layer coordinates. Scrolled down by 200, the origin is at Y -200, so
    // a region at y 10 is reported to the layer at 210.
    const Point ursprung = EbenenUrsprung();
    ebene_->Melde(r.X - ursprung.X, r.Y - ursprung.Y, r.Width, r.Height);
}

// Measure: bars with the available size; the content without limit on each axis that may scroll.
Groesse ScrollViewer::MeasureOverride(double width, double height) {
    for (auto* l : {senkrecht_.get(), waagrecht_.get()})
        if (l != nullptr) l->Element()->Measure(width, height);
    if (!inhalt_) return Groesse{};
    // Self-scrolling content is measured with the available size on both axes, since it has to
    // know its visible part.
    const bool waag = selbst_ == nullptr && GetValue(HorizontalScrollBarVisibilityProperty()) != ScrollBarVisibility::Disabled;
    const bool senk = selbst_ == nullptr && GetValue(VerticalScrollBarVisibilityProperty()) != ScrollBarVisibility::Disabled;
    inhalt_->Measure(waag ? Unendlich : width, senk ? Unendlich : height);
    const Groesse d = inhalt_->DesiredSize();
    // Content larger than the available size does not enlarge the viewer; the surplus becomes
    // scrollable extent in ArrangeOverride.
    return Groesse{std::min(d.Width, width), std::min(d.Height, height)};
}

// Arrange: the viewport is the final size; the content is laid out at minus the offset over its
// extent, then the bars and the scroll report follow.
Groesse ScrollViewer::ArrangeOverride(double width, double height) {
    viewport_ = Groesse{width, height};
    // The clip geometry is rebuilt only for a new size. beschnitt_ starts at -1, -1, so a first
    // arrangement with any valid size sets it. The geometry is also kept in eigenerBeschnitt_,
    // against which SchneidetNurSicht compares the current clip.
    if (beschnitt_.Width != width || beschnitt_.Height != height) {
        eigenerBeschnitt_ = PathGeometry::Rectangle(0, 0, width, height);
        SetValue(ClipProperty(), eigenerBeschnitt_);
        beschnitt_ = viewport_;
    }
    if (inhalt_ && selbst_ != nullptr) {
        const double gesehen = Offset().Y;
        // The rows that only follow the new offset report nothing: the viewport is drawn anew,
        // and with a layer the drawn rows move as pixels.
        if (gesehen != selbstGesehen_) {
            bereiteEbeneVor();
            MeldeFlaeche();
            selbstGesehen_ = gesehen;
        }
        inhalt_->Arrange(0, 0, width, height);
        // The viewport expressed in layer coordinates, hence the negated origin. It is computed
        // after Arrange because the origin depends on the content's new place.
        if (ebene_) ebene_->SetzeBeschnitt(Rect{-EbenenUrsprung().X, -EbenenUrsprung().Y, width, height});
        // The extent is read after the content has been arranged, and non-finite or negative sizes
        // count as 0 so that the clamping and bar ranges below get usable numbers.
        const Groesse a = selbst_->Ausdehnung();
        auto sauber = [](double v) { return std::isfinite(v) && v >= 0 ? v : 0.0; };
        ausdehnung_ = Groesse{sauber(a.Width), sauber(a.Height)};
        const Point grenze = begrenze(0, Offset().Y);
        // A shorter extent can leave the content's offset beyond its new end; the corrected value
        // is handed back to the content.
        if (grenze.Y != Offset().Y) selbst_->SetzeOffset(grenze.Y);
        versatz_ = Point{};
    } else if (inhalt_) {
        const Groesse d = inhalt_->DesiredSize();
        const bool waag = GetValue(HorizontalScrollBarVisibilityProperty()) != ScrollBarVisibility::Disabled;
        const bool senk = GetValue(VerticalScrollBarVisibilityProperty()) != ScrollBarVisibility::Disabled;
        // On a scrollable axis the extent is at least the viewport, so small content fills it. On
        // a disabled axis it equals the viewport, which makes 0 the only possible offset.
        ausdehnung_ = Groesse{waag ? std::max(d.Width, width) : width, senk ? std::max(d.Height, height) : height};
        // Clamped again because the content may have shrunk: at offset 500 and viewport 300, an
        // extent falling from 1000 to 400 moves the offset to 100.
        versatz_ = begrenze(versatz_.X, versatz_.Y);
        // While this is set, VerschiebtKind answers true for the content. The guard's destructor
        // clears it even when Arrange throws.
        ordnetInhalt_ = true;
        struct Zurueck {
            bool& f;
            ~Zurueck() { f = false; }
        } zurueck{ordnetInhalt_};
        inhalt_->Arrange(-versatz_.X, -versatz_.Y, ausdehnung_.Width, ausdehnung_.Height);
        if (ebene_) ebene_->SetzeBeschnitt(Rect{versatz_.X, versatz_.Y, width, height});
    } else {
        ausdehnung_ = Groesse{};
    }
    // The bars need the final extent and offset, and the report comes last so that its handlers
    // see the finished state.
    ordneLeisten(width, height);
    meldeBildlauf();
    return Groesse{width, height};
}

// Creates the bar the first time it is to be shown. The result may be null, when the factory slot
// is empty or the factory returns nothing, so callers have to check.
std::shared_ptr<IBildlaufleiste>& ScrollViewer::leiste(Orientation o) {
    auto& l = o == Orientation::Vertical ? senkrecht_ : waagrecht_;
    if (!l && Leistenfabrik()) {
        l = Leistenfabrik()(o, 16);
        if (l) {
            AddVisualChild(l->Element());
            l->WertGeaendert = [this, o](double wert) {
                // Ignores value changes that ordneLeisten itself causes while writing range and
                // value into the bar; otherwise they would come back as scroll requests in the
                // middle of an arrangement.
                if (leistenWerden_) return;
                if (o == Orientation::Vertical)
                    ScrolleZu(std::numeric_limits<double>::quiet_NaN(), wert);
                else
                    ScrolleZu(wert, std::numeric_limits<double>::quiet_NaN());
            };
        }
    }
    return l;
}

// The bars lie over the content: the viewport is not reduced by them, so showing one bar never
// forces the other to appear.
void ScrollViewer::ordneLeisten(double width, double height) {
    auto gezeigt = [](ScrollBarVisibility v, double ausdehnung, double sicht) {
        return v == ScrollBarVisibility::Visible || (v == ScrollBarVisibility::Auto && ausdehnung > sicht);
    };
    const bool senk = gezeigt(GetValue(VerticalScrollBarVisibilityProperty()), ausdehnung_.Height, height);
    const bool waag = gezeigt(GetValue(HorizontalScrollBarVisibilityProperty()), ausdehnung_.Width, width);
    // A bar that is not wanted is not created, but an existing one is still passed on so that it
    // gets collapsed.
    IBildlaufleiste* s = senk ? leiste(Orientation::Vertical).get() : senkrecht_.get();
    IBildlaufleiste* w = waag ? leiste(Orientation::Horizontal).get() : waagrecht_.get();
    leistenWerden_ = true;
    struct Zuruecksetzen {
        bool& f;
        ~Zuruecksetzen() { f = false; }
    } zurueck{leistenWerden_};
    auto fuehre = [&](IBildlaufleiste* l, bool an, double ausdehnung, double sicht, double wert) {
        if (l == nullptr) return;
        auto e = l->Element();
        e->SetValue(VisibilityProperty(), an ? ui::Visibility::Visible : ui::Visibility::Collapsed);
        if (!an) return;
        // A bar created a moment ago was not there in MeasureOverride, and its desired size is
        // read below.
        e->Measure(width, height);
        const double maximum = std::max(0.0, ausdehnung - sicht);
        l->SetzeBereich(maximum, sicht, sicht, wert);
        // A bar set to Visible stays on screen but disabled when there is nothing to scroll.
        e->SetValue(IsEnabledProperty(), maximum > 0);
    };
    const Point jetzt = Offset();
    fuehre(s, senk, ausdehnung_.Height, height, jetzt.Y);
    fuehre(w, waag, ausdehnung_.Width, width, jetzt.X);
    const double bw = senk && s ? s->Element()->DesiredSize().Width : 0;
    const double bh = waag && w ? w->Element()->DesiredSize().Height : 0;
    // Each bar stops short of the other at the corner. In a 200 by 300 viewport with both bars 16
    // thick, the vertical one lies at x 184 and is 284 high.
    if (senk && s) s->Element()->Arrange(std::max(0.0, width - bw), 0, bw, std::max(0.0, height - bh));
    if (waag && w) w->Element()->Arrange(0, std::max(0.0, height - bh), std::max(0.0, width - bw), bh);
}

void ScrollViewer::meldeBildlauf() {
    const Point jetzt = Offset();
    if (jetzt == gemeldeterVersatz_ && Gleich(ausdehnung_, gemeldeteAusdehnung_) && Gleich(viewport_, gemeldeterViewport_))
        return;
    // The argument object is reused between reports. It is moved out of args_ while in use, so a
    // report raised from within a handler finds the slot empty and gets its own object instead of
    // overwriting this one.
    auto args = args_ ? std::move(args_) : std::make_unique<ScrollChangedEventArgs>(ScrollChangedEvent());
    ScrollChangedEventArgs& a = *args;
    a.HorizontalChange = jetzt.X - gemeldeterVersatz_.X;
    a.VerticalChange = jetzt.Y - gemeldeterVersatz_.Y;
    a.ExtentWidthChange = ausdehnung_.Width - gemeldeteAusdehnung_.Width;
    a.ExtentHeightChange = ausdehnung_.Height - gemeldeteAusdehnung_.Height;
    a.ViewportWidthChange = viewport_.Width - gemeldeterViewport_.Width;
    a.ViewportHeightChange = viewport_.Height - gemeldeterViewport_.Height;
    // The remembered state is updated after the differences are taken and before the event is
    // raised. A nested report therefore compares with the state announced here and does not
    // announce it twice.
    gemeldeterVersatz_ = jetzt;
    gemeldeteAusdehnung_ = ausdehnung_;
    gemeldeterViewport_ = viewport_;
    a.HorizontalOffset = jetzt.X;
    a.VerticalOffset = jetzt.Y;
    a.ExtentWidth = ausdehnung_.Width;
    a.ExtentHeight = ausdehnung_.Height;
    a.ViewportWidth = viewport_.Width;
    a.ViewportHeight = viewport_.Height;
    // The reused object may still carry the mark of its last trip.
    a.Handled = false;
    a.RoutedEvent = ScrollChangedEvent();
    struct Zurueck {
        ScrollViewer& v;
        std::unique_ptr<ScrollChangedEventArgs>& a;
        ~Zurueck() {
            // Puts the object back even when a handler throws, unless a nested report has already
            // filled the slot.
            if (!v.args_) v.args_ = std::move(a);
        }
    } zurueck{*this, args};
    RaiseEvent(&a);
}

void ScrollViewer::rad(PointerWheelEventArgs& e) {
    if (e.Handled) return;
    const Point vorher = Offset();
    const bool shift = (static_cast<unsigned>(e.Modifikatoren) & static_cast<unsigned>(ModifierKeys::Shift)) != 0;
    // Shift turns a purely vertical wheel into horizontal scrolling. The sign is reversed for
    // RadY: a value of 1 scrolls 48 units towards the top, or with Shift towards the left.
    if (shift && e.RadX == 0)
        ScrolleUm(-Radschritt * e.RadY, 0);
    else
        ScrolleUm(Radschritt * e.RadX, -Radschritt * e.RadY);
    // Unhandled at the limit, so that an outer viewer scrolls.
    if (Offset() != vorher) e.Handled = true;
}

// Walks up from the event source and stops at this viewer, at the root or after Tiefengrenze
// steps.
bool ScrollViewer::aufLeiste(const OrvaneObject* quelle) const {
    const auto* v = dynamic_cast<const Visual*>(quelle);
    for (int i = 0; v != nullptr && v != this && i < Tiefengrenze; ++i, v = v->VisualParent())
        for (auto* l : {senkrecht_.get(), waagrecht_.get()})
            if (l != nullptr && l->Element().get() == v) return true;
    return false;
}

void ScrollViewer::fingerAuf(PointerEventArgs& e) {
    // A finger that is already panning cannot be displaced by a second one, but one that has not
    // passed the threshold yet can. Touches on a bar are left to the bar.
    if (e.ZeigerArt != ZeigerArt::Touch || (verfolgt_ && schiebt_) || aufLeiste(e.Source)) return;
    // Touching the content stops it while it coasts. The event is not marked handled, because it
    // is still open whether this becomes a pan.
    halteAn();
    verfolgt_ = true;
    schiebt_ = false;
    zeigerId_ = e.ZeigerId;
    start_ = zuletzt_ = e.Position;
    startVersatz_ = Offset();
    letzteZeit_ = e.Zeit;
    tempo_ = Point{};
}

// A pan may start only past the threshold and in a direction with room left. At offset 0 a finger
// moving down by 10 does not qualify, while moving up by 10 does if the extent exceeds the
// viewport. This leaves the finger to an outer viewer at the limit.
bool ScrollViewer::kannFangen(double dx, double dy) const {
    auto hatWeg = [](double d, double versatz, double hoechst) {
        return (d < -Schwelle && versatz < hoechst) || (d > Schwelle && versatz > 0);
    };
    const bool waag = GetValue(HorizontalScrollBarVisibilityProperty()) != ScrollBarVisibility::Disabled;
    const bool senk = GetValue(VerticalScrollBarVisibilityProperty()) != ScrollBarVisibility::Disabled;
    const Point jetzt = Offset();
    return (waag && hatWeg(dx, jetzt.X, std::max(0.0, ausdehnung_.Width - viewport_.Width))) ||
           (senk && hatWeg(dy, jetzt.Y, std::max(0.0, ausdehnung_.Height - viewport_.Height)));
}

bool ScrollViewer::SchiebtOderFaengt(const PointerEventArgs& e) const {
    if (!verfolgt_ || e.ZeigerId != zeigerId_) return false;
    return schiebt_ || kannFangen(e.Position.X - start_.X, e.Position.Y - start_.Y);
}

// Asks the viewers between the event source and this one whether they are panning with this finger
// or could start to, so that the innermost viewer with room gets it.
bool ScrollViewer::innererUebernimmt(const PointerEventArgs& e) const {
    const auto* v = dynamic_cast<const Visual*>(e.Source);
    for (int i = 0; v != nullptr && v != this && i < Tiefengrenze; ++i, v = v->VisualParent())
        if (const auto* innerer = dynamic_cast<const ScrollViewer*>(v); innerer && innerer->SchiebtOderFaengt(e))
            return true;
    return false;
}

void ScrollViewer::fingerBewegt(PointerEventArgs& e) {
    if (e.ZeigerArt != ZeigerArt::Touch || !verfolgt_ || e.ZeigerId != zeigerId_) return;
    const double dx = e.Position.X - start_.X, dy = e.Position.Y - start_.Y;
    if (!std::isfinite(dx) || !std::isfinite(dy)) return;
    if (!schiebt_) {
        if (!kannFangen(dx, dy) || innererUebernimmt(e)) return;
        auto* verwaltung = EingabeVerwaltung::Von(this);
        if (verwaltung == nullptr) return;
        // A finger another element manipulates stays with it.
        if (auto* faenger = verwaltung->Fang(e.ZeigerId);
            faenger != nullptr && faenger != this && Gesten::Manipuliert(faenger, e.ZeigerId))
            return;
        // schiebt_ is set only after the capture succeeded; until then each further move tries
        // again.
        if (!verwaltung->Fange(this, e.ZeigerId)) return;
        schiebt_ = true;
    }
    // Moves with an unchanged time stamp are skipped without updating zuletzt_, so their distance
    // counts in the next measurement and the division never sees 0 ms.
    if (e.Zeit > letzteZeit_) {
        const double ms = static_cast<double>(e.Zeit - letzteZeit_);
        tempo_ = Point{Tempo(zuletzt_.X - e.Position.X, ms), Tempo(zuletzt_.Y - e.Position.Y, ms)};
        zuletzt_ = e.Position;
        letzteZeit_ = e.Zeit;
    }
    // Computed from the start of the touch, not from the last move: start offset 100 and a finger
    // 30 up give 130. Clamped moves thus leave no error behind, and a finger returning to its
    // start restores the start offset.
    ScrolleZu(startVersatz_.X - dx, startVersatz_.Y - dy);
    e.Handled = true;
}

void ScrollViewer::fingerAb(PointerEventArgs& e) {
    if (e.ZeigerArt != ZeigerArt::Touch || !verfolgt_ || e.ZeigerId != zeigerId_) return;
    const bool schob = schiebt_;
    // Cleared before anything else, so that a loss of capture following the release finds no pan
    // to end.
    verfolgt_ = schiebt_ = false;
    if (!schob) return;
    e.Handled = true;
    // A finger that rested for more than 100 ms before lifting does not set the content coasting.
    if (e.Zeit - letzteZeit_ > 100) tempo_ = Point{};
    if (std::max(std::abs(tempo_.X), std::abs(tempo_.Y)) < Mindesttempo) return;
    auto* verwaltung = EingabeVerwaltung::Von(this);
    if (verwaltung == nullptr) return;
    std::shared_ptr<ITaktTeilnehmer> teilnehmer;
    try {
        // Shares ownership with the viewer but points to its ITaktTeilnehmer base, so the viewer
        // stays alive as long as the participant is held.
        teilnehmer = std::shared_ptr<ITaktTeilnehmer>(shared_from_this(), static_cast<ITaktTeilnehmer*>(this));
    } catch (const std::bad_weak_ptr&) {
        return;  // not owned by a shared pointer: no coasting
    }
    gleitet_ = true;
    verwaltung_ = verwaltung;
    // The first tick measures its time step from the release.
    letzterTakt_ = e.Zeit;
    leereTakte_ = 0;
    verwaltung->MeldeAnimation(teilnehmer);
}

void ScrollViewer::fangVerloren(PointerEventArgs& e) {
    if (verfolgt_ && schiebt_ && e.ZeigerId == zeigerId_) verfolgt_ = schiebt_ = false;
}

// Does not deregister from the input manager; with gleitet_ cleared, the next Takt returns false.
void ScrollViewer::halteAn() {
    gleitet_ = false;
    letzterTakt_ = 0;
    leereTakte_ = 0;
    verwaltung_ = nullptr;
    tempo_ = Point{};
}

// Returns true while coasting goes on and false once it has ended.
bool ScrollViewer::Takt(std::int64_t zeit) {
    if (!gleitet_) return false;
    // The viewer now belongs to another input manager, or to none, than the one it started
    // coasting with.
    if (EingabeVerwaltung::Von(this) != verwaltung_) {
        halteAn();
        return false;
    }
    try {
        // Step in seconds, limited to 0.1 so that a stalled frame does not make the content leap:
        // at 1000 units per second a gap of 250 ms moves it by 100. A clock running backwards
        // counts as 0.
        const double dt = std::clamp(static_cast<double>(zeit - letzterTakt_) / 1000.0, 0.0, 0.1);
        if (dt == 0) {
            // Up to 16 ticks in a row without progress in time are tolerated; the 17th ends the
            // coasting, so a standing clock cannot keep it going forever.
            if (++leereTakte_ > 16) {
                halteAn();
                return false;
            }
            return true;
        }
        leereTakte_ = 0;
        letzterTakt_ = zeit;
        const Point vorher = Offset();
        ScrolleUm(tempo_.X * dt, tempo_.Y * dt);
        // Decay depends on elapsed time, not on the number of ticks. A speed of 1000 falls to
        // about 368 after a quarter of a second and reaches the minimum of 20 after about one
        // second.
        const double abfall = std::exp(-4 * dt);
        const Point nachher = Offset();
        // An axis that did not move has reached its limit and loses its speed at once, while the
        // other may go on.
        tempo_.X = nachher.X == vorher.X ? 0 : tempo_.X * abfall;
        tempo_.Y = nachher.Y == vorher.Y ? 0 : tempo_.Y * abfall;
        if (std::max(std::abs(tempo_.X), std::abs(tempo_.Y)) >= Mindesttempo) return true;
        halteAn();
        return false;
    } catch (...) {
        halteAn();
        throw;
    }
}

void ScrollViewer::bringeInSicht(RequestBringIntoViewEventArgs& e) {
    // A request for the viewer itself is returned unhandled, since scrolling its own content would
    // not bring it into view.
    if (e.Handled || !inhalt_ || e.Element == nullptr || e.Element == this) return;
    const Visual* v = e.Element;
    int i = 0;
    while (v != nullptr && v != inhalt_.get() && i++ < Tiefengrenze) v = v->VisualParent();
    // The element does not lie within the content, for example because it belongs to a bar.
    if (v != inhalt_.get()) return;
    Matrix umgekehrt;
    // A transform that cannot be inverted, such as a scale of 0, gives no position inside the
    // content.
    if (!inhalt_->LokalZuWurzel().TryInvert(umgekehrt)) return;
    Rect box = Transformiere(e.Element->LokalZuWurzel() * umgekehrt, e.Rechteck);
    // The transforms reflect where the children were last arranged, so the offset of that
    // arrangement is added. Offset() may already be ahead of it.
    if (selbst_ != nullptr) box.Y += selbstGesehen_;
    if (!std::isfinite(box.X) || !std::isfinite(box.Y) || !std::isfinite(box.Width) || !std::isfinite(box.Height))
        return;
    ScrollIntoView(box.X, box.Y, box.Width, box.Height);
    e.Handled = true;
    if (weitergereicht >= 24) return;
    ++weitergereicht;
    struct Runter {
        ~Runter() { --weitergereicht; }
    } runter;
    const Point jetzt = Offset();
    // Passes the request on for the viewer itself, so that outer viewers scroll too. The box is
    // converted to viewer coordinates with the new offset: content position 500 at offset 400
    // becomes 100.
    BringIntoView(box.X - jetzt.X, box.Y - jetzt.Y, box.Width, box.Height);
}

std::shared_ptr<AutomationPeer> ScrollViewer::OnCreateAutomationPeer() { return std::make_shared<ScrollViewerAutomationPeer>(this); }

}  // namespace orvane::ui
