/*
 * These tests fix the value behaviour of Point, Size, Rect, Color and Matrix: their printed form,
 * equality with matching hashes, and the arithmetic of boxes and transforms. Much of it concerns
 * NaN, negative zero, empty boxes and singular matrices, where plain floating-point comparisons
 * would give other answers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <unordered_set>

#include "ui/grafik/Color.h"
#include "ui/grafik/Matrix.h"
#include "ui/grafik/Rect.h"
#include "ui/grafik/Size.h"

using namespace orvane::ui;
using orvane::plattform::Gedruckt;

namespace {
const double NaN = std::nan("");
}

// The text includes derived values such as Right and Determinant, and booleans appear as True and
// False. Output through a stream must give the same form.
TEST(GeometrieWerte, GedruckteFormen) {
    EXPECT_EQ(Gedruckt(Rect{0, 0, 10, 5}),
              "Rect { X = 0, Y = 0, Width = 10, Height = 5, Left = 0, Top = 0, Right = 10, Bottom = 5, "
              "IsEmpty = False }");
    EXPECT_EQ(Gedruckt(Point{1.5, -2}), "Point { X = 1.5, Y = -2 }");
    EXPECT_EQ(Gedruckt(Size{3, 4}), "Size { Width = 3, Height = 4 }");
    EXPECT_EQ(Gedruckt(Color{255, 1, 2, 3}), "Color { A = 255, R = 1, G = 2, B = 3 }");
    EXPECT_EQ(Gedruckt(Matrix::Identity()),
              "Matrix { M11 = 1, M12 = 0, M21 = 0, M22 = 1, OffsetX = 0, OffsetY = 0, IsIdentity = True, "
              "Determinant = 1 }");
    std::ostringstream aus;
    aus << Point{1, 2};
    EXPECT_EQ(aus.str(), "Point { X = 1, Y = 2 }");
}

// Built-in comparison says NaN differs from itself, so such a value could never be found again in
// a hash set. Equality therefore treats NaN as equal to NaN, and the hash must ignore the signs of
// NaN and zero to agree with it.
TEST(GeometrieWerte, GleichheitUndHashNehmenNaNUndNullGleich) {
    EXPECT_EQ((Point{NaN, 0}), (Point{NaN, 0}));
    EXPECT_EQ((Point{0, 0}), (Point{-0.0, 0}));
    EXPECT_NE((Point{0, 1}), (Point{0, 2}));
    std::hash<Point> h;
    EXPECT_EQ(h(Point{NaN, 0}), h(Point{-NaN, 0}));
    EXPECT_EQ(h(Point{0, 0}), h(Point{-0.0, 0}));
    std::unordered_set<Rect> menge{Rect{NaN, 1, 2, 3}};
    EXPECT_EQ(menge.count(Rect{NaN, 1, 2, 3}), 1u);
}

TEST(GeometrieWerte, RectContainsUndLeer) {
    Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.Contains(0, 0));
    // The right edge is exclusive, so adjoining boxes never both claim a point.
    EXPECT_FALSE(r.Contains(10, 5));
    EXPECT_FALSE(r.Contains(NaN, 1));
    EXPECT_TRUE((Rect{0, 0, 0, 1}).IsEmpty());
    // NaN as width counts as empty, which a plain test for Width <= 0 would miss.
    EXPECT_TRUE((Rect{0, 0, NaN, 1}).IsEmpty());
}

// An empty operand is ignored along with its position. Otherwise the edges are merged: 1 to 4 with
// 10 to 11 gives a width of 10, and 2 to 6 with -1 to 0 gives a height of 7.
TEST(GeometrieWerte, Vereinigung) {
    Rect leer{0, 0, 0, 5}, r{1, 2, 3, 4};
    EXPECT_EQ(leer.Union(r), r);
    EXPECT_EQ(r.Union(leer), r);
    EXPECT_EQ(r.Union(Rect{0, 0, NaN, 1}), r);
    EXPECT_EQ(r.Union(Rect{10, -1, 1, 1}), (Rect{1, -1, 10, 7}));
    // A NaN position with a valid size is not empty, so the NaN carries through to the result.
    EXPECT_TRUE(std::isnan((Rect{0, 0, 1, 1}).Union(Rect{NaN, 0, 1, 1}).X));
}

TEST(GeometrieWerte, MatrixProduktUndUmkehrung) {
    Matrix a{1, 0, 0, 1, 5, 0}, b = Matrix::CreateScale(2, 2);
    // The left factor acts first: (1 + 5) × 2 = 12, against 1 × 2 + 5 = 7 in the other order.
    EXPECT_EQ((a * b).Transform(1, 1), (Point{12, 2}));
    EXPECT_EQ((b * a).Transform(1, 1), (Point{7, 2}));

    Matrix inv;
    // The determinant is only 1e-300 but not zero, so a fixed tolerance would wrongly reject this
    // matrix.
    EXPECT_TRUE((Matrix{1e-150, 0, 0, 1e-150, 0, 0}).TryInvert(inv));
    EXPECT_DOUBLE_EQ(inv.M11, 1e150);
    EXPECT_FALSE((Matrix{2, 0, 0, 0, 5, 5}).TryInvert(inv));
    // A failed inversion overwrites the result with the identity instead of leaving the previous
    // inverse there.
    EXPECT_EQ(inv, Matrix::Identity());
    Matrix m{2, 1, -1, 3, 4, 5};
    ASSERT_TRUE(m.TryInvert(inv));
    Point p = (m * inv).Transform(7, -3);
    EXPECT_NEAR(p.X, 7, 1e-12);
    EXPECT_NEAR(p.Y, -3, 1e-12);
    EXPECT_FALSE(Matrix{}.IsIdentity());
    EXPECT_EQ(Matrix::CreateTranslation(3, 4), (Matrix{1, 0, 0, 1, 3, 4}));
}
