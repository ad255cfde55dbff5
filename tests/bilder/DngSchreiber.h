/*
 * Builds a whole DNG in memory, front to back, from one description of the image. SchreibeDng lays
 * down an 8-byte header whose offset field is still zero, then the image blocks, then the preview
 * and raw directory if the raw image has one of its own, and last IFD0, because a directory stores
 * offsets of things already written. These writes share one Puffer, whose size is also the file
 * position of the next byte. Gepackt and VerlustfreiesJpeg work apart from it and return the bytes
 * of one block. The header's offset is filled in at the very end.
 */
#pragma once

// A small DNG writer for the raw reader's tests, fixtures and benchmark: IFD0 with DNGVersion (a
// reduced-resolution preview unless it holds the raw image itself) and SubIFDs pointing to the
// CFA directory; 8 to 16 bits packed most significant bit first, or lossless JPEG (predictor 1,
// one table, two components of half the block width); strips or tiles; either byte order.
// Standard library only, so that the fixture script can build it as a program of its own.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace orvane::bilder::test {

// Proben must hold Breite x Hoehe values, since SchreibeDng indexes it without a check, and each
// value must fit in Bits. KachelBreite and KachelHoehe count only with Kacheln set,
// ZeilenJeStreifen only without it.
struct DngEntwurf {
    std::int32_t Breite = 0;
    std::int32_t Hoehe = 0;
    std::int32_t Bits = 16;
    bool BigEndian = false;
    bool Kacheln = false;
    std::int32_t KachelBreite = 16;
    std::int32_t KachelHoehe = 16;
    std::int32_t ZeilenJeStreifen = 0;  // 0: one strip
    bool Verlustfrei = false;           // lossless JPEG blocks (compression 7)
    bool RohInIfd0 = false;
    bool MitDngVersion = true;
    std::vector<std::uint16_t> Proben;  // Breite x Hoehe, raster order
    std::array<int, 4> Muster{0, 1, 1, 2};
    std::int64_t Schwarz = -1;  // absent when negative
    std::int64_t Weiss = -1;
    std::vector<double> Neutral;  // AsShotNeutral as rationals
    std::vector<double> Matrix;   // ColorMatrix1 as signed rationals
    std::string Modell = "Steuerhof Pruefsensor";
    std::int64_t Kompression = -1;  // overrides the tag value when not negative
};

namespace dngschreiber {

// One directory entry. Typ decides which list is read: Roh for types 1, 2 and 7, Werte for the
// rest; the other list is ignored.
struct Feld {
    std::uint16_t Tag;
    std::uint16_t Typ;
    std::vector<std::uint64_t> Werte;  // integers, or numerator/denominator pairs for rationals
    std::vector<std::uint8_t> Roh;     // bytes for BYTE, ASCII, UNDEFINED
};

class Puffer {
public:
    explicit Puffer(bool be) : be_(be) {}
    std::vector<std::uint8_t> Daten;
    // Appends the low n bytes of v in the file's byte order: 0x0102 in 2 bytes gives 01 02
    // big-endian and 02 01 little-endian.
    void Zahl(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) Daten.push_back(static_cast<std::uint8_t>(v >> (8 * (be_ ? n - 1 - i : i))));
    }
    void Setze(std::size_t pos, std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) Daten[pos + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * (be_ ? n - 1 - i : i)));
    }
    // TIFF wants directories and out-of-line values on even offsets; one zero byte is enough to
    // get there.
    void Ausrichten() {
        if (Daten.size() % 2) Daten.push_back(0);
    }

private:
    bool be_;
};

inline int Groesse(std::uint16_t typ) { return typ == 3 ? 2 : typ == 4 ? 4 : typ == 5 || typ == 10 ? 8 : 1; }

