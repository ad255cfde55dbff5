// Frame output of the JPEG XL decoder: colour transform of a frame, blending onto the canvas
// (ISO/IEC 18181-1, frame blending) and quantisation of the canvas into integer samples.
#include <algorithm>
#include <array>
#include <cmath>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// Set where GCC or Clang builds for x86-64, because the target attribute and
// __builtin_cpu_supports used below belong to those compilers. Elsewhere the plain loops do all
// the work.
#define ORVANE_JXL_STUFEN_AVX2 1
#endif

#include "bilder/jpegxl/JpegXlBreit.h"
#include "bilder/jpegxl/JpegXlDecoder.h"
#include "bilder/jpegxl/JpegXlFarbe.h"
#include "bilder/jpegxl/JpegXlSrgb8.h"
#include "plattform/Fehler.h"
#include "plattform/GrosseSeiten.h"

namespace orvane::bilder {

namespace {

// 8×8 Bayer matrix, built from (0, 2; 3, 1) by B2n[y][x] = 4·Bn[y mod n][x mod n] + B2[y div n][x div n].
constexpr std::array<std::array<int, 8>, 8> Bayer = [] {
    // Three rounds grow the matrix from 1×1 to 2×2, 4×4 and 8×8, so the thresholds are 0..63, each
    // once. Entry [7][7] goes 1, then 4·1 + 1 = 5, then 4·5 + 1 = 21.
    std::array<std::array<int, 8>, 8> b{};
    constexpr int B2[2][2] = {{0, 2}, {3, 1}};
    int n = 1;
    std::array<std::array<int, 8>, 8> vorher{};
    vorher[0][0] = 0;
    while (n < 8) {
        for (int y = 0; y < 2 * n; ++y)
            for (int x = 0; x < 2 * n; ++x) b[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                4 * vorher[static_cast<std::size_t>(y % n)][static_cast<std::size_t>(x % n)] + B2[y / n][x / n];
        // A round reads the finished smaller matrix while it overwrites b from the top left, so
        // the source has to be a separate copy.
        vorher = b;
        n *= 2;
    }
    return b;
}();

// round(v · m) of v clamped to 0..1, NaN as 0: floor(v·m + 0.5) of a v in (0, 1) is its
// truncation, and the clamp keeps the conversion defined. Two selects, so that loops vectorise.
inline std::int32_t Stufe(float v, double m) noexcept {
    // The comparison is false for NaN, which therefore takes the 0 branch; written as v < 0 ? 0 :
    // v it would let NaN through to the integer conversion.
    const float a = v > 0 ? v : 0.0f;
    const float c = a < 1 ? a : 1.0f;
    // The product is formed in double so that depths above 8 bits do not lose precision to float
    // rounding. With m = 255, 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to 255. The
    // result fits the integer for m up to 2147483647.
    return static_cast<std::int32_t>(static_cast<double>(c) * m + 0.5);
}

// Three colour planes into interleaved samples, the common case, in one pass over the row.
ORVANE_JXL_BREIT void Stufen3Schlicht(const float* __restrict r, const float* __restrict g, const float* __restrict b, std::size_t n,
                                      double m, std::int32_t* __restrict z) {
    // z takes 3n values and must not overlap the planes, as __restrict promises the compiler.
    for (std::size_t x = 0; x < n; ++x) {
        z[3 * x] = Stufe(r[x], m);
        z[3 * x + 1] = Stufe(g[x], m);
        z[3 * x + 2] = Stufe(b[x], m);
    }
}

#if defined(ORVANE_JXL_STUFEN_AVX2)
// Stufe of eight samples: the clamp as max and min (which give the second operand, 0 or 1, for
// NaN and at ties, as the selects do), the product and the half in doubles, then truncation.
__attribute__((target("avx2"))) inline __m256i Stufen8(const float* v, __m256d m) {
    // The operand order matters: with the sample as second operand, max would hand a NaN on
    // instead of 0.
    const __m256 c = _mm256_min_ps(_mm256_max_ps(_mm256_loadu_ps(v), _mm256_setzero_ps()), _mm256_set1_ps(1.0f));
    const __m256d h = _mm256_set1_pd(0.5);
    // Four doubles fill a register, so the eight floats are converted as a low and a high half and
    // joined again in order at the end.
    const __m128i u = _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_castps256_ps128(c)), m), h));
    const __m128i o = _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_extractf128_ps(c, 1)), m), h));
    return _mm256_inserti128_si256(_mm256_castsi128_si256(u), o, 1);
}

