/*
 * Decodes the DCT-coded part of a frame and turns it into three sample planes. ReadGlobal builds
 * the object, ReadDcGroup fills the LF values and the per-block metadata, ReadAcGlobal reads
 * matrices, coefficient orders and histograms, and ReadPassGroup reads the coefficients;
 * Reconstruct then finishes the planes. A single-pass 4:4:4 frame is transformed varblock by
 * varblock while its groups are read, from a small buffer; other frames collect all coefficients
 * first. In both cases Bereite must run after the last LF group and before the first transform,
 * since it checks the block types, may smooth the LF values and allocates the output.
 */
#include "bilder/jpegxl/JpegXlVarDct.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <type_traits>

#include "bilder/jpegxl/JpegXlAcStrategy.h"
#include "bilder/jpegxl/JpegXlAnsReader.h"
#include "bilder/jpegxl/JpegXlDct.h"
#include "bilder/jpegxl/JpegXlEntropy.h"
#include "bilder/jpegxl/JpegXlModularDecoder.h"
#include "bilder/jpegxl/JpegXlModularTransforms.h"
#include "bilder/jpegxl/JpegXlPermutation.h"
#include "bilder/jpegxl/JpegXlRestoration.h"
#include "bilder/jpegxl/JpegXlTabellen.h"
#include "bilder/jpegxl/JpegXlBreit.h"
#include "plattform/Fehler.h"
#include "plattform/GrosseSeiten.h"

namespace orvane::bilder {

using plattform::UngueltigeDaten;
using R = JpegXlBitReader;

namespace {

constexpr std::int32_t KanalFaktor[3] = {1, 0, 2};  // block-context channel index of X, Y, B
// Luma comes first for a reason beyond the stream order: Rekonstruiere adds the dequantised luma
// coefficients to the other two channels, so they must be ready by then.
constexpr std::int32_t Reihenfolge[3] = {1, 0, 2};  // channels in stream order: Y, X, B

// Serves as the bit width of an index or count below, and as the shift that divides by the number
// of blocks in a varblock.
std::int32_t Log2Auf(std::int64_t n) { return JpegXlModularFrame::Log2(n); }

// One row of a varblock's coefficients, dequantised with the biases of ISO/IEC 18181-1. Samples
// of 0 and ±1, nearly all of them, go through a loop of selects that vectorises; the few larger
// ones are redone with their quotient after it, when there are any. The floats are those of the
// plain branches. With leeren the coefficients are set to 0 afterwards, for the next varblock.
ORVANE_JXL_BREIT void Dequantisiere(std::int32_t* __restrict q, const float* __restrict matrix, std::int64_t n, float bias, float bias3,
                                    float mul, float* __restrict aus, bool leeren) {
    std::uint32_t gross = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        const std::int32_t k = q[i];
        const float a = k == 0 ? 0.0f : static_cast<float>(k) * bias;
        aus[i] = a * matrix[i] * mul;
        // One unsigned comparison tests for a magnitude above 1: −1, 0 and 1 become 0, 1 and 2,
        // while 2 becomes 3 and −2 wraps to the largest value.
        gross |= static_cast<std::uint32_t>(k) + 1 > 2 ? 1u : 0u;
    }
    if (gross)
        for (std::int64_t i = 0; i < n; ++i) {
            const std::int32_t k = q[i];
            if (k > 1 || k < -1) {
                const float f = static_cast<float>(k);
                // Larger values are pulled towards zero by bias3 / f, less the larger they are:
                // with bias3 = 0.2, 4 becomes 3.95 and −4 becomes −3.95. The condition above keeps
                // 0 out of the division.
                aus[i] = (f - bias3 / f) * matrix[i] * mul;
            }
        }
    // ReadPassGroup adds to what the buffer holds, so a coefficient left behind would leak into
    // the next varblock.
    if (leeren)
        for (std::int64_t i = 0; i < n; ++i) q[i] = 0;
}

// The chroma coefficients plus the luma ones times the colour correlation.
ORVANE_JXL_BREIT void AddiereKorrelation(std::int64_t n, const float* __restrict y, float korrelation, float* __restrict v) {
    for (std::int64_t k = 0; k < n; ++k) v[k] += y[k] * korrelation;
}

// Undoes the zigzag mapping of signed numbers: 0, 1, 2, 3, 4 become 0, −1, 1, −2, 2. Subtracting 1
// after the negation lets the largest input reach the smallest int32 without overflow.
std::int32_t Entzacke(std::uint32_t v) {
    return (v & 1) ? -static_cast<std::int32_t>((v >> 1)) - 1 : static_cast<std::int32_t>(v >> 1);
}

}  // namespace

// The arrays come from calloc in LegeKoeffizientenAn, so they must go back through free, not
// delete.
void JpegXlVarDct::Freigabe::operator()(std::int32_t* p) const noexcept { std::free(p); }

// Sizes everything that depends on the block grid and chooses between immediate and stored
// coefficients. The block count is bounded before anything is allocated from it.
JpegXlVarDct::JpegXlVarDct(const JpegXlImageInfo& info, const JpegXlFrameHeader& h, const JpegXlFrameDimensions& d)
    : info_(info), header_(h), dims_(d) {
    const std::int64_t bloecke = std::int64_t{d.BlocksX} * d.BlocksY;
    if (d.BlocksX < 0 || d.BlocksY < 0 || bloecke > HoechsteBloecke) throw UngueltigeDaten("JPEG XL: der Rahmen ist unbrauchbar gross.");
    const auto n = static_cast<std::size_t>(bloecke);
    // −1 marks a block no varblock covers yet. LiesAcMetadaten uses it to find the next free
    // block, and Bereite and Reconstruct refuse a frame where one is left.
    type_.assign(n, -1);
    owner_.assign(n, 0);
    quantField_.assign(n, 0);
    sharpness_.assign(n, 0);
    lfContext_.assign(n, 0);
    // A tile is 8 × 8 blocks and shares one pair of colour correlation factors. The count is
    // rounded up, so 17 blocks need 3 tiles.
    tileStride_ = (d.BlocksX + 7) / 8;
    const auto kacheln = static_cast<std::size_t>(tileStride_ * ((d.BlocksY + 7) / 8));
    xFromY_.assign(kacheln, 0);
    bFromY_.assign(kacheln, 0);
    blockContextMap_.assign(jpegxl_tabellen::BlockKontextVorgabe.begin(), jpegxl_tabellen::BlockKontextVorgabe.end());
    Lf.resize(3);
    for (std::size_t c = 0; c < 3; ++c) {
        const std::int64_t bw = d.BlocksX >> h.HShift[c], bh = d.BlocksY >> h.VShift[c];
        LfBreite[c] = static_cast<std::int32_t>(bw);
        Lf[c].assign(static_cast<std::size_t>(bw * bh), 0.0f);
        coeffWidth_[c] = 8 * bw;
        coeffHeight_[c] = 8 * bh;
    }
    // With one pass a varblock's coefficients are complete as soon as they are read, and without
    // subsampling all three channels cover the same blocks. Only then can it be transformed at
    // once and its buffer reused.
    sofort_ = h.NumPasses == 1 && Ist444();
    if (!sofort_) {
        LegeKoeffizientenAn();
        return;
    }
    // The largest varblock covers 32 × 32 blocks, and none reaches past its group, so a small
    // frame's varblocks fit in its own extent.
    const auto breit = static_cast<std::size_t>(std::min<std::int64_t>(32, d.BlocksX));
    const auto hoch = static_cast<std::size_t>(std::min<std::int64_t>(32, d.BlocksY));
    for (auto& b : block_) b.assign(std::max<std::size_t>(1, 64 * breit * hoch), 0);
    // One flag per group, set when ReadPassGroup has written its varblocks; Reconstruct fills in
    // the groups whose flag is still 0.
    gelesen_.assign(static_cast<std::size_t>(std::max(0, d.NumGroups())), 0);
}

