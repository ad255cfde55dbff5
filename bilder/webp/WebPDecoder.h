#pragma once

// WebP files: the RIFF container (chunks of a four-letter code, a 32-bit little-endian size, the
// payload and a pad byte after odd sizes), still pictures from a `VP8L` (lossless) or `VP8 `
// (lossy, see Vp8LossyDecoder) chunk with an optional `ALPH` alpha plane, and animations whose
// `ANMF` frames are composed onto one canvas.
//
// The lossless layer follows the WebP lossless bitstream (RFC 9649): an LSB-first bit reader,
// canonical prefix codes decoded bit by bit, four transforms, LZ77 with the distance map and a
// colour cache. Every size read from the input is checked in 64 bits against the pixel cap
// before anything is allocated.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "bilder/RgbaImage.h"
#include "bilder/webp/WebPAnimation.h"
#include "plattform/Krypto.h"

namespace orvane::bilder {

class WebPDecoder {
public:
    // Bits of one lossless stream, least significant bit first. Up to nine zero bytes past the
    // end are supplied, so a stream cut a few bytes short still decodes.
    class BitReader {
    public:
        explicit BitReader(plattform::ByteSicht data) : data_(data) {}
        std::int32_t ReadBits(std::int32_t n);
        std::int64_t Position() const noexcept { return position_; }
        // Loads ahead as far as loading can never fail, and shows the buffered bits without
        // consuming them; `count` receives how many are valid.
        std::uint64_t Peek(std::int32_t& count);
        void Skip(std::int32_t n) noexcept { buffer_ >>= n, count_ -= n; }

    private:
        plattform::ByteSicht data_;
        std::int64_t position_ = 0;
        std::uint64_t buffer_ = 0;
        std::int32_t count_ = 0;
    };

    // One prefix code: a single symbol (no bits), two symbols (one bit), or canonical.
    class HuffmanTree {
    public:
        static HuffmanTree Simple(std::int32_t count, std::int32_t first, std::int32_t second);
        static HuffmanTree Canonical(const std::array<std::int32_t, 16>& counts, std::vector<std::uint16_t> symbols);
        // The one-symbol case is inline: it is every pixel's cost in flat images. Canonical
        // codes look up their first 8 bits in a table and fall back to DecodeBitSerial, which
        // gives the same symbols, errors and reader position.
        std::int32_t Decode(BitReader& reader) const { return kind_ == 1 ? first_ : DecodeBits(reader); }
        std::int32_t DecodeBitSerial(BitReader& reader) const;

    private:
        static constexpr int TabellenBits = 8;
        std::int32_t DecodeBits(BitReader& reader) const;
        void BaueTabelle();
        std::int32_t kind_ = 1;
        std::int32_t first_ = 0;
        std::int32_t second_ = 0;
        std::array<std::int32_t, 16> counts_{};
        std::vector<std::uint16_t> symbols_;
        // Per 8 bits as read (first bit lowest): symbol << 4 | code length, 0 for longer codes.
        std::vector<std::uint32_t> tabelle_;
    };

    // Green-length-cache, red, blue, alpha, distance.
    struct HuffmanGroup {
        std::array<HuffmanTree, 5> Codes;
    };

    struct Transform {
        std::int32_t Kind = 0;
        std::int32_t SizeBits = 0;
        std::int32_t TilesPerRow = 0;
        std::vector<std::uint32_t> Data;
        std::int32_t PaletteSize = 0;
        std::int32_t PackingBits = 0;
        std::int32_t WidthBefore = 0;
        std::int32_t WidthAfter = 0;
    };

    static RgbaImage Decode(plattform::ByteSicht input);
    static WebPAnimation DecodeAnimation(plattform::ByteSicht input, std::int64_t budget);

    // Lossless layer.
    static RgbaImage DecodeVp8l(plattform::ByteSicht payload);
    // The transforms and the main image of a stream whose size is known (the `VP8L` header read,
    // or the implicit size of an `ALPH` plane), as ARGB words.
    static std::vector<std::uint32_t> DecodeVp8lPixels(BitReader& reader, std::int32_t width, std::int32_t height);
    static HuffmanTree ReadHuffmanCode(std::int32_t alphabetSize, BitReader& reader);
    static HuffmanTree BuildHuffman(std::span<const std::int32_t> lengths);
    static HuffmanGroup ReadHuffmanGroup(std::int32_t cacheSize, BitReader& reader);
    static std::int32_t PlaneCodeToDistance(std::int32_t width, std::int32_t code);

    // Canvas painting: straight-alpha RGBA canvases of canvasWidth × canvasHeight, clipped.
    static void Male(std::vector<std::uint8_t>& canvas, std::int32_t canvasWidth, std::int32_t canvasHeight,
                     const RgbaImage& frame, std::int32_t x, std::int32_t y, bool doNotBlend);
    static void Loesche(std::vector<std::uint8_t>& canvas, std::int32_t canvasWidth, std::int32_t canvasHeight,
                        std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
};

}  // namespace orvane::bilder
