#pragma once

// The transformed 'glyf' table of WOFF 2.0 (W3C WOFF File Format 2.0, 5.1 to 5.3) back to
// plain glyf and loca tables.
//
// Header (36 bytes): reserved, optionFlags, numGlyphs, indexFormat (16 bits each), then the sizes
// of seven streams that follow back to back: nContour, nPoints, flag, glyph, composite, bbox
// (starting with a bit per glyph, padded to 32-bit words) and instruction; with optionFlags bit 0
// an overlap bitmap follows. Simple glyphs are written with one flag byte per point and 16-bit
// deltas, composite glyphs as copied component records.

#include <cstdint>
#include <span>
#include <vector>

namespace orvane::schriften {

class Woff2GlyfTransform {
public:
    struct Ergebnis {
        std::vector<std::uint8_t> Glyf;
        std::vector<std::uint8_t> Loca;
        std::int32_t IndexFormat = 0;
    };

    static Ergebnis Rebuild(std::span<const std::uint8_t> transformedGlyf);

    // A cursor over one stream. Reads past its declared end fail with "WOFF2: Teilstrom zu
    // kurz."; a stream that reaches beyond the table fails as malformed.
    class Reader {
    public:
        Reader() = default;
        Reader(std::span<const std::uint8_t> table, std::uint64_t start, std::uint64_t size)
            : table_(table), position_(start), end_(start + size) {}
        std::uint8_t Byte() {
            Pruefe(1);
            return table_[position_++];
        }
        std::span<const std::uint8_t> Bytes(std::uint64_t n) {
            Pruefe(n);
            auto s = table_.subspan(position_, n);
            position_ += n;
            return s;
        }
        std::int16_t S16() {
            Pruefe(2);
            const auto v = static_cast<std::int16_t>((table_[position_] << 8) | table_[position_ + 1]);
            position_ += 2;
            return v;
        }
        std::uint16_t Read255();
        std::uint64_t Position() const { return position_; }
        // Bytes left before the declared end.
        std::uint64_t Rest() const { return end_ > position_ ? end_ - position_ : 0; }

    private:
        void Pruefe(std::uint64_t n) const {
            if (n > end_ - position_ || end_ < position_) Kurz();
            if (position_ + n > table_.size()) Jenseits();
        }
        [[noreturn]] static void Kurz();
        [[noreturn]] static void Jenseits();
        std::span<const std::uint8_t> table_;
        std::uint64_t position_ = 0;
        std::uint64_t end_ = 0;
    };
};

}  // namespace orvane::schriften
