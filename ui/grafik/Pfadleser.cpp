/*
 * Turns path text into a PathGeometry in one forward pass. The text is converted to UTF-16 first,
 * so reported positions count UTF-16 units. Lauf reads the command letters and hands each set of
 * arguments to Satz, which reads the numbers and feeds the builder; Bogen turns arcs into cubics
 * or, in degenerate cases, a line. Current point, last control point, previous command and figure
 * state carry over from command to command, so reading order matters. The first error ends the
 * reading, and Parse throws it as a FormatFehler.
 */
#include "ui/grafik/Pfadleser.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "plattform/Fehler.h"
#include "plattform/Text.h"
#include "ui/grafik/Argumente.h"

namespace orvane::ui {

namespace {

bool IstLeer(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r'; }
bool IstZiffer(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IstBuchstabe(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool Endlich(Point p) { return std::isfinite(p.X) && std::isfinite(p.Y); }
// Mirrors a through b: a = (1, 2) and b = (5, 5) give (9, 8).
Point Gespiegelt(Point a, Point b) { return {2 * b.X - a.X, 2 * b.Y - a.Y}; }

std::u16string AlsUtf16(std::string_view utf8) {
    std::u16string aus;
    aus.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = plattform::Text::NaechstesZeichen(utf8, pos);
        if (c >= 0x10000) {
            // Characters beyond 16 bits become a surrogate pair: U+1F600 leaves 0xF600, which
            // splits into 0xD83D and 0xDE00. Such a character therefore counts as two positions in
            // a message.
            c -= 0x10000;
            aus.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            aus.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            aus.push_back(static_cast<char16_t>(c));
        }
    }
    return aus;
}

// The character at a position for a message; a lone surrogate shows as U+FFFD.
std::string ZeichenText(std::u16string_view text, std::size_t pos) {
    char32_t c = text[pos];
    if (c >= 0xD800 && c < 0xDC00 && pos + 1 < text.size() && text[pos + 1] >= 0xDC00 && text[pos + 1] < 0xE000)
        c = 0x10000 + ((c - 0xD800) << 10) + (text[pos + 1] - 0xDC00);
    else if (c >= 0xD800 && c < 0xE000)
        c = plattform::Text::Ersatzzeichen;
    std::string aus;
    plattform::Text::HaengeAn(aus, c);
    return aus;
}

}  // namespace

std::shared_ptr<PathGeometry> PathGeometry::Parse(std::string_view daten) {
    std::string meldung;
    auto g = Pfadleser::Lies(AlsUtf16(daten), meldung);
    if (!g) throw plattform::FormatFehler(meldung);
    return g;
}

std::shared_ptr<PathGeometry> PathGeometry::Parse(const char* daten) {
    if (!daten) FehltArgument("daten");
    return Parse(std::string_view(daten));
}

std::shared_ptr<PathGeometry> PathGeometry::Pfadleser::Lies(std::u16string_view text, std::string& meldung) {
    if (text.size() > HoechstLaenge) {
        meldung = "Pfad zu lang (" + std::to_string(text.size()) + " Zeichen, erlaubt " +
                  std::to_string(HoechstLaenge) + "); Stelle 0.";
        return nullptr;
    }
    Pfadleser leser(text);
    auto g = leser.Lauf();
    if (!g) meldung = leser.fehler_ ? *leser.fehler_ : "Ungültiger Pfad.";
    return g;
}

// Keeps only the first message, since a failure can set off further ones on the way out. Returns
// false so that callers can report and leave in one statement.
bool PathGeometry::Pfadleser::Fehler(const std::string& meldung) {
    if (!fehler_) fehler_ = meldung + "; Stelle " + std::to_string(pos_) + ".";
    return false;
}

void PathGeometry::Pfadleser::Leerraum() {
    while (!AmEnde() && IstLeer(text_[pos_])) ++pos_;
}

bool PathGeometry::Pfadleser::ZahlBeginnt() const {
    char16_t c = Zeichen();
    return !AmEnde() && (IstZiffer(c) || c == u'+' || c == u'-' || c == u'.');
}

// Collects the number in plain characters for from_chars and moves pos_ only on success, so an
// error points at the start of the number. A number ends where the next character cannot continue
// it: "1.5.5" reads as 1.5 and .5, "1-2" as 1 and -2.
bool PathGeometry::Pfadleser::Zahl(double& wert) {
    std::size_t p = pos_;
    std::string ziffern;
    auto an = [&](std::size_t i) { return i < text_.size() ? text_[i] : u'\0'; };
    if (an(p) == u'+' || an(p) == u'-') {
        // A leading plus is dropped because from_chars does not accept one.
        if (an(p) == u'-') ziffern.push_back('-');
        ++p;
    }
    int anzahl = 0;
    while (IstZiffer(an(p))) {
        ziffern.push_back(static_cast<char>(an(p++)));
        ++anzahl;
    }
    if (an(p) == u'.') {
        ziffern.push_back('.');
        ++p;
        while (IstZiffer(an(p))) {
            ziffern.push_back(static_cast<char>(an(p++)));
            ++anzahl;
        }
    }
    if (anzahl == 0) return Fehler("Zahl erwartet");
    if (an(p) == u'e' || an(p) == u'E') {
        std::size_t q = p + 1;
        if (an(q) == u'+' || an(q) == u'-') ++q;
        // The exponent is taken only if a digit follows; otherwise the e stays unread and is met
        // later as a command letter.
        if (IstZiffer(an(q))) {
            ziffern.push_back('e');
            for (std::size_t i = p + 1; i < q; ++i) ziffern.push_back(static_cast<char>(an(i)));
            while (IstZiffer(an(q))) ziffern.push_back(static_cast<char>(an(q++)));
            p = q;
        }
    }
    double d = 0;
    auto [ende, fehler] = std::from_chars(ziffern.data(), ziffern.data() + ziffern.size(), d);
    (void)ende;
    if (fehler == std::errc::result_out_of_range) {
        // Underflow (a negative exponent) reads as zero; only a value too large is out of range.
        if (ziffern.find("e-") == std::string::npos) return Fehler("Zahl ausserhalb des Bereichs");
        d = 0;
    } else if (fehler != std::errc() || !std::isfinite(d)) {
        return Fehler("Zahl ausserhalb des Bereichs");
    }
    pos_ = p;
    wert = d;
    return Trenner();
}

// Skips blanks and at most one comma. A comma must be followed by a number, so "M1,2," is an
// error. That case still returns true; trennerFehler_ makes Lauf stop once Satz is back.
bool PathGeometry::Pfadleser::Trenner() {
    Leerraum();
    if (Zeichen() == u',' && !AmEnde()) {
        ++pos_;
        Leerraum();
        if (!ZahlBeginnt()) {
            Fehler("Nach dem Komma fehlt eine Zahl");
            trennerFehler_ = true;
        }
    }
    return true;
}

bool PathGeometry::Pfadleser::Paar(Point& p, Point o) {
    double x, y;
    if (!Zahl(x) || !Zahl(y)) return false;
    p = {x + o.X, y + o.Y};
    return true;
}

// Takes exactly one character, so flags may stand without separators: "0110" reads as 0, 1 and
// then the number 10.
bool PathGeometry::Pfadleser::Flagge(bool& f) {
    char16_t c = Zeichen();
    if (AmEnde() || (c != u'0' && c != u'1')) return Fehler("Bogenflagge 0 oder 1 erwartet");
    f = c == u'1';
    ++pos_;
    return Trenner();
}

bool PathGeometry::Pfadleser::Satz(char befehl, bool relativ, bool erster) {
    std::size_t satzAnfang = pos_;
    // Taken once per argument set, so all points of a relative curve are offsets from the point
    // where that curve starts, not from each other.
    Point o = relativ ? aktuell_ : Point{};
    Point p;
    switch (befehl) {
        case 'M':
            if (!Paar(p, o)) return false;
            // Only the first pair moves; further pairs draw lines. "m10 10 5 0" moves to (10, 10)
            // and draws to (15, 10).
            if (erster) {
                bau_.MoveTo(p.X, p.Y);
                start_ = p;
                offen_ = true;
            } else {
                bau_.LineTo(p.X, p.Y);
            }
            aktuell_ = p;
            break;
        case 'L':
            if (!Paar(p, o)) return false;
            bau_.LineTo(p.X, p.Y);
            aktuell_ = p;
            break;
        case 'H': {
            double n;
            if (!Zahl(n)) return false;
            aktuell_ = {n + o.X, aktuell_.Y};
            bau_.LineTo(aktuell_.X, aktuell_.Y);
            break;
        }
        case 'V': {
            double n;
            if (!Zahl(n)) return false;
            aktuell_ = {aktuell_.X, n + o.Y};
            bau_.LineTo(aktuell_.X, aktuell_.Y);
            break;
        }
        case 'C': {
            Point c1, c2;
            if (!Paar(c1, o) || !Paar(c2, o) || !Paar(p, o)) return false;
            bau_.CubicTo(c1.X, c1.Y, c2.X, c2.Y, p.X, p.Y);
            aktuell_ = p;
            kontrolle_ = c2;
            break;
        }
        case 'S': {
            Point c2;
            if (!Paar(c2, o) || !Paar(p, o)) return false;
            // The mirrored control point continues the previous cubic smoothly. After any other
            // command kontrolle_ belongs to no cubic, so the current point is used instead.
            Point c1 = vorher_ == 'C' || vorher_ == 'S' ? Gespiegelt(kontrolle_, aktuell_) : aktuell_;
            bau_.CubicTo(c1.X, c1.Y, c2.X, c2.Y, p.X, p.Y);
            aktuell_ = p;
            kontrolle_ = c2;
            break;
        }
        case 'Q': {
            Point c;
            if (!Paar(c, o) || !Paar(p, o)) return false;
            bau_.QuadraticTo(c.X, c.Y, p.X, p.Y);
            aktuell_ = p;
            kontrolle_ = c;
            break;
        }
        case 'T': {
            if (!Paar(p, o)) return false;
            // "M0 0Q5 5 10 0T20 0" gives the control point (15, -5). It is stored as kontrolle_
            // even though it was not in the text, so a chain of T commands keeps mirroring.
            Point c = vorher_ == 'Q' || vorher_ == 'T' ? Gespiegelt(kontrolle_, aktuell_) : aktuell_;
            bau_.QuadraticTo(c.X, c.Y, p.X, p.Y);
            aktuell_ = p;
            kontrolle_ = c;
            break;
        }
        case 'A': {
            double rx, ry, winkel;
            bool gross, richtung;
            if (!Zahl(rx) || !Zahl(ry) || !Zahl(winkel) || !Flagge(gross) || !Flagge(richtung) || !Paar(p, o))
                return false;
            Bogen(aktuell_, rx, ry, winkel, gross, richtung, p);
            aktuell_ = p;
            break;
        }
        default: break;
    }
    // Finite numbers can still overflow when a relative offset is added or a point is mirrored.
    // Going back to satzAnfang makes the message point at the arguments responsible.
    if (!Endlich(aktuell_) || !Endlich(kontrolle_)) {
        pos_ = satzAnfang;
        return Fehler("Koordinate wird zu gross (nicht endlich)");
    }
    return true;
}

// Finds the ellipse centre and the two end angles from the end points, then splits the sweep into
// cubics of at most about a quarter turn. Equal end points draw nothing; a zero radius draws a
// straight line.
void PathGeometry::Pfadleser::Bogen(Point von, double rx, double ry, double winkel, bool gross, bool richtung,
                                    Point bis) {
    if (von == bis) return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0) {
        bau_.LineTo(bis.X, bis.Y);
        return;
    }
    const double pi = std::numbers::pi;
    double phi = winkel * pi / 180, cosP = std::cos(phi), sinP = std::sin(phi);
    double dx = (von.X - bis.X) / 2, dy = (von.Y - bis.Y) / 2;
    // Half the chord, turned into the ellipse's own axes; there the end points lie at (x1, y1) and
    // (-x1, -y1) around the chord's midpoint.
    double x1 = cosP * dx + sinP * dy, y1 = -sinP * dx + cosP * dy;
    double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    // The radii are too small to span the chord and grow just enough. From (0, 0) to (20, 0) with
    // radii 5, lambda is 100 / 25 = 4, so both radii become 10.
    if (lambda > 1) {
        double s = std::sqrt(lambda);
        rx *= s;
        ry *= s;
    }
    double rx2 = rx * rx, ry2 = ry * ry;
    // After such scaling the numerator is zero in theory; max keeps rounding from putting a
    // negative value under the root.
    double q = std::sqrt(std::max(0.0, (rx2 * ry2 - rx2 * y1 * y1 - ry2 * x1 * x1) / (rx2 * y1 * y1 + ry2 * x1 * x1)));
    // Two ellipses pass through both points; the sign picks the centre that fits the two flags.
    if (gross == richtung) q = -q;
    double cxs = q * rx * y1 / ry, cys = -q * ry * x1 / rx;
    double t1 = std::atan2((y1 - cys) / ry, (x1 - cxs) / rx);
    double t2 = std::atan2((-y1 - cys) / ry, (-x1 - cxs) / rx);
    double cx = cosP * cxs - sinP * cys + (von.X + bis.X) / 2;
    double cy = sinP * cxs + cosP * cys + (von.Y + bis.Y) / 2;
    double dt = t2 - t1;
    // Must come before the segment count, because converting a NaN to int is undefined.
    if (!std::isfinite(q) || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(dt)) {
        bau_.LineTo(bis.X, bis.Y);
        return;
    }
    // atan2 differences may run the wrong way round; a full turn is added or removed so that the
    // sign of dt matches the direction flag.
    if (richtung && dt < 0) dt += 2 * pi;
    if (!richtung && dt > 0) dt -= 2 * pi;
    // The small deduction keeps rounding from adding a segment: a half turn gives 2, not 3.
    int n = std::max(1, static_cast<int>(std::ceil(std::abs(dt) / (pi / 2) - 1e-9)));
    // For a quarter turn k is about 0.5523, the same as Kappa. With a negative delta k is negative
    // too, so the formulas below serve both directions.
    double delta = dt / n, k = 4.0 / 3.0 * std::tan(delta / 4);
    auto E = [&](double u, double v) {
        return Point{cx + cosP * rx * u - sinP * ry * v, cy + sinP * rx * u + cosP * ry * v};
    };
    for (int i = 0; i < n; ++i) {
        double a = t1 + i * delta, b = a + delta;
        Point c1 = E(std::cos(a) - k * std::sin(a), std::sin(a) + k * std::cos(a));
        Point c2 = E(std::cos(b) + k * std::sin(b), std::sin(b) - k * std::cos(b));
        // The last segment ends on the given point itself, so rounding leaves no gap to the next
        // command.
        Point e = i == n - 1 ? bis : E(std::cos(b), std::sin(b));
        bau_.CubicTo(c1.X, c1.Y, c2.X, c2.Y, e.X, e.Y);
    }
}

std::shared_ptr<PathGeometry> PathGeometry::Pfadleser::Lauf() {
    Leerraum();
    if (Zeichen() == u'F' || Zeichen() == u'f') {
        ++pos_;
        Leerraum();
        if (AmEnde() || (Zeichen() != u'0' && Zeichen() != u'1')) {
            Fehler("Nach F muss 0 oder 1 stehen");
            return nullptr;
        }
        regel_ = Zeichen() == u'0' ? FillRule::EvenOdd : FillRule::Nonzero;
        ++pos_;
        Leerraum();
    }
    while (!AmEnde()) {
        char16_t c = text_[pos_];
        if (!IstBuchstabe(c)) {
            Fehler("Befehl erwartet, nicht „" + ZeichenText(text_, pos_) + "“");
            return nullptr;
        }
        ++pos_;
        Leerraum();
        bool relativ = c >= u'a';
        char befehl = static_cast<char>(relativ ? c - 32 : c);
        // Z takes no arguments and returns the current point to the figure's start. A second Z in
        // a row fails, because no figure is open any more.
        if (befehl == 'Z') {
            if (!offen_) {
                Fehler("Z ohne offene Teilfigur");
                return nullptr;
            }
            bau_.Close();
            offen_ = false;
            aktuell_ = start_;
            geschlossen_ = true;
            vorher_ = 'Z';
            Leerraum();
            continue;
        }
        if (std::string_view("ACHLMQSTV").find(befehl) == std::string_view::npos) {
            Fehler("Unbekannter Befehl „" + std::string(1, static_cast<char>(c)) + "“");
            return nullptr;
        }
        // Drawing straight after Z opens a new figure at the old start: in "M0 0L10 0ZL5 5" a move
        // to (0, 0) is inserted before the last line.
        if (befehl != 'M' && !offen_) {
            if (!geschlossen_) {
                Fehler("Der Pfad muss mit M beginnen");
                return nullptr;
            }
            bau_.MoveTo(start_.X, start_.Y);
            offen_ = true;
        }
        bool erster = true;
        // The body runs before the test, so a command without arguments fails, while further
        // numbers repeat the command without its letter.
        do {
            if (!Satz(befehl, relativ, erster)) return nullptr;
            if (trennerFehler_) return nullptr;
            erster = false;
            // Within an implicitly repeated command the previous command is the command itself.
            vorher_ = befehl;
        } while (ZahlBeginnt());
        geschlossen_ = false;
    }
    auto g = bau_.Build(regel_);
    // Catches points that Satz does not check, such as the first control point of a cubic or those
    // computed for an arc.
    for (const auto& p : g->Punkte())
        if (!Endlich(p)) {
            Fehler("Koordinate wird zu gross (nicht endlich)");
            return nullptr;
        }
    return g;
}

}  // namespace orvane::ui