// The index vector i repeats pixels to the places their samples need, and a set mask bit takes the
// later operand at that position. The masks are template arguments because the blend instruction
// needs them as compile-time constants.
template <int GMaske, int BMaske>
__attribute__((target("avx2"))) inline __m256i Verschraenke(__m256i R, __m256i G, __m256i B, __m256i i) {
    const __m256i rg = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(R, i), _mm256_permutevar8x32_epi32(G, i), GMaske);
    return _mm256_blend_epi32(rg, _mm256_permutevar8x32_epi32(B, i), BMaske);
}

// Eight pixels at a time: output vector o holds samples 8o .. 8o + 7, sample s being channel s % 3
// of pixel s / 3, so each output gathers pixel s / 3 of all three channels and keeps one by blends.
__attribute__((target("avx2"))) void Stufen3Avx2(const float* __restrict r, const float* __restrict g, const float* __restrict b,
                                                 std::size_t n, double m, std::int32_t* __restrict z) {
    // The three index vectors are s / 3 for samples 0..7, 8..15 and 16..23. Sample 8, the first of
    // the second vector, is channel 8 % 3 = 2 of pixel 8 / 3 = 2, the blue of pixel 2.
    const __m256d md = _mm256_set1_pd(m);
    const __m256i i0 = _mm256_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2), i1 = _mm256_setr_epi32(2, 3, 3, 3, 4, 4, 4, 5),
                  i2 = _mm256_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7);
    std::size_t x = 0;
    // Written as x + 8 <= n because n - 8 would wrap around for rows of fewer than eight pixels.
    for (; x + 8 <= n; x += 8) {
        const __m256i R = Stufen8(r + x, md), G = Stufen8(g + x, md), B = Stufen8(b + x, md);
        // Blend masks: the positions of green, then of blue, in each output vector.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(z + 3 * x), Verschraenke<0x92, 0x24>(R, G, B, i0));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(z + 3 * x + 8), Verschraenke<0x24, 0x49>(R, G, B, i1));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(z + 3 * x + 16), Verschraenke<0x49, 0x92>(R, G, B, i2));
    }
    // The remaining 0 to 7 pixels go through the plain loop, which rounds alike, so there is no
    // seam in the row.
    Stufen3Schlicht(r + x, g + x, b + x, n - x, m, z + 3 * x);
}

// The processor is asked once and the answer kept. The AVX2 functions are compiled whatever the
// build's target is, so they may run only after this returned true.
bool HatAvx2() noexcept {
    static const bool ja = __builtin_cpu_supports("avx2");
    return ja;
}
#endif

// Both ways give the same samples, so the choice of processor path does not show in the image.
void Stufen3(const float* r, const float* g, const float* b, std::size_t n, double m, std::int32_t* z) {
#if defined(ORVANE_JXL_STUFEN_AVX2)
    if (HatAvx2()) return Stufen3Avx2(r, g, b, n, m, z);
#endif
    Stufen3Schlicht(r, g, b, n, m, z);
}

// XYB samples i .. i + m of three planes to the image's encoding, in place.
template <typename E>
void FarbeStueck(E& e, std::size_t i, std::size_t m, const JpegXlImageInfo& info) {
    // The order is fixed: the change of primaries mixes the three channels and needs linear light,
    // and the transfer curve comes last, on each plane by itself. All steps overwrite their input,
    // so a piece may pass through here only once.
    const JpegXlFarbkodierung& k = info.ColourEncoding;
    JpegXlFarbe::XybNachLinear(e[0].data() + i, e[1].data() + i, e[2].data() + i, m, info);
    JpegXlFarbe::LinearSrgbNachZiel(e[0].data() + i, e[1].data() + i, e[2].data() + i, m, k);
    for (auto& ebene : e) JpegXlFarbe::KodiereEbene(k, ebene.data() + i, m, info.IntensityTarget);
}

// In pieces that stay in the cache from the opsin step to the transfer curve.
constexpr std::size_t Stueck = 4096;

