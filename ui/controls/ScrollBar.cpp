/*
 * Builds the scroll bar's template, turns clicks and thumb drags inside it into value changes, and
 * adapts the bar to the interface through which scroll viewers use it. The template places two
 * line buttons and a track whose thumb and page areas follow the bar's properties by binding.
 * Button and thumb events reach class handlers, which identify the sender by comparing it with the
 * parts kept in `OnApplyTemplate`, so these events have no effect until a template has been
 * applied. A user's move then goes through `SetzeValue`, and the resulting `ValueChanged` carries
 * it to the scroll viewer.
 */
#include "ui/controls/ScrollBar.h"

#include <cmath>

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Ausrichtung.h"
#include "ui/controls/Border.h"
#include "ui/controls/RepeatButton.h"
#include "ui/controls/Thumb.h"
#include "ui/controls/Track.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/EventManager.h"
#include "ui/elemente/DockPanel.h"
#include "ui/elemente/ScrollViewer.h"
#include "ui/kern/Standardtexte.h"

namespace orvane::ui {

namespace {
using Pinsel = std::shared_ptr<Brush>;
// The cast is unchecked, so `c` must be a scroll bar. That holds here because the bindings that
// use it belong to a template made for `ScrollBar`.
ScrollBar& Leiste(Control& c) { return static_cast<ScrollBar&>(c); }
bool Senkrecht(Control& c) { return Leiste(c).Orientation() == Orientation::Vertical; }

// The page-area and line buttons: a surface in the button's background.
std::shared_ptr<const ControlTemplate> Flaechenvorlage() {
    // Built on first use and shared by all these buttons; the colour can still differ per button
    // because the border takes it from the button's own background.
    static const auto vorlage =
        ControlTemplate::Fuer<RepeatButton>([](RepeatButton&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto b = std::make_shared<Border>();
            k.Binde(b.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
            return b;
        });
    return vorlage;
}

// One bar of a scroll viewer: the viewer's range goes in without echo, the user's moves come out.
class Leistenbindung final : public IBildlaufleiste {
public:
    Leistenbindung(Orientation o, double smallChange) : leiste_(std::make_shared<ScrollBar>()) {
        leiste_->SetValue(ScrollBar::OrientationProperty(), o);
        leiste_->SetValue(RangeBase::SmallChangeProperty(), smallChange);
        // The callback captures `this`, while `Element` hands out the bar as a shared pointer that
        // may outlive this object. The handler is kept as a member so that the destructor can
        // remove exactly this one.
        handler_ = MacheRueckruf<void(RangeBase&, const WertGeaendertArgs&)>([this](RangeBase&, const WertGeaendertArgs& a) {
            if (!setzt_ && WertGeaendert) WertGeaendert(a.Neu);
        });
        leiste_->ValueChanged.Hinzu(handler_);
    }
    ~Leistenbindung() override { leiste_->ValueChanged.Entferne(handler_); }
    std::shared_ptr<UIElement> Element() override { return leiste_; }
    void SetzeBereich(double maximum, double viewportSize, double largeChange, double value) override {
        // The flag silences the callback while the viewer writes its range; otherwise a change
        // made by the viewer would return to it as a user's move. The value goes in last, when the
        // maximum it belongs to is already set.
        setzt_ = true;
        try {
            leiste_->SetValue(RangeBase::MaximumProperty(), maximum);
            leiste_->SetValue(ScrollBar::ViewportSizeProperty(), viewportSize);
            leiste_->SetValue(RangeBase::LargeChangeProperty(), largeChange);
            leiste_->SetValue(RangeBase::ValueProperty(), value);
        } catch (...) {
            // Without this reset a throwing setter would leave the flag on, and the user's later
            // moves would no longer be reported.
            setzt_ = false;
            throw;
        }
        setzt_ = false;
    }

private:
    std::shared_ptr<ScrollBar> leiste_;
    Rueckruf<void(RangeBase&, const WertGeaendertArgs&)> handler_;
    bool setzt_ = false;
};
}  // namespace

struct ScrollBar::Handler {
    // One registration serves all scroll bars. Registering for the `ScrollBar` class is what makes
    // the unchecked casts of `s` valid.
    static void Registriere() {
        auto* k = &ScrollBar::Klasse();
        EventManager::RegisterClassHandler(k, ButtonBase::ClickEvent(),
                                           MacheHandler<RoutedEventArgs>([](OrvaneObject* s, RoutedEventArgs& e) {
                                               static_cast<ScrollBar*>(s)->Geklickt(e);
                                           }));
        EventManager::RegisterClassHandler(k, Thumb::DragStartedEvent(), MacheHandler<ZiehArgs>([](OrvaneObject* s, ZiehArgs& e) {
                                               static_cast<ScrollBar*>(s)->ZiehenBeginnt(e);
                                           }));
        EventManager::RegisterClassHandler(k, Thumb::DragDeltaEvent(), MacheHandler<ZiehArgs>([](OrvaneObject* s, ZiehArgs& e) {
                                               static_cast<ScrollBar*>(s)->Gezogen(e);
                                           }));
    }
};

ScrollBar::ScrollBar() {
    // Runs once, with the first scroll bar created. The two property functions are called for
    // their side effect: each registers its property on its first call.
    static const bool einmal = [] {
        FocusableProperty()->OverrideMetadata(&ScrollBar::Klasse(), false);
        OrientationProperty();
        ViewportSizeProperty();
        Handler::Registriere();
        return true;
    }();
    (void)einmal;
    Grundwerte();
    AutomationDaten().SetzeRolle(AutomationRolle::Bildlaufleiste);
    AutomationDaten().SetzeAktionen(AutomationAktionen::WertSetzen | AutomationAktionen::Blaettern);
}

const OrvanePropertyVon<Orientation>* ScrollBar::OrientationProperty() {
    static const auto* p = [] {
        auto metadaten = Ausrichtung(ui::Orientation::Vertical);
        // The capture copies the callback supplied by `Ausrichtung` before the assignment replaces
        // it, so the wrapper calls the earlier callback and not itself. The button names are
        // renewed afterwards, since they depend on the direction.
        metadaten.Geaendert = [neuMessen = metadaten.Geaendert](OrvaneObject& o, const ui::Orientation& alt,
                                                                const ui::Orientation& neu) {
            neuMessen(o, alt, neu);
            if (auto* leiste = dynamic_cast<ScrollBar*>(&o)) leiste->benenneKnoepfe();
        };
        return OrvanePropertyVon<ui::Orientation>::Register<ScrollBar>("Orientation", std::move(metadaten));
    }();
    return p;
}

const OrvanePropertyVon<double>* ScrollBar::ViewportSizeProperty() {
    // NaN, infinity and negative sizes fail the check; zero passes.
    static const auto* p = OrvanePropertyVon<double>::Register<ScrollBar>(
        "ViewportSize", {.Pruefung = [](const double& w) { return std::isfinite(w) && w >= 0; }});
    return p;
}

const std::shared_ptr<Brush>& ScrollBar::Seitenpinsel() {
    static const Pinsel p = std::make_shared<SolidColorBrush>(Color{0, 0, 0, 0});
    return p;
}

const std::shared_ptr<Brush>& ScrollBar::Griffpinsel() {
    static const Pinsel p = std::make_shared<SolidColorBrush>(Color{0xFF, 138, 138, 138});
    return p;
}

// Zero minimum sizes and padding let a line button become as thin as the bar and a page area
// shrink away as the thumb nears an end.
std::shared_ptr<RepeatButton> ScrollBar::Schaltflaeche() {
    auto b = std::make_shared<RepeatButton>();
    b->SetValue(Control::TemplateProperty(), Flaechenvorlage());
    b->SetValue(Control::BackgroundProperty(), Seitenpinsel());
    b->SetValue(UIElement::FocusableProperty(), false);
    b->SetValue(FrameworkElement::MinWidthProperty(), 0.0);
    b->SetValue(FrameworkElement::MinHeightProperty(), 0.0);
    b->SetValue(Control::PaddingProperty(), Thickness{});
    b->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Stretch);
    b->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Stretch);
    return b;
}

