// The immediate context of the Direct3D stand-in and its CPU executor of the GPU layer's one
// pipeline: a four-corner triangle strip whose corners come from the vertex index and the
// constant buffer, a textured pixel stage (Bgra, or NV12 converted with the BT.709 limited-range
// coefficients) and premultiplied source-over blending into the bound render target.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "plattform/windows/D3d11AttrappeObjekte.h"

namespace orvane::plattform::d3d::attrappe {

namespace {

// Puts neu into a binding slot and moves the references along with it. T has to be deduced the
// same way from both arguments, which is why callers either name IUnknown explicitly or cast
// nullptr to the slot's type.
template <typename T>
void Binde(T*& platz, T* neu) {
    // The new object gains its reference before the old one loses its own. Binding the same object
    // again thus goes from 1 to 2 and back to 1; in the other order the count could reach 0 and
    // the object would delete itself while still in use.
    if (neu != nullptr) neu->AddRef();
    if (platz != nullptr) platz->Release();
    platz = neu;
}

// The default, transparent black, is what Draw keeps as its colour when an NV12 draw has no second
// view bound.
struct Farbe {
    float R = 0, G = 0, B = 0, A = 0;
};

// A texel as the shader sees it: B8G8R8A8 samples as (R, G, B, A), R8 as (R, 0, 0, 1), R8G8 as
// (R, G, 0, 1).
Farbe Texel(const Textur& t, int x, int y) {
    // Clamping to the border texel lets Probe ask for x = -1 or x = Width without leaving Bytes,
    // which amounts to clamp addressing.
    x = std::clamp(x, 0, static_cast<int>(t.Desc.Width) - 1);
    y = std::clamp(y, 0, static_cast<int>(t.Desc.Height) - 1);
    // Rows follow each other without padding: texel (1, 2) of a texture 4 wide with Bpp 4 starts
    // at byte (2 * 4 + 1) * 4 = 36.
    const auto* p = t.Bytes.data() + (static_cast<std::size_t>(y) * t.Desc.Width + static_cast<std::size_t>(x)) *
                                         static_cast<std::size_t>(t.Bpp);
    switch (t.Bpp) {
        case 4: return {p[2] / 255.0f, p[1] / 255.0f, p[0] / 255.0f, p[3] / 255.0f};
        case 2: return {p[0] / 255.0f, p[1] / 255.0f, 0, 1};
        default: return {p[0] / 255.0f, 0, 0, 1};
    }
}

// Samples at normalised coordinates. Texel centres lie at half steps, hence the - 0.5: in a
// texture 4 wide, u = 0.125 gives x = 0, exactly texel 0, and u = 0.5 gives x = 1.5, halfway
// between texels 1 and 2.
Farbe Probe(const Textur& t, const Abtaster* abtaster, float u, float v) {
    const float x = u * static_cast<float>(t.Desc.Width) - 0.5f;
    const float y = v * static_cast<float>(t.Desc.Height) - 0.5f;
    // Without a sampler, or with a filter other than the linear one, the nearest texel is taken.
    // Adding 0.5 undoes the shift above, so u = 0.5 at width 4 yields texel 2.
    if (abtaster == nullptr || abtaster->Desc.Filter != D3D11_FILTER_MIN_MAG_MIP_LINEAR) {
        return Texel(t, static_cast<int>(std::floor(x + 0.5f)), static_cast<int>(std::floor(y + 0.5f)));
    }
    // A plain cast would round towards 0, which is wrong left of the first texel centre: u = 0
    // gives x = -0.5, and floor makes that x0 = -1 with fx = 0.5, while a cast would give x0 = 0
    // and a negative weight.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const Farbe a = Texel(t, x0, y0), b = Texel(t, x0 + 1, y0), c = Texel(t, x0, y0 + 1), d = Texel(t, x0 + 1, y0 + 1);
    // Weighs along x within the upper pair (p, q) and the lower pair (r, s), then along y between
    // the two rows; the four weights add up to 1.
    auto mix = [&](float p, float q, float r, float s) {
        return (p * (1 - fx) + q * fx) * (1 - fy) + (r * (1 - fx) + s * fx) * fy;
    };
    return {mix(a.R, b.R, c.R, d.R), mix(a.G, b.G, c.G, d.G), mix(a.B, b.B, c.B, d.B), mix(a.A, b.A, c.A, d.A)};
}

// Clamping comes first so that a value outside 0 to 1 cannot wrap around in the 8-bit cast. Halves
// round up: 0.5 becomes 127.5 and then 128.
std::uint8_t Byte(float wert) { return static_cast<std::uint8_t>(std::lround(std::clamp(wert, 0.0f, 1.0f) * 255)); }

}  // namespace

Kontext::~Kontext() {
    Binde<IUnknown>(vs_, nullptr);
    Binde<IUnknown>(ps_, nullptr);
    Binde(vsKonstanten_, static_cast<Puffer*>(nullptr));
    Binde(psKonstanten_, static_cast<Puffer*>(nullptr));
    for (auto& s : sichten_) Binde(s, static_cast<SrvSicht*>(nullptr));
    for (auto& a : abtaster_) Binde(a, static_cast<Abtaster*>(nullptr));
    Binde(ziel_, static_cast<RtvSicht*>(nullptr));
    Binde(mischung_, static_cast<Mischung*>(nullptr));
    Binde<IUnknown>(raster_, nullptr);
}

void Kontext::VSSetConstantBuffers(UINT start, UINT anzahl, ID3D11Buffer* const* puffer) {
    attrappe_.Rufe("VSSetConstantBuffers(" + std::to_string(start) + ", " + std::to_string(anzahl) + ", " +
                   Name(anzahl > 0 && puffer ? puffer[0] : nullptr) + ")");
    // Slot 0 is the one slot kept, though calls for other slots are recorded too. A null entry in
    // the array unbinds the buffer, while a null array leaves the binding as it was.
    if (start == 0 && anzahl >= 1 && puffer != nullptr) Binde(vsKonstanten_, dynamic_cast<Puffer*>(puffer[0]));
}

void Kontext::PSSetShaderResources(UINT start, UINT anzahl, ID3D11ShaderResourceView* const* sichten) {
    std::string text = "PSSetShaderResources(" + std::to_string(start) + ", " + std::to_string(anzahl);
    for (UINT i = 0; i < anzahl && sichten != nullptr; ++i) text += ", " + Name(sichten[i]);
    attrappe_.Rufe(text + ")");
    // The record above names each view passed, but binding stops at the end of the slot array:
    // with start = 1 and anzahl = 2, the first view goes to slot 1 and the second is ignored.
    for (UINT i = 0; i < anzahl && sichten != nullptr && start + i < sichten_.size(); ++i) {
        Binde(sichten_[start + i], dynamic_cast<SrvSicht*>(sichten[i]));
    }
}

void Kontext::PSSetShader(ID3D11PixelShader* shader, ID3D11ClassInstance* const* instanzen, UINT anzahl) {
    attrappe_.Rufe("PSSetShader(" + Name(shader) + ", " + (instanzen ? "1" : "0") + ", " + std::to_string(anzahl) +
                   ")");
    // IUnknown is named explicitly because the slot and the argument have different pointer types.
    // Draw just asks whether a shader is bound, so the concrete type need not be kept.
    Binde<IUnknown>(ps_, shader);
}

void Kontext::PSSetSamplers(UINT start, UINT anzahl, ID3D11SamplerState* const* abtaster) {
    std::string text = "PSSetSamplers(" + std::to_string(start) + ", " + std::to_string(anzahl);
    for (UINT i = 0; i < anzahl && abtaster != nullptr; ++i) text += ", " + Name(abtaster[i]);
    attrappe_.Rufe(text + ")");
    // Same slot rule as for the shader resources. An unbound sampler slot is valid and makes Probe
    // take the nearest texel.
    for (UINT i = 0; i < anzahl && abtaster != nullptr && start + i < abtaster_.size(); ++i) {
        Binde(abtaster_[start + i], dynamic_cast<Abtaster*>(abtaster[i]));
    }
}

void Kontext::VSSetShader(ID3D11VertexShader* shader, ID3D11ClassInstance* const* instanzen, UINT anzahl) {
    attrappe_.Rufe("VSSetShader(" + Name(shader) + ", " + (instanzen ? "1" : "0") + ", " + std::to_string(anzahl) +
                   ")");
    Binde<IUnknown>(vs_, shader);
}

void Kontext::PSSetConstantBuffers(UINT start, UINT anzahl, ID3D11Buffer* const* puffer) {
    attrappe_.Rufe("PSSetConstantBuffers(" + std::to_string(start) + ", " + std::to_string(anzahl) + ", " +
                   Name(anzahl > 0 && puffer ? puffer[0] : nullptr) + ")");
    if (start == 0 && anzahl >= 1 && puffer != nullptr) Binde(psKonstanten_, dynamic_cast<Puffer*>(puffer[0]));
}

// Recorded but not kept, since Draw reads no vertex data that a layout could describe.
void Kontext::IASetInputLayout(ID3D11InputLayout* layout) { attrappe_.Rufe("IASetInputLayout(" + Name(layout) + ")"); }

void Kontext::IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topologie) {
    attrappe_.Rufe("IASetPrimitiveTopology(" + std::to_string(topologie) + ")");
    topologie_ = topologie;
}

