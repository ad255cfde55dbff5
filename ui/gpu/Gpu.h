#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "ui/gpu/GpuFenster.h"
#include "ui/gpu/GpuSchnittstelle.h"
#include "ui/gpu/IGpuGeraet.h"

namespace orvane::ui::gpu {

// The entry of the GPU layer.
class Gpu {
public:
    // The default order in which backends are tried, a new list each time.
    static std::vector<GpuSchnittstelle> Schnittstellen();

    // A device of the backend, or null when the backend has no device here: no backend for the
    // kind, a missing or unusable library, or a failure while building the device.
    static std::shared_ptr<IGpuGeraet> Oeffne(GpuSchnittstelle schnittstelle, bool software = false,
                                              const std::optional<GpuFenster>& fuer = std::nullopt);
};

}  // namespace orvane::ui::gpu
