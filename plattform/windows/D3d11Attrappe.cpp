#include "plattform/windows/D3d11Attrappe.h"

#include <cstring>

#include "plattform/windows/D3d11AttrappeObjekte.h"

namespace orvane::plattform {

using namespace d3d;
using namespace d3d::attrappe;

namespace {

D3d11Attrappe* aktive = nullptr;

std::string Zahl(std::uint64_t wert) { return std::to_string(wert); }

HRESULT ErzeugeGeraet(IDXGIAdapter* adapter, D3D_DRIVER_TYPE art, void* software, UINT flags,
                      const D3D_FEATURE_LEVEL* stufen, UINT stufenAnzahl, UINT sdk, ID3D11Device** geraet,
                      D3D_FEATURE_LEVEL* stufe, ID3D11DeviceContext** kontext) {
    auto& a = *D3d11Attrappe::Aktive();
    // Pointers are logged as 1 or 0 because addresses change from run to run. A hardware device
    // with BGRA support and one feature level reads "D3D11CreateDevice(0, 1, 0, 32, 1, 1, 7)".
    a.Rufe("D3D11CreateDevice(" + Name(adapter) + ", " + Zahl(art) + ", " + (software ? "1" : "0") + ", " +
           Zahl(flags) + ", " + (stufen ? "1" : "0") + ", " + Zahl(stufenAnzahl) + ", " + Zahl(sdk) + ")");
    HRESULT hr = a.Antwort("D3D11CreateDevice");
    // No hardware driver: the runtime reports the driver type as unsupported.
    if (hr == S_OK && art == D3D_DRIVER_TYPE_HARDWARE && !a.Hardware) hr = static_cast<HRESULT>(0x887A0004u);
    // Comes last so that a wrong driver type outranks the scripted answer, which has been used up
    // by then. The missing hardware driver above only replaces S_OK, so a scripted failure stays.
    if (art != D3D_DRIVER_TYPE_HARDWARE && art != D3D_DRIVER_TYPE_WARP) hr = E_INVALIDARG;
    if (FAILED(hr)) return hr;
    // The level is 11_0 whatever `stufen` lists. Each out pointer may be null, in which case that
    // object is not made; on failure none of them is written.
    if (stufe != nullptr) *stufe = D3D_FEATURE_LEVEL_11_0;
    if (geraet != nullptr) *geraet = new Geraet(a);
    if (kontext != nullptr) *kontext = new Kontext(a);
    return hr;
}

// Compiles nothing: the source is only checked for being there. The result is a text such as
// "ps_5_0:main" for target ps_5_0 and entry point main, which the shader creation methods later
// check by its prefix.
HRESULT Uebersetze(const void* quelle, std::size_t laenge, const char* name, const D3D_SHADER_MACRO* makros,
                   ID3DInclude* einbindung, const char* einsprung, const char* ziel, UINT flags1, UINT flags2,
                   ID3DBlob** code, ID3DBlob** fehler) {
    auto& a = *D3d11Attrappe::Aktive();
    const std::string e = einsprung != nullptr ? einsprung : "";
    const std::string z = ziel != nullptr ? ziel : "";
    a.Rufe("D3DCompile(" + Zahl(laenge) + ", " + (name ? name : "0") + ", " + (makros ? "1" : "0") + ", " +
           (einbindung ? "1" : "0") + ", " + e + ", " + z + ", " + Zahl(flags1) + ", " + Zahl(flags2) + ")");
    // Cleared before anything can fail, so that a caller never releases a stale pointer after an
    // error.
    if (code != nullptr) *code = nullptr;
    if (fehler != nullptr) *fehler = nullptr;
    HRESULT hr = a.Antwort("D3DCompile");
    // Bad arguments fail even when the script says success, and still use up one scripted answer.
    if (quelle == nullptr || laenge == 0 || e.empty() || z.empty()) hr = E_INVALIDARG;
    if (FAILED(hr)) {
        if (fehler != nullptr) *fehler = new Blob(a, a.Uebersetzerfehler);
        return hr;
    }
    // The code blob names the stage and entry point; the executor knows what it computes.
    if (code != nullptr) *code = new Blob(a, z + ":" + e);
    return hr;
}

}  // namespace

D3d11Attrappe::D3d11Attrappe(std::shared_ptr<Fensterpixel> fenster) : fenster_(std::move(fenster)) {
    vorige_ = aktive;
    aktive = this;
}

D3d11Attrappe::~D3d11Attrappe() { aktive = vorige_; }

D3d11Attrappe* D3d11Attrappe::Aktive() { return aktive; }

// The attempt is logged before the look-up, so a failed load shows too. Taking a name out of
// Bibliotheken makes that library missing; names are compared exactly, case included.
void* D3d11Attrappe::LadeSystembibliothek(std::string_view name) {
    Rufe("LoadLibraryExW(" + std::string(name) + ", LOAD_LIBRARY_SEARCH_SYSTEM32)");
    if (!Bibliotheken.contains(std::string(name))) return nullptr;
    if (name == "d3d11.dll") return &d3d11_;
    if (name == "d3dcompiler_47.dll") return &uebersetzer_;
    return nullptr;
}

void* D3d11Attrappe::Einsprung(void* bibliothek, std::string_view name) {
    if (bibliothek == &d3d11_ && name == "D3D11CreateDevice") {
        // The static_cast makes the compiler check the function against the published signature;
        // the reinterpret_cast then drops the type, and the caller must cast back to exactly that
        // one.
        return reinterpret_cast<void*>(static_cast<PFN_D3D11_CREATE_DEVICE>(ErzeugeGeraet));
    }
    if (bibliothek == &uebersetzer_ && name == "D3DCompile") {
        return reinterpret_cast<void*>(static_cast<PFN_D3DCOMPILE>(Uebersetze));
    }
    return nullptr;
}

// Answers are appended and used in order, one per call. After Skript("Present", {S_OK,
// DXGI_ERROR_DEVICE_REMOVED}) the first Present succeeds, the second reports the lost device and
// the third succeeds again.
void D3d11Attrappe::Skript(const std::string& aufruf, std::vector<HRESULT> antworten) {
    std::lock_guard schloss(sperre_);
    auto& liste = skript_[aufruf];
    liste.insert(liste.end(), antworten.begin(), antworten.end());
}

std::vector<std::string> D3d11Attrappe::Aufrufe() const {
    std::lock_guard schloss(sperre_);
    return aufrufe_;
}

// Only the log is emptied; pending answers, live count and numbering go on.
void D3d11Attrappe::Vergiss() {
    std::lock_guard schloss(sperre_);
    aufrufe_.clear();
}

int D3d11Attrappe::Lebende() const {
    std::lock_guard schloss(sperre_);
    return lebende_;
}

void D3d11Attrappe::Rufe(std::string eintrag) {
    std::lock_guard schloss(sperre_);
    aufrufe_.push_back(std::move(eintrag));
}

// Takes the oldest answer off the list for this key. A key without a script, or with a used-up
// one, yields S_OK. The key must match the text of the call site, which is not always the method's
// name.
HRESULT D3d11Attrappe::Antwort(const std::string& aufruf) {
    std::lock_guard schloss(sperre_);
    auto stelle = skript_.find(aufruf);
    if (stelle == skript_.end() || stelle->second.empty()) return S_OK;
    const HRESULT hr = stelle->second.front();
    stelle->second.erase(stelle->second.begin());
    return hr;
}

int D3d11Attrappe::Geboren() {
    std::lock_guard schloss(sperre_);
    ++lebende_;
    return ++nummer_;
}

void D3d11Attrappe::Gestorben() {
    std::lock_guard schloss(sperre_);
    --lebende_;
}

}  // namespace orvane::plattform

