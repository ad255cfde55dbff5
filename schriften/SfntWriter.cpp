#include "schriften/SfntWriter.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "plattform/BigEndianLeser.h"

namespace orvane::schriften {

using plattform::SchreibeU16;
using plattform::SchreibeU32;

std::uint32_t SfntWriter::Checksum(std::span<const std::uint8_t> buffer, std::size_t start, std::size_t length) {
    std::uint32_t summe = 0;
    const std::size_t ende = start + length;
    std::size_t i = start;
    for (; i + 4 <= ende; i += 4) {
        summe += (std::uint32_t{buffer[i]} << 24) | (std::uint32_t{buffer[i + 1]} << 16) |
                 (std::uint32_t{buffer[i + 2]} << 8) | buffer[i + 3];
    }
    if (i < ende) {
        std::uint32_t wort = 0;
        for (int k = 0; k < 4; ++k) wort = (wort << 8) | (i + k < ende ? buffer[i + k] : 0u);
        summe += wort;
    }
    return summe;
}

SfntWriter::Suchfelder SfntWriter::SearchParams(std::uint32_t n) {
    std::uint32_t potenz = 1;
    std::uint16_t selektor = 0;
    while (potenz * 2 <= n) {
        potenz *= 2;
        ++selektor;
    }
    if (n == 0) potenz = 1;
    return {static_cast<std::uint16_t>(16 * potenz), selektor,
            static_cast<std::uint16_t>(16 * n - 16 * potenz)};
}

void SfntWriter::WriteOffsetTable(std::uint8_t* ziel, std::uint32_t sfntVersion, std::uint32_t n) {
    const auto such = SearchParams(n);
    SchreibeU32(ziel, sfntVersion);
    SchreibeU16(ziel + 4, n);
    SchreibeU16(ziel + 6, such.SearchRange);
    SchreibeU16(ziel + 8, such.EntrySelector);
    SchreibeU16(ziel + 10, such.RangeShift);
}

void SfntWriter::WriteTag(std::uint8_t* ziel, const std::string& tag) {
    for (std::size_t k = 0; k < 4; ++k) ziel[k] = k < tag.size() ? static_cast<std::uint8_t>(tag[k]) : ' ';
}

std::vector<std::uint8_t> SfntWriter::Write(std::uint32_t sfntVersion, const std::vector<Tabelle>& tables) {
    std::vector<std::size_t> ordnung(tables.size());
    std::iota(ordnung.begin(), ordnung.end(), 0);
    std::stable_sort(ordnung.begin(), ordnung.end(),
                     [&](std::size_t a, std::size_t b) { return tables[a].first < tables[b].first; });

    const std::size_t n = tables.size();
    std::size_t groesse = 12 + 16 * n;
    for (const auto& t : tables) groesse += (t.second.size() + 3) & ~std::size_t{3};
    std::vector<std::uint8_t> aus(groesse, 0);

    WriteOffsetTable(aus.data(), sfntVersion, static_cast<std::uint32_t>(n));

    std::size_t position = 12 + 16 * n;
    std::size_t headOffset = 0;
    bool hatHead = false;
    for (std::size_t j = 0; j < n; ++j) {
        const auto& [tag, daten] = tables[ordnung[j]];
        if (!daten.empty()) std::memcpy(aus.data() + position, daten.data(), daten.size());
        // A head shorter than 12 bytes has no checkSumAdjustment; zeroing there would hit the next table.
        if (tag == "head" && !hatHead && daten.size() >= 12) {
            hatHead = true;
            headOffset = position;
            std::memset(aus.data() + position + 8, 0, 4);
        }
        std::uint8_t* eintrag = aus.data() + 12 + 16 * j;
        WriteTag(eintrag, tag);
        SchreibeU32(eintrag + 4, Checksum(aus, position, daten.size()));
        SchreibeU32(eintrag + 8, static_cast<std::uint32_t>(position));
        SchreibeU32(eintrag + 12, static_cast<std::uint32_t>(daten.size()));
        position += (daten.size() + 3) & ~std::size_t{3};
    }
    if (hatHead) SchreibeU32(aus.data() + headOffset + 8, 0xB1B0AFBAu - Checksum(aus, 0, aus.size()));
    return aus;
}

}  // namespace orvane::schriften
