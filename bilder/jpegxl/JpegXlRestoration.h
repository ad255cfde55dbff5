#pragma once

// Restoration filters of ISO/IEC 18181-1 run on reconstructed float planes: the Gaborish
// smoothing and the three steps of the edge-preserving filter (EPF), with the per-block inverse
// sigma the EPF weighs by. Every step reads a mirrored copy of its input, so the planes are
// overwritten as if new planes were written; reads outside the frame reflect with the edge sample
// repeated, and samples of the stride outside the width × height area become 0.
//
// Gaborish and Epf are row loops; GaborishReference and EpfReference are the plain per-sample
// forms they are tested against. Both give the same floats.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "bilder/jpegxl/JpegXlLoopFilter.h"
#include "bilder/jpegxl/JpegXlReferenz.h"

namespace orvane::bilder {

class JpegXlRestoration {
public:
    using Ebenen = std::vector<std::vector<float>>;
    using RohEbenen = JpegXlRohEbenen;

    static void Gaborish(Ebenen& planes, std::int64_t width, std::int64_t height, std::int64_t stride,
                         const std::array<float, 6>& weights);
    static std::vector<float> Sigma(const JpegXlLoopFilter& filter, std::int64_t blocksPerRow, std::int64_t blockRows,
                                    const std::vector<std::int32_t>& quantField, const std::vector<std::int32_t>& owner,
                                    const std::vector<std::uint8_t>& sharpness, std::int32_t globalScale);
    static void Epf(Ebenen& planes, std::int64_t width, std::int64_t height, std::int64_t stride,
                    const std::vector<float>& inverseSigma, std::int64_t blocksPerRow, const JpegXlLoopFilter& filter,
                    std::int32_t step);
    // Gaborish (when the filter has it) and the EPF steps of the filter's depth over the planes in
    // one pass of strips, each stage a strip behind the one before: the planes of Gaborish and Epf
    // in turn, while the strips are in the cache. fertig, when set, receives each strip of final
    // rows [y0, y1) in order as soon as the last stage has written it.
    using Zeilenziel = std::function<void(std::int64_t y0, std::int64_t y1)>;
    static void Filtere(Ebenen& planes, std::int64_t width, std::int64_t height, std::int64_t stride, const JpegXlLoopFilter& filter,
                        const std::vector<float>& inverseSigma, std::int64_t blocksPerRow, const Zeilenziel& fertig = {});
    static void Filtere(RohEbenen& planes, std::int64_t width, std::int64_t height, std::int64_t stride, const JpegXlLoopFilter& filter,
                        const std::vector<float>& inverseSigma, std::int64_t blocksPerRow, const Zeilenziel& fertig = {});
    static void GaborishReference(Ebenen& planes, std::int64_t width, std::int64_t height, std::int64_t stride,
                                  const std::array<float, 6>& weights);
    static void EpfReference(Ebenen& planes, std::int64_t width, std::int64_t height, std::int64_t stride,
                             const std::vector<float>& inverseSigma, std::int64_t blocksPerRow, const JpegXlLoopFilter& filter,
                             std::int32_t step);
    static std::int64_t Spiegel(std::int64_t i, std::int64_t n) noexcept;

    static constexpr float AusSchwelle = -3.90625f;

private:
    // Gaborish and one EPF step as stages that filter strip after strip from the top.
    class GaborStufe;
    class EpfStufe;
    // Tap offsets (dy, dx) of EPF step 0 and of steps 1 and 2, and the plus-shaped window of the
    // distances in steps 0 and 1.
    static constexpr std::int32_t Zwoelf[12][2] = {{-2, 0}, {-1, -1}, {-1, 0}, {-1, 1}, {0, -2}, {0, -1},
                                                   {0, 1},  {0, 2},   {1, -1}, {1, 0},  {1, 1}, {2, 0}};
    static constexpr std::int32_t Vier[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    static constexpr std::int32_t Plus[5][2] = {{0, 0}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}};

    static void PruefeEbenen(const Ebenen& planes, std::int64_t width, std::int64_t height, std::int64_t stride);
    static void PruefeEbenen(const RohEbenen& planes, std::int64_t width, std::int64_t height, std::int64_t stride);
    template <typename E>
    static void FiltereIn(E& planes, std::int64_t width, std::int64_t height, std::int64_t stride, const JpegXlLoopFilter& filter,
                          const std::vector<float>& inverseSigma, std::int64_t blocksPerRow, const Zeilenziel& fertig);
    static void PruefeSigma(const std::vector<float>& inverseSigma, std::int64_t width, std::int64_t height,
                            std::int64_t blocksPerRow);
    static float EpfSkala(const JpegXlLoopFilter& filter, std::int32_t step) noexcept;
};

}  // namespace orvane::bilder
