// The pipeline objects of the Direct3D 11 device, made once at opening.
#include <string>

#include "ui/gpu/GpuException.h"
#include "ui/gpu/d3d11/D3d11Geraet.h"

namespace orvane::ui::gpu {

using namespace plattform::d3d;

namespace {

// The corners come from the vertex index, so there is no vertex or index buffer. A
// B8G8R8A8_UNORM texture samples as red, green, blue, alpha: no swap. NV12 is converted with the
// ITU-R BT.709 limited-range coefficients in 8-bit fixed point, as in the other backends.
constexpr std::string_view Quelle = R"(cbuffer Werte : register(b0) {
    float4 ziel;
    float4 quelle;
    float4 werte;
    float4 reserve;
};
Texture2D t0 : register(t0);
Texture2D t1 : register(t1);
SamplerState linear0 : register(s0);
SamplerState naechst : register(s1);
struct VA {
    float4 ort : SV_Position;
    float2 uv : TEXCOORD0;
};
VA vs(uint i : SV_VertexID) {
    float2 e = float2(i & 1, i >> 1);
    VA a;
    a.ort = float4(lerp(ziel.xy, ziel.zw, e), 0, 1);
    a.uv = lerp(quelle.xy, quelle.zw, e);
    return a;
}
float4 ps(VA a) : SV_Target {
    if (werte.y < 0.5) {
        return t0.Sample(linear0, a.uv) * werte.x;
    }
    float y = 298 * (t0.Sample(linear0, a.uv).r * 255 - 16);
    float2 c = t1.Sample(naechst, a.uv).rg * 255 - 128;
    float3 rgb = saturate(float3(y + 459 * c.y, y - 55 * c.x - 136 * c.y, y + 541 * c.x) / (256.0 * 255.0));
    return float4(rgb, 1) * werte.x;
}
)";

}  // namespace

// The view refers to a string literal, so it stays valid for the whole run. In the NV12 branch
// with neutral chroma (128), luma 16 gives 0 and luma 235 gives 298 * 219 = 65262, which divided
// by 256 * 255 = 65280 is about 0.9997. Values beyond that range are cut by saturate.
std::string_view D3d11Geraet::Hlsl() { return Quelle; }

// Compiles one entry point of Quelle and hands the bytecode, its length and an output pointer to
// erzeuge, so one body serves both shader types. The caller owns the returned reference.
template <typename T, typename Erzeuge>
T* D3d11Geraet::Shader(const char* einsprung, const char* ziel, Erzeuge erzeuge) {
    ID3DBlob* code = nullptr;
    ID3DBlob* fehler = nullptr;
    const HRESULT hr = com_.D3DCompile(Quelle.data(), Quelle.size(), nullptr, nullptr, nullptr, einsprung, ziel,
                                       D3DCOMPILE_OPTIMIZATION_LEVEL3, 0, &code, &fehler);
    if (FAILED(hr)) {
        std::string text;
        // The message is copied before its blob is released; without a blob the exception carries
        // just the entry point's name.
        if (fehler != nullptr) {
            text.assign(static_cast<const char*>(fehler->GetBufferPointer()), fehler->GetBufferSize());
            while (!text.empty() && text.back() == '\0') text.pop_back();
        }
        Com::Frei(fehler);
        Com::Frei(code);
        throw GpuException("HLSL " + std::string(einsprung) + ": " + text);
    }
    // A successful compile can still return a blob with warnings.
    Com::Frei(fehler);
    T* shader = nullptr;
    const HRESULT erzeugt = erzeuge(code->GetBufferPointer(), code->GetBufferSize(), &shader);
    // The bytecode is released before the result is checked, since Pruefe may throw and would
    // leave it behind.
    Com::Frei(code);
    Com::Pruefe(erzeugt, "CreateShader");
    return shader;
}

ID3D11SamplerState* D3d11Geraet::Abtaster(D3D11_FILTER filter) {
    D3D11_SAMPLER_DESC desc{};
    desc.Filter = filter;
    // Clamping keeps linear filtering at the border from blending in texels of the opposite edge.
    desc.AddressU = desc.AddressV = desc.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
    desc.MipLODBias = 0;
    desc.MaxAnisotropy = 1;
    desc.ComparisonFunc = D3D11_COMPARISON_NEVER;
    desc.MinLOD = 0;
    desc.MaxLOD = D3D11_FLOAT32_MAX;
    ID3D11SamplerState* abtaster = nullptr;
    Com::Pruefe(geraet_->CreateSamplerState(&desc, &abtaster), "CreateSamplerState");
    return abtaster;
}

// Each object goes straight into its member, so if a later step throws, the Dispose call in Oeffne
// finds and releases those already made.
void D3d11Geraet::Baue() {
    vs_ = Shader<ID3D11VertexShader>("vs", "vs_4_0", [this](const void* c, std::size_t n, ID3D11VertexShader** s) {
        return geraet_->CreateVertexShader(c, n, nullptr, s);
    });
    ps_ = Shader<ID3D11PixelShader>("ps", "ps_4_0", [this](const void* c, std::size_t n, ID3D11PixelShader** s) {
        return geraet_->CreatePixelShader(c, n, nullptr, s);
    });
    D3D11_BUFFER_DESC puffer{};
    // Four float4 of 16 bytes each; Direct3D 11 requires a multiple of 16 for constant buffers.
    puffer.ByteWidth = 64;
    puffer.Usage = D3D11_USAGE_DEFAULT;
    puffer.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
    Com::Pruefe(geraet_->CreateBuffer(&puffer, nullptr, &konstanten_), "CreateBuffer");
    D3D11_BLEND_DESC mischung{};
    auto& ziel = mischung.RenderTarget[0];
    ziel.BlendEnable = 1;
    // Colour already contains alpha, hence the factor one. White at half opacity is (0.5, 0.5,
    // 0.5, 0.5); over opaque black it gives 0.5 + 0 * 0.5 = 0.5 per colour and 0.5 + 1 * 0.5 = 1
    // for alpha.
    ziel.SrcBlend = D3D11_BLEND_ONE;
    ziel.DestBlend = D3D11_BLEND_INV_SRC_ALPHA;
    ziel.BlendOp = D3D11_BLEND_OP_ADD;
    ziel.SrcBlendAlpha = D3D11_BLEND_ONE;
    ziel.DestBlendAlpha = D3D11_BLEND_INV_SRC_ALPHA;
    ziel.BlendOpAlpha = D3D11_BLEND_OP_ADD;
    ziel.RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
    Com::Pruefe(geraet_->CreateBlendState(&mischung, &mischung_), "CreateBlendState");
    D3D11_RASTERIZER_DESC raster{};
    raster.FillMode = D3D11_FILL_SOLID;
    // The winding of the strip depends on how the corners in ziel are ordered; without culling it
    // is drawn either way.
    raster.CullMode = D3D11_CULL_NONE;
    raster.DepthClipEnable = 1;
    Com::Pruefe(geraet_->CreateRasterizerState(&raster, &raster_), "CreateRasterizerState");
    linear_ = Abtaster(D3D11_FILTER_MIN_MAG_MIP_LINEAR);
    punkt_ = Abtaster(D3D11_FILTER_MIN_MAG_MIP_POINT);
}

}  // namespace orvane::ui::gpu
