/*
 * A plain record describing one extra channel; by default it is an unnamed 8-bit alpha channel
 * with no dimension shift and AlphaAssociated false.
 */
#pragma once

#include <cstdint>
#include <string>

#include "bilder/jpegxl/JpegXlExtraChannelType.h"
#include "plattform/Datensatz.h"

namespace orvane::bilder {

struct JpegXlExtraChannel {
    JpegXlExtraChannelType Type = JpegXlExtraChannelType::Alpha;
    std::int32_t BitsPerSample = 8;
    std::int32_t DimensionShift = 0;
    std::string Name;
    bool AlphaAssociated = false;

    ORVANE_DATENSATZ(JpegXlExtraChannel, Type, BitsPerSample, DimensionShift, Name, AlphaAssociated)
};

}  // namespace orvane::bilder
