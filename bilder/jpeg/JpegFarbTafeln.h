#pragma once

// The YCbCr to RGB conversion of ITU-T T.871 in 16.16 fixed point, as tables per precision, and
// the clamp of an 8-bit sample plus any of the 8-bit colour terms.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace orvane::bilder::jpeg {

struct JpegFarbTafeln {
    std::vector<std::int32_t> CrR, CbB, CrG, CbG;
    std::int32_t Maximum;

    explicit JpegFarbTafeln(int precision) {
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

    // The 8-bit conversion with the table addresses held in locals: the byte stores could alias
    // any table, so every sample of a pixel is read before its three bytes are written.
    struct Acht {
        const std::int32_t *CrR, *CbB, *CrG, *CbG;
        const std::uint8_t* Grenze;

        explicit Acht(const JpegFarbTafeln& t)
            : CrR(t.CrR.data()), CbB(t.CbB.data()), CrG(t.CrG.data()), CbG(t.CbG.data()),
              Grenze(Begrenzung().data() + 256) {}

        void Pixel(std::int32_t y, std::size_t b, std::size_t r, std::uint8_t* rgb) const {
            const std::uint8_t rot = Grenze[y + CrR[r]];
            const std::uint8_t gruen = Grenze[y + ((CbG[b] + CrG[r]) >> 16)];
            const std::uint8_t blau = Grenze[y + CbB[b]];
            rgb[0] = rot;
            rgb[1] = gruen;
            rgb[2] = blau;
        }
    };

    static const JpegFarbTafeln& Fuer(int precision) {
        static const JpegFarbTafeln acht(8);
        if (precision == 8) return acht;
        static const JpegFarbTafeln zwoelf(12);
        return zwoelf;
    }

    // 0..255 for -256..511.
    static const std::array<std::uint8_t, 768>& Begrenzung() {
        static const std::array<std::uint8_t, 768> tafel = [] {
            std::array<std::uint8_t, 768> t{};
            for (std::int32_t i = 0; i < 768; ++i)
                t[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::clamp(i - 256, 0, 255));
            return t;
        }();
        return tafel;
    }
};

}  // namespace orvane::bilder::jpeg
