#pragma once

// What the curve and table readers share: checked reads over one tag's bytes, the clamp to 0..1
// and the parameter counts of the parametric curve types.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "bilder/farbe/IccRenderingIntent.h"
#include "plattform/BigEndianLeser.h"

namespace orvane::bilder::farbe {

class IccTagLeser : public plattform::BigEndianLeser {
public:
    explicit IccTagLeser(std::span<const std::uint8_t> daten)
        : BigEndianLeser(daten, "ICC-Profil: ein Tag wird ueber sein Ende hinaus gelesen.") {}

    double S15Fixed16(std::int64_t p) const { return S32(p) / 65536.0; }
    // Bytes above 127 read as "?".
    std::string Ascii(std::int64_t p, std::int64_t n) const {
        std::string text;
        for (auto b : Bytes(p, n)) text += b > 127 ? '?' : static_cast<char>(b);
        return text;
    }
};

// 0..1; NaN counts as 0.
inline double IccBegrenzt(double x) { return x > 0 ? (x < 1 ? x : 1.0) : 0.0; }

// Parameters of a "para" function type 0..4; 0 for any other type.
inline int IccParameterZahl(int typ) {
    switch (typ) {
        case 0: return 1;
        case 1: return 3;
        case 2: return 4;
        case 3: return 5;
        case 4: return 7;
        default: return 0;
    }
}

// The A2B (forward) or B2A (backward) tag of an intent: 0 and 2 have their own, every other value
// takes 1. There is no fallback between intents.
inline std::string IccTabellenTag(std::string_view art, IccRenderingIntent intent) {
    const char nummer = intent == IccRenderingIntent::Perceptual   ? '0'
                        : intent == IccRenderingIntent::Saturation ? '2'
                                                                   : '1';
    return std::string(art) + nummer;
}

}  // namespace orvane::bilder::farbe
