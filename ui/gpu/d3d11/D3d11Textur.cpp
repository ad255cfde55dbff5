/*
 * Holds one picture as one or two plane textures with a shader view for each, and uploads pixel
 * rectangles into them. The shared pointer keeps the device object alive as long as the texture,
 * but writing also requires that the device has not been disposed.
 */
#include "ui/gpu/d3d11/D3d11Textur.h"

#include "plattform/Fehler.h"
#include "ui/gpu/Gemeinsam.h"
#include "ui/gpu/d3d11/Com.h"
#include "ui/gpu/d3d11/D3d11Geraet.h"

namespace orvane::ui::gpu {

using namespace plattform::d3d;

D3d11Textur::D3d11Textur(std::shared_ptr<D3d11Geraet> geraet, int breite, int hoehe, GpuFormat format)
    : geraet_(std::move(geraet)), breite_(breite), hoehe_(hoehe), format_(format) {
    try {
        if (format_ == GpuFormat::Bgra) {
            ebene0_ = Ebene(breite, hoehe, DXGI_FORMAT_B8G8R8A8_UNORM,
                            D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET);
            sicht0_ = NeueSicht(ebene0_);
        } else {
            ebene0_ = Ebene(breite, hoehe, DXGI_FORMAT_R8_UNORM, D3D11_BIND_SHADER_RESOURCE);
            // A chroma texel stands for 2 x 2 pixels: 1920 x 1080 gives 960 x 540 texels of two
            // bytes, so a row is again 1920 bytes and one pitch can serve both planes.
            ebene1_ = Ebene(breite / 2, hoehe / 2, DXGI_FORMAT_R8G8_UNORM, D3D11_BIND_SHADER_RESOURCE);
            sicht0_ = NeueSicht(ebene0_);
            sicht1_ = NeueSicht(ebene1_);
        }
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the planes and
        // views made so far are released here.
        Dispose();
        throw;
    }
}

D3d11Textur::~D3d11Textur() { Dispose(); }

ID3D11Texture2D* D3d11Textur::Ebene(int breite, int hoehe, DXGI_FORMAT format, unsigned bindung) {
    const auto desc = D3d11Geraet::Texturbeschreibung(breite, hoehe, format, bindung);
    ID3D11Texture2D* textur = nullptr;
    Com::Pruefe(geraet_->Geraet().CreateTexture2D(&desc, nullptr, &textur), "CreateTexture2D");
    return textur;
}

ID3D11ShaderResourceView* D3d11Textur::NeueSicht(ID3D11Texture2D* ebene) {
    ID3D11ShaderResourceView* sicht = nullptr;
    Com::Pruefe(geraet_->Geraet().CreateShaderResourceView(ebene, nullptr, &sicht), "CreateShaderResourceView");
    return sicht;
}

void D3d11Textur::Schreibe(int x, int y, int breite, int hoehe, std::span<const std::uint8_t> daten,
                           int zeilenlaenge) {
    geraet_->PruefeLebend();
    // One UpdateSubresource per plane, with the caller's row pitch.
    for (const auto& e : Gemeinsam::Ebenen(*this, x, y, breite, hoehe, daten, zeilenlaenge)) {
        // Right and bottom are exclusive: X 10 with Breite 4 gives 10 to 14.
        const D3D11_BOX kasten{static_cast<UINT>(e.X),           static_cast<UINT>(e.Y), 0,
                               static_cast<UINT>(e.X + e.Breite), static_cast<UINT>(e.Y + e.Hoehe), 1};
        geraet_->Kontext().UpdateSubresource(e.Nummer == 0 ? ebene0_ : ebene1_, 0, &kasten, daten.data() + e.Start,
                                             static_cast<UINT>(zeilenlaenge), 0);
    }
}

// Frei skips null and nulls what it releases, so this works on a half-built texture and again from
// the destructor.
void D3d11Textur::Dispose() {
    Com::Frei(sicht1_);
    Com::Frei(sicht0_);
    Com::Frei(ebene1_);
    Com::Frei(ebene0_);
}

}  // namespace orvane::ui::gpu
