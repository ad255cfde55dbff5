/*
 * Chooses a graphics backend and opens its device. Schnittstellen gives the order to try, and
 * Oeffne turns the listed failures into null, so a caller can walk the list until a device comes
 * back.
 */
#include "ui/gpu/Gpu.h"

#include "plattform/Bibliothek.h"
#include "plattform/Fehler.h"
#include "ui/gpu/GpuException.h"
#include "ui/gpu/d3d11/D3d11Geraet.h"
#include "ui/gpu/gles/GlesGeraet.h"
#include "ui/gpu/vulkan/VulkanGeraet.h"

namespace orvane::ui::gpu {

std::vector<GpuSchnittstelle> Gpu::Schnittstellen() {
    return {GpuSchnittstelle::D3D11, GpuSchnittstelle::Vulkan, GpuSchnittstelle::OpenGLES};
}

std::shared_ptr<IGpuGeraet> Gpu::Oeffne(GpuSchnittstelle schnittstelle, bool software,
                                        const std::optional<GpuFenster>& fuer) {
    // A missing or unusable driver means no device, never a failing program.
    try {
        // Only D3D11 takes the software wish and only OpenGLES the window; the other kinds ignore
        // both.
        switch (schnittstelle) {
            case GpuSchnittstelle::Vulkan: return VulkanGeraet::Oeffne();
            case GpuSchnittstelle::OpenGLES: return GlesGeraet::Oeffne(fuer);
            case GpuSchnittstelle::D3D11: return D3d11Geraet::Oeffne(software);
            case GpuSchnittstelle::Metal: return nullptr;
        }
        // Reached by a value outside the enumerators, for instance one cast from a number.
        return nullptr;
    } catch (const GpuException&) {
        // This and the following handlers name their types one by one; an exception of another
        // type, such as std::bad_alloc, still reaches the caller.
        return nullptr;
    } catch (const plattform::BibliothekFehlt&) {
        return nullptr;
    } catch (const plattform::EinsprungFehlt&) {
        return nullptr;
    } catch (const plattform::BibliotheksformatFalsch&) {
        return nullptr;
    } catch (const plattform::UngueltigeOperation&) {
        return nullptr;
    } catch (const plattform::ObjektEntsorgt&) {
        return nullptr;
    }
}

}  // namespace orvane::ui::gpu
