// Reconstruction of a finished JPEG frame: dequantisation, inverse DCT into the sample planes,
// upsampling and the colour rules of the Adobe transform and the component identifiers.

#include <algorithm>
#include <string>

#include "bilder/jpeg/JpegFrame.h"
#include "bilder/jpeg/JpegFarbTafeln.h"
#include "bilder/jpeg/JpegIdct.h"
#include "bilder/jpeg/JpegTabellen.h"
#include "bilder/jpeg/JpegUpsampler.h"
#include "bilder/jpeg/JpegVektor.h"
#include "bilder/jpeg/JpegZweiZwei.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::jpeg {

namespace {

// Counts other than 1 and 3 fall through to Cmyk, which is right only because a frame has 1, 3 or
// 4 components.
JpegColorSpace Farbraum(std::size_t komponenten) {
    return komponenten == 1 ? JpegColorSpace::Gray : komponenten == 3 ? JpegColorSpace::Rgb : JpegColorSpace::Cmyk;
}

}  // namespace

// Turns the sample planes into output rows one at a time: upsampling each component's line and
// the colour rules right away, so no full-size plane is ever built.
template <typename T>
class JpegFrame::Zeilenwandler {
public:
    // The converter keeps a reference to the frame and the bare output pointer, so both must stay
    // where they are while it lives. `ebene` selects the 8-bit or the 16-bit sample plane, and T
    // has to match it.
    Zeilenwandler(const JpegFrame& f, JpegComponent::Speicher<T> JpegComponent::*ebene, std::uint8_t* aus)
        : f_(f), ebene_(ebene), aus_(aus), tafeln_(JpegFarbTafeln::Fuer(f.precision_)) {
        const auto& k = f.components_;
        // One work row per component, as long as its upsampled line plus two spare entries: 9
        // samples with a horizontal factor of 2 give 9 * 2 + 2 = 20.
        for (const JpegComponent& c : k)
            zeilen_.emplace_back(static_cast<std::size_t>(c.Width) * static_cast<std::size_t>(f.maxH_ / c.H) + 2);
        zeiger_.resize(k.size());
        // Three components pass through unconverted if the Adobe transform is 0, or if it is -1
        // and the identifiers spell R, G, B. Every other three-component frame is taken as YCbCr.
        roh_ = k.size() == 3 && (f.adobeTransform_ == 0 ||
                                 (f.adobeTransform_ == -1 && k[0].Id == 'R' && k[1].Id == 'G' && k[2].Id == 'B'));
        auto halb = [&](const JpegComponent& c) {
            return f.maxH_ / c.H == 2 && f.maxV_ / c.V == 2 && JpegUpsampler::Dreieck(c.Width, 2, 2);
        };
        // The one-pass route reads luma line y directly, so luma must have full resolution in both
        // directions. It also passes a single chroma width for both chroma planes, hence the
        // comparison of k[1] and k[2].
        zweiZwei_ = sizeof(T) == 1 && k.size() == 3 && !roh_ && k[0].H == f.maxH_ && k[0].V == f.maxV_ &&
                    halb(k[1]) && halb(k[2]) && k[1].Width == k[2].Width;
    }

    // The last line of component i that output row y reads.
    std::int32_t Braucht(std::size_t i, std::int32_t y) const {
        const JpegComponent& c = f_.components_[i];
        return std::min(JpegUpsampler::LetzteQuellzeile(c.Width, f_.maxH_ / c.H, f_.maxV_ / c.V, y), c.Height - 1);
    }

