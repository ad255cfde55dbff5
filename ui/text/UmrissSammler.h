#pragma once

// The outline sink the glyph reader writes into: figures become path geometry in design units,
// y up. Segments before the first MoveTo are dropped.

#include <memory>

#include "schriften/IQuadraticGlyphOutlineSink.h"
#include "ui/grafik/PathBuilder.h"

namespace orvane::ui {

class UmrissSammler final : public schriften::IQuadraticGlyphOutlineSink {
public:
    void MoveTo(double x, double y) override;
    void LineTo(double x, double y) override;
    void QuadTo(double cx, double cy, double x, double y) override;
    void CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) override;
    // Closes an open figure and builds with the non-zero rule.
    std::shared_ptr<PathGeometry> Baue();

    bool Offen() const noexcept { return offen_; }
    bool HatInhalt() const noexcept { return hatInhalt_; }

private:
    PathBuilder pfad_;
    bool offen_ = false;
    bool hatInhalt_ = false;
};

}  // namespace orvane::ui
