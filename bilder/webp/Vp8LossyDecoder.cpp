// VP8 key frames (RFC 6386): the boolean decoder (7.3), the frame header (9, 19.2), the
// macroblock headers (11, 19.3) and the coefficient tokens (13). Reconstruction, the loop filter
// and the colour conversion are in Vp8Rekonstruktion.cpp.
#include "bilder/webp/Vp8LossyDecoder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "bilder/Pixeldeckel.h"
#include "bilder/webp/WebPTabellen.h"
#include "plattform/Fehler.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#define ORVANE_VP8_BMI 1
#else
#define ORVANE_VP8_BMI 0
#endif

namespace orvane::bilder {

using plattform::NichtUnterstuetzt;
using plattform::UngueltigeDaten;

namespace {

// Coefficient position to probability band. The 17th entry exists because GetCoeffs looks up
// position n + 1 after each nonzero value, which is 16 after the last coefficient; that pointer is
// formed but not read.
constexpr std::array<std::uint8_t, 17> Bands = {0, 1, 2, 3, 6, 4, 5, 6, 6, 6, 6, 6, 6, 6, 6, 7, 0};
// Position in coding order to raster index inside the 4x4 block: the third coded coefficient (n =
// 2) lands at index 4, the start of the second row.
constexpr std::array<std::uint8_t, 16> Zigzag = {0, 1, 4, 8, 5, 2, 3, 6, 9, 12, 13, 10, 7, 11, 14, 15};
// Probabilities of the extra bits of the four largest value categories, most significant bit
// first. The array lengths must agree with the bit counts in GetLargeValue.
constexpr std::array<std::uint8_t, 3> Cat3 = {173, 148, 140};
constexpr std::array<std::uint8_t, 4> Cat4 = {176, 155, 140, 135};
constexpr std::array<std::uint8_t, 5> Cat5 = {180, 157, 141, 134, 130};
constexpr std::array<std::uint8_t, 11> Cat6 = {254, 254, 243, 230, 196, 177, 153, 140, 133, 130, 129};

// Flat index into the 1056 probabilities: 4 types of 8 bands of 3 contexts of 11 entries, so a
// band spans 33 and a type 264. Type 1, position 4 (band 6), context 2 gives 264 + 198 + 22 = 484.
std::size_t ProbaIdx(std::int32_t type, std::int32_t position, std::int32_t context) {
    return static_cast<std::size_t>(type * 264 + Bands[static_cast<std::size_t>(position)] * 33 + context * 11);
}

// The leading-zero count has its own CPUID bit (extended leaf, ECX bit 5); on a processor
// without it the instruction would run as a bit scan and give other counts.
bool ErkenneBmi() {
#if ORVANE_VP8_BMI
    // Needed because this runs during static initialisation, possibly before the runtime has
    // filled in the data that __builtin_cpu_supports reads.
    __builtin_cpu_init();
    unsigned a = 0, b = 0, c = 0, d = 0;
    // __get_cpuid returns 0 when the processor lacks the extended leaf, and the bit then counts as
    // absent.
    const bool lzcnt = __get_cpuid(0x80000001u, &a, &b, &c, &d) != 0 && ((c >> 5) & 1u) != 0;
    // All three are required, since LiesZeileBmi is compiled for bmi, bmi2 and lzcnt together.
    return lzcnt && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
#else
    return false;
#endif
}

}  // namespace

// Zero-initialised before ErkenneBmi runs, so a decode started from an earlier static initialiser
// takes the plain build. Setting it to true on a processor without these instructions would fault.
bool Vp8LossyDecoder::Bitbefehle = ErkenneBmi();

RgbaImage Vp8LossyDecoder::Decode(plattform::ByteSicht payload) {
    Frame frame(payload);
    return frame.Run();
}

// The end is cut to the data, so a length that is too large shortens the partition instead of
// reading outside the payload. The initial bits_ of -8 makes the first bit trigger a load, which
// leaves 48 bits waiting below the 8-bit window.
Vp8LossyDecoder::BoolDecoder::BoolDecoder(plattform::ByteSicht data, std::size_t start, std::size_t length)
    : data_(data), position_(start), end_(std::min(start + length, data.size())) {}

// Near the end of the partition: byte by byte, zeros past it.
void Vp8LossyDecoder::BoolDecoder::LoadTail() {
    // Shifts in 56 bits even when fewer bytes remain, so bits_ advances exactly as in Load. Load
    // comes here once fewer than 8 bytes are left, because it reads 8 although it consumes 7.
    std::uint64_t neu = 0;
    for (int i = 0; i < 7; ++i) {
        neu = (neu << 8) | (position_ < end_ ? data_[position_] : 0u);
        if (position_ < end_) ++position_;
    }
    // At a load bits_ is between -8 and -1, so value_ holds at most 7 significant bits and the
    // shift by 56 loses none of them.
    value_ = (value_ << 56) | neu;
    bits_ += 56;
}

std::int32_t Vp8LossyDecoder::BoolDecoder::GetValue(int bits) {
    std::int32_t v = 0;
    while (bits-- > 0) v = (v << 1) | GetBit(128);
    return v;
}

// Consumes bits + 1 bits: a magnitude of 7 bits spans -127 to 127, and a zero still carries its
// sign bit.
std::int32_t Vp8LossyDecoder::BoolDecoder::GetSignedValue(int bits) {
    const std::int32_t v = GetValue(bits);
    return GetBit(128) != 0 ? -v : v;
}

Vp8LossyDecoder::Frame::Frame(plattform::ByteSicht payload) : data_(payload) {}

// Headers fix the sizes that the planes need, then each macroblock row is parsed, reconstructed,
// filtered and output before the next one. That order is binding because row_ and the planes hold
// a single row and are reused.
RgbaImage Vp8LossyDecoder::Frame::Run() {
    ParseHeaders();
    AllocatePlanes();
    for (std::int32_t zeile = 0; zeile < mbRows_; ++zeile) {
        // Rows are dealt to the token partitions in turn; with four of them, rows 0, 4 and 8 share
        // partition 0. The decoder is passed by reference so that row 4 resumes where row 0
        // stopped.
        LiesZeile(partitions_[static_cast<std::size_t>(zeile & partitionMask_)]);
        ReconstructRow(zeile);
        if (filterKind_ != 0) FilterRow(zeile);
        Ausgeben(zeile);
    }
    return RgbaImage(width_, height_, std::move(rgba_));
}

void Vp8LossyDecoder::Frame::ParseHeaders() {
    const std::size_t n = data_.size();
    // Ten bytes are fixed: a 3-byte tag, a 3-byte start code and two 16-bit sizes. The check also
    // keeps n - 10 below from wrapping around.
    if (n <= 9) throw UngueltigeDaten("VP8: abgeschnittener Frame-Kopf.");
    // Little-endian tag: bit 0 is set for inter frames, bits 1 to 3 hold the version, bit 4 marks
    // a shown frame and bits 5 to 23 give the size of the first partition.
    const std::uint32_t tag = data_[0] | static_cast<std::uint32_t>(data_[1]) << 8 | static_cast<std::uint32_t>(data_[2]) << 16;
    if ((tag & 1u) != 0) throw NichtUnterstuetzt("VP8: nur Keyframes werden dekodiert (kein Inter-Frame).");
    // Bit 3 is the top bit of the version, so versions 0 to 3 pass and 4 to 7 are rejected.
    if ((tag & 8u) != 0) throw UngueltigeDaten("VP8: unbekanntes Profil.");
    if ((tag & 16u) == 0) throw NichtUnterstuetzt("VP8: Frame nicht darstellbar.");
    if (data_[3] != 0x9D || data_[4] != 0x01 || data_[5] != 0x2A) throw UngueltigeDaten("VP8: Startcode fehlt.");
    // The low 14 bits are the size; the top two are an upscaling hint, which is dropped.
    width_ = (data_[6] | data_[7] << 8) & 0x3FFF;
    height_ = (data_[8] | data_[9] << 8) & 0x3FFF;
    if (width_ == 0 || height_ == 0) throw UngueltigeDaten("VP8: ungueltige Bildgroesse.");
    if (UeberDeckel(width_, height_)) {
        throw UngueltigeDaten("VP8 ist zu gross: " + std::to_string(width_) + "x" + std::to_string(height_) +
                              " ueberschreitet die Grenze von 64000000 Pixeln.");
    }
    const std::size_t ersteGroesse = tag >> 5;
    // A first partition that runs past the data is an error, whereas token partitions are merely
    // shortened in ParsePartitions.
    if (ersteGroesse > n - 10) throw UngueltigeDaten("VP8: ungueltige Partitionslaenge.");
    // Rounded up to whole macroblocks: a width of 17 gives 2 columns and a luma stride of 32.
    mbColumns_ = (width_ + 15) / 16;
    mbRows_ = (height_ + 15) / 16;
    lumaStride_ = 16 * mbColumns_;
    chromaStride_ = 8 * mbColumns_;

    // From here on all fields come from one bit stream without markers, so the calls must keep
    // this order; one bit too many or too few shifts everything after it. ParseIntraModes later
    // continues from the same position.
    first_ = BoolDecoder(data_, 10, ersteGroesse);
    first_.GetValue(1);  // colour space
    first_.GetValue(1);  // clamping type: reconstruction always clamps
    ParseSegmentHeader();
    ParseFilterHeader();
    ParsePartitions(10 + ersteGroesse);
    ParseQuant();
    first_.GetValue(1);  // refresh of the probabilities: meaningless for one key frame
    ParseProba();
}

// Without segmentation updateMap_ stays false and each macroblock uses segment 0.
void Vp8LossyDecoder::Frame::ParseSegmentHeader() {
    segmentation_ = first_.GetValue(1) != 0;
    if (!segmentation_) return;
    updateMap_ = first_.GetValue(1) != 0;
    if (first_.GetValue(1) != 0) {
        absolute_ = first_.GetValue(1) != 0;
        // A value without its presence bit becomes 0, which means index 0 in absolute mode and no
        // change in delta mode.
        for (auto& q : segmentQuant_) q = first_.GetValue(1) != 0 ? first_.GetSignedValue(7) : 0;
        for (auto& f : segmentFilter_) f = first_.GetValue(1) != 0 ? first_.GetSignedValue(6) : 0;
    }
    if (updateMap_) {
        // The three nodes of the segment tree: the first chooses between the pairs 0/1 and 2/3,
        // the other two choose within a pair.
        for (auto& p : segmentProbs_) p = first_.GetValue(1) != 0 ? first_.GetValue(8) : 255;
    }
}

void Vp8LossyDecoder::Frame::ParseFilterHeader() {
    simple_ = first_.GetValue(1) != 0;
    level_ = first_.GetValue(6);
    sharpness_ = first_.GetValue(3);
    adjustments_ = first_.GetValue(1) != 0;
    // The second flag is read only if the first is set. Deltas that are not transmitted keep their
    // initial zero.
    if (adjustments_ && first_.GetValue(1) != 0) {
        for (auto& d : refDeltas_) {
            if (first_.GetValue(1) != 0) d = first_.GetSignedValue(6);
        }
        for (auto& d : modeDeltas_) {
            if (first_.GetValue(1) != 0) d = first_.GetSignedValue(6);
        }
    }
    // A frame level of 0 switches filtering off for the whole picture, whatever levels the
    // segments carry: Run then skips FilterRow and no strengths are computed.
    filterKind_ = level_ == 0 ? 0 : simple_ ? 1 : 2;
}

void Vp8LossyDecoder::Frame::ParsePartitions(std::size_t start) {
    // Two bits give 1, 2, 4 or 8 partitions, which fits the array of eight and makes anzahl - 1
    // usable as a mask.
    const std::size_t anzahl = std::size_t{1} << first_.GetValue(2);
    partitionMask_ = static_cast<std::int32_t>(anzahl - 1);
    // The table holds a 3-byte little-endian size for each partition but the last; four partitions
    // need 9 bytes.
    const std::size_t tabelle = 3 * (anzahl - 1);
    const std::size_t n = data_.size();
    if (start > n || n - start < tabelle) {
        // With no room for the table, the partitions become empty and yield zero bits, so decoding
        // goes on instead of throwing.
        for (std::size_t i = 0; i < anzahl; ++i) partitions_[i] = BoolDecoder(data_, n, 0);
        return;
    }
    std::size_t pos = start + tabelle;
    for (std::size_t i = 0; i < anzahl; ++i) {
        // The last partition takes all remaining bytes. The others are cut to what is left, so pos
        // stays at or below n and partitions after a cut one are empty.
        std::size_t groesse = n - pos;
        if (i + 1 < anzahl) {
            const std::uint8_t* g = data_.data() + start + 3 * i;
            groesse = std::min<std::size_t>(g[0] | g[1] << 8 | g[2] << 16, n - pos);
        }
        partitions_[i] = BoolDecoder(data_, pos, groesse);
        pos += groesse;
    }
}

void Vp8LossyDecoder::Frame::ParseQuant() {
    const std::int32_t basis = first_.GetValue(7);
    // In stream order the deltas belong to Y1Dc, Y2Dc, Y2Ac, UvDc and UvAc, each between -15 and
    // 15. Y1Ac has none and uses q itself.
    std::array<std::int32_t, 5> d{};
    for (auto& x : d) x = first_.GetValue(1) != 0 ? first_.GetSignedValue(4) : 0;
    const auto dc = [](std::int32_t i, std::int32_t hoechstens) {
        return std::int32_t{webp::Vp8DcQuant[static_cast<std::size_t>(std::clamp(i, 0, hoechstens))]};
    };
    const auto ac = [](std::int32_t i) { return std::int32_t{webp::Vp8AcQuant[static_cast<std::size_t>(std::clamp(i, 0, 127))]}; };
    for (std::size_t s = 0; s < 4; ++s) {
        std::int32_t q = basis;
        if (segmentation_) {
            // With a base of 60, a segment value of -10 gives 50 in delta mode. The sum may leave
            // 0 to 127; the clamps in dc and ac bring it back.
            q = segmentQuant_[s] + (absolute_ ? 0 : basis);
        } else if (s > 0) {
            // Without segmentation the four entries are alike, so indexing by segment works either
            // way.
            dequant_[s] = dequant_[0];
            continue;
        }
        Dequant& m = dequant_[s];
        m.Y1Dc = dc(q + d[0], 127);
        m.Y1Ac = ac(q);
        m.Y2Dc = dc(q + d[1], 127) * 2;
        // Multiplies by 1.55 in 16-bit fixed point, then applies a floor of 8: a step of 100
        // becomes 155, while a step of 4 becomes 6 and is raised to 8.
        m.Y2Ac = std::max(ac(q + d[2]) * 101581 >> 16, 8);
        // The index stops at 117 rather than 127, which caps the chroma DC step.
        m.UvDc = dc(q + d[3], 117);
        m.UvAc = ac(q + d[4]);
    }
}

void Vp8LossyDecoder::Frame::ParseProba() {
    // Each entry has an update flag coded with a probability of its own; an unset flag selects the
    // default value. The stream order equals the layout of ProbaIdx.
    for (std::size_t i = 0; i < proba_.size(); ++i) {
        proba_[i] = first_.GetBit(webp::Vp8CoeffUpdateProbs[i]) != 0 ? static_cast<std::uint8_t>(first_.GetValue(8))
                                                                     : webp::Vp8DefaultCoeffProbs[i];
    }
    for (std::size_t typ = 0; typ < 4; ++typ) {
        for (std::size_t n = 0; n < 17; ++n) {
            // These pointers lead into this object's own proba_, so a copied or moved Frame would
            // still point at the old one. They spare the band lookup per token; GetCoeffs adds 11
            // per context.
            bands_[typ][n] = proba_.data() + ProbaIdx(static_cast<std::int32_t>(typ), static_cast<std::int32_t>(n), 0);
        }
    }
    skipPresent_ = first_.GetValue(1) != 0;
    if (skipPresent_) skipProba_ = first_.GetValue(8);
}

void Vp8LossyDecoder::Frame::AllocatePlanes() {
    // Computed in 64 bits; cannot trigger after the pixel cap but keeps the planes honest.
    const std::int64_t luma = std::int64_t{lumaStride_} * mbRows_ * 16;
    if (luma > 0x7FFFFFFF) throw UngueltigeDaten("VP8 zu gross.");
    const auto spalten = static_cast<std::size_t>(mbColumns_);
    // One macroblock row plus the margin: 24 luma lines, and 12 chroma lines below. The height of
    // the picture does not enter.
    y_.assign(static_cast<std::size_t>(lumaStride_) * (RandY + 16), 0);
    const auto chroma = static_cast<std::size_t>(chromaStride_) * (RandC + 8);
    u_.assign(chroma, 0);
    v_.assign(chroma, 0);
    // Zero is the mode number that ParseBMode returns first, so the blocks above the picture act
    // as DC-predicted neighbours.
    aboveModes_.assign(4 * spalten, 0);
    aboveNz_.assign(spalten, 0);
    aboveNzY2_.assign(spalten, 0);
    aboveY_.assign(16 * spalten, 0);
    aboveU_.assign(8 * spalten, 0);
    aboveV_.assign(8 * spalten, 0);
    row_.assign(spalten, Macroblock{});
    // Covers the whole picture, unlike row_, whose entries are overwritten by each macroblock row.
    info_.assign(spalten * static_cast<std::size_t>(mbRows_), FilterInfo{});
    rgba_ = std::make_shared<plattform::Bytes>(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    fertigeZeilen_ = 0;
    if (filterKind_ != 0) PrecomputeFilterStrengths();
}

// The modes of a whole row through a local copy of the first partition's decoder, which the
// stores of modes cannot alias, so its state stays in registers.
[[gnu::always_inline]] inline void Vp8LossyDecoder::Frame::ParseIntraModes() {
    BoolDecoder d = first_;
    for (std::int32_t spalte = 0; spalte < mbColumns_; ++spalte) ParseIntraMode(d, spalte);
    // Writing the copy back lets the next row continue in the stream instead of decoding the same
    // modes again.
    first_ = d;
}

[[gnu::always_inline]] inline void Vp8LossyDecoder::Frame::ParseIntraMode(BoolDecoder& d, std::int32_t column) {
    Macroblock& mb = row_[static_cast<std::size_t>(column)];
    // row_ is reused, so the segment of the row above must not survive when no map is sent.
    mb.Segment = 0;
    if (updateMap_) {
        // The first bit picks the pair, the second the member: the bits 1 and 0 give segment 2.
        mb.Segment = d.GetBit(segmentProbs_[0]) != 0 ? 2 + d.GetBit(segmentProbs_[2])
                                                           : d.GetBit(segmentProbs_[1]);
    }
    mb.Skip = skipPresent_ && d.GetBit(skipProba_) != 0;
    mb.Is4x4 = d.GetBit(145) == 0;
    std::uint8_t* oben = aboveModes_.data() + 4 * static_cast<std::size_t>(column);
    if (!mb.Is4x4) {
        // The modes are 0 DC, 1 TrueMotion, 2 vertical and 3 horizontal. ParseBMode gives its
        // first four modes the same numbers, so a whole-block mode can serve directly as context
        // for neighbouring 4x4 blocks.
        const int modus = d.GetBit(156) != 0 ? (d.GetBit(128) != 0 ? 1 : 3) : (d.GetBit(163) != 0 ? 2 : 0);
        mb.Modes.fill(static_cast<std::uint8_t>(modus));
        std::fill(oben, oben + 4, static_cast<std::uint8_t>(modus));
        leftModes_.fill(static_cast<std::uint8_t>(modus));
    } else {
        for (std::size_t r = 0; r < 4; ++r) {
            std::uint8_t links = leftModes_[r];
            for (std::size_t c = 0; c < 4; ++c) {
                // Nine probabilities for each pair of neighbour modes, the one above counting
                // tenfold: above 2 and left 3 start at (20 + 3) * 9 = 207.
                const auto modus = static_cast<std::uint8_t>(ParseBMode(d, (oben[c] * 10u + links) * 9u));
                oben[c] = modus;
                mb.Modes[4 * r + c] = modus;
                links = modus;
            }
            // The rightmost mode of this block row becomes the left context of the next
            // macroblock.
            leftModes_[r] = links;
        }
    }
    // The same numbering as for luma, but a different tree: DC is tested first, then vertical,
    // then TrueMotion against horizontal.
    mb.ChromaMode = d.GetBit(142) == 0 ? 0 : d.GetBit(114) == 0 ? 2 : d.GetBit(183) != 0 ? 1 : 3;
}

// Walks the tree of the ten 4x4 modes, one probability per node, with DC leaving after a single
// bit. The results index the context table again, so renumbering them would require reordering
// that table.
[[gnu::always_inline]] inline std::int32_t Vp8LossyDecoder::Frame::ParseBMode(BoolDecoder& d,
                                                                               std::size_t probaIndex) {
    const std::uint8_t* p = webp::Vp8KeyFrameBModeProbs.data() + probaIndex;
    if (d.GetBit(p[0]) == 0) return 0;
    if (d.GetBit(p[1]) == 0) return 1;
    if (d.GetBit(p[2]) == 0) return 2;
    if (d.GetBit(p[3]) != 0) {
        if (d.GetBit(p[6]) == 0) return 6;
        if (d.GetBit(p[7]) == 0) return 7;
        return d.GetBit(p[8]) != 0 ? 9 : 8;
    }
    if (d.GetBit(p[4]) == 0) return 3;
    return d.GetBit(p[5]) != 0 ? 5 : 4;
}

// The tokens of a whole row through one local copy of its partition's decoder, which no store of
// coefficients or context bytes can alias, so its state stays in registers.
[[gnu::always_inline]] inline void Vp8LossyDecoder::Frame::DecodeMbs(BoolDecoder& partition) {
    BoolDecoder d = partition;
    for (std::int32_t spalte = 0; spalte < mbColumns_; ++spalte) DecodeMb(spalte, d);
    // Stores the position for the next row that falls to this partition.
    partition = d;
}

void Vp8LossyDecoder::Frame::LiesZeile(BoolDecoder& partition) {
#if ORVANE_VP8_BMI
    // Decided once per row, which keeps the test out of the token loop.
    if (Bitbefehle) return LiesZeileBmi(partition);
#endif
    LiesZeilePlain(partition);
}

// Modes come first because the tokens depend on Is4x4, Skip and Segment. The left contexts restart
// at each row, while the above contexts carry over from the row before.
void Vp8LossyDecoder::Frame::LiesZeilePlain(BoolDecoder& partition) {
    leftModes_.fill(0);
    ParseIntraModes();
    leftNz_ = 0;
    leftNzY2_ = 0;
    DecodeMbs(partition);
}

#if ORVANE_VP8_BMI
// Repeats the plain body on purpose: the always_inline helpers are compiled with the instruction
// set of the function they are inlined into, so calling LiesZeilePlain would lose the gain. Both
// bodies must stay in step.
void Vp8LossyDecoder::Frame::LiesZeileBmi(BoolDecoder& partition) {
    leftModes_.fill(0);
    ParseIntraModes();
    leftNz_ = 0;
    leftNzY2_ = 0;
    DecodeMbs(partition);
}
#endif

[[gnu::always_inline]] inline void Vp8LossyDecoder::Frame::DecodeMb(std::int32_t column, BoolDecoder& tokens) {
    Macroblock& mb = row_[static_cast<std::size_t>(column)];
    mb.AcBlocks = 0;
    // A skipped macroblock has no tokens in the partition, yet it must clear the contexts so that
    // its neighbours see empty blocks.
    if (mb.Skip) {
        aboveNz_[static_cast<std::size_t>(column)] = 0;
        leftNz_ = 0;
        // A 4x4 macroblock has no Y2 block, so the Y2 context of the last macroblock that had one
        // stays in force.
        if (!mb.Is4x4) {
            aboveNzY2_[static_cast<std::size_t>(column)] = 0;
            leftNzY2_ = 0;
        }
        mb.HasCoefficients = false;
        return;
    }
    ParseResiduals(column, tokens);
}

// Reads the optional Y2 block, 16 luma blocks, then 4 U and 4 V blocks, in stream order. GetCoeffs
// stores nonzero values only and therefore relies on Coeffs being zero on entry. Luma occupies 0
// to 255, U 256 to 319 and V 320 to 383.
[[gnu::always_inline]] inline void Vp8LossyDecoder::Frame::ParseResiduals(std::int32_t column, BoolDecoder& d) {
    const auto baender = [this](std::size_t typ) { return bands_[typ].data(); };
    Macroblock& mb = row_[static_cast<std::size_t>(column)];
    const Dequant& q = dequant_[static_cast<std::size_t>(mb.Segment)];
    const auto spalte = static_cast<std::size_t>(column);
    bool irgendwas = false;
    // Token types: 0 is luma without DC, 1 is Y2, 2 is chroma and 3 is luma including DC.
    std::int32_t typ = 3;
    std::int32_t erste = 0;
    if (!mb.Is4x4) {
        std::array<std::int16_t, 16> dc{};
        const std::int32_t n = GetCoeffs(d, baender(1), aboveNzY2_[spalte] + leftNzY2_, q.Y2Dc, q.Y2Ac, dc.data(), 0);
        aboveNzY2_[spalte] = leftNzY2_ = n > 0 ? 1 : 0;
        irgendwas = n > 0;
        // A count above 1 means that more than the DC may be present, which needs the full
        // transform.
        if (n > 1) {
            // RFC 6386, 14.3: inverse Walsh-Hadamard transform into the luma DCs.
            std::array<std::int32_t, 16> t{};
            // Columns first, then rows below; the 3 added there rounds the final shift by 3.
            for (std::size_t i = 0; i < 4; ++i) {
                const int a0 = dc[i] + dc[12 + i];
                const int a1 = dc[4 + i] + dc[8 + i];
                const int a2 = dc[4 + i] - dc[8 + i];
                const int a3 = dc[i] - dc[12 + i];
                t[i] = a0 + a1;
                t[8 + i] = a0 - a1;
                t[4 + i] = a3 + a2;
                t[12 + i] = a3 - a2;
            }
            for (std::size_t i = 0; i < 4; ++i) {
                const int d = t[4 * i] + 3;
                const int a0 = d + t[4 * i + 3];
                const int a1 = t[4 * i + 1] + t[4 * i + 2];
                const int a2 = t[4 * i + 1] - t[4 * i + 2];
                const int a3 = d - t[4 * i + 3];
                // Output k belongs to luma block k and goes into its DC slot, 16 coefficients
                // apart.
                mb.Coeffs[(4 * i + 0) * 16] = static_cast<std::int16_t>((a0 + a1) >> 3);
                mb.Coeffs[(4 * i + 1) * 16] = static_cast<std::int16_t>((a3 + a2) >> 3);
                mb.Coeffs[(4 * i + 2) * 16] = static_cast<std::int16_t>((a0 - a1) >> 3);
                mb.Coeffs[(4 * i + 3) * 16] = static_cast<std::int16_t>((a3 - a2) >> 3);
            }
        } else {
            // With the DC alone the full transform would give this same value in all 16 places: 20
            // becomes 23 >> 3 = 2. An empty block gives 0.
            const auto dc0 = static_cast<std::int16_t>((dc[0] + 3) >> 3);
            for (std::size_t k = 0; k < 16; ++k) mb.Coeffs[k * 16] = dc0;
        }
        // The DC slots are filled now, so the luma blocks start at position 1 and use the
        // statistics for blocks without DC.
        typ = 0;
        erste = 1;
    }
    std::uint32_t oben = aboveNz_[spalte];
    std::uint32_t links = leftNz_;
    std::uint32_t neuOben = 0;
    std::uint32_t neuLinks = 0;
    // Luma: bits 0..3 of oben are the columns, of links the rows.
    for (std::uint32_t y = 0; y < 4; ++y) {
        std::uint32_t l = (links >> y) & 1u;
        for (std::uint32_t x = 0; x < 4; ++x) {
            const std::int32_t ctx = static_cast<std::int32_t>(l + ((oben >> x) & 1u));
            const std::int32_t n = GetCoeffs(d, baender(static_cast<std::size_t>(typ)), ctx, q.Y1Dc, q.Y1Ac, mb.Coeffs.data() + (y * 4 + x) * 16, erste);
            // Compared with erste, not 0: an empty luma block after Y2 returns 1 and must count as
            // empty, although its DC slot may be filled.
            l = n > erste ? 1u : 0u;
            if (n > 1) mb.AcBlocks |= 1u << (y * 4 + x);
            irgendwas = irgendwas || l != 0;
            // Overwrites the column's bit, so the block below finds this block as its upper
            // neighbour.
            oben = (oben & ~(1u << x)) | (l << x);
        }
        neuLinks |= l << y;
    }
    // Drops the old chroma bits, which are rebuilt below.
    neuOben = oben & 0x0Fu;
    // Chroma: U in bits 4..5, V in bits 6..7.
    for (std::uint32_t ebene = 0; ebene < 2; ++ebene) {
        const std::uint32_t basis = 4 + 2 * ebene;
        std::uint32_t o = (aboveNz_[spalte] >> basis) & 3u;
        for (std::uint32_t y = 0; y < 2; ++y) {
            std::uint32_t l = (links >> (basis + y)) & 1u;
            for (std::uint32_t x = 0; x < 2; ++x) {
                const std::int32_t ctx = static_cast<std::int32_t>(l + ((o >> x) & 1u));
                const std::int32_t n = GetCoeffs(d, baender(2), ctx, q.UvDc, q.UvAc,
                                                 mb.Coeffs.data() + 256 + ebene * 64 + (y * 2 + x) * 16, 0);
                l = n > 0 ? 1u : 0u;
                if (n > 1) mb.AcBlocks |= 1u << (16 + 4 * ebene + y * 2 + x);
                irgendwas = irgendwas || l != 0;
                o = (o & ~(1u << x)) | (l << x);
            }
            neuLinks |= l << (basis + y);
        }
        neuOben |= o << basis;
    }
    aboveNz_[spalte] = static_cast<std::uint8_t>(neuOben);
    leftNz_ = static_cast<std::uint8_t>(neuLinks);
    mb.HasCoefficients = irgendwas;
}

// Returns the position after the last token read, or first if the block ends at once. The context
// is the number of nonzero neighbours, 0 to 2, and matters only for the first token.
[[gnu::always_inline]] inline std::int32_t Vp8LossyDecoder::Frame::GetCoeffs(BoolDecoder& d,
                                                                             const std::uint8_t* const* baender,
                                                                             std::int32_t context, std::int32_t dc,
                                                                             std::int32_t ac, std::int16_t* out,
                                                                             std::int32_t first) {
    std::int32_t n = first;
    const std::uint8_t* p = baender[n] + 11 * context;
    while (n < 16) {
        // The end of the block can be coded only at the start or after a nonzero value. After a
        // zero the inner loop goes straight to the next zero test, without an end bit.
        if (d.GetBit(p[0]) == 0) return n;
        while (d.GetBit(p[1]) == 0) {
            // Zeros up to the end return 16 too, so the result is an upper bound for the last
            // nonzero position.
            if (++n == 16) return 16;
            p = baender[n];
        }
        std::int32_t wert;
        std::int32_t naechster;
        if (d.GetBit(p[2]) == 0) {
            wert = 1;
            // The context for the next token comes from the value just read: 0 after a zero, 1
            // after a one, 2 after anything larger.
            naechster = 1;
        } else {
            wert = GetLargeValue(d, p);
            naechster = 2;
        }
        out[Zigzag[static_cast<std::size_t>(n)]] = static_cast<std::int16_t>(d.GetSign(wert) * (n > 0 ? ac : dc));
        p = baender[n + 1] + 11 * naechster;
        ++n;
    }
    return 16;
}

// Values from 2 upwards: 2 to 4 directly, 5 to 6 with one extra bit, 7 to 10 with two, and larger
// ones through four categories.
[[gnu::always_inline]] inline std::int32_t Vp8LossyDecoder::Frame::GetLargeValue(BoolDecoder& d, const std::uint8_t* p) {
    if (d.GetBit(p[3]) == 0) {
        if (d.GetBit(p[4]) == 0) return 2;
        return 3 + d.GetBit(p[5]);
    }
    if (d.GetBit(p[6]) == 0) {
        if (d.GetBit(p[7]) == 0) return 5 + d.GetBit(159);
        return 7 + 2 * d.GetBit(165) + d.GetBit(145);
    }
    const int b1 = d.GetBit(p[8]);
    // The second category bit has its own probability depending on the first: p[9] after 0, p[10]
    // after 1.
    const int b0 = d.GetBit(p[9 + b1]);
    const int k = 2 * b1 + b0;
    const std::uint8_t* extra = k == 0 ? Cat3.data() : k == 1 ? Cat4.data() : k == 2 ? Cat5.data() : Cat6.data();
    const int anzahl = k == 0 ? 3 : k == 1 ? 4 : k == 2 ? 5 : 11;
    std::int32_t v = 0;
    for (int i = 0; i < anzahl; ++i) v = (v << 1) | d.GetBit(extra[i]);
    // The categories start at 11, 19, 35 and 67 and adjoin without gaps. For k = 1 the extra bits
    // 0101 give 3 + 16 + 5 = 24; the largest value is 67 + 2047 = 2114.
    return 3 + (8 << k) + v;
}

}  // namespace orvane::bilder
