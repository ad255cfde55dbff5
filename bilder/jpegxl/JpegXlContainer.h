#pragma once

// Finds the codestream of a JPEG XL file: a naked ISO/IEC 18181-1 codestream (FF 0A) is used as
// it is; an ISO/IEC 18181-2 box container gives its "jxlc" box or its "jxlp" parts in index order.
// A single codestream is returned as a view into the input; only split parts are joined into the
// buffer the caller passes.

#include <cstdint>
#include <span>

#include "plattform/Krypto.h"

namespace orvane::bilder {

class JpegXlContainer {
public:
    static bool IsBareCodestream(plattform::ByteSicht bytes) noexcept;
    static bool IsContainer(plattform::ByteSicht bytes) noexcept;
    static std::uint32_t ReadBigEndian32(plattform::ByteSicht bytes) noexcept;

    // The codestream, as a view into bytes or into puffer.
    static plattform::ByteSicht ExtractCodestream(plattform::ByteSicht bytes, plattform::Bytes& puffer);
};

}  // namespace orvane::bilder
