/*
 * Tells a naked codestream from a boxed file by the first bytes and, for the latter, walks the
 * top-level boxes. A complete codestream box ends the walk at once; partial ones are collected as
 * views, sorted by index and joined. The result refers to the input or to the caller's buffer, so
 * both must outlive it.
 */
#include "bilder/jpegxl/JpegXlContainer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "plattform/Fehler.h"

namespace orvane::bilder {

bool JpegXlContainer::IsBareCodestream(plattform::ByteSicht b) noexcept {
    return b.size() >= 2 && b[0] == 0xFF && b[1] == 0x0A;
}

bool JpegXlContainer::IsContainer(plattform::ByteSicht b) noexcept {
    static constexpr std::uint8_t Signatur[12] = {0, 0, 0, 0x0C, 'J', 'X', 'L', ' ', 0x0D, 0x0A, 0x87, 0x0A};
    return b.size() >= 12 && std::memcmp(b.data(), Signatur, 12) == 0;
}

// Does not check the length: the caller must supply at least four bytes.
std::uint32_t JpegXlContainer::ReadBigEndian32(plattform::ByteSicht b) noexcept {
    return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
}

plattform::ByteSicht JpegXlContainer::ExtractCodestream(plattform::ByteSicht bytes, plattform::Bytes& puffer) {
    if (IsBareCodestream(bytes)) return bytes;
    if (!IsContainer(bytes)) throw plattform::UngueltigeDaten("JPEG XL: weder nackter Codestream noch Behaelter.");
    struct Teil {
        std::uint32_t Index;
        plattform::ByteSicht Daten;
    };
    std::vector<Teil> teile;
    std::uint64_t pos = 0;
    const std::uint64_t ende = bytes.size();
    // The signature is itself a box of size 12, so the walk starts at 0 and steps over it like any
    // other. pos never passes ende, which keeps the unsigned difference valid.
    while (ende - pos >= 8) {
        std::uint64_t groesse = ReadBigEndian32(bytes.subspan(pos));
        std::uint64_t kopf = 8;
        // Size 1 announces a 64-bit size after the type, which makes the header 16 bytes long;
        // size 0 means the box runs to the end of the data.
        if (groesse == 1) {
            if (ende - pos < 16) break;
            groesse = std::uint64_t{ReadBigEndian32(bytes.subspan(pos + 8))} << 32 | ReadBigEndian32(bytes.subspan(pos + 12));
            kopf = 16;
        } else if (groesse == 0) {
            groesse = ende - pos;
        }
        // A size that cannot be right ends the walk, but parts found so far are still used. The
        // lower bound also guarantees that pos advances.
        if (groesse < kopf || groesse > ende - pos) break;
        const plattform::ByteSicht typ = bytes.subspan(pos + 4, 4);
        const plattform::ByteSicht inhalt = bytes.subspan(pos + kopf, groesse - kopf);
        if (std::memcmp(typ.data(), "jxlc", 4) == 0) return inhalt;
        // The four-byte index precedes the data; its top bit is masked off so that it does not
        // disturb the sorting.
        if (std::memcmp(typ.data(), "jxlp", 4) == 0 && inhalt.size() >= 4)
            teile.push_back({ReadBigEndian32(inhalt) & 0x7FFFFFFFu, inhalt.subspan(4)});
        pos += groesse;
    }
    if (teile.empty()) throw plattform::UngueltigeDaten("JPEG XL: der Behaelter enthaelt keinen Codestream.");
    // Stable, so parts with equal indices keep their file order.
    std::stable_sort(teile.begin(), teile.end(), [](const Teil& a, const Teil& b) { return a.Index < b.Index; });
    if (teile.size() == 1) return teile[0].Daten;
    puffer.clear();
    for (const Teil& t : teile) puffer.insert(puffer.end(), t.Daten.begin(), t.Daten.end());
    return puffer;
}

}  // namespace orvane::bilder
