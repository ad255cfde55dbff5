/*
 * Decodes a packed range table in the constructor, checking it strictly, and then builds two
 * shortcuts for lookups: expanded values for low code points and dense blocks, and a range index
 * per block. Suche uses that index to narrow a binary search. The order of construction matters,
 * because the dense blocks are filled by calling Suche on the half-built table.
 */
#include "ui/text/satz/CompactRangeTable.h"

#include "plattform/Base64.h"
#include "plattform/Fehler.h"

namespace orvane::ui {

namespace {

[[noreturn]] void Kaputt() { throw plattform::UngueltigeDaten("Unicode-Tabelle: Die Daten sind beschädigt."); }

}  // namespace

// The bytes 0x80 0x10 give 0 + (0x10 << 7) = 2048. The shift ends at 28, so a fifth byte that
// still has its high bit set is rejected.
std::uint32_t CompactRangeTable::ReadVarint(std::span<const std::uint8_t> data, std::size_t& position) {
    std::uint32_t wert = 0;
    for (int verschiebung = 0; verschiebung < 32; verschiebung += 7) {
        if (position >= data.size()) Kaputt();
        std::uint8_t b = data[position++];
        wert |= static_cast<std::uint32_t>(b & 0x7F) << verschiebung;
        if ((b & 0x80) == 0) return wert;
    }
    Kaputt();
}

CompactRangeTable::CompactRangeTable(std::string_view base64, int valueWidth) {
    if (valueWidth != 1 && valueWidth != 2) Kaputt();
    std::vector<std::uint8_t> bytes = plattform::Base64::Dekodiere(base64);
    std::size_t pos = 0;
    std::uint32_t anzahl = ReadVarint(bytes, pos);
    // Each range needs at least its value bytes, so the count is bounded by the data left before
    // memory is reserved. Dividing avoids an overflow in the product.
    if (anzahl == 0 || anzahl > 0x110000 || anzahl > (bytes.size() - pos) / static_cast<std::size_t>(valueWidth)) Kaputt();
    starts_.reserve(anzahl);
    values_.reserve(anzahl);
    std::int64_t start = 0;
    for (std::uint32_t i = 0; i < anzahl; ++i) {
        std::uint32_t abstand = ReadVarint(bytes, pos);
        // Only the first distance may be 0. That makes the starts begin at 0 and rise strictly,
        // which the searches rely on.
        if ((i == 0) != (abstand == 0)) Kaputt();
        start += abstand;
        if (start > 0x10FFFF) Kaputt();
        starts_.push_back(static_cast<std::int32_t>(start));
    }
    if (bytes.size() - pos != static_cast<std::size_t>(anzahl) * static_cast<std::size_t>(valueWidth)) Kaputt();
    for (std::uint32_t i = 0; i < anzahl; ++i) {
        std::uint16_t wert = bytes[pos++];
        if (valueWidth == 2) wert = static_cast<std::uint16_t>((wert << 8) | bytes[pos++]);
        values_.push_back(wert);
    }
    std::size_t r = 0;
    for (std::int32_t c = 0; c < static_cast<std::int32_t>(sizeof(direkt_) / sizeof(direkt_[0])); ++c) {
        while (r + 1 < starts_.size() && starts_[r + 1] <= c) ++r;
        direkt_[c] = values_[r];
    }
    blockRange_.reserve(Bloecke + 1);
    r = 0;
    for (std::int32_t b = 0; b < Bloecke; ++b) {
        const std::int32_t erster = b << BlockBits;
        while (r + 1 < starts_.size() && starts_[r + 1] <= erster) ++r;
        blockRange_.push_back(static_cast<std::uint32_t>(r));
    }
    // This extra entry lets Suche read block + 1 for the last block too.
    blockRange_.push_back(static_cast<std::uint32_t>(starts_.size() - 1));
    dichtAb_.assign(Bloecke, 0);
    // The first 0x800 >> 8 = 8 blocks are skipped, since Of answers them from direkt_.
    constexpr std::int32_t erster = static_cast<std::int32_t>(sizeof(direkt_) / sizeof(direkt_[0])) >> BlockBits;
    for (std::int32_t b = erster; b < Bloecke; ++b) {
        if (blockRange_[static_cast<std::size_t>(b) + 1] - blockRange_[static_cast<std::size_t>(b)] < DichteGrenze) continue;
        const auto platz = dicht_.size() >> BlockBits;
        // The block's dichtAb_ entry must still be 0 here, so that Suche takes the binary search
        // and not the unfinished expansion.
        for (std::int32_t c = b << BlockBits; c < (b + 1) << BlockBits; ++c) dicht_.push_back(Suche(c));
        dichtAb_[static_cast<std::size_t>(b)] = static_cast<std::uint16_t>(platz + 1);
    }
}

std::uint16_t CompactRangeTable::Suche(std::int32_t codepoint) const {
    // The code point's range lies between the range of its block's first code point and that of
    // the next block's (inclusive): the last of them that starts at or below it.
    const auto block = static_cast<std::size_t>(codepoint >> BlockBits);
    if (dichtAb_[block] != 0)
        return dicht_[((dichtAb_[block] - std::size_t{1}) << BlockBits) | static_cast<std::size_t>(codepoint & ((1 << BlockBits) - 1))];
    std::size_t unten = blockRange_[block];
    std::size_t oben = blockRange_[block + 1];
    while (unten < oben) {
        // Rounding up is needed to finish: with unten 4 and oben 5 the middle is 5, while rounding
        // down would give 4 again and never move.
        const std::size_t mitte = unten + (oben - unten + 1) / 2;
        if (starts_[mitte] <= codepoint) unten = mitte;
        else oben = mitte - 1;
    }
    return values_[unten];
}

}  // namespace orvane::ui
