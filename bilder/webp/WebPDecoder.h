#pragma once

// WebP files: the RIFF container (chunks of a four-letter code, a 32-bit little-endian size, the
// payload and a pad byte after odd sizes), still pictures from a `VP8L` (lossless) or `VP8 `
// (lossy, see Vp8LossyDecoder) chunk with an optional `ALPH` alpha plane, and animations whose
// `ANMF` frames are composed onto one canvas.
//
// The lossless layer follows the WebP lossless bitstream (RFC 9649): an LSB-first bit reader,
// canonical prefix codes decoded through tables, four transforms, LZ77 with the distance map and a
// colour cache. Every size read from the input is checked in 64 bits against the pixel cap
// before anything is allocated.

#include <array>
#include <bit>
#include <cstring>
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
        std::int32_t ReadBits(std::int32_t n) {
            if (n > 0 && n <= 24 && n <= count_) {
                const auto wert = static_cast<std::int32_t>(buffer_ & ((std::uint64_t{1} << n) - 1));
                buffer_ >>= n;
                count_ -= n;
                return wert;
            }
            return ReadBitsNachgeladen(n);
        }
        std::int64_t Position() const noexcept { return position_; }
        // Shows the buffered bits without consuming them, at least 32 of them (past the longest
        // code) unless the stream ends first; `count` receives how many are valid.
        std::uint64_t Peek(std::int32_t& count) {
            if (count_ < 32) Fill();
            count = count_;
            return buffer_;
        }
        void Skip(std::int32_t n) noexcept { buffer_ >>= n, count_ -= n; }

    private:
        // Loads whole bytes until more than 56 bits are buffered or the supplied zeros are used up.
        void Fill() {
            if (position_ + 8 <= static_cast<std::int64_t>(data_.size())) {
                // As many whole bytes as fit above the buffered bits, from one 64-bit load.
                std::uint64_t wort = 0;
                if constexpr (std::endian::native == std::endian::little) {
                    std::memcpy(&wort, data_.data() + position_, 8);
                } else {
                    for (int i = 7; i >= 0; --i) wort = wort << 8 | data_[static_cast<std::size_t>(position_ + i)];
                }
                const int bytes = ((56 - count_) >> 3) + 1;
                if (bytes < 8) wort &= (std::uint64_t{1} << (8 * bytes)) - 1;
                buffer_ |= wort << count_;
                position_ += bytes;
                count_ += 8 * bytes;
                return;
            }
            FillAmEnde();
        }
        void FillAmEnde();
        // ReadBits when the buffered bits do not suffice, or for 0 and bad counts.
        std::int32_t ReadBitsNachgeladen(std::int32_t n);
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
        // Canonical codes look up their first 8 bits in a table, longer codes a second table
        // behind it; near the end of the stream and for bits no code has, DecodeBitSerial gives
        // the same symbols, errors and reader position.
        std::int32_t Decode(BitReader& reader) const {
            if (kind_ == 1) return first_;
            if (kind_ == 3) {
                std::int32_t vorhanden = 0;
                const std::uint64_t bits = reader.Peek(vorhanden);
                std::uint32_t eintrag = tabelle_[bits & ((1u << TabellenBits) - 1)];
                if ((eintrag & Verweis) != 0) {
                    eintrag = tabelle_[(eintrag >> 8) + ((bits >> TabellenBits) & ((1u << (eintrag & 15u)) - 1))];
                }
                const auto laenge = static_cast<std::int32_t>(eintrag & 15u);
                if (laenge != 0 && laenge <= vorhanden) {
                    reader.Skip(laenge);
                    return static_cast<std::int32_t>(eintrag >> 8);
                }
            }
            return DecodeBitSerial(reader);
        }
        std::int32_t DecodeBitSerial(BitReader& reader) const;

    private:
        static constexpr int TabellenBits = 8;
        // Marks an entry of the first table that points to a second one: offset << 8 | Verweis |
        // the second table's bits. Other entries are symbol << 8 | code length, 0 for no code.
        static constexpr std::uint32_t Verweis = 0x80;
        void BaueTabelle();
        std::int32_t kind_ = 1;
        std::int32_t first_ = 0;
        std::int32_t second_ = 0;
        std::array<std::int32_t, 16> counts_{};
        std::vector<std::uint16_t> symbols_;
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
    // With `gruenOffen` given, a subtract-green transform that would come last is left out and
    // *gruenOffen says so: the caller adds green in its own pass over the pixels.
    static std::vector<std::uint32_t> DecodeVp8lPixels(BitReader& reader, std::int32_t width, std::int32_t height,
                                                       bool* gruenOffen = nullptr);
    static HuffmanTree ReadHuffmanCode(std::int32_t alphabetSize, BitReader& reader);
    static HuffmanTree BuildHuffman(std::span<const std::int32_t> lengths);
    static HuffmanGroup ReadHuffmanGroup(std::int32_t cacheSize, BitReader& reader);
    static std::int32_t PlaneCodeToDistance(std::int32_t width, std::int32_t code);
    // The inverse predictor transform over a width × height image in place, by runs of one mode;
    // the plain form goes pixel by pixel and gives the same pixels.
    static void InversePredictor(const Transform& t, std::vector<std::uint32_t>& px, std::int32_t w, std::int32_t h);
    static void InversePredictorPlain(const Transform& t, std::vector<std::uint32_t>& px, std::int32_t w, std::int32_t h);

    // Canvas painting: straight-alpha RGBA canvases of canvasWidth × canvasHeight, clipped.
    static void Male(std::vector<std::uint8_t>& canvas, std::int32_t canvasWidth, std::int32_t canvasHeight,
                     const RgbaImage& frame, std::int32_t x, std::int32_t y, bool doNotBlend);
    static void Loesche(std::vector<std::uint8_t>& canvas, std::int32_t canvasWidth, std::int32_t canvasHeight,
                        std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
};

}  // namespace orvane::bilder