    // Writes output row y at its own offset, so rows do not build on each other. The source lines
    // named by Braucht must already be in the planes. The work rows are overwritten on each call,
    // so one converter serves one row at a time.
    void Wandle(std::int32_t y) {
        const auto& k = f_.components_;
        const std::size_t n = k.size();
        if constexpr (sizeof(T) == 1)
            if (zweiZwei_) return WandleZweiZwei(y);
        for (std::size_t i = 0; i < n; ++i) {
            const JpegComponent& c = k[i];
            // The loops below read through the returned pointer, not through zeilen_[i], so the
            // pointer has to be stored anew for each row.
            zeiger_[i] = JpegUpsampler::Zeile<T>((c.*ebene_).data(), c.Stride, c.Width, c.Height, f_.maxH_ / c.H,
                                                 f_.maxV_ / c.V, y, zeilen_[i].data(), c.Ringzeilen);
        }
        const auto breite = static_cast<std::size_t>(f_.width_);
        std::uint8_t* aus = aus_ + static_cast<std::size_t>(y) * breite * n;
        // Brings samples to 8 bits by dropping the low ones: at precision 12 the shift is 4 and
        // 4095 becomes 255; at precision 8 it is 0.
        const int shift = f_.precision_ - 8;
        const std::int32_t maximum = tafeln_.Maximum;
        if (n == 1) {
            const T* g = zeiger_[0];
            for (std::size_t i = 0; i < breite; ++i) aus[i] = static_cast<std::uint8_t>(g[i] >> shift);
        } else if (n == 3) {
            const T* l = zeiger_[0];
            const T* cb = zeiger_[1];
            const T* cr = zeiger_[2];
            if (roh_) {
                for (std::size_t i = 0; i < breite; ++i) {
                    aus[3 * i] = static_cast<std::uint8_t>(l[i] >> shift);
                    aus[3 * i + 1] = static_cast<std::uint8_t>(cb[i] >> shift);
                    aus[3 * i + 2] = static_cast<std::uint8_t>(cr[i] >> shift);
                }
                return;
            }
            const std::int32_t* crR = tafeln_.CrR.data();
            const std::int32_t* cbB = tafeln_.CbB.data();
            const std::int32_t* crG = tafeln_.CrG.data();
            const std::int32_t* cbG = tafeln_.CbG.data();
            if constexpr (sizeof(T) == 1) {
                // 8-bit samples are finished here; the loop after this branch serves only the
                // 16-bit planes.
                const JpegFarbTafeln::Acht acht(tafeln_);
                for (std::size_t i = 0; i < breite; ++i) acht.Pixel(l[i], cb[i], cr[i], aus + 3 * i);
                return;
            }
            for (std::size_t i = 0; i < breite; ++i) {
                const std::int32_t y0 = l[i];
                // Clamping comes before the shift, on the scale of the frame's precision. At 12
                // bits a sum of 4200 is cut to 4095 and gives 255; unclamped, 4200 >> 4 = 262
                // would wrap to 6 in the byte.
                aus[3 * i] = static_cast<std::uint8_t>(std::clamp(y0 + crR[cr[i]], 0, maximum) >> shift);
                // The two green shares carry 16 fraction bits and are added before the shift, so
                // rounding happens once for the sum. The red and blue tables already hold whole
                // sample steps.
                aus[3 * i + 1] =
                    static_cast<std::uint8_t>(std::clamp(y0 + ((cbG[cb[i]] + crG[cr[i]]) >> 16), 0, maximum) >> shift);
                aus[3 * i + 2] = static_cast<std::uint8_t>(std::clamp(y0 + cbB[cb[i]], 0, maximum) >> shift);
            }
        } else {
            const std::int32_t adobe = f_.adobeTransform_;
            std::int32_t v[4];
            for (std::size_t i = 0; i < breite; ++i) {
                for (std::size_t j = 0; j < 4; ++j) v[j] = zeiger_[j][i];
                // Transform 2 converts the first three channels through the colour tables and
                // inverts only the fourth. Any other value from 0 up inverts all four, so an 8-bit
                // 200 becomes 55. A negative value leaves the samples as they are.
                if (adobe == 2) {
                    tafeln_.Wandle(v[0], v[1], v[2], v);
                    v[3] = maximum - v[3];
                } else if (adobe >= 0) {
                    for (std::size_t j = 0; j < 4; ++j) v[j] = maximum - v[j];
                }
                for (std::size_t j = 0; j < 4; ++j) aus[4 * i + j] = static_cast<std::uint8_t>(v[j] >> shift);
            }
        }
    }

private:
    // 4:2:0 YCbCr in one pass: the triangle filter of both chroma lines feeds the colour
    // conversion directly.
    void WandleZweiZwei(std::int32_t y) {
        const auto& k = f_.components_;
        auto linie = [&](const JpegComponent& c, std::int32_t l) {
            // Lines above the first or below the last repeat the edge line. The clamp comes before
            // Zeilenanfang, so that is given only line numbers inside the component.
            return (c.*ebene_).data() + c.Zeilenanfang(std::clamp<std::int32_t>(l, 0, c.Height - 1));
        };
        const std::int32_t halb = y >> 1;
        const std::int32_t ferne = (y & 1) ? halb + 1 : halb - 1;
        const auto breite = static_cast<std::size_t>(f_.width_);
        const JpegZweiZwei::Zeilen z{linie(k[0], y),           linie(k[1], halb),
                                     linie(k[1], ferne),       linie(k[2], halb),
                                     linie(k[2], ferne),       static_cast<std::size_t>(k[1].Width),
                                     breite};
        JpegZweiZwei::Wandle(z, aus_ + static_cast<std::size_t>(y) * breite * 3);
    }

