/*
 * Exercises brushes and pens through their constructors and the values they expose: how gradient
 * stops are ordered and interpolated, which arguments are refused, and how records compare and
 * print. The gradient tests pass unsorted, single or empty stop lists and read colours back at
 * chosen offsets. The pen test runs a table of bad arguments through one constructor and tells the
 * failures apart by the parameter name carried in the exception.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "plattform/Fehler.h"
#include "ui/grafik/Brush.h"
#include "ui/grafik/Pen.h"

using namespace orvane::ui;
using orvane::plattform::ArgumentFehler;
using orvane::plattform::BereichsFehler;
using orvane::plattform::Gedruckt;

namespace {
const Color Rot{255, 255, 0, 0}, Blau{255, 0, 0, 255}, Gruen{255, 0, 255, 0};
std::vector<GradientStop> Stopps(std::initializer_list<GradientStop> s) { return s; }
}  // namespace

TEST(Pinsel, StoppsStabilSortiertUndInterpoliert) {
    // Two stops share offset 0.5, so the sort must keep red before green as given: their order
    // decides which colour a lookup at exactly 0.5 returns.
    LinearGradientBrush b(Stopps({{0.5, Rot}, {0, Blau}, {0.5, Gruen}}), {0, 0}, {1, 0});
    ASSERT_EQ(b.GradientStops().size(), 3u);
    EXPECT_EQ(b.GradientStops()[0].Color, Blau);
    EXPECT_EQ(b.GradientStops()[1].Color, Rot);
    EXPECT_EQ(b.GradientStops()[2].Color, Gruen);
    EXPECT_EQ(b.ColorAt(0.5), Gruen);
    // 0.25 is halfway between blue at 0 and red at 0.5; both channels come to 127.5, which rounds
    // to the even 128.
    EXPECT_EQ(b.ColorAt(0.25), (Color{255, 128, 0, 128}));
    EXPECT_EQ(b.ColorAt(-1), Blau);
    EXPECT_EQ(b.ColorAt(NAN), Blau);
    EXPECT_TRUE(b.ErweitertAnfang() && b.ErweitertEnde());

    RadialGradientBrush eins(Stopps({{0.3, Rot}}), {0, 0}, {0, 0}, 1, 1);
    for (double t : {-5.0, 0.3, 9.0, static_cast<double>(NAN)}) EXPECT_EQ(eins.ColorAt(t), Rot);
    EXPECT_EQ(eins.OriginRadius, 0);

    // Ties round to even: halfway between 0 and 1 gives 0, between 1 and 2 gives 2.
    LinearGradientBrush halb(Stopps({{0, Color{0, 0, 1, 0}}, {1, Color{1, 1, 2, 0}}}), {0, 0}, {1, 0});
    EXPECT_EQ(halb.ColorAt(0.5), (Color{0, 0, 2, 0}));
}

TEST(Pinsel, StoppFehler) {
    try {
        LinearGradientBrush(Stopps({}), {0, 0}, {1, 0});
        FAIL();
    } catch (const ArgumentFehler& e) {
        EXPECT_STREQ(e.what(), "Ein Verlauf braucht mindestens einen Farbstopp.");
        EXPECT_EQ(e.Parameter(), "stops");
    }
    EXPECT_THROW(LinearGradientBrush(Stopps({{INFINITY, Rot}}), {0, 0}, {1, 0}), ArgumentFehler);
}

TEST(Pinsel, GleichheitIstIdentitaetUndDatensaetzeDrucken) {
    auto a = std::make_shared<SolidColorBrush>(Rot), b = std::make_shared<SolidColorBrush>(Rot);
    // Compares the shared pointers by address, so two brushes of the same colour still differ.
    EXPECT_NE(a, b);
    EXPECT_FALSE(a->Veraenderlich);
    EXPECT_EQ(Gedruckt(GradientStop{0.5, Rot}),
              "GradientStop { Offset = 0.5, Color = Color { A = 255, R = 255, G = 0, B = 0 } }");
    // Record equality counts NaN as equal to NaN, unlike == on plain doubles.
    EXPECT_EQ((GradientStop{NAN, Rot}), (GradientStop{NAN, Rot}));
    MeshTriangle m{{0, 0}, Rot, {1, 0}, Blau, {0, 1}, Gruen};
    EXPECT_EQ(m, m);
    EXPECT_EQ(Gedruckt(m).substr(0, 46), "MeshTriangle { A = Point { X = 0, Y = 0 }, Col");
}

TEST(Stift, PruefungInReihenfolge) {
    auto pinsel = std::make_shared<SolidColorBrush>(Rot);
    std::vector<double> minus{1, -1};
    struct Fall {
        std::shared_ptr<Brush> Pinsel;
        double Breite, Gehrung, Versatz;
        const std::vector<double>* Striche;
        std::string Parameter, Meldung;
    };
    // The first row also has a bad width, miter limit and offset, so getting "brush" shows that
    // the null check runs before those. Each later row has a single bad value.
    const Fall faelle[] = {
        {nullptr, -1, 0, NAN, nullptr, "brush", ""},
        {pinsel, NAN, 10, 0, nullptr, "thickness", "Die Strichbreite muss endlich und nicht negativ sein."},
        {pinsel, 1, 0.5, 0, nullptr, "miterLimit", "Die Gehrungsgrenze muss endlich und mindestens 1 sein."},
        {pinsel, 1, 1, INFINITY, nullptr, "dashOffset", "Der Musterversatz muss endlich sein."},
        {pinsel, 1, 1, 0, &minus, "dashArray", "Strichlängen müssen endlich und nicht negativ sein."},
    };
    for (const auto& f : faelle) {
        try {
            Pen(f.Pinsel, f.Breite, PenLineJoin::Miter, PenLineCap::Flat, f.Striche, f.Gehrung, f.Versatz);
            ADD_FAILURE() << f.Parameter;
        } catch (const ArgumentFehler& e) {
            EXPECT_EQ(e.Parameter(), f.Parameter);
            // An empty message, as in the null brush row, also skips the range error check below.
            if (!f.Meldung.empty()) {
                EXPECT_EQ(e.what(), f.Meldung);
                EXPECT_NE(dynamic_cast<const BereichsFehler*>(&e), nullptr);
            }
        }
    }
    std::vector<double> striche{2, 1};
    // Width 0 and miter limit 1 are the lowest values accepted.
    Pen null(pinsel, 0, PenLineJoin::Round, PenLineCap::Square, &striche, 1, 0);
    EXPECT_EQ(null.DashArray, striche);
    EXPECT_EQ(null.Thickness, 0);
}
