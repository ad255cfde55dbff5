/*
 * Reads a prefix code from the bit stream and expands it into a lookup table. Read takes one of
 * three routes: a fixed result for fewer than two symbols, a short list of symbols, or code
 * lengths that are themselves prefix coded. BaueTabelle serves the last route twice, first for the
 * 5-bit table that decodes the lengths, then for the root table that ReadSymbol walks. Codes that
 * are not complete are refused before a table is built from them, except for a single code-length
 * symbol.
 */
#include "bilder/jpegxl/JpegXlPrefixCode.h"

#include <algorithm>
#include <array>

#include "plattform/Fehler.h"

namespace orvane::bilder {

using plattform::UngueltigeDaten;

namespace {

constexpr int MaxLaenge = 15;

// The next code in bit-reversed order (codes are read least significant bit first).
std::uint32_t NaechsterSchluessel(std::uint32_t schluessel, int laenge) {
    // Adds one at the code's first bit, carrying toward bit 0. For length 3 the keys run 0, 4, 2,
    // 6, 1. From the all-ones key schritt drops to 0 and the key comes back unchanged.
    std::uint32_t schritt = 1u << (laenge - 1);
    while (schluessel & schritt) schritt >>= 1;
    return (schluessel & (schritt - 1)) + schritt;
}

// Fills each schritt-th slot, because the index bits above a short code belong to whatever follows
// it. ende must be a positive multiple of schritt, or the unsigned countdown would miss 0.
void Wiederhole(JpegXlHuffmanCode* tabelle, std::uint32_t schritt, std::uint32_t ende, JpegXlHuffmanCode code) {
    do {
        ende -= schritt;
        tabelle[ende] = code;
    } while (ende > 0);
}

// Width of the second-level table that starts with a code of this length: the smallest one the
// remaining codes fill.
int NaechsteTabellenBreite(const std::array<int, MaxLaenge + 1>& anzahl, int laenge, int rootBits) {
    // frei is the number of slots still open at the current width. BaueTabelle counts anzahl down
    // as it places codes, so only the remaining ones are seen. With rootBits 8, two codes of
    // length 10 and four of length 11: 4 - 2 leaves 2, doubled to 4, minus 4 is 0, so the width is
    // 3.
    int frei = 1 << (laenge - rootBits);
    while (laenge < MaxLaenge) {
        frei -= anzahl[laenge];
        if (frei <= 0) break;
        ++laenge;
        frei <<= 1;
    }
    return laenge - rootBits;
}

// Length 0 in every slot makes ReadSymbol return the symbol without consuming a bit.
JpegXlPrefixCode Einzeln(std::uint16_t symbol) {
    return JpegXlPrefixCode{std::vector<JpegXlHuffmanCode>(256, JpegXlHuffmanCode{0, symbol})};
}

// RFC 7932, 3.4: up to four symbols with implied lengths.
JpegXlPrefixCode LiesEinfachenCode(JpegXlBitReader& reader, std::uint32_t alphabet) {
    const int anzahl = static_cast<int>(reader.ReadLenient(2)) + 1;
    // Smallest width that can hold every symbol number. An alphabet of 5 needs 3 bits, so 5 to 7
    // can still be read and are refused below.
    int bits = 0;
    while ((1u << bits) < alphabet) ++bits;
    std::array<std::uint16_t, 4> s{};
    for (int i = 0; i < anzahl; ++i) {
        const std::uint32_t symbol = reader.ReadLenient(bits);
        if (symbol >= alphabet)
            throw UngueltigeDaten("JPEG XL: ein Symbol des einfachen Codes liegt ausserhalb des Alphabets.");
        s[i] = static_cast<std::uint16_t>(symbol);
    }
    for (int i = 0; i < anzahl; ++i)
        for (int j = i + 1; j < anzahl; ++j)
            if (s[i] == s[j]) throw UngueltigeDaten("JPEG XL: der einfache Code nennt ein Symbol doppelt.");
    std::vector<JpegXlHuffmanCode> eintraege;
    switch (anzahl) {
        case 1: return Einzeln(s[0]);
        case 2:
            // Symbols of equal length receive their codes in ascending order, whatever order the
            // stream names them in.
            if (s[0] > s[1]) std::swap(s[0], s[1]);
            eintraege = {{1, s[0]}, {1, s[1]}};
            break;
        case 3:
            if (s[1] > s[2]) std::swap(s[1], s[2]);
            // The list is indexed by the upcoming bits, first bit lowest: indices 0 and 2 both
            // start with a 0 bit and give s[0].
            eintraege = {{1, s[0]}, {2, s[1]}, {1, s[0]}, {2, s[2]}};
            break;
        default:
            if (reader.ReadLenient(1) == 0) {
                std::sort(s.begin(), s.end());
                // The middle two are swapped because the second code, 01, is read as index 2.
                eintraege = {{2, s[0]}, {2, s[2]}, {2, s[1]}, {2, s[3]}};
            } else {
                if (s[2] > s[3]) std::swap(s[2], s[3]);
                eintraege = {{1, s[0]}, {2, s[1]}, {1, s[0]}, {3, s[2]}, {1, s[0]}, {2, s[1]}, {1, s[0]}, {3, s[3]}};
            }
    }
    JpegXlPrefixCode code;
    code.Tabelle.resize(256);
    // The pattern has 2, 4 or 8 entries, so it fits into 256 slots a whole number of times.
    for (std::size_t i = 0; i < 256; ++i) code.Tabelle[i] = eintraege[i % eintraege.size()];
    return code;
}

}  // namespace

// A counting sort orders the symbols by length and then by number, and keys are handed out in that
// order. Lengths above MaxLaenge would index past anzahl.
std::vector<JpegXlHuffmanCode> JpegXlPrefixCode::BaueTabelle(int rootBits, const std::vector<std::uint8_t>& laengen) {
    std::array<int, MaxLaenge + 1> anzahl{};
    for (std::uint8_t l : laengen) ++anzahl[l];
    std::array<int, MaxLaenge + 2> versatz{};
    for (int l = 1; l <= MaxLaenge; ++l) versatz[l + 1] = versatz[l] + anzahl[l];
    std::vector<std::uint16_t> sortiert(static_cast<std::size_t>(versatz[MaxLaenge + 1]));
    for (std::size_t s = 0; s < laengen.size(); ++s)
        if (laengen[s] != 0) sortiert[static_cast<std::size_t>(versatz[laengen[s]]++)] = static_cast<std::uint16_t>(s);

    const std::uint32_t rootGroesse = 1u << rootBits;
    std::vector<JpegXlHuffmanCode> tabelle(rootGroesse);
    // A lone symbol costs no bits, whatever length it was given.
    if (sortiert.size() == 1) {
        std::fill(tabelle.begin(), tabelle.end(), JpegXlHuffmanCode{0, sortiert[0]});
        return tabelle;
    }
    std::size_t symbol = 0;
    std::uint32_t schluessel = 0;
    for (int l = 1; l <= rootBits; ++l)
        for (; anzahl[l] > 0; --anzahl[l]) {
            Wiederhole(tabelle.data() + schluessel, 1u << l, rootGroesse,
                       {static_cast<std::uint8_t>(l), sortiert[symbol++]});
            schluessel = NaechsterSchluessel(schluessel, l);
        }
    const std::uint32_t maske = rootGroesse - 1;
    // No masked key can equal this value, so the first long code opens a second-level table.
    std::uint32_t niedrig = 0xFFFFFFFFu;
    std::size_t start = 0;
    std::uint32_t groesse = rootGroesse;
    for (int l = rootBits + 1; l <= MaxLaenge; ++l)
        for (; anzahl[l] > 0; --anzahl[l]) {
            if ((schluessel & maske) != niedrig) {
                start = tabelle.size();
                const int breite = NaechsteTabellenBreite(anzahl, l, rootBits);
                groesse = 1u << breite;
                tabelle.resize(start + groesse);
                niedrig = schluessel & maske;
                // ReadSymbol adds Value to the root index, so the distance from this slot is
                // stored, not the absolute start. A table of width 3 at 256 reached from slot 127
                // gives {11, 129}.
                tabelle[niedrig] = {static_cast<std::uint8_t>(breite + rootBits),
                                    static_cast<std::uint16_t>(start - niedrig)};
            }
            // Within the second-level table the entry sits at the code's remaining bits.
            Wiederhole(tabelle.data() + start + (schluessel >> rootBits), 1u << (l - rootBits), groesse,
                       {static_cast<std::uint8_t>(l - rootBits), sortiert[symbol++]});
            schluessel = NaechsterSchluessel(schluessel, l);
        }
    return tabelle;
}

JpegXlPrefixCode JpegXlPrefixCode::Read(JpegXlBitReader& reader, std::uint32_t alphabet) {
    if (alphabet < 2) return Einzeln(0);
    const std::uint32_t h = reader.ReadLenient(2);
    if (h == 1) return LiesEinfachenCode(reader, alphabet);

    // RFC 7932, 3.5: the lengths of the code-length code, in this order, with a fixed code.
    static constexpr std::array<int, 18> Reihenfolge = {1, 2, 3, 4, 0, 5, 17, 6, 16, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    static constexpr std::array<std::uint8_t, 16> FestLaenge = {2, 2, 2, 3, 2, 2, 2, 4, 2, 2, 2, 3, 2, 2, 2, 4};
    static constexpr std::array<std::uint8_t, 16> FestWert = {0, 4, 3, 2, 0, 4, 3, 1, 0, 4, 3, 2, 0, 4, 3, 5};
    std::vector<std::uint8_t> laengenCode(18, 0);
    // Code space in units of 1/32: a length v takes 32 >> v, so two lengths of 1 use it up and end
    // the loop early.
    int raum = 32;
    int genutzt = 0;
    // h is 0, 2 or 3 here and gives the number of leading entries that are left out and stay 0.
    for (std::size_t i = h; i < 18 && raum > 0; ++i) {
        const std::uint32_t p = reader.PeekBits(4);
        reader.ReadLenient(FestLaenge[p]);
        const std::uint8_t v = FestWert[p];
        laengenCode[static_cast<std::size_t>(Reihenfolge[i])] = v;
        if (v != 0) {
            raum -= 32 >> v;
            ++genutzt;
        }
    }
    // One used length may leave space open, because BaueTabelle turns it into a zero-bit code.
    if (genutzt != 1 && raum != 0)
        throw UngueltigeDaten("JPEG XL: die Code-Laengen-Laengen ergeben keinen gueltigen Code.");
    const std::vector<JpegXlHuffmanCode> laengenTabelle = BaueTabelle(5, laengenCode);

    std::vector<std::uint8_t> laengen(alphabet, 0);
    std::uint32_t symbol = 0;
    // The length that code 16 repeats when no nonzero length has come before it.
    int vorige = 8;
    std::int64_t wiederholung = 0;
    int wiederholteLaenge = 0;
    // Code space in units of 2^-15. Once it is used up the loop stops, and the remaining symbols
    // keep length 0.
    std::int64_t platz = 32768;
    while (symbol < alphabet && platz > 0) {
        const JpegXlHuffmanCode e = laengenTabelle[reader.PeekBits(5)];
        reader.ReadLenient(e.Bits);
        const int l = e.Value;
        if (l < 16) {
            wiederholung = 0;
            laengen[symbol++] = static_cast<std::uint8_t>(l);
            if (l != 0) {
                vorige = l;
                platz -= 32768 >> l;
            }
            continue;
        }
        // Code 16 repeats the last nonzero length, code 17 repeats zero.
        const int extra = l == 16 ? 2 : 3;
        const int neueLaenge = l == 16 ? vorige : 0;
        if (wiederholteLaenge != neueLaenge) {
            wiederholung = 0;
            wiederholteLaenge = neueLaenge;
        }
        const std::int64_t alt = wiederholung;
        // Repeat codes in a row extend one run instead of starting another. Code 16 with extra
        // bits 3 gives 6; a second with extra bits 1 gives (6 - 2) * 4 + 1 + 3 = 20, so 14 more
        // lengths are written.
        if (wiederholung > 0) wiederholung = (wiederholung - 2) << extra;
        wiederholung += reader.ReadLenient(extra) + 3;
        const std::int64_t neu = wiederholung - alt;
        if (neu > static_cast<std::int64_t>(alphabet - symbol))
            throw UngueltigeDaten("JPEG XL: eine Wiederholung ueberschreitet das Alphabet.");
        for (std::int64_t i = 0; i < neu; ++i) laengen[symbol++] = static_cast<std::uint8_t>(wiederholteLaenge);
        if (wiederholteLaenge != 0) platz -= neu << (15 - wiederholteLaenge);
    }
    // A negative rest means too many codes and is refused too, as is a single used symbol, since
    // even length 1 fills only half the space.
    if (platz != 0) throw UngueltigeDaten("JPEG XL: die Code-Laengen ergeben keinen vollstaendigen Code.");
    return JpegXlPrefixCode{BaueTabelle(RootBits, laengen)};
}

}  // namespace orvane::bilder
