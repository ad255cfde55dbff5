#include "bilder/jpegxl/JpegXlPermutation.h"

#include <bit>

#include "plattform/Fehler.h"

namespace orvane::bilder {

std::int32_t JpegXlPermutation::Context(std::int64_t x) noexcept {
    if (x == 0) return 0;
    if (x < 0 || x > INT32_MAX) x = INT32_MAX;
    return std::min(7, static_cast<std::int32_t>(std::bit_width(static_cast<std::uint64_t>(x))));
}

std::vector<std::int32_t> JpegXlPermutation::Read(JpegXlAnsReader& ans, JpegXlBitReader& reader, std::int32_t n,
                                                  std::int32_t skip) {
    const std::uint64_t ende = std::uint64_t(skip) + ans.ReadContext(static_cast<std::size_t>(Context(n)), reader);
    if (ende > static_cast<std::uint64_t>(n)) throw plattform::UngueltigeDaten("JPEG XL: die Laenge einer Permutation ist ungueltig.");
    std::vector<std::int32_t> lehmer(static_cast<std::size_t>(n), 0);
    std::uint32_t vorher = 0;
    for (std::uint64_t i = static_cast<std::uint64_t>(skip); i < ende; ++i) {
        vorher = ans.ReadContext(static_cast<std::size_t>(Context(vorher)), reader);
        if (vorher >= static_cast<std::uint64_t>(n) - i) throw plattform::UngueltigeDaten("JPEG XL: ein Lehmer-Code ist ungueltig.");
        lehmer[i] = static_cast<std::int32_t>(vorher);
    }
    return DecodeLehmer(lehmer);
}

std::vector<std::int32_t> JpegXlPermutation::DecodeLehmer(const std::vector<std::int32_t>& code) {
    const auto n = static_cast<std::int32_t>(code.size());
    // A code of 0 takes the smallest value still free: the leading zeros give 0, 1, 2, ..., the
    // trailing ones the values left over in ascending order, and only the codes between them
    // search the tree. Codes are read only up to a length, so most of a long one is zero.
    std::int32_t anfang = 0, ende = n;
    while (anfang < n && code[static_cast<std::size_t>(anfang)] == 0) ++anfang;
    while (ende > anfang && code[static_cast<std::size_t>(ende - 1)] == 0) --ende;
    std::vector<std::int32_t> ergebnis(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < anfang; ++i) ergebnis[static_cast<std::size_t>(i)] = i;
    if (anfang == n) return ergebnis;
    // Fenwick tree of the values still free, 1-based.
    std::vector<std::int32_t> baum(static_cast<std::size_t>(n) + 1, 0);
    for (std::int32_t i = 1; i <= n; ++i) {
        baum[static_cast<std::size_t>(i)] += i > anfang ? 1 : 0;
        const std::int32_t j = i + (i & -i);
        if (j <= n) baum[static_cast<std::size_t>(j)] += baum[static_cast<std::size_t>(i)];
    }
    std::vector<std::uint8_t> vergeben(static_cast<std::size_t>(n), 0);
    std::int32_t stufe = 1;
    while (stufe * 2 <= n) stufe *= 2;
    for (std::int32_t i = anfang; i < ende; ++i) {
        std::int32_t rest = code[static_cast<std::size_t>(i)] + 1;
        if (rest < 1 || rest > n - i) throw plattform::UngueltigeDaten("JPEG XL: ein Lehmer-Code ist ungueltig.");
        std::int32_t pos = 0;
        for (std::int32_t s = stufe; s > 0; s >>= 1)
            if (pos + s <= n && baum[static_cast<std::size_t>(pos + s)] < rest) {
                pos += s;
                rest -= baum[static_cast<std::size_t>(pos)];
            }
        ++pos;  // the position where the count reaches the code + 1
        ergebnis[static_cast<std::size_t>(i)] = pos - 1;
        vergeben[static_cast<std::size_t>(pos - 1)] = 1;
        for (std::int32_t j = pos; j <= n; j += j & -j) --baum[static_cast<std::size_t>(j)];
    }
    std::int32_t v = anfang;
    for (std::int32_t i = ende; i < n; ++i) {
        while (vergeben[static_cast<std::size_t>(v)]) ++v;
        ergebnis[static_cast<std::size_t>(i)] = v++;
    }
    return ergebnis;
}

}  // namespace orvane::bilder
