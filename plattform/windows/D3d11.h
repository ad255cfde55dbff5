/*
 * Declares the types through which a caller creates a device, draws with it and shows the result
 * in a window. The creation function yields a device, which makes resources, and a context, which
 * binds them and draws. The way to a window runs from the device by QueryInterface to IDXGIDevice,
 * then GetAdapter, GetParent and CreateSwapChainForHwnd. Failures come back as negative HRESULT
 * values, and created objects through out pointers as references the caller must release.
 */
#pragma once

// The part of the published Direct3D 11, DXGI and shader-compiler interfaces that the GPU layer's
// Direct3D 11 backend calls, declared as this Linux build knows them: COM interfaces as abstract
// classes whose methods keep the published relative order (methods the backend never calls are
// left out), the structures and constants under their standard names, and the two library entry
// points as function types. `D3d11Attrappe` implements them.

#include <cstdint>

namespace orvane::plattform::d3d {

using HRESULT = std::int32_t;
using UINT = std::uint32_t;
using BOOL = std::int32_t;
using FLOAT = float;
struct HWND__;
using HWND = HWND__*;

constexpr HRESULT S_OK = 0;
// The literal does not fit a signed 32-bit integer, so it is cast; 0x80004002 becomes -2147467262,
// and that sign is what FAILED tests.
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT DXGI_ERROR_DEVICE_REMOVED = static_cast<HRESULT>(0x887A0005u);
constexpr HRESULT DXGI_ERROR_INVALID_CALL = static_cast<HRESULT>(0x887A0001u);
// A success code: the top bit is clear, so FAILED is false for it, and a caller that cares must
// compare for it. It differs from DXGI_ERROR_INVALID_CALL in that one bit.
constexpr HRESULT DXGI_STATUS_OCCLUDED = 0x087A0001;
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// Interface identifiers; the stand-in compares them by value.
struct IID {
    std::uint32_t Wert = 0;
    bool operator==(const IID&) const = default;
};
// Small numbers in place of the published 128-bit identifiers. A new interface needs an unused
// number, since nothing else tells two of them apart.
constexpr IID IID_IUnknown{1};
constexpr IID IID_ID3D11Device{2};
constexpr IID IID_ID3D11Texture2D{3};
constexpr IID IID_IDXGIDevice{4};
constexpr IID IID_IDXGIAdapter{5};
constexpr IID IID_IDXGIFactory2{6};
constexpr IID IID_IDXGISwapChain1{7};

enum DXGI_FORMAT : UINT {
    DXGI_FORMAT_UNKNOWN = 0,
    DXGI_FORMAT_R8G8_UNORM = 49,
    DXGI_FORMAT_R8_UNORM = 61,
    DXGI_FORMAT_B8G8R8A8_UNORM = 87,
};

enum D3D_DRIVER_TYPE : UINT { D3D_DRIVER_TYPE_UNKNOWN = 0, D3D_DRIVER_TYPE_HARDWARE = 1, D3D_DRIVER_TYPE_WARP = 5 };
enum D3D_FEATURE_LEVEL : UINT { D3D_FEATURE_LEVEL_11_0 = 0xb000 };
enum D3D11_USAGE : UINT { D3D11_USAGE_DEFAULT = 0 };
// In a strip each vertex after the second adds a triangle, so four vertices make the two triangles
// of a rectangle.
enum D3D11_PRIMITIVE_TOPOLOGY : UINT { D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP = 5 };
// ONE for the source with INV_SRC_ALPHA for the target is blending of premultiplied colour: source
// 0.25 with alpha 0.25 over 0.8 gives 0.25 + 0.8 * 0.75 = 0.85.
enum D3D11_BLEND : UINT { D3D11_BLEND_ZERO = 1, D3D11_BLEND_ONE = 2, D3D11_BLEND_INV_SRC_ALPHA = 6 };
enum D3D11_BLEND_OP : UINT { D3D11_BLEND_OP_ADD = 1 };
enum D3D11_FILL_MODE : UINT { D3D11_FILL_SOLID = 3 };
enum D3D11_CULL_MODE : UINT { D3D11_CULL_NONE = 1 };
// Bits 0, 2 and 4 choose linear filtering for mip, magnification and minification; 0x15 sets all
// three, 0 none.
enum D3D11_FILTER : UINT { D3D11_FILTER_MIN_MAG_MIP_POINT = 0, D3D11_FILTER_MIN_MAG_MIP_LINEAR = 0x15 };
enum D3D11_TEXTURE_ADDRESS_MODE : UINT { D3D11_TEXTURE_ADDRESS_CLAMP = 3 };
enum D3D11_COMPARISON_FUNC : UINT { D3D11_COMPARISON_NEVER = 1 };
enum DXGI_SCALING : UINT { DXGI_SCALING_STRETCH = 0 };
// Flip presentation needs at least two buffers, and with DISCARD the old content of a back buffer
// cannot be relied on after Present.
enum DXGI_SWAP_EFFECT : UINT { DXGI_SWAP_EFFECT_FLIP_DISCARD = 4 };
enum DXGI_ALPHA_MODE : UINT { DXGI_ALPHA_MODE_IGNORE = 3 };

constexpr UINT D3D11_BIND_CONSTANT_BUFFER = 0x4;
constexpr UINT D3D11_BIND_SHADER_RESOURCE = 0x8;
constexpr UINT D3D11_BIND_RENDER_TARGET = 0x20;
// Has the same value as D3D11_BIND_RENDER_TARGET and DXGI_USAGE_RENDER_TARGET_OUTPUT but belongs
// in another argument. All are plain UINT, so the compiler does not notice a mix-up.
constexpr UINT D3D11_CREATE_DEVICE_BGRA_SUPPORT = 0x20;
constexpr UINT D3D11_SDK_VERSION = 7;
constexpr UINT D3D11_COLOR_WRITE_ENABLE_ALL = 0xF;
constexpr FLOAT D3D11_FLOAT32_MAX = 3.402823466e+38f;
constexpr UINT DXGI_USAGE_RENDER_TARGET_OUTPUT = 0x20;
constexpr UINT D3DCOMPILE_OPTIMIZATION_LEVEL3 = 1u << 15;

struct DXGI_SAMPLE_DESC {
    UINT Count = 1;
    UINT Quality = 0;
};

struct D3D11_TEXTURE2D_DESC {
    UINT Width = 0;
    UINT Height = 0;
    UINT MipLevels = 1;
    UINT ArraySize = 1;
    DXGI_FORMAT Format = DXGI_FORMAT_UNKNOWN;
    DXGI_SAMPLE_DESC SampleDesc{};
    D3D11_USAGE Usage = D3D11_USAGE_DEFAULT;
    UINT BindFlags = 0;
    UINT CPUAccessFlags = 0;
    UINT MiscFlags = 0;
};

// Direct3D 11 wants the size of a constant buffer in multiples of 16 bytes, so 20 bytes of content
// need a ByteWidth of 32.
struct D3D11_BUFFER_DESC {
    UINT ByteWidth = 0;
    D3D11_USAGE Usage = D3D11_USAGE_DEFAULT;
    UINT BindFlags = 0;
    UINT CPUAccessFlags = 0;
    UINT MiscFlags = 0;
    UINT StructureByteStride = 0;
};

// A default object is not a usable state: 0 is no enumerator of the blend enums, and a write mask
// of 0 keeps every channel from being written, even with blending off.
struct D3D11_RENDER_TARGET_BLEND_DESC {
    BOOL BlendEnable = 0;
    D3D11_BLEND SrcBlend{};
    D3D11_BLEND DestBlend{};
    D3D11_BLEND_OP BlendOp{};
    D3D11_BLEND SrcBlendAlpha{};
    D3D11_BLEND DestBlendAlpha{};
    D3D11_BLEND_OP BlendOpAlpha{};
    std::uint8_t RenderTargetWriteMask = 0;
};

// While IndependentBlendEnable is 0, RenderTarget[0] holds for all targets and the other seven
// entries are ignored.
struct D3D11_BLEND_DESC {
    BOOL AlphaToCoverageEnable = 0;
    BOOL IndependentBlendEnable = 0;
    D3D11_RENDER_TARGET_BLEND_DESC RenderTarget[8]{};
};

// The zeros are not Direct3D's own default state, which fills solid, culls back faces and clips by
// depth; a caller has to set the modes it relies on.
struct D3D11_RASTERIZER_DESC {
    D3D11_FILL_MODE FillMode{};
    D3D11_CULL_MODE CullMode{};
    BOOL FrontCounterClockwise = 0;
    std::int32_t DepthBias = 0;
    FLOAT DepthBiasClamp = 0;
    FLOAT SlopeScaledDepthBias = 0;
    BOOL DepthClipEnable = 0;
    BOOL ScissorEnable = 0;
    BOOL MultisampleEnable = 0;
    BOOL AntialiasedLineEnable = 0;
};

// With MaxLOD left at 0 only the most detailed level is sampled; D3D11_FLOAT32_MAX lifts that
// limit.
struct D3D11_SAMPLER_DESC {
    D3D11_FILTER Filter{};
    D3D11_TEXTURE_ADDRESS_MODE AddressU{};
    D3D11_TEXTURE_ADDRESS_MODE AddressV{};
    D3D11_TEXTURE_ADDRESS_MODE AddressW{};
    FLOAT MipLODBias = 0;
    UINT MaxAnisotropy = 0;
    D3D11_COMPARISON_FUNC ComparisonFunc{};
    FLOAT BorderColor[4]{};
    FLOAT MinLOD = 0;
    FLOAT MaxLOD = 0;
};

// right, bottom and back are exclusive: left 4 and right 12 cover 8 texels. For a 2D texture back
// must be 1, because the default of 0 makes the box empty.
struct D3D11_BOX {
    UINT left = 0;
    UINT top = 0;
    UINT front = 0;
    UINT right = 0;
    UINT bottom = 0;
    UINT back = 0;
};

// Clip space -1 to 1 is spread over Width and Height with y turned round: y = 1 lands on TopLeftY.
struct D3D11_VIEWPORT {
    FLOAT TopLeftX = 0;
    FLOAT TopLeftY = 0;
    FLOAT Width = 0;
    FLOAT Height = 0;
    FLOAT MinDepth = 0;
    FLOAT MaxDepth = 0;
};

struct DXGI_SWAP_CHAIN_DESC1 {
    UINT Width = 0;
    UINT Height = 0;
    DXGI_FORMAT Format = DXGI_FORMAT_UNKNOWN;
    BOOL Stereo = 0;
    DXGI_SAMPLE_DESC SampleDesc{};
    UINT BufferUsage = 0;
    UINT BufferCount = 0;
    DXGI_SCALING Scaling{};
    DXGI_SWAP_EFFECT SwapEffect{};
    DXGI_ALPHA_MODE AlphaMode{};
    UINT Flags = 0;
};

// Lifetime is by reference count alone. The destructor is protected so that deleting through an
// interface does not compile, and not virtual so that it adds no entry to the method table. The
// interfaces below follow the same pattern.
class IUnknown {
public:
    virtual HRESULT QueryInterface(const IID& iid, void** objekt) = 0;
    virtual UINT AddRef() = 0;
    virtual UINT Release() = 0;

protected:
    ~IUnknown() = default;
};

class ID3D11DeviceChild : public IUnknown {
protected:
    ~ID3D11DeviceChild() = default;
};
// What the views, CopyResource and UpdateSubresource accept: buffers and textures alike, so an
// implementation must find out at run time which one it was given.
class ID3D11Resource : public ID3D11DeviceChild {
protected:
    ~ID3D11Resource() = default;
};
class ID3D11Buffer : public ID3D11Resource {
protected:
    ~ID3D11Buffer() = default;
};
class ID3D11Texture2D : public ID3D11Resource {
protected:
    ~ID3D11Texture2D() = default;
};
class ID3D11View : public ID3D11DeviceChild {
protected:
    ~ID3D11View() = default;
};
class ID3D11ShaderResourceView : public ID3D11View {
protected:
    ~ID3D11ShaderResourceView() = default;
};
class ID3D11RenderTargetView : public ID3D11View {
protected:
    ~ID3D11RenderTargetView() = default;
};
class ID3D11VertexShader : public ID3D11DeviceChild {
protected:
    ~ID3D11VertexShader() = default;
};
class ID3D11PixelShader : public ID3D11DeviceChild {
protected:
    ~ID3D11PixelShader() = default;
};
class ID3D11BlendState : public ID3D11DeviceChild {
protected:
    ~ID3D11BlendState() = default;
};
class ID3D11RasterizerState : public ID3D11DeviceChild {
protected:
    ~ID3D11RasterizerState() = default;
};
class ID3D11SamplerState : public ID3D11DeviceChild {
protected:
    ~ID3D11SamplerState() = default;
};
class ID3D11InputLayout : public ID3D11DeviceChild {
protected:
    ~ID3D11InputLayout() = default;
};
class ID3D11ClassLinkage : public IUnknown {
protected:
    ~ID3D11ClassLinkage() = default;
};
class ID3D11ClassInstance : public ID3D11DeviceChild {
protected:
    ~ID3D11ClassInstance() = default;
};
class ID3D11DepthStencilView : public ID3D11View {
protected:
    ~ID3D11DepthStencilView() = default;
};

// Carries compiled code as well as error text. The length comes from GetBufferSize, not from a
// terminator, and the pointer holds only as long as the blob does.
class ID3DBlob : public IUnknown {
public:
    virtual void* GetBufferPointer() = 0;
    virtual std::size_t GetBufferSize() = 0;

protected:
    ~ID3DBlob() = default;
};

// The shader resource and render target views are always created without a description here.
struct D3D11_SHADER_RESOURCE_VIEW_DESC;
// Both types stay incomplete, so no caller can build one and a null pointer is what remains to
// pass.
struct D3D11_RENDER_TARGET_VIEW_DESC;

class ID3D11Device : public IUnknown {
public:
    virtual HRESULT CreateBuffer(const D3D11_BUFFER_DESC* desc, const void* daten, ID3D11Buffer** puffer) = 0;
    virtual HRESULT CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const void* daten, ID3D11Texture2D** textur) = 0;
    virtual HRESULT CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
                                             ID3D11ShaderResourceView** sicht) = 0;
    virtual HRESULT CreateRenderTargetView(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
                                           ID3D11RenderTargetView** sicht) = 0;
    // `code` is the output of the shader compiler, not source text, and must have been compiled
    // for the stage of the method it is given to.
    virtual HRESULT CreateVertexShader(const void* code, std::size_t laenge, ID3D11ClassLinkage* verbindung,
                                       ID3D11VertexShader** shader) = 0;
    virtual HRESULT CreatePixelShader(const void* code, std::size_t laenge, ID3D11ClassLinkage* verbindung,
                                      ID3D11PixelShader** shader) = 0;
    virtual HRESULT CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** zustand) = 0;
    virtual HRESULT CreateRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** zustand) = 0;
    virtual HRESULT CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** zustand) = 0;

