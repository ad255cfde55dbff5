/*
 * Checks the popup from opening to closing: where it is placed, how high it may get, how it is
 * dismissed and what happens to focus. Most tests start from Aufbau, which puts a target and a
 * closed popup into a test window; they change properties, open the popup and run a layout before
 * reading the child's place in the overlay layer. Lage and Hoechstgroesse are also called
 * directly, which gives the popup's own answer before the layer clamps it. Counters on Opened and
 * Closed show that refused or repeated steps raise no extra event.
 */
#include "ui/controls/Popup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/attrappen/Fehlermeldung.h"
#include "tests/ui/controls/Popuphilfen.h"
#include "ui/controls/FlyoutBase.h"
#include "ui/elemente/OverlayEbene.h"
#include "ui/grafik/Brush.h"
#include "ui/theme/Fluent.h"

namespace orvane::ui {
namespace {

using attrappen::Meldung;
using test::Berichte;
using test::Fokusfeld;
using test::Kasten;
using test::Popupfenster;

// A window of 500 × 400 with a target at (100, 150, 80, 20) and a popup beside it holding a
// 120 × 60 box.
struct Aufbau {
    // Stays the first member: the initialisers of Ziel and P below already use its board, and
    // members are built in order of declaration.
    Popupfenster F;
    std::shared_ptr<Kasten> Ziel = F.Inhalt->Setze(std::make_shared<Kasten>(80, 20), Rect{100, 150, 80, 20});
    std::shared_ptr<Popup> P = F.Inhalt->Setze(std::make_shared<Popup>(), Rect{0, 0, 0, 0});
    std::shared_ptr<Kasten> Kind = std::make_shared<Kasten>(120, 60);
    int Geoeffnet = 0, Geschlossen = 0;
    // Both handlers capture this, so an Aufbau has to stay where it was built; a copy or move
    // would leave them counting in the old object.
    Popup::Handler Auf = MacheRueckruf<void(Popup&, const EventArgs&)>([this](Popup&, const EventArgs&) { ++Geoeffnet; });
    Popup::Handler Zu = MacheRueckruf<void(Popup&, const EventArgs&)>([this](Popup&, const EventArgs&) { ++Geschlossen; });

