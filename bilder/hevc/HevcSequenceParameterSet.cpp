/*
 * Reads a sequence parameter set from its NAL unit into a plain struct, strictly in bit order.
 * Most fields have no fixed position, so values that are not kept must still be read with their
 * exact length, or everything after them is misread. Some fields steer later reads: the sub-layer
 * count sizes the profile part, and the delta counts of earlier reference picture sets size the
 * later ones. ReadShortTermRefPicSet also serves the slice header, which may carry a further set
 * of its own.
 */
#include "bilder/hevc/HevcSequenceParameterSet.h"

#include <memory>

#include "bilder/hevc/HevcBitReader.h"
#include "bilder/hevc/HevcNal.h"
#include "bilder/hevc/HevcScalingList.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::hevc {

namespace {

// profile_tier_level(1, maxSubLayersMinus1), H.265 7.3.3: read past.
void UeberspringeProfil(HevcBitReader& leser, int maxSubLayersMinus1) {
    leser.ReadBits(32);
    leser.ReadBits(32);
    leser.ReadBits(32);  // general profile, tier, flags, constraint bits and level: 96 bits
    // The presence flags of all sub-layers come before any of their data, so they are held until
    // the second loop. The count comes from a 3-bit field and is at most 7, which fits the arrays.
    bool profil[8] = {};
    bool stufe[8] = {};
    for (int i = 0; i < maxSubLayersMinus1; ++i) {
        profil[i] = leser.ReadFlag();
        stufe[i] = leser.ReadFlag();
    }
    // Pads the flag pairs to eight slots, but only if there is at least one sub-layer: a count of
    // 2 reads 4 flag bits and 6 x 2 padding bits, 16 in all.
    if (maxSubLayersMinus1 > 0) {
        for (int i = maxSubLayersMinus1; i < 8; ++i) leser.ReadBits(2);
    }
    for (int i = 0; i < maxSubLayersMinus1; ++i) {
        // The profile part of a sub-layer is 88 bits and its level 8 bits, each present only if
        // flagged.
        if (profil[i]) {
            leser.ReadBits(32);
            leser.ReadBits(32);
            leser.ReadBits(24);
        }
        if (stufe[i]) leser.ReadBits(8);
    }
}

}  // namespace

// `bisher` must hold the delta counts of all sets before `idx`, because a predicted set is as long
// as its reference set demands. Only the count is worked out; the picture distances themselves are
// dropped.
std::int32_t HevcSequenceParameterSet::ReadShortTermRefPicSet(HevcBitReader& leser, std::int32_t idx,
                                                              std::int32_t anzahl,
                                                              const std::vector<std::int32_t>& bisher) {
    bool vorhergesagt = false;
    if (idx != 0) vorhergesagt = leser.ReadFlag();
    if (vorhergesagt) {
        std::int32_t deltaIdxMinus1 = 0;
        // The distance to the reference is coded only for a set in a slice header, where idx
        // equals the number of sets. Inside the parameter set the reference is the set just
        // before. The bound idx - 1 keeps the reference index from falling below 0: with idx 3, a
        // coded 2 gives set 0.
        if (idx == anzahl) deltaIdxMinus1 = leser.ReadUeHoechstens(static_cast<std::uint32_t>(idx - 1), "delta_idx_minus1");
        leser.ReadBit();  // delta_rps_sign
        leser.ReadUe();   // abs_delta_rps_minus1
        const std::int32_t referenz = idx - (deltaIdxMinus1 + 1);
        const std::int32_t deltas = bisher.at(static_cast<std::size_t>(referenz));
        std::int32_t zahl = 0;
        // One round more than the reference has deltas, as the reference set itself counts as a
        // candidate. An entry survives if either flag is set: with 2 deltas, the bits 1, 00, 01
        // make three rounds and a count of 2.
        for (std::int32_t j = 0; j <= deltas; ++j) {
            const bool benutzt = leser.ReadFlag();
            bool delta = false;
            if (!benutzt) delta = leser.ReadFlag();
            if (benutzt || delta) ++zahl;
        }
        return zahl;
    }
    const std::int32_t negativ = leser.ReadUeHoechstens(16, "num_negative_pics");
    const std::int32_t positiv = leser.ReadUeHoechstens(16, "num_positive_pics");
    for (std::int32_t i = 0; i < negativ + positiv; ++i) {
        leser.ReadUe();
        leser.ReadBit();
    }
    return negativ + positiv;
}

