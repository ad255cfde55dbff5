// The fast paths of the JPEG 2000 decoder against their plain reference forms: they must give
// the same numbers bit for bit, not merely close ones.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bilder/jpeg2000/Jpeg2000BlockDecoder.h"
#include "bilder/jpeg2000/Jpeg2000Dwt.h"
#include "bilder/jpeg2000/Jpeg2000Ebcot.h"

using namespace orvane::bilder::jpeg2000;

namespace {

std::vector<std::uint8_t> Zufallsbytes(std::uint32_t& zustand, std::size_t n, bool duenn) {
    std::vector<std::uint8_t> aus(n);
    for (auto& b : aus) {
        zustand = zustand * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(zustand >> 24);
        // Mostly zero bytes give long runs of insignificant columns (the run-length path).
        if (duenn && (zustand >> 8 & 7) != 0) b = 0;
    }
    return aus;
}

TEST(Jpeg2000Schnell, CodeBlockGleichtDerReferenz) {
    struct Fall {
        std::int32_t w, h, ebenen, durchgaenge;
    };
    // Odd sizes leave partial stripes; few passes stop inside a plane; 40 planes reach the clamp.
    const Fall faelle[] = {{64, 64, 9, 25}, {1, 1, 3, 7}, {3, 5, 6, 16}, {4, 4, 1, 1}, {7, 9, 12, 2},
                           {32, 8, 8, 3},   {5, 13, 40, 118}, {64, 16, 10, 28}, {16, 64, 5, 100}};
    Jpeg2000BlockDecoder schnell;  // one instance: scratch space reused from a large block to small ones
    std::uint32_t zustand = 7;
    for (const Fall& f : faelle)
        for (int o = 0; o < 4; ++o)
            for (const bool duenn : {false, true}) {
                const auto orientierung = static_cast<Jpeg2000Subband>(o);
                const auto daten = Zufallsbytes(zustand, static_cast<std::size_t>(f.w * f.h) / 2 + 3, duenn);
                const std::vector<std::int32_t> soll =
                    Jpeg2000Ebcot::Decode(daten, f.w, f.h, f.ebenen, orientierung, f.durchgaenge);
                // Written into a wider plane: the columns beside the block stay untouched.
                const std::size_t stride = static_cast<std::size_t>(f.w) + 3;
                std::vector<std::int32_t> ebene(stride * static_cast<std::size_t>(f.h), -77);
                schnell.Decode(daten, f.w, f.h, f.ebenen, orientierung, f.durchgaenge, ebene.data(), stride);
                std::vector<std::int32_t> ist;
                for (std::size_t y = 0; y < static_cast<std::size_t>(f.h); ++y) {
                    ist.insert(ist.end(), ebene.begin() + static_cast<std::ptrdiff_t>(y * stride),
                               ebene.begin() + static_cast<std::ptrdiff_t>(y * stride + static_cast<std::size_t>(f.w)));
                    for (std::size_t x = static_cast<std::size_t>(f.w); x < stride; ++x)
                        EXPECT_EQ(ebene[y * stride + x], -77);
                }
                EXPECT_EQ(ist, soll) << f.w << " x " << f.h << ", " << f.ebenen << " Ebenen, " << f.durchgaenge
                                     << " Durchgaenge, Orientierung " << o << (duenn ? ", duenn" : "");
            }
}

TEST(Jpeg2000Schnell, WaveletsGleichenDerReferenz) {
    struct Fall {
        std::int32_t w, h, stufen;
    };
    // Single rows and columns, odd and even lengths, and planes wider than one column strip.
    const Fall faelle[] = {{1, 1, 1}, {1, 7, 2}, {7, 1, 2}, {2, 2, 1}, {2, 3, 3},
                           {13, 9, 3}, {70, 45, 4}, {131, 6, 5}, {64, 65, 6}};
    std::uint32_t zustand = 99;
    for (const Fall& f : faelle) {
        const std::size_t n = static_cast<std::size_t>(f.w) * static_cast<std::size_t>(f.h);
        std::vector<std::int32_t> ganz(n);
        std::vector<double> reell(n);
        for (std::size_t i = 0; i < n; ++i) {
            zustand = zustand * 1103515245u + 12345u;
            ganz[i] = static_cast<std::int32_t>(zustand >> 16 & 0x3FF) - 512;
            reell[i] = static_cast<double>(ganz[i]) * 0.37 + 0.011 * static_cast<double>(zustand & 0xFF);
        }
        std::vector<std::int32_t> ganzSoll = ganz;
        std::vector<double> reellSoll = reell;
        Jpeg2000Dwt::Inverse(ganz, f.w, f.h, f.stufen);
        Jpeg2000Dwt::InverseReference(ganzSoll, f.w, f.h, f.stufen);
        Jpeg2000Dwt::Inverse97(reell, f.w, f.h, f.stufen);
        Jpeg2000Dwt::Inverse97Reference(reellSoll, f.w, f.h, f.stufen);
        EXPECT_EQ(ganz, ganzSoll) << f.w << " x " << f.h << ", " << f.stufen << " Stufen";
        // Exact equality: the fast 9/7 path runs the same operations in the same order per sample.
        EXPECT_EQ(reell, reellSoll) << f.w << " x " << f.h << ", " << f.stufen << " Stufen";
    }
}

}  // namespace
