/*
 * Decodes the quantised coefficient levels of one transform block from the CABAC stream, along
 * with the signed QP delta. The position of the last significant coefficient comes first; from
 * there the 4x4 sub-blocks are walked backwards to DC, each giving significance flags,
 * greater-than-one and greater-than-two flags, signs and remaining levels in that order. Which
 * context a flag uses depends on flags decoded earlier, so a changed read order or context index
 * puts everything after it out of step. The scans and the significance contexts come from tables
 * built on first use.
 */
#include "bilder/hevc/HevcResidualCoding.h"

#include <algorithm>
#include <array>

#include "bilder/hevc/HevcCabacDecoder.h"
#include "bilder/hevc/HevcContextModels.h"
#include "bilder/hevc/HevcScanOrder.h"
#include "bilder/hevc/HevcTabellen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::hevc {

namespace {

using M = HevcContextModels;

// The scans for log2 sizes 0 to 3 (sub-block grids and 4x4 blocks), built once.
const HevcScanOrder::Scan& Abtastung(int scanIdx, int log2) {
    static const auto tabelle = [] {
        std::array<std::array<HevcScanOrder::Scan, 3>, 4> t;
        for (int l = 0; l < 4; ++l)
            for (int s = 0; s < 3; ++s) t[static_cast<std::size_t>(l)][static_cast<std::size_t>(s)] = HevcScanOrder::Build(s, 1 << l);
        return t;
    }();
    if (scanIdx < 0 || scanIdx > 2 || log2 < 0 || log2 > 3) throw plattform::UngueltigeDaten("HEVC: Scanindex ausser Reichweite.");
    return tabelle[static_cast<std::size_t>(log2)][static_cast<std::size_t>(scanIdx)];
}

// Turns the last coefficient's coordinates into scan indices, once for its sub-block and once for
// the place inside it. A position that is not in the scan gives 0.
int IndexOf(const HevcScanOrder::Scan& scan, int x, int y) {
    for (std::size_t i = 0; i < scan.size(); ++i) {
        if (scan[i].first == x && scan[i].second == y) return static_cast<int>(i);
    }
    return 0;
}

// The helpers of the level loop work on the caller's local engine; they are inlined so that its
// state stays in registers.
[[gnu::always_inline]] inline std::uint32_t BypassBits(HevcCabacEngine& cabac, int n) {
    std::uint32_t wert = 0;
    // The engine is asked for at most 8 bits at a time, high bits first: n = 11 reads 8 and then
    // 3.
    for (; n > 8; n -= 8) wert = (wert << 8) | cabac.DecodeBypassBits(8);
    return (wert << n) | cabac.DecodeBypassBits(n);
}

// A unary prefix p, then a suffix. Up to p = 3 the value is p * 2^rice plus rice bits; beyond that
// the suffix grows by one bit per prefix step. With rice = 1, p = 2 and a suffix bit of 1 the
// result is 5; with rice = 0, p = 4 covers 4 to 5 and p = 5 covers 6 to 9.
[[gnu::always_inline]] inline std::uint32_t AbsLevelRemaining(HevcCabacEngine& cabac, int rice) {
    int p = 0;
    while (cabac.DecodeBypass() != 0) {
        // Bounds the prefix, and with it the shift and the suffix length below; a longer run gives
        // 0 and reads no suffix.
        if (++p > 18) return 0;
    }
    if (p <= 3) return (static_cast<std::uint32_t>(p) << rice) + BypassBits(cabac, rice);
    return (((1u << (p - 3)) + 2u) << rice) + BypassBits(cabac, p - 3 + rice);
}

// Truncated unary code of at most 2 * log2 - 1 ones. Luma sizes occupy separate ranges of contexts
// 0 to 14 and chroma starts at 15: luma 8x8 has offset 3 and shift 1, so p = 0 to 4 uses contexts
// 3 to 5.
[[gnu::always_inline]] inline int DecodeLastPrefix(HevcCabacEngine& cabac, HevcCabacContext* kontexte, int log2, bool chroma) {
    const int offset = chroma ? 15 : 3 * (log2 - 2) + ((log2 - 1) >> 2);
    const int shift = chroma ? log2 - 2 : (log2 + 1) >> 2;
    const int cMax = 2 * log2 - 1;
    int p = 0;
    while (p < cMax && cabac.DecodeDecision(kontexte[offset + (p >> shift)]) != 0) ++p;
    return p;
}

// Prefixes 0 to 3 are the coordinate itself; larger ones name an interval whose offset follows as
// bypass bits. Prefix 5 means 6 plus one bit, and prefix 9, the largest for 32x32, means 24 plus
// three bits. The result therefore stays inside the block.
[[gnu::always_inline]] inline int ResolveLastPosition(HevcCabacEngine& cabac, int prefix) {
    if (prefix <= 3) return prefix;
    const int bits = (prefix >> 1) - 1;
    return (1 << bits) * (2 + (prefix & 1)) + static_cast<int>(BypassBits(cabac, bits));
}

// Context index for one significance flag; luma uses 0 to 26 and chroma starts at 27. prevCsbf has
// bit 0 set when the sub-block to the right is coded and bit 1 for the one below. Example: luma
// 16x16 at (5, 0) with prevCsbf = 0 has xP = 1, yP = 0, hence 1, plus 3 outside the first
// sub-block, plus 21, which is 25.
int SignificantCoeffContext(int log2, int xC, int yC, int prevCsbf, bool chroma, int scanIdx) {
    int sig;
    if (log2 == 2) {
        sig = tabellen::SigCtxIdxMap[static_cast<std::size_t>((yC << 2) + xC)];
    } else if (xC + yC == 0) {
        sig = 0;
    } else {
        const int xP = xC & 3;
        const int yP = yC & 3;
        switch (prevCsbf) {
            case 0: sig = (xP + yP == 0) ? 2 : (xP + yP < 3) ? 1 : 0; break;
            case 1: sig = (yP == 0) ? 2 : (yP == 1) ? 1 : 0; break;
            case 2: sig = (xP == 0) ? 2 : (xP == 1) ? 1 : 0; break;
            default: sig = 2; break;
        }
        if (!chroma) {
            if ((xC >> 2) + (yC >> 2) > 0) sig += 3;
            sig += log2 == 3 ? (scanIdx == 0 ? 9 : 15) : 21;
        } else {
            sig += log2 == 3 ? 9 : 12;
        }
    }
    return chroma ? sig + 27 : sig;
}

// The significance contexts of one sub-block by scan position, built once from
// SignificantCoeffContext for every size, scan, component, neighbour pattern and for the first
// sub-block against the others (the only things the context depends on besides the position).
const std::uint8_t* SignifikanzTabelle(int log2, int scanIdx, bool chroma, int prevCsbf, bool ersterBlock) {
    using Zeile = std::array<std::uint8_t, 16>;
    static const auto tabelle = [] {
        std::array<Zeile, 4 * 3 * 2 * 4 * 2> t{};
        for (int l = 2; l <= 5; ++l)
            for (int s = 0; s < 3; ++s)
                for (int c = 0; c < 2; ++c)
                    for (int csbf = 0; csbf < 4; ++csbf)
                        for (int erster = 0; erster < 2; ++erster) {
                            const auto& scan4 = Abtastung(s, 2);
                            // Sub-block (1, 0) stands for every other one; a 4x4 block has only the first.
                            const int xS = (erster != 0 || l == 2) ? 0 : 1;
                            auto& zeile = t[static_cast<std::size_t>(((((l - 2) * 3 + s) * 2 + c) * 4 + csbf) * 2 + erster)];
                            for (std::size_t p = 0; p < 16; ++p) {
                                zeile[p] = static_cast<std::uint8_t>(SignificantCoeffContext(
                                    l, (xS << 2) + scan4[p].first, scan4[p].second, csbf, c != 0, s));
                            }
                        }
        return t;
    }();
    // The index formula must stay the same as in the building loop. An 8x8 luma block with scan 0,
    // no coded neighbours and the first sub-block uses row 49.
    return tabelle[static_cast<std::size_t>(((((log2 - 2) * 3 + scanIdx) * 2 + (chroma ? 1 : 0)) * 4 + prevCsbf) * 2 + (ersterBlock ? 1 : 0))].data();
}

}  // namespace

