/*
 * Checks the published theme keys and the way an element finds the resource behind one. The first
 * test fixes the order, number and identity of the keys. The others follow a lookup from an
 * element through its ancestors, or from a popup through its opener, until the theme answers. Keys
 * are compared by pointer, so the tests use the published objects and create new ones only where a
 * key has to be unknown to the theme.
 */
#include "ui/theme/ThemeFarben.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/attrappen/Fehlermeldung.h"
#include "tests/ui/elemente/Elementhilfen.h"
#include "ui/elemente/Fensterwurzel.h"
#include "ui/elemente/OverlayEbene.h"
#include "ui/elemente/OverlayEintrag.h"
#include "ui/theme/ThemeMasse.h"

namespace orvane::ui {
namespace {

using attrappen::Meldung;
using test::Knoten;

TEST(ThemeFarbenTest, SchluesselEntstehenEinmalInListenfolge) {
    const auto& farben = ThemeFarben::Alle();
    ASSERT_EQ(farben.size(), 176u);
    EXPECT_EQ(farben[0]->Name(), "Theme.Hinzugefuegt");
    EXPECT_EQ(farben[7]->Name(), "Theme.AndockLeiste");
    EXPECT_EQ(farben[8].get(), ThemeFarben::AssistentKreise().get());
    EXPECT_EQ(farben[9]->Name(), "Theme.ChipFlaeche");
    EXPECT_EQ(farben[142]->Name(), "Theme.LeisteGriff");
    // The palette keys fill the end of the list: 143 keys stand before them, and positions 143 to
    // 175 hold the remaining 33. A key added further up shifts every position after it.
    EXPECT_EQ(farben[143]->Name(), "Fluent.TextPrimaer");
    EXPECT_EQ(farben[175]->Name(), "Fluent.KnopfFlaeche");
    // The palette keys are republished, not created again.
    EXPECT_EQ(ThemeFarben::Akzent().get(), Fluent::Farben::Akzent().get());
    EXPECT_EQ(farben[143].get(), Fluent::Farben::TextPrimaer().get());

    const auto& masse = ThemeMasse::Alle();
    ASSERT_EQ(masse.size(), 130u);
    EXPECT_EQ(masse[0]->Name(), "Theme.CodeSchriftfamilie");
    EXPECT_EQ(masse[1].get(), ThemeMasse::CodeSchriftgroesse().get());
    EXPECT_EQ(masse[64]->Name(), "Theme.AndockReiterRadius");
    EXPECT_EQ(masse[129]->Name(), "Theme.ZeitfeldKnopfSymbol");

    std::set<std::string> namen;
    for (const auto& k : farben) namen.insert(k->Name());
    for (const auto& k : masse) namen.insert(k->Name());
    // A set drops duplicates, so 176 colours and 130 measures give 306 names only if no name
    // occurs twice, within a list or across both.
    EXPECT_EQ(namen.size(), 306u) << "every key has its own name";

    // A name made only of white space is refused just like a missing one.
    EXPECT_EQ(Meldung<plattform::ArgumentFehler>([] { RessourcenSchluessel<double>::Neu(" \t"); }),
              "Ein Schlüssel braucht einen Namen.");
}

TEST(ThemeFarbenTest, EinElementOhneBaumFindetJedenSchluesselDesHellenThemes) {
    // This element has no parent, no resources and no theme of its own, so what it finds comes
    // from the light theme used as fallback.
    Knoten frei;
    std::any wert;
    std::set<std::string> fehlend;
    for (const auto* liste : {&ThemeFarben::Alle(), &ThemeMasse::Alle()})
        for (const auto& k : *liste)
            if (!frei.TryFindResourceAllgemein(k.get(), wert)) fehlend.insert(k->Name());
    // Written by no group of the Fluent kind.
    EXPECT_EQ(fehlend, (std::set<std::string>{"Theme.TextGedrueckt", "Theme.GriffRand", "Theme.CodeSchriftfamilie",
                                              "Theme.CodeSchriftgroesse"}));

    // Both keys are one object, so both lookups must return the very same brush and not merely an
    // equal one.
    std::shared_ptr<Brush> ueberTheme, ueberPalette;
    ASSERT_TRUE(frei.TryFindResource(ThemeFarben::Akzent(), ueberTheme));
    ASSERT_TRUE(frei.TryFindResource(Fluent::Farben::Akzent(), ueberPalette));
    EXPECT_EQ(ueberTheme.get(), ueberPalette.get());

    // Starts with a real brush, so the null afterwards proves that the lookup wrote to it. A
    // stored null counts as found and must not be confused with a missing key.
    std::shared_ptr<Brush> fokus = Fluent::Pinsel(0xFF000000);
    EXPECT_TRUE(frei.TryFindResource(ThemeFarben::FeldRandFokus(), fokus));
    EXPECT_EQ(fokus, nullptr) << "stored, with a null value";

    // Keys compare by identity: the same name is another key.
    auto namensvetter = RessourcenSchluessel<std::shared_ptr<Brush>>::Neu("Theme.Trennlinie");
    std::shared_ptr<Brush> p;
    EXPECT_FALSE(frei.TryFindResource(namensvetter, p));
    EXPECT_FALSE(frei.TryFindResource(ThemeFarben::TextGedrueckt(), p));
    EXPECT_EQ(Meldung<plattform::ArgumentFehler>([&] { frei.TryFindResource(Pinselschluessel{}, p); }),
              "Der Wert darf nicht null sein.");

    // An element's own theme is asked instead of the light one, also by its children.
    auto eltern = std::make_shared<Knoten>();
    auto kind = std::make_shared<Knoten>();
    eltern->AddVisualChild(kind);
    // The theme is set on the parent only. The child has to reach it through the tree, and the
    // expected brush is read straight from the dark dictionary for comparison.
    auto dunkel = Fluent::Baue(true, std::nullopt, Fluent::Standardschrift);
    eltern->SetValue(FrameworkElement::ThemeProperty(), dunkel);
    std::shared_ptr<Brush> erwartet;
    dunkel->Ressourcen().TryGet(ThemeFarben::Akzent(), erwartet);
    ASSERT_TRUE(kind->TryFindResource(ThemeFarben::Akzent(), p));
    EXPECT_EQ(p, erwartet);
}

TEST(ThemeFarbenTest, EinPopupKindFindetDieRessourceDesOeffnendenElements) {
    auto schluessel = RessourcenSchluessel<double>::Neu("Abstand");
    auto inhalt = std::make_shared<Knoten>();
    auto woerter = std::make_shared<ResourceDictionary>();
    woerter->Setze(schluessel, 7.0);
    auto oeffner = std::make_shared<Knoten>();
    oeffner->SetzeResources(woerter);
    // The value hangs on the opener, which is a child of the window's content. The popup's child
    // is not below it in the visual tree, so only the step from the entry to its owner can lead
    // there.
    inhalt->AddVisualChild(oeffner);
    auto wurzel = std::make_shared<Fensterwurzel>(inhalt);

    auto eintrag = std::make_shared<OverlayEintrag>(oeffner.get());
    auto kind = std::make_shared<Knoten>();
    eintrag->SetChild(kind);
    wurzel->Ebene().Oeffne(eintrag);
    // The entry's visual parent is the layer, yet the lookup below goes to the opener instead.
    // This line makes sure that the two paths really differ.
    ASSERT_EQ(eintrag->VisualParent(), &wurzel->Ebene());

    double wert = 0;
    EXPECT_TRUE(kind->TryFindResource(schluessel, wert));
    EXPECT_EQ(wert, 7);
    // The layer itself is not on the way: a resource there is not seen from the popup.
    auto ebenenWoerter = std::make_shared<ResourceDictionary>();
    auto nurEbene = RessourcenSchluessel<double>::Neu("NurEbene");
    ebenenWoerter->Setze(nurEbene, 1.0);
    wurzel->Ebene().SetzeResources(ebenenWoerter);
    EXPECT_FALSE(kind->TryFindResource(nurEbene, wert));
    // The entry was created with a plain pointer to the opener, so it is closed here while the
    // opener still exists.
    wurzel->Ebene().SchliesseAlle();
}

TEST(ThemeFarbenTest, DieSucheEndetNach1024ElementenUndFragtDannDasTheme) {
    // A visual tree is at most 1024 deep; popups opened from popups chain further: each link is
    // an element and the overlay entry that holds it, owned by the element before.
    auto schluessel = RessourcenSchluessel<double>::Neu("Tief");
    std::vector<std::shared_ptr<Knoten>> elemente{std::make_shared<Knoten>()};
    std::vector<std::shared_ptr<OverlayEintrag>> eintraege;
    // Starts with one element and adds two links per turn, so the total runs 1, 3, 5 and passes
    // 1100 at 1101: 551 elements and 550 entries.
    while (elemente.size() + eintraege.size() < 1100) {
        eintraege.push_back(std::make_shared<OverlayEintrag>(elemente.back().get()));
        elemente.push_back(std::make_shared<Knoten>());
        eintraege.back()->SetChild(elemente.back());
    }
    // Walk positions counted from the leaf (1): element i is at 1101 - 2 i, entry j at 1100 - 2 j.
    auto legeAb = [&](FrameworkElement& e, double wert) {
        auto w = std::make_shared<ResourceDictionary>();
        w->Setze(schluessel, wert);
        e.SetzeResources(w);
    };
    // The leaf is element 550, at position 1101 - 2 * 550 = 1. The search counts the element it
    // starts from.
    const auto& blatt = *elemente.back();
    ASSERT_EQ(elemente.size(), 551u);
    double wert = 0;
    legeAb(*elemente[0], 1);  // position 1101
    EXPECT_FALSE(blatt.TryFindResource(schluessel, wert));
    // Entry 38 is at 1100 - 2 * 38 = 1024, still inside the limit. The value 2 also shows that the
    // answer does not come from element 0, which holds 1.
    legeAb(*eintraege[38], 2);  // position 1024, the last one asked
    EXPECT_TRUE(blatt.TryFindResource(schluessel, wert));
    EXPECT_EQ(wert, 2);
    // Removed first, because a value at position 1024 would answer the search before the one at
    // 1025 could be tested.
    eintraege[38]->SetzeResources(nullptr);
    legeAb(*elemente[38], 3);  // position 1025
    EXPECT_FALSE(blatt.TryFindResource(schluessel, wert));
    // Reaching the limit ends only the walk through the elements. The theme is still asked
    // afterwards, so the button height is found from the same leaf.
    double hoehe = 0;
    EXPECT_TRUE(blatt.TryFindResource(ThemeMasse::Schaltflaechenhoehe(), hoehe));
    EXPECT_EQ(hoehe, 32);
}

}  // namespace
}  // namespace orvane::ui