std::shared_ptr<Track> ScrollBar::Bahn(VorlagenKontext* k) {
    if (k == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "k");
    auto griff = std::make_shared<Thumb>();
    // The thumb is painted in the bar's foreground, or in the grey of `Griffpinsel` when that is
    // null. The property at the end of the call is the one the function depends on.
    k->Binde<Pinsel>(griff.get(), Control::BackgroundProperty(), [](Control& c) -> Pinsel {
        Pinsel v = c.GetValue(Control::ForegroundProperty());
        return v ? v : Griffpinsel();
    }, nullptr, Control::ForegroundProperty());
    k->Binde(griff.get(), Control::CornerRadiusProperty(), Control::CornerRadiusProperty());
    // The name must match the lookup in `OnApplyTemplate`. The thumb and page areas get no part
    // names; they are found later by their place in the track.
    auto track = k->Teil("PART_Track", std::make_shared<Track>());
    track->Tausche(Track::Platz::Griff, griff);
    track->Tausche(Track::Platz::SeiteZurueck, Schaltflaeche());
    track->Tausche(Track::Platz::SeiteVor, Schaltflaeche());
    k->Binde(track.get(), Track::OrientationProperty(), OrientationProperty());
    k->Binde(track.get(), Track::MinimumProperty(), MinimumProperty());
    k->Binde(track.get(), Track::MaximumProperty(), MaximumProperty());
    k->Binde(track.get(), Track::ValueProperty(), ValueProperty());
    k->Binde(track.get(), Track::ViewportSizeProperty(), ViewportSizeProperty());
    return track;
}

