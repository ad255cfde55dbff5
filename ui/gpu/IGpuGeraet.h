#pragma once
#include <memory>

#include "ui/gpu/GpuFenster.h"
#include "ui/gpu/GpuFormat.h"
#include "ui/gpu/IGpuTextur.h"
#include "ui/gpu/IGpuZiel.h"

namespace orvane::ui::gpu {

// A GPU device of one backend. Textures and targets keep their device alive but must be disposed
// before it; after the device's Dispose their operations raise an object-disposed error.
class IGpuGeraet {
public:
    virtual ~IGpuGeraet() = default;
    virtual std::shared_ptr<IGpuTextur> NeueTextur(int breite, int hoehe, GpuFormat format) = 0;
    virtual std::shared_ptr<IGpuZiel> NeuesFensterziel(const GpuFenster& fenster, int breite, int hoehe) = 0;
    // Releases all native objects; a second call does nothing.
    virtual void Dispose() = 0;
};

}  // namespace orvane::ui::gpu
