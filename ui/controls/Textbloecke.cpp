/*
 * Keeps the text as a list of separately allocated blocks and a parallel list of their start
 * positions. Reads find their block by binary search over the starts. Edits change the blocks
 * first and then renumber the starts from the first affected block on, so a lookup is valid only
 * after that recount. A replacement runs as a deletion followed by an insertion at the same
 * position. Blocks left empty are removed, which keeps the starts strictly ascending.
 */
#include "ui/controls/Textbloecke.h"

#include <cstring>

namespace orvane::ui {

namespace {

// Callers shift units within one block, so the ranges may overlap; the check keeps a negative n
// from becoming a huge size_t.
void verschiebe(char16_t* ziel, const char16_t* quelle, std::int32_t n) {
    if (n > 0) std::memmove(ziel, quelle, static_cast<std::size_t>(n) * sizeof(char16_t));
}

}  // namespace

// The first start greater than i lies one past the wanted block: with starts 0, 3072 and 6144, i =
// 3072 finds index 2 and gives block 1.
std::size_t Textbloecke::blockVon(std::int32_t i) const {
    const auto it = std::upper_bound(anfaenge_.begin(), anfaenge_.end(), i);
    return it == anfaenge_.begin() ? 0 : static_cast<std::size_t>(it - anfaenge_.begin()) - 1;
}

char16_t Textbloecke::Einheit(std::int32_t i) const {
    const std::size_t k = blockVon(i);
    return bloecke_[k]->Feld.Daten()[i - anfaenge_[k]];
}

void Textbloecke::Lies(std::int32_t von, std::int32_t n, char16_t* ziel) const {
    if (n <= 0) return;
    for (std::size_t k = blockVon(von); n > 0 && k < bloecke_.size(); ++k) {
        const Block& b = *bloecke_[k];
        // Negative from the second block on, since von does not advance; those blocks are read
        // from their start.
        const std::int32_t ab = std::max(von - anfaenge_[k], 0);
        const std::int32_t m = std::min(n, b.Laenge - ab);
        verschiebe(ziel, b.Feld.Daten() + ab, m);
        ziel += m;
        n -= m;
    }
}

std::unique_ptr<Textbloecke::Block> Textbloecke::neuerBlock() const {
    auto b = std::make_unique<Block>(speicher_);
    b->Feld.Neu(Blockgroesse);
    return b;
}

// Blocks before k must already have correct starts, because counting resumes at the end of block k
// - 1.
void Textbloecke::zaehleAb(std::size_t k) {
    std::int32_t a = k == 0 ? 0 : anfaenge_[k - 1] + bloecke_[k - 1]->Laenge;
    for (; k < bloecke_.size(); ++k) {
        anfaenge_[k] = a;
        a += bloecke_[k]->Laenge;
    }
}

void Textbloecke::fuegeBloeckeEin(std::size_t nach, std::u16string_view text) {
    std::vector<std::unique_ptr<Block>> neu;
    neu.reserve(text.size() / Fuellung + 1);
    while (!text.empty()) {
        const auto m = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), Fuellung));
        auto b = neuerBlock();
        verschiebe(b->Feld.Daten(), text.data(), m);
        b->Laenge = m;
        neu.push_back(std::move(b));
        text.remove_prefix(static_cast<std::size_t>(m));
    }
    const auto stelle = static_cast<std::ptrdiff_t>(nach);
    bloecke_.insert(bloecke_.begin() + stelle, std::make_move_iterator(neu.begin()), std::make_move_iterator(neu.end()));
    // The zeros only keep both lists equally long; the caller must run zaehleAb before the next
    // lookup.
    anfaenge_.insert(anfaenge_.begin() + stelle, neu.size(), 0);
}

