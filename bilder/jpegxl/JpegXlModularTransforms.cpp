#include "bilder/jpegxl/JpegXlModularTransforms.h"

#include <algorithm>
#include <utility>

#include "bilder/jpegxl/JpegXlTabellen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

using plattform::UngueltigeDaten;

void JpegXlModularTransforms::PruefeGleicheKanaele(const std::vector<JpegXlModularChannel>& k, std::int32_t meta,
                                                   std::int64_t first, std::int64_t last) {
    if (first < 0 || last >= static_cast<std::int64_t>(k.size()) || last < first)
        throw UngueltigeDaten("JPEG XL: eine Transformation nennt Kanaele ausserhalb des Bildes.");
    if (first < meta && last >= meta) throw UngueltigeDaten("JPEG XL: eine Transformation mischt Hilfs- und Bildkanaele.");
    for (std::int64_t c = first + 1; c <= last; ++c)
        if (!k[static_cast<std::size_t>(c)].GleicheForm(k[static_cast<std::size_t>(first)]))
            throw UngueltigeDaten("JPEG XL: eine Transformation verlangt gleich grosse Kanaele.");
}

void JpegXlModularTransforms::InvRct(std::vector<JpegXlModularChannel>& k, std::int32_t meta, std::int64_t first,
                                     std::int32_t type) {
    PruefeGleicheKanaele(k, meta, first, first + 2);
    if (type == 0) return;
    const std::int32_t p = type / 7, v = type % 7;
    const auto ziel = [&](std::int32_t i) {
        const std::int32_t versatz[3] = {p % 3, (p + 1 + p / 3) % 3, (p + 2 - p / 3) % 3};
        return static_cast<std::size_t>(first + versatz[i]);
    };
    const auto f = static_cast<std::size_t>(first);
    if (v != 0) {
        std::vector<std::int32_t>& a = k[f].Data();
        std::vector<std::int32_t>& b = k[f + 1].Data();
        std::vector<std::int32_t>& c = k[f + 2].Data();
        for (std::size_t i = 0; i < a.size(); ++i) {
            // 32-bit wrapping arithmetic, carried out on unsigned values.
            const auto A = static_cast<std::uint32_t>(a[i]), B = static_cast<std::uint32_t>(b[i]),
                       C = static_cast<std::uint32_t>(c[i]);
            std::uint32_t o0, o1, o2;
            if (v == 6) {
                const std::uint32_t tmp = A - static_cast<std::uint32_t>(static_cast<std::int32_t>(C) >> 1);
                const std::uint32_t g = C + tmp;
                const std::uint32_t bl = tmp - static_cast<std::uint32_t>(static_cast<std::int32_t>(B) >> 1);
                o0 = bl + B, o1 = g, o2 = bl;
            } else {
                const std::uint32_t c2 = (v & 1) ? C + A : C;
                std::uint32_t b2 = B;
                if (v / 2 == 1) b2 = B + A;
                if (v / 2 == 2) b2 = B + static_cast<std::uint32_t>(static_cast<std::int32_t>(A + c2) >> 1);
                o0 = A, o1 = b2, o2 = c2;
            }
            a[i] = static_cast<std::int32_t>(o0);
            b[i] = static_cast<std::int32_t>(o1);
            c[i] = static_cast<std::int32_t>(o2);
        }
    }
    // The three results (or the untouched channels for variant 0) move to their permuted places.
    std::vector<JpegXlModularChannel> alt = {std::move(k[f]), std::move(k[f + 1]), std::move(k[f + 2])};
    for (std::int32_t i = 0; i < 3; ++i) k[ziel(i)] = std::move(alt[static_cast<std::size_t>(i)]);
}

std::int64_t JpegXlModularTransforms::SanfteTendenz(std::int64_t b, std::int64_t a, std::int64_t n) noexcept {
    std::int64_t d = 0;
    if (b >= a && a >= n) {
        d = (4 * b - 3 * n - a + 6) / 12;
        if (d - (d & 1) > 2 * (b - a)) d = 2 * (b - a) + 1;
        if (d + (d & 1) > 2 * (a - n)) d = 2 * (a - n);
    } else if (b <= a && a <= n) {
        d = (4 * b - 3 * n - a - 6) / 12;
        if (d + (d & 1) < 2 * (b - a)) d = 2 * (b - a) - 1;
        if (d - (d & 1) < 2 * (a - n)) d = 2 * (a - n);
    }
    return d;
}

