#pragma once

// What the planning mode asks of the encoder that drives it: the rate weight, the smallest
// block it may plan, the source planes (same layout as the frame planes) and the rounding
// offsets of the quantiser.

#include "bilder/av1/Av1FramePlane.h"

namespace orvane::bilder::av1 {

class IAv1PlanSource {
public:
    virtual ~IAv1PlanSource() = default;
    // The weight of one bit against one unit of distortion.
    virtual double Lambda() const = 0;
    // A block is considered for splitting only while its size index is above this one.
    virtual int SmallestBlockSize() const = 0;
    virtual const Av1FramePlane& SourcePlane(int plane) const = 0;
    virtual double DcRoundingOffset() const = 0;
    virtual double AcRoundingOffset() const = 0;
};

}  // namespace orvane::bilder::av1
