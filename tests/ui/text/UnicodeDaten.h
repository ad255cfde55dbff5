/*
 * Unpacks a gzipped test data file into its non-empty lines and cuts such text further into words,
 * fields or code points. Hex runs on Woerter and so takes the same blank-separated form, while
 * Felder cuts at one chosen character.
 */
#pragma once

// The gzipped conformance files of tests/daten/unicode/, line by line, and the hex code point
// lists they are written in.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/Archiv.h"
#include "tests/attrappen/Testdaten.h"

namespace orvane::ui::test {

inline std::vector<std::string> Zeilen(std::string_view datei) {
    std::string gepackt = attrappen::Testdatei(std::string("unicode/") + std::string(datei));
    plattform::Bytes text = plattform::Gzip::Entpacke(
        plattform::ByteSicht(reinterpret_cast<const std::uint8_t*>(gepackt.data()), gepackt.size()), 64u << 20);
    std::vector<std::string> zeilen;
    std::string zeile;
    for (std::uint8_t b : text) {
        if (b != '\n') { zeile += static_cast<char>(b); continue; }
        // Empty lines are dropped, so an index into the result is not a line number of the file.
        if (!zeile.empty()) zeilen.push_back(zeile);
        zeile.clear();
    }
    return zeilen;
}

// Whitespace-separated words.
inline std::vector<std::string> Woerter(std::string_view text) {
    std::vector<std::string> woerter;
    std::string wort;
    for (char c : text) {
        // Only the space separates; a run of spaces yields no empty word, and a tab stays inside
        // its word.
        if (c == ' ') { if (!wort.empty()) woerter.push_back(wort); wort.clear(); }
        else wort += c;
    }
    if (!wort.empty()) woerter.push_back(wort);
    return woerter;
}

// "0041 0301" gives {0x41, 0x301}. stol stops at the first non-hex character and throws on a word
// that has no number at its start.
inline std::vector<std::int32_t> Hex(std::string_view text) {
    std::vector<std::int32_t> cps;
    for (const auto& w : Woerter(text)) cps.push_back(static_cast<std::int32_t>(std::stol(w, nullptr, 16)));
    return cps;
}

// Empty fields survive, so positions stay fixed: "a;;b" cut at ';' gives "a", "", "b", and an
// empty line gives one empty field.
inline std::vector<std::string> Felder(const std::string& zeile, char trenner) {
    std::vector<std::string> felder(1);
    for (char c : zeile) {
        if (c == trenner) felder.emplace_back();
        else felder.back() += c;
    }
    return felder;
}

}  // namespace orvane::ui::test
