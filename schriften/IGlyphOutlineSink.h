#pragma once

namespace orvane::schriften {

// Receives a glyph outline in font units, y up. `MoveTo` starts a contour and closes the one
// before; the reader never sends an explicit close, and the last contour ends with the glyph.
class IGlyphOutlineSink {
public:
    virtual ~IGlyphOutlineSink() = default;
    virtual void MoveTo(double x, double y) = 0;
    virtual void LineTo(double x, double y) = 0;
    virtual void CubicTo(double x1, double y1, double x2, double y2, double x, double y) = 0;
};

}  // namespace orvane::schriften
