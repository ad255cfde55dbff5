// The planning mode: a rate-distortion planner over the decoder's own prediction and
// transforms that chooses partitions, modes and quantised levels as an encoder would. It runs
// only with a planning source attached; decoding never attaches one.

#include <algorithm>
#include <cmath>
#include <limits>

#include "bilder/av1/Av1Dequantization.h"
#include "bilder/av1/Av1ForwardTransform.h"
#include "bilder/av1/Av1FrameReconstructor.h"
#include "bilder/av1/Av1IntraPrediction.h"
#include "bilder/av1/Av1Partition.h"
#include "bilder/av1/Av1Tabellen.h"
#include "bilder/av1/Av1TransformSizeInfo.h"

namespace orvane::bilder::av1 {

namespace {

using BS = Av1BlockSize;
// The largest finite double marks a choice that is impossible or not yet costed. Because it is
// finite, multiplying it by a lambda of zero gives 0, where a true infinity would give NaN.
constexpr double Unendlich = std::numeric_limits<double>::max();
// The only two partition values the planner weighs; they are stored in PartitionPlan and also used
// as symbol indices into the partition CDF.
constexpr int PartitionNone = 0, PartitionSplit = 3;


}  // namespace

// Cost in bits of coding symbol s, taken from a rising cumulative table scaled to 32768. With
// entries 16384 and 32768, symbol 0 has p = 16384 and costs 1 bit. A symbol outside the table
// costs Unendlich, so it cannot win a comparison.
double Av1FrameReconstructor::Bits(std::span<const std::uint16_t> cdf, int s) {
    if (s < 0 || static_cast<std::size_t>(s) >= cdf.size()) return Unendlich;
    // The floor of 1 keeps the logarithm finite: a symbol with no probability share costs 15 bits.
    const int p = std::max(1, cdf[static_cast<std::size_t>(s)] - (s > 0 ? cdf[static_cast<std::size_t>(s - 1)] : 0));
    return -std::log2(p / 32768.0);
}

// Sum of absolute values after an unnormalised 4x4 Hadamard transform, rows first and then
// columns. A block filled with 1 becomes a single 16 and fifteen zeros, so it returns 16.
std::int32_t Av1FrameReconstructor::Hadamard4x4(const std::array<std::int32_t, 16>& d) {
    std::array<std::int32_t, 16> t = d;
    // All four inputs are read into s0 to s3 before anything is written, which makes the in-place
    // update valid. The order of the outputs does not matter, since only their absolute sum is
    // used.
    auto schritt = [&](std::size_t a, std::size_t b, std::size_t c, std::size_t e) {
        const std::int32_t s0 = t[a] + t[e], s1 = t[a] - t[e], s2 = t[b] + t[c], s3 = t[b] - t[c];
        t[a] = s0 + s2;
        t[b] = s1 + s3;
        t[c] = s0 - s2;
        t[e] = s1 - s3;
    };
    for (std::size_t r = 0; r < 4; ++r) schritt(4 * r, 4 * r + 1, 4 * r + 2, 4 * r + 3);
    for (std::size_t c = 0; c < 4; ++c) schritt(c, c + 4, c + 8, c + 12);
    std::int32_t summe = 0;
    for (const std::int32_t v : t) summe += std::abs(v);
    return summe;
}

// Answers the partition question for one block from the plan and logs every answer in call order.
// The search runs when a superblock-sized block arrives or no plan exists yet; smaller blocks then
// just look up their entry.
int Av1FrameReconstructor::PlanPartition(int row, int col, Av1BlockSize bSize, bool hasRows, bool hasCols) {
    if (bSize == SbSize || PartitionPlan.empty()) PlanSuperblock(row, col);
    // Split is the default, so it also applies to a block whose midpoint row or column lies
    // outside the frame, and to a block with no plan entry.
    int ergebnis = PartitionSplit;
    if (static_cast<int>(bSize) < static_cast<int>(BS::BLOCK_8X8)) ergebnis = PartitionNone;
    else if (hasRows && hasCols) {
        const auto it = PartitionPlan.find({row, col, static_cast<int>(bSize)});
        if (it != PartitionPlan.end()) ergebnis = it->second;
    }
    PlannedPartitions.push_back({row, col, static_cast<int>(bSize), ergebnis});
    return ergebnis;
}

void Av1FrameReconstructor::PlanSuperblock(int row, int col) {
    PartitionPlan.clear();
    // The copy must precede the search: candidates are costed without reconstructing anything, so
    // the frame planes have to hold source samples for the blocks that later ones predict from.
    KopiereQuelle(row, col, SbSize4, SbSize4);
    PlanNode(row, col, SbSize);
}

// Returns the cheapest cost of the subtree at this position and records the choice for each node
// it visits. Quadrants that start outside the frame cost 0 and get no entry.
double Av1FrameReconstructor::PlanNode(int row, int col, Av1BlockSize bSize) {
    if (row >= MiRows || col >= MiCols) return 0;
    // Half the block width in units of 4 samples: a 64-wide block gives 8, which is 32 samples.
    const int half = Av1Partition::Width(bSize) / 8;
    const bool hasRows = row + half < MiRows, hasCols = col + half < MiCols;
    const int index = static_cast<int>(bSize);
    // Indices below 3 are the sizes under 8x8, which cannot be divided further. Larger blocks may
    // stay whole only if their midpoint lies inside the frame both ways.
    const bool mayNone = index < 3 || (hasRows && hasCols);
    const bool maySplit = index >= 3 && PlanSource->SmallestBlockSize() < index;
    const double lambda = PlanSource->Lambda();
    auto partitionsBits = [&](int partition) {
        return Bits(PartitionCdf(row, col, bSize, IsInside(row - 1, col), IsInside(row, col - 1)), partition);
    };
    double kostenNone = Unendlich, kostenSplit = Unendlich;
    if (mayNone) {
        kostenNone = BewerteBlock(row, col, bSize);
        // Blocks under 8x8 carry no partition symbol, so no rate is added for them.
        if (index >= 3) kostenNone += lambda * partitionsBits(PartitionNone);
    }
    // When staying whole is ruled out at the frame edge, the split is explored even if the
    // smallest permitted size has been reached.
    if (maySplit || !mayNone) {
        const auto sub = Av1Partition::Subsize(Av1PartitionType::PARTITION_SPLIT, bSize);
        if (sub) {
            kostenSplit = PlanNode(row, col, *sub) + PlanNode(row, col + half, *sub) + PlanNode(row + half, col, *sub) +
                          PlanNode(row + half, col + half, *sub);
            if (hasRows && hasCols) kostenSplit += lambda * partitionsBits(PartitionSplit);
        }
    }
    // The strict comparison lets the undivided block win a tie, for example 900 against 900.
    PartitionPlan[{row, col, index}] = kostenSplit < kostenNone ? PartitionSplit : PartitionNone;
    return std::min(kostenSplit, kostenNone);
}

// Costs a block by its best luma mode alone; chroma has no influence on the partition choice. The
// block state has to be set first, because the mode search reads position and size from members.
double Av1FrameReconstructor::BewerteBlock(int row, int col, Av1BlockSize bSize) {
    SetBlockState(row, col, bSize);
    TxSize = Header.CodedLossless ? Av1TransformSize::TX_4X4
                                  : static_cast<Av1TransformSize>(tabellen::MaxTxSizeRect[static_cast<std::size_t>(bSize)]);
    return BesterHelligkeitsmodus().Cost;
}

// Fills the Planned fields for the current block and expects its position, size and HasChroma to
// be set already. Unlike the partition search, it keeps the winning mode and also decides chroma.
void Av1FrameReconstructor::PlanBlockModes() {
    // Only this block's own area is refreshed, so samples outside it stay as they are. The shift
    // turns samples into 4-sample units: a width of 16 becomes 4.
    KopiereQuelle(MiRow, MiCol, Av1Partition::Width(MiSize) >> 2, Av1Partition::Height(MiSize) >> 2);
    PlannedUseFilterIntra = false;
    PlannedTxType = Av1TransformType::DCT_DCT;
    TxSize = Header.CodedLossless ? Av1TransformSize::TX_4X4
                                  : static_cast<Av1TransformSize>(tabellen::MaxTxSizeRect[static_cast<std::size_t>(MiSize)]);
    const Modenwahl luma = BesterHelligkeitsmodus();
    PlannedYMode = luma.Mode;
    PlannedAngleDeltaY = luma.AngleDelta;
    // Chroma fields are reset first, so a block without chroma does not inherit the values of the
    // one before.
    PlannedUVMode = 0;
    PlannedAngleDeltaUV = 0;
    PlannedCfl = false;
    PlannedCflAlphaU = PlannedCflAlphaV = 0;
    // This has to follow the luma choice, since the chroma mode table is selected by PlannedYMode.
    if (HasChroma) WaehleFarbmodus();
}

// Tries modes 0 to 12 with no angle offset and minimises distortion plus lambda times bits. A
// distortion of 200 with 3 bits at lambda 10 costs 230. On a tie the lower mode number stays.
Av1FrameReconstructor::Modenwahl Av1FrameReconstructor::BesterHelligkeitsmodus() {
    const double lambda = PlanSource->Lambda();
    Modenwahl beste{Unendlich, 0, 0};
    const std::span<const std::uint16_t> cdf = IntraFrameYModeCdf();
    for (int m = 0; m <= 12; ++m) {
        double kosten = BewerteEbenen(0, 0, m, 0, false, 0) + lambda * Bits(cdf, m);
        // Modes 1 to 8 are the directional ones, and from 8x8 upwards they also code an angle
        // offset. Symbol 3 is the middle of the range and means an offset of 0.
        if (m >= 1 && m <= 8 && static_cast<int>(MiSize) >= static_cast<int>(BS::BLOCK_8X8))
            kosten += lambda * Bits(Cdfs->AngleDeltaCdf[static_cast<std::size_t>(m - 1)], 3);
        if (kosten < beste.Cost) beste = {kosten, m, 0};
    }
    return beste;
}

// Picks one mode for both chroma planes together, then checks whether chroma from luma is cheaper
// than the best of them.
void Av1FrameReconstructor::WaehleFarbmodus() {
    const double lambda = PlanSource->Lambda();
    const bool cflErlaubt = CflAllowed();
    const auto y = static_cast<std::size_t>(PlannedYMode);
    // The two tables have different alphabets, because the chroma-from-luma symbol exists only
    // where that mode is allowed.
    const std::span<const std::uint16_t> cdf =
        cflErlaubt ? std::span<const std::uint16_t>(Cdfs->UVModeCflAllowedCdf[y]) : std::span<const std::uint16_t>(Cdfs->UVModeCflNotAllowedCdf[y]);
    double beste = Unendlich;
    for (int m = 0; m <= 12; ++m) {
        double kosten = BewerteEbenen(1, 2, m, 0, false, 0) + lambda * Bits(cdf, m);
        if (m >= 1 && m <= 8 && static_cast<int>(MiSize) >= static_cast<int>(BS::BLOCK_8X8))
            kosten += lambda * Bits(Cdfs->AngleDeltaCdf[static_cast<std::size_t>(m - 1)], 3);
        if (kosten < beste) {
            beste = kosten;
            PlannedUVMode = m;
        }
    }
    if (!cflErlaubt) return;
    const int aU = SchaetzeCflAlpha(1), aV = SchaetzeCflAlpha(2);
    // AV1 has no way to code chroma from luma with both factors zero, so that case keeps the
    // ordinary mode.
    if (aU == 0 && aV == 0) return;
    // U and V are costed separately because each has its own alpha. The rate is the mode symbol
    // plus a flat 6 bits, whatever the alphas are.
    const double kosten = BewerteEbenen(1, 1, 0, 0, true, aU) + BewerteEbenen(2, 2, 0, 0, true, aV) +
                          lambda * (Bits(cdf, static_cast<int>(Av1IntraMode::UV_CFL_PRED)) + 6);
    if (kosten < beste) {
        PlannedCfl = true;
        // Mode 0 matches the DC prediction that this cost was built on; the choice itself is
        // carried by PlannedCfl.
        PlannedUVMode = 0;
        PlannedCflAlphaU = aU;
        PlannedCflAlphaV = aV;
    }
}

// Distortion of one candidate mode over a range of planes, summed across the transform blocks
// inside the frame. It writes no samples, only temporary decoded marks.
double Av1FrameReconstructor::BewerteEbenen(int firstPlane, int lastPlane, int mode, int angleDelta, bool cfl, int alpha) {
    double kosten = 0;
    std::vector<std::pair<int, TxGeometry>> markiert;
    const std::int64_t hoechst = (std::int64_t{1} << BitDepth) - 1;
    ForEachTransformBlock(firstPlane, lastPlane, [&](int plane, int baseX, int baseY, Av1TransformSize txSz, int x, int y) {
        const TxGeometry g = Geometry(plane, baseX, baseY, txSz, x, y);
        if (!g.Inside) return;
        const auto [links, oben, obenRechts, untenLinks] = Neighbours(plane, g, x, y);
        std::vector<Av1Probe> pred = ComputePrediction(plane, g.StartX, g.StartY, links, oben, obenRechts, untenLinks, mode,
                                                           angleDelta, false, txSz, g.MaxX - 1, g.MaxY - 1);
        if (cfl) {
            const std::vector<std::int32_t> l = CflLumaAcFuerProbe(g.StartX, g.StartY, txSz);
            // Alpha counts in 64ths: alpha 16 with a luma difference of 100 gives 1600, which
            // rounds to 25 and is added to the prediction. The clamp keeps the result within the
            // bit depth, 0 to 255 for 8 bits.
            for (std::size_t k = 0; k < pred.size(); ++k)
                pred[k] = static_cast<Av1Probe>(std::clamp<std::int64_t>(pred[k] + Av1IntraPrediction::Round2Signed(std::int64_t{alpha} * l[k], 6), 0, hoechst));
        }
        kosten += Satd(plane, g.StartX, g.StartY, txSz, pred);
        // Marking the block lets the following transform blocks of the same candidate use it as a
        // neighbour.
        MarkDecoded(plane, g, true);
        markiert.emplace_back(plane, g);
    });
    // The marks are taken back so that the next candidate starts with the same neighbour
    // availability.
    for (const auto& [plane, g] : markiert) MarkDecoded(plane, g, false);
    return kosten;
}

// Least-squares fit of the luma differences to what DC prediction leaves over, in 64ths and
// limited to ±16. If luma varies by ±8 and the remainder follows with ±1, the ratio is 1/8 and
// alpha is 8.
int Av1FrameReconstructor::SchaetzeCflAlpha(int plane) {
    double zaehler = 0, nenner = 0;
    const Av1FramePlane& quelle = PlanSource->SourcePlane(plane);
    ForEachTransformBlock(plane, plane, [&](int p, int baseX, int baseY, Av1TransformSize txSz, int x, int y) {
        const TxGeometry g = Geometry(p, baseX, baseY, txSz, x, y);
        if (!g.Inside) return;
        const auto [links, oben, obenRechts, untenLinks] = Neighbours(p, g, x, y);
        const std::vector<Av1Probe> pred =
            ComputePrediction(p, g.StartX, g.StartY, links, oben, obenRechts, untenLinks, 0, 0, false, txSz, g.MaxX - 1, g.MaxY - 1);
        const std::vector<std::int32_t> l = CflLumaAcFuerProbe(g.StartX, g.StartY, txSz);
        const int w = Av1TransformSizeInfo::Width(txSz);
        for (std::size_t k = 0; k < pred.size(); ++k) {
            const int i = static_cast<int>(k) / w, j = static_cast<int>(k) % w;
            zaehler += double(l[k]) * (quelle.At(g.StartX + j, g.StartY + i) - pred[k]);
            nenner += double(l[k]) * l[k];
        }
    });
    // Flat luma, or no transform block inside the frame, leaves the denominator at 0; returning 0
    // avoids the division.
    if (nenner <= 0) return 0;
    return static_cast<int>(std::clamp(std::nearbyint(64.0 * zaehler / nenner), -16.0, 16.0));
}

// Runs the decoder's luma averaging with a temporary luma extent covering the whole current block,
// cut at the frame edge. The local guard restores both members on every exit, including an
// exception, after the return value has been formed.
std::vector<std::int32_t> Av1FrameReconstructor::CflLumaAcFuerProbe(int x, int y, Av1TransformSize txSz) {
    struct Zurueck {
        Av1FrameReconstructor& R;
        int W, H;
        ~Zurueck() {
            R.MaxLumaW = W;
            R.MaxLumaH = H;
        }
    } zurueck{*this, MaxLumaW, MaxLumaH};
    MaxLumaW = std::min(MiCol * 4 + Av1Partition::Width(MiSize), MiCols * 4);
    MaxLumaH = std::min(MiRow * 4 + Av1Partition::Height(MiSize), MiRows * 4);
    return CflLumaAc(x, y, txSz);
}

// Source minus whatever the frame plane holds at the time of the call, so the prediction must
// already be written there.
std::vector<std::int32_t> Av1FrameReconstructor::Residuum(int plane, int x, int y, int w, int h) const {
    const Av1FramePlane& quelle = PlanSource->SourcePlane(plane);
    const Av1FramePlane& rahmen = Planes[static_cast<std::size_t>(plane)];
    std::vector<std::int32_t> res(static_cast<std::size_t>(w * h));
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) {
            // Positions past the plane edge repeat the last valid row or column: in a plane 100
            // wide, x = 96 with j = 6 reads column 99.
            const int xx = std::min(x + j, rahmen.Width - 1), yy = std::min(y + i, rahmen.Height - 1);
            res[static_cast<std::size_t>(i * w + j)] = quelle.At(xx, yy) - rahmen.At(xx, yy);
        }
    return res;
}

