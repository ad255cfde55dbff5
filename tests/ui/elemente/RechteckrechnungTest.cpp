#include "ui/elemente/Rechteckrechnung.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace orvane::ui {
namespace {

bool Bitgleich(const Rect& a, const Rect& b) { return std::memcmp(&a, &b, sizeof(Rect)) == 0; }

// The move must give what the translation matrix gives, bit for bit: zeros of both signs meeting
// zero offsets, sums that cancel, values that overflow, infinities and NaN on every side.
TEST(RechteckrechnungTest, VerschiebeGleichtDerTranslationsmatrix) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double werte[] = {0.0, -0.0, 2.5, -2.5, 0.1, -0.3, 1e308, -1e308, inf, -inf, std::nan(""), 5e-324};
    long abweichungen = 0;
    for (double x : werte)
        for (double w : werte)
            for (double y : werte)
                for (double h : werte)
                    for (double tx : werte)
                        for (double ty : werte) {
                            const Rect r{x, y, w, h};
                            const Rect erwartet = rechteck::Transformiere(Matrix{1, 0, 0, 1, tx, ty}, r);
                            const Rect ist = rechteck::Verschiebe(r, tx, ty);
                            if (Bitgleich(ist, erwartet)) continue;
                            if (++abweichungen <= 5)
                                ADD_FAILURE() << "Rect{" << x << ", " << y << ", " << w << ", " << h << "} um " << tx
                                              << ", " << ty;
                        }
    EXPECT_EQ(abweichungen, 0);
}

}  // namespace
}  // namespace orvane::ui
