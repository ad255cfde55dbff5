#pragma once

// The markers of a JPEG 2000 codestream as far as the decoder needs them: SIZ, the main-header
// COD and the tile-parts with the position of their data. Everything else is skipped by its
// length. A JP2 file is walked to its top-level codestream box first.

#include <cstdint>
#include <vector>

#include "bilder/jpeg2000/Jpeg2000Datensaetze.h"
#include "plattform/Krypto.h"

namespace orvane::bilder::jpeg2000 {

class Jpeg2000Codestream {
public:
    static Jpeg2000Codestream Parse(plattform::ByteSicht bytes);

    static bool IsJp2Signature(plattform::ByteSicht bytes) noexcept;
    // Offset of the first byte inside the top-level jp2c box, or -1.
    static std::int64_t FindCodestreamBox(plattform::ByteSicht bytes) noexcept;
    static std::int32_t Length(plattform::ByteSicht bytes, std::int64_t position);
    static std::int32_t U16(plattform::ByteSicht bytes, std::int64_t position);
    static std::int32_t U32(plattform::ByteSicht bytes, std::int64_t position);

    std::int32_t Width() const noexcept { return width_; }
    std::int32_t Height() const noexcept { return height_; }
    std::int32_t TileWidth() const noexcept { return tileWidth_; }
    std::int32_t TileHeight() const noexcept { return tileHeight_; }
    std::int32_t ImageOffsetX() const noexcept { return offsetX_; }
    std::int32_t ImageOffsetY() const noexcept { return offsetY_; }
    std::int32_t TileOffsetX() const noexcept { return tileOffsetX_; }
    std::int32_t TileOffsetY() const noexcept { return tileOffsetY_; }
    const std::vector<Jpeg2000Component>& Components() const noexcept { return components_; }
    const Jpeg2000CodingStyle& CodingStyle() const noexcept { return cod_; }
    const std::vector<Jpeg2000TilePart>& TileParts() const noexcept { return tileParts_; }
    std::int64_t TilesAcross() const noexcept;
    std::int64_t TilesDown() const noexcept;

private:
    Jpeg2000Codestream() = default;
    void ParseSiz(plattform::ByteSicht bytes, std::int64_t a);
    void ParseCod(plattform::ByteSicht bytes, std::int64_t p);
    std::int64_t ParseTilePart(plattform::ByteSicht bytes, std::int64_t p);

    std::int32_t width_ = 0, height_ = 0, tileWidth_ = 0, tileHeight_ = 0;
    std::int32_t offsetX_ = 0, offsetY_ = 0, tileOffsetX_ = 0, tileOffsetY_ = 0;
    std::vector<Jpeg2000Component> components_;
    Jpeg2000CodingStyle cod_;
    bool codGesehen_ = false;
    std::vector<Jpeg2000TilePart> tileParts_;
};

}  // namespace orvane::bilder::jpeg2000
