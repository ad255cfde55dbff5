/*
 * Checks the arithmetic decoder from several independent sides: against a writer that codes random
 * symbols, against the adaptation rule written out entry by entry, and against a slow decoder that
 * follows the standard bit by bit. The faster paths for fixed-size tables and for single bits are
 * run beside their plain counterparts on equal data. Decoding and table adaptation are coupled,
 * since a table that drifts changes the symbols after it, so the comparisons look at state and
 * tables as well as at symbols. Several streams are read past their end, where the decoder must go
 * on with defined values.
 */
#include "bilder/av1/Av1SymbolDecoder.h"

#include <gtest/gtest.h>

#include <random>

#include "Av1SymbolWriter.h"
#include "Bildbau.h"
#include "bilder/av1/Av1CdfContext.h"
#include "bilder/av1/Av1CoefficientCdfs.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::av1;
using namespace orvane::bilder::test;
using orvane::attrappen::Meldung;

TEST(Av1SymbolDecoderTest, RandomSymbolsAndLiteralsRoundTripThroughTheWriter) {
    std::mt19937 zufall(11);
    // aus switches adaptation off on the reading side, so the writer gets the opposite flag. If
    // the two disagreed, the tables would part after the first symbol.
    for (bool aus : {false, true}) {
        // Writer and reader start from the same defaults and adapt them alike.
        Av1CdfContext schreibCdfs, leseCdfs;
        Av1SymbolWriter w;
        // Symbols have to be read back in the order and with the kind they were written; nothing
        // in the stream tells them apart.
        struct Schritt {
            int Art, Wert;
        };
        std::vector<Schritt> folge;
        for (int i = 0; i < 3000; ++i) {
            // Four kinds are mixed: a 13-symbol table, single bits, a 4-symbol table and 13-bit
            // literals up to 8191. This checks that switching between them leaves the coder state
            // intact.
            const int art = static_cast<int>(zufall() % 4);
            int wert = 0;
            if (art == 0) wert = static_cast<int>(zufall() % 13);
            else if (art == 1) wert = static_cast<int>(zufall() % 2);
            else if (art == 2) wert = static_cast<int>(zufall() % 4);
            else wert = static_cast<int>(zufall() & 0x1FFF);
            folge.push_back({art, wert});
            if (art == 0) w.WriteSymbol(wert, schreibCdfs.YModeCdf[1][2], !aus);
            else if (art == 1) w.WriteBool(wert != 0);
            else if (art == 2) w.WriteSymbol(wert, schreibCdfs.PartitionW8Cdf[3], !aus);
            else w.WriteLiteral(static_cast<std::uint32_t>(wert), 13);
        }
        const Bytes daten = w.Finish();
        Av1SymbolDecoder d(daten, aus);
        for (const Schritt& s : folge) {
            int gelesen = 0;
            if (s.Art == 0) gelesen = d.ReadSymbol(leseCdfs.YModeCdf[1][2]);
            else if (s.Art == 1) gelesen = d.ReadBool() ? 1 : 0;
            else if (s.Art == 2) gelesen = d.ReadSymbol(leseCdfs.PartitionW8Cdf[3]);
            else gelesen = static_cast<int>(d.ReadLiteral(13));
            ASSERT_EQ(gelesen, s.Wert);
        }
        // The standard demands at least -14 at the end of a tile; a lower value would mean that
        // Finish wrote too few bytes.
        EXPECT_GE(d.SymbolMaxBits(), -14);
        EXPECT_EQ(leseCdfs.YModeCdf[1][2], schreibCdfs.YModeCdf[1][2]);
        if (aus) {
            EXPECT_EQ(leseCdfs.YModeCdf[1][2], tabellen::DefaultIntraFrameYModeCdf[1][2]);
        }
    }
}

TEST(Av1SymbolDecoderTest, ShortTilesStartAsTheStandardSays) {
    const Bytes eins = {0xA5};
    Av1SymbolDecoder d1(eins, false);
    // 8 * 1 - 15: the start value wants 15 bits and the tile has 8.
    EXPECT_EQ(d1.SymbolMaxBits(), -7);
    // The missing seven low bits count as zeros before the inversion: 165 * 128 = 21120, and 21120
    // ^ 32767 = 11647.
    EXPECT_EQ(d1.SymbolValue(), (0xA5 << 7) ^ 32767);
    EXPECT_EQ(d1.BitPosition(), 8);
    d1.ReadBool();
    EXPECT_EQ(d1.BitPosition(), 8);  // no bits are shifted in once SymbolMaxBits is negative

    const Bytes leer;
    Av1SymbolDecoder d0(leer, false);
    // Without data all 15 bits are zero, and the inversion turns them into ones.
    EXPECT_EQ(d0.SymbolValue(), 32767);
    EXPECT_EQ(d0.SymbolMaxBits(), -15);
    std::array<std::uint16_t, 5> cdf = tabellen::DefaultPartitionW8Cdf[0];
    // Reading from an empty tile must still return one of the table's four symbols instead of
    // failing.
    const int s = d0.ReadSymbol(cdf);
    EXPECT_GE(s, 0);
    EXPECT_LE(s, 3);
}

