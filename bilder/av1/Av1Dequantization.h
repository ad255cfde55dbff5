#pragma once

// Quantiser lookup and dequantisation of one transform block (no quantiser matrix).

#include <cstdint>
#include <span>
#include <vector>

namespace orvane::bilder::av1 {

class Av1Dequantization {
public:
    static std::int32_t DcQuant(int qIndex, int bitDepth);
    static std::int32_t AcQuant(int qIndex, int bitDepth);
    static int Denominator(int width, int height);
    static std::vector<std::int32_t> Dequantize(std::span<const std::int32_t> coefficients, int count, int txWidth,
                                                int txHeight, int dcQIndex, int acQIndex, int bitDepth);
    // The same into the first 32 x 32 entries of a txWidth x txHeight block (row stride
    // txWidth), the layout Inverse2D reads; entries outside them are left as they are.
    static void DequantizeInto(std::span<const std::int32_t> coefficients, int count, int txWidth, int txHeight,
                               int dcQIndex, int acQIndex, int bitDepth, std::span<std::int64_t> out);
    // The same into 32-bit storage (the values fit: the dequantiser clamps to 2^(bitDepth + 7))
    // for a block whose nonzero coefficients all lie at scan[0 .. eob): only those are visited.
    // Clears the first 32 rows and columns of out first.
    static void DequantizeScanInto(std::span<const std::int32_t> coefficients, std::span<const std::int32_t> scan, int eob,
                                   int txWidth, int txHeight, int dcQIndex, int acQIndex, int bitDepth,
                                   std::span<std::int32_t> out);
    // The first rows and columns of a block that hold its coded coefficients.
    struct Box {
        int Rows = 0, Cols = 0;
    };
    // DequantizeScanInto for a caller that reads only the box it returns: just that box (the
    // smallest holding every scan[0 .. eob) position) is written, in raster order, so the
    // coefficients outside scan[0 .. eob) must be zero, as the coefficient reader leaves them;
    // the entries of out outside the box keep whatever they held.
    static Box DequantizeScanBoxInto(std::span<const std::int32_t> coefficients, std::span<const std::int32_t> scan, int eob,
                                     int txWidth, int txHeight, int dcQIndex, int acQIndex, int bitDepth,
                                     std::span<std::int32_t> out);
    static bool IsTransformEdge(int side) noexcept;
    static int DepthRow(int bitDepth);
};

}  // namespace orvane::bilder::av1
