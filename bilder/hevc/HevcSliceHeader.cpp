/*
 * Reads a slice segment header and finds the byte where the entropy-coded data begins. The two
 * parameter sets decide which fields are present and how wide they are, so they must be the ones
 * the slice refers to; with others the reads go out of step. Values the decoder has no use for are
 * read and dropped to keep the position right. The deblocking and QP values start from the picture
 * parameter set and are replaced where the slice codes its own.
 */
#include "bilder/hevc/HevcSliceHeader.h"

#include "bilder/hevc/HevcBitReader.h"
#include "bilder/hevc/HevcNal.h"
#include "bilder/hevc/HevcPictureParameterSet.h"
#include "bilder/hevc/HevcSequenceParameterSet.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::hevc {

// Counts the bits of n - 1, the width needed for an index below n: 5 gives 3, 8 gives 3 and 9
// gives 4. A single choice needs no bits.
std::int32_t HevcSliceHeader::CeilLog2(std::int64_t n) {
    if (n < 2) return 0;
    std::int32_t bits = 0;
    for (std::uint64_t v = static_cast<std::uint64_t>(n - 1); v != 0; v >>= 1) ++bits;
    return bits;
}

HevcSliceHeader HevcSliceHeader::Parse(const std::uint8_t* nal, std::size_t laenge, const HevcSequenceParameterSet* sps,
                                       const HevcPictureParameterSet* pps) {
    if (sps == nullptr) throw plattform::ArgumentFehler("sps darf nicht null sein.", "sps");
    if (pps == nullptr) throw plattform::ArgumentFehler("pps darf nicht null sein.", "pps");
    if (nal == nullptr || laenge < 3) throw plattform::UngueltigeDaten("Slice: zu kurz.");
    // The type is the six bits below the top bit of the first byte: 0x26 gives 19.
    const int typ = (nal[0] >> 1) & 0x3F;
    HevcBitReader leser(std::make_shared<const plattform::Bytes>(HevcNal::RemoveEmulationPrevention(nal + 2, laenge - 2)));
    HevcSliceHeader h;
    h.FirstSliceSegmentInPic = leser.ReadFlag();
    // Types 16 to 23 are the random access range, which carries one extra flag here.
    if (typ >= 16 && typ <= 23) leser.ReadBit();
    leser.ReadUe();
    bool abhaengig = false;
    if (!h.FirstSliceSegmentInPic) {
        if (pps->DependentSliceSegmentsEnabled) abhaengig = leser.ReadFlag();
        const std::int64_t ctb = std::int64_t{1} << sps->Log2CtbSize;
        // Both dimensions round up to whole tree blocks: 1920x1080 with 64x64 blocks is 30 x 17 =
        // 510, so the address takes 9 bits.
        const std::int64_t anzahl = ((sps->PicWidthInLumaSamples + ctb - 1) / ctb) * ((sps->PicHeightInLumaSamples + ctb - 1) / ctb);
        leser.ReadBits(CeilLog2(anzahl));
    }
    h.SliceQpY = pps->InitQp;
    h.DeblockingDisabled = pps->DeblockingDisabled;
    h.BetaOffsetDiv2 = pps->BetaOffsetDiv2;
    h.TcOffsetDiv2 = pps->TcOffsetDiv2;
    if (!abhaengig) {
        leser.ReadBits(pps->NumExtraSliceHeaderBits);
        h.SliceType = leser.ReadUeHoechstens(9, "slice_type");
        if (pps->OutputFlagPresent) leser.ReadBit();
        // Types 19 and 20 are IDR pictures, which carry no picture order count and no reference
        // picture sets.
        if (typ != 19 && typ != 20) {
            leser.ReadBits(sps->Log2MaxPocLsb);
            if (!leser.ReadFlag()) {
                // Passing the number of sets as the index marks this as the slice's own set, for
                // which the distance to its reference is coded as well.
                HevcSequenceParameterSet::ReadShortTermRefPicSet(leser, sps->NumShortTermRefPicSets,
                                                                 sps->NumShortTermRefPicSets, sps->ShortTermDeltaCounts);
            } else if (sps->NumShortTermRefPicSets > 1) {
                leser.ReadBits(CeilLog2(sps->NumShortTermRefPicSets));
            }
            if (sps->LongTermRefPicsPresent) {
                std::int32_t ausSps = 0;
                if (sps->NumLongTermRefPicsSps > 0) ausSps = leser.ReadUeHoechstens(32, "num_long_term_sps");
                const std::int32_t eigene = leser.ReadUeHoechstens(32, "num_long_term_pics");
                // The first `ausSps` entries pick a candidate of the sequence parameter set by
                // index, which takes no bits if there is only one; the rest spell out their order
                // count and a flag. Both kinds end in the same optional part.
                for (std::int32_t i = 0; i < ausSps + eigene; ++i) {
                    if (i < ausSps) {
                        if (sps->NumLongTermRefPicsSps > 1) leser.ReadBits(CeilLog2(sps->NumLongTermRefPicsSps));
                    } else {
                        leser.ReadBits(sps->Log2MaxPocLsb);
                        leser.ReadBit();
                    }
                    if (leser.ReadFlag()) leser.ReadUe();
                }
            }
            if (sps->TemporalMvpEnabled) leser.ReadBit();
        }
        if (sps->SampleAdaptiveOffsetEnabled) {
            h.SaoLuma = leser.ReadFlag();
            if (sps->ChromaFormatIdc != 0) h.SaoChroma = leser.ReadFlag();
        }
        h.SliceQpY = pps->InitQp + leser.ReadSeHoechstens(128, "slice_qp_delta");
        if (pps->SliceChromaQpOffsetsPresent) {
            h.SliceCbQpOffset = leser.ReadSeHoechstens(12, "slice_cb_qp_offset");
            h.SliceCrQpOffset = leser.ReadSeHoechstens(12, "slice_cr_qp_offset");
        }
        bool aendern = false;
        if (pps->DeblockingOverrideEnabled) aendern = leser.ReadFlag();
        if (aendern) {
            h.DeblockingDisabled = leser.ReadFlag();
            // When the override switches deblocking off, no offsets follow and those of the
            // picture parameter set stay in place.
            if (!h.DeblockingDisabled) {
                h.BetaOffsetDiv2 = leser.ReadSeHoechstens(6, "slice_beta_offset_div2");
                h.TcOffsetDiv2 = leser.ReadSeHoechstens(6, "slice_tc_offset_div2");
            }
        }
        // This flag is present only if some loop filter runs on the slice, so the test needs the
        // SAO flags and the deblocking state after any override.
        if (pps->LoopFilterAcrossSlices && (h.SaoLuma || h.SaoChroma || !h.DeblockingDisabled)) leser.ReadBit();
    }
    auto einstiege = std::make_shared<std::vector<std::int32_t>>();
    if (pps->TilesEnabled || pps->EntropyCodingSyncEnabled) {
        // At most one entry point per CTB row of the largest picture; a larger count is invalid.
        const std::int32_t anzahl = leser.ReadUeHoechstens(65535, "num_entry_point_offsets");
        if (anzahl > 0) {
            const int bits = leser.ReadUeHoechstens(31, "offset_len_minus1") + 1;
            for (std::int32_t i = 0; i < anzahl; ++i) {
                const std::uint32_t wert = leser.ReadBits(bits);
                // The stream codes each offset minus one. The limit leaves room for adding it
                // back: the largest accepted value, 0x7FFFFFFE, becomes 0x7FFFFFFF, the int32
                // maximum.
                if (wert >= 0x7FFFFFFFu) throw plattform::UngueltigeDaten("Slice: Einstiegspunkt ausser Reichweite.");
                einstiege->push_back(static_cast<std::int32_t>(wert) + 1);
            }
        }
    }
    if (pps->SliceSegmentHeaderExtensionPresent) {
        const std::int32_t n = leser.ReadUeHoechstens(256, "slice_segment_header_extension_length");
        for (std::int32_t i = 0; i < n; ++i) leser.ReadBits(8);
    }
    // One bit is read even at a byte boundary, then the rest up to the next boundary: from bit 45
    // the position goes to 46 and on to 48, which makes the offset 6.
    leser.ReadBit();
    while (leser.Position() % 8 != 0) leser.ReadBit();
    // The offset counts from the payload without the two header bytes and with emulation
    // prevention removed, so it does not index the NAL unit as stored.
    h.CabacDataByteOffset = static_cast<std::int32_t>(leser.Position() / 8);
    // The list is set even without entry points; it is then empty, not null.
    h.EntryPointOffsets = std::move(einstiege);
    return h;
}

}  // namespace orvane::bilder::hevc
