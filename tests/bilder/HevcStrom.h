#pragma once

// Splits an Annex B byte stream (start codes 00 00 01) into its NAL units and picks the first
// SPS, PPS and slice of an intra picture, as the HEIF container would hand them over.

#include <cstdint>
#include <vector>

#include "plattform/Krypto.h"

namespace orvane::bilder::test {

struct HevcEinheiten {
    plattform::Bytes Sps, Pps, Slice;
};

inline std::vector<plattform::Bytes> NalEinheiten(const plattform::Bytes& strom) {
    std::vector<plattform::Bytes> einheiten;
    std::size_t i = 0;
    std::size_t beginn = 0;
    bool offen = false;
    while (i + 3 <= strom.size()) {
        if (strom[i] == 0 && strom[i + 1] == 0 && strom[i + 2] == 1) {
            if (offen) {
                std::size_t ende = i;
                while (ende > beginn && strom[ende - 1] == 0) --ende;
                einheiten.emplace_back(strom.begin() + static_cast<std::ptrdiff_t>(beginn), strom.begin() + static_cast<std::ptrdiff_t>(ende));
            }
            i += 3;
            beginn = i;
            offen = true;
        } else {
            ++i;
        }
    }
    if (offen) einheiten.emplace_back(strom.begin() + static_cast<std::ptrdiff_t>(beginn), strom.end());
    return einheiten;
}

// `bild` picks the slice of a later picture (0 for the first).
inline HevcEinheiten HevcBild(const plattform::Bytes& strom, int bild = 0) {
    HevcEinheiten e;
    for (auto& nal : NalEinheiten(strom)) {
        if (nal.size() < 2) continue;
        const int typ = (nal[0] >> 1) & 0x3F;
        if (typ == 33 && e.Sps.empty()) e.Sps = nal;
        else if (typ == 34 && e.Pps.empty()) e.Pps = nal;
        else if (typ < 32 && e.Slice.empty() && bild-- == 0) e.Slice = nal;
    }
    return e;
}

}  // namespace orvane::bilder::test
