/*
 * Shows a child through an overlay entry whose lifetime and position this element controls.
 * Setting IsOpen runs Zeige or Verberge, which put the entry into the layer or take it out. The
 * entry passes placement and size questions back to Lage and Hoechstgroesse, and close requests
 * back to IsOpen. If no layer is reachable yet, opening is put off until MeasureOverride tries
 * again. Haenge decides whether the child sits in the entry directly or inside a frame.
 */
#include "ui/controls/Popup.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/Control.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/elemente/OverlayEbene.h"
#include "ui/kern/Anwendung.h"
#include "ui/kern/SignalArgs.h"
#include "ui/theme/Fluent.h"

namespace orvane::ui {

namespace {

Popup& Von(OrvaneObject& o) { return static_cast<Popup&>(o); }

// Shared change handler for the placement properties. A popup that is not shown needs no mark,
// because Lage reads the properties afresh whenever it is asked.
template <class T>
void Neuplatziert(OrvaneObject& o, const T&, const T&) {
    if (auto* e = Von(o).Eintrag().get(); e != nullptr && e->Ebene() != nullptr) e->Markiere(false);
}

bool Endlich(const double& d) { return std::isfinite(d); }

}  // namespace

// ---- the overlay entry -----------------------------------------------------------------------

Popup::PopupEintrag::PopupEintrag(Popup& popup) : OverlayEintrag(&popup), popup_(popup) {}

Point Popup::PopupEintrag::Platziere(double breite, double hoehe, double kindBreite, double kindHoehe) {
    return popup_.Lage(breite, hoehe, kindBreite, kindHoehe);
}

Groesse Popup::PopupEintrag::Hoechstgroesse(double breite, double hoehe) { return popup_.Hoechstgroesse(breite, hoehe); }

// Closing goes through the property, not straight to the layer, so IsOpen stays true to what is
// shown and Verberge handles focus and Closed.
void Popup::PopupEintrag::OnSchliessenVerlangt() { popup_.SetzeIsOpen(false); }

void Popup::PopupEintrag::OnBesitzerVerloren() { popup_.SetzeIsOpen(false); }

// ---- registration ----------------------------------------------------------------------------

Popup::Popup() {
    static const bool einmal = [] {
        IsOpenProperty();
        PlacementProperty();
        PlacementTargetProperty();
        HorizontalOffsetProperty();
        VerticalOffsetProperty();
        StaysOpenProperty();
        DeckendProperty();
        BleibtNebenZielProperty();
        return true;
    }();
    (void)einmal;
    eintrag_ = std::make_shared<PopupEintrag>(*this);
    // The handler of StaysOpen runs on changes, so the starting value has to be carried over by
    // hand.
    eintrag_->Abweisbar = !StaysOpen();
}

Popup::~Popup() {
    // The layer holds the entry, and the entry points back at this popup.
    try {
        // Closes the entry directly instead of through Verberge, so no focus is moved and Closed
        // is not raised from here. An exception must not leave a destructor, as that would end the
        // program.
        if (auto* e = eintrag_->Ebene()) e->Schliesse(eintrag_.get());
    } catch (...) {
    }
}

const OrvanePropertyVon<bool>* Popup::IsOpenProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<Popup>(
        "IsOpen", {.Geaendert = [](OrvaneObject& o, const bool&, const bool& neu) {
            if (neu) Von(o).Zeige();
            else Von(o).Verberge();
        }});
    return p;
}

const OrvanePropertyVon<PlacementMode>* Popup::PlacementProperty() {
    // The bound 5 is the value of Absolute, the last PlacementMode; a new mode needs it raised.
    static const auto* p = OrvanePropertyVon<PlacementMode>::Register<Popup>(
        "Placement", {.Geaendert = &Neuplatziert<PlacementMode>,
                      .Pruefung = [](const PlacementMode& m) { return static_cast<unsigned>(m) <= 5; }});
    return p;
}

const OrvanePropertyVon<UIElement*>* Popup::PlacementTargetProperty() {
    static const auto* p =
        OrvanePropertyVon<UIElement*>::Register<Popup>("PlacementTarget", {.Geaendert = &Neuplatziert<UIElement*>});
    return p;
}

const OrvanePropertyVon<double>* Popup::HorizontalOffsetProperty() {
    // An infinite or NaN offset would carry through the sums in Lage into the position.
    static const auto* p = OrvanePropertyVon<double>::Register<Popup>(
        "HorizontalOffset", {.Geaendert = &Neuplatziert<double>, .Pruefung = &Endlich});
    return p;
}

const OrvanePropertyVon<double>* Popup::VerticalOffsetProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<Popup>(
        "VerticalOffset", {.Geaendert = &Neuplatziert<double>, .Pruefung = &Endlich});
    return p;
}

const OrvanePropertyVon<bool>* Popup::StaysOpenProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<Popup>(
        "StaysOpen", {.Geaendert = [](OrvaneObject& o, const bool&, const bool& neu) { Von(o).eintrag_->Abweisbar = !neu; },
                      .Standardwert = true});
    return p;
}