// Row numbers are those of the whole image on both sides: y0 skips rows in the planes and in werte
// alike, so werte points to the image's first sample even when only a later band is converted.
template <typename E>
void FarbeUndQuantisiereIn(E& e, std::int64_t stride, std::int64_t y0, std::int64_t y1, const JpegXlImageInfo& info,
                           std::int32_t* werte) {
    const std::int64_t w = info.Width;
    // The last row needs no padding behind it: with stride 1024, width 1000 and y1 = 3 a plane
    // must hold 2 · 1024 + 1000 = 3048 values. An empty row range skips the length test.
    if (e.size() != 3 || stride < w || y0 < 0 || y1 > info.Height ||
        std::any_of(e.begin(), e.end(), [&](const auto& p) { return y1 > y0 && static_cast<std::int64_t>(p.size()) < (y1 - 1) * stride + w; }))
        throw plattform::BereichsFehler("JPEG XL: die Farbebenen passen nicht zur Ausgabe.", "planes");
    // The largest sample value, 255 for 8 bits; the shift is done in 64 bits so that 31 bits do
    // not overflow it.
    const double m = static_cast<double>((std::int64_t{1} << info.BitsPerSample) - 1);
    // 8-bit sRGB output in sRGB primaries goes from XYB to the samples in registers; a piece with
    // a linear value outside the curve's range takes the single steps.
    const bool srgb8 = info.BitsPerSample == 8 && JpegXlFarbe::IstSrgbKurve(info.ColourEncoding) &&
                       JpegXlFarbe::IstSrgbPrimaer(info.ColourEncoding);
    for (std::int64_t y = y0; y < y1; ++y)
        for (std::int64_t x = 0; x < w; x += static_cast<std::int64_t>(Stueck)) {
            // Planes advance by stride, the output by the bare width, so padding in the planes
            // never reaches the samples.
            const auto i = static_cast<std::size_t>(y * stride + x);
            // A row 10000 wide is cut into 4096, 4096 and 1808. Pieces do not run across a row
            // end, since padding may follow it.
            const std::size_t k = std::min<std::size_t>(Stueck, static_cast<std::size_t>(w - x));
            std::int32_t* z = werte + 3 * (y * w + x);
            // On false the piece is redone from its XYB values, so AusXyb has to leave the planes
            // as they were in that case; samples it may have written are overwritten below.
            if (srgb8 && JpegXlSrgb8::AusXyb(e[0].data() + i, e[1].data() + i, e[2].data() + i, k, info, z)) continue;
            FarbeStueck(e, i, k, info);
            Stufen3(e[0].data() + i, e[1].data() + i, e[2].data() + i, k, m, z);
        }
}

}  // namespace

// Each condition rules out something the direct path does not do: ICC conversion, grey output,
// extra channels, blending, an offset or partial frame, and dithering. Dithering counts at 8 bits
// only, because Quantisiere ignores the flag at other depths.
bool JpegXlDecoder::FarbeDirekt(const JpegXlFrameHeader& h, const JpegXlImageInfo& info, std::int64_t breite, std::int64_t hoehe,
                                bool dither) {
    return h.FrameType == 0 && h.IsLast && h.ColourTransform == 0 && !(info.WantsIccProfile && info.IccProfileData) &&
           info.ColourChannels == 3 && info.ExtraChannels() == 0 && !(dither && info.BitsPerSample == 8) && h.Blending.Mode == 0 &&
           h.X0 == 0 && h.Y0 == 0 && breite == info.Width && hoehe == info.Height;
}

// Adds to the header test that the planes are really there, without padding and without extra
// planes; FarbeUndQuantisiere throws for other lengths.
bool JpegXlDecoder::FarbeDirekt(const JpegXlFrameHeader& h, const JpegXlImageInfo& info, const RahmenErgebnis& r, bool dither) {
    const auto n = static_cast<std::size_t>(std::int64_t{info.Width} * info.Height);
    bool direkt = FarbeDirekt(h, info, r.Breite, r.Hoehe, dither) && r.Zusatz.empty() && r.Farbe.size() == 3;
    for (const auto& e : r.Farbe) direkt = direkt && e.size() == n;
    return direkt;
}

// The two overloads differ in the kind of plane container alone and share one template, so their
// checks and samples agree.
void JpegXlDecoder::FarbeUndQuantisiereZeilen(JpegXlEbenen& e, std::int64_t stride, std::int64_t y0, std::int64_t y1,
                                              const JpegXlImageInfo& info, std::int32_t* werte) {
    FarbeUndQuantisiereIn(e, stride, y0, y1, info, werte);
}

