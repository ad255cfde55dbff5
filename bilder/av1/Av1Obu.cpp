/*
 * Walks a byte range as a chain of OBUs and records where each payload lies, without copying any
 * payload. Enumerate decodes one header per round, takes the length through TryReadLeb128 when the
 * header announces one, then jumps over the payload to the next header. TryFind runs that same
 * scan and picks from its list, so both see the same OBUs up to the first break.
 */
#include "bilder/av1/Av1Obu.h"

namespace orvane::bilder::av1 {

bool Av1Obu::TryReadLeb128(plattform::ByteSicht bytes, std::size_t& position, std::uint64_t& value) {
    std::uint64_t v = 0;
    std::size_t p = position;
    // Each byte adds seven bits, lowest group first: AC 02 gives 0x2C + (2 << 7) = 300. An eighth
    // byte that still has its top bit set makes the read fail.
    for (int i = 0; i < 8; ++i) {
        if (p >= bytes.size()) return false;
        const std::uint8_t b = bytes[p++];
        v |= static_cast<std::uint64_t>(b & 0x7F) << (7 * i);
        if (b < 0x80) {
            if (v > static_cast<std::uint64_t>(INT64_MAX)) return false;
            // The outputs are written only here, so a failed read leaves the caller's position and
            // value as they were.
            value = v;
            position = p;
            return true;
        }
    }
    return false;
}

std::vector<Av1ObuInfo> Av1Obu::Enumerate(plattform::ByteSicht bytes) {
    std::vector<Av1ObuInfo> obus;
    std::size_t p = 0;
    while (p < bytes.size() && obus.size() < MaxObus) {
        const std::uint8_t kopf = bytes[p++];
        // A set top bit is not a valid OBU header, so the scan ends here with what it has.
        if (kopf & 0x80) break;
        Av1ObuInfo info;
        // Header 0x12, for example, gives type 2 with the size flag set and no extension byte.
        info.Type = static_cast<Av1ObuType>((kopf >> 3) & 0x0F);
        const bool erweitert = (kopf & 0x04) != 0;
        const bool mitGroesse = (kopf & 0x02) != 0;
        if (erweitert) {
            if (p >= bytes.size()) break;
            const std::uint8_t e = bytes[p++];
            info.TemporalId = e >> 5;
            info.SpatialId = (e >> 3) & 3;
        }
        // Without a size field the payload takes all remaining bytes, which makes this OBU the
        // last one.
        std::uint64_t groesse = bytes.size() - p;
        if (mitGroesse && !TryReadLeb128(bytes, p, groesse)) break;
        // Comparing with the bytes left, rather than adding to p, cannot wrap for a huge size. An
        // OBU cut short is dropped, not listed.
        if (groesse > bytes.size() - p) break;
        info.PayloadOffset = static_cast<std::int64_t>(p);
        info.PayloadLength = static_cast<std::int64_t>(groesse);
        obus.push_back(info);
        p += static_cast<std::size_t>(groesse);
    }
    return obus;
}

// Returns the first match in stream order; an OBU behind a break in the stream counts as not
// found.
std::optional<Av1ObuInfo> Av1Obu::TryFind(plattform::ByteSicht bytes, Av1ObuType type) {
    for (const Av1ObuInfo& o : Enumerate(bytes))
        if (o.Type == type) return o;
    return std::nullopt;
}

}  // namespace orvane::bilder::av1
