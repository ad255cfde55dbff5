// Tag trees against an encoder of the same trees: leaf values written level by level, as packet
// headers carry them, come back from the decoder with exactly the bits the encoder wrote.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bilder/jpeg2000/Jpeg2000TagTree.h"
#include "plattform/Fehler.h"

using orvane::bilder::jpeg2000::Jpeg2000TagTree;

namespace {

// The encoder's side: every level's node values (the minimum of its children) and, per node,
// the lower bound sent so far and whether the value itself was sent.
class Kodierer {
public:
    Kodierer(const std::vector<std::int32_t>& blaetter, std::int32_t w, std::int32_t h) {
        std::vector<std::int32_t> werte = blaetter;
        while (true) {
            breiten_.push_back(w);
            werte_.push_back(werte);
            grenzen_.emplace_back(werte.size(), 0);
            bekannt_.emplace_back(werte.size(), false);
            if (w == 1 && h == 1) break;
            const std::int32_t w2 = (w + 1) / 2, h2 = (h + 1) / 2;
            std::vector<std::int32_t> oben(static_cast<std::size_t>(w2 * h2), INT32_MAX);
            for (std::int32_t y = 0; y < h; ++y)
                for (std::int32_t x = 0; x < w; ++x) {
                    auto& o = oben[static_cast<std::size_t>((y / 2) * w2 + x / 2)];
                    o = std::min(o, werte[static_cast<std::size_t>(y * w + x)]);
                }
            werte = std::move(oben);
            w = w2;
            h = h2;
        }
    }

    void Schreibe(std::int32_t x, std::int32_t y, std::int32_t schwelle, std::vector<int>& bits) {
        std::int32_t wert = 0;
        for (auto k = static_cast<std::int32_t>(breiten_.size()) - 1; k >= 0; --k) {
            const auto ku = static_cast<std::size_t>(k);
            const auto i = static_cast<std::size_t>((y >> k) * breiten_[ku] + (x >> k));
            std::int32_t& grenze = grenzen_[ku][i];
            grenze = std::max(grenze, wert);
            while (!bekannt_[ku][i] && grenze < schwelle) {
                if (grenze == werte_[ku][i]) {
                    bits.push_back(1);
                    bekannt_[ku][i] = true;
                } else {
                    bits.push_back(0);
                    ++grenze;
                }
            }
            wert = grenze;
        }
    }

private:
    std::vector<std::int32_t> breiten_;
    std::vector<std::vector<std::int32_t>> werte_, grenzen_;
    std::vector<std::vector<bool>> bekannt_;
};

struct Fall {
    std::int32_t Breite, Hoehe;
};

}  // namespace

TEST(Jpeg2000TagTreeTest, GibtDieWerteDesKodierersMitSeinenBitsZurueck) {
    // One node, one row, one column, odd sides over several levels, and a tree of six levels.
    for (const Fall f : {Fall{1, 1}, Fall{7, 1}, Fall{1, 5}, Fall{3, 3}, Fall{5, 2}, Fall{17, 9}, Fall{32, 32}}) {
        SCOPED_TRACE(std::to_string(f.Breite) + "x" + std::to_string(f.Hoehe));
        std::uint32_t zustand = static_cast<std::uint32_t>(f.Breite * 131 + f.Hoehe);
        std::vector<std::int32_t> blaetter(static_cast<std::size_t>(f.Breite * f.Hoehe));
        for (auto& b : blaetter) {
            zustand = zustand * 1103515245u + 12345u;
            b = static_cast<std::int32_t>(zustand >> 16) % 6;
        }
        // Two trees as a precinct has them: inclusion layer by layer (threshold layer + 1), then
        // the exact value with a threshold above every value.
        Kodierer k(blaetter, f.Breite, f.Hoehe), exakt(blaetter, f.Breite, f.Hoehe);
        Jpeg2000TagTree t = Jpeg2000TagTree::Build(f.Breite, f.Hoehe);
        Jpeg2000TagTree e = Jpeg2000TagTree::Build(blaetter, f.Breite, f.Hoehe);
        std::vector<int> bits;
        std::size_t gelesen = 0;
        const std::function<int()> lies = [&] { return gelesen < bits.size() ? bits[gelesen++] : -1; };
        for (std::int32_t schicht = 0; schicht < 7; ++schicht)
            for (std::int32_t y = 0; y < f.Hoehe; ++y)
                for (std::int32_t x = 0; x < f.Breite; ++x) {
                    const std::int32_t wert = blaetter[static_cast<std::size_t>(y * f.Breite + x)];
                    k.Schreibe(x, y, schicht + 1, bits);
                    const std::int32_t v = t.DecodeValue(x, y, schicht + 1, lies);
                    EXPECT_EQ(v > schicht, wert > schicht) << x << "," << y << " in Schicht " << schicht;
                    if (v <= schicht) {
                        EXPECT_EQ(v, wert);
                    }
                    ASSERT_EQ(gelesen, bits.size());
                }
        for (std::int32_t y = 0; y < f.Hoehe; ++y)
            for (std::int32_t x = 0; x < f.Breite; ++x) {
                exakt.Schreibe(x, y, 999, bits);
                EXPECT_EQ(e.DecodeValue(x, y, 999, lies), blaetter[static_cast<std::size_t>(y * f.Breite + x)]);
                ASSERT_EQ(gelesen, bits.size());
            }
    }
}

TEST(Jpeg2000TagTreeTest, WeistLeereSeitenUndFalscheBlattzahlenAb) {
    EXPECT_THROW(Jpeg2000TagTree::Build(0, 1), orvane::plattform::BereichsFehler);
    EXPECT_THROW(Jpeg2000TagTree::Build(1, -1), orvane::plattform::BereichsFehler);
    EXPECT_THROW(Jpeg2000TagTree::Build(std::vector<std::int32_t>(5), 2, 3), orvane::plattform::ArgumentFehler);
    Jpeg2000TagTree t = Jpeg2000TagTree::Build(2, 2);
    EXPECT_THROW(t.DecodeValue(0, 0, 1, {}), orvane::plattform::ArgumentFehler);
}
