#pragma once

#include <optional>

#include "bilder/av1/Av1BlockSize.h"

namespace orvane::bilder::av1 {

class Av1Partition {
public:
    static int Width(Av1BlockSize b);
    static int Height(Av1BlockSize b);
    // The block size of w x h samples, if it is one of the 22.
    static std::optional<Av1BlockSize> Find(int width, int height);
    // Partition_Subsize.
    static std::optional<Av1BlockSize> Subsize(Av1PartitionType partition, Av1BlockSize block);
};

}  // namespace orvane::bilder::av1
