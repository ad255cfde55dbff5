/*
 * Stateless functions: the two L*a*b* directions rest on a pair of piecewise curves that undo each
 * other, and the matrix functions index nine doubles row by row.
 */
#include "bilder/farbe/IccColor.h"

#include <cmath>

#include "plattform/Fehler.h"

namespace orvane::bilder::farbe {

namespace {

// The constants join the two branches: Epsilon is 6/29 cubed and Kappa three times 6/29 squared,
// so at the threshold the line gives 2/29 + 4/29 = 6/29, the cube root's own value. Changing one
// alone opens a step there.
constexpr double Epsilon = 216.0 / 24389.0;
constexpr double Kappa = 108.0 / 841.0;
constexpr double VierNeuntel = 4.0 / 29.0;
constexpr double SechsNeuntel = 6.0 / 29.0;

double LabForward(double t) { return t > Epsilon ? std::cbrt(t) : t / Kappa + VierNeuntel; }
double LabInverse(double t) { return t > SechsNeuntel ? t * t * t : (t - VierNeuntel) * Kappa; }

}  // namespace

// The white's components are divisors and must not be zero. XYZ equal to the white gives 1 three
// times, hence L 100, A 0, B 0.
IccLab IccColor::XyzToLab(const IccXyz& xyz, const IccXyz& w) {
    const double fx = LabForward(xyz.X / w.X), fy = LabForward(xyz.Y / w.Y), fz = LabForward(xyz.Z / w.Z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

IccXyz IccColor::LabToXyz(const IccLab& lab, const IccXyz& w) {
    const double fy = (lab.L + 16) / 116;
    return {w.X * LabInverse(fy + lab.A / 500), w.Y * LabInverse(fy), w.Z * LabInverse(fy - lab.B / 200)};
}

IccXyz IccColor::MultiplyVector(const IccMatrix& m, const IccXyz& v) {
    return {m[0] * v.X + m[1] * v.Y + m[2] * v.Z, m[3] * v.X + m[4] * v.Y + m[5] * v.Z,
            m[6] * v.X + m[7] * v.Y + m[8] * v.Z};
}

IccMatrix IccColor::Invert(const IccMatrix& m) {
    const double a = m[0], b = m[1], c = m[2], d = m[3], e = m[4], f = m[5], g = m[6], h = m[7], i = m[8];
    const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // Written as a negated >= so that a NaN determinant is refused too.
    if (!(std::abs(det) >= 1e-12))
        throw plattform::UngueltigeDaten("Die Matrix ist nicht invertierbar (Determinante nahe null).");
    return {(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det,
            (f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det,
            (d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det};
}

}  // namespace orvane::bilder::farbe
