#include "bilder/jpeg2000/Jpeg2000Dwt.h"

#include <algorithm>
#include <vector>

#include "plattform/Fehler.h"

namespace orvane::bilder::jpeg2000 {

namespace {

constexpr double K = 1.230174104914001;
constexpr double Alpha = -1.586134342059924;
constexpr double Beta = -0.052980118572961;
constexpr double Gamma = 0.882911075530934;
constexpr double Delta = 0.443506852043971;

template <class T>
void Verschraenke(std::span<T> line, std::vector<T>& puffer) {
    const std::size_t n = line.size(), tief = (n + 1) / 2;
    puffer.assign(line.begin(), line.end());
    for (std::size_t i = 0; i < tief; ++i) line[2 * i] = puffer[i];
    for (std::size_t i = tief; i < n; ++i) line[2 * (i - tief) + 1] = puffer[i];
}

// Copies a row into the column pass's packed copy; the 9/7 filter's first two steps (low rows
// times K, high rows divided by K) are applied on the way.
void Hinein(const std::int32_t* von, std::size_t n, std::int32_t* nach, bool) { std::copy_n(von, n, nach); }
void Hinein(const double* von, std::size_t n, double* nach, bool tief) {
    if (tief)
        for (std::size_t c = 0; c < n; ++c) nach[c] = von[c] * K;
    else
        for (std::size_t c = 0; c < n; ++c) nach[c] = von[c] / K;
}

// The column pass over whole rows at once (the same lifting steps as Inverse1D, in the same
// order), so that it walks memory along rows.
void Spalten(std::int32_t* z, std::size_t w, std::int64_t h, std::vector<std::int32_t*>& zeilen) {
    const auto zeile = [&](std::int64_t i) { return zeilen[static_cast<std::size_t>(Jpeg2000Wavelet::Mirror(i, h))]; };
    for (std::int64_t i = 0; i < h; ++i) zeilen[static_cast<std::size_t>(i)] = z + static_cast<std::size_t>(i) * w;
    for (std::int64_t i = 0; i < h; i += 2) {
        std::int32_t* x = zeile(i);
        const std::int32_t *l = zeile(i - 1), *r = zeile(i + 1);
        for (std::size_t c = 0; c < w; ++c)
            x[c] = static_cast<std::int32_t>(x[c] - ((std::int64_t{l[c]} + r[c] + 2) >> 2));
    }
    for (std::int64_t i = 1; i < h; i += 2) {
        std::int32_t* x = zeile(i);
        const std::int32_t *l = zeile(i - 1), *r = zeile(i + 1);
        for (std::size_t c = 0; c < w; ++c) x[c] = static_cast<std::int32_t>(x[c] + ((std::int64_t{l[c]} + r[c]) >> 1));
    }
}

void Spalten(double* z, std::size_t w, std::int64_t h, std::vector<double*>& zeilen) {
    const auto zeile = [&](std::int64_t i) { return zeilen[static_cast<std::size_t>(Jpeg2000Wavelet::Mirror(i, h))]; };
    for (std::int64_t i = 0; i < h; ++i) zeilen[static_cast<std::size_t>(i)] = z + static_cast<std::size_t>(i) * w;
    // The scaling by K was applied while the rows were copied in (Hinein).
    const auto schritt = [&](std::int64_t start, double faktor) {
        for (std::int64_t i = start; i < h; i += 2) {
            double* x = zeile(i);
            const double *l = zeile(i - 1), *r = zeile(i + 1);
            for (std::size_t c = 0; c < w; ++c) x[c] -= faktor * (l[c] + r[c]);
        }
    };
    schritt(0, Delta);
    schritt(1, Gamma);
    schritt(0, Beta);
    schritt(1, Alpha);
}

// The four lifting sweeps of the 9/7 filter, after the scaling.
void Heben97(std::span<double> x) noexcept {
    const auto n = static_cast<std::int64_t>(x.size());
    const auto at = [&](std::int64_t i) {
        return x[static_cast<std::size_t>(i >= 0 && i < n ? i : Jpeg2000Wavelet::Mirror(i, n))];
    };
    const auto schritt = [&](std::int64_t start, double faktor) {
        for (std::int64_t i = start; i < n; i += 2) x[static_cast<std::size_t>(i)] -= faktor * (at(i - 1) + at(i + 1));
    };
    schritt(0, Delta);
    schritt(1, Gamma);
    schritt(0, Beta);
    schritt(1, Alpha);
}

// One row: de-interleaved, then transformed; the 9/7 scaling is applied while de-interleaving.
void Zeile(std::span<std::int32_t> s, std::vector<std::int32_t>& puffer) {
    Verschraenke(s, puffer);
    Jpeg2000Wavelet::Inverse1D(s);
}
void Zeile(std::span<double> s, std::vector<double>& puffer) {
    const std::size_t n = s.size(), tief = (n + 1) / 2;
    if (n < 2) return;
    puffer.assign(s.begin(), s.end());
    for (std::size_t i = 0; i < tief; ++i) s[2 * i] = puffer[i] * K;
    for (std::size_t i = tief; i < n; ++i) s[2 * (i - tief) + 1] = puffer[i] / K;
    Heben97(s);
}

// One level over a w × h region: every row de-interleaved and transformed, then the columns.
template <class T>
void Ebene(T* px, std::size_t stride, std::int32_t w, std::int32_t h, std::vector<T>& z, std::vector<T>& puffer,
           std::vector<T*>& zeilen) {
    const auto uw = static_cast<std::size_t>(w), uh = static_cast<std::size_t>(h);
    for (std::size_t r = 0; r < uh; ++r) {
        Zeile(std::span<T>(px + r * stride, uw), puffer);
    }
    if (h < 2) return;
    // Rows de-interleaved into a packed copy: low rows to the even places, high rows to the odd.
    if (z.size() < uw * uh) z.resize(uw * uh);
    const std::size_t tief = (uh + 1) / 2;
    for (std::size_t r = 0; r < uh; ++r) {
        const std::size_t ziel = r < tief ? 2 * r : 2 * (r - tief) + 1;
        Hinein(px + r * stride, uw, z.data() + ziel * uw, ziel % 2 == 0);
    }
    if (zeilen.size() < uh) zeilen.resize(uh);
    Spalten(z.data(), uw, h, zeilen);
    for (std::size_t r = 0; r < uh; ++r) std::copy_n(z.data() + r * uw, uw, px + r * stride);
}

template <class T>
void Mehrstufig(std::span<T> px, std::int32_t w, std::int32_t h, std::int32_t levels) {
    if (px.data() == nullptr && w > 0 && h > 0) throw plattform::ArgumentFehler("Die Ebene fehlt.", "px");
    if (w <= 0 || h <= 0 || levels <= 0) return;
    if (px.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
        throw plattform::ArgumentFehler("Die Ebene ist zu klein.", "px");
    std::vector<std::pair<std::int32_t, std::int32_t>> groessen{{w, h}};
    for (std::int32_t i = 0; i < levels; ++i)
        groessen.emplace_back((groessen.back().first + 1) / 2, (groessen.back().second + 1) / 2);
    // Scratch space shared by the levels: the largest one comes last.
    std::vector<T> z, puffer;
    std::vector<T*> zeilen;
    for (std::int32_t i = levels - 1; i >= 0; --i) {
        const auto [wi, hi] = groessen[static_cast<std::size_t>(i)];
        Ebene(px.data(), static_cast<std::size_t>(w), wi, hi, z, puffer, zeilen);
    }
}

template <class T>
void Ebene2D(std::span<T> pixels, std::int32_t w, std::int32_t h, void (*inverse1D)(std::span<T>)) {
    if (pixels.data() == nullptr) throw plattform::ArgumentFehler("Das Feld fehlt.", "pixels");
    if (w <= 0 || h <= 0) return;
    const auto uw = static_cast<std::size_t>(w), uh = static_cast<std::size_t>(h);
    for (std::size_t r = 0; r < uh; ++r) inverse1D(pixels.subspan(r * uw, uw));
    std::vector<T> spalte(uh);
    for (std::size_t c = 0; c < uw; ++c) {
        for (std::size_t r = 0; r < uh; ++r) spalte[r] = pixels[r * uw + c];
        inverse1D(spalte);
        for (std::size_t r = 0; r < uh; ++r) pixels[r * uw + c] = spalte[r];
    }
}

}  // namespace

std::int64_t Jpeg2000Wavelet::Mirror(std::int64_t i, std::int64_t n) noexcept {
    if (n <= 1) return 0;
    const std::int64_t periode = 2 * n - 2;
    std::int64_t m = i % periode;
    if (m < 0) m += periode;
    return m < n ? m : periode - m;
}

void Jpeg2000Wavelet::Inverse1D(std::span<std::int32_t> x) noexcept {
    const auto n = static_cast<std::int64_t>(x.size());
    if (n < 2) return;
    const auto at = [&](std::int64_t i) -> std::int64_t {
        return x[static_cast<std::size_t>(i >= 0 && i < n ? i : Mirror(i, n))];
    };
    for (std::int64_t i = 0; i < n; i += 2)
        x[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(at(i) - ((at(i - 1) + at(i + 1) + 2) >> 2));
    for (std::int64_t i = 1; i < n; i += 2)
        x[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(at(i) + ((at(i - 1) + at(i + 1)) >> 1));
}

void Jpeg2000Wavelet97::Inverse1D(std::span<double> x) noexcept {
    const auto n = static_cast<std::int64_t>(x.size());
    if (n < 2) return;
    for (std::int64_t i = 0; i < n; i += 2) x[static_cast<std::size_t>(i)] *= K;
    for (std::int64_t i = 1; i < n; i += 2) x[static_cast<std::size_t>(i)] /= K;
    Heben97(x);
}

void Jpeg2000Wavelet::Inverse2D(std::span<std::int32_t> pixels, std::int32_t w, std::int32_t h) {
    Ebene2D<std::int32_t>(pixels, w, h, &Jpeg2000Wavelet::Inverse1D);
}

void Jpeg2000Wavelet97::Inverse2D(std::span<double> pixels, std::int32_t w, std::int32_t h) {
    Ebene2D<double>(pixels, w, h, &Jpeg2000Wavelet97::Inverse1D);
}

void Jpeg2000Dwt::Inverse(std::span<std::int32_t> px, std::int32_t w, std::int32_t h, std::int32_t levels) {
    Mehrstufig(px, w, h, levels);
}

void Jpeg2000Dwt::Inverse97(std::span<double> px, std::int32_t w, std::int32_t h, std::int32_t levels) {
    Mehrstufig(px, w, h, levels);
}

void Jpeg2000Dwt::InterleaveLine(std::span<std::int32_t> line) {
    std::vector<std::int32_t> puffer;
    Verschraenke(line, puffer);
}

void Jpeg2000Dwt::InterleaveLine(std::span<double> line) {
    std::vector<double> puffer;
    Verschraenke(line, puffer);
}

}  // namespace orvane::bilder::jpeg2000
