#pragma once

// Decodes the one frame of an AV1 still image: reads the OBUs, refuses the coding tools this
// decoder lacks, and walks every tile's superblocks, partitions, blocks, mode information,
// transform sizes and types, coefficients and loop-restoration units, predicting and
// reconstructing every transform block on the way; then deblocking, CDEF and loop restoration.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "bilder/av1/Av1BlockSize.h"
#include "bilder/av1/Av1CdfContext.h"
#include "bilder/av1/Av1CoefficientBlock.h"
#include "bilder/av1/Av1CoefficientCdfs.h"
#include "bilder/av1/Av1CoefficientContext.h"
#include "bilder/av1/Av1FrameHeader.h"
#include "bilder/av1/Av1FramePlane.h"
#include "bilder/av1/Av1SequenceHeader.h"
#include "bilder/av1/Av1SymbolDecoder.h"
#include "bilder/av1/Av1TileData.h"
#include "bilder/av1/Av1TransformSize.h"
#include "bilder/av1/Av1TransformType.h"
#include "bilder/av1/IAv1PlanSource.h"
#include "plattform/Datensatz.h"
#include "plattform/Krypto.h"

namespace orvane::bilder::av1 {

class Av1DecodedFrame;
struct Av1CdefRichtung;

// One transform block's place in its plane.
struct TxGeometry {
    bool Inside = false;
    std::int32_t StartX = 0;
    std::int32_t StartY = 0;
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    std::int32_t SubBlockMiRow = 0;
    std::int32_t SubBlockMiCol = 0;
    std::int32_t StepX = 0;
    std::int32_t StepY = 0;
    std::int32_t MaxX = 0;
    std::int32_t MaxY = 0;
    ORVANE_DATENSATZ(TxGeometry, Inside, StartX, StartY, Row, Col, SubBlockMiRow, SubBlockMiCol, StepX, StepY, MaxX, MaxY)
};

// How a tile's walk ended: its symbol decoder's state after the last symbol, and whether the
// trailing one bit and the zero padding stand where the standard's exit process puts them.
struct Av1TileEnd {
    std::int32_t Index = 0;
    std::int64_t Length = 0;
    std::int64_t SymbolMaxBits = 0;
    std::int64_t BitPosition = 0;
    bool TrailingBitsValid = false;
    std::int32_t Blocks = 0;
    ORVANE_DATENSATZ(Av1TileEnd, Index, Length, SymbolMaxBits, BitPosition, TrailingBitsValid, Blocks)
};

class Av1FrameReconstructor {
public:
    struct RunResult {
        std::shared_ptr<const Av1DecodedFrame> Frame;
        std::string Reason;
    };

    static RunResult Run(plattform::ByteSicht stream);
    // The walk of Run without its last step; the reconstructor holds the walked state. Null with
    // a reason when the stream is refused.
    // With a planning source the planner runs beside the syntax reads; the decoded symbols
    // still decide everything.
    static std::unique_ptr<Av1FrameReconstructor> Walk(plattform::ByteSicht stream, std::string& reason,
                                                       const IAv1PlanSource* planSource = nullptr);
    // The syntax alone: every symbol of every tile read as Walk reads it, with nothing predicted
    // or reconstructed, so the planes stay zero. In a still frame no symbol depends on a sample.
    static std::unique_ptr<Av1FrameReconstructor> WalkSyntax(plattform::ByteSicht stream, std::string& reason);

    // With samplesWrittenFirst the planes start unwritten, not zeroed: for the walk that predicts
    // every block, which covers the planes and reads only samples of blocks decoded before.
    Av1FrameReconstructor(const Av1SequenceHeader& sequence, const Av1FrameHeader& header, bool samplesWrittenFirst = false);
    static std::optional<std::string> Unsupported(const Av1SequenceHeader& sequence, const Av1FrameHeader& header);