// Turns the current residual into signed quantised levels for one transform block, in the order
// the forward transform delivers them.
std::vector<std::int32_t> Av1FrameReconstructor::PlanCoefficients(int plane, int x, int y, Av1TransformSize txSz) {
    const int w = Av1TransformSizeInfo::Width(txSz), h = Av1TransformSizeInfo::Height(txSz);
    const std::vector<std::int32_t> res = Residuum(plane, x, y, w, h);
    // Lossless blocks return the Walsh-Hadamard output directly, because any quantisation would
    // lose information.
    if (Header.CodedLossless) {
        const auto wht = Av1ForwardTransform::LosslessWalshHadamard(res);
        return std::vector<std::int32_t>(wht.begin(), wht.end());
    }
    Av1TransformType typ = Av1TransformType::DCT_DCT;
    if (plane == 0) {
        // The planned type applies only where the bitstream can signal it for luma; otherwise the
        // transform stays DCT in both directions.
        if (Av1TransformSizeInfo::SquareUp(txSz) <= static_cast<int>(Av1TransformSize::TX_32X32) && LumaTxTypeIsSignalled(txSz))
            typ = PlannedTxType;
    } else {
        typ = ComputeTxType(plane, txSz, x / 4, y / 4);
    }
    const std::vector<double> koeff = Av1ForwardTransform::Forward2D(res, txSz, typ);
    const auto [dcIndex, acIndex] = QuantIndices(plane);
    // The divisor depends on the transform size and shrinks both steps.
    const double d = Av1Dequantization::Denominator(w, h);
    const double dcStep = Av1Dequantization::DcQuant(dcIndex, BitDepth) / d, acStep = Av1Dequantization::AcQuant(acIndex, BitDepth) / d;
    const double maxLevel = static_cast<double>((1 << (BitDepth + 7)) - 1);
    std::vector<std::int32_t> stufen(koeff.size());
    for (std::size_t k = 0; k < koeff.size(); ++k) {
        const double step = k == 0 ? dcStep : acStep, offset = k == 0 ? PlanSource->DcRoundingOffset() : PlanSource->AcRoundingOffset();
        // Rounding is steered by the offset: a coefficient of -37 with step 10 and offset 0.4
        // gives floor(4.1), so level -4. The second term keeps level times step within maxLevel,
        // which is 32767 at 8 bits, and the third caps the level itself.
        const double stufe = std::min({std::floor(std::abs(koeff[k]) / step + offset), std::floor(maxLevel / step), 1048575.0});
        stufen[k] = static_cast<std::int32_t>(koeff[k] < 0 ? -stufe : stufe);
    }
    return stufen;
}

