#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bilder/hevc/HevcCabacContext.h"

namespace orvane::bilder::hevc {

// The eighteen context arrays of an I slice, one per syntax element (H.265 9.3.2.2, initType 0).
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

    // All arrays from the shared init values at the given QP.
    static std::array<std::vector<HevcCabacContext>, Anzahl> Build(int sliceQp);

    // A context by element and index; an index outside the array is invalid data (only
    // malformed streams reach it).
    HevcCabacContext& At(Element element, int index) {
        auto& feld = felder_[static_cast<std::size_t>(element)];
        if (index < 0 || static_cast<std::size_t>(index) >= feld.size()) [[unlikely]] IndexAusserReichweite();
        return feld[static_cast<std::size_t>(index)];
    }

private:
    [[noreturn]] static void IndexAusserReichweite();

    std::array<std::vector<HevcCabacContext>, Anzahl> felder_;
};

}  // namespace orvane::bilder::hevc