    const JpegFrame& f_;
    JpegComponent::Speicher<T> JpegComponent::*ebene_;
    std::uint8_t* aus_;
    const JpegFarbTafeln& tafeln_;
    std::vector<std::vector<T>> zeilen_;
    std::vector<const T*> zeiger_;
    bool roh_ = false;
    bool zweiZwei_ = false;
};

std::uint32_t JpegFrame::YCbCrToRgb(std::int32_t y, std::int32_t cb, std::int32_t cr) {
    std::int32_t rgb[3];
    // The masks keep the arguments in 0..255 by wrapping, not clamping: 256 counts as 0 and -1 as
    // 255.
    JpegFarbTafeln::Fuer(8).Wandle(y & 0xFF, cb & 0xFF, cr & 0xFF, rgb);
    return static_cast<std::uint32_t>(rgb[0]) | static_cast<std::uint32_t>(rgb[1]) << 8 |
           static_cast<std::uint32_t>(rgb[2]) << 16;
}

void JpegFrame::Finish(const QuantSlots& tables) {
    // All components are checked before any plane is prepared, so a frame with an untransmitted
    // component fails before reconstruction begins.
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
        // A streamed frame already has its samples, so there is nothing left to transform. The
        // skip comes after the table check, so a missing table is reported for streamed frames
        // too.
        if (gestreamt_) continue;
        // Rows are addressed in the whole-frame store by padded width: with 10 padded blocks per
        // line, row 2 starts at 2 * 10 * 64 = 1280. Padding blocks are transformed as well.
        for (std::int32_t by = 0; by < c.PaddedBlockRows; ++by)
            RekonstruiereBlockzeile(c, by,
                                    c.Coefficients.data() + static_cast<std::size_t>(by) *
                                                                static_cast<std::size_t>(c.PaddedBlocksPerLine) * 64,
                                    *tafel, false);
    }
}

void JpegFrame::RekonstruiereBlockzeile(JpegComponent& c, std::int32_t by, std::int32_t* koeff,
                                         const std::array<std::int32_t, 64>& tafel, bool leeren,
                                         const std::uint8_t* mitAc) const {
    std::array<std::int32_t, 64> natuerlich;
    std::array<std::int32_t, 64> roh;
    const std::size_t stride = static_cast<std::size_t>(c.Stride);
    // On this path `tafel` and `leeren` play no part: the coefficients are already multiplied, and
    // each block is zeroed whatever `leeren` says.
    if (mitAc != nullptr) {
        for (std::int32_t bx = 0; bx < c.PaddedBlocksPerLine; ++bx, koeff += 64) {
            const bool ac = mitAc[bx] != 0;
            // Top left sample of the block; the other seven lines are reached by adding the
            // stride, so the eight lines of a block row must lie one after another in the plane.
            const std::size_t basis = c.Zeilenanfang(8 * by) + static_cast<std::size_t>(bx) * 8;
            // Two neighbours with AC coefficients go through the vector transform together.
            if (precision_ == 8 && ac && JpegVektor::Avx2 && bx + 1 < c.PaddedBlocksPerLine && mitAc[bx + 1] != 0 &&
                JpegIdct::Transform8PaarAvx2(koeff, koeff + 64, c.Samples8.data() + basis, stride)) {
                // Both blocks are cleared, and the extra step over the neighbour adds to the
                // loop's own. If the paired transform returns false, this block takes the single
                // path below and the neighbour gets its own turn.
                std::fill_n(koeff, 128, 0);
                ++bx;
                koeff += 64;
                continue;
            }
            if (precision_ == 8) {
                JpegIdct::Transform8(koeff, c.Samples8.data() + basis, stride, !ac);
            } else {
                JpegIdct::TransformRoh(std::span<const std::int32_t>(koeff, 64), roh, precision_);
                for (std::size_t y = 0; y < 8; ++y)
                    for (std::size_t x = 0; x < 8; ++x)
                        c.Samples16[basis + y * stride + x] = static_cast<std::uint16_t>(roh[8 * y + x]);
            }
            // Without AC coefficients only the first entry can be set, so clearing that one is
            // enough. This depends on a correct `mitAc`: a 0 for a block with AC values would
            // leave them behind for the next row.
            if (ac)
                std::fill_n(koeff, 64, 0);
            else
                koeff[0] = 0;
        }
        return;
    }
    // The product wraps in 32 bits rather than overflow; the IDCT's masked table keeps whatever
    // comes out inside the sample range. Gives whether any AC coefficient is set.
    const auto dequantisiere = [&](std::int32_t* block, std::array<std::int32_t, 64>& aus) {
        std::uint32_t wechsel = 0;
        aus[0] = static_cast<std::int32_t>(static_cast<std::uint32_t>(block[0]) * static_cast<std::uint32_t>(tafel[0]));
        for (std::size_t k = 1; k < 64; ++k) {
            const std::uint32_t v = static_cast<std::uint32_t>(block[k]) * static_cast<std::uint32_t>(tafel[k]);
            // The flag is gathered from the products, not the coefficients, so a coefficient whose
            // product is 0 does not count as AC.
            wechsel |= v;
            // Block and table both run in zigzag order, so they share index k; only the result
            // moves to its natural place. Entry 2, for instance, lands at index 8, the start of
            // the second row.
            aus[Zickzack[k]] = static_cast<std::int32_t>(v);
        }
        // Clearing is possible here because the products already sit in `aus`.
        if (leeren) std::fill_n(block, 64, 0);
        return wechsel != 0;
    };
    // A second buffer, since the paired transform needs both dequantised blocks at the same time.
    std::array<std::int32_t, 64> nachbar;
    for (std::int32_t bx = 0; bx < c.PaddedBlocksPerLine; ++bx, koeff += 64) {
        const bool ac = dequantisiere(koeff, natuerlich);
        const std::size_t basis = c.Zeilenanfang(8 * by) + static_cast<std::size_t>(bx) * 8;
        if (precision_ != 8) {
            JpegIdct::TransformRoh(natuerlich, roh, precision_);
            for (std::size_t y = 0; y < 8; ++y)
                for (std::size_t x = 0; x < 8; ++x)
                    c.Samples16[basis + y * stride + x] = static_cast<std::uint16_t>(roh[8 * y + x]);
            continue;
        }
        std::uint8_t* ziel = c.Samples8.data() + basis;
        // With AC coefficients the next block is taken along: two of them share one vector transform.
        if (ac && JpegVektor::Avx2 && bx + 1 < c.PaddedBlocksPerLine) {
            // The neighbour is consumed before it is known whether the pair can be used, because
            // dequantising may already have cleared its coefficients. Each way out of this branch
            // therefore has to write both blocks, the neighbour 8 samples further right.
            ++bx;
            koeff += 64;
            const bool acNachbar = dequantisiere(koeff, nachbar);
            if (acNachbar && JpegIdct::Transform8PaarAvx2(natuerlich.data(), nachbar.data(), ziel, stride)) continue;
            JpegIdct::Transform8(natuerlich.data(), ziel, stride, false);
            JpegIdct::Transform8(nachbar.data(), ziel + 8, stride, !acNachbar);
            continue;
        }
        // Reached by blocks without AC coefficients, and by those with them when AVX2 is
        // unavailable or the block is the last in its row.
        JpegIdct::Transform8(natuerlich.data(), ziel, stride, !ac);
    }
}