protected:
    ~ID3D11Device() = default;
};

// What is set here stays bound until replaced, and Draw uses whatever is bound at that moment. The
// methods return nothing, so a failure shows only later, for instance at Present.
class ID3D11DeviceContext : public ID3D11DeviceChild {
public:
    virtual void VSSetConstantBuffers(UINT start, UINT anzahl, ID3D11Buffer* const* puffer) = 0;
    virtual void PSSetShaderResources(UINT start, UINT anzahl, ID3D11ShaderResourceView* const* sichten) = 0;
    virtual void PSSetShader(ID3D11PixelShader* shader, ID3D11ClassInstance* const* instanzen, UINT anzahl) = 0;
    virtual void PSSetSamplers(UINT start, UINT anzahl, ID3D11SamplerState* const* abtaster) = 0;
    virtual void VSSetShader(ID3D11VertexShader* shader, ID3D11ClassInstance* const* instanzen, UINT anzahl) = 0;
    virtual void Draw(UINT ecken, UINT erste) = 0;
    virtual void PSSetConstantBuffers(UINT start, UINT anzahl, ID3D11Buffer* const* puffer) = 0;
    // No method here creates an input layout, so null is what can be set, and the vertex shader
    // must work out its corners from the vertex index.
    virtual void IASetInputLayout(ID3D11InputLayout* layout) = 0;
    virtual void IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topologie) = 0;
    // A bound view keeps its texture referenced. The back buffer's view must be unbound as well as
    // released before ResizeBuffers.
    virtual void OMSetRenderTargets(UINT anzahl, ID3D11RenderTargetView* const* sichten,
                                    ID3D11DepthStencilView* tiefe) = 0;
    virtual void OMSetBlendState(ID3D11BlendState* zustand, const FLOAT faktor[4], UINT maske) = 0;
    virtual void RSSetState(ID3D11RasterizerState* zustand) = 0;
    virtual void RSSetViewports(UINT anzahl, const D3D11_VIEWPORT* ansichten) = 0;
    virtual void CopyResource(ID3D11Resource* ziel, ID3D11Resource* quelle) = 0;
    // Without `kasten` the whole subresource is replaced. `zeilenabstand` is the byte distance
    // between row starts and may exceed the row: 10 pixels of 4 bytes need at least 40, a padded
    // source may have 64.
    virtual void UpdateSubresource(ID3D11Resource* ziel, UINT teil, const D3D11_BOX* kasten, const void* daten,
                                   UINT zeilenabstand, UINT tiefenabstand) = 0;
    virtual void ClearRenderTargetView(ID3D11RenderTargetView* sicht, const FLOAT farbe[4]) = 0;