const OrvanePropertyVon<bool>* Popup::DeckendProperty() {
    // Hangs the same child again so that it moves into or out of the frame.
    static const auto* p = OrvanePropertyVon<bool>::Register<Popup>(
        "Deckend", {.Geaendert = [](OrvaneObject& o, const bool&, const bool&) { Von(o).Haenge(Von(o).kind_); }});
    return p;
}

const OrvanePropertyVon<bool>* Popup::BleibtNebenZielProperty() {
    static const auto* p =
        OrvanePropertyVon<bool>::Register<Popup>("BleibtNebenZiel", {.Geaendert = &Neuplatziert<bool>});
    return p;
}

// ---- child and frame -------------------------------------------------------------------------

void Popup::Haenge(std::shared_ptr<UIElement> kind) {
    PruefeZugriff();
    // The current child may be passed again although it has a parent, namely the entry or the
    // frame. The test comes before any detaching, so a refused child leaves the present one in
    // place.
    if (kind && kind != kind_ && kind->VisualParent() != nullptr)
        throw plattform::UngueltigeOperation("Das Element hat schon ein Elternteil.");
    // Both possible holders let go first, because the child may be about to move from one to the
    // other.
    eintrag_->SetChild(nullptr);
    if (rahmen_) rahmen_->SetzeChild(nullptr);
    kind_ = std::move(kind);
    if (kind_ && Deckend()) {
        if (!rahmen_) rahmen_ = std::make_shared<Border>();
        rahmen_->SetzeChild(kind_);
        GestalteGrund();
        eintrag_->SetChild(rahmen_);
    } else {
        eintrag_->SetChild(kind_);
    }
}

void Popup::GestalteGrund() {
    if (!rahmen_) return;
    std::shared_ptr<Brush> grund;
    if (!TryFindResource(Fluent::Farben::FensterHintergrund(), grund)) grund = nullptr;
    rahmen_->SetValue(Border::BackgroundProperty(), grund);
    // The frame copies the child's corner radius so that its background does not show behind
    // rounded corners; a child that is neither Border nor Control gets square ones.
    ui::CornerRadius ecken{};
    if (const auto* b = dynamic_cast<const Border*>(kind_.get())) ecken = b->GetValue(Border::CornerRadiusProperty());
    else if (const auto* c = dynamic_cast<const Control*>(kind_.get())) ecken = c->GetValue(Control::CornerRadiusProperty());
    rahmen_->SetValue(Border::CornerRadiusProperty(), ecken);
}

// ---- showing and hiding ----------------------------------------------------------------------

void Popup::Zeige() { zeige(false); }

// ausMessen is true when called from MeasureOverride, which must not invalidate the measure it is
// running in.
void Popup::zeige(bool ausMessen) {
    PruefeZugriff();
    if (IstAngezeigt()) return;
    OverlayEbene* ebene = OverlayEbene::Von(this);
    if (ebene == nullptr) {
        // Opens from MeasureOverride once the popup is measured inside a window.
        if (!ausMessen) InvalidateMeasure();
        return;
    }
    // The focus is noted before the entry opens, so a focus change caused by opening cannot
    // replace it. The weak pointer does not keep that element alive.
    gemerkterFokus_.reset();
    if (auto* verwaltung = EingabeVerwaltung::Von(this))
        if (auto* fokus = verwaltung->Fokus()) gemerkterFokus_ = fokus->weak_from_this();
    // The background is looked up again at each opening, so a brush changed while the popup was
    // closed is picked up.
    if (Deckend()) GestalteGrund();
    try {
        ebene->Oeffne(eintrag_);
    } catch (...) {
        // On failure IsOpen goes back to false before the error is reported, so the property does
        // not claim an open popup. The exception travels on only if MeldeAusnahme does not accept
        // it.
        auto fehler = std::current_exception();
        gemerkterFokus_.reset();
        SetzeIsOpen(false);
        if (!Anwendung::MeldeAusnahme(fehler)) {
            SignalArgs::MerkeUnbehandelt(fehler);
            std::rethrow_exception(fehler);
        }
        return;
    }
    Opened.Rufe(*this, EventArgs{});
}

void Popup::Verberge() {
    PruefeZugriff();
    OverlayEbene* ebene = eintrag_->Ebene();
    // A popup still waiting for its window has nothing to close, so setting IsOpen to false then
    // raises no Closed.
    if (ebene == nullptr) return;
    auto gemerkt = gemerkterFokus_.lock();
    gemerkterFokus_.reset();
    auto* verwaltung = EingabeVerwaltung::Von(this);
    // This must be worked out before Schliesse, while the entry is still in place for the walk up
    // the parents. A true result also means that verwaltung is not null, which the later
    // Fokussiere call relies on.
    const bool fokusInnen = verwaltung != nullptr && verwaltung->Fokus() != nullptr && IstIn(verwaltung->Fokus(), eintrag_.get());
    ebene->Schliesse(eintrag_.get());
    if (fokusInnen && gemerkt)
        if (auto* element = gemerkt->AlsUIElement()) verwaltung->Fokussiere(element);
    // Raised last, so handlers run after the entry has closed and the focus has been handed back.
    Closed.Rufe(*this, EventArgs{});
}

