/*
 * Computes the outlines of all glyphs for one choice of axis values. User values are normalized
 * per axis, bent by the avar maps and turned into region scalars, with which each charstring is
 * then run. The coordinates stay in the order of the font's axes throughout, because avar maps and
 * scalars are matched by position, not by tag.
 */
#include "schriften/Cff2Instancer.h"

#include <cmath>

#include "plattform/Fehler.h"
#include "schriften/Cff2CharstringInterpreter.h"
#include "schriften/Cff2Tables.h"
#include "schriften/VariableFont.h"

namespace orvane::schriften {

Cff2InstanceResult Cff2Instancer::Instantiate(const TrueTypeFont& font, const std::map<std::string, double>& werte) {
    const auto it = font.Tables.find("CFF2");
    if (it == font.Tables.end() || it->second.Offset < 0) throw plattform::UngueltigeDaten("Keine CFF2-Tabelle.");
    const std::int64_t o = it->second.Offset, n = it->second.Length;
    if (n < 0 || o + n > static_cast<std::int64_t>(font.Data.size()))
        throw plattform::UngueltigeDaten("CFF2-Tabelle jenseits der Datei.");
    const auto tabelle = font.Data.subspan(static_cast<std::size_t>(o), static_cast<std::size_t>(n));
    const auto koordinaten = NormalizeCoords(font, VariableFont::Axes(font), werte);
    const auto tabellen = Cff2Tables::Parse(tabelle);
    const auto skalare = tabellen.VarStore.ComputeScalars(koordinaten);
    Cff2InstanceResult ergebnis;
    // Every glyph gets a fresh interpreter, so stack, current point and operation count start
    // anew. Glyph order is kept, making the position in the result the glyph id.
    for (std::size_t g = 0; g < tabellen.CharStrings.size(); ++g)
        ergebnis.Glyphs.push_back(Cff2CharstringInterpreter(tabelle, tabellen, skalare).Run(static_cast<std::int32_t>(g)));
    return ergebnis;
}

std::vector<double> Cff2Instancer::NormalizeCoords(const TrueTypeFont& font, const std::vector<VariationAxis>& achsen,
                                                   const std::map<std::string, double>& werte) {
    std::vector<double> k;
    k.reserve(achsen.size());
    for (const auto& a : achsen) {
        // An axis the caller did not name stays at its default; tags unknown to the font are
        // ignored.
        const auto it = werte.find(a.Tag);
        k.push_back(VariableFont::Normalize(a, it != werte.end() ? it->second : a.Default));
    }
    ApplyAvar(font, k);
    return k;
}

void Cff2Instancer::ApplyAvar(const TrueTypeFont& font, std::vector<double>& k) {
    const auto it = font.Tables.find("avar");
    if (it == font.Tables.end() || it->second.Offset < 0) return;
    const auto l = font.Leser();
    const std::int64_t avar = it->second.Offset;
    // The 8 header bytes must be present before the axis count at offset 6 is read.
    if (!l.Passt(avar, 8)) return;
    const std::int64_t achsen = l.U16(avar + 6);
    std::int64_t p = avar + 8;
    for (std::int64_t a = 0; a < achsen && static_cast<std::size_t>(a) < k.size(); ++a) {
        // Maps have varying lengths and follow one another, so p must pass through each in turn.
        // Axes remapped before a cut keep their new values.
        if (!l.Passt(p, 2)) return;
        const std::int64_t paare = l.U16(p);
        p += 2;
        if (!l.Passt(p, 4 * paare)) return;
        std::vector<double> von, nach;
        for (std::int64_t i = 0; i < paare; ++i, p += 4) {
            // Stored as 2.14 fixed point: 16384 is 1.0.
            von.push_back(l.S16(p) / 16384.0);
            nach.push_back(l.S16(p + 2) / 16384.0);
        }
        k[static_cast<std::size_t>(a)] = PiecewiseMap(von, nach, k[static_cast<std::size_t>(a)]);
    }
}

// Interpolates linearly between neighbouring pairs; von must ascend. With von 0, 0.5, 1 and nach
// 0, 0.25, 1, the value 0.75 gives 0.25 + 0.25 / 0.5 * 0.75 = 0.625. Below the first pair the
// value is returned unchanged, above the last one it becomes the last target.
double Cff2Instancer::PiecewiseMap(const std::vector<double>& von, const std::vector<double>& nach, double v) {
    if (von.empty()) return v;
    for (std::size_t i = 0; i < von.size(); ++i) {
        // Also catches a value that meets a pair up to rounding noise, before the division below
        // is reached.
        if (std::abs(v - von[i]) < 1e-9) return nach[i];
        if (von[i] > v) {
            if (i == 0) return v;
            return nach[i - 1] + (v - von[i - 1]) / (von[i] - von[i - 1]) * (nach[i] - nach[i - 1]);
        }
    }
    return nach.back();
}

}  // namespace orvane::schriften
