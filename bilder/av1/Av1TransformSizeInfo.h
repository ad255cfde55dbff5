#pragma once

#include "bilder/av1/Av1TransformSize.h"

namespace orvane::bilder::av1 {

class Av1TransformSizeInfo {
public:
    static int WidthLog2(Av1TransformSize t);
    static int HeightLog2(Av1TransformSize t);
    static int Width(Av1TransformSize t) { return 1 << WidthLog2(t); }
    static int Height(Av1TransformSize t) { return 1 << HeightLog2(t); }
    // Tx_Size_Sqr and Tx_Size_Sqr_Up as square size indices 0..4.
    static int Square(Av1TransformSize t);
    static int SquareUp(Av1TransformSize t);
    static int SizeContext(Av1TransformSize t) { return (Square(t) + SquareUp(t) + 1) >> 1; }
    // The smallest k with 2^k >= n.
    static int Log2(int n);
};

}  // namespace orvane::bilder::av1
