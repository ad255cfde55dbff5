#include "bilder/av1/Av1CoefficientReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>

#include "bilder/av1/Av1CoefficientCdfs.h"
#include "bilder/av1/Av1CoefficientContext.h"
#include "bilder/av1/Av1ScanOrder.h"
#include "bilder/av1/Av1SymbolDecoder.h"
#include "bilder/av1/Av1TransformSizeInfo.h"
#include "plattform/Fehler.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <cpuid.h>
#endif

namespace orvane::bilder::av1 {

namespace {

// The magnitudes of the first pass in a map of a fixed stride with Rand zero columns and rows
// beyond the largest block: every block finds it zero and clears the positions it wrote. 16-bit
// entries, not bytes, so their stores need not be assumed to change the decoder's state.
constexpr int KartenStride = 32 + Av1CoefficientContext::Rand;
std::array<std::uint16_t, KartenStride * KartenStride>& Karte() {
    thread_local std::array<std::uint16_t, KartenStride * KartenStride> karte{};
    return karte;
}

}  // namespace

// The Golomb remainder on the decoder's state in locals.
std::int32_t Av1CoefficientReader::GolombIn(Av1SymbolDecoder::Zustand& z) {
    int nullen = 0;
    while (nullen < 21 && !Av1SymbolDecoder::Bool(z)) ++nullen;
    std::int64_t x = 1;
    for (int i = 0; i < nullen; ++i) x = 2 * x + (Av1SymbolDecoder::Bool(z) ? 1 : 0);
    return static_cast<std::int32_t>(x);
}

namespace {

// A map entry holds min(level, 3) in its low byte and the level itself (at most 15 after this
// pass) in its high byte: one sum of the neighbours' entries gives the base context's magnitude
// in its low byte and, over the first three, the range context's in its high byte, as the range
// neighbours are the first three base neighbours of every class.
std::uint16_t Eintrag(int level) { return static_cast<std::uint16_t>(std::min(level, 3) | (level << 8)); }

bool RangeNachbarnVorn() {
    for (int k = 0; k < 3; ++k) {
        const Av1CoefficientContext::Neighbours n = Av1CoefficientContext::NeighboursOf(k, KartenStride);
        for (std::size_t i = 0; i < n.Range.size(); ++i)
            if (n.Range[i] != n.Base[i]) return false;
    }
    return true;
}

// What the level pass needs of one scan position, worked out once per size and class: the
// position, its place in the map, what its row and column add to the base and range contexts,
// and a mask that leaves the 2D class's first position at context 0 whatever its neighbours.
struct Schritt {
    std::uint16_t Pos = 0;
    std::uint16_t Stelle = 0;
    std::uint8_t Basis = 0;
    std::uint8_t Range = 0;
    std::uint8_t Maske = 0xFF;
};

std::vector<Schritt> BaueSchritte(Av1TransformSize size, Av1TransformType type) {
    const Av1CoefficientContext::Shape f = Av1CoefficientContext::ShapeOf(size, type);
    const std::vector<std::int32_t>& scan = Av1ScanOrder::Cached(size, type);
    std::vector<Schritt> schritte(scan.size());
    for (std::size_t i = 0; i < scan.size(); ++i) {
        const int pos = scan[i], row = pos >> f.Bwl, col = pos & (f.Width - 1);
        Schritt& s = schritte[i];
        s.Pos = static_cast<std::uint16_t>(pos);
        s.Stelle = static_cast<std::uint16_t>(row * KartenStride + col);
        bool nah;
        if (f.Class == 0) {
            if ((row | col) == 0) s.Maske = 0;
            else s.Basis = (*f.BaseOffsets)[static_cast<std::size_t>(std::min(row, 4))][static_cast<std::size_t>(std::min(col, 4))];
            nah = row < 2 && col < 2;
        } else {
            const bool vertikal = f.Class == static_cast<int>(Av1TransformClass::TX_CLASS_VERT);
            s.Basis = static_cast<std::uint8_t>(26 + 5 * std::min(vertikal ? row : col, 2));
            nah = vertikal ? row == 0 : col == 0;
        }
        s.Range = (row | col) == 0 ? 0 : (nah ? 7 : 14);
    }
    return schritte;
}

// One table per size and class, as the scan orders are.
const std::vector<Schritt>& Schritte(Av1TransformSize size, int txClass) {
    static const std::array<std::array<std::vector<Schritt>, 3>, 19> alle = [] {
        std::array<std::array<std::vector<Schritt>, 3>, 19> a;
        for (std::size_t t = 0; t < a.size(); ++t) {
            const auto g = static_cast<Av1TransformSize>(t);
            a[t][0] = BaueSchritte(g, Av1TransformType::DCT_DCT);
            a[t][static_cast<std::size_t>(Av1TransformClass::TX_CLASS_HORIZ)] = BaueSchritte(g, Av1TransformType::H_DCT);
            a[t][static_cast<std::size_t>(Av1TransformClass::TX_CLASS_VERT)] = BaueSchritte(g, Av1TransformType::V_DCT);
        }
        return a;
    }();
    return alle[static_cast<std::size_t>(size) % alle.size()][static_cast<std::size_t>(txClass) % 3];
}

// The per-symbol steps lean on counting leading zeros and shifting by a register; where the
// processor has the instructions that do it in one step, the block's loops are built a second
// time for them and chosen per block. Both builds run the same source.
#if defined(__x86_64__) && defined(__GNUC__)
#define ORVANE_AV1_BITBEFEHLE 1
#define ORVANE_AV1_MIT_BITBEFEHLEN gnu::target("lzcnt,bmi,bmi2")
#else
#define ORVANE_AV1_BITBEFEHLE 0
#define ORVANE_AV1_MIT_BITBEFEHLEN
#endif

bool HatBitbefehle() noexcept {
#if ORVANE_AV1_BITBEFEHLE
    // From the processor's own feature words, as not every compiler's feature test knows lzcnt:
    // leaf 7 EBX bits 3 (BMI1) and 8 (BMI2), leaf 0x80000001 ECX bit 5 (LZCNT).
    static const bool ja = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (__get_cpuid_count(7, 0, &a, &b, &c, &d) == 0) return false;
        const bool bmi = (b >> 3) & 1u, bmi2 = (b >> 8) & 1u;
        if (__get_cpuid(0x80000001u, &a, &b, &c, &d) == 0) return false;
        return bmi && bmi2 && ((c >> 5) & 1u) != 0;
    }();
    return ja;
#else
    return false;
#endif
}

// The base levels and ranges from the last coded position back to the first, for one class: the
// neighbour offsets are fixed for the block, the steps inline.
template <int Class, bool Anpassen, class EobCdfs, class BaseCdfs, class BrCdfs>
[[gnu::always_inline]] inline int LeseStufenKoerper(Av1SymbolDecoder& d, EobCdfs& eobCdfs, BaseCdfs& baseCdfs, BrCdfs& brCdfs,
               const Av1CoefficientContext::Shape& f, const Schritt* schritte, int eob, std::int32_t* q,
               std::uint16_t* karte, std::int16_t* nichtNull) {
    // Constants: the neighbours' loads take them as displacements, no register holds them.
    constexpr Av1CoefficientContext::Neighbours n = Av1CoefficientContext::NeighboursOf(Class, KartenStride);
    constexpr int o0 = n.Base[0], o1 = n.Base[1], o2 = n.Base[2], o3 = n.Base[3], o4 = n.Base[4];
    // The decoder's state in locals for the block's run of symbols, written back at its end.
    Av1SymbolDecoder::Zustand z = d.Take();
    const int flaeche = f.Height << f.Bwl;
    auto range = [&](int level, unsigned nahSumme, const Schritt& s) __attribute__((always_inline)) {
        const int mag = std::min(static_cast<int>((nahSumme >> 8) + 1) >> 1, 6) + s.Range;
        auto& cdf = brCdfs[static_cast<std::size_t>(mag)];
        for (int k = 0; k < 4; ++k) {
            const int br = Av1SymbolDecoder::SymbolFest<Anpassen>(z, cdf);
            level += br;
            if (br < 3) break;
        }
        return level;
    };
    {
        const int i = eob - 1;
        const Schritt& s = schritte[i];
        // coeff_base_eob's context from the scan index alone.
        const int ctx = i == 0 ? 0 : (i <= flaeche / 8 ? 1 : (i <= flaeche / 4 ? 2 : 3));
        int level = Av1SymbolDecoder::SymbolFest<Anpassen>(z, eobCdfs[static_cast<std::size_t>(ctx)]) + 1;
        std::uint16_t* l = karte + s.Stelle;
        if (level > 2) level = range(level, static_cast<unsigned>(l[o0] + l[o1] + l[o2]), s);
        q[s.Pos] = level;
        *l = Eintrag(level);
        nichtNull[0] = static_cast<std::int16_t>(i);
    }
    // The scan indices of nonzero levels, last first: stored every time, counted when nonzero.
    int anzahl = 1;
    for (int i = eob - 2; i >= 0; --i) {
        const Schritt& s = schritte[i];
        std::uint16_t* l = karte + s.Stelle;
        const unsigned nahSumme = static_cast<unsigned>(l[o0] + l[o1] + l[o2]);
        const unsigned mag = (nahSumme + l[o3] + l[o4]) & 0xFFu;
        const int ctx = (std::min(static_cast<int>(mag + 1) >> 1, 4) & s.Maske) + s.Basis;
        int level = Av1SymbolDecoder::SymbolFest<Anpassen>(z, baseCdfs[static_cast<std::size_t>(ctx)]);
        if (level > 2) level = range(level, nahSumme, s);
        q[s.Pos] = level;
        *l = Eintrag(level);
        nichtNull[anzahl] = static_cast<std::int16_t>(i);
        anzahl += level != 0;
    }
    d.Put(z);
    return anzahl;
}

// Started on a cache line: the loop's speed swung by a tenth or more with where the linker
// happened to place it.
template <int Class, bool Anpassen, class EobCdfs, class BaseCdfs, class BrCdfs>
[[gnu::aligned(64)]] int LeseStufen(Av1SymbolDecoder& d, EobCdfs& eobCdfs, BaseCdfs& baseCdfs, BrCdfs& brCdfs,
               const Av1CoefficientContext::Shape& f, const Schritt* schritte, int eob, std::int32_t* q,
               std::uint16_t* karte, std::int16_t* nichtNull) {
    return LeseStufenKoerper<Class, Anpassen>(d, eobCdfs, baseCdfs, brCdfs, f, schritte, eob, q, karte, nichtNull);
}

template <int Class, bool Anpassen, class EobCdfs, class BaseCdfs, class BrCdfs>
[[gnu::aligned(64), ORVANE_AV1_MIT_BITBEFEHLEN]] int LeseStufenBit(Av1SymbolDecoder& d, EobCdfs& eobCdfs, BaseCdfs& baseCdfs, BrCdfs& brCdfs,
               const Av1CoefficientContext::Shape& f, const Schritt* schritte, int eob, std::int32_t* q,
               std::uint16_t* karte, std::int16_t* nichtNull) {
    return LeseStufenKoerper<Class, Anpassen>(d, eobCdfs, baseCdfs, brCdfs, f, schritte, eob, q, karte, nichtNull);
}

// The level pass of one class, instantiated for both settings of the adaptation, so no symbol
// tests it, and for both instruction sets.
template <int Class, class EobCdfs, class BaseCdfs, class BrCdfs>
int LeseStufenFuer(bool bit, bool anpassen, Av1SymbolDecoder& d, EobCdfs& eobCdfs, BaseCdfs& baseCdfs, BrCdfs& brCdfs,
                   const Av1CoefficientContext::Shape& f, const Schritt* schritte, int eob, std::int32_t* q,
                   std::uint16_t* karte, std::int16_t* nichtNull) {
    if (bit)
        return anpassen ? LeseStufenBit<Class, true>(d, eobCdfs, baseCdfs, brCdfs, f, schritte, eob, q, karte, nichtNull)
                        : LeseStufenBit<Class, false>(d, eobCdfs, baseCdfs, brCdfs, f, schritte, eob, q, karte, nichtNull);
    return anpassen ? LeseStufen<Class, true>(d, eobCdfs, baseCdfs, brCdfs, f, schritte, eob, q, karte, nichtNull)
                    : LeseStufen<Class, false>(d, eobCdfs, baseCdfs, brCdfs, f, schritte, eob, q, karte, nichtNull);
}

// The Golomb remainder past level 14, out of line as it is rare: by value, so the caller's
// state stays in its registers.
struct MitRest {
    Av1SymbolDecoder::Zustand Z;
    std::int32_t Level = 0;
};

[[gnu::noinline]] MitRest GolombDazu(Av1SymbolDecoder::Zustand z) {
    const std::int32_t level = Av1CoefficientReader::GolombIn(z) + 14;
    return {z, level};
}

struct Vorzeichen {
    int CulLevel = 0;
    int DcCategory = 0;
};

// Signs and remainders in scan order over the nonzero levels alone, with the decoder's state in
// locals, clearing their entries of the level map on the way: the other entries the block
// wrote hold 0 already.
template <class DcCdf>
[[gnu::always_inline]] inline Vorzeichen LeseVorzeichenKoerper(Av1SymbolDecoder& d, DcCdf& dcCdf, const Schritt* schritte,
                                                               std::int32_t* q, std::uint16_t* karte,
                                                               const std::int16_t* nichtNull, int anzahl) {
    Av1SymbolDecoder::Zustand z = d.Take();
    Vorzeichen v;
    int j = anzahl - 1;
    auto setze = [&](const Schritt& s, bool negativ) __attribute__((always_inline)) {
        const int pos = s.Pos;
        karte[s.Stelle] = 0;
        std::int32_t level = q[pos];
        if (level > 14) {
            const MitRest r = GolombDazu(z);
            z = r.Z;
            level = r.Level;
        }
        if (pos == 0) v.DcCategory = negativ ? 1 : 2;
        level &= 0xFFFFF;
        v.CulLevel += level;
        q[pos] = negativ ? -level : level;
    };
    // Only the first scan position takes the DC sign's table.
    if (j >= 0 && nichtNull[j] == 0) {
        setze(schritte[0], Av1SymbolDecoder::Symbol(z, dcCdf) != 0);
        --j;
    }
    for (; j >= 0; --j) setze(schritte[nichtNull[j]], Av1SymbolDecoder::Bool(z));
    d.Put(z);
    return v;
}

template <class DcCdf>
Vorzeichen LeseVorzeichen(Av1SymbolDecoder& d, DcCdf& dcCdf, const Schritt* schritte, std::int32_t* q, std::uint16_t* karte,
                          const std::int16_t* nichtNull, int anzahl) {
    return LeseVorzeichenKoerper(d, dcCdf, schritte, q, karte, nichtNull, anzahl);
}

template <class DcCdf>
[[ORVANE_AV1_MIT_BITBEFEHLEN]] Vorzeichen LeseVorzeichenBit(Av1SymbolDecoder& d, DcCdf& dcCdf, const Schritt* schritte,
                                                            std::int32_t* q, std::uint16_t* karte,
                                                            const std::int16_t* nichtNull, int anzahl) {
    return LeseVorzeichenKoerper(d, dcCdf, schritte, q, karte, nichtNull, anzahl);
}

}  // namespace

