#pragma once

// JPEG 2000 images, as a JP2 file or a raw codestream, into one integer plane per component at
// full image size, after the inverse multi-component transform where the codestream asks for it.
// The subset: no component subsampling, the default code-block style, main-header COD and QCD
// only, tiles and precinct grids on the image origin. SOP marker segments and EPH markers are
// skipped where the COD announces them.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "bilder/jpeg2000/Jpeg2000Codestream.h"
#include "bilder/jpeg2000/Jpeg2000Geometry.h"
#include "bilder/jpeg2000/Jpeg2000Image.h"
#include "bilder/jpeg2000/Jpeg2000TagTree.h"
#include "plattform/Krypto.h"

namespace orvane::bilder::jpeg2000 {

class Jpeg2000ImageDecoder {
public:
    struct BlockState {
        plattform::Bytes Data;
        std::int32_t X0 = 0, Y0 = 0, Width = 0, Height = 0;
        std::int32_t BitPlanes = 0;
        std::int32_t Lblock = 3;
        std::int32_t Passes = 0;
        bool Included = false;
    };
    struct PrecinctState {
        std::int32_t FirstColumn = 0, FirstRow = 0;
        std::int32_t Across = 0, Down = 0;
        Jpeg2000TagTree Inclusion, ZeroBitPlanes;
    };
    struct BandState {
        Jpeg2000Band Band;
        std::vector<BlockState> Blocks;  // row-major
        std::vector<PrecinctState> Precincts;
        std::int32_t BlocksAcross = 0, BlocksDown = 0;
        std::int32_t MagnitudeBitPlanes = 0;
    };
    using TileState = std::vector<std::vector<BandState>>;  // per component, per band

    static Jpeg2000Image Decode(plattform::ByteSicht bytes);
    // The codestream inside the input: the jp2c box of a JP2 file, else from the first FF 4F.
    static plattform::ByteSicht CodestreamOf(plattform::ByteSicht bytes);

    static std::int64_t IndexOf(plattform::ByteSicht bytes, std::uint8_t a, std::uint8_t b) noexcept;
    static TileState BuildTileState(const std::vector<Jpeg2000Band>& bands, const std::vector<std::int32_t>& exponents,
                                    std::int32_t guardBits, std::int32_t codeBlockWidth, std::int32_t codeBlockHeight,
                                    std::int32_t components, const std::vector<std::int32_t>& ppx,
                                    const std::vector<std::int32_t>& ppy, const std::vector<std::int32_t>& numPrecinctsX,
                                    const std::vector<std::int32_t>& numPrecinctsY);
    // The Scod bits that put markers around packets (ISO/IEC 15444-1 A.6.1, A.8.1, A.8.2).
    struct PacketMarkers {
        bool Sop;
        bool Eph;
    };
    // The position after the packet.
    static std::size_t DecodePacket(plattform::ByteSicht tile, std::size_t offset, std::int32_t layer,
                                    std::int32_t resolution, std::int32_t precinct, std::vector<BandState>& component,
                                    PacketMarkers markers = {});
    static void DecodeBlocksInto(const TileState& state, std::vector<std::vector<std::int32_t>>& planes,
                                 std::int32_t tileWidth);
    // Irreversible tiles: the indices times their band's step (Dequantize with r = 0), written
    // into every sample of the tileWidth-wide planes, zero where no block was coded.
    static void DecodeBlocksDequantized(const TileState& state, const std::vector<Jpeg2000Component>& components,
                                        const Jpeg2000Quantization2& quantization,
                                        std::span<const std::span<double>> planes, std::int32_t tileWidth);

    // Reversible tiles of at least one level: DecodeBlocksInto with the planes' rows in the order
    // the finest level's columns are lifted in, low row y at 2y (with the coarser bands in it),
    // high row y at 2y + 1.
    static void DecodeBlocksInterleaved(const TileState& state, std::vector<std::vector<std::int32_t>>& planes,
                                        std::int32_t tileWidth, std::int32_t tileHeight, std::int32_t levels);
    // ReconstructReversible on what DecodeBlocksInterleaved leaves: the same samples.
    static Jpeg2000Image ReconstructReversibleInterleaved(const Jpeg2000Codestream& codestream,
                                                          const std::vector<Jpeg2000Component>& components,
                                                          std::int32_t width, std::int32_t height,
                                                          std::int32_t levels,
                                                          std::vector<std::vector<std::int32_t>> planes);
    // Irreversible tiles of at least one level, without a plane of doubles for the whole tile:
    // the blocks of the finest level's three bands as indices into the tileWidth-wide planes,
    // each band row in the row the columns' lifting takes it as (row y of HL at 2y, of LH and HH
    // at 2y + 1), and the coarser bands dequantised into the low planes, (tileWidth + 1) / 2
    // wide, which then hold the finest level's LL band.
    static void DecodeBlocksSplit(const TileState& state, const std::vector<Jpeg2000Component>& components,
                                  const Jpeg2000Quantization2& quantization, std::span<const std::span<double>> low,
                                  std::vector<std::vector<std::int32_t>>& planes, std::int32_t tileWidth,
                                  std::int32_t tileHeight, std::int32_t levels);
    // ReconstructIrreversible on what DecodeBlocksSplit leaves, with the step sizes of each
    // component's finest HL, LH and HH bands: the same samples, into the same planes.
    static Jpeg2000Image ReconstructIrreversibleSplit(const Jpeg2000Codestream& codestream,
                                                      const std::vector<Jpeg2000Component>& components,
                                                      std::int32_t width, std::int32_t height, std::int32_t levels,
                                                      std::span<const std::array<double, 3>> steps,
                                                      std::vector<std::span<double>> low,
                                                      std::vector<std::vector<std::int32_t>> planes);

    static void InverseReversibleColorTransform(std::span<std::int32_t> p0, std::span<std::int32_t> p1,
                                                std::span<std::int32_t> p2) noexcept;
    static void InverseIrreversibleColorTransform(std::span<double> p0, std::span<double> p1,
                                                  std::span<double> p2) noexcept;
    static Jpeg2000Image ReconstructReversible(const Jpeg2000Codestream& codestream,
                                               const std::vector<Jpeg2000Component>& components, std::int32_t width,
                                               std::int32_t height, std::int32_t levels,
                                               std::vector<std::vector<std::int32_t>> planes);
    static Jpeg2000Image ReconstructIrreversible(const Jpeg2000Codestream& codestream,
                                                 const std::vector<Jpeg2000Component>& components, std::int32_t width,
                                                 std::int32_t height, std::int32_t levels,
                                                 std::vector<std::span<double>> dequantized);
    // The ICT and IrreversibleSample in one sweep: p0..p2 (Y, Cb, Cr) to the samples of the first
    // three components, the same numbers as the two steps one after the other.
    static void IrreversibleColorToSamples(std::span<const double> p0, std::span<const double> p1,
                                           std::span<const double> p2, std::span<const Jpeg2000Component, 3> components,
                                           std::span<std::int32_t> s0, std::span<std::int32_t> s1,
                                           std::span<std::int32_t> s2) noexcept;
    // Rounds half up (2.5 to 3, -2.5 to -2), then level shift and clamping to the component's range.
    static std::int32_t IrreversibleSample(double x, const Jpeg2000Component& component) noexcept;
};

}  // namespace orvane::bilder::jpeg2000
