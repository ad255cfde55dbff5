#pragma once

#include <cstdint>

#include "plattform/Datensatz.h"

namespace orvane::bilder::dng {

// One directory entry: the field type as stored, the number of values and the absolute position
// of the first value (the entry's own value field when the values fit there).
struct TiffTagEntry {
    std::int32_t Type = 0;
    std::int64_t Count = 0;
    std::int64_t ValueOffset = 0;
    bool Inline = false;
    ORVANE_DATENSATZ(TiffTagEntry, Type, Count, ValueOffset, Inline)
};

}  // namespace orvane::bilder::dng
