/*
 * Gives a tile its starting probability tables by copying the shared defaults, so later adaptation
 * changes the tile's own arrays. The initialiser list takes over every table whose shape matches
 * its default. The constructor body fills the two members whose shape differs from their source:
 * the transform depths, gathered from four tables, and the loop filter deltas, repeated from one.
 */
#include "bilder/av1/Av1CdfContext.h"

#include <algorithm>

namespace orvane::bilder::av1 {

namespace t = tabellen;

Av1CdfContext::Av1CdfContext()
    : PartitionW8Cdf(t::DefaultPartitionW8Cdf),
      PartitionW16Cdf(t::DefaultPartitionW16Cdf),
      PartitionW32Cdf(t::DefaultPartitionW32Cdf),
      PartitionW64Cdf(t::DefaultPartitionW64Cdf),
      PartitionW128Cdf(t::DefaultPartitionW128Cdf),
      YModeCdf(t::DefaultIntraFrameYModeCdf),
      UVModeCflNotAllowedCdf(t::DefaultUvModeCflNotAllowedCdf),
      UVModeCflAllowedCdf(t::DefaultUvModeCflAllowedCdf),
      AngleDeltaCdf(t::DefaultAngleDeltaCdf),
      IntraTxTypeSet1Cdf(t::DefaultIntraTxTypeSet1Cdf),
      IntraTxTypeSet2Cdf(t::DefaultIntraTxTypeSet2Cdf),
      TxfmSplitCdf(t::DefaultTxfmSplitCdf),
      SkipCdf(t::DefaultSkipCdf),
      SegmentIdCdf(t::DefaultSegmentIdCdf),
      SegmentIdPredictedCdf(t::DefaultSegmentIdPredictedCdf),
      DeltaQCdf(t::DefaultDeltaQCdf),
      FilterIntraModeCdf(t::DefaultFilterIntraModeCdf),
      FilterIntraCdf(t::DefaultFilterIntraCdf),
      CflSignCdf(t::DefaultCflSignCdf),
      CflAlphaCdf(t::DefaultCflAlphaCdf),
      IntrabcCdf(t::DefaultIntrabcCdf),
      UseWienerCdf(t::DefaultUseWienerCdf),
      UseSgrprojCdf(t::DefaultUseSgrprojCdf),
      RestorationTypeCdf(t::DefaultRestorationTypeCdf) {
    for (int k = 0; k < 3; ++k) {
        // The 8x8 rows are shorter than the four-entry destination, so they can't be assigned
        // whole like the other three; the last entry keeps the zero from the member's initialiser.
        std::copy(t::DefaultTx8x8Cdf[k].begin(), t::DefaultTx8x8Cdf[k].end(), TxDepthCdf[0][k].begin());
        TxDepthCdf[1][k] = t::DefaultTx16x16Cdf[k];
        TxDepthCdf[2][k] = t::DefaultTx32x32Cdf[k];
        TxDepthCdf[3][k] = t::DefaultTx64x64Cdf[k];
    }
    DeltaLfCdf.fill(t::DefaultDeltaLfCdf);
}

}  // namespace orvane::bilder::av1
