#pragma once

#include <cstdint>
#include <string>

#include "plattform/Datensatz.h"

namespace orvane::bilder::heif {

// One ISO/IEC 14496-12 box: its type as US-ASCII ("?" for bytes above 127) and its content as
// absolute offsets into the file.
struct Box {
    std::string Type;
    std::int32_t ContentStart = 0;  // after the 8-byte header, or the 16-byte one of a 64-bit size
    std::int32_t End = 0;           // one past the last byte

    ORVANE_DATENSATZ(Box, Type, ContentStart, End)
};

}  // namespace orvane::bilder::heif
