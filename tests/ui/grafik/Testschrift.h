/*
 * Answers glyph lookups from geometry and a brush built once per instance, so repeated lookups
 * share the same objects. Each lookup overwrites its out parameter before it reports a miss, so
 * nothing from an earlier glyph stays behind.
 */
#pragma once

// A typeface for tests: glyph 1 has a square outline, glyph 2 colour layers, glyph 3 a colour
// bitmap; every other glyph has nothing. Units per em are settable.

#include "ui/grafik/Brush.h"
#include "ui/grafik/IGlyphTypeface.h"
#include "ui/grafik/PathGeometry.h"

namespace orvane::ui::test {

class Testschrift : public IGlyphTypeface {
public:
    explicit Testschrift(double unitsPerEm = 1000) : einheiten_(unitsPerEm) {}

    bool TryGetGlyphOutline(std::uint32_t glyph, std::shared_ptr<PathGeometry>& outline) override {
        outline = glyph == 1 ? umriss_ : nullptr;
        return outline != nullptr;
    }
    bool TryGetFarbbild(std::uint32_t glyph, Farbbild& bild, double) override {
        bild = Farbbild{};
        if (glyph != 3) return false;
        bild.Bild = BitmapSource::Create(1, 1, {0xFF0000FFu}, 96, 96);
        // The placement is set apart from the 1 × 1 bitmap: 500 units are half an em at the
        // default 1000, but a quarter at 2000.
        bild.Lage = Rect{0, 0, 500, 500};
        return true;
    }
    double UnitsPerEm() const override { return einheiten_; }
    bool TryGetFarbebenen(std::uint32_t glyph, std::vector<Farbebene>& ebenen) override {
        ebenen.clear();
        if (glyph != 2) return false;
        ebenen.push_back(Farbebene{ebene_, pinsel_, Matrix::Identity()});
        // Same shape moved 1000 units right; being 100 wide, the two layers do not overlap.
        ebenen.push_back(Farbebene{ebene_, pinsel_, Matrix::CreateTranslation(1000, 0)});
        return true;
    }

private:
    double einheiten_;
    std::shared_ptr<PathGeometry> umriss_ = PathGeometry::Rectangle(0, 0, 500, 700);
    std::shared_ptr<PathGeometry> ebene_ = PathGeometry::Rectangle(0, 0, 100, 100);
    std::shared_ptr<Brush> pinsel_ = std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0});
};

}  // namespace orvane::ui::test
