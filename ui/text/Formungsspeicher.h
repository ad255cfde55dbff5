#pragma once

// The shaping results of one face: 256 slots, looked up by hash, direction and the exact code
// points, the least recently used slot replaced when all are taken. Texts longer than 512 code
// points are never cached.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include <ostream>
#include "ui/text/satz/ShapedGlyph.h"

namespace orvane::ui {

class Formungsspeicher {
public:
    using Ergebnis = std::shared_ptr<const std::vector<ShapedGlyph>>;

    struct Eintrag {
        std::int32_t Streuwert = 0;
        std::int32_t Richtung = 0;
        std::vector<std::int32_t> Codepoints;
        Ergebnis Glyphen;
        std::int64_t Zeit = 0;
        // The glyph arrays compare by content.
        friend bool operator==(const Eintrag& a, const Eintrag& b);
        friend std::ostream& operator<<(std::ostream& aus, const Eintrag& e);
    };

    static constexpr std::int32_t kSlots = 256;
    static constexpr std::size_t kLaengste = 512;

    bool Versuche(std::span<const std::int32_t> codepoints, std::int32_t richtung, Ergebnis& glyphen);
    void Merke(std::span<const std::int32_t> codepoints, std::int32_t richtung, Ergebnis glyphen);
    static std::int32_t Streuwert(std::span<const std::int32_t> codepoints, std::int32_t richtung);
    static bool Gleich(const std::vector<std::int32_t>& gespeichert, std::span<const std::int32_t> codepoints);

    std::int32_t Anzahl() const;
    // A copy of slot `i` (in use or not), for inspection.
    Eintrag Slot(std::int32_t i) const;

private:
    std::int32_t Finde(std::int32_t streuwert, std::span<const std::int32_t> codepoints, std::int32_t richtung) const;

    mutable std::mutex sperre_;
    std::array<Eintrag, kSlots> slots_{};
    std::int64_t uhr_ = 0;
    std::int32_t anzahl_ = 0;
};

}  // namespace orvane::ui
