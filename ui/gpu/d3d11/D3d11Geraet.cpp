/*
 * Opens a Direct3D 11 device and draws one textured rectangle per call on its immediate context.
 * Oeffne loads the libraries, creates the device and then builds the pipeline, and gives null when
 * one of these is not available. Textures and window targets receive a shared pointer to the
 * device. Dispose releases the COM objects and sets a flag that PruefeLebend turns into an
 * exception.
 */
#include "ui/gpu/d3d11/D3d11Geraet.h"

#include "plattform/Fehler.h"
#include "ui/gpu/Gemeinsam.h"
#include "ui/gpu/GpuException.h"
#include "ui/gpu/d3d11/D3d11Textur.h"
#include "ui/gpu/d3d11/D3d11Ziel.h"

namespace orvane::ui::gpu {

using namespace plattform::d3d;

std::shared_ptr<D3d11Geraet> D3d11Geraet::Oeffne(bool software) {
    auto* system = Com::System();
    return system != nullptr ? Oeffne(software, *system) : nullptr;
}

std::shared_ptr<D3d11Geraet> D3d11Geraet::Oeffne(bool software, plattform::ISystembibliotheken& system) {
    Com com(&system);
    if (!com.Lade()) return nullptr;
    ID3D11Device* geraet = nullptr;
    ID3D11DeviceContext* kontext = nullptr;
    // No fallback between driver types: WARP only when asked for.
    const HRESULT hr = com.D3D11CreateDevice(nullptr, software ? D3D_DRIVER_TYPE_WARP : D3D_DRIVER_TYPE_HARDWARE,
                                             nullptr, D3D11_CREATE_DEVICE_BGRA_SUPPORT, nullptr, 0, D3D11_SDK_VERSION,
                                             &geraet, nullptr, &kontext);
    // A success code alone is not enough: both pointers must be set. Frei skips null, so a partial
    // result is released too.
    if (FAILED(hr) || geraet == nullptr || kontext == nullptr) {
        Com::Frei(kontext);
        Com::Frei(geraet);
        return nullptr;
    }
    // The object takes over both references, and gets its own copy of com because Baue needs
    // D3DCompile.
    auto ergebnis = std::make_shared<D3d11Geraet>(geraet, kontext, com);
    try {
        ergebnis->Baue();
    } catch (const GpuException&) {
        // Baue may have made some of its objects before throwing. Dispose releases those, and the
        // destructor's later call finds entsorgt_ set.
        ergebnis->Dispose();
        return nullptr;
    }
    return ergebnis;
}

D3d11Geraet::D3d11Geraet(ID3D11Device* geraet, ID3D11DeviceContext* kontext, Com com)
    : com_(com), geraet_(geraet), kontext_(kontext) {}

D3d11Geraet::~D3d11Geraet() { Dispose(); }

D3D11_TEXTURE2D_DESC D3d11Geraet::Texturbeschreibung(int breite, int hoehe, DXGI_FORMAT format, unsigned bindung) {
    D3D11_TEXTURE2D_DESC desc{};
    desc.Width = static_cast<UINT>(breite);
    desc.Height = static_cast<UINT>(hoehe);
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    desc.Format = format;
    desc.SampleDesc = {1, 0};
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = bindung;
    return desc;
}

void D3d11Geraet::PruefeLebend() const {
    if (entsorgt_) throw plattform::ObjektEntsorgt("Das D3D11-Gerät ist bereits entsorgt.");
}

std::shared_ptr<IGpuTextur> D3d11Geraet::NeueTextur(int breite, int hoehe, GpuFormat format) {
    PruefeLebend();
    Gemeinsam::PruefeGroesse(breite, hoehe, GroessteSeite, format);
    // shared_from_this needs a device already owned by a shared_ptr, as make_shared in Oeffne
    // provides; otherwise it throws std::bad_weak_ptr.
    return std::make_shared<D3d11Textur>(shared_from_this(), breite, hoehe, format);
}

std::shared_ptr<IGpuZiel> D3d11Geraet::NeuesFensterziel(const GpuFenster& fenster, int breite, int hoehe) {
    PruefeLebend();
    if (fenster.Fenster == 0) throw GpuException("D3D11 braucht ein HWND.");
    Gemeinsam::PruefeGroesse(breite, hoehe, GroessteSeite, GpuFormat::Bgra);
    return std::make_shared<D3d11Ziel>(shared_from_this(), reinterpret_cast<HWND>(fenster.Fenster), breite, hoehe);
}

void D3d11Geraet::Zeichne(ID3D11RenderTargetView* sicht, int breite, int hoehe, D3d11Textur& textur,
                          const GpuRechteck& quelle, const GpuRechteck& ziel, float deckkraft) {
    Gemeinsam::WerteFeld werte{};
    const bool nv12 = textur.Format() == GpuFormat::Nv12;
    // When Werte returns false, the call ends before the context is touched, so nothing is drawn
    // and no state changes.
    if (!Gemeinsam::Werte(textur.Breite(), textur.Hoehe(), breite, hoehe, nv12, false, werte, quelle, ziel,
                          deckkraft)) {
        return;
    }
    auto& k = *kontext_;
    // The null box replaces the whole buffer: 64 bytes for the four float4 of the shader's
    // cbuffer.
    k.UpdateSubresource(konstanten_, 0, nullptr, werte.data(), 64, 0);
    const D3D11_VIEWPORT ansicht{0, 0, static_cast<float>(breite), static_cast<float>(hoehe), 0, 1};
    k.RSSetViewports(1, &ansicht);
    k.RSSetState(raster_);
    k.OMSetRenderTargets(1, &sicht, nullptr);
    k.OMSetBlendState(mischung_, nullptr, 0xFFFFFFFFu);
    // No input layout is needed, since the vertex shader takes nothing but SV_VertexID.
    k.IASetInputLayout(nullptr);
    k.IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
    k.VSSetShader(vs_, nullptr, 0);
    k.PSSetShader(ps_, nullptr, 0);
    k.VSSetConstantBuffers(0, 1, &konstanten_);
    k.PSSetConstantBuffers(0, 1, &konstanten_);
    // A BGRA texture has no second plane, so its one view fills both slots.
    ID3D11ShaderResourceView* sichten[2] = {textur.Sicht(0), nv12 ? textur.Sicht(1) : textur.Sicht(0)};
    k.PSSetShaderResources(0, 2, sichten);
    ID3D11SamplerState* abtaster[2] = {linear_, punkt_};
    k.PSSetSamplers(0, 2, abtaster);
    // Vertices 0 to 3 give the lerp weights (0,0), (1,0), (0,1) and (1,1), so the strip's two
    // triangles cover the rectangle.
    k.Draw(4, 0);
    // No texture stays bound, so a texture can be released or written right after the draw.
    ID3D11ShaderResourceView* leer[2] = {nullptr, nullptr};
    k.PSSetShaderResources(0, 2, leer);
}

void D3d11Geraet::Dispose() {
    // The flag lets the destructor follow an explicit Dispose. Frei nulls the pointers, so
    // Geraet() and Kontext() must not be used from then on.
    if (entsorgt_) return;
    entsorgt_ = true;
    Com::Frei(punkt_);
    Com::Frei(linear_);
    Com::Frei(raster_);
    Com::Frei(mischung_);
    Com::Frei(konstanten_);
    Com::Frei(ps_);
    Com::Frei(vs_);
    Com::Frei(kontext_);
    Com::Frei(geraet_);
}

}  // namespace orvane::ui::gpu
