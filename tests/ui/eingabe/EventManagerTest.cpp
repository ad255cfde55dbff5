/*
 * Checks how routed events are registered, how class handlers are stored and how the typed checks
 * guard a call. An event is registered under a name and an owner class, and the returned object
 * then serves as the key for class handlers and builds, checks and calls handlers of its own
 * argument type. The tests use small local types and different event names, so that their
 * registrations do not collide.
 */
#include "ui/eingabe/EventManager.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "ui/kern/BereichsWertFehler.h"
#include "tests/attrappen/Fehlermeldung.h"

namespace orvane::ui {
namespace {

// A local root type that stands in for an element; the macro supplies the Klasse() used as the
// owner of events.
struct UIElement {
    ORVANE_UI_WURZELTYP(UIElement)
};
// A derived type, needed to show that an owner is compared by its exact class and not by its base.
struct Knopf : UIElement {
    ORVANE_UI_TYP(Knopf, UIElement)
};

// An argument type of its own, so that handlers and arguments of plain RoutedEventArgs can be told
// apart from fitting ones.
struct ZeigerArgs : RoutedEventArgs {
    using RoutedEventArgs::RoutedEventArgs;
    int Taste = 0;
};

using attrappen::Meldung;

// Name and owner together must be unique. The strategy is not part of the key, so asking for
// Direct instead of Bubble is still a duplicate; another owner or another spelling of the name,
// even just in case, is a new event.
TEST(EventManagerTest, ZweiteRegistrierungDesBesitzersScheitert) {
    auto e = EventManager::Register<ZeigerArgs>("PointerPressed", RoutingStrategy::Bubble, &UIElement::Klasse());
    EXPECT_EQ(e->ToString(), "UIElement.PointerPressed");
    EXPECT_FALSE(e->Lebenszyklus());
    EXPECT_EQ(Meldung([] {
                  EventManager::Register<ZeigerArgs>("PointerPressed", RoutingStrategy::Direct, &UIElement::Klasse());
              }),
              "Das Ereignis „PointerPressed“ ist für UIElement bereits registriert.");
    EXPECT_NO_THROW(EventManager::Register<ZeigerArgs>("PointerPressed", RoutingStrategy::Bubble, &Knopf::Klasse()));
    EXPECT_NO_THROW(EventManager::Register<ZeigerArgs>("pointerpressed", RoutingStrategy::Bubble, &UIElement::Klasse()));
}

// Arguments are checked at registration, and the error for a bad name also tells which parameter
// was wrong.
TEST(EventManagerTest, FalscheArgumente) {
    // The strategies have the values 0 to 2, so 3 is the first value outside the range; the loop
    // that follows shows that the whole range is accepted.
    EXPECT_EQ(Meldung([] { EventManager::Register<RoutedEventArgs>("A", static_cast<RoutingStrategy>(3), &UIElement::Klasse()); }),
              "Unbekannte Strategie.");
    for (int s = 0; s <= 2; ++s)
        EXPECT_NO_THROW(EventManager::Register<RoutedEventArgs>("S" + std::to_string(s), static_cast<RoutingStrategy>(s),
                                                                &UIElement::Klasse()));
    for (const char* name : {"", "  "}) {
        try {
            EventManager::Register<RoutedEventArgs>(name, RoutingStrategy::Direct, &UIElement::Klasse());
            ADD_FAILURE();
        } catch (const plattform::ArgumentFehler& f) {
            EXPECT_EQ(f.Parameter(), "name");
        }
    }
    // An event needs an owner class, and event arguments need an event.
    EXPECT_THROW(EventManager::Register<RoutedEventArgs>("B", RoutingStrategy::Direct, nullptr), plattform::ArgumentFehler);
    EXPECT_THROW(RoutedEventArgs(nullptr), plattform::ArgumentFehler);
}

// The handler list is a snapshot behind a shared pointer. Registering puts a new list in place and
// leaves a list that a caller already holds as it was, so a caller can walk its list while others
// register.
TEST(EventManagerTest, KlassenHandlerInReihenfolgeUndLeeresTeilfeld) {
    auto e = EventManager::Register<ZeigerArgs>("KeyDown", RoutingStrategy::Bubble, &UIElement::Klasse());
    auto leer = EventManager::KlassenHandlerVon(e.get());
    EXPECT_TRUE(leer->empty());
    // Equal shared pointers mean the same list object: asking twice with no registration in
    // between does not make a new one.
    EXPECT_EQ(EventManager::KlassenHandlerVon(e.get()), leer);
    int gerufen = 0;
    // Adds Taste and not 1, so the sum shows both that the handler ran and that it saw the right
    // arguments.
    auto h = MacheHandler<ZeigerArgs>([&](OrvaneObject*, ZeigerArgs& a) { gerufen += a.Taste; });
    EventManager::RegisterClassHandler(&Knopf::Klasse(), e.get(), h);
    // The same handler may be registered twice; both entries stay, in order, and differ in
    // AuchBehandelte.
    EventManager::RegisterClassHandler(&Knopf::Klasse(), e.get(), h, true);
    auto liste = EventManager::KlassenHandlerVon(e.get());
    // Must stop the test on failure, since the next checks index into the list.
    ASSERT_EQ(liste->size(), 2u);
    EXPECT_EQ((*liste)[0].Klasse, &Knopf::Klasse());
    EXPECT_FALSE((*liste)[0].AuchBehandelte);
    EXPECT_TRUE((*liste)[1].AuchBehandelte);
    EXPECT_EQ(leer->size(), 0u);  // the old snapshot is unchanged
    EXPECT_EQ((*liste)[1].Text(), "KlassenHandler { Klasse = orvane::ui::Knopf, Handler = RoutedEventHandler, AuchBehandelte = True }");
    EXPECT_EQ(KlassenHandler{}.Text(), "KlassenHandler { Klasse = , Handler = , AuchBehandelte = False }");
    ZeigerArgs args(e.get());
    args.Taste = 3;
    // Rufe calls a handler directly, without a route, so both entries run: 3 + 3 = 6.
    for (const auto& k : *liste) e->Rufe(k.Handler, nullptr, args);
    EXPECT_EQ(gerufen, 6);
    EXPECT_THROW(EventManager::RegisterClassHandler(nullptr, e.get(), h), plattform::ArgumentFehler);
    EXPECT_THROW(EventManager::RegisterClassHandler(&Knopf::Klasse(), e.get(), nullptr), plattform::ArgumentFehler);
    // A handler of another argument type would fail at every call: refused as an element refuses it.
    const auto fremd = MacheHandler<RoutedEventArgs>([](OrvaneObject*, RoutedEventArgs&) {});
    try {
        EventManager::RegisterClassHandler(&Knopf::Klasse(), e.get(), fremd);
        ADD_FAILURE() << "angenommen";
    } catch (const plattform::ArgumentFehler& f) {
        EXPECT_EQ(std::string(f.what()), "Der Handler passt nicht zum Ereignis " + e->ToString() + ".");
        EXPECT_EQ(f.Parameter(), "handler");
    }
    // The three refused registrations have left the list as it was.
    EXPECT_EQ(EventManager::KlassenHandlerVon(e.get())->size(), 2u);
}

// An event accepts just handlers and arguments of its own type. PasstHandler and PasstArgs answer
// this without an exception, while Rufe throws if the types do not fit.
TEST(EventManagerTest, TypisiertePruefungen) {
    auto e = EventManager::Register<ZeigerArgs>("Zeiger", RoutingStrategy::Tunnel, &UIElement::Klasse());
    auto passend = MacheHandler<ZeigerArgs>([](OrvaneObject*, ZeigerArgs&) {});
    auto fremd = MacheHandler<RoutedEventArgs>([](OrvaneObject*, RoutedEventArgs&) {});
    EXPECT_TRUE(e->PasstHandler(passend));
    EXPECT_FALSE(e->PasstHandler(fremd));
    ZeigerArgs z(e.get());
    RoutedEventArgs basis(e.get());
    EXPECT_TRUE(e->PasstArgs(z));
    // The arguments belong to the right event but have the base type, so the type decides and not
    // the event they carry.
    EXPECT_FALSE(e->PasstArgs(basis));
    int allgemein = 0;
    // NeuerHandler wraps a function on the base arguments into a handler of the event's own type,
    // so code that does not know ZeigerArgs can still hook the event. The result 1 means one call
    // with Handled not set.
    auto weiter = e->NeuerHandler([&](OrvaneObject*, RoutedEventArgs& a) { allgemein += a.Handled ? 10 : 1; });
    EXPECT_TRUE(e->PasstHandler(weiter));
    e->Rufe(weiter, nullptr, z);
    EXPECT_EQ(allgemein, 1);
    // One case has the wrong handler with fitting arguments, the next a fitting handler with the
    // wrong arguments; each is caught by itself.
    EXPECT_THROW(e->Rufe(fremd, nullptr, z), std::bad_cast);
    EXPECT_THROW(e->Rufe(passend, nullptr, basis), std::bad_cast);
}

}  // namespace
}  // namespace orvane::ui
