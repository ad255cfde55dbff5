#pragma once

// The units of an edited text in blocks of at most `Blockgroesse` units, each block its own
// zeroing array. An edit shifts only the units of the blocks it touches, so typing into a long
// text costs the same wherever the caret is. Every unit given up (a block released, the tail of
// a block shortened, the temporary copy of a split) is zeroed first. Reads copy out or scan in
// place; no view into a block leaves this class, since the next edit moves the units under it.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string_view>
#include <vector>

#include "ui/controls/Einheitenfeld.h"

namespace orvane::ui {

class Textbloecke {
public:
    static constexpr std::int32_t Blockgroesse = 4096;
    // How full new blocks are made: room for typing before a block splits.
    static constexpr std::int32_t Fuellung = Blockgroesse * 3 / 4;

    explicit Textbloecke(std::pmr::memory_resource* speicher = std::pmr::get_default_resource()) : speicher_(speicher) {}

    std::int32_t Laenge() const { return laenge_; }
    std::int32_t Blockanzahl() const { return static_cast<std::int32_t>(bloecke_.size()); }
    // The unit at 0 <= i < Laenge().
    char16_t Einheit(std::int32_t i) const;
    // Copies the n units from `von` (inside the text) to ziel.
    void Lies(std::int32_t von, std::int32_t n, char16_t* ziel) const;

    // Replaces [s, e) (inside the text, s <= e) by text, which must not point into the blocks.
    void Tausche(std::int32_t s, std::int32_t e, std::u16string_view text);
    // Zeroes and releases every block.
    void Leere();

    // The last position before i whose unit passes, or -1; the first from i on, or Laenge().
    template <class F>
    std::int32_t LetzteVor(std::int32_t i, F passt) const;
    template <class F>
    std::int32_t ErsteAb(std::int32_t i, F passt) const;

private:
    struct Block {
        explicit Block(std::pmr::memory_resource* speicher) : Feld(speicher) {}
        Einheitenfeld Feld;
        std::int32_t Laenge = 0;
    };

    // The block holding unit i (i < Laenge()).
    std::size_t blockVon(std::int32_t i) const;
    std::unique_ptr<Block> neuerBlock() const;
    // Puts text behind the first `nach` blocks, filling new blocks to `Fuellung`.
    void fuegeBloeckeEin(std::size_t nach, std::u16string_view text);
    void zaehleAb(std::size_t k);

    std::pmr::memory_resource* speicher_;
    std::vector<std::unique_ptr<Block>> bloecke_;
    // The first unit of each block.
    std::vector<std::int32_t> anfaenge_;
    std::int32_t laenge_ = 0;
};

template <class F>
std::int32_t Textbloecke::LetzteVor(std::int32_t i, F passt) const {
    if (i <= 0 || bloecke_.empty()) return -1;
    if (i > laenge_) i = laenge_;
    for (std::size_t k = blockVon(i - 1) + 1; k-- > 0;) {
        const char16_t* z = bloecke_[k]->Feld.Daten();
        const std::int32_t a = anfaenge_[k];
        for (std::int32_t j = std::min(i, a + bloecke_[k]->Laenge) - a; j-- > 0;)
            if (passt(z[j])) return a + j;
    }
    return -1;
}

template <class F>
std::int32_t Textbloecke::ErsteAb(std::int32_t i, F passt) const {
    if (i < 0) i = 0;
    if (i >= laenge_) return laenge_;
    for (std::size_t k = blockVon(i); k < bloecke_.size(); ++k) {
        const char16_t* z = bloecke_[k]->Feld.Daten();
        const std::int32_t a = anfaenge_[k];
        for (std::int32_t j = std::max(i - a, 0); j < bloecke_[k]->Laenge; ++j)
            if (passt(z[j])) return a + j;
    }
    return laenge_;
}

}  // namespace orvane::ui
