#include "ui/controls/ItemsControl.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/ui/controls/Listenhilfen.h"
#include "tests/ui/elemente/Elementhilfen.h"
#include "ui/controls/BeobachtbareListe.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/elemente/StackPanel.h"
#include "ui/kern/Dispatcher.h"

namespace orvane::ui {
namespace {

using test::Berichte;
using test::Notizen;
using test::Texte;

template <class F>
std::string Meldung(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

std::shared_ptr<ItemsControl> Gemessen(std::shared_ptr<ItemsControl> c) {
    c->Measure(400, 400);
    c->Arrange(0, 0, 400, 400);
    return c;
}

TEST(ItemCollectionTest, LokaleListeUndQuelleSchliessenSichAus) {
    auto c = std::make_shared<ItemsControl>();
    Notizen n;
    c->Items().FuegeCollectionChangedHinzu(n.Handler);
    c->Items().Clear();
    EXPECT_TRUE(n.Zeilen.empty());
    c->Items().Add("a");
    c->Items().Insert(0, "b");
    auto quelle = std::make_shared<BeobachtbareListe>(Texte(3));
    EXPECT_EQ(Meldung([&] { c->SetzeItemsSource(quelle); }),
              "Items ist nicht leer: vor dem Setzen von ItemsSource zuerst Items leeren.");
    EXPECT_EQ(c->GetValue(ItemsControl::ItemsSourceProperty()), nullptr);
    EXPECT_EQ(test::Folgetext(c->Items()), "b,a");

    c->Items().Clear();
    c->SetzeItemsSource(quelle);
    EXPECT_EQ(test::Folgetext(c->Items()), "e0,e1,e2");
    EXPECT_TRUE(c->Items().IsReadOnly());
    EXPECT_EQ(Meldung([&] { c->Items().Add("x"); }), "ItemsSource ist gesetzt: die Elemente sind nur lesbar.");
    EXPECT_EQ(n.Zeilen, (std::vector<std::string>{"Add@0", "Add@0", "Reset", "Reset"}));

    // Notices of the source pass through unchanged; clearing the source shows the empty local list.
    quelle->RemoveAt(1);
    c->SetzeItemsSource(nullptr);
    EXPECT_EQ(n.Zeilen.back(), "Reset");
    EXPECT_EQ(n.Zeilen[n.Zeilen.size() - 2], "Remove@1");
    EXPECT_EQ(c->Items().Count(), 0);
    EXPECT_THROW(c->Items().Item(0), plattform::BereichsFehler);
}

TEST(ItemCollectionTest, AufzaehlungBrichtNachJederAenderungAb) {
    auto c = std::make_shared<ItemsControl>();
    c->Items().Add("a");
    c->Items().Add("b");
    auto e = c->Items().GetEnumerator();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(test::Text(e.Current()), "a");
    c->Items().Add("c");
    EXPECT_EQ(Meldung([&] { e.MoveNext(); }), "Die Elemente wurden während der Aufzählung geändert.");
}

TEST(ItemCollectionTest, QuellenArtenUndLesefehler) {
    auto c = std::make_shared<ItemsControl>();
    auto fest = std::make_shared<test::FesteListe>(Texte(2));
    fest->Zaehlung = -5;
    c->SetzeItemsSource(fest);
    EXPECT_EQ(c->Items().Count(), 0);

    // A walk-only source is copied; its notices cannot arrive, so it stays as copied.
    auto folge = std::make_shared<test::Folge>(Texte(4));
    c->SetzeItemsSource(folge);
    folge->Elemente.pop_back();
    EXPECT_EQ(c->Items().Count(), 4);
    c->Items().Neuaufbau();
    EXPECT_EQ(c->Items().Count(), 3);

    // A failing read of an indexable source is reported and reads as empty when taken.
    class Kaputt : public test::FesteListe {
    public:
        Kaputt() : FesteListe(Texte(1)) {}
        Inhalt Item(int) const override { throw plattform::EinAusgabeFehler("weg"); }
    };
    Berichte b;
    c->SetzeItemsSource(std::make_shared<Kaputt>());
    EXPECT_TRUE(c->LiesElement(0).Leer());
    EXPECT_EQ(b.Texte, (std::vector<std::string>{"weg"}));
}

TEST(ItemCollectionTest, ArbeiterAenderungWirdGemeldetUndAufDemUiThreadNeuGelesen) {
    std::thread([] {
        auto d = Dispatcher::Erzeuge();
        {
            Berichte b;
            auto c = std::make_shared<ItemsControl>();
            auto quelle = std::make_shared<BeobachtbareListe>(Texte(2));
            c->SetzeItemsSource(quelle);
            Notizen n;
            c->Items().FuegeCollectionChangedHinzu(n.Handler);
            std::thread([&] {
                for (int i = 0; i < 100; ++i) quelle->Add("w");
            }).join();
            EXPECT_TRUE(n.Zeilen.empty());  // nothing delivered on the worker
            ASSERT_EQ(b.Texte.size(), 100u);
            EXPECT_NE(b.Texte[0].find("ItemsSource hat auf Thread "), std::string::npos);
            EXPECT_NE(b.Texte[0].find(" gemeldet; die Elemente werden auf dem Thread des Controls neu gelesen."),
                      std::string::npos);
            d->Abarbeiten();
            EXPECT_EQ(n.Zeilen.front(), "Reset");
            EXPECT_EQ(c->Items().Count(), 102);
        }
        d->Dispose();
    }).join();
}

TEST(ItemCollectionTest, LeserUndSchreiberLaufenOhneWettlauf) {
    // Run under the sanitizer builds: reads on this thread while a worker writes.
    auto quelle = std::make_shared<BeobachtbareListe>();
    std::thread schreiber([&] {
        for (int i = 0; i < 2000; ++i) {
            quelle->Add(i);
            if (i % 3 == 0) quelle->RemoveAt(0);
        }
    });
    int gesehen = 0;
    for (int i = 0; i < 2000; ++i) {
        const int n = quelle->Count();
        if (n > 0) {
            try {
                (void)quelle->Item(n - 1);
                ++gesehen;
            } catch (const plattform::BereichsFehler&) {
            }
        }
    }
    schreiber.join();
    EXPECT_EQ(quelle->Count(), 2000 - 667);
    (void)gesehen;
}

TEST(ItemCollectionTest, OhneControlMeldetSichDieWeiterleitungAb) {
    auto quelle = std::make_shared<BeobachtbareListe>(Texte(1));
    {
        auto c = std::make_shared<ItemsControl>();
        c->SetzeItemsSource(quelle);
        EXPECT_EQ(quelle->HandlerAnzahl(), 1u);
    }
    quelle->Add("x");
    EXPECT_EQ(quelle->HandlerAnzahl(), 0u);
}

TEST(ItemsControlTest, ContainerUndInkrementellesNachfuehren) {
    auto c = Gemessen(std::make_shared<ItemsControl>());
    auto* host = dynamic_cast<StackPanel*>(c->Host());
    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(c->HasItems());
    c->Items().Add("a");
    c->Items().Add("b");
    auto* erster = host->Children().Item(0);
    c->Items().Insert(1, "x");
    EXPECT_TRUE(c->HasItems());
    ASSERT_EQ(host->Children().Count(), 3);
    EXPECT_EQ(host->Children().Item(0), erster);  // kept, not rebuilt
    EXPECT_EQ(test::Text(c->Generator().ItemFromContainer(host->Children().Item(1))), "x");
    EXPECT_EQ(c->Generator().IndexFromContainer(host->Children().Item(2)), 2);
    auto* p = dynamic_cast<ContentPresenter*>(host->Children().Item(2));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(test::Text(p->GetValue(ContentPresenter::ContentProperty())), "b");

    // A removed container is cleared and no longer answers for the host.
    auto weg = std::static_pointer_cast<UIElement>(host->Children().Item(0)->shared_from_this());
    c->Items().RemoveAt(0);
    EXPECT_EQ(host->Children().Count(), 2);
    EXPECT_TRUE(c->Generator().ItemFromContainer(weg.get()).Leer());
    EXPECT_TRUE(weg->GetValue(ContentPresenter::ContentProperty()).Leer());

    // An element item already placed elsewhere is wrapped; a free one is its own container.
    auto frei = std::make_shared<test::Kasten>(5, 5);
    auto besetzt = std::make_shared<test::Kasten>(5, 5);
    auto anderswo = std::make_shared<StackPanel>();
    anderswo->FuegeHinzu(besetzt);
    c->Items().Add(Inhalt(std::static_pointer_cast<UIElement>(frei)));
    {
        Berichte b;  // the presenter cannot show an element that has a parent elsewhere
        c->Items().Add(Inhalt(std::static_pointer_cast<UIElement>(besetzt)));
    }
    EXPECT_EQ(host->Children().Item(2), frei.get());
    EXPECT_NE(host->Children().Item(3), besetzt.get());
    EXPECT_EQ(besetzt->VisualParent(), anderswo.get());
    c->Items().RemoveAt(3);  // its presenter could not show it

    // A new panel template replaces the host at the next measure.
    const auto altHost = host->shared_from_this();
    c->SetValue(ItemsControl::ItemsPanelProperty(),
                std::make_shared<const ItemsPanelTemplate>([] { return std::make_shared<StackPanel>(); }));
    Gemessen(c);
    EXPECT_NE(c->Host(), host);
    EXPECT_EQ(c->Host()->Children().Count(), 3);
    EXPECT_EQ(ItemsControl::ItemsControlFromItemContainer(c->Host()->Children().Item(0)), c.get());
}

TEST(ItemsControlTest, HundertTausendUndEinsElementeMeldenDenDeckelEinmal) {
    // Light containers keep 100,000 of them quick under the sanitizers.
    class Leicht : public ItemsControl {
    public:
        std::shared_ptr<UIElement> GetContainerForItemOverride() override { return std::make_shared<test::Knoten>(); }
    };
    Berichte b;
    auto c = std::make_shared<Leicht>();
    c->SetzeItemsSource(std::make_shared<test::FesteListe>(Texte(100'001)));
    Gemessen(c);
    EXPECT_EQ(c->Host()->Children().Count(), 100'000);
    c->Items().Neuaufbau();
    EXPECT_EQ(b.Texte, (std::vector<std::string>{
                           "100001 Elemente in einem nicht virtualisierenden Panel: gezeigt werden die ersten 100000. "
                           "Für grosse Listen ein VirtualizingStackPanel als ItemsPanel nehmen."}));
}

TEST(ItemsControlTest, ImmerWiederGeaenderteElementeEndenNachAchtRunden) {
    class Unruhig : public ItemsControl {
    public:
        int Runden = 0;
        void PrepareContainerForItemOverride(UIElement& c, const Inhalt& e) override {
            ItemsControl::PrepareContainerForItemOverride(c, e);
            if (VorbereitungsIndex() == 0 && Runden++ < 1000) Items().Add("neu");
        }
    };
    Berichte b;
    auto c = std::make_shared<Unruhig>();
    Gemessen(c);
    c->Runden = 0;
    c->Items().Add("a");
    EXPECT_EQ(b.Texte, (std::vector<std::string>{
                           "Die Elemente ändern sich bei jedem Nachführen der Container erneut; der Rest entfällt."}));
}

}  // namespace
}  // namespace orvane::ui
