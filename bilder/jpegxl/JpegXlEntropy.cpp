/*
 * Reads the entropy-coding setup of a JPEG XL stream and builds from it the JpegXlAnsCode that
 * JpegXlAnsReader decodes with. ReadHistograms drives the other steps in bitstream order: LZ77
 * parameters, context map, integer configurations, then for each cluster a prefix code or a
 * histogram turned into an alias table. A context map may itself be entropy coded, so
 * LiesKontextabbildung calls back into ReadHistograms. The functions share nothing but the
 * reader's position, so moving, adding or dropping a read shifts everything after it. Input that
 * breaks a rule ends in UngueltigeDaten.
 */
#include "bilder/jpegxl/JpegXlEntropy.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <string>

#include "bilder/jpegxl/JpegXlAnsReader.h"
#include "bilder/jpegxl/JpegXlTabellen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

using B = JpegXlBitReader;
using plattform::UngueltigeDaten;

namespace {

// ceil(log2(x + 1)): the bits that hold any value up to x.
int BreiteVon(std::uint32_t x) { return std::bit_width(x); }

// Two selector bits pick one of the four distributions; the result is its fixed part plus its
// extra bits. Selector 2 of the MinLength read, for example, gives 5 plus a two-bit number, so 5
// to 8.
std::uint32_t LenientU32(JpegXlBitReader& r, B::Verteilung d0, B::Verteilung d1, B::Verteilung d2, B::Verteilung d3) {
    const B::Verteilung d[4] = {d0, d1, d2, d3};
    const B::Verteilung& v = d[r.ReadLenient(2)];
    return v.Wert + r.ReadLenient(v.Bits);
}

}  // namespace

// A zero flag means 0. Otherwise n picks a power of two and n more bits fill it up: n = 0 gives 1,
// n = 3 with extra bits worth 5 gives 8 + 5 = 13, and n = 7 reaches at most 128 + 127 = 255.
std::uint32_t JpegXlEntropy::LiesVarLenUint8(JpegXlBitReader& r) noexcept {
    if (r.ReadLenient(1) == 0) return 0;
    const int n = static_cast<int>(r.ReadLenient(3));
    return n == 0 ? 1 : (1u << n) + r.ReadLenient(n);
}

// The same scheme with a four-bit n, so the largest result is 32768 + 32767 = 65535.
std::uint32_t JpegXlEntropy::LiesVarLenUint16(JpegXlBitReader& r) noexcept {
    if (r.ReadLenient(1) == 0) return 0;
    const int n = static_cast<int>(r.ReadLenient(4));
    return n == 0 ? 1 : (1u << n) + r.ReadLenient(n);
}

JpegXlHybridUintConfig JpegXlEntropy::LiesUintKonfiguration(JpegXlBitReader& r, int logAlphaSize) {
    JpegXlHybridUintConfig c;
    // Each field is just wide enough for its largest sensible value: a logAlphaSize of 8 takes 4
    // bits here, and a SplitExponent of 4 then gives MsbInToken 3 bits.
    c.SplitExponent = static_cast<std::int32_t>(r.ReadLenient(BreiteVon(static_cast<std::uint32_t>(logAlphaSize))));
    // When the two are equal the stream holds no further fields, and the token bits keep their
    // defaults.
    if (c.SplitExponent != logAlphaSize) {
        c.MsbInToken = static_cast<std::int32_t>(r.ReadLenient(BreiteVon(static_cast<std::uint32_t>(c.SplitExponent))));
        // Has to precede the next read: a negative difference cast to unsigned would yield a width
        // of 32 bits.
        if (c.MsbInToken > c.SplitExponent) throw UngueltigeDaten("JPEG XL: unbrauchbare Hybrid-Kodierung.");
        c.LsbInToken = static_cast<std::int32_t>(
            r.ReadLenient(BreiteVon(static_cast<std::uint32_t>(c.SplitExponent - c.MsbInToken))));
    }
    if (c.MsbInToken + c.LsbInToken > c.SplitExponent) throw UngueltigeDaten("JPEG XL: unbrauchbare Hybrid-Kodierung.");
    return c;
}