int Av1CoefficientReader::FloorLog2(std::int64_t n) { return Av1SymbolDecoder::FloorLog2(n); }

std::int32_t Av1CoefficientReader::Golomb(Av1SymbolDecoder& d) {
    Av1SymbolDecoder::Zustand z = d.Take();
    const std::int32_t x = GolombIn(z);
    d.Put(z);
    return x;
}

namespace {

// end of block: the class of its position, then the bits below the class's top one, on the
// decoder's state in locals.
[[gnu::always_inline]] inline int LeseEobKoerper(Av1SymbolDecoder& d, Av1CoefficientCdfs& c, Av1TransformSize size,
                                                 Av1TransformType type, int txSzCtx, int planeType) {
    const int multi = std::min(Av1TransformSizeInfo::WidthLog2(size), 5) + std::min(Av1TransformSizeInfo::HeightLog2(size), 5) - 4;
    const auto pt = static_cast<std::size_t>(planeType);
    const std::size_t ctx = Av1CoefficientContext::ClassOf(type) == Av1TransformClass::TX_CLASS_2D ? 0 : 1;
    Av1SymbolDecoder::Zustand z = d.Take();
    int sym = 0;
    switch (multi) {
        case 0: sym = Av1SymbolDecoder::Symbol(z, c.EobPt16Cdf[pt][ctx]); break;
        case 1: sym = Av1SymbolDecoder::Symbol(z, c.EobPt32Cdf[pt][ctx]); break;
        case 2: sym = Av1SymbolDecoder::Symbol(z, c.EobPt64Cdf[pt][ctx]); break;
        case 3: sym = Av1SymbolDecoder::Symbol(z, c.EobPt128Cdf[pt][ctx]); break;
        case 4: sym = Av1SymbolDecoder::Symbol(z, c.EobPt256Cdf[pt][ctx]); break;
        case 5: sym = Av1SymbolDecoder::Symbol(z, c.EobPt512Cdf[pt]); break;
        default: sym = Av1SymbolDecoder::Symbol(z, c.EobPt1024Cdf[pt]); break;
    }
    const int eobPt = sym + 1;
    int eob = eobPt < 2 ? eobPt : (1 << (eobPt - 2)) + 1;
    if (eobPt >= 3) {
        if (Av1SymbolDecoder::Symbol(z, c.EobExtraCdf[static_cast<std::size_t>(txSzCtx)][pt][static_cast<std::size_t>(eobPt - 3)]))
            eob += 1 << (eobPt - 3);
        for (int i = 1; i <= eobPt - 3; ++i)
            if (Av1SymbolDecoder::Bool(z)) eob += 1 << (eobPt - 3 - i);
    }
    d.Put(z);
    return eob;
}

[[ORVANE_AV1_MIT_BITBEFEHLEN]] int LeseEobBit(Av1SymbolDecoder& d, Av1CoefficientCdfs& c, Av1TransformSize size,
                                              Av1TransformType type, int txSzCtx, int planeType) {
    return LeseEobKoerper(d, c, size, type, txSzCtx, planeType);
}

}  // namespace

