#pragma once

// Intra prediction of one block from its reconstructed neighbours: DC, smooth, Paeth,
// directional (with edge filtering and upsampling) and the recursive filter-intra modes.
// Stateless; the tables are the standard's and shared read-only.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "bilder/av1/Av1FramePlane.h"

namespace orvane::bilder::av1 {

class Av1IntraPrediction {
public:
    // Entry k of an edge buffer holds neighbour position k - EdgeOffset (-1 is the top-left).
    static constexpr int EdgeOffset = 2;

    static std::vector<Av1Probe> Predict(int mode, int width, int height, std::span<const std::int32_t> above,
                                             std::span<const std::int32_t> left, std::int32_t topLeft, bool haveAbove,
                                             bool haveLeft, int bitDepth, int angleDelta, bool enableEdgeFilter,
                                             bool smoothNeighbour, int maxWidth, int maxHeight);
    static std::vector<Av1Probe> PredictFilterIntra(int filterMode, int width, int height,
                                                        std::span<const std::int32_t> above,
                                                        std::span<const std::int32_t> left, std::int32_t topLeft,
                                                        int bitDepth);
    // The same two into a buffer reused from block to block: it grows to width x height when
    // smaller and is never cleared, every entry of the block being written.
    static void PredictInto(int mode, int width, int height, std::span<const std::int32_t> above,
                            std::span<const std::int32_t> left, std::int32_t topLeft, bool haveAbove, bool haveLeft,
                            int bitDepth, int angleDelta, bool enableEdgeFilter, bool smoothNeighbour, int maxWidth,
                            int maxHeight, std::vector<Av1Probe>& out);
    static void PredictFilterIntraInto(int filterMode, int width, int height, std::span<const std::int32_t> above,
                                       std::span<const std::int32_t> left, std::int32_t topLeft, int bitDepth,
                                       std::vector<Av1Probe>& out);
    // The same two straight into rows stride apart (a plane), which must hold the whole block.
    // The edges are read before the first write, so they may come from the same plane.
    static void PredictTo(int mode, int width, int height, std::span<const std::int32_t> above,
                          std::span<const std::int32_t> left, std::int32_t topLeft, bool haveAbove, bool haveLeft,
                          int bitDepth, int angleDelta, bool enableEdgeFilter, bool smoothNeighbour, int maxWidth,
                          int maxHeight, Av1Probe* out, std::ptrdiff_t stride);
    static void PredictFilterIntraTo(int filterMode, int width, int height, std::span<const std::int32_t> above,
                                     std::span<const std::int32_t> left, std::int32_t topLeft, int bitDepth,
                                     Av1Probe* out, std::ptrdiff_t stride);

    // One edge of n positions with its fallbacks, position -1 left free.
    static std::vector<std::int32_t> BuildEdge(std::span<const std::int32_t> source, bool have, bool otherHave,
                                               std::span<const std::int32_t> other, int n, std::int32_t fallback);
    static std::int32_t DcValue(std::span<const std::int32_t> above, std::span<const std::int32_t> left, int w, int h,
                                bool haveAbove, bool haveLeft, int bitDepth);
    // Edges are edge buffers (see EdgeOffset).
    static void Smooth(int mode, int w, int h, const std::vector<std::int32_t>& above, const std::vector<std::int32_t>& left,
                       std::vector<Av1Probe>& out);
    // Smooth with row loops that vectorise (in AVX2 where the processor has it); the same samples.
    static void SmoothFast(int mode, int w, int h, const std::vector<std::int32_t>& above,
                           const std::vector<std::int32_t>& left, std::vector<Av1Probe>& out);
    static void Directional(int pAngle, int w, int h, std::vector<std::int32_t>& above, std::vector<std::int32_t>& left,
                            bool haveAbove, bool haveLeft, int bitDepth, bool enableEdgeFilter, bool smoothNeighbour,
                            int maxWidth, int maxHeight, Av1Probe* out, std::ptrdiff_t stride);
    static bool IsSmoothEdge(int side) noexcept;
    static int EdgeStrength(int w, int h, bool smoothNeighbour, int delta) noexcept;
    static bool UseUpsample(int w, int h, bool smoothNeighbour, int delta) noexcept;
    static void EdgeFilter(std::vector<std::int32_t>& edge, int sz, int strength);
    static void Upsample(std::vector<std::int32_t>& edge, int numPx, int bitDepth);
    static int Log2(int n) noexcept;
    // Round2 of the magnitude with the sign kept.
    static std::int32_t Round2Signed(std::int64_t v, int n) noexcept;
};

}  // namespace orvane::bilder::av1
