/*
 * Declares reference-counted objects that keep the state of a simulated Direct3D device in
 * ordinary memory. Objekt supplies counting and interface queries, and the concrete classes add
 * pixels, descriptions or bindings. Views lead to a Textur, the context holds views and buffers,
 * and drawing follows those pointers down to the bytes. Creation and destruction are reported to
 * the shared D3d11Attrappe, which therefore has to outlive the objects.
 */
#pragma once

// The COM objects of the Direct3D stand-in. Each counts its references and tells the stand-in
// when it is made and when its count reaches 0; what it holds it holds with a reference of its own.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "plattform/windows/D3d11Attrappe.h"

namespace orvane::plattform::d3d::attrappe {

// The number of an object in the record.
class Kennung {
public:
    // The number comes from Geboren and stays fixed for the object's lifetime, so entries in the
    // record can be matched to one object.
    explicit Kennung(int nummer) : nummer_(nummer) {}
    virtual ~Kennung() = default;
    int Nummer() const { return nummer_; }

private:
    int nummer_;
};

template <typename I>
class Objekt : public I, public Kennung {
public:
    // Geboren is called on the parameter, because the base Kennung is initialised before the
    // member attrappe_.
    explicit Objekt(D3d11Attrappe& attrappe) : Kennung(attrappe.Geboren()), attrappe_(attrappe) {}
    // Runs after the destructors of derived classes, which have by then released what they held.
    virtual ~Objekt() { attrappe_.Gestorben(); }
    Objekt(const Objekt&) = delete;
    Objekt& operator=(const Objekt&) = delete;

