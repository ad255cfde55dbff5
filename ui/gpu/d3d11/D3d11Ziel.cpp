/*
 * Owns a swap chain for one window plus an offscreen picture of the same size, and draws into that
 * picture rather than into the chain. The constructor makes the chain first and then the picture;
 * a frame is Beginne, then Zeichne calls, then Zeige, which copies the finished picture over and
 * presents it. Groesse replaces the picture and resizes the chain together, since the copy needs
 * both to match. The drawing itself is done by the shared device, which this target keeps alive
 * through its shared_ptr.
 */
#include "ui/gpu/d3d11/D3d11Ziel.h"

#include "plattform/Fehler.h"
#include "ui/gpu/Gemeinsam.h"
#include "ui/gpu/d3d11/Com.h"
#include "ui/gpu/d3d11/D3d11Geraet.h"
#include "ui/gpu/d3d11/D3d11Textur.h"

namespace orvane::ui::gpu {

using namespace plattform::d3d;

D3d11Ziel::D3d11Ziel(std::shared_ptr<D3d11Geraet> geraet, HWND fenster, int breite, int hoehe)
    : geraet_(std::move(geraet)), fenster_(fenster) {
    // A constructor that throws never runs its own destructor, so whatever was already made is
    // released here before the exception goes on.
    try {
        LegeKetteAn(breite, hoehe);
        LegeAn(breite, hoehe);
    } catch (...) {
        Dispose();
        throw;
    }
}

D3d11Ziel::~D3d11Ziel() { Dispose(); }

void D3d11Ziel::LegeKetteAn(int breite, int hoehe) {
    IDXGIDevice* dxgi = nullptr;
    IDXGIAdapter* adapter = nullptr;
    IDXGIFactory2* fabrik = nullptr;
    // The three are released whatever step fails.
    struct Freigabe {
        // References to the pointers, not copies: they are still null here, and the destructor
        // must see the values filled in later.
        IDXGIDevice*& D;
        IDXGIAdapter*& A;
        IDXGIFactory2*& F;
        ~Freigabe() {
            Com::Frei(F);
            Com::Frei(A);
            Com::Frei(D);
        }
    } freigabe{dxgi, adapter, fabrik};
    void* zeiger = nullptr;
    Com::Pruefe(Com::Frage(&geraet_->Geraet(), IID_IDXGIDevice, &zeiger), "IDXGIDevice");
    dxgi = static_cast<IDXGIDevice*>(zeiger);
    Com::Pruefe(dxgi->GetAdapter(&adapter), "GetAdapter");
    zeiger = nullptr;
    Com::Pruefe(adapter->GetParent(IID_IDXGIFactory2, &zeiger), "IDXGIFactory2");
    fabrik = static_cast<IDXGIFactory2*>(zeiger);
    DXGI_SWAP_CHAIN_DESC1 desc{};
    desc.Width = static_cast<UINT>(breite);
    desc.Height = static_cast<UINT>(hoehe);
    desc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    desc.Stereo = 0;
    // Flip-model chains take no multisampled buffers and need at least two of them.
    desc.SampleDesc = {1, 0};
    desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    desc.BufferCount = 2;
    desc.Scaling = DXGI_SCALING_STRETCH;
    desc.SwapEffect = DXGI_SWAP_EFFECT_FLIP_DISCARD;
    desc.AlphaMode = DXGI_ALPHA_MODE_IGNORE;
    desc.Flags = 0;
    Com::Pruefe(fabrik->CreateSwapChainForHwnd(&geraet_->Geraet(), fenster_, &desc, nullptr, nullptr, &kette_),
                "CreateSwapChainForHwnd");
}

void D3d11Ziel::LegeAn(int breite, int hoehe) {
    const auto desc = D3d11Geraet::Texturbeschreibung(breite, hoehe, DXGI_FORMAT_B8G8R8A8_UNORM,
                                                      D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET);
    Com::Pruefe(geraet_->Geraet().CreateTexture2D(&desc, nullptr, &bild_), "CreateTexture2D");
    Com::Pruefe(geraet_->Geraet().CreateRenderTargetView(bild_, nullptr, &sicht_), "CreateRenderTargetView");
    breite_ = breite;
    hoehe_ = hoehe;
}

void D3d11Ziel::Groesse(int breite, int hoehe) {
    geraet_->PruefeLebend();
    Gemeinsam::PruefeGroesse(breite, hoehe, D3d11Geraet::GroessteSeite, GpuFormat::Bgra);
    if (breite == breite_ && hoehe == hoehe_) return;
    // The order matters: the view goes before its texture, and the size fields change only in
    // LegeAn once both new objects exist.
    Com::Frei(sicht_);
    Com::Frei(bild_);
    // A count of 0 keeps the two buffers and DXGI_FORMAT_UNKNOWN keeps their format.
    Com::Pruefe(kette_->ResizeBuffers(0, static_cast<UINT>(breite), static_cast<UINT>(hoehe), DXGI_FORMAT_UNKNOWN, 0),
                "ResizeBuffers");
    LegeAn(breite, hoehe);
}

void D3d11Ziel::Beginne(const GpuFarbe& farbe) {
    geraet_->PruefeLebend();
    const FLOAT werte[4] = {farbe.R, farbe.G, farbe.B, farbe.A};
    geraet_->Kontext().ClearRenderTargetView(sicht_, werte);
}

void D3d11Ziel::Zeichne(IGpuTextur& textur, const GpuRechteck& quelle, const GpuRechteck& ziel, float deckkraft) {
    geraet_->PruefeLebend();
    auto* d3d = dynamic_cast<D3d11Textur*>(&textur);
    // Direct3D 11 resources work only with the device that made them, so a texture of another
    // device is refused as well.
    if (d3d == nullptr || &d3d->Geraet() != geraet_.get()) {
        throw plattform::ArgumentFehler("Die Textur gehört nicht zu einem D3D11-Gerät.", "textur");
    }
    geraet_->Zeichne(sicht_, breite_, hoehe_, *d3d, quelle, ziel, deckkraft);
}

void D3d11Ziel::Zeige() {
    geraet_->PruefeLebend();
    void* zeiger = nullptr;
    Com::Pruefe(kette_->GetBuffer(0, IID_ID3D11Texture2D, &zeiger), "GetBuffer");
    auto* puffer = static_cast<ID3D11Texture2D*>(zeiger);
    // CopyResource needs equal size and format; the picture keeps its content, while FLIP_DISCARD
    // leaves the buffer's undefined after Present.
    geraet_->Kontext().CopyResource(puffer, bild_);
    Com::Frei(puffer);
    Com::Pruefe(kette_->Present(1, 0), "Present");
}

// May run twice, by hand and from the destructor, so it counts on Com::Frei accepting null and
// leaving null behind.
void D3d11Ziel::Dispose() {
    Com::Frei(sicht_);
    Com::Frei(bild_);
    Com::Frei(kette_);
}

}  // namespace orvane::ui::gpu