    // The bound of the standard's exit process: a tile that needed more bits than it holds is cut.
    static constexpr std::int64_t MinSymbolMaxBits = -14;
    void DecodeTile(Av1SymbolDecoder& decoder, const Av1TileData& tile);
    // True once the tile being decoded has read past that bound. SymbolMaxBits only falls, so
    // the walk refuses the frame after this tile whatever follows: the rest of the tile's symbols
    // are still read (an error among them is still the reason given), its samples no longer
    // predicted or reconstructed.
    bool TileCut() const;
    void ClearBlockDecodedFlags(int r, int c);
    bool IsInside(int r, int c) const;
    void DecodePartition(int r, int c, Av1BlockSize bSize);
    std::span<std::uint16_t> PartitionCdf(int r, int c, Av1BlockSize bSize, bool availU, bool availL);
    bool ReadSplitOr(int r, int c, Av1BlockSize bSize, bool availU, bool availL, bool horizontal);
    void DecodeBlock(int r, int c, Av1BlockSize bSize);
    void SetBlockState(int r, int c, Av1BlockSize bSize);
    void ResetBlockContext();
    void IntraFrameModeInfo();
    void ReadSkip();
    void ReadCdef();
    void ReadDeltaQIndex() {}
    std::span<std::uint16_t> IntraFrameYModeCdf();
    int ReadAngleDelta(Av1IntraMode mode);
    bool CflAllowed() const;
    void ReadCflAlphas();
    void FilterIntraModeInfo();
    int CdefAt(int r, int c) const;
    void ReadBlockTxSize();
    void ReadTxSize();
    int TxDepthContext(Av1TransformSize maxRect) const;
    void Residual();
    using TransformAction = std::function<void(int plane, int baseX, int baseY, Av1TransformSize txSz, int x, int y)>;
    void ForEachTransformBlock(int firstPlane, int lastPlane, const TransformAction& action);
    Av1TransformSize PlaneTxSize(int plane) const;
    std::optional<Av1BlockSize> PlaneResidualSize(Av1BlockSize bSize, int plane) const;
    TxGeometry Geometry(int plane, int baseX, int baseY, Av1TransformSize txSz, int x, int y) const;
    std::array<bool, 4> Neighbours(int plane, const TxGeometry& g, int x, int y) const;
    void TransformBlock(int plane, int baseX, int baseY, Av1TransformSize txSz, int x, int y);
    struct CoefficientResult {
        Av1CoefficientBlock Block;
        Av1TransformType Type = Av1TransformType::DCT_DCT;
    };
    CoefficientResult Coefficients(int plane, int startX, int startY, Av1TransformSize txSz);
    void ReadTransformType(int x4, int y4, Av1TransformSize txSz);
    bool LumaTxTypeIsSignalled(Av1TransformSize txSz) const;
    Av1TransformType ComputeTxType(int plane, Av1TransformSize txSz, int x4, int y4) const;
    int TxSet(Av1TransformSize txSz) const;
    void StoreLoopfilterTxSize(int plane, int row, int col, Av1TransformSize txSz);
    Av1TransformSize LoopfilterTxSizeAt(int plane, int row, int col) const;
    std::pair<int, int> QuantIndices(int plane) const;

    bool BlockDecoded(int plane, int y, int x) const;
    void MarkDecoded(int plane, const TxGeometry& g, bool value);