void JpegXlDecoder::FarbeUndQuantisiereZeilen(JpegXlRohEbenen& e, std::int64_t stride, std::int64_t y0, std::int64_t y1,
                                              const JpegXlImageInfo& info, std::int32_t* werte) {
    FarbeUndQuantisiereIn(e, stride, y0, y1, info, werte);
}

// Wraps samples that were already filled, for instance band by band through
// FarbeUndQuantisiereZeilen. The count must be exactly width × height × 3, as no extra channels
// are declared.
JpegXlDecodedImage JpegXlDecoder::FarbigesBild(const JpegXlImageInfo& info, std::vector<std::int32_t> werte) {
    if (werte.size() != static_cast<std::size_t>(std::int64_t{info.Width} * info.Height * 3))
        throw plattform::BereichsFehler("JPEG XL: die Ausgabe passt nicht zum Bild.", "samples");
    return Bild(info, 0, std::move(werte));
}

JpegXlDecodedImage JpegXlDecoder::FarbeUndQuantisiere(JpegXlEbenen e, const JpegXlImageInfo& info) {
    // Falls back to 0 unless there are three planes, so that e[0] is not touched in an empty list.
    const std::size_t n = e.size() == 3 ? e[0].size() : 0;
    if (e.size() != 3 || e[1].size() != n || e[2].size() != n || n != static_cast<std::size_t>(std::int64_t{info.Width} * info.Height))
        throw plattform::BereichsFehler("JPEG XL: die Farbebenen sind ungleich lang.", "planes");
    // The sample count has to fit a signed 32-bit integer, which allows 715,827,882 pixels of
    // three channels.
    if (std::int64_t{info.Width} * info.Height * 3 > 2147483647) throw plattform::UngueltigeDaten("JPEG XL: das Bild ist unbrauchbar gross.");
    std::vector<std::int32_t> werte = plattform::GrosserVektor<std::int32_t>(3 * n);
    // The planes were taken by value because the conversion uses them up as scratch space.
    FarbeUndQuantisiereZeilen(e, info.Width, 0, info.Height, info, werte.data());
    return Bild(info, 0, std::move(werte));
}

std::vector<float> JpegXlDecoder::Zuschneiden(std::vector<float> ebene, std::int64_t schritt, std::int64_t breite,
                                              std::int64_t zeilen) {
    // A plane that is already tight is handed back without moving a value.
    if (schritt == breite && static_cast<std::int64_t>(ebene.size()) == breite * zeilen) return ebene;
    if (schritt < breite || breite < 0 || zeilen < 0 ||
        (zeilen > 0 && static_cast<std::int64_t>(ebene.size()) < schritt * (zeilen - 1) + breite))
        throw plattform::ArgumentFehler("JPEG XL: die Ebene ist zu kurz fuer den Ausschnitt.", "plane");
    // Rows move towards the start, each to no later a place than its own, so the plane is cut in place.
    for (std::int64_t r = 1; r < zeilen; ++r)
        std::copy_n(ebene.begin() + schritt * r, breite, ebene.begin() + breite * r);
    // This can only shrink the plane, given the length check above. With stride 8, width 5 and
    // three rows, at least 21 values came in, row 2 moved from 16 to 10, and 15 remain.
    ebene.resize(static_cast<std::size_t>(breite * zeilen));
    return ebene;
}

