#pragma once

// One entry of a profile's tag table.

#include <cstdint>
#include <string>

#include "plattform/Datensatz.h"

namespace orvane::bilder::farbe {

struct IccTag {
    std::string Signature{};
    std::int32_t Offset = 0;
    std::int32_t Length = 0;
    // The first four bytes of the tag data; empty when the tag is shorter.
    std::string TypeSignature{};

    ORVANE_DATENSATZ(IccTag, Signature, Offset, Length, TypeSignature)
};

}  // namespace orvane::bilder::farbe