namespace orvane::plattform::d3d::attrappe {

std::string Name(IUnknown* objekt) {
    if (objekt == nullptr) return "0";
    const auto* kennung = dynamic_cast<const Kennung*>(objekt);
    return kennung != nullptr ? "#" + std::to_string(kennung->Nummer()) : "?";
}

namespace {

int BytesJePixel(DXGI_FORMAT format) {
    switch (format) {
        case DXGI_FORMAT_B8G8R8A8_UNORM: return 4;
        case DXGI_FORMAT_R8G8_UNORM: return 2;
        case DXGI_FORMAT_R8_UNORM: return 1;
        default: return 0;
    }
}

// Takes over the reference to `neu`. It goes to the caller on success; on a scripted failure or
// without a target it is released at once, so that the live count returns to where it was.
template <typename T>
HRESULT Gib(D3d11Attrappe& a, const std::string& aufruf, T* neu, T** ziel) {
    const HRESULT hr = a.Antwort(aufruf);
    if (FAILED(hr) || ziel == nullptr) {
        neu->Release();
        if (ziel != nullptr) *ziel = nullptr;
        return hr;
    }
    *ziel = neu;
    return hr;
}

}  // namespace

// Rows lie without padding: 100 x 50 in R8G8 takes 10000 bytes. The size is computed from Bpp, so
// Bpp must be declared before Bytes in the class.
Textur::Textur(D3d11Attrappe& attrappe, const D3D11_TEXTURE2D_DESC& desc)
    : Objekt(attrappe), Desc(desc), Bpp(BytesJePixel(desc.Format)),
      Bytes(static_cast<std::size_t>(desc.Width) * desc.Height * static_cast<std::size_t>(Bpp)) {}

HRESULT Geraet::Frage(const IID& iid, void** objekt) {
    if (iid == IID_ID3D11Device) {
        // The caller gets a reference of its own and has to release it apart from the one it asked
        // through.
        AddRef();
        *objekt = static_cast<ID3D11Device*>(this);
        return S_OK;
    }
    if (iid == IID_IDXGIDevice) {
        // The answer is fetched before the object is made, so a scripted refusal leaves nothing to
        // clean up. Each successful query makes a new DxgiGeraet that refers back to this device.
        const HRESULT hr = attrappe_.Antwort("QueryInterface(IDXGIDevice)");
        if (FAILED(hr)) return hr;
        *objekt = static_cast<IDXGIDevice*>(new DxgiGeraet(attrappe_, this));
        return hr;
    }
    return E_NOINTERFACE;
}

HRESULT Geraet::CreateBuffer(const D3D11_BUFFER_DESC* desc, const void* daten, ID3D11Buffer** puffer) {
    attrappe_.Rufe("CreateBuffer(" + Zahl(desc ? desc->ByteWidth : 0) + ", " + Zahl(desc ? desc->BindFlags : 0) +
                   ", " + (daten ? "1" : "0") + ")");
    // Refused before the script is asked: a scripted answer stays queued for the next valid call.
    // The other Create methods of the device do the same.
    if (desc == nullptr || desc->ByteWidth == 0) return E_INVALIDARG;
    // The interface is named explicitly because Puffer* and ID3D11Buffer** would lead the compiler
    // to two different types for T.
    return Gib<ID3D11Buffer>(attrappe_, "CreateBuffer", new Puffer(attrappe_, *desc), puffer);
}

HRESULT Geraet::CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const void* daten, ID3D11Texture2D** textur) {
    // Checked ahead of the log entry, which reads the description; a call without one therefore
    // leaves no trace in the log.
    if (desc == nullptr) return E_INVALIDARG;
    attrappe_.Rufe("CreateTexture2D(" + Zahl(desc->Width) + ", " + Zahl(desc->Height) + ", " + Zahl(desc->Format) +
                   ", " + Zahl(desc->BindFlags) + ", " + (daten ? "1" : "0") + ")");
    if (desc->Width == 0 || desc->Height == 0 || desc->Width > 16384 || desc->Height > 16384 ||
        BytesJePixel(desc->Format) == 0 || desc->MipLevels != 1 || desc->ArraySize != 1) {
        return E_INVALIDARG;
    }
    return Gib<ID3D11Texture2D>(attrappe_, "CreateTexture2D", new Textur(attrappe_, *desc), textur);
}

