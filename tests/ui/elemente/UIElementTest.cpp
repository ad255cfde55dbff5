/*
 * Checks size cleaning, scale rounding, dirty marking and routed events on small element trees.
 * The layout tests call Measure and Arrange directly and read the outcome back from the element.
 * The event tests share two routed events, one bubbling and one tunnelling; they attach handlers,
 * raise with arguments held on the stack and compare which handlers ran and in what order. Several
 * of them change the tree or the handler lists from inside a running handler, which pins down what
 * a raise keeps alive and when it lets go.
 */
#include "ui/elemente/UIElement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tests/attrappen/Fehlermeldung.h"
#include "tests/ui/elemente/Elementhilfen.h"
#include "ui/eingabe/EventManager.h"

namespace orvane::ui {
namespace {

using test::Berichte;
using test::Kasten;
using test::Knoten;

// Records the sizes measure passes on.
class Messer : public FrameworkElement {
    ORVANE_UI_TYP(Messer, FrameworkElement)

public:
    // Starts at -1, which no cleaned size can be, so a 0 read back proves that the measure pass
    // got here.
    Groesse Erhalten{-1, -1};
    Groesse Antwort;

protected:
    Groesse MeasureOverride(double w, double h) override {
        Erhalten = {w, h};
        return Antwort;
    }
};

TEST(UIElementTest, MessenSaeubertEingabeUndErgebnis) {
    Messer m;
    m.Measure(-5, NAN);
    EXPECT_EQ(m.Erhalten.Width, 0);
    EXPECT_EQ(m.Erhalten.Height, 0);
    Messer n;
    // Bad results instead of bad input: an infinite width and a negative height must both end as a
    // desired size of 0.
    n.Antwort = {std::numeric_limits<double>::infinity(), -1};
    n.Measure(100, 100);
    EXPECT_EQ(n.DesiredSize().Width, 0);  // the framework clamps to the available size first
    EXPECT_EQ(n.DesiredSize().Height, 0);
}

TEST(UIElementTest, AnordnenMitUnendlicherBreiteNimmtDenWunsch) {
    Kasten k(40, 30);
    k.SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
    k.Measure(100, 100);
    // An infinite slot offers no usable width, so the 40 from the measure pass is taken; that is
    // why Measure has to run first.
    k.Arrange(0, 0, std::numeric_limits<double>::infinity(), 30);
    EXPECT_EQ(k.Lage().Width, 40);
    Kasten weg(40, 30);
    weg.SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
    weg.Arrange(5, 5, 10, 10);
    EXPECT_EQ(weg.Lage(), (Rect{}));  // collapsed: stored, but not arranged
}

TEST(UIElementTest, SkalierungUndRundung) {
    Knoten k;
    // The scale is held between 0.25 and 16, while a negative or NaN value falls back to 1 instead
    // of the nearest limit. The 1.5 pair must stay last, because the rounding checks below work
    // with the scale it leaves set.
    for (auto [ein, aus] : std::vector<std::pair<double, double>>{{0.1, 0.25}, {100, 16}, {-1, 1}, {NAN, 1}, {1.5, 1.5}}) {
        k.SetValue(UIElement::SkalierungProperty(), ein);
        EXPECT_EQ(k.Skalierung(), aus) << ein;
    }
    const Rect r = k.Runde(1.3, 0, 10, 10);
    EXPECT_DOUBLE_EQ(r.X, 4.0 / 3.0);  // round(1.95) = 2, divided by 1.5
    k.SetValue(UIElement::UseLayoutRoundingProperty(), false);
    EXPECT_EQ(k.Runde(1.3, 0, 10, 10).X, 1.3);
}

TEST(UIElementTest, MarkierenSetztVorfahrenUndFordertEinBildAn) {
    auto wurzel = std::make_shared<Knoten>();
    auto mitte = std::make_shared<Knoten>();
    auto blatt = std::make_shared<Kasten>(10, 10);
    wurzel->AddVisualChild(mitte);
    mitte->AddVisualChild(blatt);
    wurzel->Measure(100, 100);
    wurzel->Arrange(0, 0, 100, 100);
    // The tree has to be clean here: marking an element that is already dirty asks for no frame,
    // so the counts below would prove nothing.
    ASSERT_TRUE(wurzel->IsMeasureValid() && wurzel->IsArrangeValid() && blatt->IsArrangeValid());
    int bilder = 0;
    // Subscribed after the layout pass, so that only requests caused by marking are counted.
    wurzel->FuegeBildAngefordertHinzu(MacheRueckruf<void()>([&] { ++bilder; }));
    // With false only the arrange state is lost, up through every ancestor; the root's measure
    // stays valid.
    blatt->Markiere(false);
    EXPECT_FALSE(wurzel->IsArrangeValid());
    EXPECT_FALSE(mitte->IsArrangeValid());
    EXPECT_TRUE(wurzel->IsMeasureValid());
    EXPECT_EQ(bilder, 1);
    blatt->Markiere(false);  // still dirty: no second request
    EXPECT_EQ(bilder, 1);
}

// The static registers the event once and keeps it alive, so the tests share one identity and the
// returned pointer stays valid between them.
const RoutedEvent* Klick() {
    static auto e = EventManager::Register<RoutedEventArgs>("Klick", RoutingStrategy::Bubble, &UIElement::Klasse());
    return e.get();
}
const RoutedEvent* VorKlick() {
    static auto e = EventManager::Register<RoutedEventArgs>("VorKlick", RoutingStrategy::Tunnel, &UIElement::Klasse());
    return e.get();
}

TEST(UIElementTest, TunnelBeginntAnDerWurzelBubbleAmBlatt) {
    auto wurzel = std::make_shared<Knoten>();
    auto blatt = std::make_shared<Knoten>();
    wurzel->AddVisualChild(blatt);
    std::string folge;
    // z is copied into the handler because the parameter is gone once merke returns; folge is
    // shared by reference so that all handlers write to one string.
    auto merke = [&](char z) { return MacheHandler<RoutedEventArgs>([&folge, z](OrvaneObject*, RoutedEventArgs&) { folge += z; }); };
    for (const RoutedEvent* e : {Klick(), VorKlick()}) {
        wurzel->AddHandler(e, merke('W'));
        blatt->AddHandler(e, merke('B'));
    }
    RoutedEventArgs vor(VorKlick());
    blatt->RaiseEvent(&vor);
    RoutedEventArgs nach(Klick());
    blatt->RaiseEvent(&nach);
    // The tunnelling raise gives W then B, the bubbling one B then W.
    EXPECT_EQ(folge, "WBBW");
    // The source is the element that raised, although the root's handler ran first.
    EXPECT_EQ(vor.Source, blatt.get());
}

TEST(UIElementTest, HandlerDoppeltEntfernenNimmtDenSpaeteren) {
    Knoten k;
    int n = 0;
    auto h = MacheHandler<RoutedEventArgs>([&](OrvaneObject*, RoutedEventArgs&) { ++n; });
    k.AddHandler(Klick(), h);
    k.AddHandler(Klick(), h, true);
    // One call removes one registration, the latest. The survivor is the first, which did not ask
    // for handled events.
    k.RemoveHandler(Klick(), h);
    ASSERT_EQ(k.Handler_()->size(), 1u);
    EXPECT_FALSE((*k.Handler_())[0].AuchBehandelte);
    // A handler added during the element's own turn is not called in that dispatch.
    k.AddHandler(Klick(), MacheHandler<RoutedEventArgs>([&](OrvaneObject* s, RoutedEventArgs&) {
        // Would add 100 if it ran during the dispatch that registers it, making n 101 instead of
        // 1.
        static_cast<UIElement*>(s)->AddHandler(Klick(), MacheHandler<RoutedEventArgs>([&](OrvaneObject*, RoutedEventArgs&) { n += 100; }));
    }));
    RoutedEventArgs a(Klick());
    k.RaiseEvent(&a);
    EXPECT_EQ(n, 1);
    // A handler for another argument type is refused when it is added, not when the event is
    // raised.
    EXPECT_THROW(k.AddHandler(Klick(), MacheHandler<RequestBringIntoViewEventArgs>([](OrvaneObject*, auto&) {})),
                 plattform::ArgumentFehler);
}

TEST(UIElementTest, SelbstAusloesenEndetBeiStufe64) {
    Knoten k;
    int tiefe = 0;
    // Each call raises the same event on the same element again, with fresh arguments.
    k.AddHandler(Klick(), MacheHandler<RoutedEventArgs>([&](OrvaneObject*, RoutedEventArgs&) {
        ++tiefe;
        RoutedEventArgs neu(Klick());
        k.RaiseEvent(&neu);
    }));
    Berichte berichte;
    RoutedEventArgs a(Klick());
    k.RaiseEvent(&a);
    // The outer raise is level 1, so the handler runs on levels 1 to 64 and the 65th raise is
    // dropped with a single report.
    EXPECT_EQ(tiefe, 64);
    ASSERT_EQ(berichte.Texte.size(), 1u);
    EXPECT_EQ(berichte.Texte[0],
              "RaiseEvent(UIElement.Klick) ist über 64 Stufen verschachtelt (ein Handler löst das Ereignis immer "
              "wieder aus); das weitere Auslösen entfällt.");
    // The nesting counter is balanced again: a fresh raise runs its handlers.
    tiefe = 0;
    k.RaiseEvent(&a);
    // A counter left above zero would reach the limit sooner and give fewer than 64 calls.
    EXPECT_EQ(tiefe, 64);
}

TEST(UIElementTest, RouteHaeltIhreElementeBisZumEnde) {
    auto wurzel = std::make_shared<Knoten>();
    auto mitte = std::make_shared<Knoten>();
    auto blatt = std::make_shared<Knoten>();
    wurzel->AddVisualChild(mitte);
    mitte->AddVisualChild(blatt);
    std::weak_ptr<Knoten> beobachtet = mitte;
    // From here the root's child list is the middle element's only owner.
    mitte.reset();
    // Bubbling starts at the leaf, so this removal happens before the middle element's turn.
    blatt->AddHandler(Klick(), MacheHandler<RoutedEventArgs>([&](OrvaneObject*, RoutedEventArgs&) {
        // Drops the middle element's last owner while the route still has to visit it.
        wurzel->RemoveVisualChild(wurzel->GetVisualChild(0));
    }));
    bool mitteGerufen = false;
    beobachtet.lock()->AddHandler(Klick(), MacheHandler<RoutedEventArgs>([&](OrvaneObject* s, RoutedEventArgs&) {
        // Reads from the sender, so the element itself must still exist, not just its handler.
        mitteGerufen = s->Besitzerthread() != 0;
    }));
    RoutedEventArgs a(Klick());
    blatt->RaiseEvent(&a);
    EXPECT_TRUE(mitteGerufen);
    EXPECT_TRUE(beobachtet.expired());  // released once the raise ended
    EXPECT_EQ(blatt->VisualParent(), nullptr);
    EXPECT_EQ(blatt->VererbungsEltern(), nullptr);  // the surviving leaf no longer points at it
}

TEST(UIElementTest, RouteUeberlebtDasEndeDerWurzelUndErsetzteHandlerlisten) {
    auto wurzel = std::make_shared<Knoten>();
    auto mitte = std::make_shared<Knoten>();
    auto blatt = std::make_shared<Knoten>();
    wurzel->AddVisualChild(mitte);
    mitte->AddVisualChild(blatt);
    std::weak_ptr<Knoten> beobachtet = wurzel;
    std::vector<std::string> gerufen;
    // Declared before h1 because the body has to name h1 to remove it; h1 forwards to whatever is
    // assigned here by the time of the raise.
    std::function<void(OrvaneObject*, RoutedEventArgs&)> erster;
    auto h1 = MacheHandler<RoutedEventArgs>([&](OrvaneObject* s, RoutedEventArgs& a) { erster(s, a); });
    erster = [&](OrvaneObject*, RoutedEventArgs&) {
        gerufen.push_back("blatt 1");
        // The leaf's own list is replaced during its turn, and the tree's last owner lets go.
        blatt->RemoveHandler(Klick(), h1);
        blatt->AddHandler(Klick(), MacheHandler<RoutedEventArgs>([&](OrvaneObject*, RoutedEventArgs&) {
            gerufen.push_back("blatt neu");
        }));
        mitte.reset();
        // The root had no other owner, and the middle element now has only the root, so from here
        // the running raise alone keeps both alive.
        wurzel.reset();
    };
    blatt->AddHandler(Klick(), h1);
    blatt->AddHandler(Klick(), MacheHandler<RoutedEventArgs>([&](OrvaneObject*, RoutedEventArgs&) {
        gerufen.push_back("blatt 2");
    }));
    mitte->AddHandler(Klick(), MacheHandler<RoutedEventArgs>([&](OrvaneObject*, RoutedEventArgs&) {
        gerufen.push_back("mitte");
    }));
    wurzel->AddHandler(Klick(), MacheHandler<RoutedEventArgs>([&](OrvaneObject*, RoutedEventArgs&) {
        gerufen.push_back("wurzel");
    }));
    RoutedEventArgs a(Klick());
    blatt->RaiseEvent(&a);
    // The leaf finishes the list it started with: "blatt 2" still runs and "blatt neu" does not.
    EXPECT_EQ(gerufen, (std::vector<std::string>{"blatt 1", "blatt 2", "mitte", "wurzel"}));
    EXPECT_TRUE(beobachtet.expired());  // released once the raise ended
}

// A lone handler taking any arguments runs on the route's short path; it must behave exactly
// like a typed one: lists replaced during the route, handled events, a failure reported once.
TEST(UIElementTest, EinzelnerAllgemeinerHandlerWieEinTypisierter) {
    using Macher = std::function<Handler(std::function<void(RoutedEventArgs&)>)>;
    // Both factories wrap the same body, so each check below applies to both kinds of handler.
    const std::vector<std::pair<const char*, Macher>> arten = {
        {"typisiert",
         [](std::function<void(RoutedEventArgs&)> f) {
             return MacheHandler<RoutedEventArgs>([f](OrvaneObject*, RoutedEventArgs& a) { f(a); });
         }},
        {"allgemein", [](std::function<void(RoutedEventArgs&)> f) {
             return Klick()->NeuerHandler([f](OrvaneObject*, RoutedEventArgs& a) { f(a); });
         }}};
    for (const auto& art : arten) {
        SCOPED_TRACE(art.first);
        const Macher& mache = art.second;
        auto wurzel = std::make_shared<Knoten>();
        auto mitte = std::make_shared<Knoten>();
        auto blatt = std::make_shared<Knoten>();
        wurzel->AddVisualChild(mitte);
        mitte->AddVisualChild(blatt);
        std::vector<std::string> gerufen;
        auto merke = [&](std::string text) { return mache([&gerufen, text](RoutedEventArgs&) { gerufen.push_back(text); }); };
        // Kept in a variable because removal needs the same handler that was added.
        const Handler alteMitte = merke("mitte");
        Handler blattHandler;
        blattHandler = mache([&](RoutedEventArgs& a) {
            gerufen.push_back("blatt");
            // From here on only handlers registered with true are called.
            a.Handled = true;
            // Both lists are replaced; the running handler's own one is freed only after the route.
            blatt->RemoveHandler(Klick(), std::exchange(blattHandler, nullptr));
            blatt->AddHandler(Klick(), merke("blatt neu"));
            mitte->RemoveHandler(Klick(), alteMitte);
            // The middle element has not had its turn yet, so its new list counts, unlike the
            // leaf's, whose turn is already running.
            mitte->AddHandler(Klick(), mache([&](RoutedEventArgs&) {
                                  gerufen.push_back("mitte neu");
                                  // The failure must be reported without ending the route: the
                                  // root still gets its turn.
                                  throw plattform::UngueltigeOperation("Mitte schlägt fehl.");
                              }),
                              true);
        });
        blatt->AddHandler(Klick(), blattHandler);
        mitte->AddHandler(Klick(), alteMitte);
        wurzel->AddHandler(Klick(), merke("wurzel"), true);
        Berichte berichte;
        RoutedEventArgs a(Klick());
        blatt->RaiseEvent(&a);
        EXPECT_EQ(gerufen, (std::vector<std::string>{"blatt", "mitte neu", "wurzel"}));
        gerufen.clear();
        RoutedEventArgs b(Klick());
        blatt->RaiseEvent(&b);
        // The second raise finds the replaced lists from its start, so the leaf's new handler now
        // runs as well.
        EXPECT_EQ(gerufen, (std::vector<std::string>{"blatt neu", "mitte neu", "wurzel"}));
        // One report for each of the two raises.
        EXPECT_EQ(berichte.Texte, (std::vector<std::string>{"Mitte schlägt fehl.", "Mitte schlägt fehl."}));
    }
}

}  // namespace
}  // namespace orvane::ui