protected:
    ~ID3D11DeviceContext() = default;
};

class IDXGIObject : public IUnknown {
public:
    virtual HRESULT GetParent(const IID& iid, void** eltern) = 0;

protected:
    ~IDXGIObject() = default;
};

class IDXGIAdapter : public IDXGIObject {
protected:
    ~IDXGIAdapter() = default;
};

class IDXGIDevice : public IDXGIObject {
public:
    virtual HRESULT GetAdapter(IDXGIAdapter** adapter) = 0;

protected:
    ~IDXGIDevice() = default;
};

class IDXGISwapChain1 : public IDXGIObject {
public:
    // An interval of 0 shows the image without waiting, 1 waits for the next vertical blank.
    virtual HRESULT Present(UINT intervall, UINT flags) = 0;
    virtual HRESULT GetBuffer(UINT puffer, const IID& iid, void** flaeche) = 0;
    // Every outside reference to a back buffer, views included, must be gone before this call; a
    // count of 0 keeps the present number of buffers.
    virtual HRESULT ResizeBuffers(UINT anzahl, UINT breite, UINT hoehe, DXGI_FORMAT format, UINT flags) = 0;

protected:
    ~IDXGISwapChain1() = default;
};

struct DXGI_SWAP_CHAIN_FULLSCREEN_DESC;
class IDXGIOutput;

