/*
 * Writes entropy-coded streams bit by bit and checks how histograms, alias tables, context maps
 * and hybrid integers are read from them. The usual path is that ReadHistograms builds a
 * JpegXlAnsCode from a header, and a JpegXlAnsReader then takes symbols from the same or a second
 * bit reader. Both steps advance the bit position, so the header has to be consumed exactly before
 * the symbols begin. The ANS test goes the other way as well: it encodes with the decoded table
 * and reads the result back. Malformed headers are matched with their exact messages.
 */
#include "bilder/jpegxl/JpegXlEntropy.h"

#include <gtest/gtest.h>

#include "Bildbau.h"
#include "JpegXlBits.h"
#include "bilder/jpegxl/JpegXlAnsReader.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::test;
using orvane::attrappen::Meldung;
using orvane::plattform::UngueltigeDaten;

namespace {

std::vector<std::int32_t> Histogramm(const Bitschreiber& s) {
    // Reads one distribution on its own, with 8 as the log of the table size. The frequencies of a
    // usable distribution add up to 4096.
    JpegXlBitReader r(s.Bytes());
    return JpegXlEntropy::LiesHistogramm(r, 8);
}

// One context, ANS with 32-entry tables, tokens taken as they are, then the distribution bits.
Bitschreiber AnsKopf() {
    Bitschreiber s;
    // Split exponent 5 equals the log of the table size, so no further token fields follow and the
    // distribution starts with the next bit.
    s.Bits(0, 1).Bits(0, 1).Bits(0, 2).Bits(5, 3);
    return s;
}

}  // namespace

TEST(JpegXlEntropyTest, EinfacheUndGleicheVerteilungen) {
    // The flat form stores the alphabet size minus one. 4096 / 3 is 1365 with remainder 1, which
    // goes to the first symbol.
    EXPECT_EQ(Histogramm(Bitschreiber().Bits(0, 1).Bits(1, 1).U8(2)), (std::vector<std::int32_t>{1366, 1365, 1365}));
    // Two symbols, 1 and 3: the first takes the written 1000 and the second the remaining 3096.
    EXPECT_EQ(Histogramm(Bitschreiber().Bits(1, 1).Bits(1, 1).U8(1).U8(3).Bits(1000, 12)),
              (std::vector<std::int32_t>{0, 1000, 0, 3096}));
    EXPECT_EQ(Meldung<UngueltigeDaten>([] { Histogramm(Bitschreiber().Bits(1, 1).Bits(1, 1).U8(3).U8(3)); }),
              "JPEG XL: das Histogramm nennt ein Symbol doppelt.");
    // Shift 2^3 | 7 minus 1 = 14.
    EXPECT_EQ(Meldung<UngueltigeDaten>([] { Histogramm(Bitschreiber().Bits(0, 2).Bits(7, 3).Bits(7, 3)); }),
              "JPEG XL: unbrauchbarer Verschiebungswert im Histogramm.");
}

TEST(JpegXlEntropyTest, EinzigesSymbolFuelltDieAliasTabelle) {
    Bitschreiber s = AnsKopf();
    s.Bits(1, 1).Bits(0, 1).U8(5);
    JpegXlBitReader r(s.Bytes());
    const JpegXlAnsCode code = JpegXlEntropy::ReadHistograms(r, 1, false);
    ASSERT_EQ(code.AliasTables.size(), 32u);
    EXPECT_EQ(code.SoleSymbol, (std::vector<std::int32_t>{5}));
    // Each of the 32 entries covers 128 of the 4096 slots. A cutoff of 0 sends all of them to
    // symbol 5, and the offset 128 · i makes the offset within the symbol equal to the slot
    // number.
    for (std::size_t i = 0; i < 32; ++i) {
        EXPECT_EQ(code.AliasTables[i].RightValue, 5);
        EXPECT_EQ(code.AliasTables[i].Offsets1, 128 * i);
        EXPECT_EQ(code.AliasTables[i].Cutoff, 0);
    }
    // 4000 + 95 is 4095, one short of the table size.
    EXPECT_EQ(Meldung<UngueltigeDaten>([] { JpegXlEntropy::BaueAliasTabelle({4000, 95}, 5); }),
              "JPEG XL: das Histogramm summiert sich nicht auf die Tabellengroesse.");
    EXPECT_EQ(Meldung<UngueltigeDaten>([] { JpegXlEntropy::BaueAliasTabelle(std::vector<std::int32_t>(33, 0), 5); }),
              "JPEG XL: das Histogramm passt nicht in die Alias-Tabelle.");
}