// ---- placement -------------------------------------------------------------------------------

Rect Popup::Huelle(const Visual& element) {
    return Visual::Transformiere(element.LokalZuWurzel(), Rect{0, 0, element.Lage().Width, element.Lage().Height});
}

// The element itself counts as inside. Tiefengrenze bounds the walk, so it ends even if the parent
// chain were circular.
bool Popup::IstIn(const Visual* element, const Visual* eintrag) {
    const Visual* v = element;
    for (int n = 0; v != nullptr && n <= Tiefengrenze; ++n, v = v->VisualParent())
        if (v == eintrag) return true;
    return false;
}

const UIElement& Popup::ziel() const {
    if (const UIElement* z = PlacementTarget()) return *z;
    if (const Visual* eltern = VisualParent())
        if (const UIElement* e = eltern->AlsUIElement()) return *e;
    return *this;
}

Point Popup::Lage(double breite, double hoehe, double kindBreite, double kindHoehe) const {
    const double h = HorizontalOffset(), v = VerticalOffset();
    const PlacementMode art = Placement();
    if (art == PlacementMode::Absolute) return Point{h, v};
    const UIElement& z = ziel();
    const Rect r = Huelle(z);
    const FrameworkElement* richtung = z.AlsFrameworkElement();
    // The target's reading direction counts; the popup's own is used only if the target is not a
    // FrameworkElement.
    const bool rtl = (richtung != nullptr ? richtung : this)->FlowDirection() == ui::FlowDirection::RightToLeft;
    switch (art) {
        case PlacementMode::Bottom:
        case PlacementMode::Top: {
            // The offset pushes away from the target on either side. In a window 600 high with a
            // target at Y 560, 30 high, and a child of 100, unten is 590 and does not fit while
            // oben is 460 and does, so Bottom flips to 460. If neither side fits, the requested
            // one stays.
            const double unten = r.Y + r.Height + v;
            const double oben = r.Y - kindHoehe - v;
            const bool passtUnten = unten + kindHoehe <= hoehe;
            const bool passtOben = oben >= 0;
            bool nachUnten;
            if (art == PlacementMode::Bottom) nachUnten = passtUnten || !passtOben;
            else nachUnten = !passtOben && passtUnten;
            // Left edges line up, or right edges in right-to-left layout, where a positive offset
            // moves to the left.
            const double x = rtl ? r.X + r.Width - kindBreite - h : r.X + h;
            return Point{x, nachUnten ? unten : oben};
        }
        case PlacementMode::Right:
        case PlacementMode::Left: {
            const double ende = r.X + r.Width + h;
            const double anfang = r.X - kindBreite - h;
            const bool passtEnde = ende + kindBreite <= breite;
            const bool passtAnfang = anfang >= 0;
            // Right-to-left layout swaps the meaning of Right and Left; after that the same flip
            // rule applies horizontally.
            const bool zumEnde = (art == PlacementMode::Right) != rtl;
            double x;
            if (zumEnde) x = !passtEnde && passtAnfang ? anfang : ende;
            else x = !passtAnfang && passtEnde ? ende : anfang;
            return Point{x, r.Y + v};
        }
        default:
            // Only Center gets here, as Absolute returned earlier. It neither flips nor looks at
            // the window size.
            return Point{(r.Width - kindBreite) * 0.5 + r.X + h, (r.Height - kindHoehe) * 0.5 + r.Y + v};
    }
}

Groesse Popup::Hoechstgroesse(double breite, double hoehe) const {
    const PlacementMode art = Placement();
    if (!BleibtNebenZiel() || (art != PlacementMode::Bottom && art != PlacementMode::Top)) return Groesse{breite, hoehe};
    const Rect r = Huelle(ziel());
    const double v = VerticalOffset();
    // These are the same sums as in Lage and must change together with them: a child no taller
    // than the larger gap then fits on at least one side. With a height of 600, a target at Y 400,
    // 30 high, and no offset, the gaps are 170 and 400, so the limit is 400. The 0.0 stops a
    // negative height.
    const double darunter = hoehe - (r.Y + r.Height) - v;
    const double darueber = r.Y - v;
    return Groesse{breite, std::max({darunter, darueber, 0.0})};
}

// ---- layout ----------------------------------------------------------------------------------

// Measure: a pending popup opens here once it hangs in a window; it takes no room itself.
Groesse Popup::MeasureOverride(double, double) {
    if (IsOpen() && !IstAngezeigt()) zeige(true);
    return Groesse{};
}

Groesse Popup::ArrangeOverride(double width, double height) { return Groesse{width, height}; }

}  // namespace orvane::ui
