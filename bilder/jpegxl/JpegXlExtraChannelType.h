/*
 * Gives the numeric extra-channel codes names and turns a code back into text.
 */
#pragma once

#include <cstdint>
#include <string>

namespace orvane::bilder {

// Extra-channel types of ISO/IEC 18181-1; the raw value read is kept even when it names none.
enum class JpegXlExtraChannelType : std::int32_t {
    // The numbers are the codes used in the bitstream and must not be renumbered; 7 to 14 have no
    // name here.
    Alpha = 0,
    Depth = 1,
    SpotColour = 2,
    SelectionMask = 3,
    Black = 4,
    ColourFilterArray = 5,
    Thermal = 6,
    Unknown = 15,
    Optional = 16,
};

inline std::string WertName(JpegXlExtraChannelType t) {
    switch (t) {
        case JpegXlExtraChannelType::Alpha: return "Alpha";
        case JpegXlExtraChannelType::Depth: return "Depth";
        case JpegXlExtraChannelType::SpotColour: return "SpotColour";
        case JpegXlExtraChannelType::SelectionMask: return "SelectionMask";
        case JpegXlExtraChannelType::Black: return "Black";
        case JpegXlExtraChannelType::ColourFilterArray: return "ColourFilterArray";
        case JpegXlExtraChannelType::Thermal: return "Thermal";
        case JpegXlExtraChannelType::Unknown: return "Unknown";
        case JpegXlExtraChannelType::Optional: return "Optional";
    }
    // Reached by values without an enumerator, which the fixed underlying type allows: 9 becomes
    // "9".
    return std::to_string(static_cast<std::int32_t>(t));
}

}  // namespace orvane::bilder