// Allocates one zeroed coefficient array per channel for the whole frame. Zero is needed as the
// start value, since every pass adds its share and coefficients not coded stay untouched.
void JpegXlVarDct::LegeKoeffizientenAn() {
    for (std::size_t c = 0; c < 3; ++c) {
        const std::int64_t bw = coeffWidth_[c] / 8, bh = coeffHeight_[c] / 8;
        // At least one element is requested, because calloc may return null for size 0, which the
        // next check would take for a failed allocation.
        coefficients_[c].reset(static_cast<std::int32_t*>(std::calloc(static_cast<std::size_t>(std::max<std::int64_t>(1, 64 * bw * bh)),
                                                                      sizeof(std::int32_t))));
        if (!coefficients_[c]) throw std::bad_alloc();
        plattform::RateGrosseSeiten(coefficients_[c].get(), static_cast<std::size_t>(64 * bw * bh) * sizeof(std::int32_t));
    }
}

// Switches a frame from immediate transforms to stored coefficients. It must come before the first
// ReadPassGroup: once Bereite has run, the call does nothing, as varblocks may already have been
// transformed and their coefficients cleared.
void JpegXlVarDct::BehalteKoeffizienten() {
    if (!sofort_ || bereit_) return;
    sofort_ = false;
    LegeKoeffizientenAn();
    for (auto& b : block_) b = {};
    gelesen_.clear();
}

bool JpegXlVarDct::Ist444() const noexcept {
    for (std::size_t c = 0; c < 3; ++c)
        if (header_.HShift[c] != 0 || header_.VShift[c] != 0) return false;
    return true;
}

// Reads the frame-wide fields into locals in stream order, then builds the object and moves them
// in. The fields must be read in exactly this order, since each one starts where the one before it
// ended.
std::unique_ptr<JpegXlVarDct> JpegXlVarDct::ReadGlobal(R& r, const JpegXlImageInfo& info, const JpegXlFrameHeader& h,
                                                       const JpegXlFrameDimensions& d, const std::array<float, 3>& lfDequant,
                                                       const ModularLeser& modular, const Ebenen* lfFrame) {
    // Every choice has an offset of at least 1, so globalScale ranges from 1 to 73728. Like
    // lfQuant below it is never 0, which the later divisions rely on.
    const std::int32_t globalScale = static_cast<std::int32_t>(
        r.ReadU32(R::BitsOffset(11, 1), R::BitsOffset(11, 2049), R::BitsOffset(12, 4097), R::BitsOffset(16, 8193)));
    const std::int32_t lfQuant =
        static_cast<std::int32_t>(r.ReadU32(R::Val(16), R::BitsOffset(5, 1), R::BitsOffset(8, 1), R::BitsOffset(16, 1)));
    std::array<std::vector<std::int32_t>, 3> lfSchwellen;
    std::vector<std::int32_t> qfSchwellen;
    std::vector<std::uint8_t> karte(jpegxl_tabellen::BlockKontextVorgabe.begin(), jpegxl_tabellen::BlockKontextVorgabe.end());
    std::int32_t blockKontexte = 15, lfKontexte = 1;
    // A set bit keeps the defaults: no thresholds, one LF context and the built-in map with 15
    // block contexts.
    if (!r.ReadBool()) {
        for (auto& s : lfSchwellen) {
            const std::uint32_t n = r.Read(4);
            for (std::uint32_t i = 0; i < n; ++i)
                s.push_back(Entzacke(r.ReadU32(R::Bits(4), R::BitsOffset(8, 16), R::BitsOffset(16, 272), R::BitsOffset(32, 65808))));
            // n thresholds split a channel's LF values into n + 1 ranges, and the contexts of the
            // three channels multiply: 2, 1 and 0 thresholds give 3 · 2 · 1 = 6.
            lfKontexte *= static_cast<std::int32_t>(n + 1);
        }
        const std::uint32_t n = r.Read(4);
        // The added 1 matches the quantiser field, which is stored as 1 to 256 rather than as
        // read.
        for (std::uint32_t i = 0; i < n; ++i)
            qfSchwellen.push_back(static_cast<std::int32_t>(r.ReadU32(R::Bits(2), R::BitsOffset(3, 4), R::BitsOffset(5, 12), R::BitsOffset(8, 44))) + 1);
        // The map holds 39 entries, 3 channels times 13 buckets, per combination of quantiser
        // range and LF context. The limit of 64 also guarantees that an LF context fits the 8 bits
        // it is stored in.
        const std::int64_t groesse = std::int64_t{static_cast<std::int64_t>(n) + 1} * lfKontexte;
        if (groesse > 64) throw UngueltigeDaten("JPEG XL: die Block-Kontexttabelle ist zu gross.");
        karte.assign(static_cast<std::size_t>(39 * groesse), 0);
        blockKontexte = JpegXlEntropy::LiesKontextabbildung(r, karte);
        if (blockKontexte > 16) throw UngueltigeDaten("JPEG XL: zu viele Block-Kontexte.");
    }
    float farbfaktor = 84, basisX = 0, basisB = 1;
    std::int32_t xLf = 0, bLf = 0;
    if (!r.ReadBool()) {
        farbfaktor = static_cast<float>(r.ReadU32(R::Val(84), R::Val(256), R::BitsOffset(8, 2), R::BitsOffset(16, 258)));
        basisX = r.ReadF16();
        basisB = r.ReadF16();
        // Written as a negated comparison so that NaN is rejected too.
        if (!(std::fabs(basisX) <= 4) || !(std::fabs(basisB) <= 4))
            throw UngueltigeDaten("JPEG XL: eine Grundkorrelation liegt ausserhalb des Bereichs.");
        xLf = static_cast<std::int32_t>(r.Read(8)) - 128;
        bLf = static_cast<std::int32_t>(r.Read(8)) - 128;
    }
    JpegXlModularFrame rahmen = modular();
    auto v = std::make_unique<JpegXlVarDct>(info, h, d);
    v->Modular = std::move(rahmen);
    v->globalScale_ = globalScale;
    v->lfQuant_ = lfQuant;
    v->lfThresholds_ = std::move(lfSchwellen);
    v->qfThresholds_ = std::move(qfSchwellen);
    v->blockContextMap_ = std::move(karte);
    v->blockContexts_ = blockKontexte;
    v->lfContexts_ = lfKontexte;
    v->ColourFactor = farbfaktor;
    v->BaseCorrelationX = basisX;
    v->BaseCorrelationB = basisB;
    v->XDcFactor = xLf;
    v->BDcFactor = bLf;
    v->lfDequant_ = lfDequant;
    // The LF values come from a separate frame here, so ReadDcGroup skips its own LF section. The
    // size check protects the copy; samples are taken in sequence, so both planes must have the
    // same row length.
    if (lfFrame) {
        v->usesLfFrame_ = true;
        for (std::size_t c = 0; c < 3; ++c) {
            if (lfFrame->size() <= c || (*lfFrame)[c].size() < v->Lf[c].size()) throw UngueltigeDaten("JPEG XL: der DC-Rahmen ist zu klein.");
            std::copy_n((*lfFrame)[c].begin(), v->Lf[c].size(), v->Lf[c].begin());
        }
    }
    return v;
}

