/*
 * Unpacks a WOFF 2.0 file into a plain sfnt. UnpackCore reads the header and the table directory,
 * decompresses the single Brotli stream behind them and cuts it into tables in directory order.
 * ReconstructGlyf then undoes the glyf, loca and hmtx transforms in place, and Reassemble writes
 * the tables behind a new directory. Unpack wraps all of this, so that failures leave as
 * UngueltigeDaten with a known message.
 */
#include "schriften/Woff2Font.h"

#include <brotli/decode.h>

#include <cstring>
#include <memory>

#include "plattform/BigEndianLeser.h"
#include "plattform/Fehler.h"
#include "schriften/SchriftTabellen.h"
#include "schriften/SfntWriter.h"
#include "schriften/Woff2GlyfTransform.h"

namespace orvane::schriften {

using plattform::UngueltigeDaten;

namespace {

// 134,217,728 bytes. The limit applies twice: to the decompressed stream and to the rebuilt file,
// which can be larger than the stream.
constexpr std::uint64_t kHoechstgroesse = 0x8000000;
constexpr const char* kAufbau = "WOFF2: fehlerhafter Aufbau.";

// The messages that pass the unpacking unchanged.
bool EigeneMeldung(const std::string& m) {
    // Compared as prefixes, because some messages go on with a number or a detail. A message that
    // is not listed here reaches the caller as kAufbau.
    static const char* const eigene[] = {"Keine WOFF-2.0-Datei (Signatur fehlt).", "WOFF2: ungueltige Tabellenzahl",
                                         "WOFF2: UIntBase128", "WOFF2: dekomprimierte Daten zu gross.",
                                         "WOFF2: Tabellendaten abgeschnitten.", "WOFF2: entpackte sfnt-Datei zu gross.",
                                         "WOFF2: Teilstrom zu kurz."};
    for (const char* e : eigene)
        if (m.rfind(e, 0) == 0) return true;
    return false;
}

// Searches from the back, so the last of several entries with the same tag counts. The pointer
// refers into the vector and holds only while that is not resized.
Woff2Font::Eintrag* Letzter(std::vector<Woff2Font::Eintrag>& e, const char* tag) {
    for (auto it = e.rbegin(); it != e.rend(); ++it)
        if (it->Tag == tag) return &*it;
    return nullptr;
}

// WOFF 2.0, 5.4: rebuilds hmtx from advances and the side bearings that were kept, taking the
// others from each glyph's xMin in the rebuilt glyf.
std::vector<std::uint8_t> HmtxZurueck(std::span<const std::uint8_t> t, std::uint32_t numGlyphs,
                                      std::uint32_t numHMetrics, const Woff2Font::Eintrag& glyf,
                                      const Woff2Font::Eintrag& loca, std::int32_t indexFormat) {
    const plattform::BigEndianLeser r(t, kAufbau);
    const plattform::BigEndianLeser g(glyf.Data, kAufbau);
    const plattform::BigEndianLeser l(loca.Data, kAufbau);
    // Without this check numGlyphs - numHMetrics could wrap around and ask for a huge table.
    if (numHMetrics < 1 || numHMetrics > numGlyphs) throw UngueltigeDaten(kAufbau);
    const std::uint8_t flags = r.U8(0);
    // The xMin of glyph i, found through loca. The short format stores half offsets, so an entry
    // of 100 means byte 200. The value sits 2 bytes into the glyph, after the contour count; a
    // glyph without data has none and gets 0.
    auto xMin = [&](std::uint32_t i) -> std::uint16_t {
        const std::int64_t a = indexFormat ? std::int64_t{l.U32(4 * i)} : 2 * std::int64_t{l.U16(2 * i)};
        const std::int64_t b = indexFormat ? std::int64_t{l.U32(4 * i + 4)} : 2 * std::int64_t{l.U16(2 * i + 2)};
        return b > a ? g.U16(a + 2) : 0;
    };
    // 4 bytes for each glyph with its own advance and 2 for each remaining one: 3 metrics and 5
    // glyphs make 16 bytes.
    std::vector<std::uint8_t> aus(4 * std::size_t{numHMetrics} + 2 * std::size_t{numGlyphs - numHMetrics});
    // The input holds a flag byte, then all advances, then the bearings that were kept. A single
    // position runs through all three loops, so their order has to match the input.
    std::int64_t p = 1;
    for (std::uint32_t i = 0; i < numHMetrics; ++i, p += 2) plattform::SchreibeU16(aus.data() + 4 * i, r.U16(p));
    for (std::uint32_t i = 0; i < numHMetrics; ++i) {
        std::uint16_t lsb;
        if (flags & 1) {
            lsb = xMin(i);
        } else {
            lsb = r.U16(p);
            p += 2;
        }
        plattform::SchreibeU16(aus.data() + 4 * i + 2, lsb);
    }
    for (std::uint32_t i = numHMetrics; i < numGlyphs; ++i) {
        std::uint16_t lsb;
        if (flags & 2) {
            lsb = xMin(i);
        } else {
            lsb = r.U16(p);
            p += 2;
        }
        plattform::SchreibeU16(aus.data() + 4 * std::size_t{numHMetrics} + 2 * (i - numHMetrics), lsb);
    }
    return aus;
}

}  // namespace

bool Woff2Font::IsWoff2(std::span<const std::uint8_t> bytes) {
    // The size test comes first, so that memcmp never reads past a shorter input.
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "wOF2", 4) == 0;
}

