/*
 * Selects one of four default sets by quantiser context and copies that set's coefficient tables
 * into the object. The caller first turns base_q_idx into a set number with QuantizerSet and
 * passes the result to the constructor.
 */
#include "bilder/av1/Av1CoefficientCdfs.h"

#include <algorithm>

namespace orvane::bilder::av1 {

namespace t = tabellen;

// Expects a set number, not base_q_idx. Values outside 0 to 3 are clamped, so -1 reads set 0, and
// a raw index of 100 would silently read set 3 where QuantizerSet gives 2.
Av1CoefficientCdfs::Av1CoefficientCdfs(int q)
    : TxbSkipCdf(t::DefaultTxbSkipCdf[static_cast<std::size_t>(std::clamp(q, 0, 3))]),
      EobPt16Cdf(t::DefaultEobPt16Cdf[static_cast<std::size_t>(std::clamp(q, 0, 3))]),
      EobPt32Cdf(t::DefaultEobPt32Cdf[static_cast<std::size_t>(std::clamp(q, 0, 3))]),
      EobPt64Cdf(t::DefaultEobPt64Cdf[static_cast<std::size_t>(std::clamp(q, 0, 3))]),
      EobPt128Cdf(t::DefaultEobPt128Cdf[static_cast<std::size_t>(std::clamp(q, 0, 3))]),
      EobPt256Cdf(t::DefaultEobPt256Cdf[static_cast<std::size_t>(std::clamp(q, 0, 3))]),
      EobPt512Cdf(t::DefaultEobPt512Cdf[static_cast<std::size_t>(std::clamp(q, 0, 3))]),
      EobPt1024Cdf(t::DefaultEobPt1024Cdf[static_cast<std::size_t>(std::clamp(q, 0, 3))]),
      EobExtraCdf(t::DefaultEobExtraCdf[static_cast<std::size_t>(std::clamp(q, 0, 3))]),
      CoeffBaseEobCdf(t::DefaultCoeffBaseEobCdf[static_cast<std::size_t>(std::clamp(q, 0, 3))]),
      CoeffBaseCdf(t::DefaultCoeffBaseCdf[static_cast<std::size_t>(std::clamp(q, 0, 3))]),
      DcSignCdf(t::DefaultDcSignCdf[static_cast<std::size_t>(std::clamp(q, 0, 3))]),
      CoeffBrCdf(t::DefaultCoeffBrCdf[static_cast<std::size_t>(std::clamp(q, 0, 3))]) {}

// The upper bounds are inclusive and tested in ascending order: 20 gives 0, 21 gives 1, 120 gives
// 2 and 121 gives 3.
int Av1CoefficientCdfs::QuantizerSet(int baseQIdx) noexcept {
    if (baseQIdx <= 20) return 0;
    if (baseQIdx <= 60) return 1;
    if (baseQIdx <= 120) return 2;
    return 3;
}

}  // namespace orvane::bilder::av1
