#pragma once

// Splits a byte range into OBUs. A broken stream is no error here: the scan returns the OBUs it
// found before the break, and the callers judge whether that is enough.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "bilder/av1/Av1ObuInfo.h"
#include "plattform/Krypto.h"

namespace orvane::bilder::av1 {

class Av1Obu {
public:
    static constexpr std::size_t MaxObus = 4096;

    static std::vector<Av1ObuInfo> Enumerate(plattform::ByteSicht bytes);
    static std::optional<Av1ObuInfo> TryFind(plattform::ByteSicht bytes, Av1ObuType type);
    // At most 8 bytes; advances `position` past the bytes read on success.
    static bool TryReadLeb128(plattform::ByteSicht bytes, std::size_t& position, std::uint64_t& value);
};

}  // namespace orvane::bilder::av1
