#pragma once
#include <memory>

#include "plattform/windows/D3d11.h"
#include "ui/gpu/IGpuTextur.h"

namespace orvane::ui::gpu {

class D3d11Geraet;

// A texture of the Direct3D 11 device: B8G8R8A8 for Bgra; for Nv12 an R8 luma plane and an R8G8
// chroma plane of half the size; each plane with a shader resource view of the whole texture. A
// new texture's content is what the driver gives: callers upload before they draw.
class D3d11Textur : public IGpuTextur {
public:
    D3d11Textur(std::shared_ptr<D3d11Geraet> geraet, int breite, int hoehe, GpuFormat format);
    ~D3d11Textur() override;
    D3d11Textur(const D3d11Textur&) = delete;
    D3d11Textur& operator=(const D3d11Textur&) = delete;

    int Breite() const override { return breite_; }
    int Hoehe() const override { return hoehe_; }
    GpuFormat Format() const override { return format_; }
    void Schreibe(int x, int y, int breite, int hoehe, std::span<const std::uint8_t> daten, int zeilenlaenge) override;
    void Dispose() override;

    plattform::d3d::ID3D11ShaderResourceView* Sicht(int ebene) const { return ebene == 0 ? sicht0_ : sicht1_; }
    const D3d11Geraet& Geraet() const { return *geraet_; }

private:
    plattform::d3d::ID3D11Texture2D* Ebene(int breite, int hoehe, plattform::d3d::DXGI_FORMAT format, unsigned bindung);
    plattform::d3d::ID3D11ShaderResourceView* NeueSicht(plattform::d3d::ID3D11Texture2D* ebene);

    std::shared_ptr<D3d11Geraet> geraet_;
    int breite_;
    int hoehe_;
    GpuFormat format_;
    plattform::d3d::ID3D11Texture2D* ebene0_ = nullptr;
    plattform::d3d::ID3D11Texture2D* ebene1_ = nullptr;
    plattform::d3d::ID3D11ShaderResourceView* sicht0_ = nullptr;
    plattform::d3d::ID3D11ShaderResourceView* sicht1_ = nullptr;
};

}  // namespace orvane::ui::gpu
