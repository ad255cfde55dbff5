/*
 * Reads the structure of a CFF2 table into indexes, a variation store and a map from glyph to font
 * DICT. Parse follows the header to the Top DICT, whose operators hold the offsets of the other
 * parts, and ReadIndex32 and ParseDict decode these. Index entries are pairs of absolute offset
 * and length, not copied bytes, so they have meaning only together with the same table data.
 * Damaged indexes throw, while a DICT that is cut short yields the entries read so far.
 */
#include "schriften/Cff2Tables.h"

#include "plattform/BigEndianLeser.h"
#include "plattform/Fehler.h"

namespace orvane::schriften {

namespace {

using plattform::UngueltigeDaten;

// Two-byte operators are stored as 1200 plus the second byte, so 12 36 becomes 1236 and cannot
// collide with one-byte operators, which are below 28.
constexpr std::int32_t Escape = 1200;
constexpr const char* Jenseits = "CFF2: Lesezugriff jenseits der Tabelle.";

}  // namespace

// Collects numbers until an operator arrives and takes them all. Numbers after the last operator
// are dropped.
Cff2Tables::Dict Cff2Tables::ParseDict(std::span<const std::uint8_t> b) {
    Dict dict;
    std::vector<double> operanden;
    std::size_t p = 0;
    const std::size_t n = b.size();
    while (p < n) {
        const std::uint8_t v = b[p];
        if (v < 28) {
            std::int32_t op = v;
            if (v == 12) {
                if (p + 1 >= n) break;
                op = Escape + b[p + 1];
                ++p;
            }
            ++p;
            dict.push_back({op, std::move(operanden)});
            // A moved-from vector has no specified content, so it is emptied explicitly before the
            // next operands.
            operanden.clear();
        } else if (v == 28) {
            if (p + 3 > n) break;
            operanden.push_back(static_cast<std::int16_t>(b[p + 1] << 8 | b[p + 2]));
            p += 3;
        } else if (v == 29) {
            if (p + 5 > n) break;
            operanden.push_back(static_cast<std::int32_t>(std::uint32_t{b[p + 1]} << 24 | std::uint32_t{b[p + 2]} << 16 |
                                                          std::uint32_t{b[p + 3]} << 8 | b[p + 4]));
            p += 5;
        } else if (v == 30) {
            // A real number is packed in half bytes and ends at the first half byte F. Its value
            // is not evaluated; the 0 pushed for it keeps the positions of the other operands
            // right.
            ++p;
            while (p < n && (b[p] >> 4) != 0xF && (b[p] & 0xF) != 0xF) ++p;
            if (p < n) ++p;
            operanden.push_back(0);
        } else if (v >= 32 && v <= 246) {
            operanden.push_back(v - 139);
            ++p;
        } else if (v >= 247 && v <= 254) {
            if (p + 2 > n) break;
            operanden.push_back(v <= 250 ? (v - 247) * 256 + b[p + 1] + 108 : -(v - 251) * 256 - b[p + 1] - 108);
            p += 2;
        } else {
            ++p;  // 31 and 255
        }
    }
    return dict;
}

// Takes the last operand of the first matching entry that has one, and the default if there is
// none.
std::int32_t Cff2Tables::DictInt(const Dict& dict, std::int32_t op, std::int32_t vorgabe) {
    for (const auto& e : dict)
        if (e.Op == op && !e.Operands.empty()) return static_cast<std::int32_t>(e.Operands.back());
    return vorgabe;
}

std::optional<std::pair<std::int32_t, std::int32_t>> Cff2Tables::DictPair(const Dict& dict, std::int32_t op) {
    for (const auto& e : dict)
        if (e.Op == op && e.Operands.size() >= 2)
            return std::pair{static_cast<std::int32_t>(e.Operands[0]), static_cast<std::int32_t>(e.Operands[1])};
    return std::nullopt;
}

// Returns the entries and the position just after the INDEX. CFF2 counts entries with 32 bits,
// unlike the 16 bits of CFF.
std::pair<Cff2Tables::Index, std::int64_t> Cff2Tables::ReadIndex32(std::span<const std::uint8_t> b, std::int64_t p) {
    const plattform::BigEndianLeser l(b, Jenseits);
    if (!l.Passt(p, 4)) throw UngueltigeDaten("CFF2: INDEX-Header jenseits der Tabelle.");
    const std::uint32_t anzahl = l.U32(p);
    // An empty INDEX consists of the count alone, so it ends after 4 bytes.
    if (anzahl == 0) return {{}, p + 4};
    if (anzahl >= 0x80000000u) l.Wirf();
    if (!l.Passt(p + 4, 1)) throw UngueltigeDaten("CFF2: INDEX ohne offSize.");
    const int groesse = l.U8(p + 4);
    if (groesse < 1 || groesse > 4) throw UngueltigeDaten("CFF2: ungueltige offSize.");
    const std::int64_t offsets = p + 5;
    // Checked before the reserve below, which bounds the allocation by the size of the table. The
    // 64-bit product keeps a large count from overflowing.
    if (!l.Passt(offsets, (std::int64_t{anzahl} + 1) * groesse)) throw UngueltigeDaten("CFF2: INDEX-Offsets abgeschnitten.");
    auto offset = [&](std::int64_t i) {
        std::int64_t v = 0;
        for (int k = 0; k < groesse; ++k) v = v << 8 | l.U8(offsets + i * groesse + k);
        return v;
    };
    // Offsets count from 1, hence the minus 1. For p = 100, two entries and one-byte offsets, the
    // offsets occupy 105 to 107, daten is 107, and offset 1 leads to byte 108.
    const std::int64_t daten = offsets + (std::int64_t{anzahl} + 1) * groesse - 1;
    Index index;
    index.reserve(anzahl);
    std::int64_t vorher = offset(0);
    for (std::int64_t i = 0; i < anzahl; ++i) {
        const std::int64_t naechster = offset(i + 1);
        // Offsets must start at 1 or above, never fall, and stay within the table. Equal
        // neighbours are allowed and give an empty entry.
        if (vorher < 1 || naechster < vorher || daten + naechster > static_cast<std::int64_t>(b.size()))
            throw UngueltigeDaten("CFF2: INDEX-Objekt jenseits der Tabelle.");
        index.emplace_back(daten + vorher, naechster - vorher);
        vorher = naechster;
    }
    return {std::move(index), daten + vorher};
}

// Glyphs without an assignment stay at font DICT 0, which also covers a font without this table,
// for which p is -1.
std::vector<std::int32_t> Cff2Tables::ParseFdSelect(std::span<const std::uint8_t> b, std::int64_t p, std::int32_t glyphen) {
    std::vector<std::int32_t> fd(static_cast<std::size_t>(glyphen), 0);
    if (p < 0 || p >= static_cast<std::int64_t>(b.size())) return fd;
    const plattform::BigEndianLeser l(b, Jenseits);
    const int format = l.U8(p);
    if (format == 0) {
        for (std::int64_t g = 0; g < glyphen && p + 1 + g < static_cast<std::int64_t>(b.size()); ++g)
            fd[static_cast<std::size_t>(g)] = l.U8(p + 1 + g);
    } else if (format == 3) {
        const std::int64_t bereiche = l.U16(p + 1);
        for (std::int64_t r = 0; r < bereiche; ++r) {
            const std::int64_t e = p + 3 + 3 * r;
            const std::int64_t erster = l.U16(e);
            const std::int32_t dict = l.U8(e + 2);
            // A range stores only its first glyph and ends where the next one starts; after the
            // last range a closing glyph number takes that place. Ranges starting at 0 and 5 with
            // closing number 9 cover 0 to 4 and 5 to 8. Limiting the end to the glyph count keeps
            // the writes inside fd.
            const std::int64_t ende = std::min<std::int64_t>(l.U16(e + 3), glyphen);
            for (std::int64_t g = erster; g < ende; ++g) fd[static_cast<std::size_t>(g)] = dict;
        }
    }
    return fd;
}

Cff2Tables Cff2Tables::Parse(std::span<const std::uint8_t> b) {
    if (b.size() < 5 || b[0] != 2) throw UngueltigeDaten("CFF2: kein Header (major != 2).");
    const std::int64_t kopf = b[2];
    const std::int64_t topLaenge = b[3] << 8 | b[4];
    if (kopf + topLaenge > static_cast<std::int64_t>(b.size())) throw UngueltigeDaten("CFF2: Top DICT jenseits der Tabelle.");
    const auto top = ParseDict(b.subspan(static_cast<std::size_t>(kopf), static_cast<std::size_t>(topLaenge)));
    // Offsets default to -1 to tell an absent operator from offset 0. CharStrings and FDArray are
    // required, while FDSelect and the variation store may be missing.
    const std::int32_t charStrings = DictInt(top, 17, -1);
    const std::int32_t fdArray = DictInt(top, Escape + 36, -1);
    const std::int32_t fdSelect = DictInt(top, Escape + 37, -1);
    const std::int32_t vstore = DictInt(top, 24, -1);
    if (charStrings < 0 || fdArray < 0) throw UngueltigeDaten("CFF2: CharStrings/FDArray fehlt.");
    Cff2Tables t;
    // No operator points to the global subroutines; they directly follow the Top DICT.
    t.GlobalSubrs = ReadIndex32(b, kopf + topLaenge).first;
    t.CharStrings = ReadIndex32(b, charStrings).first;
    t.VarStore = vstore < 0 ? Cff2VarStore::Empty() : Cff2VarStore::Parse(b, vstore);
    const plattform::BigEndianLeser l(b, Jenseits);
    for (const auto& [o, n] : ReadIndex32(b, fdArray).first) {
        Index lokal;
        const auto privat = DictPair(ParseDict(l.Bytes(o, n)), 18);
        if (privat && privat->first > 0) {
            const auto [groesse, offset] = *privat;
            const auto dict = ParseDict(l.Bytes(offset, groesse));
            const std::int32_t subrs = DictInt(dict, 19, -1);
            // The offset of the local subroutines counts from the start of the Private DICT, not
            // of the table.
            if (subrs >= 0) lokal = ReadIndex32(b, std::int64_t{offset} + subrs).first;
        }
        // Added even when empty, so that positions match the font DICT numbers in FdSelect.
        t.LocalSubrs.push_back(std::move(lokal));
    }
    // Needs the glyph count, so CharStrings must have been read before.
    t.FdSelect = ParseFdSelect(b, fdSelect, static_cast<std::int32_t>(t.CharStrings.size()));
    return t;
}

}  // namespace orvane::schriften