int Av1CoefficientReader::ReadEob(Av1SymbolDecoder& d, Av1CoefficientCdfs& c, Av1TransformSize size,
                                  Av1TransformType type, int txSzCtx, int planeType) {
    return LeseEobKoerper(d, c, size, type, txSzCtx, planeType);
}

Av1CoefficientBlock Av1CoefficientReader::Read(Av1SymbolDecoder* reader, Av1CoefficientCdfs* cdfs,
                                               Av1CoefficientContext* context, int plane, int x4, int y4,
                                               Av1TransformSize size, Av1TransformType type, int blockWidth,
                                               int blockHeight, const TypeProvider& provider,
                                               const std::vector<std::int32_t>* /*plannedLevels*/) {
    return Lies(HatBitbefehle(), reader, cdfs, context, plane, x4, y4, size, type, blockWidth, blockHeight, provider);
}

Av1CoefficientBlock Av1CoefficientReader::ReadBaseline(Av1SymbolDecoder* reader, Av1CoefficientCdfs* cdfs,
                                                       Av1CoefficientContext* context, int plane, int x4, int y4,
                                                       Av1TransformSize size, Av1TransformType type, int blockWidth,
                                                       int blockHeight, const TypeProvider& provider) {
    return Lies(false, reader, cdfs, context, plane, x4, y4, size, type, blockWidth, blockHeight, provider);
}