JpegXlEbenen JpegXlDecoder::FarbeNachAusgabe(JpegXlEbenen e, const JpegXlFrameHeader& h, const JpegXlImageInfo& info) {
    // With fewer than three planes there is nothing to transform, so they pass through unchanged,
    // whatever the header says.
    if (e.size() < 3) return e;
    if (h.ColourTransform == 0) {
        const std::size_t n = e[0].size();
        if (e[1].size() != n || e[2].size() != n) throw plattform::BereichsFehler("JPEG XL: die Farbebenen sind ungleich lang.", "planes");
        const JpegXlFarbkodierung& k = info.ColourEncoding;
        // Colour output without a profile is converted piece by piece; the profile and grey paths
        // below need the linear values of whole planes instead.
        if (!(info.WantsIccProfile && info.IccProfileData) && info.ColourChannels != 1) {
            for (std::size_t i = 0; i < n; i += Stueck) FarbeStueck(e, i, std::min(Stueck, n - i), info);
            return e;
        }
        JpegXlFarbe::XybNachLinear(e[0].data(), e[1].data(), e[2].data(), n, info);
        // The profile is tested before grey, so a grey image with a wanted profile goes through
        // the profile too. The planes are handed over still linear, without change of primaries or
        // curve.
        if (info.WantsIccProfile && info.IccProfileData)
            return JpegXlFarbe::LinearSrgbNachIcc(e[0].data(), e[1].data(), e[2].data(), n, *info.IccProfileData, info.ColourChannels);
        // Grey output: the luminance through the curve.
        const std::array<float, 3> l = JpegXlFarbe::Leuchtdichte(k);
        // The weighted sum is taken in linear light and encoded afterwards; encoding first would
        // give a different grey.
        std::vector<float> grau(n);
        for (std::size_t i = 0; i < n; ++i)
            grau[i] = JpegXlFarbe::Kodiere(k, l[0] * e[0][i] + l[1] * e[1][i] + l[2] * e[2][i], info.IntensityTarget);
        return {std::move(grau)};
    }
    if (h.ColourTransform == 1) {
        for (std::size_t i = 0; i < e[0].size(); ++i) {
            // The planes are ordered Cb, Y, Cr, and all three are read before the first is
            // overwritten. With Y = 0, Cb = 0 and Cr = 0.1 the results are about 0.642, 0.431 and
            // 0.502.
            const float cb = e[0][i], y = e[1][i] + 0.5019608f, cr = e[2][i];
            e[0][i] = y + 1.402f * cr;
            e[1][i] = y - 0.344136f * cb - 0.714136f * cr;
            e[2][i] = y + 1.772f * cb;
        }
        // The middle plane now holds green, which equals the shifted Y wherever both chroma values
        // are zero.
        if (info.ColourChannels == 1) return {e[1]};
        return e;
    }
    // Without a transform the planes already hold output values; grey keeps the first one.
    if (info.ColourChannels == 1) return {e[0]};
    return e;
}

// Combines one canvas value with one frame value. For alt = 0.2, neu = 0.8 and alpha = 0.25, mode
// 2 gives 0.8 · 0.25 + 0.2 · 0.75 = 0.35 and mode 3 gives 0.2 + 0.2 = 0.4. Modes 0 and 1 ignore
// alpha.
float JpegXlDecoder::MischeWert(const JpegXlBlendInfo& b, float alt, float neu, float alpha) noexcept {
    if (b.Clamp) alpha = std::clamp(alpha, 0.0f, 1.0f);
    switch (b.Mode) {
        case 0: return neu;
        case 1: return alt + neu;
        case 2: return neu * alpha + alt * (1 - alpha);
        case 3: return alt + neu * alpha;
        // Mode 4 and unlisted values multiply; here Clamp limits the new sample rather than alpha.
        default: return alt * (b.Clamp ? std::clamp(neu, 0.0f, 1.0f) : neu);
    }
}