TEST(Av1SymbolDecoderTest, AdaptationCounterStopsAt32AndDisabledUpdateLeavesTheTable) {
    const Bytes daten(200, 0x5A);
    Av1SymbolDecoder d(daten, false);
    std::array<std::uint16_t, 5> cdf = tabellen::DefaultPartitionW8Cdf[0];
    // More reads than the counter can hold, so it has to stop at 32 instead of running on to 40.
    for (int i = 0; i < 40; ++i) d.ReadSymbol(cdf);
    EXPECT_EQ(cdf[4], 32);

    Av1SymbolDecoder fest(daten, true);
    std::array<std::uint16_t, 5> unveraendert = tabellen::DefaultPartitionW8Cdf[0];
    fest.ReadSymbol(unveraendert);
    fest.ReadSymbol(unveraendert);
    EXPECT_EQ(unveraendert, tabellen::DefaultPartitionW8Cdf[0]);

    // Rate at the counter's top: 3 + 1 + 1 + min(FloorLog2(4), 2) = 7.
    std::array<std::uint16_t, 5> t = {8192, 16384, 24576, 32768, 32};
    Av1SymbolDecoder::UpdateCdf(t.data(), 5, 0, 4);
    // Symbol 0 moves the first bound towards 32768: 24576 >> 7 = 192, which gives 8384.
    EXPECT_EQ(t[0], 8192 + ((32768 - 8192) >> 7));
    EXPECT_EQ(t[4], 32);
}

TEST(Av1SymbolDecoderTest, LiteralsAndArgumentChecks) {
    const Bytes daten(64, 0xC3);
    Av1SymbolDecoder d(daten, false);
    const auto vorher = d.BitPosition();
    EXPECT_EQ(d.ReadLiteral(0), 0u);
    // A literal of zero bits must leave the stream where it was.
    EXPECT_EQ(d.BitPosition(), vorher);
    d.ReadLiteral(32);
    EXPECT_EQ(Meldung<orvane::plattform::BereichsFehler>([&] { d.ReadLiteral(33); }), "AV1: 0 bis 32 Bit sind erlaubt.");
    // One symbol and the counter; the smallest table accepted has three entries.
    std::array<std::uint16_t, 2> kurz = {32768, 0};
    EXPECT_EQ(Meldung<orvane::plattform::ArgumentFehler>([&] { d.ReadSymbol(kurz); }),
              "AV1: Eine Wahrscheinlichkeitstabelle braucht mindestens zwei Symbole und den Zaehler.");
    // A damaged table whose last bound is never reached still yields its last symbol.
    const Bytes einsen(8, 0xFF);
    // Data of all ones inverts to a start value of 0. That lies below the bound of each symbol but
    // the last, whose bound counts as 0 whatever the table says, so the search ends at symbol 2.
    // Adaptation is off to leave the table alone.
    Av1SymbolDecoder null(einsen, true);
    std::array<std::uint16_t, 4> kaputt = {30000, 31000, 31000, 0};
    EXPECT_EQ(null.ReadSymbol(kaputt), 2);
}

TEST(Av1SymbolDecoderTest, QuantizerSetAndFloorLog2) {
    // Both sides of each threshold: 20 and 21, 60 and 61, 120 and 121, and the two ends of the
    // range.
    const std::vector<std::pair<int, int>> faelle = {{0, 0}, {20, 0}, {21, 1}, {60, 1}, {61, 2}, {120, 2}, {121, 3}, {255, 3}};
    for (auto [q, satz] : faelle) EXPECT_EQ(Av1CoefficientCdfs::QuantizerSet(q), satz) << q;
    EXPECT_EQ(Av1SymbolDecoder::FloorLog2(0), -1);
    EXPECT_EQ(Av1SymbolDecoder::FloorLog2(1), 0);
    EXPECT_EQ(Av1SymbolDecoder::FloorLog2(32767), 14);
    Av1CoefficientCdfs c(2);
    EXPECT_EQ(c.TxbSkipCdf, tabellen::DefaultTxbSkipCdf[2]);
    Av1CdfContext k;
    // The closing bound 32768 already stands at entry 1 with the counter behind it, as in a table
    // of two symbols.
    EXPECT_EQ(k.TxDepthCdf[0][1][1], 32768);
    EXPECT_EQ(k.TxDepthCdf[0][1][2], 0);
    EXPECT_EQ(k.DeltaLfCdf[4], tabellen::DefaultDeltaLfCdf);
}

