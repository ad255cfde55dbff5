#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "plattform/Datensatz.h"
#include "plattform/Krypto.h"

namespace orvane::bilder::hevc {

using NalListe = std::shared_ptr<const std::vector<plattform::Bytes>>;

// The hvcC decoder configuration record (ISO/IEC 14496-15, 8.3.3.1): the parameter set NAL units
// it carries, copied as stored, and the size of the length field before each NAL unit of the
// image data. The 23-byte head is not examined beyond the length size and the array count.
struct HevcConfiguration {
    NalListe VideoParameterSets;
    NalListe SequenceParameterSets;
    NalListe PictureParameterSets;
    std::int32_t NalLengthSize = 4;

    static HevcConfiguration Parse(const std::uint8_t* payload, std::size_t laenge);

    ORVANE_DATENSATZ(HevcConfiguration, VideoParameterSets, SequenceParameterSets, PictureParameterSets,
                     NalLengthSize)
};

}  // namespace orvane::bilder::hevc
