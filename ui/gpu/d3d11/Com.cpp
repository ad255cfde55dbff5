/*
 * Binds the two Direct3D entry points at run time and turns failing HRESULTs into exceptions; Lade
 * must succeed before either function pointer is called.
 */
#include "ui/gpu/d3d11/Com.h"

#include <cstdio>
#include <string>

#include "ui/gpu/GpuException.h"

namespace orvane::ui::gpu {

plattform::ISystembibliotheken* Com::System() { return nullptr; }

// Returns at once when both pointers are bound, so a repeated call after success loads nothing
// again.
bool Com::Lade() {
    if (D3D11CreateDevice != nullptr && D3DCompile != nullptr) return true;
    if (system_ == nullptr) return false;
    void* d3d11 = system_->LadeSystembibliothek("d3d11.dll");
    void* uebersetzer = system_->LadeSystembibliothek("d3dcompiler_47.dll");
    if (d3d11 == nullptr || uebersetzer == nullptr) return false;
    D3D11CreateDevice =
        reinterpret_cast<plattform::d3d::PFN_D3D11_CREATE_DEVICE>(system_->Einsprung(d3d11, "D3D11CreateDevice"));
    D3DCompile = reinterpret_cast<plattform::d3d::PFN_D3DCOMPILE>(system_->Einsprung(uebersetzer, "D3DCompile"));
    return D3D11CreateDevice != nullptr && D3DCompile != nullptr;
}

// A successful QueryInterface adds a reference, which the caller has to release.
Com::HRESULT Com::Frage(plattform::d3d::IUnknown* zeiger, const plattform::d3d::IID& iid, void** ergebnis) {
    *ergebnis = nullptr;
    return zeiger->QueryInterface(iid, ergebnis);
}

Com::HRESULT Com::Pruefe(HRESULT ergebnis, std::string_view name) {
    // Negative values are failures, so S_FALSE (1) passes, while E_FAIL is reported as 0x80004005.
    if (ergebnis >= 0) return ergebnis;
    char code[16];
    std::snprintf(code, sizeof code, "%08X", static_cast<unsigned>(ergebnis));
    throw GpuException(std::string(name) + " fehlgeschlagen (0x" + code + ").");
}

}  // namespace orvane::ui::gpu
