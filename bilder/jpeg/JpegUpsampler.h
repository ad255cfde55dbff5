#pragma once

// Enlarges a subsampled JPEG component plane to full size: triangle filters for 2x1, 2x2 and 1x2,
// sample replication for every other factor pair. One routine for 8- and 16-bit planes; every sum
// is formed in 32-bit integers.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace orvane::bilder::jpeg {

class JpegUpsampler {
public:
    template <typename T>
    static std::vector<T> Upsample(const std::vector<T>& quelle, std::int32_t stride, std::int32_t width,
                                   std::int32_t height, int hFaktor, int vFaktor, std::int32_t outWidth,
                                   std::int32_t outHeight) {
        std::vector<T> ziel(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight));
        std::vector<T> zeile(static_cast<std::size_t>(width) * static_cast<std::size_t>(hFaktor) + 2);
        for (std::int32_t y = 0; y < outHeight; ++y)
            std::memcpy(ziel.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(outWidth),
                        Zeile(quelle.data(), stride, width, height, hFaktor, vFaktor, y, zeile.data()),
                        static_cast<std::size_t>(outWidth) * sizeof(T));
        return ziel;
    }

    // Output line y: a pointer to its samples, either into the plane or into `zeile`, which holds
    // width * hFaktor + 2 samples. With `ring` the plane holds that many lines, line l at l % ring.
    template <typename T>
    static const T* Zeile(const T* quelle, std::int32_t stride, std::int32_t width, std::int32_t height, int hFaktor,
                          int vFaktor, std::int32_t y, T* zeile, std::int32_t ring = 0) {
        auto linie = [&](std::int32_t l) {
            const std::int32_t k = std::clamp<std::int32_t>(l, 0, height - 1);
            return static_cast<std::size_t>(ring != 0 ? k % ring : k) * static_cast<std::size_t>(stride);
        };
        if (hFaktor == 1 && vFaktor == 1) return quelle + linie(y);
        if (hFaktor == 2 && vFaktor == 1 && width > 2) {
            H2v1(quelle + linie(y), width, zeile);
        } else if (Dreieck(width, hFaktor, vFaktor)) {
            const std::int32_t halb = y >> 1;
            const T* nah = quelle + linie(halb);
            const T* fern = quelle + linie((y & 1) ? halb + 1 : halb - 1);
            if (hFaktor == 2) {
                H2v2(nah, fern, width, zeile);
            } else {
                const std::int32_t b = (y & 1) ? 2 : 1;
                for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x)
                    zeile[x] = static_cast<T>((3 * std::int32_t{nah[x]} + std::int32_t{fern[x]} + b) >> 2);
            }
        } else {
            const T* q = quelle + linie(y / vFaktor);
            std::size_t o = 0;
            for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x)
                for (int r = 0; r < hFaktor; ++r) zeile[o++] = q[x];
        }
        return zeile;
    }

    // The last source line output line y reads, before clamping to the plane.
    static std::int32_t LetzteQuellzeile(std::int32_t width, int hFaktor, int vFaktor, std::int32_t y) noexcept {
        if (hFaktor == 2 && vFaktor == 1 && width > 2) return y;
        if (Dreieck(width, hFaktor, vFaktor)) return (y >> 1) + (y & 1);
        return y / vFaktor;
    }

    static bool Dreieck(std::int32_t width, int hFaktor, int vFaktor) noexcept {
        return (hFaktor == 2 || hFaktor == 1) && vFaktor == 2 && (hFaktor == 1 || width > 2);
    }

    template <typename T>
    static void H2v1(const T* q, std::int32_t w, T* o) {
        const auto n = static_cast<std::size_t>(w);
        o[0] = q[0];
        o[2 * n - 1] = q[n - 1];
        for (std::size_t j = 0; j + 1 < n; ++j)
            o[2 * j + 1] = static_cast<T>((3 * std::int32_t{q[j]} + std::int32_t{q[j + 1]} + 2) >> 2);
        for (std::size_t j = 1; j < n; ++j)
            o[2 * j] = static_cast<T>((3 * std::int32_t{q[j]} + std::int32_t{q[j - 1]} + 1) >> 2);
    }

    template <typename T>
    static void H2v2(const T* a, const T* b, std::int32_t w, T* o) {
        const auto n = static_cast<std::size_t>(w);
        // Column sums rolled along the line: previous, current and next.
        std::int32_t vorher = 3 * std::int32_t{a[0]} + std::int32_t{b[0]};
        std::int32_t jetzt = vorher;
        o[0] = static_cast<T>((4 * jetzt + 8) >> 4);
        for (std::size_t j = 0; j + 1 < n; ++j) {
            const std::int32_t naechste = 3 * std::int32_t{a[j + 1]} + std::int32_t{b[j + 1]};
            if (j > 0) o[2 * j] = static_cast<T>((3 * jetzt + vorher + 8) >> 4);
            o[2 * j + 1] = static_cast<T>((3 * jetzt + naechste + 7) >> 4);
            vorher = jetzt;
            jetzt = naechste;
        }
        o[2 * n - 2] = static_cast<T>((3 * jetzt + vorher + 8) >> 4);
        o[2 * n - 1] = static_cast<T>((4 * jetzt + 7) >> 4);
    }
};

}  // namespace orvane::bilder::jpeg
