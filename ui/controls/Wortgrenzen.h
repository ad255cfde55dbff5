#pragma once

// Caret and word boundaries of an edited UTF-16 text: grapheme cluster steps (UAX #29 extended
// clusters) and word moves over four classes of clusters. Moving backwards never scans from the
// text start: clusters are measured forwards from a safe point at most 1,025 units back (the last
// line break in that window, which always starts a cluster), with the starts kept in a fixed
// window on the stack, so no backward move allocates.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "ui/controls/Zeichenart.h"

namespace orvane::ui {

class Wortgrenzen {
public:
    static constexpr std::int32_t Fenster = 1025;
    static constexpr std::size_t Fensterplaetze = 1026;
    using Anfaenge = std::array<std::int32_t, Fensterplaetze>;

    static Zeichenart Von(char32_t zeichen);
    static Zeichenart Art(std::u16string_view text, std::int32_t i);
    static std::int32_t GraphemBreite(std::u16string_view text, std::int32_t i);
    static std::int32_t NaechsteGrenze(std::u16string_view text, std::int32_t i);
    static std::int32_t VorigeGrenze(std::u16string_view text, std::int32_t i);
    static std::int32_t NaechstesWort(std::u16string_view text, std::int32_t i);
    static std::int32_t VorigesWort(std::u16string_view text, std::int32_t i);
    static std::pair<std::int32_t, std::int32_t> WortBei(std::u16string_view text, std::int32_t i);

    // The cluster starts before i, measured from the safe start of the window before i; their count.
    static std::int32_t Sammle(std::u16string_view text, std::int32_t i, Anfaenge& anfaenge);
    // Back from i over clusters of one class; the position just after the first other cluster, or 0.
    static std::int32_t ZurueckSolange(std::u16string_view text, std::int32_t i, Zeichenart klasse);

private:
    static std::int32_t begrenzt(std::u16string_view text, std::int32_t i);
};

}  // namespace orvane::ui