// Decodes a small modular image of its own, using the frame's global tree and code where they
// exist. The result arrives in kanaele, while the returned vector is empty on every successful
// call.
std::vector<std::int32_t> JpegXlVarDct::LiesEigenstaendig(R& r, std::int32_t stream, const std::vector<std::array<std::int64_t, 2>>& groessen,
                                                          std::vector<JpegXlModularChannel>& kanaele) {
    JpegXlModularImage bild;
    bild.BitDepth = info_.BitsPerSample;
    for (const auto& [w, h] : groessen) {
        bild.Channels.emplace_back(w, h, 0, 0);
        bild.Width = static_cast<std::int32_t>(std::max<std::int64_t>(bild.Width, w));
        bild.Height = static_cast<std::int32_t>(std::max<std::int64_t>(bild.Height, h));
    }
    const JpegXlModularGroupHeader kopf = JpegXlModularDecoder::Decode(
        r, bild, stream, JpegXlModularDecoder::OhneGrenze, Modular.GlobalTree ? &*Modular.GlobalTree : nullptr,
        Modular.GlobalCode ? &*Modular.GlobalCode : nullptr);
    // The inverse transforms must use the weighted-predictor parameters the stream was coded with:
    // the global ones if the group header chose the global tree, otherwise its own.
    JpegXlModularTransforms::UndoAll(bild, kopf.UseGlobalTree ? Modular.GlobalWeighted : kopf.Weighted);
    // Checked after the inverse transforms, since these can change the number and the size of
    // channels. Callers index the channels by the requested sizes without further checks.
    if (bild.Channels.size() < groessen.size()) throw UngueltigeDaten("JPEG XL: es fehlen Kanaele nach dem Dekodieren.");
    for (std::size_t i = 0; i < groessen.size(); ++i)
        if (bild.Channels[i].Width() != groessen[i][0] || bild.Channels[i].Height() != groessen[i][1])
            throw UngueltigeDaten("JPEG XL: ein Kanal ist kleiner als das Bild.");
    kanaele = std::move(bild.Channels);
    return {};
}

// Reads one LF group in three consecutive parts: quantised LF values unless another frame supplied
// them, the group's modular channels, then the block metadata. Each part has its own stream
// number, spaced by the number of LF groups so that none collide.
void JpegXlVarDct::ReadDcGroup(R& r, std::int32_t g) {
    const std::int64_t gd = dims_.GroupDim;
    // An LF group spans GroupDim blocks per side, not samples. With GroupDim 256 and 2 groups per
    // row, group 3 starts at block (256, 256).
    const std::int64_t x0 = (g % dims_.DcGroupsX) * gd, y0 = (g / dims_.DcGroupsX) * gd;
    const std::int64_t w = std::min<std::int64_t>(dims_.BlocksX - x0, gd), h = std::min<std::int64_t>(dims_.BlocksY - y0, gd);
    if (w <= 0 || h <= 0) throw UngueltigeDaten("JPEG XL: eine LF-Gruppe liegt ausserhalb des Rahmens.");
    const auto* hs = header_.HShift;
    const auto* vs = header_.VShift;
    if (!usesLfFrame_) {
        // Two bits choose extra precision for this group: the step is multiplied by 1, 1/2, 1/4 or
        // 1/8.
        const float skala = 1.0f / static_cast<float>(1 << r.Read(2));
        std::vector<std::array<std::int64_t, 2>> groessen;
        for (std::int32_t c : Reihenfolge) groessen.push_back({w >> hs[c], h >> vs[c]});
        std::vector<JpegXlModularChannel> k;
        LiesEigenstaendig(r, 1 + g, groessen, k);
        // The channels were decoded as Y, X, B; this puts them back into the order X, Y, B that
        // all arrays use.
        const JpegXlModularChannel* roh[3] = {&k[1], &k[0], &k[2]};
        const float mul = 65536.0f / static_cast<float>(globalScale_) / static_cast<float>(lfQuant_);
        float faktor[3];
        for (std::size_t c = 0; c < 3; ++c) faktor[c] = lfDequant_[c] * mul * skala;
        const bool voll = Ist444();
        const float kx = DcFaktorX(), kb = DcFaktorB();
        for (std::size_t c = 0; c < 3; ++c) {
            const JpegXlModularChannel& q = *roh[c];
            for (std::int64_t j = 0; j < q.Height(); ++j)
                for (std::int64_t i = 0; i < q.Width(); ++i) {
                    float v = static_cast<float>(q.Zeile(j)[i]) * faktor[c];
                    // Luma is added to chroma from the raw values rather than from Lf, so channel
                    // 0 can be computed before channel 1. Subsampled frames skip this, as their
                    // samples do not line up.
                    if (voll && c != 1) v += static_cast<float>(roh[1]->Zeile(j)[i]) * faktor[1] * (c == 0 ? kx : kb);
                    Lf[c][static_cast<std::size_t>(((y0 >> vs[c]) + j) * LfBreite[c] + (x0 >> hs[c]) + i)] = v;
                }
        }
        if (lfContexts_ > 1) {
            const std::int64_t nY = static_cast<std::int64_t>(lfThresholds_[1].size()), nB = static_cast<std::int64_t>(lfThresholds_[2].size());
            for (std::int64_t j = 0; j < h; ++j)
                for (std::int64_t i = 0; i < w; ++i) {
                    std::int64_t eimer[3];
                    for (std::size_t c = 0; c < 3; ++c) {
                        // A subsampled channel has fewer samples than the group has blocks, so the
                        // index is shifted and then held inside the channel.
                        const std::int32_t wert = roh[c]->Zeile(std::min<std::int64_t>(j >> vs[c], roh[c]->Height() - 1))
                                                      [std::min<std::int64_t>(i >> hs[c], roh[c]->Width() - 1)];
                        eimer[c] = std::count_if(lfThresholds_[c].begin(), lfThresholds_[c].end(), [&](std::int32_t t) { return wert > t; });
                    }
                    // Combines the three ranges into one number with Y varying fastest. With 1 Y
                    // and 2 B thresholds, ranges X = 1, B = 2, Y = 1 give (1 · 3 + 2) · 2 + 1 =
                    // 11. BlockKontext adds this number directly to its index.
                    lfContext_[static_cast<std::size_t>((y0 + j) * dims_.BlocksX + x0 + i)] =
                        static_cast<std::uint8_t>((eimer[0] * (nB + 1) + eimer[2]) * (nY + 1) + eimer[1]);
                }
        }
    }
    Modular.LiesGruppe(r, g, 3, 1000, 1 + dims_.NumDcGroups() + g, true);
    LiesAcMetadaten(r, g, x0, y0, w, h);
}