// Copies source samples into the frame planes; position and size are in units of 4 luma samples.
// Shifts adapt them to subsampled planes, so column 5 starts at sample 10 in a half-width plane.
// The end is cut at the plane edge.
void Av1FrameReconstructor::KopiereQuelle(int row4, int col4, int w4, int h4) {
    for (int p = 0; p < NumPlanes; ++p) {
        const int subX = SubX(p), subY = SubY(p);
        Av1FramePlane& ziel = Planes[static_cast<std::size_t>(p)];
        const Av1FramePlane& quelle = PlanSource->SourcePlane(p);
        const int x1 = std::min(((col4 + w4) * 4) >> subX, ziel.Width), y1 = std::min(((row4 + h4) * 4) >> subY, ziel.Height);
        for (int y = (row4 * 4) >> subY; y < y1; ++y)
            for (int x = (col4 * 4) >> subX; x < x1; ++x) ziel.Set(x, y, quelle.At(x, y));
    }
}

double Av1FrameReconstructor::Satd(int plane, int x, int y, Av1TransformSize txSz, const std::vector<Av1Probe>& pred) const {
    const int w = Av1TransformSizeInfo::Width(txSz), h = Av1TransformSizeInfo::Height(txSz);
    const Av1FramePlane& rahmen = Planes[static_cast<std::size_t>(plane)];
    const Av1FramePlane& quelle = PlanSource->SourcePlane(plane);
    // Only the part inside the plane counts, so samples beyond the frame edge add no distortion.
    const int w2 = std::min(w, rahmen.Width - x), h2 = std::min(h, rahmen.Height - y);
    std::int64_t summe = 0;
    for (int r0 = 0; r0 < h2; r0 += 4)
        for (int c0 = 0; c0 < w2; c0 += 4) {
            std::array<std::int32_t, 16> d{};
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c) {
                    // An incomplete 4x4 group repeats its last visible row or column: with 6
                    // visible rows, the second group reads rows 4, 5, 5, 5. The prediction is
                    // still indexed with the full width w.
                    const int rr = std::min(r0 + r, h2 - 1), cc = std::min(c0 + c, w2 - 1);
                    d[static_cast<std::size_t>(r * 4 + c)] = quelle.At(x + cc, y + rr) - pred[static_cast<std::size_t>(rr * w + cc)];
                }
            summe += Hadamard4x4(d);
        }
    // Halving scales the unnormalised sum: a constant difference of 1 costs 8 per 4x4 group.
    // Lambda is weighed against this scale.
    return static_cast<double>(summe) / 2.0;
}

}  // namespace orvane::bilder::av1