std::vector<std::uint8_t> Woff2Font::Unpack(std::span<const std::uint8_t> bytes) {
    try {
        return UnpackCore(bytes);
    } catch (const UngueltigeDaten& e) {
        if (EigeneMeldung(e.what())) throw;
        throw UngueltigeDaten(kAufbau);
    } catch (...) {
        // Covers exceptions of other types too, such as a failed allocation.
        throw UngueltigeDaten(kAufbau);
    }
}

// Reads 7 bits per byte, highest group first; a set top bit means that another byte follows. 0x81
// 0x00 gives 1 * 128 + 0 = 128. The position ends up behind the last byte read, ready for the next
// field.
std::uint32_t Woff2Font::ReadBase128(std::span<const std::uint8_t> bytes, std::size_t& position) {
    std::uint32_t wert = 0;
    for (int i = 0; i < 5; ++i) {
        if (position >= bytes.size()) throw UngueltigeDaten(kAufbau);
        const std::uint8_t b = bytes[position++];
        if (i == 0 && b == 0x80) throw UngueltigeDaten("WOFF2: UIntBase128 mit fuehrender Null.");
        // Tested before the shift: a bit among the top seven would be pushed out of the 32 bits
        // and lost.
        if (wert & 0xFE000000u) throw UngueltigeDaten("WOFF2: UIntBase128 zu gross.");
        wert = (wert << 7) | (b & 0x7F);
        if ((b & 0x80) == 0) return wert;
    }
    throw UngueltigeDaten("WOFF2: UIntBase128 laenger als 5 Byte.");
}

