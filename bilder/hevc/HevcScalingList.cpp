/*
 * Moves the bit reader past the scaling list syntax value by value, since its length depends on
 * the flags and codes inside it and the fields behind it must start at the right bit.
 */
#include "bilder/hevc/HevcScalingList.h"

#include <algorithm>

#include "bilder/hevc/HevcBitReader.h"

namespace orvane::bilder::hevc {

void HevcScalingList::Skip(HevcBitReader& leser) {
    for (int sizeId = 0; sizeId < 4; ++sizeId) {
        for (int matrixId = 0; matrixId < 6; matrixId += (sizeId == 3) ? 3 : 1) {
            if (!leser.ReadFlag()) {
                leser.ReadUe();  // scaling_list_pred_matrix_id_delta
                continue;
            }
            // Gives 16 coefficients for sizeId 0 and 64 for the rest; the two larger sizes code
            // one extra value in front of them.
            const int anzahl = std::min(64, 1 << (4 + (sizeId << 1)));
            if (sizeId > 1) leser.ReadSe();
            for (int i = 0; i < anzahl; ++i) leser.ReadSe();
        }
    }
}

}  // namespace orvane::bilder::hevc