// Reads the tile correlations, the list of transforms with their quantisers, and the sharpness of
// every block. The list has no positions: each entry belongs to the next block in raster order
// that is still uncovered.
void JpegXlVarDct::LiesAcMetadaten(R& r, std::int32_t g, std::int64_t x0, std::int64_t y0, std::int64_t w, std::int64_t h) {
    const std::int32_t bits = Log2Auf(w * h);
    const std::int64_t n = static_cast<std::int64_t>(bits > 0 ? r.Read(bits) : 0) + 1;
    const std::int64_t tw = (w + 7) / 8, th = (h + 7) / 8;
    std::vector<JpegXlModularChannel> k;
    // Channel 2 has n columns and two rows, the strategy in row 0 and the quantiser in row 1. The
    // other channels hold one value per tile or per block.
    LiesEigenstaendig(r, 1 + 2 * dims_.NumDcGroups() + g, {{tw, th}, {tw, th}, {n, 2}, {w, h}}, k);
    for (std::int64_t j = 0; j < th; ++j)
        for (std::int64_t i = 0; i < tw; ++i) {
            const auto t = static_cast<std::size_t>(((y0 >> 3) + j) * tileStride_ + (x0 >> 3) + i);
            xFromY_[t] = std::clamp(k[0].Zeile(j)[i], -128, 127);
            bFromY_[t] = std::clamp(k[1].Zeile(j)[i], -128, 127);
        }
    const std::int64_t gd8 = dims_.GroupDim / 8;
    const bool voll = Ist444();
    std::int64_t l = 0;
    for (std::int64_t by = 0; by < h; ++by)
        for (std::int64_t bx = 0; bx < w; ++bx) {
            const std::int64_t X = x0 + bx, Y = y0 + by;
            const auto b = static_cast<std::size_t>(Y * dims_.BlocksX + X);
            const std::int32_t s = k[3].Zeile(by)[bx];
            if (s < 0 || s > 7) throw UngueltigeDaten("JPEG XL: eine ungueltige Schaerfe.");
            // Stored before the skip below, because each block has its own sharpness even inside a
            // larger varblock.
            sharpness_[b] = static_cast<std::uint8_t>(s);
            if (type_[b] >= 0) continue;
            if (l >= n) throw UngueltigeDaten("JPEG XL: zu wenige Transformationsarten.");
            const std::int32_t t = k[2].Zeile(0)[l];
            if (t < 0 || t > 26) throw UngueltigeDaten("JPEG XL: eine ungueltige Transformationsart.");
            const auto& art = JpegXlAcStrategy::Art(t);
            const std::int64_t cx = art.BloeckeX, cy = art.BloeckeY;
            if ((cx > 1 || cy > 1) && !voll) throw UngueltigeDaten("JPEG XL: eine grosse Transformation trotz Unterabtastung.");
            // A varblock must stay within one group, as groups are decoded separately. With 32
            // blocks per group, a start at X = 30 and a width of 4 ends at 33, in the next group,
            // and is refused.
            if (X / gd8 != (X + cx - 1) / gd8 || Y / gd8 != (Y + cy - 1) / gd8 || bx + cx > w || by + cy > h)
                throw UngueltigeDaten("JPEG XL: eine Transformation ragt ueber ihre Gruppe hinaus.");
            for (std::int64_t j = 0; j < cy; ++j)
                for (std::int64_t i = 0; i < cx; ++i) {
                    const auto c = static_cast<std::size_t>((Y + j) * dims_.BlocksX + X + i);
                    if (type_[c] >= 0) throw UngueltigeDaten("JPEG XL: zwei Transformationen ueberlappen.");
                    type_[c] = t;
                    // All covered blocks point to the top-left one. The later loops recognise the
                    // start of a varblock by a block that is its own owner.
                    owner_[c] = static_cast<std::int32_t>(b);
                }
            // Only the owner gets a quantiser, from 1 to 256. The added 1 keeps the division in
            // Rekonstruiere defined; the other covered blocks keep 0.
            quantField_[b] = std::clamp(k[2].Zeile(1)[l], 0, 255) + 1;
            ++l;
        }
}

namespace {

// The natural order of every bucket and channel at its offset, as a pass without its own orders has them.
const std::shared_ptr<const std::vector<std::int32_t>>& NatuerlicheReihenfolgen() {
    // Built once on first use and kept for the life of the program, so passes can hold plain
    // pointers into it.
    static const std::shared_ptr<const std::vector<std::int32_t>> alle = [] {
        auto o = std::make_shared<std::vector<std::int32_t>>(static_cast<std::size_t>(JpegXlAcStrategy::OrderSize()), 0);
        std::uint32_t gesehen = 0;
        for (std::int32_t t = 0; t < JpegXlAcStrategy::Anzahl; ++t) {
            const auto& art = JpegXlAcStrategy::Art(t);
            // A bucket takes the order of its first strategy.
            if (gesehen & (1u << art.Eimer)) continue;
            gesehen |= 1u << art.Eimer;
            const std::vector<std::int32_t>& natuerlich = JpegXlAcStrategy::NaturalOrder(t);
            for (std::int32_t c = 0; c < 3; ++c)
                std::copy(natuerlich.begin(), natuerlich.end(),
                          o->begin() + static_cast<std::ptrdiff_t>(JpegXlAcStrategy::OrderOffset(art.Eimer, c)));
        }
        return std::shared_ptr<const std::vector<std::int32_t>>(std::move(o));
    }();
    return alle;
}

}  // namespace

// Works in two rounds over the buckets. The first points every bucket at its natural order and
// adds up the space for custom ones; the second reads the permutations into storage allocated in
// between, so its pointers stay valid.
void JpegXlVarDct::LiesReihenfolgen(R& r, std::uint32_t maske, Reihenfolgen& aus) {
    static_assert(Reihenfolgen::Anzahl + 1 == std::tuple_size_v<std::remove_cvref_t<decltype(jpegxl_tabellen::ReihenfolgeVersatz)>>);
    const std::vector<std::int32_t>& natuerlicheAlle = *NatuerlicheReihenfolgen();
    // Buckets outside the mask keep their natural order; every other one is overwritten whole,
    // in storage of its own sized by the buckets the mask names.
    std::array<std::size_t, Reihenfolgen::Anzahl> eigene{};
    std::size_t n = 0;
    std::uint32_t gesehen = 0;
    for (std::int32_t t = 0; t < JpegXlAcStrategy::Anzahl; ++t) {
        const auto& art = JpegXlAcStrategy::Art(t);
        if (gesehen & (1u << art.Eimer)) continue;
        gesehen |= 1u << art.Eimer;
        for (std::int32_t c = 0; c < 3; ++c) {
            const auto k = static_cast<std::size_t>(3 * art.Eimer + c);
            aus.Anfang[k] = natuerlicheAlle.data() + JpegXlAcStrategy::OrderOffset(art.Eimer, c);
            if (!(maske & (1u << art.Eimer))) continue;
            eigene[k] = n;
            n += JpegXlAcStrategy::NaturalOrder(t).size();
        }
    }
    // With no custom orders the stream has no histogram or permutation here, so nothing may be
    // read.
    if (maske == 0) return;
    aus.Eigene = std::make_unique_for_overwrite<std::int32_t[]>(n);
    const JpegXlAnsCode code = JpegXlEntropy::ReadHistograms(r, 8, false);
    JpegXlAnsReader ans(code, r, 0);
    gesehen = 0;
    for (std::int32_t t = 0; t < JpegXlAcStrategy::Anzahl; ++t) {
        const auto& art = JpegXlAcStrategy::Art(t);
        if (gesehen & (1u << art.Eimer)) continue;
        gesehen |= 1u << art.Eimer;
        if (!(maske & (1u << art.Eimer))) continue;
        const std::vector<std::int32_t>& natuerlich = JpegXlAcStrategy::NaturalOrder(t);
        // The first coefficients, one per covered block, come from the LF values. Their number
        // goes to the permutation reader, and the coefficient loop in ReadPassGroup starts after
        // them.
        const std::int32_t llf = art.BloeckeX * art.BloeckeY;
        for (std::int32_t c = 0; c < 3; ++c) {
            const auto k = static_cast<std::size_t>(3 * art.Eimer + c);
            std::int32_t* ziel = aus.Eigene.get() + eigene[k];
            // A permutation shorter than the order leaves the rest of the natural order in place.
            std::copy(natuerlich.begin(), natuerlich.end(), ziel);
            aus.Anfang[k] = ziel;
            const std::vector<std::int32_t> perm = JpegXlPermutation::Read(ans, r, static_cast<std::int32_t>(natuerlich.size()), llf);
            // The permutation indexes the natural order, not storage positions. The clamp keeps
            // every lookup inside the order whatever was decoded.
            for (std::size_t i = 0; i < natuerlich.size() && i < perm.size(); ++i)
                ziel[i] = natuerlich[static_cast<std::size_t>(std::clamp<std::int32_t>(perm[i], 0, static_cast<std::int32_t>(natuerlich.size()) - 1))];
        }
    }
    // A correct ANS stream ends in a known state, so any other value shows that the data was
    // damaged or misread.
    if (ans.State() != JpegXlAnsReader::Endzustand)
        throw UngueltigeDaten("JPEG XL: der Endzustand der Koeffizienten-Reihenfolge stimmt nicht.");
}

