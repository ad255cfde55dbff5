#pragma once

#include <cstdint>

#include "ui/controls/Segmentart.h"

namespace orvane::ui {

// One segment of a pattern: its kind, its span of the pattern as [MusterAnfang, MusterEnde) and
// the field letter's run length (0 for literal text).
struct Segmentteil {
    Segmentart Art = Segmentart::Festtext;
    std::int32_t MusterAnfang = 0;
    std::int32_t MusterEnde = 0;
    std::int32_t Anzahl = 0;

    bool operator==(const Segmentteil&) const = default;
};

}  // namespace orvane::ui