    template <class T>
    void Store(int row, int col, std::vector<T>& array, T value) {
        if (row >= 0 && row < MiRows && col >= 0 && col < MiCols) array[Stelle(row, col)] = value;
    }
    // Store over the h4 x w4 positions from (row, col), row by row within the grid.
    template <class T>
    void StoreArea(int row, int col, int h4, int w4, std::vector<T>& array, T value) {
        const int r0 = std::max(row, 0), r1 = std::min(row + h4, MiRows);
        const int c0 = std::max(col, 0), c1 = std::min(col + w4, MiCols);
        if (c0 >= c1) return;
        if constexpr (sizeof(T) == 1 && !std::is_same_v<T, bool>) {
            // Rows of the common widths as fills of a size the compiler knows, not library calls.
            T* basis = array.data();
            auto zeilen = [&]<int N>() {
                for (int r = r0; r < r1; ++r) std::fill_n(basis + Stelle(r, c0), N, value);
            };
            switch (c1 - c0) {
                case 1: zeilen.template operator()<1>(); return;
                case 2: zeilen.template operator()<2>(); return;
                case 4: zeilen.template operator()<4>(); return;
                case 8: zeilen.template operator()<8>(); return;
                case 16: zeilen.template operator()<16>(); return;
                default: break;
            }
        }
        for (int r = r0; r < r1; ++r) {
            const auto anfang = array.begin() + static_cast<std::ptrdiff_t>(Stelle(r, c0));
            std::fill(anfang, anfang + (c1 - c0), value);
        }
    }
    template <class T>
    T Read(int row, int col, const std::vector<T>& array, T fallback) const {
        if (row >= 0 && row < MiRows && col >= 0 && col < MiCols) return array[Stelle(row, col)];
        return fallback;
    }
    static int Log2(int n);
    static std::int64_t Round2(std::int64_t x, int n);

    // Loop-restoration units.
    void AllocateRestoration();
    void ResetRestorationReferences();
    void ReadLoopRestoration(int r, int c, Av1BlockSize bSize);
    void ReadLrUnit(int plane, int row, int col);
    int DecodeSubexp(int numSyms, int k);
    int ReadNonSymmetric(int n);
    static int FloorLog2(int n);
    int DecodeSignedSubexpWithRef(int low, int high, int k, int ref);

    // Prediction and reconstruction.
    std::vector<Av1Probe> ComputePrediction(int plane, int x, int y, bool haveLeft, bool haveAbove, bool haveAboveRight,
                                                bool haveBelowLeft, int mode, int angleDelta, bool useFilterIntra,
                                                Av1TransformSize txSz, int maxX, int maxY) const;
    // The same into a buffer that grows to the block when smaller; entries past it stay as they are.
    void ComputePredictionInto(int plane, int x, int y, bool haveLeft, bool haveAbove, bool haveAboveRight,
                               bool haveBelowLeft, int mode, int angleDelta, bool useFilterIntra, Av1TransformSize txSz,
                               int maxX, int maxY, std::vector<Av1Probe>& out) const;
    // The same into rows stride apart that hold the whole block, such as the block's place in its plane.
    void ComputePredictionTo(int plane, int x, int y, bool haveLeft, bool haveAbove, bool haveAboveRight,
                             bool haveBelowLeft, int mode, int angleDelta, bool useFilterIntra, Av1TransformSize txSz,
                             int maxX, int maxY, Av1Probe* out, std::ptrdiff_t stride) const;
    bool FilterType(int plane) const;
    bool IsSmooth(int row, int col, int plane) const;
    std::vector<std::int32_t> CflLumaAc(int x, int y, Av1TransformSize txSz) const;
    // The same into l, resized to the block.
    void CflLumaAcInto(int x, int y, Av1TransformSize txSz, std::vector<std::int32_t>& l) const;
    void PredictChromaFromLuma(int plane, int x, int y, Av1TransformSize txSz);
    void PredictIntra(int plane, int x, int y, bool haveLeft, bool haveAbove, bool haveAboveRight, bool haveBelowLeft,
                      int mode, Av1TransformSize txSz, int maxX, int maxY);
    // quant's nonzero coefficients all lie in the first eob positions of txType's scan.
    void Reconstruct(int plane, int x, int y, Av1TransformSize txSz, std::span<const std::int32_t> quant,
                     Av1TransformType txType, int eob);
    std::shared_ptr<Av1DecodedFrame> BuildFrame();