// Reads what all groups share: the matrices, the number of histogram sets, then an order and a
// histogram table for each pass. ReadPassGroup refuses to run before this.
void JpegXlVarDct::ReadAcGlobal(R& r) {
    // Called for matrices stored as raw samples. The stream numbers follow the three ranges used
    // by the LF groups, with q keeping the tables apart.
    const JpegXlQuantMatrices::RohLeser roh = [&](std::int32_t zeilen, std::int32_t spalten, std::int32_t q, float) {
        std::vector<JpegXlModularChannel> k;
        LiesEigenstaendig(r, 1 + 3 * dims_.NumDcGroups() + q, {{zeilen, spalten}, {zeilen, spalten}, {zeilen, spalten}}, k);
        return std::array<std::vector<std::int32_t>, 3>{k[0].Data(), k[1].Data(), k[2].Data()};
    };
    matrices_ = JpegXlQuantMatrices::ReadShared(r, roh);
    const std::int32_t bits = Log2Auf(dims_.NumGroups());
    histogramSets_ = static_cast<std::int32_t>(bits > 0 ? r.Read(bits) : 0) + 1;
    orders_.clear();
    orders_.resize(static_cast<std::size_t>(header_.NumPasses));
    histograms_.clear();
    for (std::int32_t p = 0; p < header_.NumPasses; ++p) {
        // Each bit of the mask gives one bucket its own orders: 0x13 is binary 10011 and names
        // buckets 0, 1 and 4.
        const std::uint32_t maske = r.ReadU32(R::Val(0x5F), R::Val(0x13), R::Val(0), R::Bits(13));
        LiesReihenfolgen(r, maske, orders_[static_cast<std::size_t>(p)]);
        // Every set has 495 contexts per block context: 37 for the count of non-zero values and
        // 458 for the coefficients. ReadPassGroup computes its offsets from the same split.
        histograms_.push_back(JpegXlEntropy::ReadHistograms(r, std::int64_t{histogramSets_} * blockContexts_ * 495, false));
    }
}

// Looks up the context of a varblock in one channel. The LF context varies fastest in the index,
// then the quantiser range, the bucket and the channel. With the default map, bucket 2 of channel
// 0 is entry 2 + 1 · 13 = 15.
std::int32_t JpegXlVarDct::BlockKontext(std::int32_t t, std::int32_t c, std::int64_t block) const {
    const std::int32_t q = quantField_[static_cast<std::size_t>(block)];
    const auto qi = static_cast<std::int64_t>(std::count_if(qfThresholds_.begin(), qfThresholds_.end(), [&](std::int32_t s) { return q > s; }));
    const std::int64_t i = lfContext_[static_cast<std::size_t>(block)] +
                           (qi + (std::int64_t{JpegXlAcStrategy::Art(t).Eimer} + std::int64_t{KanalFaktor[c]} * 13) *
                                     static_cast<std::int64_t>(qfThresholds_.size() + 1)) * lfContexts_;
    if (i < 0 || i >= static_cast<std::int64_t>(blockContextMap_.size()))
        throw UngueltigeDaten("JPEG XL: ein Block-Kontext liegt ausserhalb der Tabelle.");
    return blockContextMap_[static_cast<std::size_t>(i)];
}

