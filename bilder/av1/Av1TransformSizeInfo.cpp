/*
 * Holds the out-of-line helpers for transform sizes: the error for unknown values, the square
 * classes and a rounded-up logarithm.
 */
#include "bilder/av1/Av1TransformSizeInfo.h"

#include <algorithm>

#include "bilder/av1/Av1Tabellen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::av1 {

void Av1TransformSizeInfo::Unbekannt() { throw plattform::UngueltigeDaten("AV1: unbekannte Transformationsgroesse."); }

// Minus 2 maps side 4 to index 0: TX_16X64 gives Square 2 and SquareUp 4.
int Av1TransformSizeInfo::Square(Av1TransformSize t) { return std::min(WidthLog2(t), HeightLog2(t)) - 2; }
int Av1TransformSizeInfo::SquareUp(Av1TransformSize t) { return std::max(WidthLog2(t), HeightLog2(t)) - 2; }

// 5 gives 3; 1 and below give 0.
int Av1TransformSizeInfo::Log2(int n) {
    int k = 0;
    while (k < 31 && (1 << k) < n) ++k;
    return k;
}

}  // namespace orvane::bilder::av1
