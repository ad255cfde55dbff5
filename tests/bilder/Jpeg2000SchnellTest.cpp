// The fast paths of the JPEG 2000 decoder against their plain reference forms: they must give
// the same numbers bit for bit, not merely close ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "bilder/jpeg2000/Jpeg2000BlockDecoder.h"
#include "bilder/jpeg2000/Jpeg2000Dwt.h"
#include "bilder/jpeg2000/Jpeg2000Ebcot.h"
#include "bilder/jpeg2000/Jpeg2000ImageDecoder.h"

using namespace orvane::bilder::jpeg2000;

namespace {

enum class Bytes { Dicht, Duenn, FfMitUebertrag };

std::vector<std::uint8_t> Zufallsbytes(std::uint32_t& zustand, std::size_t n, Bytes art) {
    std::vector<std::uint8_t> aus(n);
    for (std::size_t i = 0; i < n; ++i) {
        zustand = zustand * 1103515245u + 12345u;
        aus[i] = static_cast<std::uint8_t>(zustand >> 24);
        // Mostly zero bytes give long runs of insignificant columns (the run-length path).
        if (art == Bytes::Duenn && (zustand >> 8 & 7) != 0) aus[i] = 0;
        // 0xFF followed by 0x80..0x8F: no marker, but the second byte carries into the first.
        if (art == Bytes::FfMitUebertrag && i + 1 < n && (zustand >> 8 & 3) == 0) {
            aus[i] = 0xFF;
            aus[++i] = static_cast<std::uint8_t>(0x80 | (zustand >> 12 & 15));
        }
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
            for (const Bytes art : {Bytes::Dicht, Bytes::Duenn}) {
                const auto orientierung = static_cast<Jpeg2000Subband>(o);
                const auto daten = Zufallsbytes(zustand, static_cast<std::size_t>(f.w * f.h) / 2 + 3, art);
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
                                     << " Durchgaenge, Orientierung " << o << ", Bytes " << static_cast<int>(art);
            }
}

// A byte above 0x7F after 0xFF (no marker, but not what an encoder writes) carries into the 0xFF
// when it comes in; a decoder that reads ahead must not let that carry reach the compared bits
// any sooner. The carry changes a decision only now and then, hence the many blocks.
TEST(Jpeg2000Schnell, CodeBlockMitUebertragNachFf) {
    Jpeg2000BlockDecoder schnell;
    std::uint32_t zustand = 11;
    std::vector<std::int32_t> ist(32 * 32);
    for (int block = 0; block < 3000; ++block) {
        const auto daten = Zufallsbytes(zustand, 600, Bytes::FfMitUebertrag);
        const auto soll = Jpeg2000Ebcot::Decode(daten, 32, 32, 12, Jpeg2000Subband::HL, 34);
        schnell.Decode(daten, 32, 32, 12, Jpeg2000Subband::HL, 34, ist.data(), 32);
        ASSERT_EQ(ist, soll) << "Block " << block;
    }
}

TEST(Jpeg2000Schnell, WaveletsGleichenDerReferenz) {
    struct Fall {
        std::int32_t w, h, stufen;
    };
    // Single rows and columns, odd and even lengths, and planes wider than one column strip.
    const Fall faelle[] = {{1, 1, 1}, {1, 7, 2}, {7, 1, 2}, {2, 2, 1}, {2, 3, 3},
                           {13, 9, 3}, {70, 45, 4}, {131, 6, 5}, {64, 65, 6}, {5, 4, 0}, {3, 40, 1}};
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
        // Two planes row by row: the second one differs, so rows of the one cannot stand in for the other's.
        std::vector<double> zweite(n), zweiteSoll(n);
        for (std::size_t i = 0; i < n; ++i) zweite[i] = zweiteSoll[i] = 3.0 - 1.7 * reell[i];
        std::vector<double> ersteZeilen = reell;
        Jpeg2000Dwt::Inverse97Reference(zweiteSoll, f.w, f.h, f.stufen);
        std::vector<double> erstesErgebnis(n, -1.0), zweitesErgebnis(n, -1.0);
        std::size_t naechste = 0;
        const std::span<double> ebenen[] = {ersteZeilen, zweite};
        Jpeg2000Dwt::Inverse97Rows(ebenen, f.w, f.h, f.stufen, [&](std::size_t r, std::span<const double* const> z) {
            ASSERT_EQ(r, naechste++);
            ASSERT_EQ(z.size(), 2u);
            std::copy_n(z[0], f.w, erstesErgebnis.begin() + static_cast<std::ptrdiff_t>(r * static_cast<std::size_t>(f.w)));
            std::copy_n(z[1], f.w, zweitesErgebnis.begin() + static_cast<std::ptrdiff_t>(r * static_cast<std::size_t>(f.w)));
        });
        EXPECT_EQ(naechste, static_cast<std::size_t>(f.h));
        // The same plane with its rows in the columns' interleaved order, and a second plane beside it.
        const std::size_t tief = (static_cast<std::size_t>(f.h) + 1) / 2, uw = static_cast<std::size_t>(f.w);
        std::vector<std::int32_t> verschraenkt(n), nachbar(n), nachbarSoll(n);
        for (std::size_t r = 0; r < static_cast<std::size_t>(f.h); ++r) {
            const std::size_t ziel = f.stufen == 0 ? r : r < tief ? 2 * r : 2 * (r - tief) + 1;
            for (std::size_t x = 0; x < uw; ++x) {
                verschraenkt[ziel * uw + x] = ganz[r * uw + x];
                nachbarSoll[r * uw + x] = 7 - 3 * ganz[r * uw + x];
                nachbar[ziel * uw + x] = nachbarSoll[r * uw + x];
            }
        }
        Jpeg2000Dwt::InverseReference(nachbarSoll, f.w, f.h, f.stufen);
        const std::span<std::int32_t> verschraenkte[] = {verschraenkt, nachbar};
        std::size_t fertig = 0;
        Jpeg2000Dwt::InverseInterleaved(verschraenkte, f.w, f.h, f.stufen,
                                        [&](std::size_t r, std::span<std::int32_t* const> z) {
                                            ASSERT_EQ(r, fertig++);
                                            ASSERT_EQ(z.size(), 2u);
                                            EXPECT_EQ(z[1], nachbar.data() + r * uw);
                                        });
        EXPECT_EQ(fertig, static_cast<std::size_t>(f.h));
        Jpeg2000Dwt::Inverse(ganz, f.w, f.h, f.stufen);
        Jpeg2000Dwt::InverseReference(ganzSoll, f.w, f.h, f.stufen);
        EXPECT_EQ(verschraenkt, ganzSoll) << f.w << " x " << f.h << ", " << f.stufen << " Stufen, verschraenkt";
        EXPECT_EQ(nachbar, nachbarSoll) << f.w << " x " << f.h << ", " << f.stufen << " Stufen, verschraenkt";
        Jpeg2000Dwt::Inverse97(reell, f.w, f.h, f.stufen);
        Jpeg2000Dwt::Inverse97Reference(reellSoll, f.w, f.h, f.stufen);
        EXPECT_EQ(ganz, ganzSoll) << f.w << " x " << f.h << ", " << f.stufen << " Stufen";
        // Exact equality: the fast 9/7 path runs the same operations in the same order per sample.
        EXPECT_EQ(reell, reellSoll) << f.w << " x " << f.h << ", " << f.stufen << " Stufen";
        EXPECT_EQ(erstesErgebnis, reellSoll) << f.w << " x " << f.h << ", " << f.stufen << " Stufen, zeilenweise";
        EXPECT_EQ(zweitesErgebnis, zweiteSoll) << f.w << " x " << f.h << ", " << f.stufen << " Stufen, zeilenweise";
    }
}

TEST(Jpeg2000Schnell, RundungUndFarbtransformationGleichenDerReferenz) {
    const std::array<Jpeg2000Component, 3> komponenten{{{8, false, 1, 1}, {12, true, 1, 1}, {31, false, 1, 1}}};
    // The plain rounding: floor(x + 0.5), level shift, then the clamp (NaN to the low end).
    const auto soll = [](double x, const Jpeg2000Component& c) {
        const double lo = c.Signed ? -std::ldexp(1.0, c.BitDepth - 1) : 0.0;
        const double hi = c.Signed ? std::ldexp(1.0, c.BitDepth - 1) - 1 : std::ldexp(1.0, c.BitDepth) - 1;
        double t = std::floor(x + 0.5) + (c.Signed ? 0.0 : std::ldexp(1.0, c.BitDepth - 1));
        if (!(t >= lo)) t = lo;
        if (t > hi) t = hi;
        return static_cast<std::int32_t>(t);
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double werte[] = {0.0,   -0.0,   0.5,    -0.5,  2.5,    -2.5,    0.49999999999999994, -127.5, 127.5,
                            -128.5, 1e300, -1e300, inf,   -inf,   std::nan(""), 1073741823.5, -1073741824.5,
                            9007199254740993.0, -4.4e15, 2047.4999, -2048.5001};
    for (const auto& c : komponenten)
        for (const double x : werte) EXPECT_EQ(Jpeg2000ImageDecoder::IrreversibleSample(x, c), soll(x, c)) << x;

    // The fused colour step against the ICT followed by the rounding.
    std::vector<double> y, cb, cr;
    std::uint32_t zustand = 5;
    for (int i = 0; i < 500; ++i) {
        zustand = zustand * 1103515245u + 12345u;
        y.push_back(static_cast<double>(static_cast<std::int32_t>(zustand >> 8 & 0xFFFF) - 32768) / 97.0);
        cb.push_back(static_cast<double>(static_cast<std::int32_t>(zustand & 0x3FF) - 512) / 3.0);
        cr.push_back(static_cast<double>(static_cast<std::int32_t>(zustand >> 20) - 2048) / 7.0);
    }
    y.push_back(std::nan(""));
    cb.push_back(inf);
    cr.push_back(-inf);
    const std::size_t n = y.size();
    std::vector<std::int32_t> s0(n), s1(n), s2(n);
    Jpeg2000ImageDecoder::IrreversibleColorToSamples(y, cb, cr, komponenten, s0, s1, s2);
    std::vector<double> r = y, g = cb, b = cr;
    Jpeg2000ImageDecoder::InverseIrreversibleColorTransform(r, g, b);
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_EQ(s0[i], Jpeg2000ImageDecoder::IrreversibleSample(r[i], komponenten[0])) << i;
        EXPECT_EQ(s1[i], Jpeg2000ImageDecoder::IrreversibleSample(g[i], komponenten[1])) << i;
        EXPECT_EQ(s2[i], Jpeg2000ImageDecoder::IrreversibleSample(b[i], komponenten[2])) << i;
    }
}

}  // namespace