std::vector<std::uint8_t> Woff2Font::BrotliDecompress(std::span<const std::uint8_t> bytes) {
    std::unique_ptr<BrotliDecoderState, void (*)(BrotliDecoderState*)> zustand(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), BrotliDecoderDestroyInstance);
    if (!zustand) throw UngueltigeDaten(kAufbau);
    std::vector<std::uint8_t> aus;
    std::vector<std::uint8_t> stueck(65536);
    std::size_t availIn = bytes.size();
    const std::uint8_t* nextIn = bytes.data();
    for (;;) {
        // Each round offers the whole buffer again, while availIn and nextIn keep their place in
        // the input between calls. The loop repeats as long as the decoder still has output to
        // deliver.
        std::size_t availOut = stueck.size();
        std::uint8_t* nextOut = stueck.data();
        const auto rc = BrotliDecoderDecompressStream(zustand.get(), &availIn, &nextIn, &availOut, &nextOut, nullptr);
        const std::size_t erzeugt = stueck.size() - availOut;
        // Checked before appending, so a small input that expands enormously is stopped at most
        // one buffer past the limit.
        if (aus.size() + erzeugt > kHoechstgroesse) throw UngueltigeDaten("WOFF2: dekomprimierte Daten zu gross.");
        aus.insert(aus.end(), stueck.data(), stueck.data() + erzeugt);
        if (rc == BROTLI_DECODER_RESULT_SUCCESS) return aus;
        if (rc == BROTLI_DECODER_RESULT_ERROR) throw UngueltigeDaten(kAufbau);
        // A stream that simply ends early gives fewer bytes; the slicing check catches it.
        if (rc == BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT) return aus;
    }
}

std::vector<std::uint8_t> Woff2Font::UnpackCore(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 48 || !IsWoff2(bytes)) throw UngueltigeDaten("Keine WOFF-2.0-Datei (Signatur fehlt).");
    const plattform::BigEndianLeser r(bytes, kAufbau);
    const std::uint32_t flavor = r.U32(4);
    const std::uint32_t numTables = r.U16(12);
    if (numTables == 0 || numTables > 4096)
        throw UngueltigeDaten("WOFF2: ungueltige Tabellenzahl " + std::to_string(numTables) + ".");
    const std::uint32_t totalCompressed = r.U32(20);

    std::vector<Eintrag> entries(numTables);
    std::size_t p = 48;
    for (auto& e : entries) {
        const std::uint8_t flags = r.U8(static_cast<std::int64_t>(p++));
        const unsigned index = flags & 0x3F;
        const unsigned version = flags >> 6;
        // Index 63 means that the tag is written out in the next four bytes; smaller values pick
        // from the list of known tags. Bytes outside ASCII become '?'.
        if (index == 63) {
            const auto t = r.Bytes(static_cast<std::int64_t>(p), 4);
            e.Tag.assign(4, '?');
            for (int k = 0; k < 4; ++k)
                if (t[k] < 0x80) e.Tag[k] = static_cast<char>(t[k]);
            p += 4;
        } else {
            e.Tag.assign(Woff2BekannteTags[index].data(), 4);
        }
        e.Flags = flags;
        e.OrigLength = ReadBase128(bytes, p);
        // The version bits read the opposite way for glyf and loca: there 0 means transformed,
        // while for other tables 0 means stored as is.
        e.Transformed = (e.Tag == "glyf" || e.Tag == "loca") ? version == 0 : version != 0;
        // The second length is present only for transformed tables. Reading it for others would
        // shift every directory entry that follows.
        e.TransformLength = e.Transformed ? ReadBase128(bytes, p) : e.OrigLength;
    }
    const auto komprimiert = r.Bytes(static_cast<std::int64_t>(p), totalCompressed);
    const auto roh = BrotliDecompress(komprimiert);
    std::uint64_t stelle = 0;
    for (auto& e : entries) {
        // The subtraction cannot wrap, because this same check keeps stelle at or below the size
        // of the data.
        if (e.TransformLength > roh.size() - stelle) throw UngueltigeDaten("WOFF2: Tabellendaten abgeschnitten.");
        e.Data.assign(roh.begin() + static_cast<std::ptrdiff_t>(stelle),
                      roh.begin() + static_cast<std::ptrdiff_t>(stelle + e.TransformLength));
        stelle += e.TransformLength;
    }
    ReconstructGlyf(entries);
    return Reassemble(flavor, entries);
}

