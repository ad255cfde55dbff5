#pragma once

// Checked reads over a block of bytes (font files, image files). Reads are big-endian; the ones
// ending in Le read little-endian for the formats that store numbers that way. Every read is
// checked against the end of the whole block; a read outside it throws `UngueltigeDaten` with
// the message the reader was built with. Positions are 64-bit and may be negative (a computed
// offset from hostile input), so that no caller has to guard the arithmetic first.

#include <cstddef>
#include <cstdint>
#include <span>

#include "plattform/Fehler.h"

namespace orvane::plattform {

class BigEndianLeser {
public:
    BigEndianLeser(std::span<const std::uint8_t> daten, const char* meldung) noexcept
        : daten_(daten), meldung_(meldung) {}

    std::span<const std::uint8_t> Daten() const noexcept { return daten_; }
    std::size_t Laenge() const noexcept { return daten_.size(); }

    // True when count bytes from position lie wholly inside the block.
    bool Passt(std::int64_t position, std::int64_t anzahl) const noexcept {
        return position >= 0 && anzahl >= 0 &&
               static_cast<std::uint64_t>(anzahl) <= daten_.size() &&
               static_cast<std::uint64_t>(position) <= daten_.size() - static_cast<std::uint64_t>(anzahl);
    }
    void Pruefe(std::int64_t position, std::int64_t anzahl) const {
        if (!Passt(position, anzahl)) Wirf();
    }

    std::uint8_t U8(std::int64_t p) const {
        Pruefe(p, 1);
        return daten_[static_cast<std::size_t>(p)];
    }
    std::int8_t S8(std::int64_t p) const { return static_cast<std::int8_t>(U8(p)); }
    std::uint16_t U16(std::int64_t p) const {
        Pruefe(p, 2);
        const std::uint8_t* b = daten_.data() + p;
        return static_cast<std::uint16_t>((b[0] << 8) | b[1]);
    }
    std::int16_t S16(std::int64_t p) const { return static_cast<std::int16_t>(U16(p)); }
    std::uint32_t U24(std::int64_t p) const {
        Pruefe(p, 3);
        const std::uint8_t* b = daten_.data() + p;
        return (std::uint32_t{b[0]} << 16) | (std::uint32_t{b[1]} << 8) | b[2];
    }
    std::uint32_t U32(std::int64_t p) const {
        Pruefe(p, 4);
        const std::uint8_t* b = daten_.data() + p;
        return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
    }
    std::int32_t S32(std::int64_t p) const { return static_cast<std::int32_t>(U32(p)); }
    std::uint16_t U16Le(std::int64_t p) const {
        Pruefe(p, 2);
        const std::uint8_t* b = daten_.data() + p;
        return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    }
    std::int16_t S16Le(std::int64_t p) const { return static_cast<std::int16_t>(U16Le(p)); }
    std::uint32_t U32Le(std::int64_t p) const {
        Pruefe(p, 4);
        const std::uint8_t* b = daten_.data() + p;
        return (std::uint32_t{b[3]} << 24) | (std::uint32_t{b[2]} << 16) | (std::uint32_t{b[1]} << 8) | b[0];
    }
    std::int32_t S32Le(std::int64_t p) const { return static_cast<std::int32_t>(U32Le(p)); }
    std::span<const std::uint8_t> Bytes(std::int64_t p, std::int64_t anzahl) const {
        Pruefe(p, anzahl);
        return daten_.subspan(static_cast<std::size_t>(p), static_cast<std::size_t>(anzahl));
    }

    [[noreturn]] void Wirf() const { WirfUngueltig(meldung_); }

    // Out of line, so that the inline reads stay small.
    [[noreturn]] static void WirfUngueltig(const char* meldung);

private:
    std::span<const std::uint8_t> daten_;
    const char* meldung_;
};

// Big-endian stores into a buffer the caller sized; no checks.
inline void SchreibeU16(std::uint8_t* z, std::uint32_t v) noexcept {
    z[0] = static_cast<std::uint8_t>(v >> 8);
    z[1] = static_cast<std::uint8_t>(v);
}
inline void SchreibeU32(std::uint8_t* z, std::uint32_t v) noexcept {
    z[0] = static_cast<std::uint8_t>(v >> 24);
    z[1] = static_cast<std::uint8_t>(v >> 16);
    z[2] = static_cast<std::uint8_t>(v >> 8);
    z[3] = static_cast<std::uint8_t>(v);
}

}  // namespace orvane::plattform