std::uint32_t HevcResidualCoding::DecodeBypassBits(HevcCabacDecoder& cabac, int n) { return BypassBits(cabac, n); }

// Each leading 1 adds 2^k and raises k; after the 0, k more bits are added. For k = 0 the bits 1,
// 0, 1 give 1 + 1 = 2. The prefix stops at k = 32, and the 64-bit sum is capped to fit the return
// type.
std::uint32_t HevcResidualCoding::DecodeExpGolomb(HevcCabacDecoder& cabac, int k) {
    std::uint64_t wert = 0;
    while (k < 32 && cabac.DecodeBypass() != 0) {
        wert += std::uint64_t{1} << k;
        ++k;
    }
    wert += DecodeBypassBits(cabac, k);
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(wert, 0xFFFFFFFFu));
}

std::uint32_t HevcResidualCoding::DecodeCoeffAbsLevelRemaining(HevcCabacDecoder& cabac, int rice) {
    return AbsLevelRemaining(cabac, rice);
}

// Returns the delta with its sign, not just the magnitude. Up to five context-coded ones form the
// prefix, the first with its own context; only a full prefix of 5 is followed by an Exp-Golomb
// suffix.
int HevcResidualCoding::DecodeCuQpDeltaAbs(HevcCabacDecoder* cabac, HevcContextModels* ctx) {
    if (cabac == nullptr) throw plattform::ArgumentFehler("cabac darf nicht null sein.", "cabac");
    if (ctx == nullptr) throw plattform::ArgumentFehler("ctx darf nicht null sein.", "ctx");
    int prefix = 0;
    while (prefix < 5 && cabac->DecodeDecision(ctx->At(M::CuQpDeltaAbs, prefix == 0 ? 0 : 1)) != 0) ++prefix;
    std::int64_t wert = prefix;
    if (prefix == 5) wert += DecodeExpGolomb(*cabac, 0);
    // Larger deltas than any QP range are invalid; keeping them bounded keeps the QP arithmetic safe.
    wert = std::min<std::int64_t>(wert, 1 << 16);
    // Zero has no sign bit, so none may be read for it.
    if (wert != 0 && cabac->DecodeBypass() != 0) wert = -wert;
    return static_cast<int>(wert);
}

