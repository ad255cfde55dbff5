/*
 * Parses three tag layouts into one IccMultiLut and evaluates it. Parse picks the reader by
 * signature: Lut walks both "mft" layouts with one running position, LutAtoB follows the offsets
 * in its header. Both check counts and sizes while reading, and the pointer form of Evaluate
 * relies on that, indexing curves, grid and CLUT without checks of its own. A colour runs through
 * input matrix, A curves, CLUT, M curves, matrix and B curves; absent optional steps are skipped.
 */
#include "bilder/farbe/IccMultiLut.h"

#include <cmath>
#include <string>

#include "bilder/farbe/IccLesen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::farbe {

namespace {

using plattform::UngueltigeDaten;

std::string Pfeil(int i, int o) { return std::to_string(i) + "\u2192" + std::to_string(o); }

// "mft1" (entry size 1) and "mft2" (entry size 2).
IccMultiLut Lut(const IccTagLeser& tag, int groesse) {
    // 52 bytes include the two entry counts of mft2. The mft1 tables start at 48 already, but they
    // take at least 514 bytes, so no complete tag is turned away.
    if (tag.Laenge() < 52) throw UngueltigeDaten("lut: der Tag ist zu kurz fuer den Kopf.");
    const int i = tag.U8(8);
    const int o = tag.U8(9);
    const int g = tag.U8(10);
    // Fifteen channels is what the fixed arrays in Evaluate hold, and an axis needs two points to
    // form a cell.
    if (i < 1 || i > IccMultiLut::HoechstensKanaele || o < 1 || o > IccMultiLut::HoechstensKanaele || g < 2)
        throw UngueltigeDaten("lut: unbrauchbare Kanal-/Gitterangaben (" + Pfeil(i, o) + ", Gitter " +
                              std::to_string(g) + ").");
    IccMultiLut lut{.InputChannels = i, .OutputChannels = o, .GridPoints = std::vector<int>(static_cast<std::size_t>(i), g)};
    if (i == 3) {
        std::array<double, 9> m{};
        for (int k = 0; k < 9; ++k) m[static_cast<std::size_t>(k)] = tag.S15Fixed16(12 + 4 * k);
        if (m != std::array<double, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}) lut.InputMatrix = m;
    }
    const double voll = groesse == 1 ? 255.0 : 65535.0;
    std::int64_t n = 256, k = 256, pos = 48;
    if (groesse == 2) {
        n = tag.U16(48);
        k = tag.U16(50);
        pos = 52;
    }
    // Tested after each factor, so the product stays far from overflow. With 33 points, four
    // inputs give 1,185,921 and pass; a fifth gives 39,135,393 and is refused.
    std::int64_t gitter = 1;
    for (int j = 0; j < i; ++j) {
        gitter *= g;
        if (gitter > IccMultiLut::HoechstensGitter) throw UngueltigeDaten("lut: das Gitter ist unbrauchbar gross.");
    }
    // One test covers the table reads below and comes before their allocations. An mft2 tag of 3
    // to 3 channels with 33 grid points and 256-entry curves needs 52 + 2 * (768 + 3 * (35937 +
    // 256)) = 218,746 bytes.
    if (static_cast<std::uint64_t>(pos + groesse * (i * n + o * (gitter + k))) > tag.Laenge())
        throw UngueltigeDaten("lut: die Tabellen reichen ueber den Tag hinaus.");
    auto wert = [&](std::int64_t p) { return groesse == 1 ? tag.U8(p) : tag.U16(p); };
    // Advances the captured pos, so the calls below must keep the stored order: input curves,
    // CLUT, output curves.
    auto kurven = [&](int anzahl, std::int64_t eintraege) {
        std::vector<IccToneCurve> liste;
        std::vector<std::uint16_t> tabelle(static_cast<std::size_t>(eintraege));
        for (int c = 0; c < anzahl; ++c) {
            // Eight-bit entries are widened to 16 bits: 128 becomes 128 / 255 * 65535 = 32896.
            // Sixteen-bit entries come out unchanged.
            for (std::int64_t e = 0; e < eintraege; ++e, pos += groesse)
                tabelle[static_cast<std::size_t>(e)] = static_cast<std::uint16_t>(std::lround(wert(pos) / voll * 65535.0));
            liste.push_back(IccToneCurve::FromTable(tabelle));
        }
        return liste;
    };
    lut.ACurves = kurven(i, n);
    lut.Clut.resize(static_cast<std::size_t>(gitter * o));
    for (auto& v : lut.Clut) {
        v = wert(pos) / voll;
        pos += groesse;
    }
    // The output curves go into MCurves; Matrix and BCurves stay empty, so Evaluate ends with
    // these.
    lut.MCurves = kurven(o, k);
    return lut;
}

