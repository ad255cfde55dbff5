// Ten megapixels through the 3-D tables (A2B0) of ITULab.icc from icc-profiles-free into the PCS,
// beside lcms2's cmsDoTransform in floating point on the same profile (the reference, linked
// only here). Items are pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include <lcms2.h>

#include "bilder/farbe/IccColorTransform.h"
#include "bilder/farbe/IccProfile.h"

namespace {

using namespace orvane::bilder::farbe;

// Both benchmarks start from the same pseudo-random triples, which Eingabe makes once and keeps.
// Orvane converts them with one call per pixel, while Lcms2 first rescales a copy and then passes
// the whole array in a single call. Loading the profile, creating the transform and allocating the
// output happen before the timed loops, and a profile that cannot be read ends the benchmark with
// an error.
constexpr std::size_t Pixel = 10'000'000;
constexpr const char* Datei = "/usr/share/color/icc/ITULab.icc";

// A file that cannot be opened gives an empty vector, which the caller must check before parsing.
std::vector<std::uint8_t> Profilbytes() {
    std::ifstream ein(Datei, std::ios::binary);
    return {std::istreambuf_iterator<char>(ein), {}};
}

// Device values in 0..1, three per pixel.
const std::vector<double>& Eingabe() {
    static const std::vector<double> werte = [] {
        std::vector<double> v(Pixel * 3);
        std::uint32_t zufall = 4711;
        for (auto& w : v) {
            zufall = zufall * 1103515245u + 12345u;
            // The shift leaves 24 bits and the divisor is 2^24, so the values run from 0 up to
            // just below 1.
            w = (zufall >> 8) / 16777216.0;
        }
        return v;
    }();
    return werte;
}

void Orvane(benchmark::State& state) {
    const auto bytes = Profilbytes();
    if (bytes.empty()) {
        state.SkipWithError("ITULab.icc fehlt (icc-profiles-free)");
        return;
    }
    const auto t = IccColorTransform::Create(IccProfile::Parse(bytes), IccRenderingIntent::Perceptual);
    const auto& ein = Eingabe();
    std::vector<double> aus(Pixel * 3);
    for (auto _ : state) {
        for (std::size_t i = 0; i < Pixel; ++i) {
            const auto xyz = t->ToConnectionSpace(std::span<const double>(ein.data() + 3 * i, 3));
            aus[3 * i] = xyz.X;
            aus[3 * i + 1] = xyz.Y;
            aus[3 * i + 2] = xyz.Z;
        }
        benchmark::DoNotOptimize(aus.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Pixel));
}

void Lcms2(benchmark::State& state) {
    cmsHPROFILE quelle = cmsOpenProfileFromFile(Datei, "r");
    if (!quelle) {
        state.SkipWithError("ITULab.icc fehlt (icc-profiles-free)");
        return;
    }
    cmsHPROFILE ziel = cmsCreateXYZProfile();
    cmsHTRANSFORM t = cmsCreateTransform(quelle, TYPE_Lab_DBL, ziel, TYPE_XYZ_DBL, INTENT_PERCEPTUAL, 0);
    // The same device values, written as lcms2's Lab (L 0..100, a and b -128..127).
    std::vector<double> ein(Eingabe());
    // This undoes the 0..1 scaling for lcms2: 0.5 becomes L 50 and a or b -0.5, while 0 and 1
    // become -128 and 127 for a and b. It works on a copy because Eingabe is shared.
    for (std::size_t i = 0; i < Pixel; ++i) {
        ein[3 * i] *= 100;
        ein[3 * i + 1] = ein[3 * i + 1] * 255 - 128;
        ein[3 * i + 2] = ein[3 * i + 2] * 255 - 128;
    }
    std::vector<double> aus(Pixel * 3);
    for (auto _ : state) {
        cmsDoTransform(t, ein.data(), aus.data(), static_cast<cmsUInt32Number>(Pixel));
        benchmark::DoNotOptimize(aus.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Pixel));
    // The handles are plain C resources and must be released by hand; the early return above comes
    // before any of them exists.
    cmsDeleteTransform(t);
    cmsCloseProfile(ziel);
    cmsCloseProfile(quelle);
}

}  // namespace

BENCHMARK(Orvane)->Unit(benchmark::kMillisecond);
BENCHMARK(Lcms2)->Unit(benchmark::kMillisecond);
