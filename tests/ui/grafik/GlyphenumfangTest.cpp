// The glyph extents cache: its table for the last typeface and size must give the map's answers
// whatever order typefaces, sizes and clearing come in, and a copy must not lean on the original.

#include <gtest/gtest.h>

#include "ui/grafik/Glyphenumfang.h"
#include "ui/grafik/PathGeometry.h"

namespace orvane::ui {
namespace {

// Glyph g is a square of side g + breite font units.
class Quadrate : public IGlyphTypeface {
public:
    explicit Quadrate(double breite) : breite_(breite) {}
    bool TryGetGlyphOutline(std::uint32_t glyph, std::shared_ptr<PathGeometry>& outline) override {
        outline = PathGeometry::Rectangle(0, 0, glyph + breite_, glyph + breite_);
        return true;
    }

private:
    double breite_;
};

TEST(Glyphenumfang, TabelleGibtDieAntwortenDerKarteInJederFolge) {
    auto a = std::make_shared<Quadrate>(10);
    auto b = std::make_shared<Quadrate>(100);
    struct Frage {
        std::shared_ptr<IGlyphTypeface> Schrift;
        std::uint32_t Glyphe;
        double Ppem;
        bool LeereVorher;
    };
    const std::vector<Frage> folge{{a, 1, 12, false}, {a, 2, 12, false}, {b, 1, 12, false}, {a, 1, 12, false},
                                   {a, 1, 24, false}, {a, 1, 12, false}, {a, 2, 12, true},  {a, 1, 12, false},
                                   {b, 5000, 12, false}, {b, 5000, 12, false}, {a, 3, 12, false}};
    Glyphenumfang umfang;
    for (std::size_t i = 0; i < folge.size(); ++i) {
        const Frage& f = folge[i];
        if (f.LeereVorher) umfang.Leere();
        const auto& u = umfang.Hole(f.Schrift, f.Glyphe, f.Ppem);
        Glyphenumfang frisch;
        const auto& erwartet = frisch.Hole(f.Schrift, f.Glyphe, f.Ppem);
        EXPECT_EQ(u.Bekannt, erwartet.Bekannt) << i;
        EXPECT_EQ(u.Box, erwartet.Box) << i;
    }
    // A copy answers from its own map after the original is emptied.
    Glyphenumfang kopie = umfang;
    umfang.Leere();
    EXPECT_EQ(kopie.Hole(a, 3, 12).Box, Glyphenumfang().Hole(a, 3, 12).Box);
}

}  // namespace
}  // namespace orvane::ui