// A streamed frame hands out the buffer StreamAusgeben has filled, so all rows must have been
// output by then. Otherwise the planes are converted now, which needs Finish to have run first.
DecodedImage JpegFrame::ToImage() const {
    const JpegColorSpace raum = Farbraum(components_.size());
    if (bild_) return DecodedImage(width_, height_, raum, bild_);
    // The factors are widened before multiplying, as width times height times components can
    // exceed 32 bits.
    auto bytes = std::make_shared<plattform::Bytes>(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                                                    components_.size());
    if (precision_ == 8) {
        Zeilenwandler<std::uint8_t> w(*this, &JpegComponent::Samples8, bytes->data());
        for (std::int32_t y = 0; y < height_; ++y) w.Wandle(y);
    } else {
        Zeilenwandler<std::uint16_t> w(*this, &JpegComponent::Samples16, bytes->data());
        for (std::int32_t y = 0; y < height_; ++y) w.Wandle(y);
    }
    return DecodedImage(width_, height_, raum, std::move(bytes));
}

// Must run before StreamAusgeben, which uses wandler_ unchecked. The image is allocated first
// because the converter keeps a pointer into it. Only the 8-bit planes are streamed.
void JpegFrame::StreamBeginnen() {
    bild_ = std::make_shared<plattform::Bytes>(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                                               components_.size());
    wandler_ = std::make_shared<Zeilenwandler<std::uint8_t>>(*this, &JpegComponent::Samples8, bild_->data());
    fertigeZeilen_ = 0;
}

void JpegFrame::StreamAusgeben(const std::vector<std::int32_t>& fertigeBlockzeilen) {
    for (; fertigeZeilen_ < height_; ++fertigeZeilen_) {
        for (std::size_t i = 0; i < components_.size(); ++i)
            if (wandler_->Braucht(i, fertigeZeilen_) >= fertigeBlockzeilen[i] * 8) return;
        wandler_->Wandle(fertigeZeilen_);
    }
}

}  // namespace orvane::bilder::jpeg
