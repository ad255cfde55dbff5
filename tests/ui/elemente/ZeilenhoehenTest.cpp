/*
 * Checks a list of row heights in which measured rows keep their own height and the others count
 * with an estimate: the mean of the measured heights, or the base height while there are none. One
 * changed measurement can therefore move offsets all over the list, so the tests alternate Setze
 * with reads of Oben and IndexBei.
 */
#include "ui/elemente/Zeilenhoehen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::ui {
namespace {

Zeilenhoehen Liste(int anzahl, double grund) {
    Zeilenhoehen z;
    z.SetzeAnzahl(anzahl);
    z.SetzeGrundhoehe(grund);
    return z;
}

TEST(ZeilenhoehenTest, OhneMessungGleichHoch) {
    auto z = Liste(100, 20);
    EXPECT_EQ(z.Oben(10), 200);
    EXPECT_EQ(z.IndexBei(399), 19);
    EXPECT_EQ(z.IndexBei(-5), 0);
    EXPECT_EQ(z.IndexBei(1e9), 99);
    EXPECT_EQ(Liste(0, 20).IndexBei(0), -1);
}

TEST(ZeilenhoehenTest, EineMessungSchaetztAlleAnderen) {
    auto z = Liste(100, 20);
    z.Setze(5, 40);
    EXPECT_EQ(z.Schaetzung(), 40);
    EXPECT_EQ(z.Oben(5), 200);
    EXPECT_EQ(z.Oben(6), 240);
    EXPECT_EQ(z.Hoehe(5), 40);
    EXPECT_EQ(z.Hoehe(50), 40);
    // A row owns its top edge but not its bottom one: row 5 covers 200 up to, but excluding, 240.
    EXPECT_EQ(z.IndexBei(239), 5);
    EXPECT_EQ(z.IndexBei(240), 6);
    // Back to the base height: the deviation goes, the row stays measured.
    z.Setze(5, 20);
    EXPECT_EQ(z.Schaetzung(), 20);
    EXPECT_EQ(z.Oben(6), 120);
}

TEST(ZeilenhoehenTest, BereicheVerschmelzen) {
    auto z = Liste(10, 20);
    z.Setze(3, 20);
    z.Setze(5, 20);
    // Row 4 closes the gap between rows 3 and 5, leaving one range with index 0.
    z.Setze(4, 20);
    EXPECT_EQ(z.BereichBei(3), 0);
    EXPECT_EQ(z.BereichBei(5), 0);
    EXPECT_EQ(z.BereichBei(6), -1);
    EXPECT_EQ(z.GemesseneVor(10), 3);
    z.Setze(4, 20);
    EXPECT_EQ(z.GemesseneVor(10), 3);
}

TEST(ZeilenhoehenTest, UngueltigeHoehenZaehlenAlsNull) {
    for (double h : {-5.0, std::numeric_limits<double>::quiet_NaN()}) {
        auto z = Liste(10, 20);
        z.Setze(2, h);
        EXPECT_EQ(z.Hoehe(2), 0);
        EXPECT_EQ(z.Oben(3), 0);  // rows 0 and 1 are estimated at 0 as well
    }
    auto z = Liste(10, 20);
    z.Setze(-1, 5);
    z.Setze(10, 5);
    EXPECT_EQ(z.GemesseneVor(10), 0);
}

TEST(ZeilenhoehenTest, VersatzGekapptUndSetzerLeeren) {
    auto z = Liste(2'000'000'000, 1e7);
    // 1,999,999,999 rows of 1e7 come to about 2e16, which is cut to 1e15.
    EXPECT_EQ(z.Oben(1'999'999'999), 1e15);
    z.SetzeGrundhoehe(-3);
    EXPECT_EQ(z.Grundhoehe(), 1);
    z.Setze(1, 9);
    // Row 1 would still fit into five rows, yet setting the count drops its measurement.
    z.SetzeAnzahl(5);
    EXPECT_EQ(z.GemesseneVor(5), 0);
    z.SetzeAnzahl(-4);
    EXPECT_EQ(z.Anzahl(), 0);
}

TEST(ZeilenhoehenTest, PraefixNachAenderungNeu) {
    auto z = Liste(100, 10);
    for (int i = 0; i < 100; i += 2) z.Setze(i, 20);
    // The unmeasured odd rows are estimated at 20 too.
    EXPECT_EQ(z.Oben(100), 2000);
    // The measured sum 10 + 49 * 20 = 990 over 50 rows gives an estimate of 19.8, so the 50 odd
    // rows add another 990.
    z.Setze(0, 10);
    EXPECT_EQ(z.Oben(100), 1980);
    z.Setze(50, 30);
    EXPECT_EQ(z.Oben(100), 2000);
    EXPECT_EQ(z.Oben(51), 10 + 49 * 20 + 30);
    EXPECT_EQ(z.IndexBei(0), 0);
    EXPECT_EQ(z.IndexBei(1000), 50);
    EXPECT_EQ(z.IndexBei(1999), 99);
}

}  // namespace
}  // namespace orvane::ui