// Writes one classic IFD with its out-of-line values behind it; returns its offset.
inline std::uint32_t Ifd(Puffer& p, std::vector<Feld> felder) {
    // TIFF requires ascending tags, and sorting here lets callers pass the entries in any order.
    // It must happen before the loop below, which keeps pointers to the elements of felder.
    std::sort(felder.begin(), felder.end(), [](const Feld& a, const Feld& b) { return a.Tag < b.Tag; });
    p.Ausrichten();
    const auto start = static_cast<std::uint32_t>(p.Daten.size());
    p.Zahl(felder.size(), 2);
    std::vector<std::pair<std::size_t, const Feld*>> spaeter;
    for (const Feld& f : felder) {
        const bool roh = f.Typ == 1 || f.Typ == 2 || f.Typ == 7;
        const std::size_t anzahl = roh ? f.Roh.size() : (f.Typ == 5 || f.Typ == 10 ? f.Werte.size() / 2 : f.Werte.size());
        p.Zahl(f.Tag, 2);
        p.Zahl(f.Typ, 2);
        p.Zahl(anzahl, 4);
        const std::size_t feld = p.Daten.size();
        p.Zahl(0, 4);
        // Up to 4 bytes live in the entry itself: two 2-byte values fit, while three 4-byte
        // offsets need 12 bytes and go behind the directory.
        if (anzahl * static_cast<std::size_t>(Groesse(f.Typ)) <= 4) {
            if (roh) {
                for (std::size_t i = 0; i < f.Roh.size(); ++i) p.Daten[feld + i] = f.Roh[i];
            } else {
                const int n = Groesse(f.Typ);
                for (std::size_t i = 0; i < f.Werte.size(); ++i) p.Setze(feld + i * static_cast<std::size_t>(n), f.Werte[i], n);
            }
        } else {
            spaeter.emplace_back(feld, &f);
        }
    }
    // No further directory in the chain. This word must directly follow the entries, which is why
    // the long values wait until after it.
    p.Zahl(0, 4);
    for (const auto& [feld, f] : spaeter) {
        p.Ausrichten();
        p.Setze(feld, p.Daten.size(), 4);
        if (f->Typ == 1 || f->Typ == 2 || f->Typ == 7) p.Daten.insert(p.Daten.end(), f->Roh.begin(), f->Roh.end());
        else
            for (const std::uint64_t v : f->Werte) p.Zahl(v, f->Typ == 5 || f->Typ == 10 ? 4 : Groesse(f->Typ));
    }
    return start;
}

// Bits most significant first, each row starting on a byte boundary.
inline std::vector<std::uint8_t> Gepackt(const std::vector<std::uint16_t>& werte, std::int64_t breite, int bits, bool be) {
    std::vector<std::uint8_t> aus;
    const std::size_t zeilen = werte.size() / static_cast<std::size_t>(breite);
    for (std::size_t z = 0; z < zeilen; ++z) {
        std::uint64_t akku = 0;
        int n = 0;
        for (std::int64_t x = 0; x < breite; ++x) {
            const std::uint16_t v = werte[z * static_cast<std::size_t>(breite) + static_cast<std::size_t>(x)];
            if (bits == 16) {
                aus.push_back(static_cast<std::uint8_t>(be ? v >> 8 : v & 255));
                aus.push_back(static_cast<std::uint8_t>(be ? v & 255 : v >> 8));
                continue;
            }
            // v must have no bits above the lowest `bits`, or it would spill into the sample
            // before it. With 12 bits, 0xABC and 0xDEF come out as AB, CD, EF. Bits already
            // written are not masked off; they lie above the lowest n and are shifted out at the
            // top in time.
            akku = akku << bits | v;
            n += bits;
            while (n >= 8) {
                aus.push_back(static_cast<std::uint8_t>(akku >> (n - 8)));
                n -= 8;
            }
        }
        // Fills the row's last byte with zero bits: three 12-bit samples are 36 bits, so 4 bits
        // remain here and the row takes 5 bytes.
        if (n > 0) aus.push_back(static_cast<std::uint8_t>(akku << (8 - n)));
    }
    return aus;
}

