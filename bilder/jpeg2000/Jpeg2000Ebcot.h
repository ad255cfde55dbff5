#pragma once

// The bit-plane coder of JPEG 2000 code-blocks in the default code-block style: significance
// propagation, magnitude refinement and cleanup passes over stripes of four rows, one MQ
// codeword segment per block. Magnitudes are kept in 64 bits while decoding (a hostile header
// may name up to 37 bit-planes) and clamped when stored.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "bilder/jpeg2000/Jpeg2000Geometry.h"

namespace orvane::bilder::jpeg2000 {

class Jpeg2000Ebcot {
public:
    // Per-sample state of one block; neighbours outside the block count as insignificant.
    class Block {
    public:
        Block(std::int32_t width, std::int32_t height, Jpeg2000Subband orientation);

        std::int32_t Width() const noexcept { return w_; }
        std::int32_t Height() const noexcept { return h_; }
        int SigAt(std::int32_t x, std::int32_t y) const noexcept { return zustand_[Index(x, y)] != 0; }
        int ZeroContext(std::int32_t x, std::int32_t y) const noexcept;
        int SignContribution(std::int32_t x, std::int32_t y) const noexcept { return zustand_[Index(x, y)]; }
        std::pair<int, int> SignContext(std::int32_t x, std::int32_t y) const noexcept;
        int RefinementContext(std::int32_t x, std::int32_t y) const noexcept;
        bool ColumnEligibleForRun(std::int32_t x, std::int32_t y) const noexcept;

    private:
        friend class Jpeg2000Ebcot;
        std::size_t Index(std::int32_t x, std::int32_t y) const noexcept {
            return static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(w_ + 2) + static_cast<std::size_t>(x + 1);
        }
        std::int32_t w_, h_;
        const std::array<std::uint8_t, 45>* zeroTabelle_;  // zero contexts by (H, V, D)
        std::vector<std::int8_t> zustand_;      // padded: 0 insignificant, +1 positive, -1 negative
        std::vector<std::uint8_t> verfeinert_;  // padded: refined before
        std::vector<std::uint8_t> kodiert_;     // padded: coded in this plane
        std::vector<std::int64_t> betrag_;      // padded: magnitude bits
        std::vector<std::uint8_t> nachbarn_;    // padded: significant neighbours of each sample (0..8)
    };

    using CodeBit = std::function<int(int context)>;

    static std::vector<std::int32_t> InitialContexts();
    // Table D.1: the zero-coding context from the significant horizontal, vertical and diagonal
    // neighbours; Table D.3: the sign context and XOR bit from the clamped contributions (-1..1).
    static int ZeroContextFor(Jpeg2000Subband orientation, int h, int v, int d) noexcept;
    static std::pair<int, int> SignContextFor(int h, int v) noexcept;
    // Signed quantisation indices, width × height, row-major.
    static std::vector<std::int32_t> Decode(std::span<const std::uint8_t> data, std::int32_t width, std::int32_t height,
                                            std::int32_t bitPlanes, Jpeg2000Subband orientation, std::int32_t passes);
    // The plane of the last pass run.
    static std::int32_t Run(Block& block, std::int32_t bitPlanes, const CodeBit& decode, std::int32_t passes);
    static void SignificancePass(Block& block, std::int32_t p, const CodeBit& decode);
    static void RefinementPass(Block& block, std::int32_t p, const CodeBit& decode);
    static void CleanupPass(Block& block, std::int32_t p, const CodeBit& decode);
    static void BecomeSignificant(Block& block, std::int32_t x, std::int32_t y, std::int32_t p, const CodeBit& decode);

private:
    // The passes over any decision function; the public ones above take a CodeBit.
    template <class F>
    static std::int32_t Laufe(Block& block, std::int32_t bitPlanes, F& decode, std::int32_t passes);
    template <class F>
    static void Signifikanz(Block& block, std::int32_t p, F& decode);
    template <class F>
    static void Verfeinerung(Block& block, std::int32_t p, F& decode);
    template <class F>
    static void Aufraeumen(Block& block, std::int32_t p, F& decode);
    template <class F>
    static void Signifikant(Block& block, std::int32_t x, std::int32_t y, std::int32_t p, F& decode);
};

}  // namespace orvane::bilder::jpeg2000
