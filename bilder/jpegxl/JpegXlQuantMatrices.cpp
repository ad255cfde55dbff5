/*
 * Turns the encodings of the quantisation tables into multipliers for three channels. ReadShared
 * hands out one common default set or reads the encodings in table order with LiesKodierung;
 * Berechne expands an encoding into weights and inverts them. SicherBerechenbar decides the
 * moment: an encoding it accepts waits for the first access through Tabellensatz, any other is
 * computed while reading. A once_flag per table lets threads share a set. Bad data ends in
 * UngueltigeDaten.
 */
#include "bilder/jpegxl/JpegXlQuantMatrices.h"

#include <cmath>

#include "bilder/jpegxl/JpegXlTabellen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

using plattform::UngueltigeDaten;

namespace {

// Indexed by table number; entry 7, {1, 4}, means 8 rows of 32 weights.
constexpr std::array<std::array<std::int32_t, 2>, 17> Groessen = {{{1, 1}, {1, 1}, {1, 1}, {1, 1}, {2, 2}, {4, 4}, {1, 2},
                                                                   {1, 4}, {2, 4}, {1, 1}, {1, 1}, {8, 8}, {4, 8}, {16, 16},
                                                                   {8, 16}, {32, 32}, {16, 32}}};

std::vector<float> AlsFloat(const std::vector<double>& v) { return {v.begin(), v.end()}; }

}  // namespace

std::array<std::int32_t, 2> JpegXlQuantMatrices::Groesse(std::int32_t q) {
    if (q < 0 || q >= Tabellen) throw plattform::BereichsFehler("JPEG XL: keine solche Quantisierungstabelle.", "table");
    return Groessen[static_cast<std::size_t>(q)];
}

// A factor other than 1 marks weights that are later inverted, so values near zero are refused,
// judged before scaling. With factor 1 zero passes, as relative band steps may be 0.
std::vector<float> JpegXlQuantMatrices::LiesF16(JpegXlBitReader& r, std::int32_t n, float faktor) {
    std::vector<float> v(static_cast<std::size_t>(n));
    for (float& x : v) {
        x = r.ReadF16();
        if (faktor != 1 && std::fabs(x) < 1e-8f) throw UngueltigeDaten("JPEG XL: ein Tabellengewicht ist zu klein.");
        x *= faktor;
    }
    return v;
}

std::array<std::vector<float>, 3> JpegXlQuantMatrices::LiesBaender(JpegXlBitReader& r) {
    // One count from 1 to 16 holds for all three channels.
    const std::int32_t n = static_cast<std::int32_t>(r.Read(4)) + 1;
    std::array<std::vector<float>, 3> b;
    for (auto& kanal : b) {
        kanal = LiesF16(r, n, 1);
        // Written as a negated comparison so that NaN is refused as well.
        if (!(kanal[0] >= 1e-8f)) throw UngueltigeDaten("JPEG XL: das erste Abstandsband ist zu klein.");
        // Only the first band is an absolute weight and gets scaled; the others are steps relative
        // to the band before.
        kanal[0] *= 64;
    }
    return b;
}

std::vector<float> JpegXlQuantMatrices::Bandwerte(const std::vector<float>& b) {
    std::vector<float> v(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        // The divisor 1 - b[i] is at least 1, because this branch sees only steps of zero or less.
        // Bands 100, 0.5, -0.5 become 100, 150, 100.
        v[i] = i == 0 ? b[0] : (b[i] > 0 ? v[i - 1] * (1 + b[i]) : v[i - 1] / (1 - b[i]));
        if (!(v[i] >= 1e-8f)) throw UngueltigeDaten("JPEG XL: ein Abstandsband ist zu klein.");
    }
    return v;
}

// Interpolates geometrically between neighbouring bands, which is why they must be positive.
// Halfway between 100 and 25 the result is 100 * 0.25^0.5 = 50.
float JpegXlQuantMatrices::Interpolate(const std::vector<float>& v, float pos, float max) {
    const std::size_t n = v.size();
    // Must come before the clamp, whose upper bound would be -1 for a single value.
    if (n == 1) return v[0];
    const float s = pos * static_cast<float>(n - 1) / max;
    // Stopping at n - 2 keeps i + 1 inside v; at pos = max the exponent becomes 1 and yields the
    // last band.
    const std::int64_t i = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor(s)), 0, static_cast<std::int64_t>(n) - 2);
    const float a = v[static_cast<std::size_t>(i)], b = v[static_cast<std::size_t>(i) + 1];
    return a * std::pow(b / a, s - static_cast<float>(i));
}