TEST(JpegXlEntropyTest, AnsStromEndetImEndzustand) {
    // Skewed, flat and sparse distributions, each decoded back from its own encoding.
    const std::vector<Bitschreiber> verteilungen = {
        Bitschreiber().Bits(1, 1).Bits(1, 1).U8(0).U8(1).Bits(1000, 12),
        Bitschreiber().Bits(0, 1).Bits(1, 1).U8(6),
        Bitschreiber().Bits(1, 1).Bits(1, 1).U8(30).U8(2).Bits(7, 12),
    };
    for (const Bitschreiber& verteilung : verteilungen) {
        Bitschreiber s = AnsKopf();
        // Whole bytes are copied, including the zero bits that fill up the last one. They do no
        // harm here, because the symbols are read from a separate stream.
        for (std::uint8_t b : verteilung.Bytes()) s.Bits(b, 8);
        JpegXlBitReader r(s.Bytes());
        const JpegXlAnsCode code = JpegXlEntropy::ReadHistograms(r, 1, false);
        std::vector<std::uint32_t> symbole;
        for (std::size_t s2 = 0; s2 < 32; ++s2) {
            const JpegXlAliasEntry& e = code.AliasTables[s2];
            // A symbol with frequency 0 has no slot and would make AnsWoerter divide by zero, so
            // the sequence is drawn from the others.
            if (e.Freq0 != 0) symbole.push_back(static_cast<std::uint32_t>(s2));
        }
        std::vector<std::uint32_t> folge;
        for (int i = 0; i < 300; ++i) folge.push_back(symbole[static_cast<std::size_t>(i * 7 + i / 5) % symbole.size()]);
        std::uint32_t start = 0;
        // AnsWoerter encodes backwards from the final state, so the decoder meets the symbols in
        // order and has to arrive at that state after the last one.
        const std::vector<std::uint16_t> woerter = AnsWoerter(code.AliasTables, 5, folge, start);
        Bitschreiber strom;
        strom.Bits(start, 32);
        for (std::uint16_t w : woerter) strom.Bits(w, 16);
        JpegXlBitReader leser(strom.Bytes());
        JpegXlAnsReader ans(code, leser, 0);
        for (std::uint32_t erwartet : folge) ASSERT_EQ(ans.ReadHybridUintClustered(0, leser), erwartet);
        EXPECT_EQ(ans.State(), JpegXlAnsReader::Endzustand);
        // The stream is 32 bits plus whole 16-bit words without padding, so a correct decoder
        // stops exactly at its end. Together with the state check this catches a missing or
        // surplus refill.
        EXPECT_EQ(leser.Position(), leser.SizeInBits());
    }
}

TEST(JpegXlEntropyTest, HybrideGanzzahlen) {
    const JpegXlHybridUintConfig c{.SplitExponent = 4, .MsbInToken = 1, .LsbInToken = 0};
    EXPECT_EQ(c.SplitToken(), 16);
    struct Fall {
        std::uint32_t Token;
        std::uint32_t Erwartet;
        std::int64_t Bits;
    };
    // Extra bits all ones: 16 covers 16..23, 17 covers 24..31, 18 reads four bits for 32..47.
    for (const Fall f : {Fall{15, 15, 0}, Fall{16, 23, 3}, Fall{17, 31, 3}, Fall{18, 47, 4}}) {
        const Bytes einsen = {0xFF};
        JpegXlBitReader r(einsen);
        EXPECT_EQ(JpegXlAnsReader::ReadHybridUint(c, f.Token, r), f.Erwartet) << f.Token;
        EXPECT_EQ(r.Position(), f.Bits);
    }
    const JpegXlHybridUintConfig lsb{.SplitExponent = 4, .MsbInToken = 1, .LsbInToken = 1};
    const Bytes null = {0};
    JpegXlBitReader r(null);
    // Two bits of the token are value bits, so token 19 has 4 - 2 = 2 raw bits between its high
    // and low parts: 11, 00 and 1 make 25.
    EXPECT_EQ(JpegXlAnsReader::ReadHybridUint(lsb, 19, r), 0b11001u);  // high 3, 2 raw zero bits, low 1
    // Split exponent 2 with three bits in the token.
    const Bitschreiber split2 = Bitschreiber().Bits(2, 4).Bits(3, 2);
    JpegXlBitReader zuViel(split2.Bytes());
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegXlEntropy::LiesUintKonfiguration(zuViel, 8); }),
              "JPEG XL: unbrauchbare Hybrid-Kodierung.");
}