    // Null is refused before anything is written, and the result is cleared so that a failed query
    // leaves null behind. IUnknown is answered here; other interfaces are left to Frage.
    HRESULT QueryInterface(const IID& iid, void** objekt) override {
        if (objekt == nullptr) return E_INVALIDARG;
        *objekt = nullptr;
        if (iid == IID_IUnknown) {
            // The caller receives a reference of its own and has to release it.
            AddRef();
            *objekt = static_cast<IUnknown*>(this);
            return S_OK;
        }
        return Frage(iid, objekt);
    }
    UINT AddRef() override { return ++zaehler_; }
    UINT Release() override {
        // The count is copied first, because after delete this the member can no longer be read.
        const UINT rest = --zaehler_;
        if (rest == 0) delete this;
        return rest;
    }
    UINT Zaehler() const { return zaehler_; }

protected:
    // Hook for further interfaces. It is called with a non-null pointer already set to null; an
    // override that hands something out must add the reference itself, since QueryInterface does
    // not.
    virtual HRESULT Frage(const IID&, void**) { return E_NOINTERFACE; }
    D3d11Attrappe& attrappe_;

private:
    // The first reference belongs to the creator. Binding an object raises the count to 2, the
    // creator's Release leaves 1, and unbinding brings it to 0 and deletes the object.
    UINT zaehler_ = 1;
};

// "#n" for an object of the stand-in, "0" for null.
std::string Name(IUnknown* objekt);

class Textur : public Objekt<ID3D11Texture2D> {
public:
    Textur(D3d11Attrappe& attrappe, const D3D11_TEXTURE2D_DESC& desc);
    D3D11_TEXTURE2D_DESC Desc;
    // Bytes per pixel, the factor in every offset into Bytes. Texel reads 4 as Bgra, 2 as two
    // channels and other values as one channel.
    int Bpp = 4;
    // Pixels from the top row down, without padding between rows, so a row takes Desc.Width * Bpp
    // bytes.
    std::vector<std::uint8_t> Bytes;
};

class Puffer : public Objekt<ID3D11Buffer> {
public:
    // The contents start as ByteWidth zero bytes, and the size does not depend on later updates,
    // which copy exactly that many.
    Puffer(D3d11Attrappe& attrappe, const D3D11_BUFFER_DESC& desc)
        : Objekt(attrappe), Desc(desc), Bytes(desc.ByteWidth) {}
    D3D11_BUFFER_DESC Desc;
    std::vector<std::uint8_t> Bytes;
};

// A view of a whole texture, holding it.
template <typename I>
class Sicht : public Objekt<I> {
public:
    // The reference keeps the texture alive while the view exists, even after its creator has
    // released it. textur must not be null.
    Sicht(D3d11Attrappe& attrappe, Textur* textur) : Objekt<I>(attrappe), Bild(textur) { Bild->AddRef(); }
    ~Sicht() override { Bild->Release(); }
    Textur* Bild;
};
using SrvSicht = Sicht<ID3D11ShaderResourceView>;
using RtvSicht = Sicht<ID3D11RenderTargetView>;

// For states of which nothing but their identity matters: it keeps no description.
template <typename I>
class Zustand : public Objekt<I> {
public:
    using Objekt<I>::Objekt;
};

// Desc.Filter decides in Probe between linear and nearest sampling.
class Abtaster : public Objekt<ID3D11SamplerState> {
public:
    Abtaster(D3d11Attrappe& attrappe, const D3D11_SAMPLER_DESC& desc) : Objekt(attrappe), Desc(desc) {}
    D3D11_SAMPLER_DESC Desc;
};

// Of the description, Draw reads BlendEnable of render target 0.
class Mischung : public Objekt<ID3D11BlendState> {
public:
    Mischung(D3d11Attrappe& attrappe, const D3D11_BLEND_DESC& desc) : Objekt(attrappe), Desc(desc) {}
    D3D11_BLEND_DESC Desc;
};

class Blob : public Objekt<ID3DBlob> {
public:
    Blob(D3d11Attrappe& attrappe, std::string inhalt) : Objekt(attrappe), Inhalt(std::move(inhalt)) {}
    // The pointer leads into Inhalt and is valid while the blob lives and the string is unchanged.
    void* GetBufferPointer() override { return Inhalt.data(); }
    std::size_t GetBufferSize() override { return Inhalt.size(); }
    std::string Inhalt;
};

class Geraet : public Objekt<ID3D11Device> {
public:
    using Objekt::Objekt;
    HRESULT CreateBuffer(const D3D11_BUFFER_DESC* desc, const void* daten, ID3D11Buffer** puffer) override;
    HRESULT CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const void* daten, ID3D11Texture2D** textur) override;
    HRESULT CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
                                     ID3D11ShaderResourceView** sicht) override;
    HRESULT CreateRenderTargetView(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
                                   ID3D11RenderTargetView** sicht) override;
    HRESULT CreateVertexShader(const void* code, std::size_t laenge, ID3D11ClassLinkage* verbindung,
                               ID3D11VertexShader** shader) override;
    HRESULT CreatePixelShader(const void* code, std::size_t laenge, ID3D11ClassLinkage* verbindung,
                              ID3D11PixelShader** shader) override;
    HRESULT CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** zustand) override;
    HRESULT CreateRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** zustand) override;
    HRESULT CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** zustand) override;

protected:
    // Extends the queries a device answers beyond IUnknown, under the rules of the base hook.
    HRESULT Frage(const IID& iid, void** objekt) override;
};

// The setters record the call and then swap a binding; Draw reads the bindings as they stand at
// that moment, so state has to be set before it.
class Kontext : public Objekt<ID3D11DeviceContext> {
public:
    using Objekt::Objekt;
    ~Kontext() override;
    void VSSetConstantBuffers(UINT start, UINT anzahl, ID3D11Buffer* const* puffer) override;
    void PSSetShaderResources(UINT start, UINT anzahl, ID3D11ShaderResourceView* const* sichten) override;
    void PSSetShader(ID3D11PixelShader* shader, ID3D11ClassInstance* const* instanzen, UINT anzahl) override;
    void PSSetSamplers(UINT start, UINT anzahl, ID3D11SamplerState* const* abtaster) override;
    void VSSetShader(ID3D11VertexShader* shader, ID3D11ClassInstance* const* instanzen, UINT anzahl) override;
    void Draw(UINT ecken, UINT erste) override;
    void PSSetConstantBuffers(UINT start, UINT anzahl, ID3D11Buffer* const* puffer) override;
    void IASetInputLayout(ID3D11InputLayout* layout) override;
    void IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topologie) override;
    void OMSetRenderTargets(UINT anzahl, ID3D11RenderTargetView* const* sichten,
                            ID3D11DepthStencilView* tiefe) override;
    void OMSetBlendState(ID3D11BlendState* zustand, const FLOAT faktor[4], UINT maske) override;
    void RSSetState(ID3D11RasterizerState* zustand) override;
    void RSSetViewports(UINT anzahl, const D3D11_VIEWPORT* ansichten) override;
    void CopyResource(ID3D11Resource* ziel, ID3D11Resource* quelle) override;
    void UpdateSubresource(ID3D11Resource* ziel, UINT teil, const D3D11_BOX* kasten, const void* daten,
                           UINT zeilenabstand, UINT tiefenabstand) override;
    void ClearRenderTargetView(ID3D11RenderTargetView* sicht, const FLOAT farbe[4]) override;