// Curves of an "mAB " tag, one after another from `offset`, each starting on a 4-byte boundary.
std::vector<IccToneCurve> Kurven(const IccTagLeser& tag, std::int64_t offset, int anzahl) {
    std::vector<IccToneCurve> liste;
    std::int64_t pos = offset;
    for (int c = 0; c < anzahl; ++c) {
        if (!tag.Passt(pos, 8)) throw UngueltigeDaten("mAB: eine Kurve reicht ueber den Tag hinaus.");
        const auto typ = tag.Ascii(pos, 4);
        std::int64_t laenge = 0;
        if (typ == "curv") {
            // Twelve bytes of head, then two per entry. The count is widened first, since doubling
            // it in 32 bits could wrap.
            laenge = 12 + 2 * std::int64_t{tag.U32(pos + 8)};
        } else if (typ == "para") {
            const int funktion = tag.U16(pos + 8);
            const int zahl = IccParameterZahl(funktion);
            if (zahl == 0) throw UngueltigeDaten("mAB: unbekannter para-Funktionstyp " + std::to_string(funktion) + ".");
            laenge = 12 + 4 * zahl;
        } else {
            throw UngueltigeDaten("mAB: unbekannter Kurventyp '" + typ + "'.");
        }
        if (!tag.Passt(pos, laenge)) throw UngueltigeDaten("mAB: eine Kurve reicht ueber den Tag hinaus.");
        liste.push_back(IccToneCurve::Parse(tag.Bytes(pos, laenge)));
        // Rounds up to a multiple of four: a "curv" with one entry takes 14 bytes, and the next
        // curve starts 16 after it.
        pos += (laenge + 3) / 4 * 4;
    }
    return liste;
}

// Needs the channel counts set and GridPoints empty, as it appends one size per input. The head
// holds the grid sizes from byte 0, the precision at 16 and the data from 20; axes may differ in
// size.
void Clut(const IccTagLeser& tag, std::int64_t offset, IccMultiLut& lut) {
    if (!tag.Passt(offset, 20)) throw UngueltigeDaten("mAB: der CLUT-Kopf reicht ueber den Tag hinaus.");
    std::int64_t gitter = 1;
    for (int j = 0; j < lut.InputChannels; ++j) {
        const int g = tag.U8(offset + j);
        if (g < 2) throw UngueltigeDaten("mAB: eine Gitterdimension ist kleiner als 2.");
        gitter *= g;
        if (gitter > IccMultiLut::HoechstensGitter) throw UngueltigeDaten("mAB: das Gitter ist unbrauchbar gross.");
        lut.GridPoints.push_back(g);
    }
    const int praezision = tag.U8(offset + 16);
    if (praezision != 1 && praezision != 2)
        throw UngueltigeDaten("mAB: unbrauchbare CLUT-Praezision " + std::to_string(praezision) + ".");
    const std::int64_t anzahl = gitter * lut.OutputChannels;
    // Checked before the resize, so a short tag cannot cause a large allocation.
    if (!tag.Passt(offset + 20, anzahl * praezision))
        throw UngueltigeDaten("mAB: die CLUT-Daten reichen ueber den Tag hinaus.");
    lut.Clut.resize(static_cast<std::size_t>(anzahl));
    std::int64_t pos = offset + 20;
    for (auto& v : lut.Clut) {
        v = praezision == 1 ? tag.U8(pos) / 255.0 : tag.U16(pos) / 65535.0;
        pos += praezision;
    }
}

IccMultiLut LutAtoB(const IccTagLeser& tag) {
    if (tag.Laenge() < 32) throw UngueltigeDaten("mAB: der Tag ist zu kurz fuer den Kopf.");
    const int i = tag.U8(8);
    const int o = tag.U8(9);
    if (i < 1 || i > IccMultiLut::HoechstensKanaele || o < 1 || o > IccMultiLut::HoechstensKanaele)
        throw UngueltigeDaten("mAB: unbrauchbare Kanalangaben (" + Pfeil(i, o) + ").");
    // Offsets count from the start of the tag, and 0 means the part is absent.
    const std::int64_t b = tag.U32(12), matrix = tag.U32(16), m = tag.U32(20), clut = tag.U32(24), a = tag.U32(28);
    if (a == 0 || clut == 0) throw UngueltigeDaten("mAB: ohne A-Kurven und CLUT ist der Geraeteweg nicht abbildbar.");
    // The matrix works on three values; with fewer outputs it would read past them.
    if (matrix != 0 && o < 3) throw UngueltigeDaten("mAB: eine Matrix braucht drei Ausgabekanaele.");
    IccMultiLut lut{.InputChannels = i, .OutputChannels = o};
    lut.ACurves = Kurven(tag, a, i);
    Clut(tag, clut, lut);
    if (m != 0) lut.MCurves = Kurven(tag, m, o);
    if (matrix != 0) {
        if (!tag.Passt(matrix, 48)) throw UngueltigeDaten("mAB: die Matrix reicht ueber den Tag hinaus.");
        std::array<double, 12> e{};
        for (int k = 0; k < 12; ++k) e[static_cast<std::size_t>(k)] = tag.S15Fixed16(matrix + 4 * k);
        lut.Matrix = e;
    }
    if (b != 0) lut.BCurves = Kurven(tag, b, o);
    return lut;
}

}  // namespace