std::shared_ptr<const ControlTemplate> ScrollBar::StandardVorlage() const {
    static const auto vorlage =
        ControlTemplate::Fuer<ScrollBar>([](ScrollBar&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            // NaN leaves a dimension to the layout. A vertical bar is thus 16 wide with open
            // height, and its line buttons are 16 high; a horizontal bar swaps the two. Because
            // these choices are bindings on the orientation, turning the bar needs no new
            // template.
            const double frei = std::nan("");
            const auto* o = OrientationProperty();
            auto wurzel = std::make_shared<DockPanel>();
            k.Binde(wurzel.get(), Panel::BackgroundProperty(), Control::BackgroundProperty());
            k.Binde<double>(wurzel.get(), FrameworkElement::WidthProperty(),
                            [frei](Control& c) { return Senkrecht(c) ? Breite : frei; }, nullptr, o);
            k.Binde<double>(wurzel.get(), FrameworkElement::HeightProperty(),
                            [frei](Control& c) { return Senkrecht(c) ? frei : Breite; }, nullptr, o);
            for (const bool vorn : {true, false}) {
                auto knopf = k.Teil(vorn ? "PART_ZeileZurueck" : "PART_ZeileVor", Schaltflaeche());
                k.Binde<Dock>(knopf.get(), DockPanel::DockProperty(), [vorn](Control& c) {
                    return Senkrecht(c) ? (vorn ? Dock::Top : Dock::Bottom) : (vorn ? Dock::Left : Dock::Right);
                }, nullptr, o);
                k.Binde<double>(knopf.get(), FrameworkElement::WidthProperty(),
                                [frei](Control& c) { return Senkrecht(c) ? frei : Breite; }, nullptr, o);
                k.Binde<double>(knopf.get(), FrameworkElement::HeightProperty(),
                                [frei](Control& c) { return Senkrecht(c) ? Breite : frei; }, nullptr, o);
                wurzel->FuegeHinzu(knopf);
            }
            // Added last, after both line buttons have claimed their edges, so that the track gets
            // the space between them.
            wurzel->FuegeHinzu(Bahn(&k));
            return wurzel;
        });
    return vorlage;
}

