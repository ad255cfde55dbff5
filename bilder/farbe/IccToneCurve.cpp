/*
 * Reads ICC tone curves and evaluates them. `Parse` chooses a reader by the tag's type signature,
 * and the readers reduce the data to one of four kinds: identity, gamma, table or parametric. They
 * refuse tags that are too short and parameters that would make the formulas divide by zero, so
 * `Wert` calculates without checking again. `Evaluate` is the entry for callers: it limits the
 * input before `Wert` and replaces a result that is not finite.
 */
#include "bilder/farbe/IccToneCurve.h"

#include <cmath>
#include <string>

#include "bilder/farbe/IccLesen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::farbe {

namespace {

using plattform::UngueltigeDaten;

IccToneCurve Kurve(const IccTagLeser& tag) {
    if (tag.Laenge() < 12) throw UngueltigeDaten("curv: der Tag ist zu kurz fuer die Anzahl.");
    const std::uint32_t n = tag.U32(8);
    // A count of 0 stands for the identity; the default object already is one.
    if (n == 0) return {};
    if (n == 1) {
        if (tag.Laenge() < 14) throw UngueltigeDaten("curv: der Gamma-Wert fehlt.");
        // Stored in 1/256 steps: 563 gives 2.19921875.
        return {.Kind = IccToneCurve::GammaKurve, .Gamma = tag.U16(12) / 256.0};
    }
    // Calculated in 64 bits, because doubling a count near 2^32 would wrap in 32. It also precedes
    // `resize`, so a false count can't trigger a huge allocation.
    if (12 + 2 * std::uint64_t{n} > tag.Laenge())
        throw UngueltigeDaten("curv: die Tabelle mit " + std::to_string(n) + " Eintraegen reicht ueber den Tag hinaus.");
    IccToneCurve kurve{.Kind = IccToneCurve::Tabelle};
    kurve.Table.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) kurve.Table[i] = tag.U16(12 + 2 * std::int64_t{i});
    return kurve;
}

IccToneCurve ParaKurve(const IccTagLeser& tag) {
    if (tag.Laenge() < 12) throw UngueltigeDaten("para: der Tag ist zu kurz fuer den Funktionstyp.");
    const int typ = tag.U16(8);
    const int anzahl = IccParameterZahl(typ);
    if (anzahl == 0) throw UngueltigeDaten("para: unbekannter Funktionstyp " + std::to_string(typ) + ".");
    if (12 + 4 * static_cast<std::size_t>(anzahl) > tag.Laenge())
        throw UngueltigeDaten("para: Funktionstyp " + std::to_string(typ) + " braucht " + std::to_string(anzahl) +
                              " Parameter, der Tag ist zu kurz.");
    IccToneCurve kurve{.Kind = IccToneCurve::Parametrisch};
    // Stored in the order g, a, b, c, d, e, f. Their number is all that later tells `Wert` which
    // formula applies, so the list must not be padded or shortened.
    for (int i = 0; i < anzahl; ++i) kurve.Parameters.push_back(tag.S15Fixed16(12 + 4 * i));
    if (kurve.Parameters[0] == 0) throw UngueltigeDaten("para: der Exponent g ist null.");
    // Types 1 and 2 switch at -b/a, which `Wert` calculates by division. The types with more
    // parameters bring their own switching point d.
    if ((typ == 1 || typ == 2) && kurve.Parameters[1] == 0) throw UngueltigeDaten("para: der Koeffizient a ist null.");
    return kurve;
}

// A base below 0 has no real power; it counts as 0, so no NaN leaves the curve.
double Potenz(double basis, double g) { return basis > 0 ? std::pow(basis, g) : 0.0; }

}  // namespace

IccToneCurve IccToneCurve::Parse(std::span<const std::uint8_t> daten) {
    const IccTagLeser tag(daten);
    if (tag.Laenge() < 8) throw UngueltigeDaten("Tonwertkurve: der Tag ist zu kurz fuer eine Typ-Signatur.");
    const auto typ = tag.Ascii(0, 4);
    if (typ == "curv") return Kurve(tag);
    if (typ == "para") return ParaKurve(tag);
    throw UngueltigeDaten("Tonwertkurve: unbekannter Typ '" + typ + "'.");
}

IccToneCurve IccToneCurve::FromTable(std::span<const std::uint16_t> tabelle) {
    if (tabelle.empty()) throw plattform::ArgumentFehler("Die Tabelle darf nicht leer sein.", "table");
    // Interpolation needs two entries, so a single one does not become a table.
    if (tabelle.size() == 1) return {.Kind = GammaKurve, .Gamma = 1.0};
    return {.Kind = Tabelle, .Table = {tabelle.begin(), tabelle.end()}};
}

double IccToneCurve::Evaluate(double x) const {
    const double y = Wert(IccBegrenzt(x));
    // A negative exponent over a tiny base overflows; what is no finite number counts as 0.
    return std::isfinite(y) ? y : 0.0;
}

double IccToneCurve::Wert(double x) const {
    switch (Kind) {
        case GammaKurve: return std::pow(x, Gamma);
        case Tabelle: {
            const std::size_t n = Table.size();
            // Position among the n - 1 intervals, which needs a table of at least two entries.
            // With {0, 32768, 65535} and x = 0.25, `p` is 0.5, so the result lies halfway between
            // the first two entries, at about 0.25.
            const double p = x * static_cast<double>(n - 1);
            const auto i = static_cast<std::size_t>(p);
            if (i < n - 1) {
                const double a = Table[i] / 65535.0;
                const double b = Table[i + 1] / 65535.0;
                return a + (b - a) * (p - static_cast<double>(i));
            }
            // Reached at x = 1, where `i` is the last index and has no right neighbour.
            return Table[n - 1] / 65535.0;
        }
        case Parametrisch: {
            const auto& q = Parameters;
            // 1, 3, 4, 5 and 7 parameters stand for function types 0 to 4.
            switch (q.size()) {
                case 1: return std::pow(x, q[0]);
                case 3: return x >= -q[2] / q[1] ? Potenz(q[1] * x + q[2], q[0]) : 0.0;
                case 4: return x >= -q[2] / q[1] ? Potenz(q[1] * x + q[2], q[0]) + q[3] : q[3];
                // A straight line below d and a power above it. With the usual sRGB values c =
                // 1/12.92 and d = 0.04045, x = 0.02 gives 0.02 / 12.92, about 0.00155.
                case 5: return x >= q[4] ? Potenz(q[1] * x + q[2], q[0]) : q[3] * x;
                case 7: return x >= q[4] ? Potenz(q[1] * x + q[2], q[0]) + q[5] : q[3] * x + q[6];
                default: return x;
            }
        }
        default: return x;
    }
}

}  // namespace orvane::bilder::farbe
