// Reconstruction of a finished JPEG frame: dequantisation, inverse DCT into the sample planes,
// upsampling and the colour rules of the Adobe transform and the component identifiers.

#include <algorithm>
#include <string>

#include "bilder/jpeg/JpegFrame.h"
#include "bilder/jpeg/JpegIdct.h"
#include "bilder/jpeg/JpegTabellen.h"
#include "bilder/jpeg/JpegUpsampler.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::jpeg {

namespace {

// ITU-T T.871 in 16.16 fixed point, one set per precision.
struct FarbTafeln {
    std::vector<std::int32_t> CrR, CbB, CrG, CbG;
    std::int32_t Maximum;

    explicit FarbTafeln(int precision) {
        const std::int32_t n = std::int32_t{1} << precision;
        const std::int32_t c = n / 2;
        Maximum = n - 1;
        for (std::int32_t i = 0; i < n; ++i) {
            CrR.push_back((91881 * (i - c) + 32768) >> 16);
            CbB.push_back((116130 * (i - c) + 32768) >> 16);
            CrG.push_back(-46802 * (i - c));
            CbG.push_back(-22554 * (i - c) + 32768);
        }
    }

    void Wandle(std::int32_t y, std::int32_t cb, std::int32_t cr, std::int32_t* rgb) const {
        const auto b = static_cast<std::size_t>(cb), r = static_cast<std::size_t>(cr);
        rgb[0] = std::clamp(y + CrR[r], 0, Maximum);
        rgb[1] = std::clamp(y + ((CbG[b] + CrG[r]) >> 16), 0, Maximum);
        rgb[2] = std::clamp(y + CbB[b], 0, Maximum);
    }
};

const FarbTafeln& Tafeln(int precision) {
    static const FarbTafeln acht(8);
    if (precision == 8) return acht;
    static const FarbTafeln zwoelf(12);
    return zwoelf;
}

template <typename T>
DecodedImage Baue(const std::vector<JpegComponent>& komponenten, std::int32_t breite, std::int32_t hoehe,
                  std::int32_t maxH, std::int32_t maxV, std::int32_t adobe, int precision,
                  std::vector<T> JpegComponent::*ebene) {
    std::vector<std::vector<T>> planes;
    for (const JpegComponent& c : komponenten)
        planes.push_back(JpegUpsampler::Upsample<T>(c.*ebene, c.Stride, c.Width, c.Height, maxH / c.H, maxV / c.V,
                                                    breite, hoehe));
    const std::size_t n = komponenten.size();
    const std::size_t pixel = static_cast<std::size_t>(breite) * static_cast<std::size_t>(hoehe);
    auto bytes = std::make_shared<plattform::Bytes>(pixel * n);
    std::uint8_t* aus = bytes->data();
    const int shift = precision - 8;
    const FarbTafeln& tafeln = Tafeln(precision);
    const std::int32_t maximum = tafeln.Maximum;
    JpegColorSpace raum = JpegColorSpace::Gray;
    if (n == 1) {
        for (std::size_t i = 0; i < pixel; ++i) aus[i] = static_cast<std::uint8_t>(planes[0][i] >> shift);
    } else if (n == 3) {
        raum = JpegColorSpace::Rgb;
        const bool roh = adobe == 0 || (adobe == -1 && komponenten[0].Id == 'R' && komponenten[1].Id == 'G' &&
                                        komponenten[2].Id == 'B');
        const T* y = planes[0].data();
        const T* cb = planes[1].data();
        const T* cr = planes[2].data();
        if (roh) {
            for (std::size_t i = 0; i < pixel; ++i) {
                aus[3 * i] = static_cast<std::uint8_t>(y[i] >> shift);
                aus[3 * i + 1] = static_cast<std::uint8_t>(cb[i] >> shift);
                aus[3 * i + 2] = static_cast<std::uint8_t>(cr[i] >> shift);
            }
        } else {
            const std::int32_t* crR = tafeln.CrR.data();
            const std::int32_t* cbB = tafeln.CbB.data();
            const std::int32_t* crG = tafeln.CrG.data();
            const std::int32_t* cbG = tafeln.CbG.data();
            for (std::size_t i = 0; i < pixel; ++i) {
                const std::int32_t l = y[i];
                aus[3 * i] = static_cast<std::uint8_t>(std::clamp(l + crR[cr[i]], 0, maximum) >> shift);
                aus[3 * i + 1] =
                    static_cast<std::uint8_t>(std::clamp(l + ((cbG[cb[i]] + crG[cr[i]]) >> 16), 0, maximum) >> shift);
                aus[3 * i + 2] = static_cast<std::uint8_t>(std::clamp(l + cbB[cb[i]], 0, maximum) >> shift);
            }
        }
    } else {
        raum = JpegColorSpace::Cmyk;
        std::int32_t v[4];
        for (std::size_t i = 0; i < pixel; ++i) {
            for (std::size_t k = 0; k < 4; ++k) v[k] = planes[k][i];
            if (adobe == 2) {
                tafeln.Wandle(v[0], v[1], v[2], v);
                v[3] = maximum - v[3];
            } else if (adobe >= 0) {
                for (std::size_t k = 0; k < 4; ++k) v[k] = maximum - v[k];
            }
            for (std::size_t k = 0; k < 4; ++k) aus[4 * i + k] = static_cast<std::uint8_t>(v[k] >> shift);
        }
    }
    return DecodedImage(breite, hoehe, raum, std::move(bytes));
}

}  // namespace