TEST(Av1SymbolDecoderTest, AdaptationMatchesTheEntryByEntryRule) {
    // The standard's loop: below the symbol each entry moves towards 0, from it on towards 32768.
    auto regel = [](std::vector<std::uint16_t> cdf, int symbol, int n) {
        const int zaehler = cdf[static_cast<std::size_t>(n)];
        // The rate grows with the count, so a table moves quickly at first and slowly later: two
        // symbols at count 0 give 3 + 1 = 4, four or more symbols at count 32 give 3 + 1 + 1 + 2 =
        // 7.
        const int rate = 3 + (zaehler > 15) + (zaehler >= 32) + std::min(Av1SymbolDecoder::FloorLog2(n), 2);
        int tmp = 0;
        for (int i = 0; i < n - 1; ++i) {
            auto& c = cdf[static_cast<std::size_t>(i)];
            if (i == symbol) tmp = 32768;
            // The smaller value is subtracted from the larger, so the shift works on a
            // non-negative number and the step is rounded down in both directions. For c = 1000,
            // target 0 and rate 5 the step is 31 and the result 969.
            c = static_cast<std::uint16_t>(tmp < c ? c - ((c - tmp) >> rate) : c + ((tmp - c) >> rate));
        }
        if (zaehler < 32) cdf[static_cast<std::size_t>(n)] = static_cast<std::uint16_t>(zaehler + 1);
        return cdf;
    };
    std::mt19937 zufall(3);
    for (int runde = 0; runde < 2000; ++runde) {
        const int n = 2 + static_cast<int>(zufall() % 15);
        std::vector<std::uint16_t> cdf(static_cast<std::size_t>(n + 1));
        // The bounds are random and unsorted on purpose: the rule treats each entry by itself, so
        // a faster form must agree on such tables too.
        for (int i = 0; i < n; ++i) cdf[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(zufall() % 32769);
        // Counters up to 39 also cover values above the usual stop at 32, which must stay
        // unchanged.
        cdf[static_cast<std::size_t>(n)] = static_cast<std::uint16_t>(zufall() % 40);
        // Runs from -1 to n, one past the valid symbols on either side. For those the rule finds
        // no matching entry and moves all bounds towards 0.
        const int symbol = static_cast<int>(zufall() % static_cast<unsigned>(n + 2)) - 1;
        std::vector<std::uint16_t> schnell = cdf;
        Av1SymbolDecoder::UpdateCdf(schnell.data(), n + 1, symbol, n);
        ASSERT_EQ(schnell, regel(cdf, symbol, n)) << "n " << n << ", Symbol " << symbol;
    }
}

namespace {

// Reads the same random bytes through the fixed-size overload and through the span path with
// equal starting tables; symbols, tables and decoder state must agree throughout.
template <std::size_t Entries>
void VergleicheFesteGroesse(std::mt19937& zufall, bool aus) {
    Bytes daten(600);
    for (auto& b : daten) b = static_cast<std::uint8_t>(zufall());
    std::array<std::uint16_t, Entries> fest{};
    for (std::size_t i = 0; i + 2 < Entries; ++i) fest[i] = static_cast<std::uint16_t>(32768 - 32768 * (i + 1) / (Entries - 1));
    fest[Entries - 2] = 0;
    std::vector<std::uint16_t> frei(fest.begin(), fest.end());
    // Two decoders over the same bytes. Both tables adapt on their own, so a slip in either path
    // shows up in the comparison right after it.
    Av1SymbolDecoder a(daten, aus), b(daten, aus);
    for (int i = 0; i < 3000; ++i) {
        const int sa = a.ReadSymbol(fest);
        // The explicit span selects the general path; fest above goes in as an array and reaches
        // the overload for its size.
        const int sb = b.ReadSymbol(std::span<std::uint16_t>(frei));
        ASSERT_EQ(sa, sb) << Entries << " Eintraege, Symbol " << i;
        ASSERT_EQ(a.SymbolValue(), b.SymbolValue());
        ASSERT_EQ(a.SymbolRange(), b.SymbolRange());
        ASSERT_EQ(a.SymbolMaxBits(), b.SymbolMaxBits());
        ASSERT_TRUE(std::equal(fest.begin(), fest.end(), frei.begin()));
        // Single bits in between check that both paths leave a state from which another kind of
        // read continues alike.
        if (i % 7 == 0) {
            ASSERT_EQ(a.ReadBool(), b.ReadBool());
        }
    }
}

}  // namespace

TEST(Av1SymbolDecoderTest, FixedSizeTablesDecodeAsTheSpanPath) {
    std::mt19937 zufall(29);
    for (bool aus : {false, true}) {
        // The sizes include the counter: 3 entries are two symbols and 17 are sixteen. The
        // generator runs on from call to call, so the data differs each time.
        VergleicheFesteGroesse<3>(zufall, aus);
        VergleicheFesteGroesse<4>(zufall, aus);
        VergleicheFesteGroesse<5>(zufall, aus);
        VergleicheFesteGroesse<8>(zufall, aus);
        VergleicheFesteGroesse<14>(zufall, aus);
        VergleicheFesteGroesse<17>(zufall, aus);
    }
}

namespace {

// The standard's decoding process step by step: a 15-bit value renormalised bit by bit from the
// data, zeros past its end. The windowed decoder must keep the same state after every symbol.
class SchrittDecoder {
public:
    // Keeps a reference to the bytes, so they must outlive the decoder. A tile below two bytes has
    // fewer than 15 bits to start with; they are moved to the top of the value and zeros fill the
    // rest.
    SchrittDecoder(const Bytes& d) : daten_(d) {
        const auto sz = static_cast<std::int64_t>(d.size());
        const int numBits = sz >= 2 ? 15 : static_cast<int>(8 * sz);
        Wert = (Bits(numBits) << (15 - numBits)) ^ 32767;
        MaxBits = 8 * sz - 15;
    }
    // Decodes one symbol and brings the range back to 16 bits. The table is adapted last, because
    // the search needs the bounds as they were before.
    int Symbol(std::vector<std::uint16_t>& cdf, bool adapt) {
        const int n = static_cast<int>(cdf.size()) - 1;
        std::int64_t cur = Range, prev = 0;
        int s = -1;
        do {
            ++s;
            prev = cur;
            // The term 4 * (n - s - 1) keeps the bound of each symbol but the last above 0. The
            // last bound is 0, so the loop ends at the latest there. With range 32768, n = 2 and a
            // first entry of 16384 the bound is 128 * 256 / 2 + 4 = 16388, and values from there
            // on are symbol 0.
            cur = s == n - 1 ? 0 : (((Range >> 8) * ((32768 - std::int64_t{cdf[static_cast<std::size_t>(s)]}) >> 6)) >> 1) + 4 * (n - s - 1);
        } while (Wert < cur);
        Range = prev - cur;
        Wert -= cur;
        // Shifts until bit 15 of the range is set again: after symbol 0 in that example the range
        // is 32768 - 16388 = 16380, which needs 2 bits and becomes 65520.
        const int bits = 15 - Av1SymbolDecoder::FloorLog2(Range);
        Range <<= bits;
        // Reads no more bits than the data still has; once MaxBits is 0 or below, nothing is read
        // and Position stands still.
        const int numBits = static_cast<int>(std::min<std::int64_t>(bits, std::max<std::int64_t>(0, MaxBits)));
        const std::int64_t neu = Bits(numBits) << (bits - numBits);
        // The value is kept inverted: the vacated low bits are filled with ones and new data bits
        // flip them. Value 5 with the two bits 01 gives (6 << 2) - 1 = 23, then 23 ^ 1 = 22. Bits
        // missing at the end stay ones.
        Wert = neu ^ (((Wert + 1) << bits) - 1);
        // Counts the full shift, not just the bits really read, so it goes negative past the end.
        MaxBits -= bits;
        if (adapt) Av1SymbolDecoder::UpdateCdf(cdf.data(), n + 1, s, n);
        return s;
    }
    std::int64_t Wert = 0, Range = 32768, MaxBits = 0, Position = 0;

private:
    // Reads the highest bit of a byte first and returns zeros beyond the data.
    std::int64_t Bits(int n) {
        std::int64_t v = 0;
        for (int i = 0; i < n; ++i, ++Position) {
            const auto byte = static_cast<std::size_t>(Position >> 3);
            v = 2 * v + (byte < daten_.size() ? (daten_[byte] >> (7 - (Position & 7))) & 1 : 0);
        }
        return v;
    }
    const Bytes& daten_;
};

}  // namespace

TEST(Av1SymbolDecoderTest, WindowedStateFollowsTheStandardsBitByBitProcess) {
    std::mt19937 zufall(61);
    // Lengths around the start value's 15 bits and the 8-byte refill, and runs far past the end.
    for (std::size_t laenge : {0u, 1u, 2u, 3u, 7u, 8u, 9u, 15u, 16u, 17u, 100u, 700u}) {
        for (bool aus : {false, true}) {
            Bytes daten(laenge);
            // About a quarter of the bytes are 0x00 or 0xFF, to bring up extreme values more often
            // than even random data would.
            for (auto& b : daten) b = static_cast<std::uint8_t>(zufall() % 4 == 0 ? 0xFF * (zufall() & 1) : zufall());
            Av1SymbolDecoder neu(daten, aus);
            SchrittDecoder alt(daten);
            std::vector<std::vector<std::uint16_t>> tabellen;
            for (int n : {2, 3, 4, 8, 13, 16}) {
                std::vector<std::uint16_t> t(static_cast<std::size_t>(n + 1), 0);
                for (int i = 0; i + 1 < n; ++i) t[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(32768 - 32768 * (i + 1) / n);
                tabellen.push_back(t);
            }
            // Each decoder adapts its own set of tables, so an error in one cannot hide in the
            // other.
            auto kopie = tabellen;
            ASSERT_EQ(neu.SymbolValue(), alt.Wert);
            ASSERT_EQ(neu.BitPosition(), alt.Position);
            for (int i = 0; i < 4000; ++i) {
                // One number more than there are tables; the extra one stands for a single bit.
                const auto k = static_cast<std::size_t>(zufall() % (tabellen.size() + 1));
                int a = 0, b = 0;
                if (k == tabellen.size()) {
                    // A bit is a symbol of a table split in equal halves that does not adapt, so
                    // it is built anew each time.
                    std::vector<std::uint16_t> halb = {16384, 32768, 0};
                    a = neu.ReadBool() ? 1 : 0;
                    b = alt.Symbol(halb, false);
                } else {
                    a = neu.ReadSymbol(std::span<std::uint16_t>(tabellen[k]));
                    b = alt.Symbol(kopie[k], !aus);
                }
                ASSERT_EQ(a, b) << laenge << " Bytes, Symbol " << i;
                ASSERT_EQ(neu.SymbolValue(), alt.Wert) << laenge << " Bytes, Symbol " << i;
                ASSERT_EQ(neu.SymbolRange(), alt.Range);
                ASSERT_EQ(neu.SymbolMaxBits(), alt.MaxBits);
                ASSERT_EQ(neu.BitPosition(), alt.Position);
                // Compares the table just used; after a single bit, which touches none, table 0 is
                // compared instead.
                ASSERT_EQ(tabellen[k == tabellen.size() ? 0 : k], kopie[k == tabellen.size() ? 0 : k]);
            }
        }
    }
}

TEST(Av1SymbolDecoderTest, BranchFreeBoolMatchesThePlainOne) {
    // Random, skewed and constant streams, read on far past their end: value, state and every
    // counter agree after each bit.
    std::mt19937 zufall(5);
    for (std::size_t laenge : {0u, 1u, 9u, 300u}) {
        for (int art = 0; art < 3; ++art) {
            Bytes daten(laenge);
            // art 0 is random, art 1 mostly 0xFF with a random byte now and then, art 2 all zeros,
            // so one side of the decision dominates in some streams.
            for (auto& b : daten) b = static_cast<std::uint8_t>(art == 0 ? zufall() : (art == 1 ? (zufall() % 7 == 0 ? zufall() : 0xFF) : 0));
            Av1SymbolDecoder quelle(daten, false);
            // Both copies have to start from the same state, because the two forms are run side by
            // side on them.
            Av1SymbolDecoder::Zustand a = quelle.Take(), b = quelle.Take();
            // Asks for 200 more bits than the data has, so even the empty stream is tried.
            for (int i = 0; i < 8 * static_cast<int>(laenge) + 200; ++i) {
                ASSERT_EQ(Av1SymbolDecoder::Bool(a), Av1SymbolDecoder::BoolPlain(b)) << laenge << " Bytes, Bit " << i;
                // Equal bits are not enough: a difference in the state could stay hidden until a
                // later read.
                ASSERT_EQ(a.Fenster, b.Fenster);
                ASSERT_EQ(a.Range, b.Range);
                ASSERT_EQ(a.Gueltig, b.Gueltig);
                ASSERT_EQ(a.Naechstes, b.Naechstes);
            }
        }
    }
}
