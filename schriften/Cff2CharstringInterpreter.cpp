/*
 * Turns the bytes of one charstring into absolute move, line, curve and close commands. Run picks
 * the glyph's local subroutines and hands its byte range to Execute, which pushes numbers and
 * passes operators on to Operator; a subroutine call leads from there back into Execute. All
 * levels share the operand stack, the current point, the stem count and the end flag. None of
 * these is reset, so an object serves a single Run.
 */
#include "schriften/Cff2CharstringInterpreter.h"

#include <cmath>
#include <string>

#include "plattform/Fehler.h"
#include "schriften/GlyphBoundsReader.h"

namespace orvane::schriften {

namespace {

// Target of lokal_ when a glyph has no local subroutines, so the pointer can be dereferenced
// without a null check.
const Cff2Tables::Index LeererIndex;

std::shared_ptr<const Cff2PathCommand::Punkte> Punkte(Cff2PathCommand::Punkte p) {
    return std::make_shared<const Cff2PathCommand::Punkte>(std::move(p));
}

}  // namespace

// The tables and scalars are kept by reference and the bytes as a span, so all three must outlive
// the object. Row 0 of the scalars applies until operator 15 selects another.
Cff2CharstringInterpreter::Cff2CharstringInterpreter(std::span<const std::uint8_t> tabelle, const Cff2Tables& tabellen,
                                                     const std::vector<std::vector<double>>& skalare)
    : tabelle_(tabelle), tabellen_(tabellen), skalare_(skalare) {
    if (!skalare_.empty()) aktiveSkalare_ = skalare_[0];
}

// A glyph number outside CharStrings, negative ones included, makes at() throw std::out_of_range.
// The final CloseContour is needed because a CFF2 charstring simply ends, with no operator to
// finish the last contour.
Cff2GlyphOutline Cff2CharstringInterpreter::Run(std::int32_t glyph) {
    const auto g = static_cast<std::size_t>(glyph);
    const std::size_t fd = g < tabellen_.FdSelect.size() ? static_cast<std::size_t>(tabellen_.FdSelect[g]) : 0;
    lokal_ = fd < tabellen_.LocalSubrs.size() ? &tabellen_.LocalSubrs[fd] : &LeererIndex;
    const auto [start, laenge] = tabellen_.CharStrings.at(g);
    Execute(start, start + laenge, 0);
    CloseContour();
    return {std::move(befehle_)};
}

void Cff2CharstringInterpreter::Push(double v) {
    if (stapel_.size() >= HoechstensOperanden)
        throw plattform::UngueltigeDaten("CFF2: mehr als 513 Operanden auf dem Stapel.");
    stapel_.push_back(v);
}

double Cff2CharstringInterpreter::Pop() {
    if (stapel_.empty()) throw plattform::UngueltigeDaten("CFF2: Operandenstapel leer.");
    const double v = stapel_.back();
    stapel_.pop_back();
    return v;
}

// Runs the bytes from p up to ende, both absolute positions in the table. Nesting beyond 64 levels
// is skipped silently, whereas too many operations throw; numbers count as operations too. An
// operand cut off by the end stops only this level.
void Cff2CharstringInterpreter::Execute(std::int64_t p, std::int64_t ende, int tiefe) {
    if (tiefe > 64 || fertig_) return;
    const auto n = static_cast<std::int64_t>(tabelle_.size());
    ende = std::min(ende, n);
    while (p < ende && !fertig_) {
        if (++operationen_ > HoechstensOperationen)
            throw plattform::UngueltigeDaten("CFF2: zu viele CharString-Operationen.");
        const int v = tabelle_[static_cast<std::size_t>(p)];
        if (v == 28) {
            if (p + 3 > ende) return;
            // The cast to 16 bits restores the sign: bytes FF 38 give -200.
            Push(static_cast<std::int16_t>(tabelle_[static_cast<std::size_t>(p + 1)] << 8 | tabelle_[static_cast<std::size_t>(p + 2)]));
            p += 3;
        } else if (v >= 32 && v <= 246) {
            Push(v - 139);
            ++p;
        } else if (v >= 247 && v <= 254) {
            if (p + 2 > ende) return;
            const int w = tabelle_[static_cast<std::size_t>(p + 1)];
            // Two-byte numbers continue where the one-byte range stops: 247 0 is 108, 250 255 is
            // 1131, and 251 0 is -108.
            Push(v <= 250 ? (v - 247) * 256 + w + 108 : -(v - 251) * 256 - w - 108);
            p += 2;
        } else if (v == 255) {
            if (p + 5 > ende) return;
            std::uint32_t f = 0;
            for (int k = 1; k <= 4; ++k) f = f << 8 | tabelle_[static_cast<std::size_t>(p + k)];
            // 16.16 fixed point: bytes 00 01 80 00 give 1.5.
            Push(static_cast<std::int32_t>(f) / 65536.0);
            p += 5;
        } else {
            ++p;
            // Leaves the stack untouched, so operands pushed by a subroutine remain for its
            // caller.
            if (v == 11) return;  // return
            Operator(v, p, ende, tiefe);
        }
    }
}

// Cases that break fall through to the clear at the end, as drawing and hint operators consume the
// whole stack. Blend and the subroutine calls return instead, because their remaining operands
// belong to a later operator.
void Cff2CharstringInterpreter::Operator(int op, std::int64_t& p, std::int64_t ende, int tiefe) {
    auto& s = stapel_;
    const std::size_t n = s.size();
    // Missing move operands read as 0.
    auto a = [&](std::size_t i) { return i < s.size() ? s[i] : 0.0; };
    switch (op) {
        case 1: case 3: case 18: case 23: stems_ += static_cast<std::int64_t>(n / 2); break;
        case 19: case 20:
            // Operands still on the stack here are stem hints without an operator of their own.
            // They must be counted first, since the mask that follows has one bit per stem: 9
            // stems take (9 + 7) / 8 = 2 bytes. A wrong count would run mask bytes as operators.
            stems_ += static_cast<std::int64_t>(n / 2);
            p += (stems_ + 7) / 8;
            break;
        case 21: NewContour(x_ + a(0), y_ + a(1)); break;
        case 22: NewContour(x_ + a(0), y_); break;
        case 4: NewContour(x_, y_ + a(0)); break;
        case 5:
            for (std::size_t i = 0; i + 1 < n; i += 2) Line(s[i], s[i + 1]);
            break;
        case 6: case 7: {
            bool waagrecht = op == 6;
            for (std::size_t i = 0; i < n; ++i, waagrecht = !waagrecht) waagrecht ? Line(s[i], 0) : Line(0, s[i]);
            break;
        }
        case 8:
            for (std::size_t i = 0; i + 5 < n; i += 6) Curve(s[i], s[i + 1], s[i + 2], s[i + 3], s[i + 4], s[i + 5]);
            break;
        case 24: {
            std::size_t i = 0;
            // Stops while the two operands of the closing line remain: 14 operands give curves at
            // 0 and 6, then the line at 12.
            for (; n - i >= 8; i += 6) Curve(s[i], s[i + 1], s[i + 2], s[i + 3], s[i + 4], s[i + 5]);
            if (n - i < 2) throw plattform::UngueltigeDaten("CFF2: Operandenstapel leer.");
            Line(s[i], s[i + 1]);
            break;
        }
        case 25: {
            std::size_t i = 0;
            // The reverse layout keeps six operands for the closing curve: 10 operands give two
            // lines, then the curve at 4.
            for (; n - i >= 8; i += 2) Line(s[i], s[i + 1]);
            if (n - i < 6) throw plattform::UngueltigeDaten("CFF2: Operandenstapel leer.");
            Curve(s[i], s[i + 1], s[i + 2], s[i + 3], s[i + 4], s[i + 5]);
            break;
        }
        case 26: case 27: {
            std::size_t i = 0;
            double erster = 0;
            // One operand beyond a multiple of four is the cross-axis start delta of the first
            // curve only. With 9 operands the curves begin at 1 and 5.
            if (n % 4 == 1) erster = s[i++];
            for (bool vorn = true; i + 3 < n; i += 4, vorn = false) {
                const double e = vorn ? erster : 0;
                if (op == 26)
                    Curve(e, s[i], s[i + 1], s[i + 2], 0, s[i + 3]);
                else
                    Curve(s[i], e, s[i + 1], s[i + 2], s[i + 3], 0);
            }
            break;
        }
        case 30: case 31: {
            bool waagrecht = op == 31;
            for (std::size_t i = 0; i + 3 < n; i += 4, waagrecht = !waagrecht) {
                // Only the final curve can have a fifth operand, which gives its end the otherwise
                // zero delta. With 9 operands that is s[8], used by the curve at 4.
                const double letzter = (n - i == 5) ? s[i + 4] : 0;
                if (waagrecht)
                    Curve(s[i], 0, s[i + 1], s[i + 2], letzter, s[i + 3]);
                else
                    Curve(0, s[i], s[i + 1], s[i + 2], s[i + 3], letzter);
            }
            break;
        }
        case 12: {
            if (p >= ende) {
                fertig_ = true;
                break;
            }
            const int e = tabelle_[static_cast<std::size_t>(p++)];
            // The four flex forms are recorded as two ordinary curves each; with too few operands
            // nothing is drawn.
            if (e == 34 && n >= 7) {
                Curve(s[0], 0, s[1], s[2], s[3], 0);
                Curve(s[4], 0, s[5], -s[2], s[6], 0);
            } else if (e == 35 && n >= 12) {
                Curve(s[0], s[1], s[2], s[3], s[4], s[5]);
                Curve(s[6], s[7], s[8], s[9], s[10], s[11]);
            } else if (e == 36 && n >= 9) {
                Curve(s[0], s[1], s[2], s[3], s[4], 0);
                // The last delta cancels the earlier vertical ones, so the end returns to the
                // starting y.
                Curve(s[5], 0, s[6], s[7], s[8], -(s[1] + s[3] + s[7]));
            } else if (e == 37 && n >= 11) {
                // The start has to be saved before the first Curve moves the current point. The
                // eleventh operand extends the dominant axis, while the other axis returns to its
                // starting value.
                const double x0 = x_, y0 = y_;
                const double dx = s[0] + s[2] + s[4] + s[6] + s[8], dy = s[1] + s[3] + s[5] + s[7] + s[9];
                Curve(s[0], s[1], s[2], s[3], s[4], s[5]);
                const double c1x = x_ + s[6], c1y = y_ + s[7], c2x = c1x + s[8], c2y = c1y + s[9];
                if (std::abs(dx) > std::abs(dy))
                    Curve(s[6], s[7], s[8], s[9], x0 + dx + s[10] - c2x, y0 - c2y);
                else
                    Curve(s[6], s[7], s[8], s[9], x0 - c2x, y0 + dy + s[10] - c2y);
            }
            break;
        }
        case 10: case 29: {
            if (s.empty()) return;
            const auto& index = op == 10 ? *lokal_ : tabellen_.GlobalSubrs;
            // Subroutine numbers are stored with a bias that depends on the index size, so it must
            // be added before the range check. A number out of range skips the call.
            const auto nummer = static_cast<std::int64_t>(Pop()) + GlyphBoundsReader::Bias(index.size());
            if (nummer < 0 || nummer >= static_cast<std::int64_t>(index.size())) return;
            const auto [start, laenge] = index[static_cast<std::size_t>(nummer)];
            Execute(start, start + laenge, tiefe + 1);
            return;
        }
        case 14: fertig_ = true; break;
        case 15: {
            // An index without a scalar row leaves the list empty, and Blend then keeps the
            // default values.
            const auto k = s.empty() ? -1 : static_cast<std::int64_t>(s.back());
            aktiveSkalare_ = k >= 0 && k < static_cast<std::int64_t>(skalare_.size()) ? skalare_[static_cast<std::size_t>(k)]
                                                                                     : std::vector<double>{};
            break;
        }
        case 16: Blend(); return;
        default: break;
    }
    s.clear();
}

// The stack holds n defaults, then k deltas for each default, then n itself. With scalars 0.5 and
// 0.25, the operands 100 50 10 20 4 8 2 become 110 and 54: 100 + 5 + 5 and 50 + 2 + 2. If fewer
// than n + n * k values are present, only n is removed.
void Cff2CharstringInterpreter::Blend() {
    if (stapel_.empty()) return;
    const auto n = static_cast<std::int64_t>(Pop());
    if (n <= 0) return;
    const auto k = static_cast<std::int64_t>(aktiveSkalare_.size());
    const std::int64_t noetig = n + n * k;
    if (noetig > static_cast<std::int64_t>(stapel_.size())) return;
    const std::size_t basis = stapel_.size() - static_cast<std::size_t>(noetig);
    std::vector<double> werte(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) {
        double v = stapel_[basis + static_cast<std::size_t>(i)];
        for (std::int64_t j = 0; j < k; ++j)
            v += stapel_[basis + static_cast<std::size_t>(n + i * k + j)] * aktiveSkalare_[static_cast<std::size_t>(j)];
        werte[static_cast<std::size_t>(i)] = v;
    }
    stapel_.resize(basis);
    stapel_.insert(stapel_.end(), werte.begin(), werte.end());
}

// A move implicitly ends the contour before it, so the Close must be recorded before the new Move.
void Cff2CharstringInterpreter::NewContour(double x, double y) {
    CloseContour();
    x_ = x;
    y_ = y;
    offen_ = true;
    befehle_.push_back({Cff2PathKind::Move, Punkte({{x, y}})});
}

void Cff2CharstringInterpreter::CloseContour() {
    // Keeps a glyph that never moved free of a stray Close.
    if (!offen_) return;
    befehle_.push_back({Cff2PathKind::Close, Punkte({})});
    offen_ = false;
}

void Cff2CharstringInterpreter::Line(double dx, double dy) {
    x_ += dx;
    y_ += dy;
    befehle_.push_back({Cff2PathKind::Line, Punkte({{x_, y_}})});
}

void Cff2CharstringInterpreter::Curve(double dx1, double dy1, double dx2, double dy2, double dx3, double dy3) {
    // Each delta is relative to the point before it, not to the start of the curve.
    const double x1 = x_ + dx1, y1 = y_ + dy1, x2 = x1 + dx2, y2 = y1 + dy2;
    x_ = x2 + dx3;
    y_ = y2 + dy3;
    befehle_.push_back({Cff2PathKind::Curve, Punkte({{x1, y1}, {x2, y2}, {x_, y_}})});
}

}  // namespace orvane::schriften