void Kontext::OMSetRenderTargets(UINT anzahl, ID3D11RenderTargetView* const* sichten, ID3D11DepthStencilView* tiefe) {
    attrappe_.Rufe("OMSetRenderTargets(" + std::to_string(anzahl) + ", " +
                   Name(anzahl > 0 && sichten ? sichten[0] : nullptr) + ", " + Name(tiefe) + ")");
    // Unlike the setters for slots, a count of 0 or a null array unbinds here, after which Draw
    // draws nothing. The depth view appears in the record and has no other effect.
    Binde(ziel_, anzahl > 0 && sichten != nullptr ? dynamic_cast<RtvSicht*>(sichten[0]) : nullptr);
}

void Kontext::OMSetBlendState(ID3D11BlendState* zustand, const FLOAT faktor[4], UINT maske) {
    char text[64];
    // The factor is recorded as present or absent and the mask in hexadecimal. Neither reaches
    // Draw, which looks at the blend state alone.
    std::snprintf(text, sizeof text, ", %s, 0x%X)", faktor ? "1" : "0", maske);
    attrappe_.Rufe("OMSetBlendState(" + Name(zustand) + text);
    Binde(mischung_, dynamic_cast<Mischung*>(zustand));
}

void Kontext::RSSetState(ID3D11RasterizerState* zustand) {
    attrappe_.Rufe("RSSetState(" + Name(zustand) + ")");
    Binde<IUnknown>(raster_, zustand);
}