HevcSequenceParameterSet HevcSequenceParameterSet::Parse(const std::uint8_t* nal, std::size_t laenge) {
    if (nal == nullptr || laenge < 3) throw plattform::UngueltigeDaten("SPS: zu kurz.");
    // The two header bytes are left out, and the emulation prevention bytes must go before any bit
    // is read, as they would shift the fields behind them.
    HevcBitReader leser(std::make_shared<const plattform::Bytes>(HevcNal::RemoveEmulationPrevention(nal + 2, laenge - 2)));
    HevcSequenceParameterSet s;
    s.VideoParameterSetId = static_cast<std::int32_t>(leser.ReadBits(4));
    s.MaxSubLayersMinus1 = static_cast<std::int32_t>(leser.ReadBits(3));
    leser.ReadBit();
    UeberspringeProfil(leser, s.MaxSubLayersMinus1);
    s.SeqParameterSetId = leser.ReadUeHoechstens(15, "sps_seq_parameter_set_id");
    s.ChromaFormatIdc = leser.ReadUeHoechstens(3, "chroma_format_idc");
    if (s.ChromaFormatIdc == 3) s.SeparateColourPlane = leser.ReadFlag();
    s.PicWidthInLumaSamples = leser.ReadUeHoechstens(65535, "pic_width_in_luma_samples");
    s.PicHeightInLumaSamples = leser.ReadUeHoechstens(65535, "pic_height_in_luma_samples");
    // The four cropping offsets are dropped, so the stored width and height are the coded size,
    // not the displayed one.
    if (leser.ReadFlag()) {
        for (int i = 0; i < 4; ++i) leser.ReadUe();
    }
    s.BitDepthLuma = leser.ReadUeHoechstens(8, "bit_depth_luma_minus8") + 8;
    s.BitDepthChroma = leser.ReadUeHoechstens(8, "bit_depth_chroma_minus8") + 8;
    s.Log2MaxPocLsb = leser.ReadUeHoechstens(12, "log2_max_pic_order_cnt_lsb_minus4") + 4;
    const bool ordnung = leser.ReadFlag();
    // With the flag set there is one triple per sub-layer, otherwise a single one: for
    // MaxSubLayersMinus1 = 2 that is three rounds or one.
    for (int i = ordnung ? 0 : s.MaxSubLayersMinus1; i <= s.MaxSubLayersMinus1; ++i) {
        leser.ReadUe();
        leser.ReadUe();
        leser.ReadUe();
    }
    s.Log2MinCbSize = leser.ReadUeHoechstens(3, "log2_min_luma_coding_block_size_minus3") + 3;
    // Largest sizes are coded as a difference to the smallest: the codes 0 and 3 give 8x8 minimum
    // blocks and 64x64 tree blocks.
    s.Log2CtbSize = s.Log2MinCbSize + leser.ReadUeHoechstens(3, "log2_diff_max_min_luma_coding_block_size");
    s.Log2MinTbSize = leser.ReadUeHoechstens(3, "log2_min_luma_transform_block_size_minus2") + 2;
    s.Log2MaxTbSize = s.Log2MinTbSize + leser.ReadUeHoechstens(3, "log2_diff_max_min_luma_transform_block_size");
    s.MaxTransformHierarchyDepthInter = leser.ReadUeHoechstens(4, "max_transform_hierarchy_depth_inter");
    s.MaxTransformHierarchyDepthIntra = leser.ReadUeHoechstens(4, "max_transform_hierarchy_depth_intra");
    s.ScalingListEnabled = leser.ReadFlag();
    // The second flag exists in the stream only if the first is set, which the short-circuit
    // respects. Lists can be enabled without any data following.
    if (s.ScalingListEnabled && leser.ReadFlag()) HevcScalingList::Skip(leser);
    s.AmpEnabled = leser.ReadFlag();
    s.SampleAdaptiveOffsetEnabled = leser.ReadFlag();
    s.PcmEnabled = leser.ReadFlag();
    if (s.PcmEnabled) {
        leser.ReadBits(4);
        leser.ReadBits(4);
        leser.ReadUe();
        leser.ReadUe();
        leser.ReadBit();
    }
    s.NumShortTermRefPicSets = leser.ReadUeHoechstens(64, "num_short_term_ref_pic_sets");
    for (std::int32_t i = 0; i < s.NumShortTermRefPicSets; ++i) {
        // The list grows while it is in use: set i finds exactly the i counts before it, and its
        // own is appended only after it has been read.
        s.ShortTermDeltaCounts.push_back(ReadShortTermRefPicSet(leser, i, s.NumShortTermRefPicSets, s.ShortTermDeltaCounts));
    }
    s.LongTermRefPicsPresent = leser.ReadFlag();
    if (s.LongTermRefPicsPresent) {
        s.NumLongTermRefPicsSps = leser.ReadUeHoechstens(32, "num_long_term_ref_pics_sps");
        for (std::int32_t i = 0; i < s.NumLongTermRefPicsSps; ++i) {
            // The width of this field is the Log2MaxPocLsb read above, not a constant.
            leser.ReadBits(s.Log2MaxPocLsb);
            leser.ReadBit();
        }
    }
    s.TemporalMvpEnabled = leser.ReadFlag();
    s.StrongIntraSmoothingEnabled = leser.ReadFlag();
    return s;
}

}  // namespace orvane::bilder::hevc