std::pair<JpegXlEbenen, JpegXlEbenen> JpegXlDecoder::Mische(const JpegXlImageInfo& info, const JpegXlFrameHeader& h,
                                                            const RahmenErgebnis& r, JpegXlEbenen aus, const Slots& slots) {
    const std::int64_t W = info.Width, H = info.Height;
    const std::size_t n = static_cast<std::size_t>(W * H);
    // A frame that replaces the whole canvas in every channel is the canvas.
    const auto ersetzt = [&](std::size_t l) { return (l < h.EcBlending.size() ? h.EcBlending[l] : h.Blending).Mode == 0; };
    // Position and size alone are not enough: each plane must also hold exactly the canvas's pixel
    // count, and each extra channel must be in replace mode, by its own entry or, lacking one, by
    // the colour's.
    bool ganz = h.Blending.Mode == 0 && h.X0 == 0 && h.Y0 == 0 && r.Breite == W && r.Hoehe == H;
    for (const auto& e : aus) ganz = ganz && e.size() == n;
    for (const auto& e : r.Zusatz) ganz = ganz && e.size() == n;
    for (std::size_t l = 0; ganz && l < static_cast<std::size_t>(std::max(0, info.ExtraChannels())); ++l) ganz = ersetzt(l);
    if (ganz) {
        JpegXlEbenen zusatz;
        // An extra channel the frame did not bring is filled with zeros, so the result has as many
        // as the image declares.
        for (std::size_t l = 0; l < static_cast<std::size_t>(std::max(0, info.ExtraChannels())); ++l)
            zusatz.push_back(l < r.Zusatz.size() ? r.Zusatz[l] : std::vector<float>(n, 0.0f));
        return {std::move(aus), std::move(zusatz)};
    }
    // Limited to 0..3, the four reference slots.
    const auto quelle = static_cast<std::size_t>(std::clamp(h.Blending.Source, 0, 3));
    const std::optional<JpegXlReferenz>& ref = slots[quelle];
    // A reference saved before its colour transform holds values of another colour space, and one
    // of another size would be indexed wrongly. In both cases, and for an empty slot, blending
    // starts from zeros.
    const bool nutzbar = ref && !ref->VorFarbtransformation && ref->Breite == W && ref->Hoehe == H;
    const auto start = [&](const JpegXlEbenen* quellEbenen, std::size_t l) {
        // The slot's plane is copied, since later frames may refer to the same slot. The pointer
        // is null exactly when nutzbar is false, so testing that first keeps it from being
        // followed.
        if (nutzbar && l < quellEbenen->size() && (*quellEbenen)[l].size() == n) return (*quellEbenen)[l];
        return std::vector<float>(n, 0.0f);
    };
    JpegXlEbenen farbe, zusatz;
    for (std::size_t l = 0; l < aus.size(); ++l) farbe.push_back(start(nutzbar ? &ref->Farbe : nullptr, l));
    for (std::int32_t l = 0; l < info.ExtraChannels(); ++l) zusatz.push_back(start(nutzbar ? &ref->Zusatz : nullptr, static_cast<std::size_t>(l)));
    const auto a = static_cast<std::size_t>(std::max(0, h.Blending.AlphaChannel));
    const std::int64_t w = r.Breite, hoehe = r.Hoehe;
    for (std::int64_t y = 0; y < hoehe; ++y) {
        // Frame offsets may be negative or reach past the canvas. With X0 = -3 frame columns 0 to
        // 2 are skipped and column 3 lands in canvas column 0. Canvas pixels the frame does not
        // cover keep their starting value.
        const std::int64_t cy = h.Y0 + y;
        if (cy < 0 || cy >= H) continue;
        for (std::int64_t x = 0; x < w; ++x) {
            const std::int64_t cx = h.X0 + x;
            if (cx < 0 || cx >= W) continue;
            // fi counts in the frame, with its width w, and i in the canvas, with its width W;
            // they agree only for a frame that covers the canvas.
            const auto fi = static_cast<std::size_t>(x + w * y);
            const auto i = static_cast<std::size_t>(cx + W * cy);
            // Without such an extra channel the frame counts as opaque: alpha 1 makes mode 2 a
            // plain replacement and mode 3 a plain addition.
            const float f = a < r.Zusatz.size() ? r.Zusatz[a].at(fi) : 1.0f;
            const float g = a < zusatz.size() ? zusatz[a][i] : 1.0f;
            for (std::size_t l = 0; l < farbe.size(); ++l) farbe[l][i] = MischeWert(h.Blending, farbe[l][i], aus[l].at(fi), f);
            for (std::size_t l = 0; l < zusatz.size(); ++l) {
                const JpegXlBlendInfo& b = l < h.EcBlending.size() ? h.EcBlending[l] : h.Blending;
                // The alpha channel combines by coverage instead of being weighted by itself: 0.5
                // over 0.5 gives 0.5 · 0.5 + 0.5 = 0.75, where MischeWert would give 0.5.
                if (l == a && b.Mode == 2) zusatz[l][i] = g * (1 - f) + f;
                else zusatz[l][i] = MischeWert(b, zusatz[l][i], l < r.Zusatz.size() ? r.Zusatz[l].at(fi) : 0.0f, f);
            }
        }
    }
    return {std::move(farbe), std::move(zusatz)};
}

