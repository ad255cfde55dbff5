#include "bilder/hevc/HevcTransform.h"

#include <algorithm>
#include <string>

#include "bilder/hevc/HevcTabellen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::hevc {

namespace {

// One 1-D inverse DCT of size n over src (stride `schritt`), by even-odd decomposition: the even
// basis functions of size n are those of size n / 2, and the odd half mirrors with a sign.
void Eindimensional(const std::int64_t* src, std::int64_t* aus, int n) {
    const std::int8_t* m = HevcTransform::Matrix(n, false);
    if (n == 4) {
        const std::int64_t e0 = 64 * (src[0] + src[2]);
        const std::int64_t e1 = 64 * (src[0] - src[2]);
        const std::int64_t o0 = 83 * src[1] + 36 * src[3];
        const std::int64_t o1 = 36 * src[1] - 83 * src[3];
        aus[0] = e0 + o0;
        aus[1] = e1 + o1;
        aus[2] = e1 - o1;
        aus[3] = e0 - o0;
        return;
    }
    const int h = n / 2;
    std::int64_t gerade[16];
    std::int64_t geradeAus[16];
    for (int k = 0; k < h; ++k) gerade[k] = src[2 * k];
    Eindimensional(gerade, geradeAus, h);
    for (int j = 0; j < h; ++j) {
        std::int64_t o = 0;
        for (int k = 1; k < n; k += 2) o += m[k * n + j] * src[k];
        aus[j] = geradeAus[j] + o;
        aus[n - 1 - j] = geradeAus[j] - o;
    }
}

}  // namespace

std::int32_t HevcTransform::Clip16(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, -32768, 32767));
}

void HevcTransform::CheckCount(const std::vector<std::int32_t>& werte, int n) {
    if (werte.size() != static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) {
        throw plattform::ArgumentFehler("Koeffizientenzahl " + std::to_string(werte.size()) + " passt nicht zu " +
                                            std::to_string(n) + "\xC3\x97" + std::to_string(n) + ".",
                                        "coeffs");
    }
}

const std::int8_t* HevcTransform::Matrix(int n, bool dst) {
    if (dst && n == 4) return tabellen::Dst4x4.data();
    if (!dst) {
        if (n == 4) return tabellen::Dct4x4.data();
        if (n == 8) return tabellen::Dct8x8.data();
        if (n == 16) return tabellen::Dct16x16.data();
    }
    throw plattform::ArgumentFehler(
        "Keine HEVC-Transformmatrix fuer Groesse " + std::to_string(n) + " (DST=" + (dst ? "True" : "False") + ").", "size");
}

std::vector<std::int32_t> HevcTransform::Inverse(const std::vector<std::int32_t>& d, int n, bool dst, int bitDepth) {
    const std::int8_t* m = Matrix(n, dst);
    CheckCount(d, n);
    std::vector<std::int32_t> e(d.size());
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            std::int64_t s = 0;
            for (int k = 0; k < n; ++k) s += static_cast<std::int64_t>(m[k * n + y]) * d[static_cast<std::size_t>(x + n * k)];
            e[static_cast<std::size_t>(x + n * y)] = Clip16((s + 64) >> 7);
        }
    }
    std::vector<std::int32_t> r(d.size());
    const int shift = 20 - bitDepth;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            std::int64_t s = 0;
            for (int k = 0; k < n; ++k) s += static_cast<std::int64_t>(m[k * n + x]) * e[static_cast<std::size_t>(k + n * y)];
            r[static_cast<std::size_t>(x + n * y)] = static_cast<std::int32_t>((s + (std::int64_t{1} << (shift - 1))) >> shift);
        }
    }
    return r;
}

std::vector<std::int32_t> HevcTransform::InverseFast(const std::vector<std::int32_t>& d, int n, bool dst, int bitDepth) {
    if (dst) return Inverse(d, n, dst, bitDepth);
    Matrix(n, false);
    CheckCount(d, n);
    std::vector<std::int32_t> e(d.size());
    std::int64_t spalte[16];
    std::int64_t aus[16];
    for (int x = 0; x < n; ++x) {
        bool leer = true;
        for (int k = 0; k < n; ++k) {
            spalte[k] = d[static_cast<std::size_t>(x + n * k)];
            leer = leer && spalte[k] == 0;
        }
        if (leer) continue;  // e stays 0
        Eindimensional(spalte, aus, n);
        for (int y = 0; y < n; ++y) e[static_cast<std::size_t>(x + n * y)] = Clip16((aus[y] + 64) >> 7);
    }
    std::vector<std::int32_t> r(d.size());
    const int shift = 20 - bitDepth;
    const std::int64_t rundung = std::int64_t{1} << (shift - 1);
    for (int y = 0; y < n; ++y) {
        for (int k = 0; k < n; ++k) spalte[k] = e[static_cast<std::size_t>(k + n * y)];
        Eindimensional(spalte, aus, n);
        for (int x = 0; x < n; ++x) r[static_cast<std::size_t>(x + n * y)] = static_cast<std::int32_t>((aus[x] + rundung) >> shift);
    }
    return r;
}

std::vector<std::int32_t> HevcTransform::InverseSkip(const std::vector<std::int32_t>& d, int n, int bitDepth) {
    CheckCount(d, n);
    int log2 = 0;
    while ((1 << log2) < n) ++log2;
    const int shift = 20 - bitDepth;
    std::vector<std::int32_t> r(d.size());
    for (std::size_t i = 0; i < d.size(); ++i) {
        r[i] = static_cast<std::int32_t>(((static_cast<std::int64_t>(Clip16(d[i])) << (log2 + 5)) + (std::int64_t{1} << (shift - 1))) >> shift);
    }
    return r;
}

}  // namespace orvane::bilder::hevc
