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
        auto klemme = [&](std::int32_t y) { return std::clamp<std::int32_t>(y, 0, height - 1); };
        auto linie = [&](std::int32_t y) { return static_cast<std::size_t>(klemme(y)) * static_cast<std::size_t>(stride); };
        for (std::int32_t y = 0; y < outHeight; ++y) {
            const T* fertig = zeile.data();
            if (hFaktor == 1 && vFaktor == 1) {
                fertig = quelle.data() + linie(y);
            } else if (hFaktor == 2 && vFaktor == 1 && width > 2) {
                H2v1(quelle, linie(y), width, zeile);
            } else if ((hFaktor == 2 || hFaktor == 1) && vFaktor == 2 && (hFaktor == 1 || width > 2)) {
                const std::int32_t halb = y >> 1;
                const std::size_t nah = linie(halb);
                const std::size_t fern = linie((y & 1) ? halb + 1 : halb - 1);
                if (hFaktor == 2) {
                    H2v2(quelle, nah, fern, width, zeile);
                } else {
                    const std::int32_t b = (y & 1) ? 2 : 1;
                    for (std::int32_t x = 0; x < width; ++x)
                        zeile[static_cast<std::size_t>(x)] = static_cast<T>(
                            (3 * std::int32_t{quelle[nah + static_cast<std::size_t>(x)]} +
                             std::int32_t{quelle[fern + static_cast<std::size_t>(x)]} + b) >> 2);
                }
            } else {
                const std::size_t s = linie(y / vFaktor);
                std::size_t o = 0;
                for (std::int32_t x = 0; x < width; ++x)
                    for (int r = 0; r < hFaktor; ++r) zeile[o++] = quelle[s + static_cast<std::size_t>(x)];
            }
            std::memcpy(ziel.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(outWidth), fertig,
                        static_cast<std::size_t>(outWidth) * sizeof(T));
        }
        return ziel;
    }

    template <typename T>
    static void H2v1(const std::vector<T>& s, std::size_t offset, std::int32_t w, std::vector<T>& o) {
        const T* q = s.data() + offset;
        const auto n = static_cast<std::size_t>(w);
        o[0] = q[0];
        o[2 * n - 1] = q[n - 1];
        for (std::size_t j = 0; j + 1 < n; ++j)
            o[2 * j + 1] = static_cast<T>((3 * std::int32_t{q[j]} + std::int32_t{q[j + 1]} + 2) >> 2);
        for (std::size_t j = 1; j < n; ++j)
            o[2 * j] = static_cast<T>((3 * std::int32_t{q[j]} + std::int32_t{q[j - 1]} + 1) >> 2);
    }

    template <typename T>
    static void H2v2(const std::vector<T>& s, std::size_t nah, std::size_t fern, std::int32_t w, std::vector<T>& o) {
        const auto n = static_cast<std::size_t>(w);
        const T* a = s.data() + nah;
        const T* b = s.data() + fern;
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
