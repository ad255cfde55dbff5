/*
 * Holds the coefficient probability tables of one tile for a single quantiser context. The default
 * tables have the context as their outermost dimension; the members drop it, so code that uses
 * them no longer needs the context after construction.
 */
#pragma once

// The coefficient CDFs of one tile, starting at the defaults of one quantiser context.

#include <type_traits>

#include "bilder/av1/Av1Tabellen.h"

namespace orvane::bilder::av1 {

// Type of one element of the outermost dimension, without const. Indexing yields a reference to
// const, so the reference must go first: remove_const has no effect on a reference type.
template <typename T>
using Av1CoefficientCdfSet = std::remove_const_t<std::remove_reference_t<decltype(std::declval<T>()[0])>>;

class Av1CoefficientCdfs {
public:
    // Takes the result of QuantizerSet; explicit keeps a bare integer from turning into a full set
    // of tables.
    explicit Av1CoefficientCdfs(int quantizerContext);

    // get_qctx: base_q_idx <= 20, <= 60, <= 120, above.
    static int QuantizerSet(int baseQIdx) noexcept;

    Av1CoefficientCdfSet<decltype(tabellen::DefaultTxbSkipCdf)> TxbSkipCdf;
    Av1CoefficientCdfSet<decltype(tabellen::DefaultEobPt16Cdf)> EobPt16Cdf;
    Av1CoefficientCdfSet<decltype(tabellen::DefaultEobPt32Cdf)> EobPt32Cdf;
    Av1CoefficientCdfSet<decltype(tabellen::DefaultEobPt64Cdf)> EobPt64Cdf;
    Av1CoefficientCdfSet<decltype(tabellen::DefaultEobPt128Cdf)> EobPt128Cdf;
    Av1CoefficientCdfSet<decltype(tabellen::DefaultEobPt256Cdf)> EobPt256Cdf;
    Av1CoefficientCdfSet<decltype(tabellen::DefaultEobPt512Cdf)> EobPt512Cdf;
    Av1CoefficientCdfSet<decltype(tabellen::DefaultEobPt1024Cdf)> EobPt1024Cdf;
    Av1CoefficientCdfSet<decltype(tabellen::DefaultEobExtraCdf)> EobExtraCdf;
    Av1CoefficientCdfSet<decltype(tabellen::DefaultCoeffBaseEobCdf)> CoeffBaseEobCdf;
    Av1CoefficientCdfSet<decltype(tabellen::DefaultCoeffBaseCdf)> CoeffBaseCdf;
    Av1CoefficientCdfSet<decltype(tabellen::DefaultDcSignCdf)> DcSignCdf;
    Av1CoefficientCdfSet<decltype(tabellen::DefaultCoeffBrCdf)> CoeffBrCdf;
};

}  // namespace orvane::bilder::av1
