#pragma once

// The eight system colours a high-contrast desktop prescribes. The resource groups write their
// colour keys from a set when they are given one; the built-in Fluent themes never get one.

#include <cstdint>
#include <functional>
#include <string>

#include "plattform/Datensatz.h"
#include "ui/grafik/Color.h"

namespace orvane::ui {

struct Systemfarben {
    Color Fenster;
    Color FensterText;
    Color Hervorhebung;
    Color HervorhebungText;
    Color Schaltflaeche;
    Color SchaltflaecheText;
    Color Verweis;
    Color TextAus;

    // The window colour's luminance is below 128; alpha is ignored.
    bool IstDunkel() const;
    // h = hash(Fenster), then h = h × −1521134295 + hash(next colour), wrapping in 32 bits.
    std::int32_t GetHashCode() const;
    std::string ToString() const;

    ORVANE_DATENSATZ(Systemfarben, Fenster, FensterText, Hervorhebung, HervorhebungText, Schaltflaeche,
                     SchaltflaecheText, Verweis, TextAus)
    ORVANE_BERECHNET(IstDunkel())
};

}  // namespace orvane::ui

template <>
struct std::hash<orvane::ui::Systemfarben> {
    std::size_t operator()(const orvane::ui::Systemfarben& s) const noexcept {
        return static_cast<std::uint32_t>(s.GetHashCode());
    }
};
