/*
 * Unpacks a WOFF 1.0 file in two passes over its directory. The first checks each entry and adds
 * up the sfnt size, so that the output is allocated once; the second copies or inflates each table
 * and writes its sfnt directory record. Both passes must round table lengths alike, or the second
 * would write beyond the buffer.
 */
#include "schriften/WoffFont.h"

#include <zlib.h>

#include <cstring>
#include <string>

#include "plattform/BigEndianLeser.h"
#include "plattform/Fehler.h"
#include "schriften/SfntWriter.h"

namespace orvane::schriften {

using plattform::UngueltigeDaten;

namespace {
// 128 MiB, checked against the declared lengths before anything is allocated.
constexpr std::uint64_t kHoechstgroesse = 0x8000000;
}

bool WoffFont::IsWoff(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "wOFF", 4) == 0;
}

void WoffFont::Inflate(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) throw UngueltigeDaten("WOFF: Tabelle liess sich nicht dekomprimieren.");
    // zlib takes a non-const input pointer but never writes through it.
    z.next_in = const_cast<Bytef*>(source.data());
    z.avail_in = static_cast<uInt>(source.size());
    z.next_out = destination.data();
    z.avail_out = static_cast<uInt>(destination.size());
    int rc = Z_OK;
    while (z.avail_out > 0 && rc == Z_OK) rc = inflate(&z, Z_NO_FLUSH);
    // Z_OK also counts, since the output can be full before zlib has seen the end of its stream. A
    // stream that ends early leaves avail_out above zero and fails.
    const bool voll = z.avail_out == 0 && (rc == Z_OK || rc == Z_STREAM_END);
    // Runs before the throw so that zlib's state is freed on failure too.
    inflateEnd(&z);
    if (!voll) throw UngueltigeDaten("WOFF: Tabelle liess sich nicht dekomprimieren.");
}

std::vector<std::uint8_t> WoffFont::Unpack(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 44 || !IsWoff(bytes)) throw UngueltigeDaten("Keine WOFF-1.0-Datei (Signatur fehlt).");
    const plattform::BigEndianLeser r(bytes, "WOFF: Tabellenverzeichnis abgeschnitten.");
    const std::uint32_t n = r.U16(12);
    if (n == 0 || n > 4096) throw UngueltigeDaten("WOFF: ungueltige Tabellenzahl " + std::to_string(n) + ".");
    if (!r.Passt(44, 20 * std::int64_t{n})) r.Wirf();

    std::uint64_t groesse = 12 + 16 * std::uint64_t{n};
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::int64_t p = 44 + 20 * std::int64_t{i};
        const std::uint64_t off = r.U32(p + 4), comp = r.U32(p + 8), orig = r.U32(p + 12);
        // The offsets are 64-bit here, so off + comp cannot wrap. The second pass relies on these
        // checks when it takes its subspans.
        if (off >= 0x80000000u || comp >= 0x80000000u || orig >= 0x80000000u || off + comp > bytes.size() ||
            orig < comp)
            throw UngueltigeDaten("WOFF: ungueltiger Tabelleneintrag.");
        // Tables are padded to 4 bytes: a length of 5 occupies 8.
        groesse += (orig + 3) & ~std::uint64_t{3};
    }
    if (groesse > kHoechstgroesse) throw UngueltigeDaten("WOFF: entpackte sfnt-Datei zu gross.");

    // Zero filling supplies the padding bytes, which are not written again.
    std::vector<std::uint8_t> aus(static_cast<std::size_t>(groesse), 0);
    SfntWriter::WriteOffsetTable(aus.data(), r.U32(4), n);
    std::size_t position = 12 + 16 * std::size_t{n};
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::int64_t p = 44 + 20 * std::int64_t{i};
        const std::uint32_t off = r.U32(p + 4), comp = r.U32(p + 8), orig = r.U32(p + 12);
        const auto quelle = bytes.subspan(off, comp);
        if (comp == orig) {
            if (orig > 0) std::memcpy(aus.data() + position, quelle.data(), orig);
        } else {
            Inflate(quelle, std::span<std::uint8_t>(aus.data() + position, orig));
        }
        std::uint8_t* eintrag = aus.data() + 12 + 16 * i;
        std::memcpy(eintrag, bytes.data() + p, 4);
        // The checksum is last in the WOFF entry but second in the sfnt record, which continues
        // with offset and length.
        std::memcpy(eintrag + 4, bytes.data() + p + 16, 4);
        plattform::SchreibeU32(eintrag + 8, static_cast<std::uint32_t>(position));
        plattform::SchreibeU32(eintrag + 12, orig);
        position += (std::size_t{orig} + 3) & ~std::size_t{3};
    }
    return aus;
}

}  // namespace orvane::schriften