// Undoes a move-to-front transform in place. Each entry is a position in a table that starts as 0,
// 1, 2 and so on, and the value found there moves to the front. The map 1, 1, 0 becomes 1, 0, 0:
// the first 1 fetches value 1 and leaves the table as 1, 0, 2, so the second 1 fetches 0.
void JpegXlEntropy::KehreVerschiebungNachVornUm(std::vector<std::uint8_t>& map) noexcept {
    std::array<std::uint8_t, 256> tabelle;
    std::iota(tabelle.begin(), tabelle.end(), std::uint8_t{0});
    for (std::uint8_t& eintrag : map) {
        const std::uint8_t index = eintrag;
        const std::uint8_t wert = tabelle[index];
        eintrag = wert;
        std::copy_backward(tabelle.begin(), tabelle.begin() + index, tabelle.begin() + index + 1);
        tabelle[0] = wert;
    }
}

std::int32_t JpegXlEntropy::LiesKontextabbildung(JpegXlBitReader& r, std::vector<std::uint8_t>& map) {
    if (r.ReadLenient(1) == 1) {
        // The simple form: fixed-width entries of 0 to 3 bits, which can name at most eight
        // clusters.
        const int bits = static_cast<int>(r.ReadLenient(2));
        for (std::uint8_t& e : map) e = static_cast<std::uint8_t>(r.ReadLenient(bits));
    } else {
        const bool mtf = r.ReadLenient(1) == 1;
        // The nested call has one context and so needs no map, unless it enables LZ77, which makes
        // it two. That inner map has fewer than 3 entries, so LZ77 is refused one level further
        // down and the recursion ends there.
        const JpegXlAnsCode code = ReadHistograms(r, 1, map.size() < 3);
        JpegXlAnsReader ans(code, r, 0);
        for (std::uint8_t& e : map) {
            // The bound of 255 keeps both the narrowing to a byte and the table index in
            // KehreVerschiebungNachVornUm in range.
            const std::uint32_t v = ans.ReadHybridUintClustered(code.ContextMap[0], r);
            if (v > 255) throw UngueltigeDaten("JPEG XL: eine Kontextabbildung nennt eine unzulaessige Verteilung.");
            e = static_cast<std::uint8_t>(v);
        }
        if (ans.State() != JpegXlAnsReader::Endzustand)
            throw UngueltigeDaten("JPEG XL: der Endzustand der Kontextabbildung stimmt nicht.");
        if (mtf) KehreVerschiebungNachVornUm(map);
    }
    // Cluster numbers must run from 0 without gaps, because the caller reads one configuration and
    // one distribution for each number up to the largest. A map of 0, 2 is refused since 1 is
    // missing.
    std::array<bool, 256> genutzt{};
    int groesste = 0;
    for (std::uint8_t e : map) {
        genutzt[e] = true;
        groesste = std::max<int>(groesste, e);
    }
    for (int i = 0; i <= groesste; ++i)
        if (!genutzt[static_cast<std::size_t>(i)])
            throw UngueltigeDaten("JPEG XL: die Kontextabbildung laesst eine Verteilung ungenutzt.");
    return groesste + 1;
}

