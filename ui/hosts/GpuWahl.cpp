/*
 * Turns one text from the environment into the list of GPU backends to try, or into none.
 */
#include "ui/hosts/GpuWahl.h"

#include "plattform/Text.h"
#include "ui/gpu/Gpu.h"

namespace orvane::ui {

using gpu::GpuSchnittstelle;

// Case and outer blanks do not count: " Vulkan " gives a list of Vulkan alone. A missing value or
// an unknown word matches no name and falls through to the default order.
std::optional<GpuWahl> GpuWahl::AusUmgebung(const std::optional<std::string>& wert) {
    std::string w;
    if (wert) {
        w = plattform::Text::Klein(plattform::Text::Getrimmt(*wert));
    }
    if (w == "0" || w == "aus" || w == "nein" || w == "software") return std::nullopt;
    auto einzeln = [](GpuSchnittstelle s) {
        return GpuWahl{std::make_shared<const std::vector<GpuSchnittstelle>>(1, s), false};
    };
    if (w == "d3d11") return einzeln(GpuSchnittstelle::D3D11);
    if (w == "vulkan") return einzeln(GpuSchnittstelle::Vulkan);
    if (w == "gles" || w == "opengles") return einzeln(GpuSchnittstelle::OpenGLES);
    if (w == "metal") return einzeln(GpuSchnittstelle::Metal);
    return GpuWahl{std::make_shared<const std::vector<GpuSchnittstelle>>(gpu::Gpu::Schnittstellen()), true};
}

}  // namespace orvane::ui
