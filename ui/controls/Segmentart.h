#pragma once

#include <cstdint>

namespace orvane::ui {

// The kind of one segment of a date and time field, after the pattern field it shows.
enum class Segmentart : std::uint8_t {
    Festtext = 0,          // literal text between fields
    Tag = 1,               // d, dd
    Monat = 2,             // M, MM
    Monatsname = 3,        // MMM, MMMM
    JahrZweistellig = 4,   // y, yy
    Jahr = 5,              // yyy and longer
    Stunde = 6,            // H, HH
    Stunde12 = 7,          // h, hh
    Minute = 8,            // m, mm
    Sekunde = 9,           // s, ss
    Tageszeit = 10,        // t, tt: AM or PM
    Wochentag = 11,        // ddd, dddd: shown, never edited
};

}  // namespace orvane::ui