std::vector<std::int32_t> JpegXlEntropy::LiesHistogramm(JpegXlBitReader& r, int logAlphaSize) {
    (void)logAlphaSize;
    // The first flag selects the short form with one or two symbols. The 12 bits read for s0 reach
    // at most 4095, so s1 gets the rest, at least 1.
    if (r.ReadLenient(1) == 1) {
        const int anzahl = static_cast<int>(r.ReadLenient(1)) + 1;
        const std::uint32_t s0 = LiesVarLenUint8(r);
        if (anzahl == 1) {
            std::vector<std::int32_t> d(s0 + 1, 0);
            d[s0] = 4096;
            return d;
        }
        const std::uint32_t s1 = LiesVarLenUint8(r);
        if (s0 == s1) throw UngueltigeDaten("JPEG XL: das Histogramm nennt ein Symbol doppelt.");
        std::vector<std::int32_t> d(std::max(s0, s1) + 1, 0);
        d[s0] = static_cast<std::int32_t>(r.ReadLenient(12));
        d[s1] = 4096 - d[s0];
        return d;
    }
    if (r.ReadLenient(1) == 1) {
        // An even distribution over c symbols, with the remainder going to the first ones: c = 3
        // gives 1366, 1365, 1365.
        const std::uint32_t c = LiesVarLenUint8(r) + 1;
        if (c > 4096) throw UngueltigeDaten("JPEG XL: eine Gleichverteilung ist zu gross.");
        std::vector<std::int32_t> d(c, static_cast<std::int32_t>(4096 / c));
        for (std::uint32_t i = 0; i < 4096 % c; ++i) ++d[i];
        return d;
    }
    // Up to three unary bits choose the width of the shift: l = 0 gives 0, l = 1 gives 1 or 2, l =
    // 2 gives 3 to 6, and l = 3 gives 7 to 14, of which 14 is refused.
    int l = 0;
    while (l < 3 && r.ReadLenient(1) == 1) ++l;
    const int shift = static_cast<int>((r.ReadLenient(l) | (1u << l)) - 1);
    if (shift > 13) throw UngueltigeDaten("JPEG XL: unbrauchbarer Verschiebungswert im Histogramm.");
    const std::size_t laenge = LiesVarLenUint8(r) + 3;
    std::vector<std::uint8_t> logCounts(laenge, 0);
    std::vector<std::uint32_t> gleich(laenge, 0);
    int groessterLog = -1;
    std::int64_t ausgelassen = -1;
    for (std::size_t i = 0; i < laenge; ++i) {
        // Looks at seven bits but consumes only e[0] of them, the length of the code found; e[1]
        // is the logarithmic count, or 13 for a run.
        const auto& e = jpegxl_tabellen::LogCountLut[r.PeekBits(7)];
        r.ReadLenient(e[0]);
        logCounts[i] = e[1];
        if (e[1] == 13) {
            const std::uint32_t lauf = LiesVarLenUint8(r);
            // A run covers lauf + 4 positions. The stored value is one higher and the second pass
            // takes that one off again; here i advances by lauf + 3, and the loop adds the last
            // step.
            gleich[i] = lauf + 5;
            i += lauf + 3;
            continue;
        }
        // The strict comparison keeps the first of several equal maxima. That symbol's count is
        // not in the stream but follows from the total.
        if (e[1] > groessterLog) {
            groessterLog = e[1];
            ausgelassen = static_cast<std::int64_t>(i);
        }
    }
    const auto omit = static_cast<std::size_t>(ausgelassen);
    // A run right after the omitted symbol would repeat a count that is not known until the end,
    // so it is refused.
    if (ausgelassen < 0 || (omit + 1 < laenge && logCounts[omit + 1] == 13))
        throw UngueltigeDaten("JPEG XL: unbrauchbares Histogramm.");
    std::vector<std::int32_t> d(laenge, 0);
    std::int32_t summe = 0;
    std::uint32_t nochGleich = 0;
    std::int32_t vorher = 0;
    // The second pass reads the mantissa bits, which follow all the logarithmic counts in the
    // stream. The omitted entry stays 0 and so adds nothing to the sum.
    for (std::size_t i = 0; i < laenge; ++i) {
        if (gleich[i] != 0) {
            nochGleich = gleich[i] - 1;
            vorher = i > 0 ? d[i - 1] : 0;
        }
        if (nochGleich > 0) {
            d[i] = vorher;
            --nochGleich;
        } else if (i != omit) {
            const int v = logCounts[i];
            if (v <= 1) {
                d[i] = v;
            } else {
                const int m = v - 1;
                // Only the top b of the m mantissa bits are sent, more of them for larger counts.
                // With shift 5 and v = 7, m is 6 and b is 5 - 3 = 2, so the count is 64, 80, 96 or
                // 112.
                const int b = shift == 0 ? 0 : std::min(std::max(shift - ((12 - m) >> 1), 0), m);
                d[i] = (1 << m) + static_cast<std::int32_t>(r.ReadLenient(b) << (m - b));
            }
        }
        summe += d[i];
    }
    d[omit] = 4096 - summe;
    if (d[omit] <= 0) throw UngueltigeDaten("JPEG XL: das Histogramm summiert sich ueber die Tabellengroesse.");
    return d;
}