// Small blocks follow the intra direction: near-horizontal modes 6 to 14 use the vertical scan
// (2), near-vertical modes 22 to 30 the horizontal one (1). All others, and larger blocks, use the
// diagonal scan (0). An 8x8 chroma block counts as small only in 4:4:4.
int HevcResidualCoding::ScanIndex(int log2Groesse, int modus, bool chroma, bool is444) {
    if (log2Groesse == 2 || (log2Groesse == 3 && (!chroma || is444))) {
        if (modus >= 6 && modus <= 14) return 2;
        if (modus >= 22 && modus <= 30) return 1;
    }
    return 0;
}

std::vector<std::int32_t> HevcResidualCoding::DecodeResidual(HevcCabacDecoder* cabacZeiger, HevcContextModels* ctxZeiger,
                                                             int log2, int komponente, int scanIdx, bool signHiding,
                                                             bool transformSkipEnabled, bool& transformSkip) {
    // Checked before the allocation, whose size is shifted by log2.
    if (log2 < 2 || log2 > 5) throw plattform::UngueltigeDaten("HEVC: Blockgroesse ausser Reichweite.");
    std::vector<std::int32_t> stufen(static_cast<std::size_t>(1) << (2 * log2), 0);
    DecodeResidualInto(cabacZeiger, ctxZeiger, log2, komponente, scanIdx, signHiding, transformSkipEnabled, transformSkip,
                       stufen.data());
    return stufen;
}

