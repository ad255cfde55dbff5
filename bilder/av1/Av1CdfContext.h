/*
 * Holds one tile's adaptable probability tables as plain values, so copying the object copies the
 * complete adaptation state. Each member takes its type from the default table it starts from, and
 * the constructor fills them all; a default whose dimensions change therefore changes its member
 * too.
 */
#pragma once

// The CDFs of every non-coefficient syntax element of one tile, starting at the defaults.

#include <array>
#include <cstdint>
#include <type_traits>

#include "bilder/av1/Av1Tabellen.h"

namespace orvane::bilder::av1 {

// decltype of a constant table yields a const type, which would make the member unwritable;
// removing the const keeps the dimensions and allows adaptation.
template <typename T>
using Av1CdfSet = std::remove_const_t<T>;

class Av1CdfContext {
public:
    // There is no empty state: a constructed context already holds the defaults, and assigning a
    // fresh one restarts adaptation.
    Av1CdfContext();

    Av1CdfSet<decltype(tabellen::DefaultPartitionW8Cdf)> PartitionW8Cdf;
    Av1CdfSet<decltype(tabellen::DefaultPartitionW16Cdf)> PartitionW16Cdf;
    Av1CdfSet<decltype(tabellen::DefaultPartitionW32Cdf)> PartitionW32Cdf;
    Av1CdfSet<decltype(tabellen::DefaultPartitionW64Cdf)> PartitionW64Cdf;
    Av1CdfSet<decltype(tabellen::DefaultPartitionW128Cdf)> PartitionW128Cdf;
    // Starts from the intra frame table, which the shorter member name doesn't show.
    Av1CdfSet<decltype(tabellen::DefaultIntraFrameYModeCdf)> YModeCdf;
    Av1CdfSet<decltype(tabellen::DefaultUvModeCflNotAllowedCdf)> UVModeCflNotAllowedCdf;
    Av1CdfSet<decltype(tabellen::DefaultUvModeCflAllowedCdf)> UVModeCflAllowedCdf;
    Av1CdfSet<decltype(tabellen::DefaultAngleDeltaCdf)> AngleDeltaCdf;
    Av1CdfSet<decltype(tabellen::DefaultIntraTxTypeSet1Cdf)> IntraTxTypeSet1Cdf;
    Av1CdfSet<decltype(tabellen::DefaultIntraTxTypeSet2Cdf)> IntraTxTypeSet2Cdf;
    // Category 0 (8x8) has two symbols: its arrays use the first three entries.
    std::array<std::array<std::array<std::uint16_t, 4>, 3>, 4> TxDepthCdf{};
    Av1CdfSet<decltype(tabellen::DefaultTxfmSplitCdf)> TxfmSplitCdf;
    Av1CdfSet<decltype(tabellen::DefaultSkipCdf)> SkipCdf;
    Av1CdfSet<decltype(tabellen::DefaultSegmentIdCdf)> SegmentIdCdf;
    Av1CdfSet<decltype(tabellen::DefaultSegmentIdPredictedCdf)> SegmentIdPredictedCdf;
    Av1CdfSet<decltype(tabellen::DefaultDeltaQCdf)> DeltaQCdf;
    // Five separate copies of the same default, which can drift apart once they are adapted.
    std::array<Av1CdfSet<decltype(tabellen::DefaultDeltaLfCdf)>, 5> DeltaLfCdf;
    Av1CdfSet<decltype(tabellen::DefaultFilterIntraModeCdf)> FilterIntraModeCdf;
    Av1CdfSet<decltype(tabellen::DefaultFilterIntraCdf)> FilterIntraCdf;
    Av1CdfSet<decltype(tabellen::DefaultCflSignCdf)> CflSignCdf;
    Av1CdfSet<decltype(tabellen::DefaultCflAlphaCdf)> CflAlphaCdf;
    Av1CdfSet<decltype(tabellen::DefaultIntrabcCdf)> IntrabcCdf;
    Av1CdfSet<decltype(tabellen::DefaultUseWienerCdf)> UseWienerCdf;
    Av1CdfSet<decltype(tabellen::DefaultUseSgrprojCdf)> UseSgrprojCdf;
    Av1CdfSet<decltype(tabellen::DefaultRestorationTypeCdf)> RestorationTypeCdf;
};

}  // namespace orvane::bilder::av1