void Kontext::RSSetViewports(UINT anzahl, const D3D11_VIEWPORT* ansichten) {
    std::string text = "RSSetViewports(" + std::to_string(anzahl);
    // The first viewport is the one recorded with its numbers and kept. A call without viewports
    // leaves the earlier one in force.
    if (anzahl > 0 && ansichten != nullptr) {
        char zahlen[96];
        std::snprintf(zahlen, sizeof zahlen, ", %g, %g, %g, %g, %g, %g", ansichten[0].TopLeftX, ansichten[0].TopLeftY,
                      ansichten[0].Width, ansichten[0].Height, ansichten[0].MinDepth, ansichten[0].MaxDepth);
        text += zahlen;
        ansicht_ = ansichten[0];
    }
    attrappe_.Rufe(text + ")");
}

void Kontext::CopyResource(ID3D11Resource* ziel, ID3D11Resource* quelle) {
    attrappe_.Rufe("CopyResource(" + Name(ziel) + ", " + Name(quelle) + ")");
    auto* nach = dynamic_cast<Textur*>(ziel);
    auto* von = dynamic_cast<Textur*>(quelle);
    // The runtime drops a copy between resources of different size or format without a word.
    if (nach == nullptr || von == nullptr || nach == von || nach->Bytes.size() != von->Bytes.size() ||
        nach->Desc.Format != von->Desc.Format || nach->Desc.Width != von->Desc.Width) {
        return;
    }
    nach->Bytes = von->Bytes;
}

