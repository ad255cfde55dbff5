#pragma once
#include <memory>
#include <string_view>

#include "plattform/windows/D3d11.h"
#include "ui/gpu/GpuRechteck.h"
#include "ui/gpu/IGpuGeraet.h"
#include "ui/gpu/d3d11/Com.h"

namespace orvane::ui::gpu {

class D3d11Textur;

// The Direct3D 11 device: the device and its immediate context, and one fixed set of pipeline
// objects made at opening (two shaders compiled from HLSL text, a 64-byte constant buffer, a
// premultiplied source-over blend state, a rasterizer state, a linear and a point sampler). Every
// draw binds them all again, so nothing depends on state left by an earlier draw.
class D3d11Geraet : public IGpuGeraet, public std::enable_shared_from_this<D3d11Geraet> {
public:
    static constexpr int GroessteSeite = 16384;

    // A built device, or null: no libraries, no driver of the type asked for, or a pipeline object
    // that cannot be made. WARP only when `software` is set.
    static std::shared_ptr<D3d11Geraet> Oeffne(bool software);
    static std::shared_ptr<D3d11Geraet> Oeffne(bool software, plattform::ISystembibliotheken& system);

    // The HLSL text of both shaders (entry points "vs" and "ps").
    static std::string_view Hlsl();

    D3d11Geraet(plattform::d3d::ID3D11Device* geraet, plattform::d3d::ID3D11DeviceContext* kontext, Com com);
    ~D3d11Geraet() override;
    D3d11Geraet(const D3d11Geraet&) = delete;
    D3d11Geraet& operator=(const D3d11Geraet&) = delete;

    std::shared_ptr<IGpuTextur> NeueTextur(int breite, int hoehe, GpuFormat format) override;
    std::shared_ptr<IGpuZiel> NeuesFensterziel(const GpuFenster& fenster, int breite, int hoehe) override;
    void Dispose() override;

    // ---- What textures and window targets use ----
    // A default-usage 2D texture of one level and one sample, without CPU access.
    static plattform::d3d::D3D11_TEXTURE2D_DESC Texturbeschreibung(int breite, int hoehe,
                                                                  plattform::d3d::DXGI_FORMAT format, unsigned bindung);
    void PruefeLebend() const;
    plattform::d3d::ID3D11Device& Geraet() const { return *geraet_; }
    plattform::d3d::ID3D11DeviceContext& Kontext() const { return *kontext_; }
    void Zeichne(plattform::d3d::ID3D11RenderTargetView* sicht, int breite, int hoehe, D3d11Textur& textur,
                 const GpuRechteck& quelle, const GpuRechteck& ziel, float deckkraft);

private:
    void Baue();
    template <typename T, typename Erzeuge>
    T* Shader(const char* einsprung, const char* ziel, Erzeuge erzeuge);
    plattform::d3d::ID3D11SamplerState* Abtaster(plattform::d3d::D3D11_FILTER filter);

    Com com_;
    plattform::d3d::ID3D11Device* geraet_;
    plattform::d3d::ID3D11DeviceContext* kontext_;
    plattform::d3d::ID3D11VertexShader* vs_ = nullptr;
    plattform::d3d::ID3D11PixelShader* ps_ = nullptr;
    plattform::d3d::ID3D11Buffer* konstanten_ = nullptr;
    plattform::d3d::ID3D11BlendState* mischung_ = nullptr;
    plattform::d3d::ID3D11RasterizerState* raster_ = nullptr;
    plattform::d3d::ID3D11SamplerState* linear_ = nullptr;
    plattform::d3d::ID3D11SamplerState* punkt_ = nullptr;
    bool entsorgt_ = false;
};

}  // namespace orvane::ui::gpu
