#pragma once

#include <array>

namespace orvane::bilder::hevc {

// Intra mode derivation of H.265 8.4.2 and 8.4.3.
class HevcIntraMode {
public:
    static std::array<int, 3> BuildCandidateList(int a, int b);
    static int DeriveLuma(const std::array<int, 3>& kandidaten, bool ausListe, int mpmIdx, int rest);
    // intra_chroma_pred_mode (0 to 4, 4 = the luma mode) to the chroma mode before 4:2:2 mapping.
    static int DeriveChroma(int auswahl, int lumaModus);
    static int MapChroma422(int modus);
};

}  // namespace orvane::bilder::hevc