HRESULT Geraet::CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
                                         ID3D11ShaderResourceView** sicht) {
    attrappe_.Rufe("CreateShaderResourceView(" + Name(resource) + ", " + (desc ? "1" : "0") + ")");
    // Yields null for a null resource and for a buffer, so both are refused along with a texture
    // that lacks the bind flag: 0x20 & 0x8 is 0, while 0x28 passes.
    auto* textur = dynamic_cast<Textur*>(resource);
    if (textur == nullptr || (textur->Desc.BindFlags & D3D11_BIND_SHADER_RESOURCE) == 0) return E_INVALIDARG;
    return Gib<ID3D11ShaderResourceView>(attrappe_, "CreateShaderResourceView", new SrvSicht(attrappe_, textur),
                                         sicht);
}

HRESULT Geraet::CreateRenderTargetView(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
                                       ID3D11RenderTargetView** sicht) {
    attrappe_.Rufe("CreateRenderTargetView(" + Name(resource) + ", " + (desc ? "1" : "0") + ")");
    auto* textur = dynamic_cast<Textur*>(resource);
    // Besides the flag the format counts: only B8G8R8A8 can be drawn into, while one- and two-byte
    // textures can only be sampled.
    if (textur == nullptr || (textur->Desc.BindFlags & D3D11_BIND_RENDER_TARGET) == 0 ||
        textur->Desc.Format != DXGI_FORMAT_B8G8R8A8_UNORM) {
        return E_INVALIDARG;
    }
    return Gib<ID3D11RenderTargetView>(attrappe_, "CreateRenderTargetView", new RtvSicht(attrappe_, textur), sicht);
}