private:
    // Bound objects, each held with a reference.
    IUnknown* vs_ = nullptr;
    IUnknown* ps_ = nullptr;
    Puffer* vsKonstanten_ = nullptr;
    // Draw requires this buffer to be bound but takes its numbers from vsKonstanten_.
    Puffer* psKonstanten_ = nullptr;
    // Slot 0 is the Bgra picture or the luma plane, slot 1 the chroma plane of NV12. The samplers
    // use the same numbering.
    std::array<SrvSicht*, 2> sichten_{};
    std::array<Abtaster*, 2> abtaster_{};
    RtvSicht* ziel_ = nullptr;
    Mischung* mischung_ = nullptr;
    // Held for its reference; Draw does not consult it.
    IUnknown* raster_ = nullptr;
    // Starts as zeros, which makes Draw fall back to the size of the target.
    D3D11_VIEWPORT ansicht_{};
    // The initial value is not a triangle strip, so nothing is drawn until the topology is set.
    D3D11_PRIMITIVE_TOPOLOGY topologie_{};
};

class DxgiGeraet : public Objekt<IDXGIDevice> {
public:
    // Holding the device keeps it alive as long as its DXGI side is in use; geraet must not be
    // null.
    DxgiGeraet(D3d11Attrappe& attrappe, Geraet* geraet) : Objekt(attrappe), geraet_(geraet) { geraet_->AddRef(); }
    ~DxgiGeraet() override { geraet_->Release(); }
    HRESULT GetParent(const IID& iid, void** eltern) override;
    HRESULT GetAdapter(IDXGIAdapter** adapter) override;

private:
    Geraet* geraet_;
};

class Adapter : public Objekt<IDXGIAdapter> {
public:
    using Objekt::Objekt;
    HRESULT GetParent(const IID& iid, void** eltern) override;
};

class Fabrik : public Objekt<IDXGIFactory2> {
public:
    using Objekt::Objekt;
    HRESULT GetParent(const IID& iid, void** eltern) override;
    HRESULT CreateSwapChainForHwnd(IUnknown* geraet, HWND fenster, const DXGI_SWAP_CHAIN_DESC1* desc,
                                   const DXGI_SWAP_CHAIN_FULLSCREEN_DESC* vollbild, IDXGIOutput* ausgabe,
                                   IDXGISwapChain1** kette) override;
};

class Kette : public Objekt<IDXGISwapChain1> {
public:
    Kette(D3d11Attrappe& attrappe, HWND fenster, const DXGI_SWAP_CHAIN_DESC1& desc);
    // Drops the chain's own reference. A view that still holds the buffer keeps the texture alive
    // beyond the chain.
    ~Kette() override { puffer_->Release(); }
    HRESULT GetParent(const IID& iid, void** eltern) override;
    HRESULT Present(UINT intervall, UINT flags) override;
    HRESULT GetBuffer(UINT puffer, const IID& iid, void** flaeche) override;
    HRESULT ResizeBuffers(UINT anzahl, UINT breite, UINT hoehe, DXGI_FORMAT format, UINT flags) override;

private:
    // A plain handle: the chain does not close the window when it is destroyed.
    HWND fenster_;
    DXGI_SWAP_CHAIN_DESC1 desc_;
    Textur* puffer_;
};

}  // namespace orvane::plattform::d3d::attrappe
