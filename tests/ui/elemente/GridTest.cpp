#include "ui/elemente/Grid.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/attrappen/Fehlermeldung.h"
#include "tests/ui/elemente/Elementhilfen.h"

namespace orvane::ui {
namespace {

using attrappen::Meldung;
using test::Kasten;

std::shared_ptr<Kasten> Kind(Grid& g, double w, double h, int spalte = 0, int zeile = 0, int spanne = 1) {
    auto k = std::make_shared<Kasten>(w, h);
    Grid::Setze(k.get(), Grid::ColumnProperty(), spalte);
    Grid::Setze(k.get(), Grid::RowProperty(), zeile);
    Grid::Setze(k.get(), Grid::ColumnSpanProperty(), spanne);
    g.Children().Add(k);
    return k;
}

std::shared_ptr<ColumnDefinition> Spalte(Grid& g, GridLength l, double min = 0,
                                         double max = std::numeric_limits<double>::infinity()) {
    auto d = std::make_shared<ColumnDefinition>();
    d->Setze(l);
    d->SetzeMinimum(min);
    d->SetzeMaximum(max);
    g.ColumnDefinitions().Add(d);
    return d;
}

TEST(GridTest, SternspaltenTeilenNachGewichtUndGrenzen) {
    struct Fall {
        double gewicht1, min1, max1, gewicht2, max2;
        double erwartet1, erwartet2;
    };
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (const Fall& f : {Fall{1, 0, inf, 2, inf, 100, 200}, Fall{1, 150, inf, 2, inf, 150, 150},
                          Fall{1, 0, 50, 1, 50, 50, 50}}) {
        Grid g;
        auto a = Spalte(g, GridLength::Star(f.gewicht1), f.min1, f.max1);
        auto b = Spalte(g, GridLength::Star(f.gewicht2), 0, f.max2);
        g.Measure(300, 100);
        g.Arrange(0, 0, 300, 100);
        EXPECT_EQ(a->ActualSize(), f.erwartet1);
        EXPECT_EQ(b->ActualSize(), f.erwartet2);
        EXPECT_EQ(b->Offset(), f.erwartet1);
    }
}

TEST(GridTest, AutospalteWaechstMitSpannendemKindFesteNicht) {
    Grid g;
    auto autoSpalte = Spalte(g, GridLength::Auto());
    auto fest = Spalte(g, GridLength::Pixel(50));
    Kind(g, 80, 10);
    auto breit = Kind(g, 200, 10, 0, 0, 2);
    g.Measure(1000, 1000);
    g.Arrange(0, 0, 1000, 1000);
    EXPECT_EQ(autoSpalte->ActualSize(), 150);
    EXPECT_EQ(fest->ActualSize(), 50);
    EXPECT_EQ(breit->Lage().Width, 200);
    EXPECT_EQ(g.DesiredSize().Width, 200);
}

TEST(GridTest, OhneDefinitionenUeberlappenKinderUndSpalteWirdGeklemmt) {
    Grid g;
    auto a = Kind(g, 30, 70);
    auto b = Kind(g, 60, 20, 5);  // column 5 of a grid with one column
    g.Measure(500, 500);
    EXPECT_EQ(g.DesiredSize().Width, 60);
    EXPECT_EQ(g.DesiredSize().Height, 70);
    g.Arrange(0, 0, 500, 500);
    EXPECT_EQ(b->Lage(), (Rect{0, 0, 500, 500}));

    Grid zwei;
    Spalte(zwei, GridLength::Star(1));
    Spalte(zwei, GridLength::Star(1));
    auto c = Kind(zwei, 10, 10, 5, 0, 3);
    EXPECT_EQ(zwei.Zelle(c.get()).Spalte, 1);
    EXPECT_EQ(zwei.Zelle(c.get()).Spalten, 1);
}

TEST(GridTest, UnbegrenztGemesseneSterneBehaltenIhrenInhalt) {
    Grid g;
    auto a = Spalte(g, GridLength::Star(1));
    auto b = Spalte(g, GridLength::Star(1));
    Kind(g, 120, 10, 0);
    Kind(g, 20, 10, 1);
    g.Measure(std::numeric_limits<double>::infinity(), 100);
    EXPECT_EQ(g.DesiredSize().Width, 140);
    g.Arrange(0, 0, 200, 100);
    EXPECT_EQ(a->ActualSize(), 120);  // keeps its content
    EXPECT_EQ(b->ActualSize(), 80);   // the rest
}

TEST(GridTest, DefinitionenUndFehler) {
    Grid g;
    auto d = Spalte(g, GridLength::Pixel(40));
    g.Measure(100, 100);
    g.Arrange(0, 0, 100, 100);
    EXPECT_EQ(d->ActualSize(), 40);
    d->Setze(GridLength::Pixel(60));
    EXPECT_FALSE(g.IsMeasureValid());
    EXPECT_EQ(d->ActualSize(), 40);  // until the next arrangement

    Grid anderes;
    EXPECT_EQ(Meldung<plattform::UngueltigeOperation>([&] { anderes.ColumnDefinitions().Add(d); }),
              "Die Definition gehört schon zu einem Grid; zuerst dort entfernen.");
    EXPECT_THROW(anderes.ColumnDefinitions().Add(nullptr), plattform::ArgumentFehler);
    EXPECT_THROW(g.ColumnDefinitions().Item(1), plattform::BereichsFehler);
    EXPECT_THROW(Grid::Lies(nullptr, Grid::RowProperty()), plattform::ArgumentFehler);

    for (double schlecht : {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        try {
            GridLength::Star(schlecht);
            ADD_FAILURE();
        } catch (const plattform::ArgumentFehler& e) {
            EXPECT_EQ(e.Parameter(), "gewicht");
            if (schlecht == -1.0) {
                EXPECT_STREQ(e.what(), "Der Wert -1 ist keine gültige Länge (endlich, ≥ 0).");
            }
        }
    }
    EXPECT_THROW(GridLength::Pixel(-0.5), plattform::ArgumentFehler);
    auto k = std::make_shared<Kasten>();
    EXPECT_ANY_THROW(Grid::Setze(k.get(), Grid::RowSpanProperty(), 0));
    EXPECT_ANY_THROW(Grid::Setze(k.get(), Grid::ColumnProperty(), -1));

    DefinitionCollection<ColumnDefinition>::Enumerator it(g.ColumnDefinitions());
    EXPECT_TRUE(it.MoveNext());
    Spalte(g, GridLength::Auto());
    EXPECT_THROW(it.MoveNext(), plattform::UngueltigeOperation);
}

}  // namespace
}  // namespace orvane::ui