HRESULT Geraet::CreateVertexShader(const void* code, std::size_t laenge, ID3D11ClassLinkage* verbindung,
                                   ID3D11VertexShader** shader) {
    // Without code the length is forced to 0, as a string may not be built from a null pointer
    // with any other length.
    const std::string inhalt(static_cast<const char*>(code), code ? laenge : 0);
    attrappe_.Rufe("CreateVertexShader(" + inhalt + ", " + Name(verbindung) + ")");
    if (!inhalt.starts_with("vs_")) return E_INVALIDARG;
    // Vertex and pixel shaders share the script key "CreateShader", so queued answers go to
    // whichever of the two is created next.
    return Gib<ID3D11VertexShader>(attrappe_, "CreateShader", new Zustand<ID3D11VertexShader>(attrappe_), shader);
}

HRESULT Geraet::CreatePixelShader(const void* code, std::size_t laenge, ID3D11ClassLinkage* verbindung,
                                  ID3D11PixelShader** shader) {
    const std::string inhalt(static_cast<const char*>(code), code ? laenge : 0);
    attrappe_.Rufe("CreatePixelShader(" + inhalt + ", " + Name(verbindung) + ")");
    if (!inhalt.starts_with("ps_")) return E_INVALIDARG;
    return Gib<ID3D11PixelShader>(attrappe_, "CreateShader", new Zustand<ID3D11PixelShader>(attrappe_), shader);
}

HRESULT Geraet::CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** zustand) {
    attrappe_.Rufe("CreateBlendState(" + Zahl(desc ? desc->RenderTarget[0].BlendEnable : 0) + ")");
    if (desc == nullptr) return E_INVALIDARG;
    return Gib<ID3D11BlendState>(attrappe_, "CreateBlendState", new Mischung(attrappe_, *desc), zustand);
}