    Aufbau() {
        P->Haenge(Kind);
        P->SetValue(Popup::PlacementTargetProperty(), static_cast<UIElement*>(Ziel.get()));
        P->Opened.Hinzu(Auf);
        P->FuegeClosedHinzu(Zu);
        F.Layout();
    }
    // The child's rectangle as laid out, comparable with window coordinates; it is up to date only
    // after a layout.
    Rect KindLage() const { return Popup::Huelle(*Kind); }
};

TEST(PopupTest, AusserhalbEinesFenstersGeoeffnetOeffnetEsBeimErstenMessenImFenster) {
    Popupfenster f;
    auto p = std::make_shared<Popup>();
    p->Haenge(std::make_shared<Kasten>(40, 40));
    int geoeffnet = 0;
    p->Opened.Hinzu(MacheRueckruf<void(Popup&, const EventArgs&)>([&](Popup&, const EventArgs&) { ++geoeffnet; }));
    // With no window there is no layer to open in. The wish is kept and the measure is left
    // invalid, so that the next layout comes back to it.
    p->SetzeIsOpen(true);
    EXPECT_FALSE(p->IstAngezeigt());
    EXPECT_FALSE(p->IsMeasureValid());
    // Joining the tree does not open it yet; only the measure pass in Layout does.
    f.Inhalt->Setze(p, Rect{10, 10, 0, 0});
    EXPECT_FALSE(p->IstAngezeigt());
    f.Layout();
    EXPECT_TRUE(p->IstAngezeigt());
    EXPECT_EQ(f.Ebene().Anzahl(), 1);
    EXPECT_EQ(geoeffnet, 1);
    // The element itself takes no room and is never hit.
    EXPECT_EQ(p->DesiredSize().Width, 0);
    EXPECT_FALSE(p->HitTestCore(0, 0));
}

// An element that takes all the height it is offered.
class Fueller : public FrameworkElement {
    ORVANE_UI_TYP(Fueller, FrameworkElement)

protected:
    // Returning the offered height makes the limit set by the layer readable from RenderSize.
    Groesse MeasureOverride(double, double height) override { return Groesse{120, height}; }
};

// Placement in a 500 × 400 layer of a 120 × 60 child beside the target (100, 150, 80, 20),
// or a target moved to the given rectangle.
struct Lagefall {
    const char* Name;
    PlacementMode Art;
    Rect Ziel;
    double H, V;
    bool Rtl;
    // Expected before clamping, so it may lie outside the layer, as the −30 below does.
    Point Erwartet;
};

TEST(PopupTest, LageMitUmklappenJeArt) {
    const Rect mitte{100, 150, 80, 20};
    // Worked from the target's edges. Bottom: x 100 + 5, y 150 + 20 + 3 = 173. A target at y 360
    // would need 360 + 20 + 60 = 440 of 400, so the popup flips to 360 − 60 = 300. Right to left:
    // 180 − 120 − 5 = 55. Right of x 400 needs 600 of 500, so it flips to 400 − 120 = 280. Centre:
    // 100 + 40 − 60 + 1 = 81 and 150 + 10 − 30 + 2 = 132.
    const Lagefall faelle[] = {
        {"unten passt", PlacementMode::Bottom, mitte, 5, 3, false, {105, 173}},
        {"unten passt nicht, oben schon", PlacementMode::Bottom, {100, 360, 80, 20}, 0, 0, false, {100, 300}},
        // Room neither below nor above: below; the layer clamps it afterwards.
        {"unten ohne Platz", PlacementMode::Bottom, {100, 30, 80, 330}, 0, 0, false, {100, 360}},
        {"oben passt", PlacementMode::Top, mitte, 0, 4, false, {100, 86}},
        {"oben nur unten Platz", PlacementMode::Top, {100, 20, 80, 20}, 0, 0, false, {100, 40}},
        {"oben ohne Platz", PlacementMode::Top, {100, 30, 80, 330}, 0, 0, false, {100, -30}},
        // Right to left: right edges aligned, the offset subtracted.
        {"unten rechts nach links", PlacementMode::Bottom, mitte, 5, 0, true, {55, 170}},
        {"rechts passt", PlacementMode::Right, mitte, 2, 1, false, {182, 151}},
        {"rechts klappt nach links", PlacementMode::Right, {400, 150, 80, 20}, 0, 0, false, {280, 150}},
        {"rechts ohne Platz bleibt rechts", PlacementMode::Right, {60, 150, 380, 20}, 0, 0, false, {440, 150}},
        {"links passt", PlacementMode::Left, {300, 150, 80, 20}, 0, 0, false, {180, 150}},
        {"links passt nicht, rechts schon", PlacementMode::Left, {10, 150, 80, 20}, 0, 0, false, {90, 150}},
        {"rechts in rechts nach links", PlacementMode::Right, {300, 150, 80, 20}, 0, 0, true, {180, 150}},
        {"links in rechts nach links", PlacementMode::Left, mitte, 0, 0, true, {180, 150}},
        {"Mitte", PlacementMode::Center, mitte, 1, 2, false, {81, 132}},
        {"absolut", PlacementMode::Absolute, mitte, 7, 9, false, {7, 9}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        Aufbau a;
        // The target already sits on the board from Aufbau; it is taken off first because Setze
        // adds it as a child again.
        a.F.Inhalt->Entferne(a.Ziel.get());
        a.F.Inhalt->Setze(a.Ziel, fall.Ziel);
        a.F.Layout();
        a.P->SetValue(Popup::PlacementProperty(), fall.Art);
        a.P->SetValue(Popup::HorizontalOffsetProperty(), fall.H);
        a.P->SetValue(Popup::VerticalOffsetProperty(), fall.V);
        // The direction is set on the target, not on the popup: placement follows the element it
        // belongs to.
        if (fall.Rtl) a.Ziel->SetValue(FrameworkElement::FlowDirectionProperty(), FlowDirection::RightToLeft);
        // Asked without opening the popup, so no layer corrects the result.
        const Point p = a.P->Lage(500, 400, 120, 60);
        EXPECT_DOUBLE_EQ(p.X, fall.Erwartet.X);
        EXPECT_DOUBLE_EQ(p.Y, fall.Erwartet.Y);
    }
}

TEST(PopupTest, DieEbeneKlemmtUndEineAenderungPlatziertDasOffeneNeu) {
    Aufbau a;
    a.F.Inhalt->Entferne(a.Ziel.get());
    // Above the target there are only 30 units for a child of 60 and below it only 40, so the
    // popup stays below at y 360.
    a.F.Inhalt->Setze(a.Ziel, Rect{450, 30, 80, 330});
    a.P->SetzeIsOpen(true);
    a.F.Layout();
    // Below the target at y 360 and x 450 do not fit: clamped to the layer's edges.
    EXPECT_EQ(a.KindLage().X, 380);
    EXPECT_EQ(a.KindLage().Y, 340);
    a.P->SetValue(Popup::PlacementProperty(), PlacementMode::Absolute);
    a.P->SetValue(Popup::VerticalOffsetProperty(), 10.0);
    // A change while open has to invalidate the entry's arrangement; otherwise the next layout
    // could keep the old place.
    EXPECT_FALSE(a.P->Eintrag()->IsArrangeValid());
    a.F.Layout();
    EXPECT_EQ(a.KindLage().X, 0);
    EXPECT_EQ(a.KindLage().Y, 10);
}

TEST(PopupTest, HoechstgroesseNurNebenDemZielUndNurObenOderUnten) {
    Aufbau a;  // the target spans y 150 … 170 of 400: 230 below, 150 above
    a.P->SetValue(Popup::VerticalOffsetProperty(), 10.0);
    struct {
        PlacementMode Art;
        bool Neben;
        double Hoehe;
    } const faelle[] = {
        {PlacementMode::Bottom, false, 400}, {PlacementMode::Bottom, true, 220}, {PlacementMode::Top, true, 220},
        {PlacementMode::Right, true, 400},   {PlacementMode::Left, true, 400},   {PlacementMode::Center, true, 400},
        {PlacementMode::Absolute, true, 400},
    };
    for (const auto& fall : faelle) {
        a.P->SetValue(Popup::PlacementProperty(), fall.Art);
        a.P->SetValue(Popup::BleibtNebenZielProperty(), fall.Neben);
        const Groesse g = a.P->Hoechstgroesse(500, 400);
        EXPECT_EQ(g.Width, 500);
        EXPECT_EQ(g.Height, fall.Hoehe) << static_cast<int>(fall.Art);
    }
    // No room at all gives 0, never less.
    a.P->SetValue(Popup::PlacementProperty(), PlacementMode::Bottom);
    // An offset of 300 exceeds both sides: 230 − 300 and 150 − 300 are negative.
    a.P->SetValue(Popup::VerticalOffsetProperty(), 300.0);
    EXPECT_EQ(a.P->Hoechstgroesse(500, 400).Height, 0);
    // The layer measures the child with the limit.
    a.P->SetValue(Popup::VerticalOffsetProperty(), 0.0);
    auto fueller = std::make_shared<Fueller>();
    a.P->Haenge(fueller);
    a.P->SetzeIsOpen(true);
    a.F.Layout();
    // With the offset back at 0 the whole room below is offered: 400 − 170 = 230.
    EXPECT_EQ(fueller->RenderSize().Height, 230);
}

TEST(PopupTest, Das257steOverlayWirdGemeldetUndDasPopupBleibtZu) {
    Aufbau a;
    std::vector<std::shared_ptr<OverlayEintrag>> offen;
    // Fills the layer to its limit, so the popup's own entry is the one too many.
    for (int i = 0; i < OverlayEbene::Hoechstzahl; ++i) {
        offen.push_back(std::make_shared<OverlayEintrag>(a.Ziel.get()));
        a.F.Ebene().Oeffne(offen.back());
    }
    {
        // The failure is reported here and SetzeIsOpen returns normally. IsOpen has to fall back
        // to false, or the property would claim a popup that is not shown.
        Berichte berichte;
        a.P->SetzeIsOpen(true);
        ASSERT_EQ(berichte.Texte.size(), 1u);
        EXPECT_EQ(berichte.Texte[0], "Mehr als 256 Overlays sind gleichzeitig offen.");
        EXPECT_FALSE(a.P->IsOpen());
        EXPECT_FALSE(a.P->IstAngezeigt());
        EXPECT_EQ(a.Geoeffnet, 0);
    }
    {
        // With false the failure is still reported once, but it also reaches the caller as an
        // exception. The state afterwards is the same: closed.
        Berichte unbehandelt(false);
        EXPECT_EQ(Meldung<plattform::UngueltigeOperation>([&] { a.P->SetzeIsOpen(true); }),
                  "Mehr als 256 Overlays sind gleichzeitig offen.");
        EXPECT_EQ(unbehandelt.Texte.size(), 1u);
        EXPECT_FALSE(a.P->IsOpen());
    }
    // One free slot is enough. The single Opened counted below also shows that the two failed
    // attempts raised none and left nothing behind that blocks a later opening.
    a.F.Ebene().Schliesse(offen.back().get());
    a.P->SetzeIsOpen(true);
    EXPECT_TRUE(a.P->IstAngezeigt());
    EXPECT_EQ(a.Geoeffnet, 1);
}

TEST(PopupTest, SchliessenGibtDenFokusNurZurueckWennErNochImPopupWar) {
    Aufbau a;
    auto vorher = a.F.Inhalt->Setze(std::make_shared<Fokusfeld>(20, 20), Rect{0, 0, 20, 20});
    auto draussen = a.F.Inhalt->Setze(std::make_shared<Fokusfeld>(20, 20), Rect{30, 0, 20, 20});
    auto innen = std::make_shared<Fokusfeld>(50, 20);
    a.P->Haenge(innen);
    a.F.Layout();
    auto& v = *a.F.Verwaltung;
    // Both rounds use the same popup, so the second also shows that the element to return to is
    // taken afresh at each opening.
    for (bool wegGegangen : {false, true}) {
        SCOPED_TRACE(wegGegangen);
        // Must come before opening: this is the element that gets the focus back.
        ASSERT_TRUE(v.Fokussiere(vorher.get()));
        a.P->SetzeIsOpen(true);
        a.F.Layout();
        ASSERT_TRUE(v.Fokussiere(innen.get()));
        // Once the user has moved on, closing must not pull the focus away from the new element.
        if (wegGegangen) v.Fokussiere(draussen.get());
        a.P->SetzeIsOpen(false);
        EXPECT_EQ(v.Fokus(), wegGegangen ? draussen.get() : vorher.get());
    }
    EXPECT_EQ(a.Geoeffnet, 2);
    EXPECT_EQ(a.Geschlossen, 2);
}

TEST(PopupTest, LeichtesAbweisenNurOhneStaysOpen) {
    Aufbau a;
    int unten = 0;
    // Covers x 400 to 500 and y 0 to 100, well away from the child, which opens below the target
    // at (100, 170). A click at (450, 20) therefore hits only this box.
    auto darunter = a.F.Inhalt->Setze(std::make_shared<Kasten>(100, 100), Rect{400, 0, 100, 100});
    darunter->AddHandler(UIElement::PointerPressedEvent(),
                         UIElement::PointerPressedEvent()->NeuerHandler([&](OrvaneObject*, RoutedEventArgs&) { ++unten; }));
    a.P->SetzeIsOpen(true);
    a.F.Layout();
    // StaysOpen (the default): a press beside the child reaches the window and the popup stays.
    a.F.Klicke(450, 20);
    EXPECT_EQ(unten, 1);
    EXPECT_TRUE(a.P->IsOpen());
    // Changed while the popup is open, and it has to take effect without reopening.
    a.P->SetValue(Popup::StaysOpenProperty(), false);
    // Inside the child it stays open; outside the press is taken and closes it.
    a.F.Klicke(a.KindLage().X + 5, a.KindLage().Y + 5);
    EXPECT_TRUE(a.P->IsOpen());
    a.F.Klicke(450, 20);
    EXPECT_FALSE(a.P->IsOpen());
    EXPECT_FALSE(a.P->IstAngezeigt());
    EXPECT_EQ(unten, 1);
    EXPECT_EQ(a.Geschlossen, 1);
}

TEST(PopupTest, VerliertEsDenBaumSchliesstEsUndEinNeuesOeffnenNutztDenEintrag) {
    Aufbau a;
    // Held from before the first opening, so that the comparison at the end is against a living
    // object.
    auto eintrag = a.P->Eintrag();
    a.P->SetzeIsOpen(true);
    a.F.Layout();
    ASSERT_TRUE(a.P->IstAngezeigt());
    // Leaving the tree closes the popup fully: the property, the layer and the Closed event all
    // follow.
    a.F.Inhalt->Entferne(a.P.get());
    EXPECT_FALSE(a.P->IsOpen());
    EXPECT_EQ(a.F.Ebene().Anzahl(), 0);
    EXPECT_EQ(a.Geschlossen, 1);
    a.F.Inhalt->Setze(a.P, Rect{});
    a.P->SetzeIsOpen(true);
    // The same entry object is used again, not a new one for each opening.
    EXPECT_EQ(a.F.Ebene().Eintrag(0), eintrag.get());
}

TEST(PopupTest, HaengenUndDerEigeneRahmen) {
    Aufbau a;
    // A child with another parent is refused; the previous child stays.
    auto fremd = std::make_shared<Kasten>(10, 10);
    a.F.Inhalt->Setze(fremd, Rect{});
    // The refusal has to come before the old child is let go; otherwise the popup would end up
    // empty or its entry would disagree with Child.
    EXPECT_EQ(Meldung<plattform::UngueltigeOperation>([&] { a.P->Haenge(fremd); }), "Das Element hat schon ein Elternteil.");
    EXPECT_EQ(a.P->Child(), a.Kind);
    EXPECT_EQ(a.P->Eintrag()->Child(), a.Kind);
    a.P->Haenge(a.Kind);  // the same child again is no refusal

    // Deckend while open wraps the child at once in a frame with the window background and the
    // child's corners; switching it off unwraps it again.
    auto grund = std::make_shared<SolidColorBrush>(Color{0xFF, 1, 2, 3});
    auto ressourcen = std::make_shared<ResourceDictionary>();
    ressourcen->Setze(Fluent::Farben::FensterHintergrund(), std::shared_ptr<Brush>(grund));
    // The brush is placed on the board, an ancestor of the popup, so the frame has to find it by
    // resource lookup through the tree.
    a.F.Inhalt->SetzeResources(ressourcen);
    auto rand = std::make_shared<Border>();
    rand->SetValue(Border::CornerRadiusProperty(), CornerRadius{4, 4, 4, 4});
    a.P->Haenge(rand);
    a.P->SetzeIsOpen(true);
    a.P->SetValue(Popup::DeckendProperty(), true);
    ASSERT_NE(a.P->Rahmen(), nullptr);
    EXPECT_EQ(a.P->Eintrag()->Child().get(), a.P->Rahmen());
    EXPECT_EQ(a.P->Rahmen()->Child(), rand);
    // Compares pointers: the frame carries the resource's brush itself, not another one of equal
    // colour.
    EXPECT_EQ(a.P->Rahmen()->GetValue(Border::BackgroundProperty()), grund);
    EXPECT_EQ(a.P->Rahmen()->GetValue(Border::CornerRadiusProperty()).TopLeft, 4);
    a.P->SetValue(Popup::DeckendProperty(), false);
    EXPECT_EQ(a.P->Eintrag()->Child(), rand);
    // The frame object remains but has to release the child, since an element can have only one
    // parent.
    EXPECT_EQ(a.P->Rahmen()->Child(), nullptr);
    // FindName also searches the popup's child.
    rand->SetValue(FrameworkElement::NameProperty(), std::string("innen"));
    EXPECT_EQ(a.F.Inhalt->FindName("innen"), rand.get());
}

TEST(PopupTest, UngueltigeWerteWerdenAbgewiesen) {
    Popup p;
    // The cast makes a value that the enumeration does not accept; the property checks it because
    // the type alone does not.
    EXPECT_THROW(p.SetValue(Popup::PlacementProperty(), static_cast<PlacementMode>(6)), plattform::ArgumentFehler);
    for (double d : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(p.SetValue(Popup::HorizontalOffsetProperty(), d), plattform::ArgumentFehler);
        EXPECT_THROW(p.SetValue(Popup::VerticalOffsetProperty(), d), plattform::ArgumentFehler);
    }
    // The refused values left the default in place.
    EXPECT_EQ(p.HorizontalOffset(), 0);
    EXPECT_TRUE(p.StaysOpen());
    // Dismissal by an outside press is off as long as StaysOpen is true.
    EXPECT_FALSE(p.Eintrag()->Abweisbar);

    FlyoutBase f;
    EXPECT_THROW(f.SetValue(FlyoutBase::PlacementProperty(), static_cast<FlyoutPlacementMode>(6)), plattform::ArgumentFehler);
    EXPECT_FALSE(f.IsOpen());
    EXPECT_TRUE(FlyoutBase::IsOpenProperty()->NurLesbar());
    Kasten k;
    auto kontext = std::make_shared<FlyoutBase>();
    FlyoutBase::SetContextFlyout(&k, kontext);
    EXPECT_EQ(FlyoutBase::GetContextFlyout(&k), kontext);
    // Unlike an element without a flyout, a null element is an error.
    EXPECT_THROW(FlyoutBase::GetContextFlyout(nullptr), plattform::ArgumentFehler);
}

}  // namespace
}  // namespace orvane::ui
