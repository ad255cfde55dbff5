#pragma once
// The paint of one fill: prepared once from a brush (or an image) and the device matrix, then
// asked for the premultiplied colour at device pixel centres.
#include <cstdint>
#include "ui/grafik/BitmapScalingMode.h"
#include "ui/grafik/BitmapSource.h"
#include "ui/grafik/Bildstufe.h"
#include "ui/grafik/Bildzeilen.h"
#include "ui/grafik/Brush.h"
#include "ui/grafik/Matrix.h"

namespace orvane::ui {

class Gitterindex;
class Verlaufstabelle;

struct Abtaster {
    enum Art : std::uint8_t { Voll = 0, Linear = 1, Radial = 2, Bild = 3, Fokal = 4, Netz = 5 };

    // False (and a zeroed sampler) for a missing brush or an unknown brush type.
    static bool Erzeuge(const Brush* pinsel, const Matrix& matrix, Abtaster& ziel);
    // `matrix` maps image pixels to device pixels; false when it cannot be inverted.
    static bool ErzeugeBild(const BitmapSource& bild, const Matrix& matrix, BitmapScalingMode modus, Abtaster& ziel);
    // The premultiplied colour at a device point.
    void Farbe(double x, double y, float& r, float& g, float& b, float& a) const;
    // The colours at the pixel centres (x0 + i + 0.5, y + 0.5), i < n, into four channel rows;
    // the same values as Farbe at each centre. `vorrat` (may be null) keeps the working rows of
    // bilinear image samplers between the rows of one fill; it must have been begun for this
    // sampler's fill, with the fill's columns holding [x0, x0 + n).
    void Farben(std::int32_t x0, std::int32_t y, std::int32_t n, float* r, float* g, float* b, float* a,
                Bildzeilen* vorrat = nullptr) const;
    // Farben followed by Zeilenmischer::Farbig(z, f, r, g, b, a, n), in one pass where the
    // sampler has such a pass (bilinear images whose axes lie along the device axes); r to a are
    // working rows then, partly left unwritten. False, with nothing done, where there is none.
    bool FarbenGemischt(std::int32_t x0, std::int32_t y, std::int32_t n, std::uint32_t* z, const float* f, float* r,
                        float* g, float* b, float* a, Bildzeilen& vorrat) const;
    // The premultiplied float channels of a straight colour.
    static void Vormultipliziere(Color c, float* f);
    // The focal-gradient position of a normalised point, NaN for no colour.
    double KegelPosition(double gx, double gy) const;

    std::uint8_t art = Voll;
    float farbe[4] = {0, 0, 0, 0};
    const GradientBrush* pinsel = nullptr;
    const Verlaufstabelle* tabelle = nullptr;
    double kx = 0, ky = 0, k0 = 0;
    double cx = 0, cy = 0, rx = 0, ry = 0;
    double fx = 0, fy = 0, r0 = 0;
    Matrix inverse{};
    const Bildstufe* stufeA = nullptr;
    const Bildstufe* stufeB = nullptr;
    float gewicht = 0;
    bool bilinear = false;
    bool erweitertAnfang = true;
    bool erweitertEnde = true;
    const Gitterindex* gitter = nullptr;

private:
    void Straight(Color c, float& r, float& g, float& b, float& a) const;
    void Verlauf(double t, float& r, float& g, float& b, float& a) const;
    void Taste(const Bildstufe& s, double u, double v, float* kanal) const;
    // The tap at level coordinates e = u × level width / image width (f likewise).
    void Tippe(const Bildstufe& s, double e, double f, float* kanal) const;
    // Farben for bilinear image samplers, four pixels at a time.
    void BilinearZeile(std::int32_t x0, std::int32_t y, std::int32_t n, float* r, float* g, float* b, float* a) const;
    // BilinearZeile for images whose axes lie along the device axes, from the column tables and
    // level rows kept in `v`; false (nothing written) where a coordinate is NaN or infinite.
    // With a row `z` and coverage `f` the colours are blended into it as Farbig would.
    bool AchsenZeile(std::int32_t x0, std::int32_t y, std::int32_t n, float* r, float* g, float* b, float* a,
                     Bildzeilen& v, std::uint32_t* z = nullptr, const float* f = nullptr) const;
    void Spalten(Bildzeilen& v) const;
    void Verlaeufe(const double* t, std::int32_t n, float* r, float* g, float* b, float* a) const;
};

}  // namespace orvane::ui