HRESULT Geraet::CreateRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** zustand) {
    attrappe_.Rufe("CreateRasterizerState(" + Zahl(desc ? static_cast<UINT>(desc->CullMode) : 0U) + ")");
    if (desc == nullptr) return E_INVALIDARG;
    // The object is made without the description, so the cull mode is found in the log and nowhere
    // else.
    return Gib<ID3D11RasterizerState>(attrappe_, "CreateRasterizerState",
                                      new Zustand<ID3D11RasterizerState>(attrappe_), zustand);
}

HRESULT Geraet::CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** zustand) {
    attrappe_.Rufe("CreateSamplerState(" + Zahl(desc ? static_cast<UINT>(desc->Filter) : 0U) + ")");
    if (desc == nullptr) return E_INVALIDARG;
    return Gib<ID3D11SamplerState>(attrappe_, "CreateSamplerState", new Abtaster(attrappe_, *desc), zustand);
}

// A parent is given out by the adapter alone, so a caller has to go through GetAdapter to reach
// the factory.
HRESULT DxgiGeraet::GetParent(const IID&, void** eltern) {
    if (eltern != nullptr) *eltern = nullptr;
    return E_NOINTERFACE;
}

HRESULT DxgiGeraet::GetAdapter(IDXGIAdapter** adapter) {
    attrappe_.Rufe("GetAdapter()");
    return Gib<IDXGIAdapter>(attrappe_, "GetAdapter", new Adapter(attrappe_), adapter);
}

HRESULT Adapter::GetParent(const IID& iid, void** eltern) {
    attrappe_.Rufe(std::string("GetParent(") + (iid == IID_IDXGIFactory2 ? "IDXGIFactory2" : "?") + ")");
    if (eltern == nullptr) return E_INVALIDARG;
    *eltern = nullptr;
    if (!(iid == IID_IDXGIFactory2)) return E_NOINTERFACE;
    // Gib writes a typed pointer, so a local takes it before it becomes void*. On failure Gib
    // leaves the local null, and `eltern` receives that.
    IDXGIFactory2* fabrik = nullptr;
    const HRESULT hr = Gib<IDXGIFactory2>(attrappe_, "GetParent", new Fabrik(attrappe_), &fabrik);
    *eltern = fabrik;
    return hr;
}

HRESULT Fabrik::GetParent(const IID&, void** eltern) {
    if (eltern != nullptr) *eltern = nullptr;
    return E_NOINTERFACE;
}

HRESULT Fabrik::CreateSwapChainForHwnd(IUnknown* geraet, HWND fenster, const DXGI_SWAP_CHAIN_DESC1* desc,
                                       const DXGI_SWAP_CHAIN_FULLSCREEN_DESC* vollbild, IDXGIOutput* ausgabe,
                                       IDXGISwapChain1** kette) {
    if (kette != nullptr) *kette = nullptr;
    if (desc == nullptr) return E_INVALIDARG;
    attrappe_.Rufe("CreateSwapChainForHwnd(" + Name(geraet) + ", " +
                   Zahl(static_cast<std::uint64_t>(reinterpret_cast<std::intptr_t>(fenster))) + ", " +
                   Zahl(desc->Width) + ", " + Zahl(desc->Height) + ", " + Zahl(desc->Format) + ", " +
                   Zahl(desc->BufferCount) + ", " + Zahl(desc->SwapEffect) + ", " + (vollbild ? "1" : "0") + ", " +
                   (ausgabe ? "1" : "0") + ")");
    // Asked before the arguments are checked, unlike in the device's methods: a scripted failure
    // wins over a bad argument, and a bad argument uses up an answer.
    const HRESULT hr = attrappe_.Antwort("CreateSwapChainForHwnd");
    if (FAILED(hr)) return hr;
    // The device itself must be passed; the DxgiGeraet obtained from it is not accepted.
    if (dynamic_cast<Geraet*>(geraet) == nullptr || desc->Width == 0 || desc->Height == 0 ||
        desc->Format != DXGI_FORMAT_B8G8R8A8_UNORM || desc->BufferCount < 2) {
        return DXGI_ERROR_INVALID_CALL;
    }
    if (!attrappe_.Fenster().Bekannt(reinterpret_cast<std::intptr_t>(fenster))) return E_INVALIDARG;
    if (kette == nullptr) return E_INVALIDARG;
    *kette = new Kette(attrappe_, fenster, *desc);
    return hr;
}

