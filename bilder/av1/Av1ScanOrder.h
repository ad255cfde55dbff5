#pragma once

// Coefficient scan orders, computed: the default (diagonal), row and column scans.

#include <cstdint>
#include <vector>

#include "bilder/av1/Av1TransformSize.h"
#include "bilder/av1/Av1TransformType.h"

namespace orvane::bilder::av1 {

class Av1ScanOrder {
public:
    static std::vector<std::int32_t> For(Av1TransformSize size, Av1TransformType type);
    // The same orders, computed once and shared read-only.
    static const std::vector<std::int32_t>& Cached(Av1TransformSize size, Av1TransformType type);
    static std::vector<std::int32_t> Diagonal(int w, int h);
    static std::vector<std::int32_t> ByRow(int w, int h);
    static std::vector<std::int32_t> ByColumn(int w, int h);
};

}  // namespace orvane::bilder::av1