void Woff2Font::ReconstructGlyf(std::vector<Eintrag>& entries) {
    Eintrag* glyf = Letzter(entries, "glyf");
    Eintrag* loca = Letzter(entries, "loca");
    std::int32_t indexFormat = 0;
    if (glyf && glyf->Transformed) {
        auto neu = Woff2GlyfTransform::Rebuild(glyf->Data);
        // The rebuild yields glyf, loca and the offset format together, so loca is replaced
        // whatever the stream held for it.
        glyf->Data = std::move(neu.Glyf);
        if (loca) loca->Data = std::move(neu.Loca);
        indexFormat = neu.IndexFormat;
        // Bytes 50 and 51 of head name the loca format. They have to agree with the loca just
        // built, or readers would take short offsets for long ones.
        for (auto& e : entries)
            if (e.Tag == "head" && e.Data.size() >= 52) plattform::SchreibeU16(e.Data.data() + 50, static_cast<std::uint32_t>(indexFormat));
    } else if (Eintrag* head = Letzter(entries, "head"); head && head->Data.size() >= 52) {
        // With an untransformed glyf the format is taken from head as stored; HmtxZurueck treats
        // any value but 0 as long offsets.
        indexFormat = static_cast<std::int16_t>((head->Data[50] << 8) | head->Data[51]);
    }
    Eintrag* hmtx = Letzter(entries, "hmtx");
    // Comes after the glyf step, since missing bearings are read from the finished outlines. The
    // glyph count is taken from maxp and the number of full metrics from hhea.
    if (hmtx && hmtx->Transformed) {
        Eintrag* hhea = Letzter(entries, "hhea");
        Eintrag* maxp = Letzter(entries, "maxp");
        if (!glyf || !loca || !hhea || !maxp) throw UngueltigeDaten(kAufbau);
        const plattform::BigEndianLeser h(hhea->Data, kAufbau);
        const plattform::BigEndianLeser m(maxp->Data, kAufbau);
        hmtx->Data = HmtxZurueck(hmtx->Data, m.U16(4), h.U16(34), *glyf, *loca, indexFormat);
    }
}

std::vector<std::uint8_t> Woff2Font::Reassemble(std::uint32_t flavor, const std::vector<Eintrag>& entries) {
    const std::size_t n = entries.size();
    std::uint64_t groesse = 12 + 16 * std::uint64_t{n};
    // Each table is padded to a multiple of 4. Tables of 5 and 8 bytes take 8 each, which with 12
    // + 2 * 16 bytes of directory makes 60. The sum is 64 bits wide and is checked before anything
    // is allocated.
    for (const auto& e : entries) groesse += (e.Data.size() + 3) & ~std::uint64_t{3};
    if (groesse > kHoechstgroesse) throw UngueltigeDaten("WOFF2: entpackte sfnt-Datei zu gross.");
    std::vector<std::uint8_t> aus(static_cast<std::size_t>(groesse), 0);
    SfntWriter::WriteOffsetTable(aus.data(), flavor, static_cast<std::uint32_t>(n));
    std::size_t position = 12 + 16 * n;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& e = entries[i];
        // The data is copied before the checksum, which is computed from the output buffer. That
        // buffer starts zeroed, so the padding needs no writing.
        if (!e.Data.empty()) std::memcpy(aus.data() + position, e.Data.data(), e.Data.size());
        std::uint8_t* eintrag = aus.data() + 12 + 16 * i;
        SfntWriter::WriteTag(eintrag, e.Tag);
        plattform::SchreibeU32(eintrag + 4, SfntWriter::Checksum(aus, position, e.Data.size()));
        plattform::SchreibeU32(eintrag + 8, static_cast<std::uint32_t>(position));
        // The directory records the length without padding, while the position moves on by the
        // padded size: in the example above the tables start at 44 and 52.
        plattform::SchreibeU32(eintrag + 12, static_cast<std::uint32_t>(e.Data.size()));
        position += (e.Data.size() + 3) & ~std::size_t{3};
    }
    return aus;
}

}  // namespace orvane::schriften