    // Post-filters.
    void ApplyPostFilters();
    void ApplyDeblocking();
    void DeblockPass(int plane, int pass);
    // The pass over the rows of positions [rowFrom, rowTo); darueber carries the row above's
    // transform sizes from one call to the next (empty before the first).
    void DeblockRows(int plane, int pass, int rowFrom, int rowTo, std::vector<Av1TransformSize>& darueber);
    int FilterLevel(int row, int col, int plane, int pass) const;
    void ApplyCdef();
    // CDEF of the block row at mode-info row row (even), rows above already filtered.
    void CdefRow(int row);
    // Deblocking then CDEF, as ApplyDeblocking and ApplyCdef do them, band by band.
    void ApplyDeblockingAndCdef();
    // What the blocks of one 64x64 area share in a block row: strengths, dampings, chroma directions.
    struct CdefStaerken;
    // A block not skipped, with its direction and variance as the search gave them (zero where it
    // was not needed).
    void CdefBlock(int row, int col, const CdefStaerken& s, const Av1CdefRichtung& r);
    bool CdefSkipped(int row, int col) const;
    // Whether CDEF keeps the interleaved chroma window.
    bool CdefVerschraenkt() const;
    int CdefStrength(const std::vector<std::int32_t>& v, int index) const;
    void CdefPlane(int plane, int row, int col, int priStr, int secStr, int damping, int dir);
    void ApplyLoopRestoration(const std::array<std::span<const Av1Probe>, 3>& deblocked);

    std::vector<Av1FramePlane> Planes;
    // The unfiltered rows of the current CDEF block row as 16-bit samples with tail padding,
    // from plane row CdefQuelleStart on: what CDEF reads while it writes the planes in place.
    std::array<std::vector<std::int16_t>, 3> CdefQuelle;
    std::array<int, 3> CdefQuelleStart{};
    // With 4-wide chroma blocks and two chroma planes of one size, their windows' rows once more
    // with the planes' samples interleaved (from row CdefQuelleStart[1] on), which the kernel
    // reads for both blocks at once.
    std::vector<std::int16_t> CdefQuelleUv;
    // Scratch of Reconstruct: dequantised coefficients and residuals of one transform block.
    std::vector<std::int32_t> Koeffizientenfeld, Restfeld;

    // Planning mode (only with a planning source).
    struct PlannedPartition {
        std::int32_t Row = 0;
        std::int32_t Col = 0;
        std::int32_t Size = 0;
        std::int32_t Partition = 0;
        ORVANE_DATENSATZ(PlannedPartition, Row, Col, Size, Partition)
    };
    int PlanPartition(int row, int col, Av1BlockSize bSize, bool hasRows, bool hasCols);
    void PlanBlockModes();
    std::vector<std::int32_t> PlanCoefficients(int plane, int x, int y, Av1TransformSize txSz);
    void PlanSuperblock(int row, int col);
    double PlanNode(int row, int col, Av1BlockSize bSize);
    double BewerteBlock(int row, int col, Av1BlockSize bSize);
    struct Modenwahl {
        double Cost = 0;
        int Mode = 0;
        int AngleDelta = 0;
    };
    Modenwahl BesterHelligkeitsmodus();
    void WaehleFarbmodus();
    double BewerteEbenen(int firstPlane, int lastPlane, int mode, int angleDelta, bool cfl, int alpha);
    int SchaetzeCflAlpha(int plane);
    std::vector<std::int32_t> CflLumaAcFuerProbe(int x, int y, Av1TransformSize txSz);
    std::vector<std::int32_t> Residuum(int plane, int x, int y, int w, int h) const;
    void KopiereQuelle(int row4, int col4, int w4, int h4);
    double Satd(int plane, int x, int y, Av1TransformSize txSz, const std::vector<Av1Probe>& pred) const;
    static std::int32_t Hadamard4x4(const std::array<std::int32_t, 16>& d);
    static double Bits(std::span<const std::uint16_t> cdf, int s);

