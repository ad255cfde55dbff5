/*
 * Turns the bytes of one H.265 picture parameter set into a plain record. The two NAL header bytes
 * are cut off and the emulation prevention bytes removed, then a single bit reader walks the
 * syntax elements in their fixed order. Elements that have no field must still be consumed,
 * because every read starts where the previous one ended.
 */
#include "bilder/hevc/HevcPictureParameterSet.h"

#include <memory>

#include "bilder/hevc/HevcBitReader.h"
#include "bilder/hevc/HevcNal.h"
#include "bilder/hevc/HevcScalingList.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::hevc {

HevcPictureParameterSet HevcPictureParameterSet::Parse(const std::uint8_t* nal, std::size_t laenge) {
    // Two header bytes and at least one payload byte; the check also keeps laenge - 2 from
    // wrapping around.
    if (nal == nullptr || laenge < 3) throw plattform::UngueltigeDaten("PPS: zu kurz.");
    HevcBitReader leser(std::make_shared<const plattform::Bytes>(HevcNal::RemoveEmulationPrevention(nal + 2, laenge - 2)));
    HevcPictureParameterSet p;
    p.PicParameterSetId = leser.ReadUeHoechstens(63, "pps_pic_parameter_set_id");
    p.SeqParameterSetId = leser.ReadUeHoechstens(15, "pps_seq_parameter_set_id");
    p.DependentSliceSegmentsEnabled = leser.ReadFlag();
    p.OutputFlagPresent = leser.ReadFlag();
    p.NumExtraSliceHeaderBits = static_cast<std::int32_t>(leser.ReadBits(3));
    p.SignDataHidingEnabled = leser.ReadFlag();
    p.CabacInitPresent = leser.ReadFlag();
    // The default reference counts of lists 0 and 1, which matter to inter slices only.
    leser.ReadUe();
    leser.ReadUe();
    p.InitQp = 26 + leser.ReadSeHoechstens(64, "init_qp_minus26");
    p.ConstrainedIntraPred = leser.ReadFlag();
    p.TransformSkipEnabled = leser.ReadFlag();
    p.CuQpDeltaEnabled = leser.ReadFlag();
    if (p.CuQpDeltaEnabled) p.DiffCuQpDeltaDepth = leser.ReadUeHoechstens(3, "diff_cu_qp_delta_depth");
    p.CbQpOffset = leser.ReadSeHoechstens(12, "pps_cb_qp_offset");
    p.CrQpOffset = leser.ReadSeHoechstens(12, "pps_cr_qp_offset");
    p.SliceChromaQpOffsetsPresent = leser.ReadFlag();
    // The two weighted prediction flags, read only to advance.
    leser.ReadBit();
    leser.ReadBit();
    p.TransquantBypassEnabled = leser.ReadFlag();
    p.TilesEnabled = leser.ReadFlag();
    p.EntropyCodingSyncEnabled = leser.ReadFlag();
    if (p.TilesEnabled) {
        const std::int32_t spalten = leser.ReadUeHoechstens(255, "num_tile_columns_minus1");
        const std::int32_t zeilen = leser.ReadUeHoechstens(255, "num_tile_rows_minus1");
        // Without uniform spacing, explicit sizes follow for all columns and rows but the last of
        // each: 3 columns and 2 rows give spalten = 2, zeilen = 1 and three values to skip.
        if (!leser.ReadFlag()) {
            for (std::int32_t i = 0; i < spalten + zeilen; ++i) leser.ReadUe();
        }
        leser.ReadBit();
    }
    p.LoopFilterAcrossSlices = leser.ReadFlag();
    if (leser.ReadFlag()) {
        p.DeblockingOverrideEnabled = leser.ReadFlag();
        p.DeblockingDisabled = leser.ReadFlag();
        if (!p.DeblockingDisabled) {
            p.BetaOffsetDiv2 = leser.ReadSeHoechstens(6, "pps_beta_offset_div2");
            p.TcOffsetDiv2 = leser.ReadSeHoechstens(6, "pps_tc_offset_div2");
        }
    }
    p.ScalingListDataPresent = leser.ReadFlag();
    // The list data has variable length, so it has to be walked for the later flags to line up.
    if (p.ScalingListDataPresent) HevcScalingList::Skip(leser);
    leser.ReadBit();
    p.Log2ParallelMergeLevel = leser.ReadUeHoechstens(6, "log2_parallel_merge_level_minus2") + 2;
    p.SliceSegmentHeaderExtensionPresent = leser.ReadFlag();
    return p;
}

}  // namespace orvane::bilder::hevc
