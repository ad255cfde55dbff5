/*
 * Tests a selection model by replaying clicks with modifier keys and comparing both the resulting
 * selection and the reports it sends. The fixture supplies ten texts and turns each change report
 * into one string, so the number of strings is the number of notifications. Selections are listed
 * in the order in which items were chosen, not by index. The last test moves up to the Selector
 * control, where index, item and event have to stay in step while the source list changes.
 */
#include "ui/controls/Auswahlmodell.h"

#include <gtest/gtest.h>

#include "tests/ui/controls/Listenhilfen.h"
#include "ui/controls/BeobachtbareListe.h"
#include "ui/controls/Selector.h"

namespace orvane::ui {
namespace {

using M = ModifierKeys;
using test::Berichte;
using test::Texte;

// A model over ten texts with its reports as "+e2 e3 -e5".
struct Modell {
    std::vector<Inhalt> Elemente = Texte(10);
    // Both callbacks capture this and read Elemente when called. A copied Modell would still refer
    // to the original's items, so the fixture has to stay where it was created.
    Auswahlmodell A{[this] { return static_cast<int>(Elemente.size()); },
                    [this](int i) { return Elemente[static_cast<std::size_t>(i)]; }};
    std::vector<std::string> Berichte;
    Modell() {
        A.FuegeGeaendertHinzu([this](const std::vector<Inhalt>& hinzu, const std::vector<Inhalt>& weg) {
            std::string s;
            for (const auto& e : hinzu) s += (s.empty() ? "+" : " +") + test::Text(e);
            for (const auto& e : weg) s += (s.empty() ? "-" : " -") + test::Text(e);
            Berichte.push_back(s);
        });
    }
    std::string Auswahl() {
        std::string s;
        for (const auto& e : A.Auswahl()) s += (s.empty() ? "" : ",") + test::Text(e);
        return s;
    }
};

TEST(AuswahlmodellTest, ErweiterteBereicheUndEinEreignisJeVorgang) {
    Modell m;
    m.A.SetzeModus(SelectionMode::Extended);
    m.A.Klicke(2, M::None);
    m.A.Klicke(5, M::Shift);
    EXPECT_EQ(m.Auswahl(), "e2,e3,e4,e5");
    EXPECT_EQ(m.A.Anker, 2);
    m.A.Klicke(0, M::Shift);
    // The anchor stays at 2, so the second Shift click spans 0 to 2. e2 belongs to both ranges and
    // is missing from the report, which names just the differences.
    EXPECT_EQ(m.Berichte, (std::vector<std::string>{"+e2", "+e3 +e4 +e5", "+e0 +e1 -e3 -e4 -e5"}));
    EXPECT_EQ(m.A.Anker, 2);
    EXPECT_EQ(m.A.Aktuell, 0);

    // Control keeps the rest of the range; Control alone toggles.
    m.A.Klicke(7, M::Control);
    m.A.Klicke(1, M::Control);
    // Control adds e7 to e2, e0, e1 and then takes e1 out again.
    EXPECT_EQ(m.Auswahl(), "e2,e0,e7");
    m.Berichte.clear();
    m.A.Navigiere(9, M::Control);  // focus only
    EXPECT_TRUE(m.Berichte.empty());
    EXPECT_EQ(m.A.Aktuell, 9);
}

TEST(AuswahlmodellTest, EinzelnUndMehrfach) {
    Modell m;
    m.A.Klicke(3, M::None);
    m.A.Klicke(3, M::None);  // the only selected item again: nothing
    EXPECT_EQ(m.Berichte.size(), 1u);
    m.A.Klicke(3, M::Control);
    EXPECT_EQ(m.Auswahl(), "");
    m.A.AlleAuswaehlen();  // not in Single mode
    EXPECT_EQ(m.Auswahl(), "");

    m.A.SetzeModus(SelectionMode::Multiple);
    m.A.Klicke(4, M::None);
    m.A.Klicke(1, M::None);
    m.A.Klicke(6, M::None);
    m.A.Klicke(1, M::None);
    m.A.Klicke(1, M::None);
    // In this mode a plain click toggles. Item 1 is switched off and on again, so it moves behind
    // e6.
    EXPECT_EQ(m.Auswahl(), "e4,e6,e1");
    m.Berichte.clear();
    m.A.SetzeModus(SelectionMode::Single);
    // Single mode keeps the item chosen first and removes the others in one report.
    EXPECT_EQ(m.Auswahl(), "e4");
    EXPECT_EQ(m.Berichte, (std::vector<std::string>{"-e6 -e1"}));
    EXPECT_THROW(m.A.SetzeModus(static_cast<SelectionMode>(3)), plattform::BereichsFehler);
}

TEST(AuswahlmodellTest, WerfenderHandlerNimmtDenVorgangZurueck) {
    Modell m;
    m.A.SetzeModus(SelectionMode::Extended);
    m.A.Klicke(1, M::None);
    m.A.Klicke(3, M::Control);
    bool werfen = true;
    m.A.FuegeGeaendertHinzu([&](const std::vector<Inhalt>&, const std::vector<Inhalt>&) {
        if (werfen) throw plattform::UngueltigeOperation("nein");
    });
    {
        // This is the helper type from test, not the fixture's member of that name. While it
        // exists, the handler's error is collected in it instead of leaving Klicke.
        Berichte b;
        m.Berichte.clear();
        m.A.Klicke(5, M::Shift);
        EXPECT_EQ(b.Texte, (std::vector<std::string>{"nein"}));
    }
    // Selection, current item and anchor all return to their values from before the click.
    EXPECT_EQ(m.Auswahl(), "e1,e3");
    EXPECT_EQ(m.A.Aktuell, 3);
    EXPECT_EQ(m.A.Anker, 3);
    // Without a handler that takes it the failure propagates, still rolled back.
    EXPECT_THROW(m.A.Klicke(7, M::None), plattform::UngueltigeOperation);
    EXPECT_EQ(m.Auswahl(), "e1,e3");
    werfen = false;
    m.A.Leere();
    EXPECT_EQ(m.Auswahl(), "");
}

TEST(AuswahlmodellTest, GehoertDemAnlegendenThread) {
    Modell m;
    std::string meldung;
    // The exception has to be caught inside the thread, since one that escapes would end the
    // process. Joining first makes reading `meldung` afterwards free of a race.
    std::thread([&] {
        try {
            m.A.Klicke(1, M::None);
        } catch (const std::exception& e) {
            meldung = e.what();
        }
    }).join();
    EXPECT_EQ(meldung, "Das Auswahlmodell gehört dem Thread, der es angelegt hat.");
    EXPECT_THROW(Auswahlmodell(nullptr, [](int) { return Inhalt{}; }), plattform::ArgumentFehler);
}

TEST(SelectorTest, AuswahlFolgtDenElementen) {
    auto s = std::make_shared<Selector>();
    auto quelle = std::make_shared<BeobachtbareListe>(Texte(6));
    s->SetzeItemsSource(quelle);
    std::vector<std::string> ereignisse;
    s->AddHandler(Selector::SelectionChangedEvent(),
                  Selector::SelectionChangedEvent()->NeuerHandler([&](OrvaneObject* o, RoutedEventArgs& a) {
                      auto& e = static_cast<SelectionChangedEventArgs&>(a);
                      // the properties are complete before the event
                      ereignisse.push_back(std::to_string(static_cast<Selector*>(o)->SelectedIndex()) + ":" +
                                           std::to_string(e.AddedItems.size()) + "/" +
                                           std::to_string(e.RemovedItems.size()));
                  }));
    s->SetValue(Selector::SelectedIndexProperty(), 3);
    EXPECT_EQ(test::Text(s->SelectedItem()), "e3");
    quelle->Insert(0, "neu");
    // Inserting in front shifts the index from 3 to 4 while the item stays e3, so no event is
    // raised.
    EXPECT_EQ(s->SelectedIndex(), 4);
    EXPECT_EQ(test::Text(s->SelectedItem()), "e3");
    quelle->RemoveAt(4);
    EXPECT_EQ(s->SelectedIndex(), -1);
    EXPECT_TRUE(s->SelectedItem().Leer());

    s->SetValue(Selector::SelectedItemProperty(), Inhalt("e5"));
    // The list now reads neu, e0, e1, e2, e4, e5, which puts e5 at index 5.
    EXPECT_EQ(s->SelectedIndex(), 5);
    s->SetValue(Selector::SelectedIndexProperty(), s->Items().Count());  // out of range clears
    EXPECT_EQ(s->SelectedIndex(), -1);
    // An index equal to the count clears the selection, as does removing the selected item.
    // Anything below -1 is an error instead.
    EXPECT_EQ(ereignisse, (std::vector<std::string>{"3:1/0", "-1:0/1", "5:1/0", "-1:0/1"}));
    EXPECT_THROW(s->SetValue(Selector::SelectedIndexProperty(), -2), plattform::ArgumentFehler);
}

}  // namespace
}  // namespace orvane::ui
