// The entropy layer of the lossless format: the bit reader and the prefix codes (RFC 9649,
// "Entropy Code": simple and normal code-length codes, repeat codes 16..18, max_symbol).
#include <algorithm>
#include <string>

#include "bilder/webp/WebPDecoder.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

using plattform::UngueltigeDaten;

std::int32_t WebPDecoder::BitReader::ReadBitsNachgeladen(std::int32_t n) {
    if (n == 0) return 0;
    if (n < 0 || n > 24) throw UngueltigeDaten("VP8L: unzulaessige Bitanzahl " + std::to_string(n) + ".");
    if (count_ < n) {
        Fill();
        if (count_ < n) throw UngueltigeDaten("VP8L: Bitstrom vorzeitig zu Ende.");
    }
    const auto wert = static_cast<std::int32_t>(buffer_ & ((std::uint64_t{1} << n) - 1));
    buffer_ >>= n;
    count_ -= n;
    return wert;
}

void WebPDecoder::BitReader::FillAmEnde() {
    const auto laenge = static_cast<std::int64_t>(data_.size());
    while (count_ <= 56 && position_ <= laenge + 8) {
        const std::uint64_t byte = position_ < laenge ? data_[static_cast<std::size_t>(position_)] : 0;
        buffer_ |= byte << count_;
        ++position_;
        count_ += 8;
    }
}

WebPDecoder::HuffmanTree WebPDecoder::HuffmanTree::Simple(std::int32_t count, std::int32_t first, std::int32_t second) {
    HuffmanTree t;
    t.kind_ = count == 1 ? 1 : 2;
    t.first_ = first;
    t.second_ = second;
    return t;
}

WebPDecoder::HuffmanTree WebPDecoder::HuffmanTree::Canonical(const std::array<std::int32_t, 16>& counts,
                                                             std::vector<std::uint16_t> symbols) {
    HuffmanTree t;
    t.kind_ = 3;
    t.counts_ = counts;
    t.symbols_ = std::move(symbols);
    t.BaueTabelle();
    return t;
}

namespace {

// The first `laenge` bits of a code as read, the most significant one first.
std::uint32_t Umgekehrt(std::uint32_t code, std::uint32_t laenge) {
    std::uint32_t aus = 0;
    for (std::uint32_t b = 0; b < laenge; ++b) aus |= ((code >> (laenge - 1 - b)) & 1u) << b;
    return aus;
}

}  // namespace

void WebPDecoder::HuffmanTree::BaueTabelle() {
    constexpr std::uint32_t wurzel = 1u << TabellenBits;
    // Codes longer than the first table: per first-table index the longest one decides the bits
    // of its second table. Canonical codes of one prefix are neighbours, in order of length.
    std::array<std::uint8_t, wurzel> zweitBits{};
    std::uint32_t code = 0;
    for (std::uint32_t laenge = 1; laenge <= 15; ++laenge) {
        for (std::int32_t i = 0; i < counts_[laenge]; ++i, ++code) {
            if (laenge <= static_cast<std::uint32_t>(TabellenBits)) continue;
            const std::uint32_t kopf = Umgekehrt(code >> (laenge - TabellenBits), TabellenBits);
            zweitBits[kopf] = static_cast<std::uint8_t>(std::max<std::uint32_t>(zweitBits[kopf], laenge - TabellenBits));
        }
        code <<= 1;
    }
    std::array<std::uint32_t, wurzel> versatz{};
    std::size_t groesse = wurzel;
    for (std::uint32_t k = 0; k < wurzel; ++k) {
        if (zweitBits[k] == 0) continue;
        versatz[k] = static_cast<std::uint32_t>(groesse);
        groesse += std::size_t{1} << zweitBits[k];
    }
    tabelle_.assign(groesse, 0);
    for (std::uint32_t k = 0; k < wurzel; ++k) {
        if (zweitBits[k] != 0) tabelle_[k] = versatz[k] << 8 | Verweis | zweitBits[k];
    }
    code = 0;
    std::size_t index = 0;
    for (std::uint32_t laenge = 1; laenge <= 15; ++laenge) {
        for (std::int32_t i = 0; i < counts_[laenge]; ++i, ++code, ++index) {
            const std::uint32_t eintrag = static_cast<std::uint32_t>(symbols_[index]) << 8 | laenge;
            if (laenge <= static_cast<std::uint32_t>(TabellenBits)) {
                for (std::uint32_t rest = Umgekehrt(code, laenge); rest < wurzel; rest += 1u << laenge) tabelle_[rest] = eintrag;
                continue;
            }
            const std::uint32_t kopf = Umgekehrt(code >> (laenge - TabellenBits), TabellenBits);
            const std::uint32_t restLaenge = laenge - TabellenBits;
            const std::uint32_t ende = 1u << zweitBits[kopf];
            for (std::uint32_t rest = Umgekehrt(code & ((1u << restLaenge) - 1), restLaenge); rest < ende; rest += 1u << restLaenge) {
                tabelle_[versatz[kopf] + rest] = eintrag;
            }
        }
        code <<= 1;
    }
}

std::int32_t WebPDecoder::HuffmanTree::DecodeBitSerial(BitReader& reader) const {
    if (kind_ == 1) return first_;
    if (kind_ == 2) return reader.ReadBits(1) != 0 ? second_ : first_;
    std::int32_t code = 0;
    std::int32_t erster = 0;
    std::int32_t index = 0;
    for (int laenge = 1; laenge <= 15; ++laenge) {
        code = (code << 1) | reader.ReadBits(1);
        const std::int32_t anzahl = counts_[static_cast<std::size_t>(laenge)];
        const std::int32_t abstand = code - erster;
        if (abstand >= 0 && abstand < anzahl) return symbols_[static_cast<std::size_t>(index + abstand)];
        index += anzahl;
        erster = (erster + anzahl) << 1;
    }
    throw UngueltigeDaten("VP8L: ungueltiger Huffman-Code.");
}