// Weights depend on the distance from the top left corner, with each axis scaled to 0..1. R and C
// must be at least 2, or the scaling divides by zero. The maximum lies just above the square root
// of 2, the distance of the opposite corner.
std::vector<float> JpegXlQuantMatrices::Gewichte(std::int32_t R, std::int32_t C, const std::vector<float>& baender) {
    const std::vector<float> v = Bandwerte(baender);
    std::vector<float> w(static_cast<std::size_t>(R * C));
    for (std::int32_t i = 0; i < R; ++i)
        for (std::int32_t j = 0; j < C; ++j) {
            const float dy = static_cast<float>(i) / static_cast<float>(R - 1), dx = static_cast<float>(j) / static_cast<float>(C - 1);
            w[static_cast<std::size_t>(i * C + j)] = Interpolate(v, std::sqrt(dy * dy + dx * dx), 1.4142145f);
        }
    return w;
}

JpegXlQuantMatrices::Kodierung JpegXlQuantMatrices::Vorgabe(std::int32_t q) {
    // Called only for its range check, which has to precede the table access below.
    Groesse(q);
    const jpegxl_tabellen::QuantVorgabe& t = jpegxl_tabellen::QuantVorgaben[static_cast<std::size_t>(q)];
    Kodierung k;
    k.Modus = t.Modus;
    for (std::size_t c = 0; c < 3; ++c) {
        k.Parameter[c] = AlsFloat(t.Parameter[c]);
        k.Baender[c] = AlsFloat(t.Baender[c]);
        k.Baender2[c] = AlsFloat(t.Baender2[c]);
        k.Multiplikatoren[c] = AlsFloat(t.Multiplikatoren[c]);
    }
    return k;
}

JpegXlQuantMatrices::Kodierung JpegXlQuantMatrices::LiesKodierung(JpegXlBitReader& r, std::int32_t q, const RohLeser& roh) {
    const auto [zeilen, spalten] = Groesse(q);
    const std::int32_t modus = static_cast<std::int32_t>(r.Read(3));
    if (modus == 0) return Vorgabe(q);
    // Berechne fills modes 1 to 5 with fixed 8x8 index patterns, so a larger table cannot use
    // them.
    if (modus >= 1 && modus <= 5 && (zeilen != 1 || spalten != 1))
        throw UngueltigeDaten("JPEG XL: diese Tabellenform passt nur zu 8x8-Bloecken.");
    Kodierung k;
    k.Modus = modus;
    switch (modus) {
        case 1:
            for (auto& p : k.Parameter) p = LiesF16(r, 3, 64);
            break;
        case 2:
            for (auto& p : k.Parameter) p = LiesF16(r, 6, 64);
            break;
        case 3:
            for (auto& m : k.Multiplikatoren) m = LiesF16(r, 2, 1);
            k.Baender = LiesBaender(r);
            break;
        case 4:
            for (auto& m : k.Multiplikatoren) m = LiesF16(r, 1, 1);
            k.Baender = LiesBaender(r);
            break;
        case 5:
            for (auto& p : k.Parameter) {
                p = LiesF16(r, 6, 64);
                // The last three values are relative band steps and stay unscaled. Appended to the
                // six weights, they form the nine parameters that Berechne expects.
                const std::vector<float> rest = LiesF16(r, 3, 1);
                p.insert(p.end(), rest.begin(), rest.end());
            }
            k.Baender = LiesBaender(r);
            k.Baender2 = LiesBaender(r);
            break;
        case 6:
            k.Baender = LiesBaender(r);
            break;
        default: {
            k.RohNenner = r.ReadF16();
            if (!(k.RohNenner >= 1e-8f)) throw UngueltigeDaten("JPEG XL: der Nenner einer Rohtabelle ist zu klein.");
            if (!roh) throw UngueltigeDaten("JPEG XL: eine Rohtabelle ist hier nicht lesbar.");
            // The callback is invoked after the denominator has been read. Its result is checked
            // for length and for values below 1, because Berechne indexes every sample and divides
            // by it.
            k.Roh = roh(8 * zeilen, 8 * spalten, q, k.RohNenner);
            for (const auto& kanal : k.Roh) {
                if (kanal.size() < static_cast<std::size_t>(64 * zeilen * spalten))
                    throw UngueltigeDaten("JPEG XL: eine Rohtabelle ist zu kurz.");
                for (std::int32_t v : kanal)
                    if (v < 1) throw UngueltigeDaten("JPEG XL: eine Rohtabelle enthaelt einen Wert <= 0.");
            }
        }
    }
    return k;
}

