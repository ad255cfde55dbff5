#pragma once
#include <memory>

#include "plattform/windows/D3d11.h"
#include "ui/gpu/IGpuZiel.h"

namespace orvane::ui::gpu {

class D3d11Geraet;

// A window target of the Direct3D 11 device: it draws into an offscreen B8G8R8A8 texture of its
// own and at Zeige copies that into the back buffer of a two-buffer flip-model swap chain made for
// the HWND, then presents in step with the vertical blank. No reference to a back buffer is held
// between frames, as ResizeBuffers requires.
class D3d11Ziel : public IGpuZiel {
public:
    D3d11Ziel(std::shared_ptr<D3d11Geraet> geraet, plattform::d3d::HWND fenster, int breite, int hoehe);
    ~D3d11Ziel() override;
    D3d11Ziel(const D3d11Ziel&) = delete;
    D3d11Ziel& operator=(const D3d11Ziel&) = delete;

    void Groesse(int breite, int hoehe) override;
    void Beginne(const GpuFarbe& farbe) override;
    void Zeichne(IGpuTextur& textur, const GpuRechteck& quelle, const GpuRechteck& ziel, float deckkraft) override;
    void Zeige() override;
    void Dispose() override;

    int Breite() const { return breite_; }
    int Hoehe() const { return hoehe_; }

private:
    void LegeKetteAn(int breite, int hoehe);
    void LegeAn(int breite, int hoehe);

    std::shared_ptr<D3d11Geraet> geraet_;
    plattform::d3d::HWND fenster_;
    plattform::d3d::IDXGISwapChain1* kette_ = nullptr;
    plattform::d3d::ID3D11Texture2D* bild_ = nullptr;
    plattform::d3d::ID3D11RenderTargetView* sicht_ = nullptr;
    int breite_ = 0;
    int hoehe_ = 0;
};

}  // namespace orvane::ui::gpu
