#pragma once
// Working rows of the image sampler for one fill whose image axes lie along the device axes:
// per level the tap columns and weights of every pixel of the fill's width (the same in every
// row), and the channels of the last two level rows read at those columns (neighbouring device
// rows mostly read the same level rows). Kept by the renderer, so later frames allocate nothing.
#include <cstdint>
#include <vector>

namespace orvane::ui {

struct Bildzeilen {
    // One level row read at the tap columns: eight planes of Platz floats, the R, G, B and A
    // channels at the left taps, then those at the right taps.
    struct Zeile {
        std::int32_t Index = -1;
        std::vector<float> Kanaele;
        // Every tap is opaque and the two alpha planes were not written: alpha comes from Deckwerte.
        bool Deckend = false;
    };
    // The first element of `v` on a 64-byte boundary; `v` holds 16 elements more than used.
    template <typename T>
    static T* Ausgerichtet(std::vector<T>& v) {
        auto rest = reinterpret_cast<std::uintptr_t>(v.data()) % 64;
        return v.data() + (rest == 0 ? 0 : (64 - rest) / sizeof(T));
    }
    struct Stufe {
        std::vector<std::int32_t> Spalte0, Spalte1;
        // The horizontal weight of the right tap and 1 minus it (from Ausgerichtet).
        std::vector<float> Wx, Gx;
        // Per block of k columns the first of 2k level pixels holding all its taps (−1 when they
        // are further apart), and the taps' places in those 2k; for blocks of 8 and of 16.
        struct Fenster {
            std::vector<std::int32_t> Basis, Rang0, Rang1;
        };
        Fenster Acht, Sechzehn;
        Zeile Zeilen[2];
        // Blocks of 16 columns (from the fill's first column) whose taps all lie in a window of 32
        // (or 16) level pixels, read straight from the level rows: per block the window's first
        // pixel, and the places of the left and then the right taps in the window (16 each).
        // `Direkt` is set when every block has such a window.
        struct Tapfenster {
            std::vector<std::int32_t> Basis, Index;
        };
        Tapfenster Taps;
        bool Direkt = false;
        // The windows are only 16 pixels wide (the taps of every block lie that close).
        bool Schmal = false;
        // Wx and Gx over the fill's width repeat with the lane width in use (16 or 8 columns), so
        // every block of a row has the weights of the first.
        bool Wiederholt = false;
    };
    enum Zustand : std::int8_t { Offen = 0, Bereit = 1, Unbrauchbar = -1 };

    // The fill's columns [X, X + Breite); the tables are made on the first row asked for.
    void Beginne(std::int32_t x, std::int32_t breite) {
        X = x;
        Breite = breite;
        Platz = (breite + 7 + 15) / 16 * 16;
        Stand = Offen;
        for (Stufe& s : Stufen)
            for (Zeile& z : s.Zeilen) z.Index = -1;
    }

    std::int32_t X = 0;
    std::int32_t Breite = 0;
    // Breite plus at least seven padding columns (so that eight-pixel blocks may start at any
    // column), a multiple of 16 so that the planes of a row stay aligned.
    std::int32_t Platz = 0;
    Zustand Stand = Unbrauchbar;
    Stufe Stufen[2];
    // 255 in five planes' worth (from Ausgerichtet): the alpha planes of opaque level rows.
    std::vector<float> Deckwerte;
    // What the column tables were last made from (the bits of the doubles); a later fill with
    // the same keeps them.
    struct Spaltenschluessel {
        std::uint64_t M11 = 0, OffsetX = 0, Cx = 0;
        std::int32_t X = 0, Breite = 0, BreiteA = 0, BreiteB = 0, Bahnen = 0;
        bool operator==(const Spaltenschluessel&) const = default;
    };
    Spaltenschluessel Gemacht{};
    bool GemachtGueltig = false;
};

}  // namespace orvane::ui
