// The pixel side of the block walk: intra prediction from the reconstructed neighbours, the
// chroma-from-luma term, and the residual added through the inverse transform.

#include <algorithm>

#include "bilder/av1/Av1DecodedFrame.h"
#include "bilder/av1/Av1Dequantization.h"
#include "bilder/av1/Av1FrameReconstructor.h"
#include "bilder/av1/Av1IntraPrediction.h"
#include "bilder/av1/Av1InverseTransform.h"
#include "bilder/av1/Av1ScanOrder.h"
#include "bilder/av1/Av1Tabellen.h"
#include "bilder/av1/Av1TransformSizeInfo.h"

namespace orvane::bilder::av1 {

namespace {


}  // namespace

// Convenience form that returns a fresh vector of exactly w * h samples. It passes through
// ComputePredictionInto to ComputePredictionTo, where the actual work happens.
std::vector<Av1Probe> Av1FrameReconstructor::ComputePrediction(int plane, int x, int y, bool haveLeft, bool haveAbove,
                                                                   bool haveAboveRight, bool haveBelowLeft, int mode,
                                                                   int angleDelta, bool useFilterIntra,
                                                                   Av1TransformSize txSz, int maxX, int maxY) const {
    std::vector<Av1Probe> out;
    ComputePredictionInto(plane, x, y, haveLeft, haveAbove, haveAboveRight, haveBelowLeft, mode, angleDelta, useFilterIntra,
                          txSz, maxX, maxY, out);
    return out;
}

void Av1FrameReconstructor::ComputePredictionInto(int plane, int x, int y, bool haveLeft, bool haveAbove,
                                                  bool haveAboveRight, bool haveBelowLeft, int mode, int angleDelta,
                                                  bool useFilterIntra, Av1TransformSize txSz, int maxX, int maxY,
                                                  std::vector<Av1Probe>& out) const {
    const int w = Av1TransformSizeInfo::Width(txSz), h = Av1TransformSizeInfo::Height(txSz);
    // The buffer only grows, so a reused one may be longer than the block. Entries from w * h
    // onwards are left over from earlier blocks, and the rows lie w apart whatever the buffer's
    // size.
    if (out.size() < static_cast<std::size_t>(w * h)) out.resize(static_cast<std::size_t>(w * h));
    ComputePredictionTo(plane, x, y, haveLeft, haveAbove, haveAboveRight, haveBelowLeft, mode, angleDelta, useFilterIntra,
                        txSz, maxX, maxY, out.data(), w);
}

// Gathers the row above, the column to the left and the corner sample, then hands them to the
// predictor, which writes w by h samples to out with the given stride. Both edges hold w + h
// entries, since directional modes reach past the block's own width and height. The output may be
// the plane itself, so every edge sample has to be read before the predictor runs.
void Av1FrameReconstructor::ComputePredictionTo(int plane, int x, int y, bool haveLeft, bool haveAbove,
                                                bool haveAboveRight, bool haveBelowLeft, int mode, int angleDelta,
                                                bool useFilterIntra, Av1TransformSize txSz, int maxX, int maxY,
                                                Av1Probe* out, std::ptrdiff_t stride) const {
    const int w = Av1TransformSizeInfo::Width(txSz), h = Av1TransformSizeInfo::Height(txSz), n = w + h;
    const int mid = 1 << (BitDepth - 1);
    const Av1FramePlane& p = Planes[static_cast<std::size_t>(plane)];
    // Reused from block to block; Predict copies them into edge buffers of its own.
    thread_local std::vector<std::int32_t> oben, links;
    oben.resize(static_cast<std::size_t>(n));
    links.resize(static_cast<std::size_t>(n));
    // The edges read as At would, its clamps to the plane folded into the bounds: one row
    // pointer above, a column at one offset on the left.
    if (haveAbove) {
        // Last column that may be read above: up to 2 * w samples when the above-right block is
        // decoded, otherwise w, and never past maxX or the plane. With x = 8, w = 4,
        // haveAboveRight set and both limits further right, that is column 15.
        const int grenze = std::clamp(std::min(maxX, x + (haveAboveRight ? 2 * w : w) - 1), 0, p.Width - 1);
        const Av1Probe* zeile = p.Row(std::clamp(y - 1, 0, p.Height - 1));
        // Clamped to [0, grenze]: the first column before the plane, the run inside copied, the
        // last column repeated after it.
        std::int32_t* o = oben.data();
        // vor counts the entries left of the plane, bis the end of the run that can be copied. For
        // x = 8, h = 8, w = 4 and grenze = 15, n is 12, vor is 0 and bis is 8, so columns 8 to 15
        // are copied and the last four entries repeat column 15. The lower bound vor keeps bis
        // from falling below it when grenze lies left of x.
        const int vor = std::clamp(-x, 0, n), bis = std::clamp(grenze - x + 1, vor, n);
        std::fill_n(o, vor, zeile[0]);
        if (bis > vor) std::copy(zeile + x + vor, zeile + x + bis, o + vor);
        std::fill(o + bis, o + n, zeile[grenze]);
    } else {
        // With no row above, the first sample on the left stands in for the whole row. With
        // neither edge present the row becomes mid - 1, which is 127 at 8 bits.
        std::fill(oben.begin(), oben.end(), haveLeft ? p.At(x - 1, y) : mid - 1);
    }
    if (haveLeft) {
        // Mirrors the limit of the row above, with haveBelowLeft deciding between h and 2 * h
        // rows.
        const int grenze = std::clamp(std::min(maxY, y + (haveBelowLeft ? 2 * h : h) - 1), 0, p.Height - 1);
        const int spalte = std::clamp(x - 1, 0, p.Width - 1);
        const int vor = std::clamp(-y, 0, n), bis = std::clamp(grenze - y + 1, vor, n);
        std::int32_t* l = links.data();
        std::fill_n(l, vor, p.Row(0)[spalte]);
        // The samples of a column lie in different rows, so each one needs its own row pointer and
        // no block copy is possible.
        for (int i = vor; i < bis; ++i) l[i] = p.Row(y + i)[spalte];
        std::fill(l + bis, l + n, p.Row(grenze)[spalte]);
    } else {
        // The fallback differs from the one above by its sign: mid + 1, which is 129 at 8 bits, so
        // that the two missing edges stay distinguishable to the predictor.
        std::fill(links.begin(), links.end(), haveAbove ? p.At(x, y - 1) : mid + 1);
    }
    // The corner prefers the true diagonal sample, then the first sample of whichever edge exists,
    // and stays at mid when there is none.
    std::int32_t ecke = mid;
    if (haveAbove && haveLeft) ecke = p.At(x - 1, y - 1);
    else if (haveAbove) ecke = p.At(x, y - 1);
    else if (haveLeft) ecke = p.At(x - 1, y);
    // Filter intra replaces the directional predictor altogether: mode and angleDelta are ignored
    // and the member FilterIntraMode selects the filter.
    if (useFilterIntra) {
        Av1IntraPrediction::PredictFilterIntraTo(FilterIntraMode, w, h, oben, links, ecke, BitDepth, out, stride);
        return;
    }
    // The last two sizes count the samples from the block's origin up to and including the limit:
    // x = 8 and maxX = 63 give 56.
    Av1IntraPrediction::PredictTo(mode, w, h, oben, links, ecke, haveAbove, haveLeft, BitDepth, angleDelta,
                                  Sequence.EnableIntraEdgeFilter, FilterType(plane), maxX - x + 1, maxY - y + 1, out, stride);
}

// Both chroma planes share UVModes, so planes 1 and 2 give the same answer. The DC_PRED passed to
// Read as its default counts as not smooth.
bool Av1FrameReconstructor::IsSmooth(int row, int col, int plane) const {
    const Av1IntraMode m = plane == 0 ? Read(row, col, YModes, Av1IntraMode::DC_PRED) : Read(row, col, UVModes, Av1IntraMode::DC_PRED);
    return m == Av1IntraMode::SMOOTH_PRED || m == Av1IntraMode::SMOOTH_V_PRED || m == Av1IntraMode::SMOOTH_H_PRED;
}

// Tells the edge filter whether a neighbour above or to the left was predicted smoothly; one of
// them is enough. A neighbour is only looked up when its availability flag is set, and chroma has
// flags of its own because its block can start one unit earlier than the luma block.
bool Av1FrameReconstructor::FilterType(int plane) const {
    bool oben = false, links = false;
    if (plane == 0 ? AvailU : AvailUChroma) {
        int r = MiRow - 1, c = MiCol;
        if (plane > 0) {
            // With subsampling one chroma block covers a pair of luma units, and the odd one of
            // the pair carries the chroma mode. For MiCol = 4 the lookup therefore moves to column
            // 5.
            if (SubsamplingX && !(MiCol & 1)) ++c;
            // An odd MiRow means the chroma block began one row earlier. For MiRow = 5 it starts
            // at row 4, so the neighbour above is row 3, not row 4.
            if (SubsamplingY && (MiRow & 1)) --r;
        }
        oben = IsSmooth(r, c, plane);
    }
    if (plane == 0 ? AvailL : AvailLChroma) {
        int r = MiRow, c = MiCol - 1;
        if (plane > 0) {
            // The same two corrections with the axes swapped: MiCol = 5 looks at column 3, and
            // MiRow = 4 looks at row 5.
            if (SubsamplingX && (MiCol & 1)) --c;
            if (SubsamplingY && !(MiRow & 1)) ++r;
        }
        links = IsSmooth(r, c, plane);
    }
    return oben || links;
}

std::vector<std::int32_t> Av1FrameReconstructor::CflLumaAc(int x, int y, Av1TransformSize txSz) const {
    std::vector<std::int32_t> l;
    CflLumaAcInto(x, y, txSz, l);
    return l;
}

// Fills l with the luma signal under the chroma block, at eight times sample scale and with its
// mean removed. The luma blocks must already be reconstructed, and MaxLumaW and MaxLumaH must be
// set, which TransformBlock does for each luma transform block it handles.
void Av1FrameReconstructor::CflLumaAcInto(int x, int y, Av1TransformSize txSz, std::vector<std::int32_t>& l) const {
    const int w = Av1TransformSizeInfo::Width(txSz), h = Av1TransformSizeInfo::Height(txSz);
    const int subX = SubsamplingX, subY = SubsamplingY;
    const Av1FramePlane& luma = Planes[0];
    l.resize(static_cast<std::size_t>(w * h));
    std::int64_t summe = 0;
    // The luma rows and columns clamped into the plane, as its reads clamp them.
    const auto zeile = [&](int v) { return luma.Row(std::clamp(v, 0, luma.Height - 1)); };
    const auto spalte = [&](int v) { return static_cast<std::size_t>(std::clamp(v, 0, luma.Width - 1)); };
    for (int i = 0; i < h; ++i) {
        // Rows past the last luma transform block repeat its last row or pair of rows. With
        // MaxLumaH = 24 and subY = 1 the cap is 22, so rows 22 and 23 are read and the pair never
        // straddles the limit.
        const int lumaY = std::min((y + i) << subY, MaxLumaH - (1 << subY));
        const Av1Probe* oben = zeile(lumaY);
        const Av1Probe* unten = zeile(lumaY + subY);
        for (int j = 0; j < w; ++j) {
            const int lumaX = std::min((x + j) << subX, MaxLumaW - (1 << subX));
            const std::size_t links = spalte(lumaX), rechts = spalte(lumaX + subX);
            int s = oben[links];
            if (subX) s += oben[rechts];
            if (subY) s += subX ? unten[links] + unten[rechts] : unten[links];
            // The shift evens out how many samples were summed. For luma of 100, four samples give
            // 400 << 1, two give 200 << 2 and one gives 100 << 3, which is 800 each time.
            const int v = s << (3 - subX - subY);
            l[static_cast<std::size_t>(i * w + j)] = v;
            summe += v;
        }
    }
    // Transform sides are powers of two, so a shift by the two logarithms divides by the number of
    // entries: an 8x4 block has 32 entries and shifts by 3 + 2.
    const auto mittel = static_cast<std::int32_t>(Round2(summe, Av1IntraPrediction::Log2(w) + Av1IntraPrediction::Log2(h)));
    for (auto& v : l) v -= mittel;
}

// Adds the scaled luma term onto the samples already in the plane, so PredictIntra must have
// written the DC prediction for this block first. Running it twice would add the term twice.
void Av1FrameReconstructor::PredictChromaFromLuma(int plane, int x, int y, Av1TransformSize txSz) {
    const int w = Av1TransformSizeInfo::Width(txSz), h = Av1TransformSizeInfo::Height(txSz);
    const int alpha = plane == 1 ? CflAlphaU : CflAlphaV;
    // Reused from block to block; CflLumaAcInto sizes it to the block.
    thread_local std::vector<std::int32_t> l;
    CflLumaAcInto(x, y, txSz, l);
    Av1FramePlane& p = Planes[static_cast<std::size_t>(plane)];
    const std::int64_t hoechst = (std::int64_t{1} << BitDepth) - 1;
    // Only the part inside the plane is kept, as the plane drops writes outside it.
    const int breite = std::min(w, p.Width - x), hoehe = std::min(h, p.Height - y);
    // For a negative y the first -y rows lie outside the plane and are skipped; the index i still
    // counts from the block's top, so the luma term stays aligned.
    for (int i = std::max(0, -y); i < hoehe; ++i) {
        Av1Probe* z = p.Row(y + i);
        const std::int32_t* a = l.data() + static_cast<std::size_t>(i * w);
        for (int j = std::max(0, -x); j < breite; ++j) {
            // The shift by 6 removes the factor 8 of the luma term and the eighths in which alpha
            // is expressed. An alpha of 4 and a luma term of 80 give 320, which adds 5 to the
            // sample.
            const std::int64_t v = z[x + j] + Av1IntraPrediction::Round2Signed(std::int64_t{alpha} * a[j], 6);
            z[x + j] = static_cast<Av1Probe>(std::clamp<std::int64_t>(v, 0, hoechst));
        }
    }
}

void Av1FrameReconstructor::PredictIntra(int plane, int x, int y, bool haveLeft, bool haveAbove, bool haveAboveRight,
                                         bool haveBelowLeft, int mode, Av1TransformSize txSz, int maxX, int maxY) {
    const int winkel = plane == 0 ? AngleDeltaY : AngleDeltaUV;
    const int w = Av1TransformSizeInfo::Width(txSz), h = Av1TransformSizeInfo::Height(txSz);
    Av1FramePlane& p = Planes[static_cast<std::size_t>(plane)];
    // Filter intra applies to luma only; chroma keeps its own mode even when the block has the
    // flag set.
    const bool filterIntra = plane == 0 && UseFilterIntra;
    // A block inside the plane is predicted in place: its edges are read before it is written.
    if (x >= 0 && y >= 0 && w <= p.Width - x && h <= p.Height - y) {
        // Passing p.Width as the stride relies on consecutive rows of the plane lying exactly that
        // many samples apart.
        ComputePredictionTo(plane, x, y, haveLeft, haveAbove, haveAboveRight, haveBelowLeft, mode, winkel, filterIntra, txSz,
                            maxX, maxY, p.Row(y) + x, p.Width);
        return;
    }
    // One that overhangs the plane goes through a buffer whose part inside is kept. Reused from
    // block to block: the prediction writes every entry of the block it reads here.
    thread_local std::vector<Av1Probe> pred;
    ComputePredictionInto(plane, x, y, haveLeft, haveAbove, haveAboveRight, haveBelowLeft, mode, winkel, filterIntra, txSz,
                          maxX, maxY, pred);
    const int breite = std::min(w, p.Width - x), hoehe = std::min(h, p.Height - y);
    for (int i = std::max(0, -y); i < hoehe; ++i)
        for (int j = std::max(0, -x); j < breite; ++j) p.Row(y + i)[x + j] = pred[static_cast<std::size_t>(i * w + j)];
}

// Adds the residual of one transform block onto the prediction, which has to be in the plane
// already. A fused path covers the common case, and the general path below it handles lossless
// blocks, higher bit depths, flipped types and blocks that overhang the plane.
void Av1FrameReconstructor::Reconstruct(int plane, int x, int y, Av1TransformSize txSz, std::span<const std::int32_t> quant,
                                        Av1TransformType txType, int eob) {
    const int w = Av1TransformSizeInfo::Width(txSz), h = Av1TransformSizeInfo::Height(txSz);
    const auto [dcIndex, acIndex] = QuantIndices(plane);
    // Reused from block to block and never shrunk: dequantisation fills the entries the transform
    // reads, so a resize's zeros would only be overwritten.
    if (Koeffizientenfeld.size() < static_cast<std::size_t>(w * h)) Koeffizientenfeld.resize(64 * 64);
    // The flips are not part of the inverse transform's output here; the general path applies them
    // by writing the residual rows or columns in reverse order.
    const bool flipUD = Av1InverseTransform::FlipUpDown(txType), flipLR = Av1InverseTransform::FlipLeftRight(txType);
    Av1FramePlane& p = Planes[static_cast<std::size_t>(plane)];
    const std::span<const std::int32_t> scan = Av1ScanOrder::Cached(txSz, txType);
    // Fused: only the coded box dequantised, the residual added onto the samples in place.
    if (!Header.CodedLossless && BitDepth <= 10 && !flipUD && !flipLR && x >= 0 && y >= 0 && x + w <= p.Width && y + h <= p.Height) {
        const Av1Dequantization::Box box = Av1Dequantization::DequantizeScanBoxInto(quant, scan, eob, w, h, dcIndex, acIndex,
                                                                                   BitDepth, Koeffizientenfeld);
        // A false result means this combination was not handled, and control falls through to the
        // general path, which dequantises the block anew.
        if (Av1InverseTransform::AddInverse2D32(
                std::span<const std::int32_t>(Koeffizientenfeld.data(), static_cast<std::size_t>(w * h)), box.Rows, box.Cols,
                txSz, txType, BitDepth, p.Row(y) + x, p.Width))
            return;
    }
    Av1Dequantization::DequantizeScanInto(quant, scan, eob, w, h, dcIndex, acIndex, BitDepth,
                                          Koeffizientenfeld);
    // Grows once to the largest transform, 64x64, and then stays. Only the first w * h entries
    // belong to the current block.
    if (Restfeld.size() < static_cast<std::size_t>(w * h)) Restfeld.resize(64 * 64);
    Av1InverseTransform::Inverse2DIn32(std::span<const std::int32_t>(Koeffizientenfeld.data(), static_cast<std::size_t>(w * h)),
                                       txSz, txType, BitDepth, Header.CodedLossless, std::span<std::int32_t>(Restfeld));
    const std::vector<std::int32_t>& res = Restfeld;
    // Samples and residuals are far inside 32 bits, so the sum is too.
    const std::int32_t hoechst = (std::int32_t{1} << BitDepth) - 1;
    for (int i = 0; i < h; ++i) {
        // With h = 8 and an up-down flip, residual row 0 lands on row y + 7 and row 7 on row y.
        const int row = y + (flipUD ? h - 1 - i : i);
        if (row < 0 || row >= p.Height) continue;
        Av1Probe* ziel = p.Row(row);
        const std::int32_t* rest = res.data() + static_cast<std::ptrdiff_t>(i) * w;
        // A row fully inside the plane and without a left-right flip needs no test per sample;
        // other rows take the loop below, which drops columns outside the plane.
        if (!flipLR && x >= 0 && x + w <= p.Width) {
            for (int j = 0; j < w; ++j) ziel[x + j] = static_cast<Av1Probe>(std::clamp(ziel[x + j] + rest[j], 0, hoechst));
            continue;
        }
        for (int j = 0; j < w; ++j) {
            const int col = x + (flipLR ? w - 1 - j : j);
            if (col < 0 || col >= p.Width) continue;
            ziel[col] = static_cast<Av1Probe>(std::clamp(ziel[col] + rest[j], 0, hoechst));
        }
    }
}

// Ends the work on a frame by moving the planes into the result instead of copying them. Nothing
// may predict or reconstruct afterwards until new planes are set up.
std::shared_ptr<Av1DecodedFrame> Av1FrameReconstructor::BuildFrame() {
    auto f = std::make_shared<Av1DecodedFrame>();
    f->Planes = std::move(Planes);
    // A moved-from container has an unspecified state in C++, so clearing it makes it reliably
    // empty.
    Planes.clear();
    f->Width = Header.FrameWidth;
    f->Height = Header.FrameHeight;
    f->BitDepth = BitDepth;
    f->SubsamplingX = SubsamplingX;
    f->SubsamplingY = SubsamplingY;
    f->Monochrome = Sequence.Monochrome;
    f->MatrixCoefficients = Sequence.MatrixCoefficients;
    f->FullRangeColor = Sequence.FullRangeColor;
    return f;
}

}  // namespace orvane::bilder::av1
