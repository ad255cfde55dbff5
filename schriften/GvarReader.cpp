/*
 * Decodes the gvar table and turns a set of axis coordinates into x and y deltas for the points of
 * a glyph. The constructor loads the shared peaks and the glyph offsets once; ComputeDeltas then
 * walks a glyph's tuples, weights each with Scalar and adds its deltas to the sum.
 * ReadPointNumbers and ReadPackedDeltas advance the position passed to them, so they must be
 * called in the order in which the data is stored. Decoding work is charged to an optional counter
 * owned by the caller.
 */
#include "schriften/GvarReader.h"

#include <algorithm>

#include "plattform/Fehler.h"
#include "schriften/Iup.h"

namespace orvane::schriften {

namespace {

constexpr std::uint16_t GeteiltePunkte = 0x8000;
// Same bit as GeteiltePunkte but tested on another field: this one on a tuple's index word, the
// other on the glyph's tuple count.
constexpr std::uint16_t EigenerGipfel = 0x8000;
constexpr std::uint16_t Zwischenbereich = 0x4000;
constexpr std::uint16_t EigenePunkte = 0x2000;

}  // namespace

// The reader and the counter are kept by reference and pointer, so both must outlive this object.
GvarReader::GvarReader(const plattform::BigEndianLeser& leser, std::int64_t g, std::int32_t axisCount,
                       std::int32_t glyphCount, std::int64_t* arbeit, std::int64_t budget)
    : leser_(leser), achsen_(axisCount), arbeit_(arbeit), budget_(budget) {
    const std::int64_t geteilt = leser.U16(g + 6);
    const std::int64_t tupel = g + leser.U32(g + 8);
    Arbeite(geteilt * axisCount);
    for (std::int64_t t = 0; t < geteilt; ++t) {
        std::vector<double> gipfel;
        // Coordinates are 2.14 fixed point: a raw 8192 is 0.5.
        for (std::int32_t a = 0; a < axisCount; ++a) gipfel.push_back(leser.S16(tupel + 2 * (t * axisCount + a)) / 16384.0);
        geteilt_.push_back(std::move(gipfel));
    }
    // One offset more than there are glyphs, because a glyph's data ends where the next one's
    // begins.
    const std::int64_t n = std::min<std::int64_t>(glyphCount, leser.U16(g + 12)) + 1;
    // Short offsets are stored halved: a raw 50 means byte 100.
    const bool lang = leser.U16(g + 14) & 1;
    for (std::int64_t i = 0; i < n; ++i)
        offsets_.push_back(lang ? std::int64_t{leser.U32(g + 20 + 4 * i)} : 2 * std::int64_t{leser.U16(g + 20 + 2 * i)});
    daten_ = g + leser.U32(g + 16);
}

// Called before the matching allocation or loop, so an excessive count is refused before it costs
// anything. Without a counter there is no limit.
void GvarReader::Arbeite(std::int64_t n) const {
    if (!arbeit_) return;
    *arbeit_ += n;
    if (*arbeit_ > budget_) leser_.Wirf();
}

// Multiplies one factor per axis, each falling from 1 at the peak to 0 at the edge of the range.
// Without an explicit range it runs from 0 to the peak: peak 1.0 at coordinate 0.25 gives 0.25. An
// axis with peak 0 has no influence, and a missing coordinate counts as 0.
double GvarReader::Scalar(const std::vector<double>& koordinaten, const std::vector<double>& gipfel,
                          const std::vector<double>* start, const std::vector<double>* ende) {
    double skalar = 1.0;
    for (std::size_t i = 0; i < gipfel.size(); ++i) {
        const double p = gipfel[i];
        if (p == 0) continue;
        const double c = i < koordinaten.size() ? koordinaten[i] : 0.0;
        const double s = start ? (*start)[i] : std::min(0.0, p);
        const double e = ende ? (*ende)[i] : std::max(0.0, p);
        if (c == p) continue;
        if (c < s || c > e) return 0.0;
        if (c < p)
            skalar *= s == p ? 0.0 : (c - s) / (p - s);
        else
            skalar *= e == p ? 0.0 : (e - c) / (e - p);
    }
    return skalar;
}

std::optional<std::vector<std::int32_t>> GvarReader::ReadPointNumbers(std::int64_t& p) const {
    std::size_t anzahl = leser_.U8(p++);
    // A set high bit extends the count to 15 bits: bytes 0x81 0x02 mean 258.
    if (anzahl & 0x80) anzahl = ((anzahl & 0x7F) << 8) | leser_.U8(p++);
    // A count of 0 means every point of the glyph, which the caller must tell apart from a list.
    if (anzahl == 0) return std::nullopt;
    Arbeite(static_cast<std::int64_t>(anzahl));
    std::vector<std::int32_t> punkte;
    punkte.reserve(anzahl);
    std::int32_t summe = 0;
    while (punkte.size() < anzahl) {
        const std::uint8_t steuer = leser_.U8(p++);
        const bool woerter = steuer & 0x80;
        for (int r = (steuer & 0x7F) + 1; r > 0 && punkte.size() < anzahl; --r) {
            // Numbers are stored as differences: 3, 2, 4 yields points 3, 5, 9. At most 32767
            // steps of up to 65535 add up to 2147385345, which still fits the 32-bit sum.
            summe += woerter ? leser_.U16(p) : leser_.U8(p);
            p += woerter ? 2 : 1;
            punkte.push_back(summe);
        }
    }
    return punkte;
}

std::vector<std::int32_t> GvarReader::ReadPackedDeltas(std::int64_t& p, std::size_t anzahl) const {
    // A single control byte can stand for 64 zeros, so the size of the data does not limit the
    // work; the charge does.
    Arbeite(static_cast<std::int64_t>(anzahl));
    std::vector<std::int32_t> deltas;
    deltas.reserve(anzahl);
    while (deltas.size() < anzahl) {
        const std::uint8_t steuer = leser_.U8(p++);
        // The low 6 bits hold the run length minus one: 0x83 is four zeros without further bytes,
        // 0x41 two 16-bit values, 0x01 two signed bytes.
        for (int r = (steuer & 0x3F) + 1; r > 0 && deltas.size() < anzahl; --r) {
            if (steuer & 0x80) {
                deltas.push_back(0);
            } else if (steuer & 0x40) {
                deltas.push_back(leser_.S16(p));
                p += 2;
            } else {
                deltas.push_back(leser_.S8(p++));
            }
        }
    }
    return deltas;
}

std::pair<std::vector<double>, std::vector<double>> GvarReader::ComputeDeltas(std::int32_t g,
                                                                               const std::vector<double>& koordinaten,
                                                                               const MutableGlyph& glyph) const {
    const std::size_t n = glyph.X.size();
    std::vector<double> dx(n), dy(n);
    const auto i = static_cast<std::size_t>(g);
    // A glyph outside the table or with an empty data range does not vary and gets zero deltas.
    if (g < 0 || i + 1 >= offsets_.size() || offsets_[i] >= offsets_[i + 1]) return {dx, dy};
    const std::int64_t basis = daten_ + offsets_[i];
    const std::uint16_t tupelAnzahl = leser_.U16(basis);
    std::int64_t cursor = basis + leser_.U16(basis + 2);
    std::optional<std::vector<std::int32_t>> geteilte;
    // Shared point numbers precede the data of the first tuple, so reading them also moves the
    // cursor to where that data begins.
    if (tupelAnzahl & GeteiltePunkte) geteilte = ReadPointNumbers(cursor);
    std::int64_t kopf = basis + 4;
    const auto a = static_cast<std::size_t>(achsen_);
    for (int t = 0; t < (tupelAnzahl & 0x0FFF); ++t) {
        Arbeite(1);
        const std::int64_t groesse = leser_.U16(kopf);
        const std::uint16_t index = leser_.U16(kopf + 2);
        kopf += 4;
        // Reads one value per axis and moves the header position on. Peak, start and end must be
        // read in this order, even for a tuple that turns out to have no effect, or the next
        // header would be misread.
        auto lies = [&] {
            std::vector<double> werte(a);
            for (auto& w : werte) {
                w = leser_.S16(kopf) / 16384.0;
                kopf += 2;
            }
            return werte;
        };
        std::vector<double> gipfel;
        if (index & EigenerGipfel) {
            gipfel = lies();
        } else {
            const std::size_t k = index & 0x0FFF;
            if (k >= geteilt_.size()) leser_.Wirf();
            gipfel = geteilt_[k];
        }
        std::optional<std::vector<double>> start, ende;
        if (index & Zwischenbereich) {
            start = lies();
            ende = lies();
        }
        const double skalar = Scalar(koordinaten, gipfel, start ? &*start : nullptr, ende ? &*ende : nullptr);
        const std::int64_t gemerkt = cursor;
        if (skalar != 0) {
            // Private point numbers stand before the deltas, and all x deltas before the y deltas.
            // Without a list there is one delta for each point.
            const auto punkte = (index & EigenePunkte) ? ReadPointNumbers(cursor) : geteilte;
            const std::size_t anzahl = punkte ? punkte->size() : n;
            const auto xd = ReadPackedDeltas(cursor, anzahl);
            const auto yd = ReadPackedDeltas(cursor, anzahl);
            if (!punkte) {
                for (std::size_t k = 0; k < n; ++k) {
                    dx[k] += xd[k] * skalar;
                    dy[k] += yd[k] * skalar;
                }
            } else {
                std::vector<double> tx(n), ty(n);
                // Marks listed points separately, since a listed point with delta 0 must stay
                // fixed while an unlisted one is interpolated.
                std::vector<bool> beruehrt(n);
                for (std::size_t k = 0; k < anzahl; ++k) {
                    const std::int32_t p = (*punkte)[k];
                    // The delta of a point number beyond the glyph has already been consumed and
                    // is dropped here.
                    if (p < 0 || static_cast<std::size_t>(p) >= n) continue;
                    tx[static_cast<std::size_t>(p)] = xd[k];
                    ty[static_cast<std::size_t>(p)] = yd[k];
                    beruehrt[static_cast<std::size_t>(p)] = true;
                }
                // Interpolation works on this tuple's own deltas, so it has to happen before they
                // are scaled and mixed into the sum.
                Iup::Interpolate(glyph, tx, ty, beruehrt, VariationsdatenBeschaedigt);
                for (std::size_t k = 0; k < n; ++k) {
                    dx[k] += tx[k] * skalar;
                    dy[k] += ty[k] * skalar;
                }
            }
        }
        // Moves on by the declared size instead of by what was decoded, so skipped tuples and
        // unread trailing bytes do not shift the next one.
        cursor = gemerkt + groesse;
    }
    return {dx, dy};
}

}  // namespace orvane::schriften
