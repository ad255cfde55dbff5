/*
 * Turns a texture format into its enumerator's name, or its number when it has none.
 */
#include "ui/gpu/GpuFormat.h"

namespace orvane::ui::gpu {

std::string WertName(GpuFormat format) {
    switch (format) {
        case GpuFormat::Bgra: return "Bgra";
        case GpuFormat::Nv12: return "Nv12";
    }
    return std::to_string(static_cast<std::int32_t>(format));
}

}  // namespace orvane::ui::gpu