class IDXGIFactory2 : public IDXGIObject {
public:
    virtual HRESULT CreateSwapChainForHwnd(IUnknown* geraet, HWND fenster, const DXGI_SWAP_CHAIN_DESC1* desc,
                                           const DXGI_SWAP_CHAIN_FULLSCREEN_DESC* vollbild, IDXGIOutput* ausgabe,
                                           IDXGISwapChain1** kette) = 0;

protected:
    ~IDXGIFactory2() = default;
};

struct D3D_SHADER_MACRO;
class ID3DInclude;

using PFN_D3D11_CREATE_DEVICE = HRESULT (*)(IDXGIAdapter* adapter, D3D_DRIVER_TYPE art, void* software, UINT flags,
                                            const D3D_FEATURE_LEVEL* stufen, UINT stufenAnzahl, UINT sdk,
                                            ID3D11Device** geraet, D3D_FEATURE_LEVEL* stufe,
                                            ID3D11DeviceContext** kontext);
using PFN_D3DCOMPILE = HRESULT (*)(const void* quelle, std::size_t laenge, const char* name,
                                   const D3D_SHADER_MACRO* makros, ID3DInclude* einbindung, const char* einsprung,
                                   const char* ziel, UINT flags1, UINT flags2, ID3DBlob** code, ID3DBlob** fehler);

}  // namespace orvane::plattform::d3d