// Reads the coefficients of one group in one pass and, for immediate frames, transforms each
// varblock right away. The varblocks must be visited in the order of the stream, since every count
// is predicted from the blocks to the left and above.
void JpegXlVarDct::ReadPassGroup(R& r, std::int32_t p, std::int32_t g) {
    if (!matrices_ || p < 0 || p >= static_cast<std::int32_t>(histograms_.size())) throw UngueltigeDaten("JPEG XL: der Abschnitt AC global fehlt.");
    const std::int32_t bits = Log2Auf(histogramSets_);
    const std::int64_t s = bits > 0 ? r.Read(bits) : 0;
    // The bit width can express more values than there are sets: 3 sets need 2 bits, which can
    // also hold 3.
    if (s >= histogramSets_) throw UngueltigeDaten("JPEG XL: ein ungueltiges Histogramm.");
    const JpegXlAnsCode& code = histograms_[static_cast<std::size_t>(p)];
    JpegXlAnsReader ans(code, r, 0);
    const std::int64_t kontexte = static_cast<std::int64_t>(code.ContextMap.size());
    const auto lies = [&](std::int64_t ctx) {
        if (ctx < 0 || ctx >= kontexte) throw UngueltigeDaten("JPEG XL: ein Kontext liegt ausserhalb der Abbildung.");
        return ans.ReadHybridUintClustered(code.ContextMap[static_cast<std::size_t>(ctx)], r);
    };
    const Reihenfolgen& ordnung = orders_[static_cast<std::size_t>(p)];
    const std::int32_t shift = p < static_cast<std::int32_t>(header_.PassShifts.size()) ? header_.PassShifts[static_cast<std::size_t>(p)] : 0;
    const std::int64_t gd8 = dims_.GroupDim / 8;
    const std::int64_t gx0 = (g % dims_.GroupsX) * gd8, gy0 = (g / dims_.GroupsX) * gd8;
    const std::int64_t w = std::min<std::int64_t>(dims_.BlocksX - gx0, gd8), h = std::min<std::int64_t>(dims_.BlocksY - gy0, gd8);
    const std::int64_t bc = blockContexts_, versatz = s * bc * 495;
    // The first group triggers the setup, so all LF groups must be complete by then.
    if (sofort_ && !bereit_) Bereite();
    std::array<std::vector<std::int32_t>, 3> gitter;
    std::array<std::int64_t, 3> gitterBreite{}, gitterHoehe{};
    for (std::size_t c = 0; c < 3; ++c) {
        gitterBreite[c] = std::max<std::int64_t>(1, (w + (1 << header_.HShift[c]) - 1) >> header_.HShift[c]);
        gitterHoehe[c] = std::max<std::int64_t>(1, (h + (1 << header_.VShift[c]) - 1) >> header_.VShift[c]);
        gitter[c].assign(static_cast<std::size_t>(gitterBreite[c] * gitterHoehe[c]), 0);
    }
    for (std::int64_t by = 0; by < h; ++by)
        for (std::int64_t bx = 0; bx < w; ++bx) {
            const std::int64_t block = (gy0 + by) * dims_.BlocksX + gx0 + bx;
            if (owner_[static_cast<std::size_t>(block)] != block) continue;
            const std::int32_t t = type_[static_cast<std::size_t>(block)];
            if (t < 0) throw UngueltigeDaten("JPEG XL: ein Block ohne Transformationsart.");
            const auto& art = JpegXlAcStrategy::Art(t);
            const std::int64_t cx = std::max(art.BloeckeX, art.BloeckeY), cy = std::min(art.BloeckeX, art.BloeckeY);
            const std::int64_t bedeckt = cx * cy;
            const std::int32_t lg = Log2Auf(bedeckt);
            for (std::int32_t c : Reihenfolge) {
                const auto cu = static_cast<std::size_t>(c);
                const std::int32_t hs = header_.HShift[c], vs = header_.VShift[c];
                // A subsampled channel has a block only where the position is a multiple of its
                // factor: with a shift of 1, odd positions carry no data for it.
                if (((gx0 + bx) & ((1 << hs) - 1)) != 0 || ((gy0 + by) & ((1 << vs) - 1)) != 0) continue;
                const std::int64_t x = bx >> hs, y = by >> vs;
                const std::int64_t X0 = (gx0 + bx) >> hs, Y0 = (gy0 + by) >> vs;
                auto& gi = gitter[cu];
                const std::int64_t gb = gitterBreite[cu];
                // The count is predicted as the mean of the left and upper neighbours, rounded up,
                // or from the one that exists. The first block of a group assumes 32, so groups do
                // not depend on each other.
                std::int64_t vorhersage = 32;
                if (x > 0 && y > 0) vorhersage = (gi[static_cast<std::size_t>((y - 1) * gb + x)] + gi[static_cast<std::size_t>(y * gb + x - 1)] + 1) / 2;
                else if (x > 0) vorhersage = gi[static_cast<std::size_t>(y * gb + x - 1)];
                else if (y > 0) vorhersage = gi[static_cast<std::size_t>((y - 1) * gb + x)];
                const std::int64_t bk = BlockKontext(t, c, block);
                // Maps the prediction to 37 ranges: 0 to 7 stay as they are, 8 to 63 are paired
                // into 8 to 35, and 64 or more gives 36.
                const std::int64_t nzk = vorhersage >= 64 ? 36 : (vorhersage > 7 ? 4 + vorhersage / 2 : vorhersage);
                std::int64_t nz = lies(versatz + bk + nzk * bc);
                // Each covered block leaves 63 coefficients to code, as one per block comes from
                // the LF values.
                if (nz > 63 * bedeckt) throw UngueltigeDaten("JPEG XL: zu viele Nicht-Null-Werte in einem Block.");
                // Neighbours predict from a count per block, so the total is divided by the
                // covered blocks and rounded up: 5 values over 4 blocks are stored as 2.
                const std::int32_t gespeichert = static_cast<std::int32_t>((nz + bedeckt - 1) >> lg);
                // The grid holds the block's own extent; in subsampled channels only 1×1 exist.
                for (std::int64_t j = 0; j < art.BloeckeY; ++j)
                    for (std::int64_t i = 0; i < art.BloeckeX; ++i)
                        if (x + i < gb && y + j < gitterHoehe[cu]) gi[static_cast<std::size_t>((y + j) * gb + x + i)] = gespeichert;
                // There is no previous coefficient yet, so a sparse varblock, with at most 4
                // values per block on average, starts as if the last one had been non-zero.
                std::int64_t vorher = nz <= 4 * bedeckt ? 1 : 0;
                const std::int32_t* ord = ordnung.Anfang[static_cast<std::size_t>(3 * art.Eimer + c)];
                // The varblock buffer holds the varblock alone: its own blocks side by side.
                std::int32_t* ebene = sofort_ ? block_[cu].data() : coefficients_[cu].get();
                const std::int64_t bw = sofort_ ? art.BloeckeX : coeffWidth_[cu] / 8, lgx = Log2Auf(art.BloeckeX);
                const std::int64_t X = sofort_ ? 0 : X0, Y = sofort_ ? 0 : Y0;
                // Stops as soon as all announced non-zero values have been seen; the zeros behind
                // the last one are not coded.
                for (std::int64_t k = bedeckt; k < 64 * bedeckt && nz > 0; ++k) {
                    const std::int64_t a = (nz + bedeckt - 1) >> lg, b = k >> lg;
                    if (a > 63 || b > 63) throw UngueltigeDaten("JPEG XL: ein Block-Kontext liegt ausserhalb der Tabelle.");
                    // The context depends on how many values remain per block, how far the scan
                    // has come, and whether the last coefficient was non-zero. The offset skips
                    // the 37 ranges used for the counts.
                    const std::int64_t ctx = versatz + 37 * bc + 458 * bk +
                                             2 * (jpegxl_tabellen::NichtNullKontext[static_cast<std::size_t>(a)] +
                                                  jpegxl_tabellen::FrequenzKontext[static_cast<std::size_t>(b)]) + vorher;
                    const std::uint32_t wert = lies(ctx);
                    const std::int32_t pos = ord[k];
                    // Storage index → a slot of one of the transform's own blocks, so that a tall
                    // transform never spills into the blocks to its right.
                    const std::int64_t blk = pos >> 6;
                    // The upper bits of pos choose the block within the varblock and the lower six
                    // the slot in it. For a varblock 2 blocks wide, pos 130 is block 2, in the
                    // second row and first column, slot 2.
                    std::int32_t& ziel = ebene[static_cast<std::size_t>((((Y + (blk >> lgx)) * bw + X + (blk & (art.BloeckeX - 1))) << 6) + (pos & 63))];
                    // Each pass adds its value shifted to its own precision. The sum is formed
                    // unsigned, so a large value wraps instead of overflowing a signed integer.
                    ziel = static_cast<std::int32_t>(static_cast<std::uint32_t>(ziel) + (static_cast<std::uint32_t>(Entzacke(wert)) << shift));
                    vorher = wert != 0 ? 1 : 0;
                    nz -= vorher;
                }
                if (nz > 0) throw UngueltigeDaten("JPEG XL: die Zahl der Nicht-Null-Werte stimmt nicht.");
            }
            // Must follow the loop over all channels, since chroma needs luma. The call also
            // clears the buffer for the next varblock.
            if (sofort_) Rekonstruiere(gx0 + bx, gy0 + by, true);
        }
    if (sofort_ && g >= 0 && g < static_cast<std::int32_t>(gelesen_.size())) gelesen_[static_cast<std::size_t>(g)] = 1;
    if (ans.State() != JpegXlAnsReader::Endzustand) throw UngueltigeDaten("JPEG XL: der Endzustand einer Gruppe stimmt nicht.");
    if (r.PastEnd()) throw UngueltigeDaten("JPEG XL: eine Gruppe ist zu kurz.");
    // The modular data of this group follows the coefficients in the same section, so it can be
    // read only once they are complete.
    Modular.ReadAcGroup(r, g, p);
}