// Spreads the 4096 slots over equal buckets, each holding at most two symbols, so that a lookup
// needs one comparison. With logAlphaSize 1 and counts 1024 and 3072, buckets hold 2048: bucket 0
// keeps its 1024 and takes 1024 from symbol 1, which fills bucket 1 exactly. Bucket 0 ends with
// Cutoff 1024, RightValue 1 and Offsets1 1024, so its positions from 1024 on become offsets 2048
// to 3071 of symbol 1.
std::vector<JpegXlAliasEntry> JpegXlEntropy::BaueAliasTabelle(std::vector<std::int32_t> d, int logAlphaSize) {
    const std::size_t groesse = std::size_t{1} << logAlphaSize;
    const std::int32_t eimer = 4096 >> logAlphaSize;
    if (d.empty()) d.push_back(4096);
    if (d.size() > groesse) throw UngueltigeDaten("JPEG XL: das Histogramm passt nicht in die Alias-Tabelle.");
    std::int64_t summe = 0;
    for (std::int32_t v : d) summe += v;
    if (summe != 4096) throw UngueltigeDaten("JPEG XL: das Histogramm summiert sich nicht auf die Tabellengroesse.");
    std::vector<JpegXlAliasEntry> tabelle(groesse);
    for (std::size_t s = 0; s < d.size(); ++s)
        if (d[s] == 4096) {
            // A sole symbol owns each bucket; the offset is the bucket's own start, so all 4096
            // offsets stay distinct.
            for (std::size_t i = 0; i < groesse; ++i)
                tabelle[i] = {0, static_cast<std::uint16_t>(s), 0, static_cast<std::uint16_t>(eimer * static_cast<std::int32_t>(i)), 4096};
            return tabelle;
        }
    d.resize(groesse, 0);
    // The loop below changes d, while the entries need the frequencies as read.
    const std::vector<std::int32_t> gelesen = d;
    std::vector<std::int32_t> rechts(groesse), versatz(groesse, 0);
    std::vector<std::size_t> unter, ueber;
    for (std::size_t i = 0; i < groesse; ++i) {
        rechts[i] = static_cast<std::int32_t>(i);
        if (d[i] < eimer) unter.push_back(i);
        else if (d[i] > eimer) ueber.push_back(i);
    }
    // Each round fills one short bucket from an overfull one and puts the donor back on whichever
    // list now fits. The number of unfilled buckets falls by one per round, so the loop ends.
    while (!ueber.empty()) {
        if (unter.empty()) throw UngueltigeDaten("JPEG XL: die Alias-Tabelle geht nicht auf.");
        const std::size_t o = ueber.back();
        ueber.pop_back();
        const std::size_t u = unter.back();
        unter.pop_back();
        d[o] -= eimer - d[u];
        rechts[u] = static_cast<std::int32_t>(o);
        // The donor's remaining count is where the lent slots begin among its offsets.
        versatz[u] = d[o];
        if (d[o] < eimer) unter.push_back(o);
        else if (d[o] > eimer) ueber.push_back(o);
    }
    for (std::size_t i = 0; i < groesse; ++i) {
        JpegXlAliasEntry& e = tabelle[i];
        if (d[i] == eimer) {
            rechts[i] = static_cast<std::int32_t>(i);
            versatz[i] = 0;
            // A full bucket sends all its positions to the right side, which is the symbol itself
            // with offset 0.
            e.Cutoff = 0;
        } else {
            // Subtracting the cutoff lets the position within the bucket be added directly.
            versatz[i] -= d[i];
            e.Cutoff = static_cast<std::uint16_t>(d[i]);
        }
        e.RightValue = static_cast<std::uint16_t>(rechts[i]);
        e.Offsets1 = static_cast<std::uint16_t>(versatz[i]);
        e.Freq0 = static_cast<std::uint16_t>(gelesen[i]);
        e.Freq1XorFreq0 = static_cast<std::uint16_t>(gelesen[i] ^ gelesen[static_cast<std::size_t>(rechts[i])]);
    }
    return tabelle;
}