void ScrollBar::OnApplyTemplate() {
    track_ = GetTemplateChild<Track>("PART_Track", true);
    zurueck_ = GetTemplateChild<RepeatButton>("PART_ZeileZurueck");
    vor_ = GetTemplateChild<RepeatButton>("PART_ZeileVor");
    benenneKnoepfe();
}

// Runs after a template is applied and after the orientation changes. Before the first template
// the part pointers are null, so an early change of orientation names nothing and the first
// `OnApplyTemplate` catches up.
void ScrollBar::benenneKnoepfe() {
    const bool senkrecht = Orientation() == ui::Orientation::Vertical;
    const auto benenne = [](UIElement* knopf, Standardtext text) {
        if (knopf) knopf->AutomationDaten().SetzeName(Standardtexte::Text(text));
    };
    using T = Standardtext;
    benenne(zurueck_.get(), senkrecht ? T::ZeileHoch : T::SpalteLinks);
    benenne(vor_.get(), senkrecht ? T::ZeileRunter : T::SpalteRechts);
    if (!track_) return;
    benenne(track_->Element(Track::Platz::SeiteZurueck), senkrecht ? T::SeiteHoch : T::SeiteLinks);
    benenne(track_->Element(Track::Platz::SeiteVor), senkrecht ? T::SeiteRunter : T::SeiteRechts);
}

void ScrollBar::Geklickt(RoutedEventArgs& e) {
    double schritt = 0;
    // A place in the track may be empty and yield null, so a null source would otherwise match it
    // and cause a page step.
    if (e.Source == nullptr) return;
    if (zurueck_ && e.Source == zurueck_.get()) schritt = -SmallChange();
    else if (vor_ && e.Source == vor_.get()) schritt = SmallChange();
    else if (track_ && e.Source == track_->Element(Track::Platz::SeiteZurueck)) schritt = -LargeChange();
    else if (track_ && e.Source == track_->Element(Track::Platz::SeiteVor)) schritt = LargeChange();
    else return;
    // Reached only when the source is one of the four buttons, so other clicks travel on
    // unhandled. With a value of 40 and a `LargeChange` of 20, the area before the thumb asks for
    // 20 and the one after it for 60.
    e.Handled = true;
    SetzeValue(Begrenze(Value() + schritt));
}

void ScrollBar::ZiehenBeginnt(ZiehArgs& e) {
    if (!track_ || e.Source != track_->Element(Track::Platz::Griff)) return;
    e.Handled = true;
    // This stays the base for the whole drag, however the value moves meanwhile.
    ziehStart_ = Value();
}

void ScrollBar::Gezogen(ZiehArgs& e) {
    if (!track_ || e.Source != track_->Element(Track::Platz::Griff)) return;
    e.Handled = true;
    // The distance is added to the stored start, not to the current value. From a start of 30,
    // distances worth 10 and then 15 give 40 and then 45; adding to the current value would give
    // 55.
    SetzeValue(Begrenze(ziehStart_ + track_->WertFuerVerschiebung(e.HorizontalChange, e.VerticalChange)));
}

IBildlaufleiste::Fabrik ScrollBar::Leistenfabrik() {
    return [](ui::Orientation o, double smallChange) -> std::shared_ptr<IBildlaufleiste> {
        return std::make_shared<Leistenbindung>(o, smallChange);
    };
}

// Replaces the factory the scroll viewers share, so it has to run before a viewer asks for its
// bars.
void ScrollBar::TrageEin() { ScrollViewer::Leistenfabrik() = Leistenfabrik(); }

}  // namespace orvane::ui