void Kontext::UpdateSubresource(ID3D11Resource* ziel, UINT teil, const D3D11_BOX* kasten, const void* daten,
                                UINT zeilenabstand, UINT tiefenabstand) {
    std::string text = "UpdateSubresource(" + Name(ziel) + ", " + std::to_string(teil) + ", ";
    if (kasten != nullptr) {
        text += std::to_string(kasten->left) + " " + std::to_string(kasten->top) + " " + std::to_string(kasten->front) +
                " " + std::to_string(kasten->right) + " " + std::to_string(kasten->bottom) + " " +
                std::to_string(kasten->back);
    } else {
        text += "0";
    }
    attrappe_.Rufe(text + ", " + std::to_string(zeilenabstand) + ", " + std::to_string(tiefenabstand) + ")");
    // Subresource 0 is the one that holds pixels here; an update of another, or one without data,
    // ends after being recorded.
    if (daten == nullptr || teil != 0) return;
    const auto* quelle = static_cast<const std::uint8_t*>(daten);
    if (auto* puffer = dynamic_cast<Puffer*>(ziel)) {
        // A buffer is replaced as a whole, so daten must supply at least Bytes.size() bytes; the
        // row pitch plays no part. An update of a buffer with a box changes nothing.
        if (kasten == nullptr) std::memcpy(puffer->Bytes.data(), quelle, puffer->Bytes.size());
        return;
    }
    auto* textur = dynamic_cast<Textur*>(ziel);
    if (textur == nullptr) return;
    // Without a box the whole texture is meant. The front and back of a given box are recorded but
    // not consulted.
    D3D11_BOX k{0, 0, 0, textur->Desc.Width, textur->Desc.Height, 1};
    if (kasten != nullptr) k = *kasten;
    // A box that reaches outside the resource is dropped, as by the runtime.
    if (k.right > textur->Desc.Width || k.bottom > textur->Desc.Height || k.left >= k.right || k.top >= k.bottom) {
        return;
    }
    // Bytes to copy per row. For a box from left 2 to right 5 and top 1 in a Bgra texture 10 wide,
    // this is 12; the first row lands at byte (1 * 10 + 2) * 4 = 48 and the next one 40 bytes
    // further. The source starts at the box's own corner and advances by zeilenabstand, which may
    // exceed 12 when its rows are padded.
    const std::size_t zeile = static_cast<std::size_t>(k.right - k.left) * static_cast<std::size_t>(textur->Bpp);
    for (UINT y = k.top; y < k.bottom; ++y) {
        std::memcpy(textur->Bytes.data() +
                        (static_cast<std::size_t>(y) * textur->Desc.Width + k.left) * static_cast<std::size_t>(textur->Bpp),
                    quelle + static_cast<std::size_t>(y - k.top) * zeilenabstand, zeile);
    }
}

void Kontext::ClearRenderTargetView(ID3D11RenderTargetView* sicht, const FLOAT farbe[4]) {
    char text[96];
    // farbe is read before the view is examined, so it must point to four floats even if the view
    // turns out to be null.
    std::snprintf(text, sizeof text, ", %g, %g, %g, %g)", farbe[0], farbe[1], farbe[2], farbe[3]);
    attrappe_.Rufe("ClearRenderTargetView(" + Name(sicht) + text);
    auto* rtv = dynamic_cast<RtvSicht*>(sicht);
    if (rtv == nullptr) return;
    auto& bytes = rtv->Bild->Bytes;
    // The colour arrives as R, G, B, A and is stored as B, G, R, A. The fill covers the whole
    // texture, whatever the viewport.
    const std::uint8_t wert[4] = {Byte(farbe[2]), Byte(farbe[1]), Byte(farbe[0]), Byte(farbe[3])};
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) std::memcpy(bytes.data() + i, wert, 4);
}