// Smooths the LF values to hide steps between blocks, but only where the change is small against
// the quantiser step. The outermost blocks keep their values, as they lack neighbours.
void JpegXlVarDct::GlaetteGleichanteil() {
    const std::int64_t bx = dims_.BlocksX, by = dims_.BlocksY;
    if (bx < 3 || by < 3) return;
    float mul[3];
    for (std::size_t c = 0; c < 3; ++c) mul[c] = lfDequant_[c] * 65536.0f / static_cast<float>(globalScale_) / static_cast<float>(lfQuant_);
    // The result goes to a copy, so each block is computed from unsmoothed neighbours.
    Ebenen neu = Lf;
    for (std::int64_t y = 1; y + 1 < by; ++y)
        for (std::int64_t x = 1; x + 1 < bx; ++x) {
            float wa[3], mitte[3], luecke = 0.5f;
            for (std::size_t c = 0; c < 3; ++c) {
                const auto at = [&](std::int64_t i, std::int64_t j) { return Lf[c][static_cast<std::size_t>(j * bx + i)]; };
                mitte[c] = at(x, y);
                const float kante = at(x - 1, y) + at(x + 1, y) + at(x, y - 1) + at(x, y + 1);
                const float diag = at(x - 1, y - 1) + at(x + 1, y - 1) + at(x - 1, y + 1) + at(x + 1, y + 1);
                // The weights add up to 1 over the nine samples, so a flat area stays as it is.
                wa[c] = 0.052262723f * mitte[c] + 0.2034514f * kante + 0.03348292f * diag;
                luecke = std::max(luecke, std::fabs((wa[c] - mitte[c]) / mul[c]));
            }
            // The largest change of any channel, in quantiser steps and at least 0.5, decides for
            // all three. A value of 0.5 gives the full smoothing, 0.6 gives 0.6 of it, and from
            // 0.75 on the block stays unchanged.
            const float faktor = std::max(0.0f, 3 - 4 * luecke);
            for (std::size_t c = 0; c < 3; ++c) neu[c][static_cast<std::size_t>(y * bx + x)] = mitte[c] + faktor * (wa[c] - mitte[c]);
        }
    Lf = std::move(neu);
}

// Brings subsampled channels to the size of channel 1. Planes that already fit are moved through
// without a copy; the others are filled only inside the frame's width and height and stay 0
// beyond.
JpegXlVarDct::Ebenen JpegXlVarDct::HochrechnenChroma(Ebenen e) const {
    const std::int64_t W = coeffWidth_[1], H = coeffHeight_[1];
    Ebenen aus(3);
    for (std::size_t c = 0; c < 3; ++c) {
        const std::int32_t hs = header_.HShift[c], vs = header_.VShift[c];
        if (hs == 0 && vs == 0 && coeffWidth_[c] == W) {
            aus[c] = std::move(e[c]);
            continue;
        }
        const std::int64_t sw = coeffWidth_[c];
        const std::int64_t zeilen = (dims_.Height + (1 << vs) - 1) >> vs, spalten = (dims_.Width + (1 << hs) - 1) >> hs;
        const auto wert = [&](std::int64_t r, std::int64_t x) -> float {
            const auto at = [&](std::int64_t i) { return e[c][static_cast<std::size_t>(r * sw + i)]; };
            if (hs == 0) return at(x);
            // Each output sample takes 3/4 of the nearest input and 1/4 of the next one on its
            // side: x = 5 uses samples 2 and 3, x = 4 uses 2 and 1. The mirror handles the
            // neighbour missing at the edges.
            const std::int64_t m = JpegXlRestoration::Spiegel((x >> 1) + ((x & 1) ? 1 : -1), spalten);
            return 0.75f * at(x >> 1) + 0.25f * at(m);
        };
        aus[c].assign(static_cast<std::size_t>(W * H), 0.0f);
        for (std::int64_t y = 0; y < dims_.Height; ++y)
            for (std::int64_t x = 0; x < dims_.Width; ++x) {
                float v;
                if (vs == 0) {
                    v = wert(y, x);
                } else {
                    const std::int64_t m = JpegXlRestoration::Spiegel((y >> 1) + ((y & 1) ? 1 : -1), zeilen);
                    v = 0.75f * wert(y >> 1, x) + 0.25f * wert(m, x);
                }
                aus[c][static_cast<std::size_t>(y * W + x)] = v;
            }
    }
    return aus;
}

// Selects raw planes that are handed to a row callback instead of being returned. It must be
// called before Bereite allocates the planes, and Reconstruct then requires the callback.
void JpegXlVarDct::SchreibeDirekt() {
    if (!Ist444()) throw plattform::ArgumentFehler("JPEG XL: nur 4:4:4-Rahmen gehen direkt zur Ausgabe.", "direkt");
    if (bereit_) throw plattform::ArgumentFehler("JPEG XL: die Ebenen sind schon angelegt.", "direkt");
    direkt_ = true;
}

// Prepares the transforms: verifies the block types, smooths the LF values, allocates the planes
// and computes the chroma scales. The smoothing has to come first, since every varblock takes its
// lowest frequencies from Lf.
void JpegXlVarDct::Bereite() {
    for (std::int32_t t : type_)
        if (t < 0) throw UngueltigeDaten("JPEG XL: ein Block ohne Transformationsart.");
    if (Ist444() && !usesLfFrame_ && !(header_.Flags & 0x80)) GlaetteGleichanteil();
    ebenen_.assign(3, {});
    roh_.assign(direkt_ ? 3 : 0, {});
    for (std::size_t c = 0; c < 3; ++c) {
        const auto n = static_cast<std::size_t>(coeffWidth_[c] * coeffHeight_[c]);
        if (direkt_) {
            roh_[c] = plattform::GrosserVektor<float, RohEbenen::value_type::allocator_type>(n);
            ziel_[c] = roh_[c].data();
        } else {
            ebenen_[c] = plattform::GrosserVektor<float>(n);
            ziel_[c] = ebenen_[c].data();
        }
        zielGroesse_[c] = n;
    }
    // A scale of 2 is neutral; each step above it shrinks the quantiser step by a factor of 0.8,
    // and 1 enlarges it to 1.25.
    xm_ = std::pow(0.8f, static_cast<float>(header_.XQmScale - 2));
    bm_ = std::pow(0.8f, static_cast<float>(header_.BQmScale - 2));
    // Rekonstruiere reads one bias per channel and a fourth for values above 1 in magnitude,
    // without checking.
    if (info_.QuantBias->size() < 4) throw UngueltigeDaten("JPEG XL: die Quantisierungs-Vorgaben fehlen.");
    bereit_ = true;
}

