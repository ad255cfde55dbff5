#include "bilder/av1/Av1TransformSizeInfo.h"

#include <algorithm>

#include "bilder/av1/Av1Tabellen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::av1 {

namespace {
std::size_t Index(Av1TransformSize t) {
    const auto i = static_cast<std::size_t>(t);
    if (i >= tabellen::TxWidthLog2.size()) throw plattform::UngueltigeDaten("AV1: unbekannte Transformationsgroesse.");
    return i;
}
}  // namespace

int Av1TransformSizeInfo::WidthLog2(Av1TransformSize t) { return tabellen::TxWidthLog2[Index(t)]; }
int Av1TransformSizeInfo::HeightLog2(Av1TransformSize t) { return tabellen::TxHeightLog2[Index(t)]; }
int Av1TransformSizeInfo::Square(Av1TransformSize t) { return std::min(WidthLog2(t), HeightLog2(t)) - 2; }
int Av1TransformSizeInfo::SquareUp(Av1TransformSize t) { return std::max(WidthLog2(t), HeightLog2(t)) - 2; }

int Av1TransformSizeInfo::Log2(int n) {
    int k = 0;
    while (k < 31 && (1 << k) < n) ++k;
    return k;
}

}  // namespace orvane::bilder::av1
