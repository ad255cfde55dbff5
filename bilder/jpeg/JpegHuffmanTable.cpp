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
        if (code + c > (std::int32_t{1} << laenge))
            throw plattform::UngueltigeDaten("Huffman-Tabelle ist ueberbelegt (ungueltige Codelaengen).");
        maxCode_[laenge] = c == 0 ? -1 : code + c - 1;
        if (laenge <= 8) {
            for (std::int32_t i = 0; i < c; ++i) {
                const std::int32_t index = offset + i;
                if (index >= static_cast<std::int32_t>(values_.size())) break;
                const std::int32_t erster = (code + i) << (8 - laenge);
                for (std::int32_t j = 0; j < (1 << (8 - laenge)); ++j)
                    schnell_[static_cast<std::size_t>(erster + j)] =
                        static_cast<std::uint16_t>((laenge << 8) | values_[static_cast<std::size_t>(index)]);
            }
        }
        code = (code + c) * 2;
        offset += c;
    }
}

std::uint8_t JpegHuffmanTable::Decode(JpegBitReader& reader) const {
    const int links = reader.BitsLeft();
    const std::uint32_t bits = reader.CurrentByte() & ((1u << links) - 1u);
    int vorhanden = links;
    std::uint32_t blick = bits << (8 - links);
    if (links < 8) {
        const int naechstes = reader.PeekPlainByte();
        if (naechstes >= 0) {
            blick |= static_cast<std::uint32_t>(naechstes) >> links;
            vorhanden = 8;
        }
    }
    const std::uint16_t eintrag = schnell_[blick & 0xFFu];
    const int laenge = eintrag >> 8;
    if (laenge != 0 && laenge <= vorhanden) {
        reader.Verbrauche(laenge);
        return static_cast<std::uint8_t>(eintrag & 0xFFu);
    }
    return DecodeBitweise(reader);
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
        if (laenge < 16) code = code * 2 + reader.ReadBit();
    }
    throw plattform::UngueltigeDaten("Ungueltiger Huffman-Code (laenger als 16 Bit).");
}

}  // namespace orvane::bilder::jpeg