void Textbloecke::Tausche(std::int32_t s, std::int32_t e, std::u16string_view text) {
    if (s == e && text.empty()) return;
    std::size_t erster = bloecke_.empty() ? 0 : blockVon(s);
    if (e > s) {
        // Out of the first block from s on, then from the start of each following one; blocks
        // left empty go.
        std::size_t k = erster;
        // With blocks of 3072 and 100 units, deleting [3000, 3100) takes 72 units from the first
        // and 28 from the second. The remaining 3000 + 72 units just fit `Fuellung`, so the two
        // merge below.
        std::int32_t ab = s - anfaenge_[k], rest = e - s;
        while (rest > 0) {
            Block& b = *bloecke_[k];
            const std::int32_t m = std::min(rest, b.Laenge - ab);
            char16_t* z = b.Feld.Daten();
            verschiebe(z + ab, z + ab + m, b.Laenge - ab - m);
            Einheitenfeld::Nullen(z + b.Laenge - m, static_cast<std::size_t>(m));
            b.Laenge -= m;
            rest -= m;
            ab = 0;
            if (b.Laenge == 0) {
                // k stays, since the following block moves into this slot.
                bloecke_.erase(bloecke_.begin() + static_cast<std::ptrdiff_t>(k));
                anfaenge_.erase(anfaenge_.begin() + static_cast<std::ptrdiff_t>(k));
            } else {
                ++k;
            }
        }
        laenge_ -= e - s;
        // Two small neighbours at the cut become one.
        if (erster > 0) --erster;
        for (std::size_t j = erster; j + 1 < bloecke_.size() && j <= erster + 1; ++j) {
            Block& a = *bloecke_[j];
            Block& b = *bloecke_[j + 1];
            // The limit is `Fuellung`, not `Blockgroesse`, so a merged block still has room for
            // typing.
            if (a.Laenge + b.Laenge > Fuellung) continue;
            verschiebe(a.Feld.Daten() + a.Laenge, b.Feld.Daten(), b.Laenge);
            a.Laenge += b.Laenge;
            bloecke_.erase(bloecke_.begin() + static_cast<std::ptrdiff_t>(j) + 1);
            anfaenge_.erase(anfaenge_.begin() + static_cast<std::ptrdiff_t>(j) + 1);
            break;
        }
        erster = std::min(erster, bloecke_.empty() ? 0 : bloecke_.size() - 1);
        zaehleAb(erster);
    }
    if (text.empty()) return;
    const auto n = static_cast<std::int32_t>(text.size());
    if (bloecke_.empty()) {
        fuegeBloeckeEin(0, text);
        laenge_ = n;
        zaehleAb(0);
        return;
    }
    std::size_t k = s == laenge_ ? bloecke_.size() - 1 : blockVon(s);
    std::int32_t ab = s - anfaenge_[k];
    // At a block's start the previous block may take the text at its end.
    if (ab == 0 && k > 0 && bloecke_[k - 1]->Laenge + n <= Blockgroesse) ab = bloecke_[--k]->Laenge;
    Block& b = *bloecke_[k];
    char16_t* z = b.Feld.Daten();
    if (b.Laenge + n <= Blockgroesse) {
        // The tail moves first; writing the text first would overwrite it.
        verschiebe(z + ab + n, z + ab, b.Laenge - ab);
        verschiebe(z + ab, text.data(), n);
        b.Laenge += n;
    } else {
        // The block splits: the text and the block's tail behind it go on in new blocks, after
        // the block itself was filled up to `Fuellung`.
        const std::int32_t hinten = b.Laenge - ab;
        // Inserting 200 units at offset 1000 of a block of 4000 copies 200 + 3000 units here. The
        // block keeps 1000, takes 2072 to reach 3072, and the other 1128 go into a new block.
        Einheitenfeld kopie(speicher_);
        kopie.Neu(n + hinten);
        verschiebe(kopie.Daten(), text.data(), n);
        verschiebe(kopie.Daten() + n, z + ab, hinten);
        Einheitenfeld::Nullen(z + ab, static_cast<std::size_t>(hinten));
        b.Laenge = ab;
        std::u16string_view rest = kopie.Ansicht(n + hinten);
        if (b.Laenge < Fuellung) {
            const auto m = static_cast<std::int32_t>(std::min<std::size_t>(rest.size(), Fuellung - b.Laenge));
            verschiebe(z + b.Laenge, rest.data(), m);
            b.Laenge += m;
            rest.remove_prefix(static_cast<std::size_t>(m));
        }
        fuegeBloeckeEin(k + 1, rest);
    }
    laenge_ += n;
    zaehleAb(k);
}

void Textbloecke::Leere() {
    bloecke_.clear();
    anfaenge_.clear();
    laenge_ = 0;
}

}  // namespace orvane::ui