std::array<std::vector<float>, 3> JpegXlQuantMatrices::Berechne(const Kodierung& k, std::int32_t q) {
    const auto [zeilen, spalten] = Groesse(q);
    const std::int32_t R = 8 * zeilen, C = 8 * spalten;
    std::array<std::vector<float>, 3> aus;
    // Berechne is public and accepts any Kodierung, so the parameter counts are tested before
    // indexing.
    const auto mindestens = [](const std::vector<float>& v, std::size_t n) {
        if (v.size() < n) throw UngueltigeDaten("JPEG XL: eine Quantisierungstabelle ist unvollstaendig.");
    };
    for (std::size_t c = 0; c < 3; ++c) {
        // Every weight has to be assigned below: one left at 0 would become infinite when inverted
        // and the table would be refused.
        std::vector<float> w(static_cast<std::size_t>(R * C));
        const std::vector<float>& p = k.Parameter[c];
        switch (k.Modus) {
            case 1:
                mindestens(p, 3);
                std::fill(w.begin(), w.end(), p[0]);
                w[1] = w[8] = p[1];
                w[9] = p[2];
                break;
            case 2:
                mindestens(p, 6);
                w[0] = 1;
                w[1] = w[8] = p[0];
                w[9] = p[1];
                // Fills square rings around the top left 2x2 corner, which is already set. x = 3,
                // y = 3 takes p[3]; x = 5, y = 1 takes p[4]; x = 5, y = 5 takes p[5].
                for (std::int32_t y = 0; y < 8; ++y)
                    for (std::int32_t x = 0; x < 8; ++x) {
                        if (y < 2 && x < 2) continue;
                        float v;
                        if (y < 4 && x < 4) v = (y < 2 || x < 2) ? p[2] : p[3];
                        else v = (y < 4 || x < 4) ? p[4] : p[5];
                        w[static_cast<std::size_t>(y * 8 + x)] = v;
                    }
                break;
            case 3: {
                mindestens(k.Multiplikatoren[c], 2);
                const std::vector<float> g = Gewichte(4, 4, k.Baender[c]);
                for (std::int32_t i = 0; i < 8; ++i)
                    for (std::int32_t j = 0; j < 8; ++j) w[static_cast<std::size_t>(i * 8 + j)] = g[static_cast<std::size_t>((i / 2) * 4 + j / 2)];
                // The top left square shares g[0], and the multipliers set its other three entries
                // apart from w[0].
                w[1] /= k.Multiplikatoren[c][0];
                w[8] /= k.Multiplikatoren[c][0];
                w[9] /= k.Multiplikatoren[c][1];
                break;
            }
            case 4: {
                mindestens(k.Multiplikatoren[c], 1);
                const std::vector<float> g = Gewichte(4, 8, k.Baender[c]);
                for (std::int32_t i = 0; i < 8; ++i)
                    for (std::int32_t j = 0; j < 8; ++j) w[static_cast<std::size_t>(i * 8 + j)] = g[static_cast<std::size_t>((i / 2) * 8 + j)];
                // Only rows are doubled here, so w[8] is the one repeat of g[0].
                w[8] /= k.Multiplikatoren[c][0];
                break;
            }
            case 5: {
                mindestens(p, 9);
                std::vector<float> f(4);
                f[0] = p[5];
                // The same recurrence as in Bandwerte, started from p[5].
                for (std::size_t i = 1; i < 4; ++i) {
                    const float b = p[5 + i];
                    f[i] = b > 0 ? f[i - 1] * (1 + b) : f[i - 1] / (1 - b);
                }
                for (float v : f)
                    if (!(v >= 1e-8f)) throw UngueltigeDaten("JPEG XL: ein AFV-Band ist zu klein.");
                // Three sub-tables are interleaved in the 8x8 block: even rows hold one 4x4 part
                // in the even columns and another in the odd ones, odd rows hold the 4x8 part.
                // w[8] and w[1] are the first entries of the latter two, which is why their loops
                // skip x = 0, y = 0.
                w[0] = 1;
                w[8] = p[0];
                w[1] = p[1];
                w[16] = p[2];
                w[2] = p[3];
                w[18] = p[4];
                for (std::int32_t y = 0; y < 4; ++y)
                    for (std::int32_t x = 0; x < 4; ++x) {
                        if (x < 2 && y < 2) continue;
                        const float pos = static_cast<float>(jpegxl_tabellen::AfvFrequenzen[static_cast<std::size_t>(4 * y + x)]) - 0.8517779f;
                        w[static_cast<std::size_t>(16 * y + 2 * x)] = Interpolate(f, pos, 12.1198845f);
                    }
                const std::vector<float> g48 = Gewichte(4, 8, k.Baender[c]);
                for (std::int32_t y = 0; y < 4; ++y)
                    for (std::int32_t x = 0; x < 8; ++x)
                        if (x != 0 || y != 0) w[static_cast<std::size_t>(16 * y + 8 + x)] = g48[static_cast<std::size_t>(8 * y + x)];
                const std::vector<float> g44 = Gewichte(4, 4, k.Baender2[c]);
                for (std::int32_t y = 0; y < 4; ++y)
                    for (std::int32_t x = 0; x < 4; ++x)
                        if (x != 0 || y != 0) w[static_cast<std::size_t>(16 * y + 2 * x + 1)] = g44[static_cast<std::size_t>(4 * y + x)];
                break;
            }
            case 7: {
                const std::vector<std::int32_t>& roh = k.Roh[c];
                if (roh.size() < w.size()) throw UngueltigeDaten("JPEG XL: eine Rohtabelle ist zu kurz.");
                for (std::int32_t i = 0; i < R; ++i)
                    for (std::int32_t j = 0; j < C; ++j) {
                        // Square tables are read row by row, others column by column: for i = 1, j
                        // = 2 the index is 10 with 8x8 samples but 17 with 8x16.
                        const std::size_t idx = static_cast<std::size_t>(R == C ? j + i * R : i + j * R);
                        // The inversion below undoes this reciprocal, so the multiplier ends up as
                        // denominator times sample.
                        w[static_cast<std::size_t>(i * C + j)] = 1.0f / (k.RohNenner * static_cast<float>(roh[idx]));
                    }
                break;
            }
            default:
                // Mode 6 lands here, as does any number without a case of its own.
                w = Gewichte(R, C, k.Baender[c]);
        }
        for (float& v : w) {
            v = 1.0f / v;
            // The negated test catches negative values and NaN; a zero weight shows up as
            // infinity.
            if (!(v >= 0) || std::isinf(v)) throw UngueltigeDaten("JPEG XL: eine Quantisierungstabelle ist ungueltig.");
        }
        aus[c] = std::move(w);
    }
    return aus;
}