void Kontext::Draw(UINT ecken, UINT erste) {
    // Recorded before the conditions are checked, so a draw that has no effect still shows up
    // among the calls.
    attrappe_.Rufe("Draw(" + std::to_string(ecken) + ", " + std::to_string(erste) + ")");
    // Only the pipeline of the GPU layer is executed: anything else draws nothing.
    if (ecken != 4 || erste != 0 || topologie_ != D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP || vs_ == nullptr ||
        ps_ == nullptr || vsKonstanten_ == nullptr || psKonstanten_ == nullptr || ziel_ == nullptr ||
        sichten_[0] == nullptr || vsKonstanten_->Bytes.size() < 64) {
        return;
    }
    // Sixteen floats, hence the 64 bytes demanded above. As used below, 0 to 3 are two opposite
    // corners in clip coordinates, 4 to 7 the texture coordinates at those corners, 8 a factor on
    // the colour and 9 the choice of NV12.
    float w[16];
    std::memcpy(w, vsKonstanten_->Bytes.data(), sizeof w);
    auto& bild = *ziel_->Bild;
    const int breite = static_cast<int>(bild.Desc.Width);
    const int hoehe = static_cast<int>(bild.Desc.Height);
    // Until a viewport with a positive size is set, the size of the target stands in for it.
    const float vb = ansicht_.Width > 0 ? ansicht_.Width : static_cast<float>(breite);
    const float vh = ansicht_.Height > 0 ? ansicht_.Height : static_cast<float>(hoehe);
    const bool nv12 = w[9] >= 0.5f;
    const Textur& t0 = *sichten_[0]->Bild;
    const Textur* t1 = sichten_[1] != nullptr ? sichten_[1]->Bild : nullptr;
    // Draw takes one thing from the blend state, whether blending is enabled; the formula itself
    // is fixed below.
    const bool mischen = mischung_ != nullptr && mischung_->Desc.RenderTarget[0].BlendEnable != 0;
    for (int py = 0; py < hoehe; ++py) {
        for (int px = 0; px < breite; ++px) {
            // Clip coordinates of the pixel centre, y up.
            const float cx = (static_cast<float>(px) + 0.5f - ansicht_.TopLeftX) / vb * 2 - 1;
            const float cy = 1 - (static_cast<float>(py) + 0.5f - ansicht_.TopLeftY) / vh * 2;
            // A quad without width or height covers nothing, and going on would divide by 0.
            if (w[2] == w[0] || w[3] == w[1]) return;
            // Position within the quad, 0 at the first corner and 1 at the opposite one, also when
            // the corners run backwards. With corners -1 and 1 on a target 4 wide, pixel 0 has cx
            // = -0.75 and ex = 0.125.
            const float ex = (cx - w[0]) / (w[2] - w[0]);
            const float ey = (cy - w[1]) / (w[3] - w[1]);
            // The upper bound is exclusive, so a pixel centre on the edge shared by two adjoining
            // quads is not drawn by both. Written as a negated test, it also skips a NaN.
            if (!(ex >= 0 && ex < 1 && ey >= 0 && ey < 1)) continue;
            const float u = w[4] + (w[6] - w[4]) * ex;
            const float v = w[5] + (w[7] - w[5]) * ey;
            Farbe f;
            if (!nv12) {
                f = Probe(t0, abtaster_[0], u, v);
            } else if (t1 != nullptr) {
                // Integer coefficients scaled by 256, applied to 8-bit values. Y = 235 with
                // neutral chroma 128 gives 298 * 219 = 65262, divided by 65280 about 0.9997, which
                // is stored as 255; Y = 16 gives 0.
                const float y = 298 * (Probe(t0, abtaster_[0], u, v).R * 255 - 16);
                const Farbe c = Probe(*t1, abtaster_[1], u, v);
                const float cb = c.R * 255 - 128;
                const float cr = c.G * 255 - 128;
                f = {std::clamp((y + 459 * cr) / (256 * 255.0f), 0.0f, 1.0f),
                     std::clamp((y - 55 * cb - 136 * cr) / (256 * 255.0f), 0.0f, 1.0f),
                     std::clamp((y + 541 * cb) / (256 * 255.0f), 0.0f, 1.0f), 1};
            }
            // The factor applies to alpha as well, which keeps the colour premultiplied.
            f = {f.R * w[8], f.G * w[8], f.B * w[8], f.A * w[8]};
            auto* p = bild.Bytes.data() + (static_cast<std::size_t>(py) * bild.Desc.Width + static_cast<std::size_t>(px)) * 4;
            // The share of the old pixel that remains. Half-opaque white, 0.5 in all channels,
            // over a stored 255 gives 0.5 + 1 * 0.5 = 1, again 255. Without blending the share is
            // 0 and the pixel is replaced.
            const float rest = mischen ? 1 - f.A : 0;
            p[0] = Byte(f.B + p[0] / 255.0f * rest);
            p[1] = Byte(f.G + p[1] / 255.0f * rest);
            p[2] = Byte(f.R + p[2] / 255.0f * rest);
            p[3] = Byte(f.A + p[3] / 255.0f * rest);
        }
    }
}

}  // namespace orvane::plattform::d3d::attrappe
