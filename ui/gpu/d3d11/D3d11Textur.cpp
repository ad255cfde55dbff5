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
            ebene1_ = Ebene(breite / 2, hoehe / 2, DXGI_FORMAT_R8G8_UNORM, D3D11_BIND_SHADER_RESOURCE);
            sicht0_ = NeueSicht(ebene0_);
            sicht1_ = NeueSicht(ebene1_);
        }
    } catch (...) {
        Dispose();
        throw;
    }
}

D3d11Textur::~D3d11Textur() { Dispose(); }

ID3D11Texture2D* D3d11Textur::Ebene(int breite, int hoehe, DXGI_FORMAT format, unsigned bindung) {
    D3D11_TEXTURE2D_DESC desc{};
    desc.Width = static_cast<UINT>(breite);
    desc.Height = static_cast<UINT>(hoehe);
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    desc.Format = format;
    desc.SampleDesc = {1, 0};
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = bindung;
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
    std::int64_t start = 0;
    std::int64_t chroma = 0;
    if (!Gemeinsam::Schreibbereich(*this, x, y, breite, hoehe, daten, zeilenlaenge, start, chroma)) return;
    if (format_ == GpuFormat::Bgra) {
        Lade(ebene0_, x, y, breite, hoehe, 4, daten, start, zeilenlaenge);
    } else {
        Lade(ebene0_, x, y, breite, hoehe, 1, daten, start, zeilenlaenge);
        Lade(ebene1_, x / 2, y / 2, breite / 2, hoehe / 2, 2, daten, chroma, zeilenlaenge);
    }
}

void D3d11Textur::Lade(ID3D11Texture2D* ebene, int x, int y, int w, int h, int bpp,
                       std::span<const std::uint8_t> daten, std::int64_t start, int zeilenlaenge) {
    if (w <= 0 || h <= 0) return;
    // The runtime reads as far as the box reaches; a short buffer must not be read past.
    if (start + (std::int64_t{h} - 1) * zeilenlaenge + std::int64_t{w} * bpp > static_cast<std::int64_t>(daten.size())) {
        throw plattform::BereichsFehler("Die Zeile reicht über das Ende der Daten hinaus.", "daten");
    }
    const D3D11_BOX kasten{static_cast<UINT>(x), static_cast<UINT>(y), 0, static_cast<UINT>(x + w),
                           static_cast<UINT>(y + h), 1};
    geraet_->Kontext().UpdateSubresource(ebene, 0, &kasten, daten.data() + start, static_cast<UINT>(zeilenlaenge), 0);
}

void D3d11Textur::Dispose() {
    Com::Frei(sicht1_);
    Com::Frei(sicht0_);
    Com::Frei(ebene1_);
    Com::Frei(ebene0_);
}

}  // namespace orvane::ui::gpu