// Contexts are mapped to clusters, and the later tables exist once per cluster.
JpegXlAnsCode JpegXlEntropy::ReadHistograms(JpegXlBitReader& r, std::int64_t n, bool disallowLz77) {
    JpegXlAnsCode code;
    code.Lz77.Enabled = r.ReadLenient(1) == 1;
    if (code.Lz77.Enabled) {
        code.Lz77.MinSymbol = static_cast<std::int32_t>(
            LenientU32(r, B::Val(224), B::Val(512), B::Val(4096), B::BitsOffset(15, 8)));
        code.Lz77.MinLength = static_cast<std::int32_t>(
            LenientU32(r, B::Val(3), B::Val(4), B::BitsOffset(2, 5), B::BitsOffset(8, 9)));
        code.Lz77.LengthConfig = LiesUintKonfiguration(r, 8);
        if (disallowLz77) throw UngueltigeDaten("JPEG XL: LZ77 ist an dieser Stelle unzulaessig.");
        // LZ77 distances get a context of their own, appended last, which is why DistanceContext
        // is taken from the end of the map.
        ++n;
    }
    if (n <= 0 || n > (1 << 20)) throw UngueltigeDaten("JPEG XL: " + std::to_string(n) + " Kontexte sind unbrauchbar.");
    code.ContextMap.assign(static_cast<std::size_t>(n), 0);
    const std::int32_t cluster = n < 2 ? 1 : LiesKontextabbildung(r, code.ContextMap);
    code.Lz77.DistanceContext = code.ContextMap.back();
    code.UsePrefixCode = r.ReadLenient(1) == 1;
    code.LogAlphaSize = code.UsePrefixCode ? 15 : 5 + static_cast<std::int32_t>(r.ReadLenient(2));
    for (std::int32_t c = 0; c < cluster; ++c) code.UintConfigs.push_back(LiesUintKonfiguration(r, code.LogAlphaSize));
    code.SoleSymbol.assign(static_cast<std::size_t>(cluster), -1);
    if (code.UsePrefixCode) {
        std::vector<std::uint32_t> groessen;
        for (std::int32_t c = 0; c < cluster; ++c) {
            // All alphabet sizes precede the first prefix code, so two loops are needed.
            const std::uint32_t a = LiesVarLenUint16(r) + 1;
            if (a > (1u << code.LogAlphaSize))
                throw UngueltigeDaten("JPEG XL: ein Alphabet der Groesse " + std::to_string(a) + " ist zu gross.");
            groessen.push_back(a);
        }
        for (std::uint32_t a : groessen) code.PrefixCodes.push_back(JpegXlPrefixCode::Read(r, a));
        return code;
    }
    const std::size_t tabellengroesse = std::size_t{1} << code.LogAlphaSize;
    code.AliasTables.reserve(static_cast<std::size_t>(cluster) * tabellengroesse);
    for (std::int32_t c = 0; c < cluster; ++c) {
        std::vector<std::int32_t> d = LiesHistogramm(r, code.LogAlphaSize);
        // Checked before trimming, so trailing zeros count towards the length.
        if (d.size() > tabellengroesse) throw UngueltigeDaten("JPEG XL: das Histogramm ist laenger als das Alphabet.");
        while (!d.empty() && d.back() == 0) d.pop_back();
        // A count of 4096 leaves no other symbol in the cluster; SoleSymbol stays -1 otherwise.
        for (std::size_t s = 0; s < d.size(); ++s)
            if (d[s] == 4096) code.SoleSymbol[static_cast<std::size_t>(c)] = static_cast<std::int32_t>(s);
        const std::vector<JpegXlAliasEntry> tabelle = BaueAliasTabelle(std::move(d), code.LogAlphaSize);
        // The tables lie end to end, so cluster c starts at c times tabellengroesse.
        code.AliasTables.insert(code.AliasTables.end(), tabelle.begin(), tabelle.end());
    }
    return code;
}

}  // namespace orvane::bilder