// An unknown signature throws UngueltigeDaten, which both Create functions catch and treat as
// having no usable table.
IccMultiLut IccMultiLut::Parse(std::span<const std::uint8_t> daten) {
    const IccTagLeser tag(daten);
    if (tag.Laenge() < 12) throw UngueltigeDaten("A2B: der Tag ist zu kurz fuer eine Typ-Signatur.");
    const auto typ = tag.Ascii(0, 4);
    if (typ == "mft1") return Lut(tag, 1);
    if (typ == "mft2") return Lut(tag, 2);
    if (typ == "mAB ") return LutAtoB(tag);
    throw UngueltigeDaten("A2B: unbekannter Tabellentyp '" + typ + "'.");
}

std::vector<double> IccMultiLut::Evaluate(std::span<const double> eingabe) const {
    if (static_cast<int>(eingabe.size()) != InputChannels)
        throw plattform::ArgumentFehler("Der Geraetewert braucht " + std::to_string(InputChannels) +
                                            " Kanaele, geliefert wurden " + std::to_string(eingabe.size()) + ".",
                                        "input");
    std::vector<double> ausgabe(static_cast<std::size_t>(OutputChannels));
    Evaluate(eingabe.data(), ausgabe.data());
    return ausgabe;
}

void IccMultiLut::Evaluate(const double* eingabe, double* ausgabe) const {
    std::array<double, HoechstensKanaele> v{};
    const auto ni = static_cast<std::size_t>(InputChannels);
    const auto no = static_cast<std::size_t>(OutputChannels);
    // The inputs are copied before anything is written, so eingabe and ausgabe may overlap; NaN
    // becomes 0.
    for (std::size_t j = 0; j < ni; ++j) v[j] = IccBegrenzt(eingabe[j]);
    if (InputMatrix) {
        const auto& m = *InputMatrix;
        const double x = v[0], y = v[1], z = v[2];
        for (std::size_t r = 0; r < 3; ++r) v[r] = IccBegrenzt(m[3 * r] * x + m[3 * r + 1] * y + m[3 * r + 2] * z);
    }
    for (std::size_t j = 0; j < ni; ++j) v[j] = ACurves[j].Evaluate(v[j]);

    // Multilinear interpolation over the corners of the cell; corners of weight 0 are skipped.
    std::array<std::size_t, HoechstensKanaele> zelle{}, schritt{};
    std::array<double, HoechstensKanaele> anteil{};
    std::size_t s = no;
    // Runs from the last input back, as that one varies fastest. For 3 outputs and 33 points on
    // each of 3 axes the strides are 3267, 99 and 3.
    for (std::size_t j = ni; j-- > 0;) {
        const int g = GridPoints[j];
        const double p = IccBegrenzt(v[j]) * (g - 1);
        auto c = static_cast<std::size_t>(p);
        // An input of 1 lands on the last point; taking the cell before it, with fraction 1, keeps
        // both neighbours in the grid. With 33 points p is 32 and c becomes 31.
        if (c > static_cast<std::size_t>(g - 2)) c = static_cast<std::size_t>(g - 2);
        zelle[j] = c;
        anteil[j] = p - static_cast<double>(c);
        schritt[j] = s;
        s *= static_cast<std::size_t>(g);
    }
    std::size_t basis = 0;
    for (std::size_t j = 0; j < ni; ++j) basis += zelle[j] * schritt[j];
    std::array<double, HoechstensKanaele> summe{};
    // Each bit of ecke picks the lower or upper neighbour on one axis, the first input at the
    // highest bit. With three inputs, ecke 5 is binary 101: upper on the first and third axis,
    // weight anteil[0] * (1 - anteil[1]) * anteil[2]. The corners double with each input, up to
    // 32768 for 15.
    for (std::uint32_t ecke = 0; ecke < (1u << ni); ++ecke) {
        double gewicht = 1.0;
        std::size_t index = basis;
        for (std::size_t j = 0; j < ni && gewicht != 0; ++j) {
            if (ecke & (1u << (ni - 1 - j))) {
                gewicht *= anteil[j];
                index += schritt[j];
            } else {
                gewicht *= 1.0 - anteil[j];
            }
        }
        if (gewicht == 0) continue;
        const double* eintrag = Clut.data() + index;
        for (std::size_t k = 0; k < no; ++k) summe[k] += gewicht * eintrag[k];
    }
    for (std::size_t k = 0; k < no; ++k) ausgabe[k] = summe[k];

    if (MCurves)
        for (std::size_t k = 0; k < no; ++k) ausgabe[k] = (*MCurves)[k].Evaluate(ausgabe[k]);
    if (Matrix) {
        const auto& e = *Matrix;
        // Copies, because the loop overwrites ausgabe while later rows still need the old values.
        // Results are clamped before the B curves; a fourth output and beyond pass unchanged.
        const double x = ausgabe[0], y = ausgabe[1], z = ausgabe[2];
        for (std::size_t k = 0; k < 3; ++k)
            ausgabe[k] = IccBegrenzt(e[3 * k] * x + e[3 * k + 1] * y + e[3 * k + 2] * z + e[9 + k]);
    }
    if (BCurves)
        for (std::size_t k = 0; k < no; ++k) ausgabe[k] = (*BCurves)[k].Evaluate(ausgabe[k]);
}

}  // namespace orvane::bilder::farbe
