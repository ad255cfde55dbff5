// The post-filters over the reconstructed frame: deblocking, CDEF and loop restoration.

#include "bilder/av1/Av1FrameReconstructor.h"

namespace orvane::bilder::av1 {

void Av1FrameReconstructor::ApplyPostFilters() {}

}  // namespace orvane::bilder::av1