std::uint32_t JpegFrame::YCbCrToRgb(std::int32_t y, std::int32_t cb, std::int32_t cr) {
    std::int32_t rgb[3];
    Tafeln(8).Wandle(y & 0xFF, cb & 0xFF, cr & 0xFF, rgb);
    return static_cast<std::uint32_t>(rgb[0]) | static_cast<std::uint32_t>(rgb[1]) << 8 |
           static_cast<std::uint32_t>(rgb[2]) << 16;
}

void JpegFrame::Finish(const QuantSlots& tables) {
    for (const JpegComponent& c : components_)
        if (c.ScanCount == 0)
            throw plattform::NichtUnterstuetzt(
                "Die Komponente " + std::to_string(c.Id) +
                " wird von keinem Scan uebertragen \u2014 das Bild waere flaechig falsch eingefaerbt. Es muss "
                "unveraendert weiterverwendet werden.");
    PrepareComponents();
    for (JpegComponent& c : components_) {
        const auto& tafel = tables[static_cast<std::size_t>(c.Tq)];
        if (!tafel) throw plattform::UngueltigeDaten("Die Quantisierungstabelle " + std::to_string(c.Tq) + " fehlt.");
        if (gestreamt_) continue;
        for (std::int32_t by = 0; by < c.PaddedBlockRows; ++by)
            RekonstruiereBlockzeile(c, by,
                                    c.Coefficients.data() + static_cast<std::size_t>(by) *
                                                                static_cast<std::size_t>(c.PaddedBlocksPerLine) * 64,
                                    *tafel, false);
    }
}

void JpegFrame::RekonstruiereBlockzeile(JpegComponent& c, std::int32_t by, std::int32_t* koeff,
                                         const std::array<std::int32_t, 64>& tafel, bool leeren) const {
    std::array<std::int32_t, 64> natuerlich;
    std::array<std::int32_t, 64> roh;
    const std::size_t stride = static_cast<std::size_t>(c.Stride);
    for (std::int32_t bx = 0; bx < c.PaddedBlocksPerLine; ++bx, koeff += 64) {
        // The product wraps in 32 bits rather than overflow; the IDCT's masked table keeps
        // whatever comes out inside the sample range.
        for (std::size_t k = 0; k < 64; ++k)
            natuerlich[Zickzack[k]] =
                static_cast<std::int32_t>(static_cast<std::uint32_t>(koeff[k]) * static_cast<std::uint32_t>(tafel[k]));
        if (leeren) std::fill_n(koeff, 64, 0);
        const std::size_t basis = static_cast<std::size_t>(by) * 8 * stride + static_cast<std::size_t>(bx) * 8;
        if (precision_ == 8) {
            JpegIdct::Transform8(natuerlich.data(), c.Samples8.data() + basis, stride);
        } else {
            JpegIdct::TransformRoh(natuerlich, roh, precision_);
            for (std::size_t y = 0; y < 8; ++y)
                for (std::size_t x = 0; x < 8; ++x)
                    c.Samples16[basis + y * stride + x] = static_cast<std::uint16_t>(roh[8 * y + x]);
        }
    }
}

DecodedImage JpegFrame::ToImage() const {
    if (precision_ == 8)
        return Baue<std::uint8_t>(components_, width_, height_, maxH_, maxV_, adobeTransform_, 8,
                                  &JpegComponent::Samples8);
    return Baue<std::uint16_t>(components_, width_, height_, maxH_, maxV_, adobeTransform_, precision_,
                               &JpegComponent::Samples16);
}

}  // namespace orvane::bilder::jpeg
