#pragma once

// The main-header quantisation (QCD) payload: style, guard bits and one exponent and mantissa
// per subband.

#include <cstdint>

#include "bilder/jpeg2000/Jpeg2000Datensaetze.h"
#include "plattform/Krypto.h"

namespace orvane::bilder::jpeg2000 {

class Jpeg2000QcdParser {
public:
    // A copy of the main header's QCD payload (after Lqcd).
    static plattform::Bytes FindQcdSegment(plattform::ByteSicht codestream);
    static Jpeg2000Quantization2 Parse(plattform::ByteSicht payload, std::int32_t subbands);
};

}  // namespace orvane::bilder::jpeg2000