// Only nonzero levels are written, hence the zeroed buffer. The contexts in ctx adapt in place,
// while the arithmetic decoder runs on a copy; an exit before the last line would leave the
// caller's engine at its old position.
void HevcResidualCoding::DecodeResidualInto(HevcCabacDecoder* cabacZeiger, HevcContextModels* ctxZeiger, int log2,
                                            int komponente, int scanIdx, bool signHiding, bool transformSkipEnabled,
                                            bool& transformSkip, std::int32_t* stufen) {
    if (cabacZeiger == nullptr) throw plattform::ArgumentFehler("cabac darf nicht null sein.", "cabac");
    if (ctxZeiger == nullptr) throw plattform::ArgumentFehler("ctx darf nicht null sein.", "ctx");
    if (log2 < 2 || log2 > 5) throw plattform::UngueltigeDaten("HEVC: Blockgroesse ausser Reichweite.");
    // A local copy of the engine, returned at the end: its state stays in registers through the
    // loops below instead of being stored and reloaded around every context update.
    HevcCabacEngine cabac = cabacZeiger->Engine();
    HevcContextModels& ctx = *ctxZeiger;
    const bool chroma = komponente != 0;
    const int n = 1 << log2;
    HevcCabacContext* const sigKontexte = ctx.Array(M::SigCoeffFlag);
    HevcCabacContext* const greater1Kontexte = ctx.Array(M::CoeffAbsLevelGreater1Flag);
    HevcCabacContext* const greater2Kontexte = ctx.Array(M::CoeffAbsLevelGreater2Flag);
    HevcCabacContext* const subBlockKontexte = ctx.Array(M::CodedSubBlockFlag);

    transformSkip = false;
    if (transformSkipEnabled && log2 == 2) transformSkip = cabac.DecodeDecision(ctx.At(M::TransformSkipFlag, chroma ? 1 : 0)) != 0;

    const int px = DecodeLastPrefix(cabac, ctx.Array(M::LastSigCoeffXPrefix), log2, chroma);
    const int py = DecodeLastPrefix(cabac, ctx.Array(M::LastSigCoeffYPrefix), log2, chroma);
    int lastX = ResolveLastPosition(cabac, px);
    int lastY = ResolveLastPosition(cabac, py);
    // For the vertical scan the stream carries the two coordinates exchanged.
    if (scanIdx == 2) std::swap(lastX, lastY);

    const auto& unterScan = Abtastung(scanIdx, log2 - 2);
    const auto& scan4 = Abtastung(scanIdx, 2);
    const int letzterBlock = IndexOf(unterScan, lastX >> 2, lastY >> 2);
    const int letztePos = IndexOf(scan4, lastX & 3, lastY & 3);
    const int raster = n >> 2;
    // One entry per sub-block, at most 8 x 8. Because the walk runs backwards, the right and lower
    // neighbours have set their bits before a sub-block is reached.
    std::array<std::uint8_t, 64> nachbarn{};
    bool vorigerGreater1 = false;  // a greater1 flag of 1 in the previous sub-block with levels
    bool ersterMitStufen = true;

    for (int i = letzterBlock; i >= 0; --i) {
        const int xS = unterScan[static_cast<std::size_t>(i)].first;
        const int yS = unterScan[static_cast<std::size_t>(i)].second;
        const std::size_t eintrag = static_cast<std::size_t>(xS + raster * yS);
        bool kodiert = true;
        bool dcAbgeleitet = false;
        // The first and the last sub-block carry no coded flag and count as coded. For those
        // between, the context only asks whether the right or the lower neighbour is coded.
        if (i > 0 && i < letzterBlock) {
            const int bits = nachbarn[eintrag];
            const int inc = std::min(1, (bits & 1) + ((bits >> 1) & 1)) + (chroma ? 2 : 0);
            kodiert = cabac.DecodeDecision(subBlockKontexte[inc]) != 0;
            dcAbgeleitet = true;
        }
        if (kodiert) {
            if (xS > 0) nachbarn[eintrag - 1] |= 1;
            if (yS > 0) nachbarn[eintrag - static_cast<std::size_t>(raster)] |= 2;
        }
        const int prevCsbf = (nachbarn[eintrag] & 1) + 2 * ((nachbarn[eintrag] >> 1) & 1);

        // Scan positions of the significant coefficients in decoding order, highest first; the
        // later loops use the same index k.
        std::array<std::uint8_t, 16> positionen{};
        int anzahl = 0;
        int start = 15;
        if (i == letzterBlock) {
            // The last coefficient is known to be significant, so it has no flag and the search
            // starts just below it.
            positionen[static_cast<std::size_t>(anzahl++)] = static_cast<std::uint8_t>(letztePos);
            start = letztePos - 1;
        }
        if (kodiert) {
            const std::uint8_t* sigKontext = SignifikanzTabelle(log2, scanIdx, chroma, prevCsbf, xS == 0 && yS == 0);
            for (int p = start; p >= 0; --p) {
                bool signifikant;
                if (p > 0 || !dcAbgeleitet) {
                    signifikant = cabac.DecodeDecision(sigKontexte[sigKontext[p]]) != 0;
                    if (signifikant) dcAbgeleitet = false;
                } else {
                    // A coded sub-block between first and last holds at least one level. If the
                    // other 15 flags were 0, the one at position 0 must be 1 and is not in the
                    // stream.
                    signifikant = true;
                }
                if (signifikant) positionen[static_cast<std::size_t>(anzahl++)] = static_cast<std::uint8_t>(p);
            }
        }
        if (anzahl == 0) continue;

        // Greater-than-one and greater-than-two flags (9.3.4.2.6, 9.3.4.2.7).
        int ctxSet = (i == 0 || chroma) ? 0 : 2;
        // Sub-blocks without levels are skipped above and leave vorigerGreater1 as it was, so the
        // flag may stem from further back than the direct predecessor.
        if (!ersterMitStufen && vorigerGreater1) ++ctxSet;
        ersterMitStufen = false;
        int greater1Ctx = 1;
        std::array<std::uint8_t, 16> basis{};
        int erstesG2 = -1;
        bool einsGesehen = false;
        for (int k = 0; k < anzahl; ++k) {
            basis[static_cast<std::size_t>(k)] = 1;
            // Only the first eight levels have a greater-than-one flag; the rest start from 1 and
            // get their excess from the remaining level.
            if (k >= 8) continue;
            const int inc = ctxSet * 4 + std::min(greater1Ctx, 3) + (chroma ? 16 : 0);
            if (cabac.DecodeDecision(greater1Kontexte[inc]) != 0) {
                basis[static_cast<std::size_t>(k)] = 2;
                // After a flag of 1 the context stays at 0 for the rest of the sub-block; until
                // then it climbs from 1 to at most 3.
                greater1Ctx = 0;
                einsGesehen = true;
                if (erstesG2 < 0) erstesG2 = k;
            } else if (greater1Ctx > 0 && greater1Ctx < 3) {
                ++greater1Ctx;
            }
        }
        vorigerGreater1 = einsGesehen;
        // Only the first level above one gets a greater-than-two flag.
        if (erstesG2 >= 0 && cabac.DecodeDecision(greater2Kontexte[ctxSet + (chroma ? 4 : 0)]) != 0) {
            basis[static_cast<std::size_t>(erstesG2)] = 3;
        }

        // positionen runs downwards, so its last entry is the lowest scan position and its first
        // entry the highest.
        const bool versteckt = signHiding && SignHidden(positionen[static_cast<std::size_t>(anzahl - 1)], positionen[0]);
        std::uint32_t vorzeichen = 0;
        const int vorzeichenZahl = versteckt ? anzahl - 1 : anzahl;
        vorzeichen = BypassBits(cabac, vorzeichenZahl);
        int rice = 0;
        std::int64_t summe = 0;
        for (int k = 0; k < anzahl; ++k) {
            std::int64_t stufe = basis[static_cast<std::size_t>(k)];
            // A remaining level follows only where the flags reached their limit: 3 for the level
            // with the greater-than-two flag, 2 for others among the first eight, 1 after that. A
            // level whose greater-than-one flag was 0 is complete.
            const int schwelle = k < 8 ? (k == erstesG2 ? 3 : 2) : 1;
            if (stufe == schwelle) {
                const std::uint32_t rest = AbsLevelRemaining(cabac, rice);
                stufe += rest;
                // The Rice parameter adapts within the sub-block and starts again at 0 in the
                // next: at rice = 0 a level of 4 raises it to 1, a level of 3 does not.
                if (stufe > 3 * (std::int64_t{1} << rice)) rice = std::min(rice + 1, 4);
            }
            summe += stufe;
            if (k < vorzeichenZahl) {
                // Signs were read as one number, with the first level in the highest bit.
                if ((vorzeichen >> (vorzeichenZahl - 1 - k)) & 1u) stufe = -stufe;
            } else if (versteckt && (summe & 1)) {
                stufe = -stufe;
            }
            const int p = positionen[static_cast<std::size_t>(k)];
            const int xC = (xS << 2) + scan4[static_cast<std::size_t>(p)].first;
            const int yC = (yS << 2) + scan4[static_cast<std::size_t>(p)].second;
            stufen[xC + n * yC] = static_cast<std::int32_t>(std::clamp<std::int64_t>(stufe, -32768, 32767));
        }
    }
    // Hands the advanced position back, so the next syntax element is read from the right place.
    cabacZeiger->Engine() = cabac;
}

}  // namespace orvane::bilder::hevc