bool Av1CoefficientReader::FastKernels() noexcept { return HatBitbefehle(); }

Av1CoefficientBlock Av1CoefficientReader::Lies(bool bit, Av1SymbolDecoder* reader, Av1CoefficientCdfs* cdfs,
                                               Av1CoefficientContext* context, int plane, int x4, int y4,
                                               Av1TransformSize size, Av1TransformType type, int blockWidth,
                                               int blockHeight, const TypeProvider& provider) {
    if (reader == nullptr) throw plattform::ArgumentFehler("Der Symboldecoder fehlt.", "reader");
    if (cdfs == nullptr) throw plattform::ArgumentFehler("Die Wahrscheinlichkeitstabellen fehlen.", "cdfs");
    if (context == nullptr) throw plattform::ArgumentFehler("Der Koeffizientenkontext fehlt.", "context");
    Av1SymbolDecoder& d = *reader;
    Av1CoefficientCdfs& c = *cdfs;
    const int w = Av1TransformSizeInfo::Width(size), h = Av1TransformSizeInfo::Height(size);
    const int txSzCtx = Av1TransformSizeInfo::SizeContext(size);
    const int planeType = plane > 0 ? 1 : 0;
    const auto pt = static_cast<std::size_t>(planeType);
    const int segEob = (size == Av1TransformSize::TX_16X64 || size == Av1TransformSize::TX_64X16) ? 512 : std::min(w * h, 1024);
    // One buffer per size serves block after block once the caller has let go of the last one.
    // Callers only read it, so only the scan positions the last block wrote need clearing; and a
    // buffer keeps its size, so no resize zero-fills it again.
    struct Puffer {
        std::shared_ptr<std::vector<std::int32_t>> Frei;
        const std::int32_t* Beschrieben = nullptr;
        int BeschriebenAnzahl = 0;
    };
    thread_local std::array<Puffer, 7> puffer;
    const auto anzahl = static_cast<std::size_t>(std::min(w, 32) * std::min(h, 32));
    Puffer& pf = puffer[static_cast<std::size_t>(std::countr_zero(anzahl) - 4) % puffer.size()];
    if (!pf.Frei || pf.Frei.use_count() != 1 || pf.Frei->size() != anzahl) {
        pf.Frei = std::make_shared<std::vector<std::int32_t>>(anzahl);
        pf.BeschriebenAnzahl = 0;
    }
    {
        // In locals: the stores could otherwise change the count as far as the compiler knows.
        std::int32_t* q = pf.Frei->data();
        const std::int32_t* stellen = pf.Beschrieben;
        for (int i = 0, n = pf.BeschriebenAnzahl; i < n; ++i) q[stellen[i]] = 0;
    }
    pf.BeschriebenAnzahl = 0;
    // The one copy of the buffer's handle: each further copy or drop is an atomic count change.
    Av1CoefficientBlock ergebnis;
    ergebnis.Quant = pf.Frei;
    const int azCtx = context->AllZeroContext(plane, size, x4, y4, blockWidth, blockHeight);
    if (d.ReadSymbol(c.TxbSkipCdf[static_cast<std::size_t>(txSzCtx)][static_cast<std::size_t>(azCtx)])) {
        context->Update(plane, size, x4, y4, 0, 0);
        return ergebnis;
    }
    const Av1TransformType typ = provider ? provider() : type;
    const std::vector<std::int32_t>& scan = Av1ScanOrder::Cached(size, typ);
    const int eob = std::min(bit ? LeseEobBit(d, c, size, typ, txSzCtx, planeType) : ReadEob(d, c, size, typ, txSzCtx, planeType), segEob);
    pf.Beschrieben = scan.data();
    pf.BeschriebenAnzahl = eob;
    std::vector<std::int32_t>& q = *pf.Frei;
    const Av1CoefficientContext::Shape form = Av1CoefficientContext::ShapeOf(size, typ);
    const auto ts = static_cast<std::size_t>(txSzCtx);
    const auto ctxBr = static_cast<std::size_t>(std::min(txSzCtx, 3));
    auto& karte = Karte();
    thread_local std::array<std::int16_t, 1024> nichtNull;
    static const bool vorn = RangeNachbarnVorn();
    if (!vorn) throw plattform::BereichsFehler("AV1: die Nachbartabellen der Koeffizientenkontexte passen nicht zusammen.", "tabellen");
    const bool anpassen = !d.DisableCdfUpdate();
    const std::vector<Schritt>& schritte = Schritte(size, form.Class);
    const int nichtNullAnzahl = form.Class == 0 ? LeseStufenFuer<0>(bit, anpassen, d, c.CoeffBaseEobCdf[ts][pt], c.CoeffBaseCdf[ts][pt], c.CoeffBrCdf[ctxBr][pt], form, schritte.data(), eob, q.data(), karte.data(), nichtNull.data())
                                  : form.Class == 1 ? LeseStufenFuer<1>(bit, anpassen, d, c.CoeffBaseEobCdf[ts][pt], c.CoeffBaseCdf[ts][pt], c.CoeffBrCdf[ctxBr][pt], form, schritte.data(), eob, q.data(), karte.data(), nichtNull.data())
                                                    : LeseStufenFuer<2>(bit, anpassen, d, c.CoeffBaseEobCdf[ts][pt], c.CoeffBaseCdf[ts][pt], c.CoeffBrCdf[ctxBr][pt], form, schritte.data(), eob, q.data(), karte.data(), nichtNull.data());
    const int dcSignCtx = q[static_cast<std::size_t>(scan[0])] != 0 ? context->DcSignContext(plane, size, x4, y4) : 0;
    auto& dcCdf = c.DcSignCdf[pt][static_cast<std::size_t>(dcSignCtx)];
    const Vorzeichen v = bit ? LeseVorzeichenBit(d, dcCdf, schritte.data(), q.data(), karte.data(), nichtNull.data(), nichtNullAnzahl)
                             : LeseVorzeichen(d, dcCdf, schritte.data(), q.data(), karte.data(), nichtNull.data(), nichtNullAnzahl);
    int culLevel = v.CulLevel;
    const int dcCategory = v.DcCategory;
    culLevel = std::min(culLevel, 63);
    context->Update(plane, size, x4, y4, culLevel, dcCategory);
    ergebnis.Eob = eob;
    ergebnis.CulLevel = culLevel;
    ergebnis.DcCategory = dcCategory;
    return ergebnis;
}

}  // namespace orvane::bilder::av1
