// The Type 2 charstring interpreter (Adobe TN #5177) of the glyph reader: operands, hints (only
// counted, for the hintmask length), path operators, subroutines and the seac form of endchar.

#include <algorithm>
#include <cmath>

#include "plattform/Fehler.h"
#include "schriften/GlyphBoundsReader.h"
#include "schriften/GlyphBoundsReaderIntern.h"

namespace orvane::schriften {

using plattform::UngueltigeDaten;

// Runs a glyph's charstring as a small stack machine and passes the resulting path to a Sammler,
// which keeps the bounds and may forward segments to a sink. LaufGlyph creates one budget and one
// state per request, then Interpret reads numbers onto the stack and lets operators consume them.
// Subroutines run through a recursive Interpret on the same state, so operands, pen position and
// stem count flow in and out of them. Seac instead gives each of its two glyphs a fresh state but
// keeps the Sammler and the budget. InterpretGlyph turns errors into false, whereas
// InterpretiereGlyph lets them through.
struct GlyphBoundsReader::Zustand {
    std::vector<double> stack;
    // Points into the reader's own lists, so a state must not outlive its reader.
    const Index* lokal = nullptr;
    std::int32_t lokalBias = 107;
    double x = 0, y = 0;
    // Running total over all stem operators of the glyph; the length of every hint mask depends on
    // it.
    std::int32_t stems = 0;
    Budget* budget = nullptr;
    // Set once the optional width operand can no longer appear, so that later surplus operands are
    // not taken for it.
    bool breiteGesehen = false;
    // Set by endchar, possibly deep inside a subroutine, to stop every calling level as well.
    bool beendet = false;
};

namespace {
// The glyph's own charstring runs at depth 0, so ten further levels are allowed and the eleventh
// raises. Accent parts count as a level too.
constexpr int kTiefe = 10;
}

// Selects the local subroutines that belong to this glyph. In a CID-keyed font they depend on its
// Font DICT, so a list taken from another glyph could run the wrong code. A Font DICT number
// beyond the list leaves the empty localSubrs_ in place, and a local call then raises.
GlyphBoundsReader::Zustand GlyphBoundsReader::NeuerZustand(std::int32_t glyph, Budget& budget) const {
    Zustand z;
    z.stack.reserve(48);
    z.lokal = &localSubrs_;
    z.lokalBias = localBias_;
    z.budget = &budget;
    if (cid_) {
        const std::size_t fd = static_cast<std::size_t>(glyph) < fdSelect_.size() ? fdSelect_[static_cast<std::size_t>(glyph)] : 0;
        if (fd < fdLocalSubrs_.size()) {
            z.lokal = &fdLocalSubrs_[fd];
            z.lokalBias = fdBias_[fd];
        }
    }
    return z;
}

// Expects a glyph number already checked against charStrings_, as both callers do.
void GlyphBoundsReader::LaufGlyph(std::int32_t glyph, Sammler& s) const {
    Budget budget;
    budget.cff = true;
    Zustand z = NeuerZustand(glyph, budget);
    const auto& [start, laenge] = charStrings_[static_cast<std::size_t>(glyph)];
    Interpret(start, laenge, s, z, 0);
}

// On false, points and segments delivered before the error remain in s and its sink, so a caller
// has to discard them.
bool GlyphBoundsReader::InterpretGlyph(std::int32_t glyph, Sammler& s) const {
    if (!cff_ || glyph < 0 || static_cast<std::size_t>(glyph) >= charStrings_.size()) return false;
    try {
        LaufGlyph(glyph, s);
        return true;
    } catch (const UngueltigeDaten&) {
        return false;
    } catch (const StapelUnterlauf&) {
        return false;
    }
}

// Returns silently for a glyph number out of range or a reader in glyf mode; only errors met while
// interpreting are raised.
void GlyphBoundsReader::InterpretiereGlyph(std::int32_t glyph, IGlyphOutlineSink* sink) const {
    if (!cff_ || glyph < 0 || static_cast<std::size_t>(glyph) >= charStrings_.size()) return;
    Sammler s;
    s.sink = sink;
    LaufGlyph(glyph, s);
}

// Draws a base glyph and an accent named by their Standard Encoding codes. The caller guarantees
// at least four operands. They are read from the end, so a width in front does no harm: with 300,
// 120, 200, 65, 193 the base is code 65 and the accent, code 193, is shifted by (120, 200).
void GlyphBoundsReader::Seac(const std::vector<double>& st, Sammler& s, int depth, Budget& budget) const {
    if (!standardGids_) return;
    const std::size_t n = st.size();
    const double adx = st[n - 4], ady = st[n - 3];
    const double codes[2] = {st[n - 2], st[n - 1]};
    for (int teil = 0; teil < 2; ++teil) {
        const double c = codes[teil];
        const std::int32_t code = (c >= 0 && c < 256) ? static_cast<std::int32_t>(c) : -1;
        const std::int32_t g = code < 0 ? 0 : (*standardGids_)[static_cast<std::size_t>(code)];
        // A part without a glyph is skipped while the other is still drawn.
        if (g <= 0 || static_cast<std::size_t>(g) >= charStrings_.size()) continue;
        Zustand z = NeuerZustand(g, budget);
        if (teil == 1) {
            // Charstring coordinates are relative to the pen, so starting it at the offset shifts
            // the whole accent.
            z.x = adx;
            z.y = ady;
        }
        const auto& [start, laenge] = charStrings_[static_cast<std::size_t>(g)];
        Interpret(start, laenge, s, z, depth + 1);
    }
}

// Leaves when the bytes run out, at a return, or once endchar has been met; reaching the end
// without either operator is not an error.
void GlyphBoundsReader::Interpret(std::int32_t start, std::int32_t length, Sammler& s, Zustand& z, int depth) const {
    if (depth > kTiefe) throw UngueltigeDaten("CFF: CharString-Rekursion zu tief.");
    const std::span<const std::uint8_t> b(*table_);
    const std::int64_t tabelle = static_cast<std::int64_t>(b.size());
    if (start < 0 || std::int64_t{start} + length > tabelle) throw UngueltigeDaten("CFF: CharString ausserhalb der Tabelle.");
    std::int64_t p = start;
    const std::int64_t ende = std::int64_t{start} + length;
    auto& st = z.stack;

    // Takes six deltas, each pair relative to the point before it. Only the end points go to
    // Point; the control points, which may lie off the curve, enter the bounds through
    // IncludeExtrema, one axis at a time. The pen moves last.
    auto kurve = [&](double dx1, double dy1, double dx2, double dy2, double dx3, double dy3) {
        const double x0 = z.x, y0 = z.y;
        const double x1 = x0 + dx1, y1 = y0 + dy1;
        const double x2 = x1 + dx2, y2 = y1 + dy2;
        const double x3 = x2 + dx3, y3 = y2 + dy3;
        s.Point(x0, y0);
        s.Point(x3, y3);
        Sammler::IncludeExtrema(x0, x1, x2, x3, s.minX, s.maxX);
        Sammler::IncludeExtrema(y0, y1, y2, y3, s.minY, s.maxY);
        if (s.sink) s.sink->CubicTo(x1, y1, x2, y2, x3, y3);
        z.x = x3;
        z.y = y3;
    };
    auto linie = [&](double dx, double dy) {
        z.x += dx;
        z.y += dy;
        s.Point(z.x, z.y);
        if (s.sink) s.sink->LineTo(z.x, z.y);
    };
    // Each stem is a pair of operands, so an odd count means that a width comes first. Five
    // operands are a width and two stems, and the integer division drops the odd one.
    auto zaehleStems = [&] {
        if (!z.breiteGesehen && (st.size() & 1)) z.breiteGesehen = true;
        z.stems += static_cast<std::int32_t>(st.size() / 2);
    };
    // Removes the width in front of the glyph's first move: 50, 10, 20 before an rmoveto leaves
    // 10, 20. Having too few operands raises here, before the caller indexes the stack.
    auto bewege = [&](std::size_t braucht) {
        if (!z.breiteGesehen && st.size() > braucht) st.erase(st.begin());
        z.breiteGesehen = true;
        if (st.size() < braucht) throw StapelUnterlauf{};
    };
    auto moveTo = [&] {
        s.Point(z.x, z.y);
        if (s.sink) s.sink->MoveTo(z.x, z.y);
    };

    while (p < ende) {
        // After an endchar inside a subroutine, each caller comes back to this test and returns
        // too.
        if (z.beendet) return;
        // Charged per token across all levels, because nested subroutines can multiply a few bytes
        // into a huge amount of work that the depth limit alone would not stop.
        z.budget->Verbrauche(1);
        const std::uint8_t b0 = b[static_cast<std::size_t>(p)];
        if (b0 >= 32 || b0 == 28) {
            if (b0 == 28) {
                if (p + 3 > tabelle) throw UngueltigeDaten("CFF: Zugriff jenseits der Tabelle.");
                st.push_back(static_cast<std::int16_t>((b[p + 1] << 8) | b[p + 2]));
                p += 3;
            } else if (b0 <= 246) {
                st.push_back(b0 - 139);
                p += 1;
            } else if (b0 <= 254) {
                if (p + 2 > tabelle) throw UngueltigeDaten("CFF: Zugriff jenseits der Tabelle.");
                const int b1 = b[p + 1];
                st.push_back(b0 <= 250 ? (b0 - 247) * 256 + b1 + 108 : -(b0 - 251) * 256 - b1 - 108);
                p += 2;
            } else {
                if (p + 5 > tabelle) throw UngueltigeDaten("CFF: Zugriff jenseits der Tabelle.");
                const std::int32_t v = static_cast<std::int32_t>((std::uint32_t{b[p + 1]} << 24) | (std::uint32_t{b[p + 2]} << 16) |
                                                                 (std::uint32_t{b[p + 3]} << 8) | b[p + 4]);
                // A 16.16 fixed-point number, unlike in a DICT, where byte 255 is an error. The
                // bytes 00 01 80 00 are 98304, and 98304 / 65536 = 1.5.
                st.push_back(v / 65536.0);
                p += 5;
            }
            continue;
        }
        ++p;
        const std::size_t n = st.size();
        switch (b0) {
            case 1: case 3: case 18: case 23:
                zaehleStems();
                break;
            case 19: case 20: {
                // Operands still on the stack here are stems given without an operator of their
                // own, so they must be counted before the mask length is worked out.
                zaehleStems();
                st.clear();
                // One bit per stem, rounded up to whole bytes: 9 stems need (9 + 7) / 8 = 2. A
                // wrong count would make mask bytes run as operators.
                const std::int64_t maske = (std::int64_t{z.stems} + 7) / 8;
                if (p + maske > ende) throw UngueltigeDaten("CFF: hintmask jenseits des CharStrings.");
                p += maske;
                break;
            }
            case 21:
                bewege(2);
                // Indexes from the current size, not from n, which is out of date once bewege has
                // removed the width.
                z.x += st[st.size() - 2];
                z.y += st[st.size() - 1];
                moveTo();
                break;
            case 22:
                bewege(1);
                z.x += st.back();
                moveTo();
                break;
            case 4:
                bewege(1);
                z.y += st.back();
                moveTo();
                break;
            case 5:
                for (std::size_t i = 0; i + 2 <= n; i += 2) linie(st[i], st[i + 1]);
                break;
            case 6: case 7: {
                bool horizontal = b0 == 6;
                for (std::size_t i = 0; i < n; ++i, horizontal = !horizontal)
                    horizontal ? linie(st[i], 0) : linie(0, st[i]);
                break;
            }
            case 8:
                for (std::size_t i = 0; i + 6 <= n; i += 6) kurve(st[i], st[i + 1], st[i + 2], st[i + 3], st[i + 4], st[i + 5]);
                break;
            case 24: {
                if (n < 2) throw StapelUnterlauf{};
                std::size_t i = 0;
                // Stops while two operands are left for the closing line. With 14 operands the
                // curves start at 0 and 6, and the line takes 12 and 13.
                for (; i + 8 <= n; i += 6) kurve(st[i], st[i + 1], st[i + 2], st[i + 3], st[i + 4], st[i + 5]);
                linie(st[n - 2], st[n - 1]);
                break;
            }
            case 25: {
                std::size_t i = 0;
                // Lines run until exactly one curve is left: 10 operands give lines at 0 and 2 and
                // a curve from 4.
                for (; n - i > 6 && i + 2 <= n; i += 2) linie(st[i], st[i + 1]);
                for (; i + 6 <= n; i += 6) kurve(st[i], st[i + 1], st[i + 2], st[i + 3], st[i + 4], st[i + 5]);
                break;
            }
            case 26: {
                std::size_t i = 0;
                double dx1 = 0;
                // An odd count carries a sideways start delta for the first curve only; the loop
                // resets it to 0 afterwards.
                if (n & 1) dx1 = st[i++];
                for (; i + 4 <= n; i += 4, dx1 = 0) kurve(dx1, st[i], st[i + 1], st[i + 2], 0, st[i + 3]);
                break;
            }
            case 27: {
                std::size_t i = 0;
                double dy1 = 0;
                if (n & 1) dy1 = st[i++];
                for (; i + 4 <= n; i += 4, dy1 = 0) kurve(st[i], dy1, st[i + 1], st[i + 2], st[i + 3], 0);
                break;
            }
            case 30: case 31: {
                // Curves alternate between a horizontal and a vertical start; the operator only
                // decides the first.
                bool horizontal = b0 == 31;
                for (std::size_t i = 0; i + 4 <= n; i += 4, horizontal = !horizontal) {
                    // Five remaining operands mean that the last curve does not end exactly along
                    // an axis. With 9 operands the first curve gets 0 and the second, at i = 4,
                    // gets st[8].
                    const double letzte = (n - i == 5) ? st[i + 4] : 0;
                    if (horizontal) kurve(st[i], 0, st[i + 1], st[i + 2], letzte, st[i + 3]);
                    else kurve(0, st[i], st[i + 1], st[i + 2], st[i + 3], letzte);
                }
                break;
            }
            case 12: {
                if (p >= tabelle) throw UngueltigeDaten("CFF: Zugriff jenseits der Tabelle.");
                const std::uint8_t b1 = b[static_cast<std::size_t>(p++)];
                if (b1 == 34 && n >= 7) {
                    kurve(st[0], 0, st[1], st[2], st[3], 0);
                    // Negating st[2] brings the second curve back to the height at which the first
                    // began.
                    kurve(st[4], 0, st[5], -st[2], st[6], 0);
                } else if (b1 == 35 && n >= 12) {
                    kurve(st[0], st[1], st[2], st[3], st[4], st[5]);
                    kurve(st[6], st[7], st[8], st[9], st[10], st[11]);
                } else if (b1 == 36 && n >= 9) {
                    kurve(st[0], st[1], st[2], st[3], st[4], 0);
                    // The last delta cancels the sum of all earlier vertical ones, so the pen ends
                    // at its starting height.
                    kurve(st[5], 0, st[6], st[7], st[8], -(st[1] + st[3] + st[7]));
                } else if (b1 == 37 && n >= 11) {
                    const double sx = st[0] + st[2] + st[4] + st[6] + st[8];
                    const double sy = st[1] + st[3] + st[5] + st[7] + st[9];
                    kurve(st[0], st[1], st[2], st[3], st[4], st[5]);
                    // The single last operand belongs to the axis with the larger total movement,
                    // and the other axis returns to its start. With sx = 100 and sy = 5 the final
                    // delta is (st[10], -5).
                    if (std::abs(sx) > std::abs(sy)) kurve(st[6], st[7], st[8], st[9], st[10], -sy);
                    else kurve(st[6], st[7], st[8], st[9], -sx, st[10]);
                }
                break;
            }
            case 10: case 29: {
                if (st.empty()) throw UngueltigeDaten("CFF: callsubr ohne Index.");
                const double v = st.back();
                st.pop_back();
                const Index& subrs = b0 == 10 ? *z.lokal : globalSubrs_;
                const std::int64_t bias = b0 == 10 ? z.lokalBias : globalBias_;
                // Clamping comes before the cast because converting a double outside the integer
                // range is undefined. The bias is added last, so operand -100 with bias 107 calls
                // entry 7.
                const std::int64_t idx = (std::isfinite(v) ? static_cast<std::int64_t>(std::trunc(std::clamp(v, -1e9, 1e9))) : -1) + bias;
                if (idx < 0 || idx >= static_cast<std::int64_t>(subrs.size())) throw UngueltigeDaten("CFF: Subroutinen-Index ausserhalb.");
                const auto& [sStart, sLaenge] = subrs[static_cast<std::size_t>(idx)];
                // Passes z itself, so the subroutine sees the remaining operands, and whatever it
                // leaves on the stack serves the caller's next operator.
                Interpret(sStart, sLaenge, s, z, depth + 1);
                continue;  // the stack is not cleared
            }
            case 11:
                return;
            case 14:
                // Has to run before the stack is cleared, since Seac reads its operands from
                // there. With fewer than four, endchar just ends the glyph.
                if (n >= 4) Seac(st, s, depth, *z.budget);
                z.beendet = true;
                st.clear();
                return;
            // Unknown operators draw nothing, but their operands are still discarded below.
            default:
                break;
        }
        // Operators that reach this point use up the whole stack; calls and returns leave earlier
        // and keep it.
        st.clear();
    }
}

}  // namespace orvane::schriften
