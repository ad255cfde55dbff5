#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plattform/Datensatz.h"
#include "ui/gpu/GpuSchnittstelle.h"

namespace orvane::ui {

// The GPU backend choice of the environment: the backends to try in order and whether the one
// that works is remembered for the next start.
struct GpuWahl {
    std::shared_ptr<const std::vector<gpu::GpuSchnittstelle>> Reihe;
    bool Merken = false;

    // None when the GPU is switched off ("0", "aus", "nein", "software"); a named backend alone
    // and unremembered; anything else the device layer's default order, remembered.
    static std::optional<GpuWahl> AusUmgebung(const std::optional<std::string>& wert);

    ORVANE_DATENSATZ(GpuWahl, Reihe, Merken)
};

}  // namespace orvane::ui
