/*
 * Builds the lookup data of a canonical Huffman code from its 16 length counts and its value list,
 * and decodes one symbol at a time from a bit reader. The constructor stores a code range per
 * length and, for short codes, direct tables indexed by the next Schnellbits bits. DecodeLang
 * searches the ranges on a 16-bit preview and hands over to DecodeBitweise when fewer bits are
 * available. Both use the same ranges and leave the table unchanged; only the reader moves on.
 */
#include "bilder/jpeg/JpegHuffmanTable.h"

#include <utility>

#include "plattform/Fehler.h"

namespace orvane::bilder::jpeg {

JpegHuffmanTable::JpegHuffmanTable(const std::array<std::uint8_t, 16>& counts, std::vector<std::uint8_t> values)
    : values_(std::move(values)) {
    std::int32_t code = 0;
    std::int32_t offset = 0;
    for (int laenge = 1; laenge <= 16; ++laenge) {
        const std::int32_t c = counts[static_cast<std::size_t>(laenge - 1)];
        valOffset_[laenge] = offset;
        minCode_[laenge] = code;
        // A length of n bits has room for 2^n codes: three codes of length 1 give 0 + 3 > 2 and
        // are refused. The check also keeps the quick-table indices below 1 << Schnellbits.
        if (code + c > (std::int32_t{1} << laenge))
            throw plattform::UngueltigeDaten("Huffman-Tabelle ist ueberbelegt (ungueltige Codelaengen).");
        // -1 marks an unused length; codes are never negative, so both searches pass over it.
        maxCode_[laenge] = c == 0 ? -1 : code + c - 1;
        if (laenge <= Schnellbits) {
            for (std::int32_t i = 0; i < c; ++i) {
                const std::int32_t index = offset + i;
                // A value list shorter than the counts is accepted here; decoding throws when a
                // code without a value turns up.
                if (index >= static_cast<std::int32_t>(values_.size())) break;
                const int rest = Schnellbits - laenge;
                // A short code owns every entry that starts with its bits: one that is two bits
                // shorter than Schnellbits fills four in a row.
                const std::int32_t erster = (code + i) << rest;
                const std::uint8_t rs = values_[static_cast<std::size_t>(index)];
                const int groesse = rs & 15;
                for (std::int32_t j = 0; j < (1 << rest); ++j) {
                    schnell_[static_cast<std::size_t>(erster + j)] = static_cast<std::uint16_t>((laenge << 8) | rs);
                    if (groesse == 0 || groesse > rest) continue;
                    // The top bits of j are the magnitude bits following the code. With rest 5 and
                    // groesse 3, j = 01011 gives 010 = 2, which extends to -5. Value, zero run and
                    // total bit count are packed together, so one lookup replaces two reads.
                    const std::int32_t wert = JpegBitReader::Extend(j >> (rest - groesse), groesse);
                    werte_[static_cast<std::size_t>(erster + j)] = static_cast<std::int32_t>(
                        static_cast<std::uint32_t>(wert) << 16 | static_cast<std::uint32_t>(rs >> 4) << 8 |
                        static_cast<std::uint32_t>(laenge + groesse));
                }
            }
        }
        // The first code of the next length is the follower of the last one with a 0 appended:
        // after 00 and 01 comes 10, hence 100.
        code = (code + c) * 2;
        offset += c;
    }
}

std::uint8_t JpegHuffmanTable::DecodeLang(JpegBitReader& reader) const {
    if (reader.Verfuegbar() < 16) return DecodeBitweise(reader);
    // All 16 bits are there: the lengths are tried on them at once, consuming what the bit-serial
    // way would have read when it returns or fails.
    const auto vorschau = static_cast<std::int32_t>(reader.Peek(16));
    for (int laenge = 1; laenge <= 16; ++laenge) {
        const std::int32_t code = vorschau >> (16 - laenge);
        if (maxCode_[laenge] < code) continue;
        reader.Verbrauche(laenge);
        // The distance from the first code of this length is added to where its values begin: code
        // 5 with minCode 4 and offset 2 gives index 3.
        const std::int32_t index = code + valOffset_[laenge] - minCode_[laenge];
        if (index >= static_cast<std::int32_t>(values_.size()))
            throw plattform::UngueltigeDaten("Huffman-Code zeigt ausserhalb der Wertetabelle.");
        return values_[static_cast<std::size_t>(index)];
    }
    reader.Verbrauche(16);
    throw plattform::UngueltigeDaten("Ungueltiger Huffman-Code (laenger als 16 Bit).");
}

std::uint8_t JpegHuffmanTable::DecodeBitweise(JpegBitReader& reader) const {
    std::int32_t code = reader.ReadBit();
    for (int laenge = 1; laenge <= 16; ++laenge) {
        if (maxCode_[laenge] >= code) {
            const std::int32_t index = code + valOffset_[laenge] - minCode_[laenge];
            if (index >= static_cast<std::int32_t>(values_.size()))
                throw plattform::UngueltigeDaten("Huffman-Code zeigt ausserhalb der Wertetabelle.");
            return values_[static_cast<std::size_t>(index)];
        }
        // No bit is read after the sixteenth, so a failure consumes exactly 16 bits, as in
        // DecodeLang.
        if (laenge < 16) code = code * 2 + reader.ReadBit();
    }
    throw plattform::UngueltigeDaten("Ungueltiger Huffman-Code (laenger als 16 Bit).");
}

}  // namespace orvane::bilder::jpeg
