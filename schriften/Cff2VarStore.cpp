/*
 * Turns the variation store of a CFF2 table into regions and, per item variation data, the region
 * numbers it uses, then weighs those regions for a set of coordinates. Parse fills both lists
 * once; ComputeScalars only reads them and asks SupportScalar about each valid region number.
 * Offsets inside the store count from its format field, two bytes past the given offset.
 */
#include "schriften/Cff2VarStore.h"

#include <string>

#include "plattform/BigEndianLeser.h"
#include "plattform/Fehler.h"

namespace orvane::schriften {

namespace {
constexpr const char* Abgeschnitten = "CFF2: der Variationsspeicher ist abgeschnitten.";
}

Cff2VarStore Cff2VarStore::Parse(std::span<const std::uint8_t> tabelle, std::int64_t offset) {
    const plattform::BigEndianLeser l(tabelle, Abgeschnitten);
    const std::int64_t s = offset + 2;  // after the store's own length
    const auto format = l.U16(s);
    if (format != 1)
        throw plattform::UngueltigeDaten("CFF2: unbekanntes ItemVariationStore-Format " + std::to_string(format) + ".");
    const std::int64_t regionen = s + l.U32(s + 2);
    const std::int64_t datenAnzahl = l.U16(s + 6);
    Cff2VarStore store;
    const std::int64_t achsen = l.U16(regionen);
    const std::int64_t anzahl = l.U16(regionen + 2);
    std::int64_t p = regionen + 4;
    for (std::int64_t r = 0; r < anzahl; ++r) {
        Region region;
        for (std::int64_t a = 0; a < achsen; ++a, p += 6)
            region.push_back({l.S16(p) / 16384.0, l.S16(p + 2) / 16384.0, l.S16(p + 4) / 16384.0});
        store.Regions.push_back(std::move(region));
    }
    // The default is one empty list, so a store without item variation data still yields one empty
    // scalar list. Real data must replace it, or its lists would start at index 1.
    if (datenAnzahl > 0) store.RegionIndices.clear();
    for (std::int64_t d = 0; d < datenAnzahl; ++d) {
        const std::int64_t daten = s + l.U32(s + 8 + 4 * d);
        const std::int64_t n = l.U16(daten + 4);
        std::vector<std::int32_t> indizes;
        for (std::int64_t k = 0; k < n; ++k) indizes.push_back(l.U16(daten + 6 + 2 * k));
        store.RegionIndices.push_back(std::move(indizes));
    }
    return store;
}

double Cff2VarStore::SupportScalar(const Region& region, const std::vector<double>& koordinaten) {
    double skalar = 1.0;
    for (std::size_t a = 0; a < region.size(); ++a) {
        const auto [start, gipfel, ende] = region[a];
        // An axis that peaks at 0 or has an inconsistent range leaves the scalar as it is.
        if (gipfel == 0 || start > gipfel || gipfel > ende || (start < 0 && ende > 0)) continue;
        const double v = a < koordinaten.size() ? koordinaten[a] : 0.0;
        // Tested before the range: with (0, 1, 1) a coordinate of 1 counts fully instead of ending
        // at v >= ende. Past both tests neither divisor can be 0; 0.25 gives a factor of 0.25.
        if (v == gipfel) continue;
        if (v <= start || v >= ende) return 0.0;
        skalar *= v < gipfel ? (v - start) / (gipfel - start) : (ende - v) / (ende - gipfel);
    }
    return skalar;
}

std::vector<std::vector<double>> Cff2VarStore::ComputeScalars(const std::vector<double>& koordinaten) const {
    std::vector<std::vector<double>> alle;
    for (const auto& indizes : RegionIndices) {
        std::vector<double> skalare;
        // A region number past the list weighs 0 but keeps its place, so scalar k still belongs to
        // index k.
        for (const auto r : indizes)
            skalare.push_back(r >= 0 && static_cast<std::size_t>(r) < Regions.size()
                                  ? SupportScalar(Regions[static_cast<std::size_t>(r)], koordinaten)
                                  : 0.0);
        alle.push_back(std::move(skalare));
    }
    return alle;
}

}  // namespace orvane::schriften