TEST(JpegXlEntropyTest, Kontextabbildungen) {
    {
        // The map starts out filled with 9, so an entry that the reader leaves alone would be
        // noticed.
        std::vector<std::uint8_t> map(4, 9);
        const Bitschreiber s = Bitschreiber().Bits(1, 1).Bits(0, 2);
        JpegXlBitReader r(s.Bytes());
        EXPECT_EQ(JpegXlEntropy::LiesKontextabbildung(r, map), 1);
        EXPECT_EQ(map, (std::vector<std::uint8_t>{0, 0, 0, 0}));
    }
    EXPECT_EQ(Meldung<UngueltigeDaten>([] {
                  std::vector<std::uint8_t> map(2);
                  // Two bits per entry name the distributions 0 and 2. Number 1 is never used, and
                  // such a gap is refused.
                  const Bitschreiber s = Bitschreiber().Bits(1, 1).Bits(2, 2).Bits(0, 2).Bits(2, 2);
                  JpegXlBitReader r(s.Bytes());
                  JpegXlEntropy::LiesKontextabbildung(r, map);
              }),
              "JPEG XL: die Kontextabbildung laesst eine Verteilung ungenutzt.");
    // Entropy-coded map: its nested set refuses LZ77 for two contexts and allows it for three.
    const auto mitLz77 = [](std::size_t n) {
        std::vector<std::uint8_t> map(n);
        Bitschreiber s;
        s.Bits(0, 1).Bits(0, 1).Bits(1, 1).Bits(0, 2).Bits(0, 2).Bits(8, 4);
        JpegXlBitReader r(s.Bytes());
        return Meldung<UngueltigeDaten>([&] { JpegXlEntropy::LiesKontextabbildung(r, map); });
    };
    EXPECT_EQ(mitLz77(2), "JPEG XL: LZ77 ist an dieser Stelle unzulaessig.");
    // With three contexts the short stream may still fail further on, so the test excludes just
    // this one message.
    EXPECT_NE(mitLz77(3), "JPEG XL: LZ77 ist an dieser Stelle unzulaessig.");

    std::vector<std::uint8_t> mtf = {1, 1, 0, 2};
    // The list starts as 0, 1, 2. The first 1 takes 1 and moves it to the front, the second 1 then
    // finds 0, index 0 finds 0 again, and 2 finds 2.
    JpegXlEntropy::KehreVerschiebungNachVornUm(mtf);
    EXPECT_EQ(mtf, (std::vector<std::uint8_t>{1, 0, 0, 2}));
}

