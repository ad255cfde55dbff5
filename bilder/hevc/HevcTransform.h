#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace orvane::bilder::hevc {

// Inverse transforms of H.265 8.6.4.2. `Inverse` is the plain matrix product with 64-bit sums,
// kept as the reference; `InverseFast` is the even-odd butterfly the decoder runs, which must
// give the same result for every input.
class HevcTransform {
public:
    // Rows of basis functions (M[k][j] at k * N + j); 4 (DST or DCT), 8 or 16.
    static const std::int8_t* Matrix(int n, bool dst);
    static std::vector<std::int32_t> Inverse(const std::vector<std::int32_t>& werte, int n, bool dst, int bitDepth);
    static std::vector<std::int32_t> InverseFast(const std::vector<std::int32_t>& werte, int n, bool dst, int bitDepth);
    static std::vector<std::int32_t> InverseSkip(const std::vector<std::int32_t>& werte, int n, int bitDepth);

    // Shared with scaling: the 16-bit clip and the check that a block holds N x N values.
    static std::int32_t Clip16(std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, -32768, 32767)); }
    static void CheckCount(const std::vector<std::int32_t>& werte, int n);
};

}  // namespace orvane::bilder::hevc
