#pragma once
#include <string_view>

#include "plattform/windows/D3d11.h"
#include "plattform/windows/ISystembibliotheken.h"

namespace orvane::ui::gpu {

// The COM basics of the Direct3D 11 backend and its two library calls. "d3d11.dll" and
// "d3dcompiler_47.dll" are system libraries and are taken from the system folder only.
class Com {
public:
    using HRESULT = plattform::d3d::HRESULT;

    // The system's libraries of this build: none here, where Direct3D does not exist.
    static plattform::ISystembibliotheken* System();

    explicit Com(plattform::ISystembibliotheken* system) : system_(system) {}

    // Loads both libraries and binds their entry points; false when either is missing.
    bool Lade();

    static HRESULT Frage(plattform::d3d::IUnknown* zeiger, const plattform::d3d::IID& iid, void** ergebnis);
    template <typename T>
    static void Frei(T*& zeiger) {
        if (zeiger == nullptr) return;
        zeiger->Release();
        zeiger = nullptr;
    }
    // The HRESULT when it is not negative; else GpuException "<name> fehlgeschlagen (0xXXXXXXXX).".
    static HRESULT Pruefe(HRESULT ergebnis, std::string_view name);

    plattform::d3d::PFN_D3D11_CREATE_DEVICE D3D11CreateDevice = nullptr;
    plattform::d3d::PFN_D3DCOMPILE D3DCompile = nullptr;

private:
    plattform::ISystembibliotheken* system_;
};

}  // namespace orvane::ui::gpu
