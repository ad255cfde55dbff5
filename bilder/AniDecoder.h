#pragma once

// Animated cursors: a RIFF "ACON" file whose icon chunks are ICO or CUR files.

#include "bilder/AniCursor.h"
#include "plattform/Krypto.h"

namespace orvane::bilder {

class AniDecoder {
public:
    static AniCursor Decode(plattform::ByteSicht bytes);
};

}  // namespace orvane::bilder