    const IAv1PlanSource* PlanSource = nullptr;
    // False for the syntax walk: blocks read their symbols and write no samples.
    bool WritesSamples = true;
    std::map<std::tuple<int, int, int>, int> PartitionPlan;
    std::vector<PlannedPartition> PlannedPartitions;
    int PlannedYMode = 0, PlannedAngleDeltaY = 0, PlannedUVMode = 0, PlannedAngleDeltaUV = 0;
    bool PlannedCfl = false;
    int PlannedCflAlphaU = 0, PlannedCflAlphaV = 0;
    bool PlannedUseFilterIntra = false;
    Av1TransformType PlannedTxType = Av1TransformType::DCT_DCT;
    std::vector<std::int32_t> PlannedLevels;

    // Frame state.
    Av1SequenceHeader Sequence;
    Av1FrameHeader Header;
    int NumPlanes = 1;
    int SubsamplingX = 1, SubsamplingY = 1;
    int BitDepth = 8;
    int MiCols = 0, MiRows = 0;
    Av1BlockSize SbSize = Av1BlockSize::BLOCK_64X64;
    int SbSize4 = 16;
    std::vector<Av1IntraMode> YModes, UVModes;
    std::vector<Av1BlockSize> MiSizes;
    std::vector<bool> Skips;
    std::vector<Av1TransformSize> TxSizes;
    std::vector<Av1TransformType> TxTypes;
    std::array<std::vector<Av1TransformSize>, 3> LoopfilterTxSizes;
    std::vector<std::int8_t> CdefIndices;
    std::vector<Av1TileEnd> TileEnds;

    // Restoration units per plane.
    std::array<int, 3> LrUnitRows{1, 1, 1}, LrUnitCols{1, 1, 1};
    std::array<std::vector<std::uint8_t>, 3> LrType;
    std::array<std::vector<std::array<std::int32_t, 6>>, 3> LrWiener;
    std::array<std::vector<std::int32_t>, 3> LrSgrSet;
    std::array<std::vector<std::array<std::int32_t, 2>>, 3> LrSgrXqd;
    std::array<std::array<std::array<std::int32_t, 3>, 2>, 3> RefLrWiener{};
    std::array<std::array<std::int32_t, 2>, 3> RefSgrXqd{};

    // Tile state.
    Av1SymbolDecoder* Decoder = nullptr;
    std::unique_ptr<Av1CdfContext> Cdfs;
    std::unique_ptr<Av1CoefficientCdfs> CoefficientCdfs;
    std::unique_ptr<Av1CoefficientContext> CoefficientContext;
    int MiRowStart = 0, MiRowEnd = 0, MiColStart = 0, MiColEnd = 0;
    std::array<std::vector<std::uint8_t>, 3> DecodedFlags;
    std::array<int, 3> DecodedFlagsWidth{};
    std::array<int, 3> DecodedFlagsHeight{};

    // Block state.
    int MiRow = 0, MiCol = 0;
    Av1BlockSize MiSize = Av1BlockSize::BLOCK_4X4;
    bool HasChroma = false, AvailU = false, AvailL = false, AvailUChroma = false, AvailLChroma = false;
    bool Skip = false;
    Av1IntraMode YMode = Av1IntraMode::DC_PRED, UVMode = Av1IntraMode::DC_PRED;
    bool IsCfl = false;
    int AngleDeltaY = 0, AngleDeltaUV = 0;
    int CflAlphaU = 0, CflAlphaV = 0;
    bool UseFilterIntra = false;
    int FilterIntraMode = 0;
    Av1TransformSize TxSize = Av1TransformSize::TX_4X4;
    int MaxLumaW = 0, MaxLumaH = 0;

private:
    // The walk behind Walk and WalkSyntax.
    static std::unique_ptr<Av1FrameReconstructor> Begehe(plattform::ByteSicht stream, std::string& reason,
                                                         const IAv1PlanSource* planSource, bool samples);
    std::size_t Stelle(int row, int col) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(MiCols) + static_cast<std::size_t>(col);
    }
    int SubX(int plane) const { return plane > 0 ? SubsamplingX : 0; }
    int SubY(int plane) const { return plane > 0 ? SubsamplingY : 0; }
    int blocksInTile_ = 0;
};

}  // namespace orvane::bilder::av1