WebPDecoder::HuffmanTree WebPDecoder::BuildHuffman(std::span<const std::int32_t> lengths) {
    std::array<std::int32_t, 16> anzahl{};
    std::int32_t benutzt = 0;
    std::int32_t einziges = 0;
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        const std::int32_t l = lengths[s];
        if (l < 0 || l > 15) throw UngueltigeDaten("VP8L: ungueltige Huffman-Codelaenge.");
        if (l == 0) continue;
        ++anzahl[static_cast<std::size_t>(l)];
        ++benutzt;
        einziges = static_cast<std::int32_t>(s);
    }
    if (benutzt == 0) throw UngueltigeDaten("VP8L: leerer Huffman-Code.");
    if (benutzt == 1) return HuffmanTree::Simple(1, einziges, einziges);
    // Kraft: incomplete codes are accepted, over-subscribed ones are not.
    std::int64_t frei = 2;
    for (int l = 1; l <= 15; ++l) {
        frei -= anzahl[static_cast<std::size_t>(l)];
        if (frei < 0) throw UngueltigeDaten("VP8L: uebervollstaendiger Huffman-Code.");
        frei *= 2;
    }
    // By length, then by symbol: one pass with the start of each length known.
    std::array<std::int32_t, 16> start{};
    for (int l = 2; l <= 15; ++l) start[static_cast<std::size_t>(l)] = start[static_cast<std::size_t>(l - 1)] + anzahl[static_cast<std::size_t>(l - 1)];
    std::vector<std::uint16_t> symbole(static_cast<std::size_t>(benutzt));
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        const std::int32_t l = lengths[s];
        if (l != 0) symbole[static_cast<std::size_t>(start[static_cast<std::size_t>(l)]++)] = static_cast<std::uint16_t>(s);
    }
    return HuffmanTree::Canonical(anzahl, std::move(symbole));
}

WebPDecoder::HuffmanTree WebPDecoder::ReadHuffmanCode(std::int32_t alphabetSize, BitReader& reader) {
    if (reader.ReadBits(1) == 1) {
        const std::int32_t anzahl = reader.ReadBits(1) + 1;
        const std::int32_t ersterBreite = reader.ReadBits(1) == 1 ? 8 : 1;
        const std::int32_t erster = reader.ReadBits(ersterBreite);
        const std::int32_t zweiter = anzahl == 2 ? reader.ReadBits(8) : erster;
        if (erster >= alphabetSize || zweiter >= alphabetSize) {
            throw UngueltigeDaten("VP8L: einfacher Huffman-Code mit Symbol ausserhalb des Alphabets.");
        }
        return HuffmanTree::Simple(anzahl, erster, zweiter);
    }

    static constexpr std::array<int, 19> Reihenfolge = {17, 18, 0, 1, 2, 3, 4, 5, 16, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    std::array<std::int32_t, 19> laengenLaengen{};
    const std::int32_t anzahlLaengen = reader.ReadBits(4) + 4;
    for (std::int32_t i = 0; i < anzahlLaengen; ++i) {
        laengenLaengen[static_cast<std::size_t>(Reihenfolge[static_cast<std::size_t>(i)])] = reader.ReadBits(3);
    }
    const HuffmanTree laengenCode = BuildHuffman(laengenLaengen);

    std::int32_t grenze = alphabetSize;
    if (reader.ReadBits(1) == 1) {
        const std::int32_t b = reader.ReadBits(3);
        grenze = 2 + reader.ReadBits(2 + 2 * b);
        if (grenze > alphabetSize) throw UngueltigeDaten("VP8L: max_symbol groesser als das Alphabet.");
    }

    std::vector<std::int32_t> laengen(static_cast<std::size_t>(alphabetSize), 0);
    std::int32_t symbol = 0;
    std::int32_t vorige = 8;
    while (symbol < alphabetSize && grenze > 0) {
        --grenze;
        const std::int32_t c = laengenCode.Decode(reader);
        if (c < 16) {
            laengen[static_cast<std::size_t>(symbol++)] = c;
            if (c != 0) vorige = c;
            continue;
        }
        std::int32_t wiederholung = 0;
        std::int32_t wert = 0;
        if (c == 16) {
            wiederholung = 3 + reader.ReadBits(2);
            wert = vorige;
        } else if (c == 17) {
            wiederholung = 3 + reader.ReadBits(3);
        } else {
            wiederholung = 11 + reader.ReadBits(7);
        }
        if (wiederholung > alphabetSize - symbol) {
            throw UngueltigeDaten("VP8L: Code-Laengen-Wiederholung ueberlaeuft das Alphabet.");
        }
        for (std::int32_t i = 0; i < wiederholung; ++i) laengen[static_cast<std::size_t>(symbol++)] = wert;
    }
    return BuildHuffman(laengen);
}

WebPDecoder::HuffmanGroup WebPDecoder::ReadHuffmanGroup(std::int32_t cacheSize, BitReader& reader) {
    static constexpr std::array<std::int32_t, 5> Alphabete = {280, 256, 256, 256, 40};
    HuffmanGroup g;
    for (std::size_t i = 0; i < 5; ++i) {
        g.Codes[i] = ReadHuffmanCode(Alphabete[i] + (i == 0 ? cacheSize : 0), reader);
    }
    return g;
}

}  // namespace orvane::bilder
