#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "bilder/hevc/HevcCabacContext.h"

namespace orvane::bilder::hevc {

// The eighteen context arrays of an I slice, one per syntax element (H.265 9.3.2.2, initType 0),
// one after another in one block.
class HevcContextModels {
public:
    enum Element : int {
        SaoMerge = 0,
        SaoTypeIdx,
        SplitCuFlag,
        CuTransquantBypassFlag,
        PartMode,
        PrevIntraLumaPredFlag,
        IntraChromaPredMode,
        CbfLuma,
        CbfChroma,
        SplitTransformFlag,
        LastSigCoeffXPrefix,
        LastSigCoeffYPrefix,
        CodedSubBlockFlag,
        SigCoeffFlag,
        CoeffAbsLevelGreater1Flag,
        CoeffAbsLevelGreater2Flag,
        CuQpDeltaAbs,
        TransformSkipFlag,
        Anzahl
    };

    explicit HevcContextModels(int sliceQp);
    HevcContextModels(const HevcContextModels& andere) = default;
    HevcContextModels& operator=(const HevcContextModels& andere) = default;

    static constexpr std::size_t Gesamt = 139;

    // A context by element and index; an index outside the array is invalid data (only
    // malformed streams reach it).
    HevcCabacContext& At(Element element, int index) {
        const auto e = static_cast<std::size_t>(element);
        if (index < 0 || index >= Anzahlen[e]) [[unlikely]] IndexAusserReichweite();
        return felder_[Anfaenge[e] + static_cast<std::size_t>(index)];
    }

    // The first context of an element's array, for loops whose indexes come from tables that
    // stay inside it.
    HevcCabacContext* Array(Element element) { return felder_.data() + Anfaenge[static_cast<std::size_t>(element)]; }

private:
    [[noreturn]] static void IndexAusserReichweite();

    // Contexts per element and where each element's array starts in felder_.
    static const std::array<int, Anzahl> Anzahlen;
    static const std::array<std::size_t, Anzahl> Anfaenge;

    std::array<HevcCabacContext, Gesamt> felder_;
};

}  // namespace orvane::bilder::hevc