void JpegXlModularTransforms::InvSqueezeH(JpegXlModularChannel& avg, const JpegXlModularChannel& rest) {
    if (rest.Width() == 0) {
        --avg.HShift;
        return;
    }
    if (avg.Width() < rest.Width() || avg.Height() != rest.Height()) throw UngueltigeDaten("JPEG XL: unbrauchbare Squeeze-Masse.");
    JpegXlModularChannel aus(std::int64_t{avg.Width()} + rest.Width(), avg.Height(), avg.HShift - 1, avg.VShift);
    for (std::int64_t y = 0; y < avg.Height(); ++y) {
        const std::int32_t* a = avg.Zeile(y);
        const std::int32_t* r = rest.Zeile(y);
        std::int32_t* o = aus.Zeile(y);
        for (std::int64_t x = 0; x < rest.Width(); ++x) {
            const std::int64_t mitte = a[x];
            const std::int64_t naechst = x + 1 < avg.Width() ? a[x + 1] : mitte;
            const std::int64_t links = x > 0 ? o[2 * x - 1] : mitte;
            const std::int64_t diff = r[x] + SanfteTendenz(links, mitte, naechst);
            const std::int64_t erst = mitte + diff / 2;
            o[2 * x] = static_cast<std::int32_t>(erst);
            o[2 * x + 1] = static_cast<std::int32_t>(erst - diff);
        }
        if (aus.Width() % 2 == 1) o[aus.Width() - 1] = a[avg.Width() - 1];
    }
    avg = std::move(aus);
}

void JpegXlModularTransforms::InvSqueezeV(JpegXlModularChannel& avg, const JpegXlModularChannel& rest) {
    if (rest.Height() == 0) {
        --avg.VShift;
        return;
    }
    if (avg.Height() < rest.Height() || avg.Width() != rest.Width()) throw UngueltigeDaten("JPEG XL: unbrauchbare Squeeze-Masse.");
    JpegXlModularChannel aus(avg.Width(), std::int64_t{avg.Height()} + rest.Height(), avg.HShift, avg.VShift - 1);
    for (std::int64_t y = 0; y < rest.Height(); ++y) {
        const std::int32_t* a = avg.Zeile(y);
        const std::int32_t* unten = y + 1 < avg.Height() ? avg.Zeile(y + 1) : a;
        const std::int32_t* r = rest.Zeile(y);
        const std::int32_t* oben = y > 0 ? aus.Zeile(2 * y - 1) : a;
        std::int32_t* o0 = aus.Zeile(2 * y);
        std::int32_t* o1 = aus.Zeile(2 * y + 1);
        for (std::int64_t x = 0; x < avg.Width(); ++x) {
            const std::int64_t diff = r[x] + SanfteTendenz(oben[x], a[x], unten[x]);
            const std::int64_t erst = a[x] + diff / 2;
            o0[x] = static_cast<std::int32_t>(erst);
            o1[x] = static_cast<std::int32_t>(erst - diff);
        }
    }
    if (aus.Height() % 2 == 1)
        std::copy_n(avg.Zeile(avg.Height() - 1), avg.Width(), aus.Zeile(aus.Height() - 1));
    avg = std::move(aus);
}

std::int64_t JpegXlModularTransforms::Palettenwert(const JpegXlModularChannel& palette, std::int64_t k, std::int64_t c,
                                                   std::int64_t s, std::int32_t d) {
    if (k >= 0 && k < s) {
        if (k >= palette.Width() || c >= palette.Height() || c < 0)
            throw UngueltigeDaten("JPEG XL: unbrauchbare Farbtabellen-Angaben.");
        return palette.Zeile(c)[k];
    }
    if (c >= 3) return 0;
    if (k >= s) {
        if (k < s + 64) return Skaliere(((k - s) >> (2 * c)) % 4, d) + (std::int64_t{1} << std::max(0, d - 3));
        std::int64_t j = k - s - 64;
        if (c == 1) j /= 5;
        if (c == 2) j /= 25;
        return Skaliere(j % 5, d);
    }
    const std::int64_t q = (-k - 1) % 143;
    std::int64_t wert = jpegxl_tabellen::DeltaPalette[static_cast<std::size_t>((q + 1) / 2)][static_cast<std::size_t>(c)];
    if (q % 2 == 0) wert = -wert;
    if (d > 8) wert <<= (d - 8);
    return wert;
}

}  // namespace orvane::bilder