// A lossless JPEG of the block: rows of `breite` values as `komponenten` interleaved components,
// predictor 1, every category coded in 5 bits.
inline std::vector<std::uint8_t> VerlustfreiesJpeg(const std::vector<std::uint16_t>& werte, int breite, int hoehe, int bits,
                                                   int komponenten) {
    std::vector<std::uint8_t> d{0xFF, 0xD8};
    const auto segment = [&](int marker, const std::vector<int>& inhalt) {
        d.push_back(0xFF);
        d.push_back(static_cast<std::uint8_t>(marker));
        d.push_back(static_cast<std::uint8_t>((inhalt.size() + 2) >> 8));
        d.push_back(static_cast<std::uint8_t>((inhalt.size() + 2) & 255));
        for (const int b : inhalt) d.push_back(static_cast<std::uint8_t>(b));
    };
    // The 17 stands in the place for 5-bit codes. Canonical Huffman codes count upwards from 0 and
    // the values follow as 0 to 16, so the code of category s is s itself in 5 bits.
    std::vector<int> dht{0x00, 0, 0, 0, 0, 17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int s = 0; s <= 16; ++s) dht.push_back(s);
    segment(0xC4, dht);
    const int jw = breite / komponenten;
    std::vector<int> sof{bits, hoehe >> 8, hoehe & 255, jw >> 8, jw & 255, komponenten};
    for (int c = 0; c < komponenten; ++c) {
        sof.push_back(c + 1);
        sof.push_back(0x11);
        sof.push_back(0);
    }
    segment(0xC3, sof);
    std::vector<int> sos{komponenten};
    for (int c = 0; c < komponenten; ++c) {
        sos.push_back(c + 1);
        sos.push_back(0x00);
    }
    // In a lossless scan this byte selects the predictor, here the left neighbour. The last two
    // stay 0, so samples are coded without a point transform.
    sos.push_back(1);
    sos.push_back(0);
    sos.push_back(0);
    segment(0xDA, sos);
    std::uint64_t akku = 0;
    int n = 0;
    // Appends laenge bits, highest first; wert must fit in them. A data byte 0xFF needs a 0 behind
    // it, otherwise a reader would take it for a marker.
    const auto schreibe = [&](std::uint32_t wert, int laenge) {
        akku = akku << laenge | wert;
        n += laenge;
        while (n >= 8) {
            const auto b = static_cast<std::uint8_t>(akku >> (n - 8));
            d.push_back(b);
            if (b == 0xFF) d.push_back(0);
            n -= 8;
        }
    };
    const auto wert = [&](int x, int y) { return static_cast<int>(werte[static_cast<std::size_t>(y * breite + x)]); };
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x) {
            // The left neighbour of the same component lies komponenten columns back. At the start
            // of a row the value above is used, and at the start of the block half the range, 2048
            // at 12 bits.
            const int vorher = x >= komponenten ? wert(x - komponenten, y) : y > 0 ? wert(x, y - 1) : 1 << (bits - 1);
            // Lossless JPEG reckons modulo 65536, so differences are brought into -32768 to 32767:
            // 65535 after 0 becomes -1.
            int diff = (wert(x, y) - vorher) & 0xFFFF;
            if (diff >= 32768) diff -= 65536;
            const int betrag = diff < 0 ? -diff : diff;
            int s = 0;
            while ((1 << s) <= betrag) ++s;
            schreibe(static_cast<std::uint32_t>(s), 5);
            // A positive difference is written as it is, a negative one plus 2^s - 1: with s = 3,
            // 5 gives 101 and -5 gives 010. Category 16 has a single possible difference and
            // therefore no extra bits.
            if (s > 0 && s < 16) schreibe(static_cast<std::uint32_t>(diff > 0 ? diff : diff + (1 << s) - 1), s);
        }
    if (n > 0) schreibe((1u << (8 - n)) - 1, 8 - n);
    d.push_back(0xFF);
    d.push_back(0xD9);
    return d;
}

inline Feld Kurz(std::uint16_t tag, std::vector<std::uint64_t> w) { return {tag, 3, std::move(w), {}}; }
inline Feld Lang(std::uint16_t tag, std::vector<std::uint64_t> w) { return {tag, 4, std::move(w), {}}; }
inline Feld Text(std::uint16_t tag, const std::string& s) {
    std::vector<std::uint8_t> b(s.begin(), s.end());
    b.push_back(0);
    return {tag, 2, {}, b};
}
inline Feld Bruch(std::uint16_t tag, const std::vector<double>& w, bool vorzeichen) {
    Feld f{tag, static_cast<std::uint16_t>(vorzeichen ? 10 : 5), {}, {}};
    for (const double x : w) {
        // Four decimal places, rounded half away from zero. The step through int32 keeps negative
        // values in two's complement: -0.25 becomes -2500, stored as 0xFFFFF63C over 10000.
        f.Werte.push_back(static_cast<std::uint32_t>(static_cast<std::int32_t>(x * 10000 + (x < 0 ? -0.5 : 0.5))));
        f.Werte.push_back(10000);
    }
    return f;
}

}  // namespace dngschreiber

