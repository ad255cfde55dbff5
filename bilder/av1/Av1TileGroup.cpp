/*
 * Locates the tiles inside tile group data without copying them. The overload taking a frame
 * header only unpacks the tile layout and calls the other, which reads the optional tile range and
 * then walks the size fields, moving one byte position forward from tile to tile.
 */
#include "bilder/av1/Av1TileGroup.h"

#include <algorithm>

#include "bilder/av1/Av1BitReader.h"
#include "bilder/av1/Av1FrameHeader.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::av1 {

std::vector<Av1TileData> Av1TileGroup::Split(plattform::ByteSicht data, int tileCols, int tileRows, int tileBits,
                                             int tileSizeBytes) {
    std::vector<Av1TileData> tiles;
    const std::int64_t anzahl = std::int64_t{tileCols} * tileRows;
    // The separate column check also catches two negative factors, whose product would be
    // positive.
    if (anzahl <= 0 || tileCols <= 0 || data.empty()) return tiles;
    std::int64_t start = 0, ende = 0, position = 0;
    if (anzahl > 1) {
        if (data[0] & 0x80) {
            try {
                Av1BitReader r(data);
                r.Skip(1);
                start = r.Read(tileBits);
                ende = r.Read(tileBits);
                // Rounds up to whole bytes: with tileBits 4, 1 + 4 + 4 = 9 bits take 2 bytes.
                position = (r.Position() + 7) / 8;
            } catch (const plattform::UngueltigeDaten&) {
                return tiles;
            }
        } else {
            ende = anzahl - 1;
            // A clear flag bit still uses up its whole byte, and the group then covers all tiles.
            position = 1;
        }
    }
    const auto laenge = static_cast<std::int64_t>(data.size());
    if (ende >= anzahl || ende < start || position > laenge) return tiles;
    for (std::int64_t t = start; t <= ende; ++t) {
        std::int64_t groesse = laenge - position;
        // The last tile has no size field and takes the remaining bytes, possibly none.
        if (t != ende) {
            if (tileSizeBytes < 1 || tileSizeBytes > 4 || position + tileSizeBytes > laenge) break;
            std::uint64_t minus1 = 0;
            // Little-endian size minus one: bytes 2C 01 give 300, so the tile has 301 bytes.
            for (int i = 0; i < tileSizeBytes; ++i)
                minus1 |= static_cast<std::uint64_t>(data[static_cast<std::size_t>(position + i)]) << (8 * i);
            position += tileSizeBytes;
            groesse = static_cast<std::int64_t>(std::min<std::uint64_t>(minus1 + 1, 2147483647u));
            if (groesse <= 0 || groesse > laenge - position) break;
        }
        tiles.push_back(Av1TileData{static_cast<std::int32_t>(t), static_cast<std::int32_t>(t / tileCols),
                                    static_cast<std::int32_t>(t % tileCols), position, groesse});
        position += groesse;
    }
    return tiles;
}

std::vector<Av1TileData> Av1TileGroup::Split(plattform::ByteSicht data, const Av1FrameHeader* header) {
    if (header == nullptr) throw plattform::ArgumentFehler("Der Rahmenkopf fehlt.", "header");
    return Split(data, header->TileCols, header->TileRows, header->TileColsLog2 + header->TileRowsLog2,
                 header->TileSizeBytes);
}

}  // namespace orvane::bilder::av1
