#pragma once
// Exact-area coverage: each directed edge deposits signed area into a grid of float cells, and a
// running sum along a row gives the covered area per pixel. The stride is w + 2: columns w and
// w + 1 absorb deposits right of the grid and are never read.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace orvane::ui {

class Akkumulator {
public:
    explicit Akkumulator(std::size_t zellen = 1024) : zellen_(zellen) {}

    void Beginne(std::int32_t breite, std::int32_t hoehe);
    // One directed edge in grid coordinates; NaN, infinite and horizontal edges deposit nothing.
    void Kante(double x0, double y0, double x1, double y1);
    // Kante for the edges liste[0 … n − 1] in this order, edge e running from point anfang[e] to
    // point ende[e] of (x, y), each point moved by (−dx, −dy).
    void Kanten(const float* x, const float* y, const std::int32_t* anfang, const std::int32_t* ende,
                const std::int32_t* liste, std::int32_t n, double dx, double dy);
    // Coverage of one row into werte[0 … w − 1]; regel 1 is nonzero, anything else even-odd.
    void Deckung(std::int32_t zeile, std::int32_t regel, float* werte, std::int32_t anzahl) const;
    // The same, and the row's cells are zero afterwards. When a band's rows are all read this way
    // in order, the next Beginne finds them zero and clears only what lies beyond.
    // Only werte[von … bis − 1] are written: coverage left of von is 0, right of bis below 1/512.
    // Between calls the caller changes `werte` at most by filling a head-only run with its first
    // value: a row that repeats the one before is not summed again.
    void DeckungUndLeere(std::int32_t zeile, std::int32_t regel, float* werte, std::int32_t anzahl,
                         std::int32_t& von, std::int32_t& bis);
    // The same, and werte[laufA … laufE − 1] (within von … bis, possibly empty) all hold one value.
    // With `kopf` set, a run that is the row's tail right of the touched cells has only its
    // first value written (a caller that takes the run whole reads no more); `kopf` tells on
    // return whether that happened.
    void DeckungUndLeere(std::int32_t zeile, std::int32_t regel, float* werte, std::int32_t anzahl,
                         std::int32_t& von, std::int32_t& bis, std::int32_t& laufA, std::int32_t& laufE);
    void DeckungUndLeere(std::int32_t zeile, std::int32_t regel, float* werte, std::int32_t anzahl,
                         std::int32_t& von, std::int32_t& bis, std::int32_t& laufA, std::int32_t& laufE, bool& kopf);
    // The same, and `gleiche` tells how many rows right below `zeile` hold the same cells and
    // touched columns as it: their coverage is the one returned for `zeile`, and they are cleared
    // as well (the caller goes on with the row after them).
    void DeckungUndLeere(std::int32_t zeile, std::int32_t regel, float* werte, std::int32_t anzahl,
                         std::int32_t& von, std::int32_t& bis, std::int32_t& laufA, std::int32_t& laufE, bool& kopf,
                         std::int32_t& gleiche);

    // The columns links … rechts − 1 of row `zeile` that edges have touched (empty when none).
    void Beruehrt(std::int32_t zeile, std::int32_t& links, std::int32_t& rechts) const {
        auto j = static_cast<std::size_t>(zeile);
        links = std::min(links_[j], breite_);
        rechts = std::min(rechts_[j], breite_);
    }

    // Every edge walked row by row, without the shortcut for vertical ones, and every sum folded
    // by itself (for comparison).
    bool Einfach = false;

    std::int32_t Breite() const { return breite_; }
    std::int32_t Hoehe() const { return hoehe_; }
    std::size_t Zellen() const { return zellen_.size(); }

private:
    // Where the last row read with a record was cleared: the starts of its blocks of four cells,
    // and from where on its cells were cleared one at a time.
    struct Leerung {
        std::vector<std::int32_t> Bloecke;
        std::int32_t Anzahl = 0;
        std::int32_t RestAb = 0;
        std::int32_t Zeile = -1;
    };
    void Lies(std::int32_t zeile, std::int32_t regel, float* werte, std::int32_t anzahl, std::int32_t& von,
              std::int32_t& bis, std::int32_t& laufA, std::int32_t& laufE, bool& kopf, bool mehrere,
              std::int32_t& gleiche);
    // Whether row `zeile` + 1 holds the same touched columns and cells as row `zeile`.
    bool NaechsteGleich(std::int32_t zeile) const;
    // Zeroes the cells of a row and marks it read.
    void Leere(std::int32_t zeile);
    // The same for a row whose cells equal those of the row `leerung_` recorded: only where that
    // one held something.
    void LeereWie(std::int32_t zeile);
    template <bool Leeren>
    void Zeile(std::int32_t zeile, std::int32_t regel, float* werte, std::int32_t& von, std::int32_t& bis,
               std::int32_t& laufA, std::int32_t& laufE, bool& kopf, Leerung* leerung) const;

    std::vector<float> zellen_;
    std::int32_t breite_ = 0;
    std::int32_t hoehe_ = 0;
    std::int32_t stride_ = 2;
    // Leading cells known to be 0 when nothing was deposited since Beginne, whether something
    // was deposited, and how many rows from the top DeckungUndLeere has cleared.
    std::size_t rein_ = 0;
    bool beschrieben_ = false;
    std::int32_t geleert_ = 0;
    std::int32_t hoehe_vorher_ = 0;
    // Per row of the grid the touched cells: columns links … rechts − 1.
    std::vector<std::int32_t> links_, rechts_;
    // A row whose cells equal those of the row read before it (found before that row was
    // cleared) has the same coverage: DeckungUndLeere then only clears it and repeats what it
    // returned for that row, whose values are still in `werte`.
    struct Wiederholung {
        std::int32_t Zeile = -1;
        std::int32_t Regel = 0;
        const float* Werte = nullptr;
        bool NurKopf = false;
        std::int32_t Von = 0, Bis = 0, LaufA = 0, LaufE = 0;
        bool Kopf = false;
    };
    Wiederholung wiederholung_;
    Leerung leerung_;
};

}  // namespace orvane::ui