// Turns one varblock, given by its top-left block, into samples. With lokal the coefficients come
// from the varblock buffer, which is cleared on the way; otherwise they stay in the frame's
// arrays.
void JpegXlVarDct::Rekonstruiere(std::int64_t bx, std::int64_t by, bool lokal) {
    const bool voll = Ist444();
    const std::vector<float>& bias = *info_.QuantBias;
    const std::int64_t block = by * dims_.BlocksX + bx;
    const std::int32_t t = type_[static_cast<std::size_t>(block)];
    const auto& art = JpegXlAcStrategy::Art(t);
    const std::int64_t bxArt = art.BloeckeX, n = 64 * art.BloeckeX * art.BloeckeY;
    // The larger the stored quantiser, the finer the step: with a global scale of 4096, a
    // quantiser of 4 gives 4 and one of 8 gives 2.
    const float s = 65536.0f / static_cast<float>(globalScale_) / static_cast<float>(quantField_[static_cast<std::size_t>(block)]);
    const float mul[3] = {s * xm_, s, s * bm_};
    float kx = 0, kb = 0;
    if (voll) {
        const auto kachel = static_cast<std::size_t>((by >> 3) * tileStride_ + (bx >> 3));
        kx = BaseCorrelationX + static_cast<float>(xFromY_[kachel]) / ColourFactor;
        kb = BaseCorrelationB + static_cast<float>(bFromY_[kachel]) / ColourFactor;
    }
    // The working buffers only grow, so values of a larger varblock may remain behind the first n.
    for (auto& v : werte_)
        if (static_cast<std::int64_t>(v.size()) < n) v.resize(static_cast<std::size_t>(n));
    bool gesetzt[3] = {false, false, false};
    for (std::int32_t c : Reihenfolge) {
        const auto cu = static_cast<std::size_t>(c);
        const std::int32_t hs = header_.HShift[c], vs = header_.VShift[c];
        if ((bx & ((1 << hs) - 1)) != 0 || (by & ((1 << vs) - 1)) != 0) continue;
        const std::vector<float>& matrix = (*matrices_)[static_cast<std::size_t>(art.Tabelle)][cu];
        // The varblock buffer holds its blocks one after the other, the frame's array holds them in place.
        std::int32_t* ebene = lokal ? block_[cu].data() : coefficients_[cu].get();
        const std::int64_t bw = lokal ? bxArt : coeffWidth_[cu] / 8;
        const std::int64_t X = lokal ? 0 : bx >> hs, Y = lokal ? 0 : by >> vs;
        float* v = werte_[cu].data();
        const float* mat = matrix.data();
        const float bc = bias[cu], b3 = bias[3], mc = mul[c];
        // Storage indices 64b .. 64b + 63 lie in block b of the varblock, row by row.
        for (std::int64_t blk = 0; blk < n / 64; ++blk)
            Dequantisiere(ebene + (((Y + blk / bxArt) * bw + X + blk % bxArt) << 6), mat + 64 * blk, 64, bc, b3, mc, v + 64 * blk, lokal);
        if (voll && c != 1) AddiereKorrelation(n, werte_[1].data(), c == 0 ? kx : kb, v);
        gesetzt[cu] = true;
    }
    // The lowest frequencies enter after the correlation step, because ReadDcGroup has already
    // added luma to the chroma LF values.
    for (std::size_t c = 0; c < 3; ++c) {
        if (!gesetzt[c]) continue;
        const std::int64_t X = bx >> header_.HShift[c], Y = by >> header_.VShift[c];
        JpegXlDct::LowestFrequenciesFromDc(t, Lf[c].data(), Lf[c].size(), Y * LfBreite[c] + X, LfBreite[c], werte_[c].data(),
                                           static_cast<std::size_t>(n));
        JpegXlDct::TransformToPixels(t, werte_[c].data(), static_cast<std::size_t>(n), ziel_[c], zielGroesse_[c],
                                     8 * X + coeffWidth_[c] * 8 * Y, coeffWidth_[c]);
    }
}

// Completes the planes, applies the restoration filters and hands over the result with its row
// length. The planes are moved out, so it can be called once per object.
std::pair<JpegXlVarDct::Ebenen, std::int64_t> JpegXlVarDct::Reconstruct(const Zeilenziel& fertig) {
    if (!matrices_) throw UngueltigeDaten("JPEG XL: der Abschnitt AC global fehlt.");
    for (std::int32_t t : type_)
        if (t < 0) throw UngueltigeDaten("JPEG XL: ein Block ohne Transformationsart.");
    const bool voll = Ist444();
    if (static_cast<bool>(fertig) != direkt_)
        throw plattform::ArgumentFehler("JPEG XL: das Zeilenziel gehoert zu den direkt geschriebenen Ebenen.", "fertig");
    // Still needed for stored coefficients, and for immediate frames of which no group was read.
    if (!bereit_) Bereite();
    if (!sofort_) {
        for (std::int64_t by = 0; by < dims_.BlocksY; ++by)
            for (std::int64_t bx = 0; bx < dims_.BlocksX; ++bx) {
                const std::int64_t block = by * dims_.BlocksX + bx;
                if (owner_[static_cast<std::size_t>(block)] == block) Rekonstruiere(bx, by, false);
            }
    } else {
        // Groups never read have no coefficients: their varblocks come from the LF values alone.
        const std::int64_t gd8 = dims_.GroupDim / 8;
        for (std::size_t g = 0; g < gelesen_.size(); ++g) {
            if (gelesen_[g]) continue;
            const std::int64_t gx0 = static_cast<std::int64_t>(g) % dims_.GroupsX * gd8, gy0 = static_cast<std::int64_t>(g) / dims_.GroupsX * gd8;
            for (std::int64_t by = gy0; by < std::min<std::int64_t>(dims_.BlocksY, gy0 + gd8); ++by)
                for (std::int64_t bx = gx0; bx < std::min<std::int64_t>(dims_.BlocksX, gx0 + gd8); ++bx) {
                    const std::int64_t block = by * dims_.BlocksX + bx;
                    if (owner_[static_cast<std::size_t>(block)] == block) Rekonstruiere(bx, by, true);
                }
        }
    }
    // The pointers refer to planes that are moved away below, so they are dropped first.
    ziel_ = {};
    // Subsampled frames leave here without the restoration filters; they are only brought to full
    // size.
    if (!voll) return {HochrechnenChroma(std::move(ebenen_)), coeffWidth_[1]};
    const std::int64_t stride = coeffWidth_[0];
    const JpegXlLoopFilter& f = header_.Restoration;
    const std::vector<float> sigma =
        f.EpfIters > 0 ? JpegXlRestoration::Sigma(f, dims_.BlocksX, dims_.BlocksY, quantField_, owner_, sharpness_, globalScale_)
                       : std::vector<float>{};
    if (direkt_) {
        // Without a filter the callback gets all rows in one call; otherwise Filtere reports
        // finished ranges. The planes live only until this function returns, so the callback must
        // use them at once.
        RohEbenen aus = std::move(roh_);
        if (f.Gab || f.EpfIters > 0)
            JpegXlRestoration::Filtere(aus, dims_.Width, dims_.Height, stride, f, sigma, dims_.BlocksX,
                                       [&](std::int64_t y0, std::int64_t y1) { fertig(aus, stride, y0, y1); });
        else
            fertig(aus, stride, 0, dims_.Height);
        return {Ebenen{}, stride};
    }
    Ebenen aus = std::move(ebenen_);
    if (f.Gab || f.EpfIters > 0) JpegXlRestoration::Filtere(aus, dims_.Width, dims_.Height, stride, f, sigma, dims_.BlocksX);
    return {std::move(aus), stride};
}

}  // namespace orvane::bilder