inline std::vector<std::uint8_t> SchreibeDng(const DngEntwurf& e) {
    using namespace dngschreiber;
    Puffer p(e.BigEndian);
    p.Daten = e.BigEndian ? std::vector<std::uint8_t>{'M', 'M', 0, 42, 0, 0, 0, 0} : std::vector<std::uint8_t>{'I', 'I', 42, 0, 0, 0, 0, 0};

    // Blocks: each a rectangle of the raw image, values past the image written as 0; one after the
    // other without padding.
    const bool kacheln = e.Kacheln;
    const int bw = kacheln ? e.KachelBreite : e.Breite;
    const int bh = kacheln ? e.KachelHoehe : (e.ZeilenJeStreifen > 0 ? e.ZeilenJeStreifen : e.Hoehe);
    const int spalten = kacheln ? (e.Breite + bw - 1) / bw : 1;
    // Both counts round up: 20 columns in tiles of 16 need 2 tiles, and 10 rows in strips of 4
    // need 3 strips, with 4, 4 and 2 rows.
    const int reihen = (e.Hoehe + bh - 1) / bh;
    std::vector<std::uint64_t> offsets, laengen;
    for (int r = 0; r < reihen; ++r)
        for (int s = 0; s < spalten; ++s) {
            // A strip ends at the image; a tile keeps its full size.
            const int hoehe = kacheln ? bh : std::min(bh, e.Hoehe - r * bh);
            std::vector<std::uint16_t> block(static_cast<std::size_t>(bw) * static_cast<std::size_t>(hoehe));
            for (int y = 0; y < hoehe; ++y)
                for (int x = 0; x < bw; ++x) {
                    const int gx = s * bw + x, gy = r * bh + y;
                    if (gx < e.Breite && gy < e.Hoehe)
                        block[static_cast<std::size_t>(y * bw + x)] = e.Proben[static_cast<std::size_t>(gy * e.Breite + gx)];
                }
            // An odd block width cannot be split into two equal components, so such a block is
            // coded as one.
            const auto daten = e.Verlustfrei ? VerlustfreiesJpeg(block, bw, hoehe, e.Bits, bw % 2 == 0 ? 2 : 1)
                                             : Gepackt(block, bw, e.Bits, e.BigEndian);
            // The offset must be recorded before the insert, while the buffer's size is still the
            // start of the block.
            offsets.push_back(p.Daten.size());
            laengen.push_back(daten.size());
            p.Daten.insert(p.Daten.end(), daten.begin(), daten.end());
        }

    std::vector<Feld> roh{
        Lang(254, {0}),
        Lang(256, {static_cast<std::uint64_t>(e.Breite)}),
        Lang(257, {static_cast<std::uint64_t>(e.Hoehe)}),
        Kurz(258, {static_cast<std::uint64_t>(e.Bits)}),
        Kurz(259, {static_cast<std::uint64_t>(e.Kompression >= 0 ? e.Kompression : e.Verlustfrei ? 7 : 1)}),
        Kurz(262, {32803}),
        Kurz(277, {1}),
        Kurz(33421, {2, 2}),
        Feld{33422, 1, {}, {static_cast<std::uint8_t>(e.Muster[0]), static_cast<std::uint8_t>(e.Muster[1]),
                             static_cast<std::uint8_t>(e.Muster[2]), static_cast<std::uint8_t>(e.Muster[3])}},
    };
    if (kacheln) {
        roh.push_back(Lang(322, {static_cast<std::uint64_t>(bw)}));
        roh.push_back(Lang(323, {static_cast<std::uint64_t>(bh)}));
        roh.push_back(Lang(324, offsets));
        roh.push_back(Lang(325, laengen));
    } else {
        roh.push_back(Lang(273, offsets));
        roh.push_back(Lang(278, {static_cast<std::uint64_t>(bh)}));
        roh.push_back(Lang(279, laengen));
    }
    if (e.Schwarz >= 0) roh.push_back(Lang(50714, {static_cast<std::uint64_t>(e.Schwarz)}));
    if (e.Weiss >= 0) roh.push_back(Lang(50717, {static_cast<std::uint64_t>(e.Weiss)}));

    std::vector<Feld> ifd0{Text(271, "Steuerhof"), Text(272, "Pruefsensor"), Text(50708, e.Modell)};
    if (e.MitDngVersion) ifd0.push_back(Feld{50706, 1, {}, {1, 4, 0, 0}});
    if (!e.Neutral.empty()) ifd0.push_back(Bruch(50728, e.Neutral, false));
    if (!e.Matrix.empty()) ifd0.push_back(Bruch(50721, e.Matrix, true));
    if (e.RohInIfd0) {
        ifd0.insert(ifd0.end(), roh.begin(), roh.end());
    } else {
        // A tiny grey preview as the main image, the raw image in the sub-directory.
        p.Ausrichten();
        const auto vorschau = p.Daten.size();
        for (int i = 0; i < 4; ++i) p.Daten.push_back(128);
        // The raw directory has to be written before IFD0, since its offset is the value of tag
        // 330 there.
        const std::uint32_t sub = Ifd(p, roh);
        for (const Feld& f : std::vector<Feld>{Lang(254, {1}), Lang(256, {2}), Lang(257, {2}), Kurz(258, {8}), Kurz(259, {1}),
                                               Kurz(262, {1}), Kurz(277, {1}), Lang(273, {vorschau}), Lang(278, {2}),
                                               Lang(279, {4}), Lang(330, {sub})})
            ifd0.push_back(f);
    }
    const std::uint32_t erster = Ifd(p, ifd0);
    p.Setze(4, erster, 4);
    return p.Daten;
}

}  // namespace orvane::bilder::test
