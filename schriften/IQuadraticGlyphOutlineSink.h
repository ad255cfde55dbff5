#pragma once

#include "schriften/IGlyphOutlineSink.h"

namespace orvane::schriften {

// A sink that takes TrueType's quadratic segments as they are, instead of their cubic form.
class IQuadraticGlyphOutlineSink : public IGlyphOutlineSink {
public:
    virtual void QuadTo(double x1, double y1, double x, double y) = 0;
};

}  // namespace orvane::schriften