namespace {
// Back buffers carry the render target flag only, so a shader resource view of one is refused.
D3D11_TEXTURE2D_DESC Rueckpuffer(UINT breite, UINT hoehe) {
    D3D11_TEXTURE2D_DESC desc{};
    desc.Width = breite;
    desc.Height = hoehe;
    desc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    desc.BindFlags = D3D11_BIND_RENDER_TARGET;
    return desc;
}
}  // namespace

// The chain holds a single texture whatever BufferCount says, and keeps one reference to it.
Kette::Kette(D3d11Attrappe& attrappe, HWND fenster, const DXGI_SWAP_CHAIN_DESC1& desc)
    : Objekt(attrappe), fenster_(fenster), desc_(desc),
      puffer_(new Textur(attrappe, Rueckpuffer(desc.Width, desc.Height))) {}

HRESULT Kette::GetParent(const IID&, void** eltern) {
    if (eltern != nullptr) *eltern = nullptr;
    return E_NOINTERFACE;
}

HRESULT Kette::Present(UINT intervall, UINT flags) {
    attrappe_.Rufe("Present(" + Zahl(intervall) + ", " + Zahl(flags) + ")");
    const HRESULT hr = attrappe_.Antwort("Present");
    // A failure leaves the window as it was. A scripted success code such as DXGI_STATUS_OCCLUDED
    // still shows the image and is returned.
    if (FAILED(hr)) return hr;
    Fensterpixel::Bild bild{static_cast<int>(puffer_->Desc.Width), static_cast<int>(puffer_->Desc.Height),
                            puffer_->Bytes};
    if (!attrappe_.Fenster().Zeige(reinterpret_cast<std::intptr_t>(fenster_), bild)) return DXGI_ERROR_INVALID_CALL;
    return hr;
}

HRESULT Kette::GetBuffer(UINT puffer, const IID& iid, void** flaeche) {
    attrappe_.Rufe("GetBuffer(" + Zahl(puffer) + ")");
    if (flaeche == nullptr) return E_INVALIDARG;
    *flaeche = nullptr;
    const HRESULT hr = attrappe_.Antwort("GetBuffer");
    if (FAILED(hr)) return hr;
    if (puffer != 0 || !(iid == IID_ID3D11Texture2D)) return E_INVALIDARG;
    // This raises the count above the chain's own reference, so ResizeBuffers fails until the
    // caller has released the texture.
    puffer_->AddRef();
    *flaeche = static_cast<ID3D11Texture2D*>(puffer_);
    return hr;
}

HRESULT Kette::ResizeBuffers(UINT anzahl, UINT breite, UINT hoehe, DXGI_FORMAT format, UINT flags) {
    attrappe_.Rufe("ResizeBuffers(" + Zahl(anzahl) + ", " + Zahl(breite) + ", " + Zahl(hoehe) + ", " + Zahl(format) +
                   ", " + Zahl(flags) + ")");
    const HRESULT hr = attrappe_.Antwort("ResizeBuffers");
    if (FAILED(hr)) return hr;
    // As the runtime demands: no reference to a back buffer may be held outside the chain.
    if (puffer_->Zaehler() != 1) return DXGI_ERROR_INVALID_CALL;
    if (anzahl != 0) desc_.BufferCount = anzahl;
    desc_.Width = breite;
    desc_.Height = hoehe;
    // The chain's reference was the last one, so the old texture goes here. The new one takes over
    // none of its pixels, and views must be created anew.
    puffer_->Release();
    puffer_ = new Textur(attrappe_, Rueckpuffer(breite, hoehe));
    return hr;
}

}  // namespace orvane::plattform::d3d::attrappe
