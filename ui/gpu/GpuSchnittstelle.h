#pragma once
#include <cstdint>
#include <string>

namespace orvane::ui::gpu {

// The backend kind. Callers store the member names as text, so they are part of the contract.
enum class GpuSchnittstelle : std::int32_t {
    D3D11 = 1,
    Vulkan = 2,
    OpenGLES = 3,
    Metal = 4,
};

std::string WertName(GpuSchnittstelle schnittstelle);

}  // namespace orvane::ui::gpu