bool JpegXlQuantMatrices::SicherBerechenbar(const Kodierung& k) {
    // Distance bands only: every weight lies between two neighbouring band values, so with all of
    // them in [1e-8, 1e20] no power, quotient or reciprocal leaves the normal floats.
    if (k.Modus != 6) return false;
    // A refusal by Bandwerte is not passed on but reported as false. ReadShared then runs Berechne
    // at once, which meets the same bands and throws there.
    try {
        for (const auto& b : k.Baender) {
            if (b.empty()) return false;
            for (float v : Bandwerte(b))
                if (!(v <= 1e20f)) return false;
        }
    } catch (const UngueltigeDaten&) {
        return false;
    }
    return true;
}

const JpegXlQuantMatrices::Kanaele& JpegXlQuantMatrices::Tabellensatz::operator[](std::size_t q) const {
    // at() rejects an index beyond the last table before the arrays are touched. If Berechne
    // throws, the flag stays unset and the next access tries again. The returned reference lives
    // only as long as the set.
    std::call_once(berechnet_.at(q), [&] { werte_[q] = Berechne(kodierungen_[q], static_cast<std::int32_t>(q)); });
    return werte_[q];
}

std::shared_ptr<const JpegXlQuantMatrices::Tabellensatz> JpegXlQuantMatrices::ReadShared(JpegXlBitReader& r, const RohLeser& roh) {
    const bool vorgabe = r.ReadBool();
    // The default matrices are the same in every frame of every file: computed once, then shared.
    static const std::shared_ptr<const Tabellensatz> standard = [] {
        auto d = std::make_shared<Tabellensatz>();
        for (std::int32_t q = 0; q < Tabellen; ++q) {
            d->kodierungen_[static_cast<std::size_t>(q)] = Vorgabe(q);
            (*d)[static_cast<std::size_t>(q)];
        }
        return std::shared_ptr<const Tabellensatz>(std::move(d));
    }();
    if (vorgabe) return standard;
    auto m = std::make_shared<Tabellensatz>();
    for (std::int32_t q = 0; q < Tabellen; ++q) {
        auto& k = m->kodierungen_[static_cast<std::size_t>(q)];
        k = LiesKodierung(r, q, roh);
        // The encoding has to stay in place here, because the first access still computes from it.
        if (SicherBerechenbar(k)) continue;
        (*m)[static_cast<std::size_t>(q)];
        // Clearing is possible because the access above has set the once_flag, so Berechne will
        // not run on the emptied encoding.
        k = Kodierung{};  // a raw table's samples are not needed again
    }
    return m;
}

JpegXlQuantMatrices::Matrizen JpegXlQuantMatrices::Read(JpegXlBitReader& r, const RohLeser& roh) {
    const auto satz = ReadShared(r, roh);
    Matrizen m;
    // Accessing each entry forces the computation of all tables, and the values are copied out of
    // the shared set.
    for (std::size_t q = 0; q < m.size(); ++q) m[q] = (*satz)[q];
    return m;
}

}  // namespace orvane::bilder
