#pragma once

// The generated Unicode 17.0 tables (UnicodeTabellen.cpp, written by
// scripts/werkzeuge/unicode-satz.mjs). Each table is a compact range table in Base64; see
// CompactRangeTable for its layout.

#include <cstddef>

namespace orvane::ui::tabellen {

extern const char* const BidiKlassen;          // BidiClass, one byte per range
extern const char* const Verbindungsarten;     // JoiningType, one byte
extern const char* const Schriften;            // Script, one byte
extern const char* const IndischeKategorien;   // Indic category + 64 x position, two bytes
extern const char* const Allgemeinkategorien;  // GeneralCategory, one byte
extern const char* const Graphemklassen;       // grapheme byte, see GraphemeBreakTable
extern const char* const Ignorierbare;         // Default_Ignorable_Code_Point, one byte 0 or 1
extern const char* const Spiegelungen;         // Bidi_Mirroring_Glyph - code point, two bytes (int16)

extern const char* const Schriftnamen[];  // long names, indexed by Script
extern const std::size_t SchriftnamenAnzahl;

}  // namespace orvane::ui::tabellen