TEST(JpegXlEntropyTest, Lz77KopiertAuchFuerAndereVerteilungen) {
    Bitschreiber s;
    s.Bits(1, 1).Bits(0, 2).Bits(0, 2).Bits(8, 4);  // LZ77 from 224, length 3 up
    s.Bits(1, 1).Bits(1, 2).Bits(0, 1).Bits(1, 1);  // simple map 0, 1: the distance gets cluster 1
    s.Bits(1, 1).Bits(15, 4).Bits(15, 4);           // prefix codes, tokens as they are
    s.Bits(1, 1).Bits(7, 4).Bits(127, 7).Bits(0, 1);  // alphabets of 256 and 1
    s.Bits(1, 2).Bits(1, 2).Bits(7, 8).Bits(224, 8);  // simple code: bit 0 -> 7, bit 1 -> 224
    // Token 224 is the first LZ77 token and adds 0 to the minimum length 3. The distance code has
    // a single symbol and costs no bits; its value 0 means distance 1.
    s.Bits(0, 1).Bits(1, 1);                          // 7, then a copy of three at distance 1
    JpegXlBitReader r(s.Bytes());
    const JpegXlAnsCode code = JpegXlEntropy::ReadHistograms(r, 1, false);
    ASSERT_TRUE(code.Lz77.Enabled);
    EXPECT_EQ(code.Lz77.DistanceContext, 1);
    JpegXlAnsReader ans(code, r, 0);
    // Prefix codes carry no ANS state, so the reader reports the final state from the start and a
    // check at the end of a stream passes for both codings.
    EXPECT_EQ(ans.State(), JpegXlAnsReader::Endzustand);
    EXPECT_EQ(ans.ReadHybridUintClustered(0, r), 7u);
    EXPECT_EQ(ans.ReadHybridUintClustered(0, r), 7u);
    // Cluster 1 on its own could decode nothing but 0. The 7 shows that a running copy serves
    // whichever cluster is asked for.
    EXPECT_EQ(ans.ReadHybridUintClustered(1, r), 7u);
    EXPECT_EQ(ans.ReadHybridUintClustered(0, r), 7u);
    EXPECT_THROW(ans.ReadHybridUintClustered(2, r), orvane::plattform::BereichsFehler);
    // The second argument scales the row part of the distance. Index 0 is one row up, which with 0
    // would be distance 0 and is raised to 1; index 3 is one row up and one column over, 5 - 1 =
    // 4.
    EXPECT_EQ(JpegXlAnsReader::SpecialDistance(0, 0), 1);
    EXPECT_EQ(JpegXlAnsReader::SpecialDistance(3, 5), 4);
    EXPECT_EQ(JpegXlAnsReader::SpecialDistance(1, 0), 1);
}

TEST(JpegXlEntropyTest, Lz77FensterTraegtLangeStroeme) {
    // Copies of three at distance 1, on past the window's first sizes and past its full 2^20
    // values; a stream that starts with a copy copies zeros from distance 0.
    for (const bool kopieZuerst : {false, true}) {
        Bitschreiber s;
        s.Bits(1, 1).Bits(0, 2).Bits(0, 2).Bits(8, 4);
        s.Bits(1, 1).Bits(1, 2).Bits(0, 1).Bits(1, 1);
        s.Bits(1, 1).Bits(15, 4).Bits(15, 4);
        s.Bits(1, 1).Bits(7, 4).Bits(127, 7).Bits(0, 1);
        s.Bits(1, 2).Bits(1, 2).Bits(7, 8).Bits(224, 8);
        if (!kopieZuerst) s.Bits(0, 1);
        // Three values per copy make 1,080,000, just past the 1,048,576 values of the window, so
        // it has to wrap around.
        constexpr int Kopien = 360'000;
        for (int i = 0; i < Kopien; ++i) s.Bits(1, 1);
        JpegXlBitReader r(s.Bytes());
        const JpegXlAnsCode code = JpegXlEntropy::ReadHistograms(r, 1, false);
        JpegXlAnsReader ans(code, r, 0);
        // A copy at the very start has no earlier value to repeat and yields zeros, which the
        // following copies then carry on.
        const std::uint32_t erwartet = kopieZuerst ? 0 : 7;
        int abweichend = 0;
        for (int i = 0; i < 3 * Kopien + (kopieZuerst ? 0 : 1); ++i) abweichend += ans.ReadHybridUintClustered(0, r) != erwartet;
        EXPECT_EQ(abweichend, 0) << kopieZuerst;
    }
}

TEST(JpegXlEntropyTest, KontextzahlUndAlphabetGrenzen) {
    const Bitschreiber eins = Bitschreiber().Bits(0, 1);
    JpegXlBitReader r(eins.Bytes());
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegXlEntropy::ReadHistograms(r, 0, false); }),
              "JPEG XL: 0 Kontexte sind unbrauchbar.");
    Bitschreiber s;
    // The alphabet size is 1 + 2^15 + 32767 = 65536, the largest this field can express.
    s.Bits(0, 1).Bits(1, 1).Bits(15, 4).Bits(1, 1).Bits(15, 4).Bits(0x7FFF, 15);
    JpegXlBitReader gross(s.Bytes());
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegXlEntropy::ReadHistograms(gross, 1, false); }),
              "JPEG XL: ein Alphabet der Groesse 65536 ist zu gross.");
}
