/*
 * Decodes a variation store from font bytes and evaluates single deltas from it. Parse reads the
 * region list first, then the data subtables through LiesDaten, then the optional index map. Delta
 * turns a variation index into one row, weighs each column with SupportScalar for that column's
 * region and sums the results. Parsing does not compare region indexes with the region list, so
 * Delta checks them, along with the subtable and row numbers, before it uses them.
 */
#include "schriften/ItemVariationStore.h"

#include <map>
#include <string>

#include "plattform/BigEndianLeser.h"
#include "schriften/TrueTypeFont.h"

namespace orvane::schriften {

// A subtable without columns counts as empty, which also keeps the division away from zero.
std::size_t ItemVariationStore::ItemVariationData::ItemCount() const {
    const std::size_t spalten = RegionIndexes ? RegionIndexes->size() : 0;
    return spalten == 0 || !Deltas ? 0 : Deltas->size() / spalten;
}

// Needs both vectors set and item below ItemCount(); Delta checks that before it calls. The span
// points into Deltas and is valid only while that vector lives.
std::span<const std::int64_t> ItemVariationStore::ItemVariationData::Row(std::size_t item) const {
    const std::size_t spalten = RegionIndexes->size();
    return std::span<const std::int64_t>(*Deltas).subspan(item * spalten, spalten);
}

namespace {

// Signed 16-bit fixed point with 14 fraction bits: 0x4000 gives 1.0, 0xC000 gives -1.0.
double F2Dot14(const plattform::BigEndianLeser& l, std::int64_t p) { return l.S16(p) / 16384.0; }

// A null budget means no shared limit, as for a single subtable; Parse passes one counter through
// all its calls.
ItemVariationStore::ItemVariationData LiesDaten(const plattform::BigEndianLeser& l, std::int64_t o,
                                                std::int64_t* budget) {
    const std::int64_t items = l.U16(o);
    const std::uint32_t wortZahl = l.U16(o + 2);
    const std::int64_t spalten = l.U16(o + 4);
    const bool lang = (wortZahl & 0x8000) != 0;
    // The first breit columns are stored wide and the rest narrow. The minimum keeps spalten -
    // breit from going negative when the count claims more wide columns than exist.
    const std::int64_t breit = std::min<std::int64_t>(wortZahl & 0x7FFF, spalten);
    const std::int64_t breiteGross = lang ? 4 : 2, breiteKlein = lang ? 2 : 1;
    // With one wide column of three and the high bit clear, a row takes 1 * 2 + 2 * 1 = 4 bytes;
    // with the high bit set it takes 8.
    const std::int64_t zeile = breit * breiteGross + (spalten - breit) * breiteKlein;
    std::vector<std::int32_t> regionen;
    regionen.reserve(static_cast<std::size_t>(spalten));
    for (std::int64_t i = 0; i < spalten; ++i) regionen.push_back(l.U16(o + 6 + 2 * i));
    const std::int64_t zeilen = o + 6 + 2 * spalten;
    // The rows must lie in the bytes before anything is sized from the counts.
    l.Pruefe(zeilen, zeile * items);
    // Charged before the reserve, so a store that exceeds the limit fails without the memory being
    // requested.
    if (budget && (*budget -= items * spalten) < 0) l.Wirf();
    std::vector<std::int64_t> deltas;
    deltas.reserve(static_cast<std::size_t>(items * spalten));
    for (std::int64_t r = 0; r < items; ++r) {
        std::int64_t p = zeilen + r * zeile;
        for (std::int64_t c = 0; c < spalten; ++c) {
            const bool gross = c < breit;
            if (lang) deltas.push_back(gross ? std::int64_t{l.S32(p)} : std::int64_t{l.S16(p)});
            else deltas.push_back(gross ? std::int64_t{l.S16(p)} : std::int64_t{l.S8(p)});
            p += gross ? breiteGross : breiteKlein;
        }
    }
    return {std::make_shared<const std::vector<std::int32_t>>(std::move(regionen)),
            std::make_shared<const std::vector<std::int64_t>>(std::move(deltas))};
}

}  // namespace

ItemVariationStore::ItemVariationData ItemVariationStore::ReadItemVariationData(std::span<const std::uint8_t> bytes,
                                                                                std::int64_t offset) {
    return LiesDaten(TrueTypeFont::Leser(bytes), offset, nullptr);
}

std::vector<std::pair<std::int32_t, std::int32_t>> ItemVariationStore::ReadDeltaSetIndexMap(
    std::span<const std::uint8_t> bytes, std::int64_t o) {
    const auto l = TrueTypeFont::Leser(bytes);
    const std::uint8_t format = l.U8(o);
    const std::uint8_t eintragsFormat = l.U8(o + 1);
    const std::int64_t anzahl = format == 0 ? std::int64_t{l.U16(o + 2)} : std::int64_t{l.U32(o + 2)};
    const std::int64_t start = o + (format == 0 ? 4 : 6);
    // Bits 4 and 5 hold the entry size less one, the low four bits the inner bit count less one.
    // Format byte 0x13 means 2-byte entries with 4 inner bits, so entry 0x0025 splits into outer 2
    // and inner 5.
    const std::int64_t groesse = ((eintragsFormat >> 4) & 3) + 1;
    const int innenBits = (eintragsFormat & 0x0F) + 1;
    l.Pruefe(start, groesse * anzahl);
    std::vector<std::pair<std::int32_t, std::int32_t>> karte;
    karte.reserve(static_cast<std::size_t>(anzahl));
    for (std::int64_t i = 0; i < anzahl; ++i) {
        std::uint32_t e = 0;
        for (std::int64_t b = 0; b < groesse; ++b) e = (e << 8) | l.U8(start + i * groesse + b);
        karte.emplace_back(static_cast<std::int32_t>(e >> innenBits),
                           static_cast<std::int32_t>(e & ((std::uint32_t{1} << innenBits) - 1)));
    }
    return karte;
}

ItemVariationStore ItemVariationStore::Parse(std::span<const std::uint8_t> bytes, std::int64_t store,
                                             std::int64_t mapOffset) {
    const auto l = TrueTypeFont::Leser(bytes);
    const std::uint16_t format = l.U16(store);
    if (format != 1)
        throw plattform::UngueltigeDaten("ItemVariationStore: unbekanntes Format " + std::to_string(format) + ".");
    ItemVariationStore s;
    const std::int64_t regionListe = store + l.U32(store + 2);
    const std::int64_t datenZahl = l.U16(store + 6);
    const std::int64_t achsen = l.U16(regionListe);
    const std::int64_t regionen = l.U16(regionListe + 2);
    // A region takes 6 bytes per axis, three F2Dot14 values; checking the whole list here bounds
    // the reserves below.
    l.Pruefe(regionListe + 4, 6 * achsen * regionen);
    s.Regions.reserve(static_cast<std::size_t>(regionen));
    for (std::int64_t r = 0; r < regionen; ++r) {
        Region region;
        region.reserve(static_cast<std::size_t>(achsen));
        for (std::int64_t a = 0; a < achsen; ++a) {
            const std::int64_t p = regionListe + 4 + 6 * (r * achsen + a);
            region.push_back({F2Dot14(l, p), F2Dot14(l, p + 2), F2Dot14(l, p + 4)});
        }
        s.Regions.push_back(std::move(region));
    }
    std::int64_t budget = static_cast<std::int64_t>(bytes.size());
    std::map<std::int64_t, ItemVariationData> gelesen;
    for (std::int64_t i = 0; i < datenZahl; ++i) {
        const std::int64_t o = store + l.U32(store + 8 + 4 * i);
        auto it = gelesen.find(o);
        // A repeated offset is charged to the budget once, and the copies share their vectors
        // through the shared pointers.
        if (it == gelesen.end()) it = gelesen.emplace(o, LiesDaten(l, o, &budget)).first;
        s.VariationData.push_back(it->second);
    }
    if (mapOffset > 0) s.DeltaSetIndexMap = ReadDeltaSetIndexMap(bytes, mapOffset);
    return s;
}

// Returns the weight of a region at the given coordinates, the product of one factor per axis. For
// the triple (0, 0.5, 1) the factor is 0.5 at 0.25, 1 at 0.5 and 0.5 again at 0.75.
double ItemVariationStore::SupportScalar(const Region& region, std::span<const double> koordinaten) {
    double skalar = 1;
    for (std::size_t i = 0; i < region.size(); ++i) {
        const auto [start, spitze, ende] = region[i];
        // An axis with peak 0, a triple out of order or a range that spans zero does not limit the
        // region and counts as factor 1.
        if (spitze == 0 || start > spitze || spitze > ende || (start < 0 && 0 < ende)) continue;
        // Axes without a given coordinate stand at 0, their default.
        const double c = i < koordinaten.size() ? koordinaten[i] : 0;
        // Must come before the range test: for (0, 1, 1) at 1 the test c >= ende would return 0
        // although the peak is reached. It also leaves both divisors below nonzero, since c then
        // lies strictly between start and ende.
        if (c == spitze) continue;
        if (c <= start || c >= ende) return 0;
        skalar *= c < spitze ? (c - start) / (spitze - start) : (ende - c) / (ende - spitze);
    }
    return skalar;
}

double ItemVariationStore::Delta(const ItemVariationStore& store, std::uint32_t varIndex,
                                 std::span<const double> koordinaten) {
    // This index is the marker for no variation.
    if (varIndex == 0xFFFFFFFFu) return 0;
    // Without a map the index itself is split: 0x00020005 is row 5 of subtable 2.
    std::int64_t aussen = varIndex >> 16, innen = varIndex & 0xFFFF;
    if (store.DeltaSetIndexMap) {
        const auto& karte = *store.DeltaSetIndexMap;
        if (karte.empty()) return 0;
        // The map is looked up with the whole index, and indexes past its end use the last entry.
        const auto& e = karte[std::min<std::size_t>(varIndex, karte.size() - 1)];
        aussen = e.first;
        innen = e.second;
    }
    if (aussen < 0 || aussen >= static_cast<std::int64_t>(store.VariationData.size())) return 0;
    const auto& daten = store.VariationData[static_cast<std::size_t>(aussen)];
    if (innen < 0 || innen >= static_cast<std::int64_t>(daten.ItemCount())) return 0;
    const auto zeile = daten.Row(static_cast<std::size_t>(innen));
    double summe = 0;
    for (std::size_t i = 0; i < zeile.size(); ++i) {
        const auto r = (*daten.RegionIndexes)[i];
        // A column whose region does not exist adds nothing; the others still count.
        if (r < 0 || r >= static_cast<std::int32_t>(store.Regions.size())) continue;
        summe += static_cast<double>(zeile[i]) * SupportScalar(store.Regions[static_cast<std::size_t>(r)], koordinaten);
    }
    return summe;
}

}  // namespace orvane::schriften
