#pragma once

#include <cstddef>

#include "bilder/av1/Av1Tabellen.h"
#include "bilder/av1/Av1TransformSize.h"

namespace orvane::bilder::av1 {

class Av1TransformSizeInfo {
public:
    // Inline: the post-filters and reconstruction ask for these at every position.
    static int WidthLog2(Av1TransformSize t) { return tabellen::TxWidthLog2[Index(t)]; }
    static int HeightLog2(Av1TransformSize t) { return tabellen::TxHeightLog2[Index(t)]; }
    static int Width(Av1TransformSize t) { return 1 << WidthLog2(t); }
    static int Height(Av1TransformSize t) { return 1 << HeightLog2(t); }
    // Tx_Size_Sqr and Tx_Size_Sqr_Up as square size indices 0..4.
    static int Square(Av1TransformSize t);
    static int SquareUp(Av1TransformSize t);
    static int SizeContext(Av1TransformSize t) { return (Square(t) + SquareUp(t) + 1) >> 1; }
    // The smallest k with 2^k >= n.
    static int Log2(int n);

private:
    static std::size_t Index(Av1TransformSize t) {
        const auto i = static_cast<std::size_t>(t);
        if (i >= tabellen::TxWidthLog2.size()) Unbekannt();
        return i;
    }
    [[noreturn]] static void Unbekannt();
};

}  // namespace orvane::bilder::av1