JpegXlDecodedImage JpegXlDecoder::Quantisiere(const JpegXlEbenen& P, const JpegXlEbenen& E, const JpegXlImageInfo& info, bool dither) {
    const std::int64_t W = info.Width, H = info.Height;
    // Samples per pixel, colour first and then the extra channels; it is also the distance between
    // two values of one channel in the output.
    const std::int64_t k = info.ColourChannels + static_cast<std::int64_t>(E.size());
    if (W * H * k > 2147483647) throw plattform::UngueltigeDaten("JPEG XL: das Bild ist unbrauchbar gross.");
    // Checked before the plane lookups, where P.size() - 1 of an empty list would wrap around.
    if (P.empty() && info.ColourChannels > 0) throw plattform::BereichsFehler("keine Farbebene", "colour");
    const double m = static_cast<double>((std::int64_t{1} << info.BitsPerSample) - 1);
    const auto ku = static_cast<std::size_t>(k);
    const auto wu = static_cast<std::size_t>(W);
    std::vector<std::int32_t> werte = plattform::GrosserVektor<std::int32_t>(static_cast<std::size_t>(W * H * k));
    const auto kurz = [&](const std::vector<float>& e) { return static_cast<std::int64_t>(e.size()) < W * H; };
    // If there are fewer planes than colour channels the last plane is repeated, so a single grey
    // plane fills red, green and blue.
    for (std::int32_t c = 0; c < info.ColourChannels; ++c)
        if (kurz(P[std::min<std::size_t>(static_cast<std::size_t>(c), P.size() - 1)]))
            throw plattform::BereichsFehler("JPEG XL: eine Ebene ist zu kurz.", "planes");
    if (std::any_of(E.begin(), E.end(), kurz)) throw plattform::BereichsFehler("JPEG XL: eine Ebene ist zu kurz.", "planes");
    for (std::int64_t y = 0; y < H; ++y) {
        std::int32_t* zeile = werte.data() + static_cast<std::size_t>(y) * wu * ku;
        for (std::int32_t c = 0; c < info.ColourChannels; ++c) {
            const float* p = P[std::min<std::size_t>(static_cast<std::size_t>(c), P.size() - 1)].data() + static_cast<std::size_t>(y) * wu;
            std::int32_t* z = zeile + c;
            if (dither && info.BitsPerSample == 8) {
                for (std::size_t x = 0; x < wu; ++x) {
                    // std::clamp returns NaN unchanged, and converting NaN to an integer is
                    // undefined, so it becomes 0 beforehand.
                    if (std::isnan(p[x])) {
                        z[x * ku] = 0;
                        continue;
                    }
                    // The threshold depends on the pixel's position alone, so the same input
                    // always gives the same pattern.
                    const double t = Bayer[static_cast<std::size_t>(y % 8)][x % 8];
                    // The two halves cancel, leaving floor(255·v + (t + 0.5) / 64). For v = 0.5
                    // that is 127.5 plus the threshold part: t up to 31 gives 127 and t from 32
                    // gives 128, half the pixels each. At v = 1 the added part stays below 1, so
                    // the result is 255.
                    const double q = std::floor(255.0 * std::clamp(static_cast<double>(p[x]), 0.0, 1.0) + 0.5 + (t + 0.5) / 64 - 0.5);
                    z[x * ku] = static_cast<std::int32_t>(std::clamp(q, 0.0, 255.0));
                }
                continue;
            }
            // Stufen3 writes three neighbouring samples per pixel, which fits only while there are
            // no extra channels. It fills all three channels at once, hence the break out of the
            // channel loop.
            if (info.ColourChannels == 3 && E.empty() && c == 0 && P.size() >= 3) {
                Stufen3(p, P[1].data() + static_cast<std::size_t>(y) * wu, P[2].data() + static_cast<std::size_t>(y) * wu, wu, m, z);
                break;
            }
            for (std::size_t x = 0; x < wu; ++x) z[x * ku] = Stufe(p[x], m);
        }
        // Extra channels are not dithered, even when the colour is.
        for (std::size_t e = 0; e < E.size(); ++e) {
            const float* p = E[e].data() + static_cast<std::size_t>(y) * wu;
            std::int32_t* z = zeile + static_cast<std::size_t>(info.ColourChannels) + e;
            // Ties round to even in the default rounding mode, unlike Stufe, which rounds them up:
            // at 1 bit a value of 0.5 becomes 0 here but 1 in a colour channel.
            for (std::size_t x = 0; x < wu; ++x)
                z[x * ku] = std::isnan(p[x]) ? 0 : static_cast<std::int32_t>(std::nearbyint(std::clamp(static_cast<double>(p[x]), 0.0, 1.0) * m));
        }
    }
    return Bild(info, static_cast<std::int32_t>(E.size()), std::move(werte));
}

}  // namespace orvane::bilder
