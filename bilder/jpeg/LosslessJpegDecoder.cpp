/*
 * Decodes a lossless JPEG held in memory, Huffman or arithmetic coded, into interleaved 16-bit
 * samples. Decode walks the marker segments and gathers the frame, tables, conditioning and
 * restart interval; the first scan header ends the walk and starts one of the two scan functions.
 * Both let Ebene step through the pixels: the entropy coder yields a difference, the prediction
 * from samples already stored is added, and the sum feeds later predictions. Broken or unsupported
 * structure is reported by exceptions.
 */
#include "bilder/jpeg/LosslessJpegDecoder.h"

#include <memory>
#include <optional>
#include <string>

#include "bilder/jpeg/JpegArithmeticDecoder.h"
#include "bilder/jpeg/JpegArithmeticLosslessModel.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::jpeg {

namespace {

using plattform::ByteSicht;
using plattform::NichtUnterstuetzt;
using plattform::UngueltigeDaten;
using Frame = LosslessJpegDecoder::Frame;
using HuffmanTable = LosslessJpegDecoder::HuffmanTable;

// Big-endian, as JPEG stores its 16-bit fields. There is no length check, so callers must make
// sure that b[p + 1] exists.
std::uint32_t Be16(ByteSicht b, std::size_t p) { return std::uint32_t{b[p]} << 8 | b[p + 1]; }

// Payload layout: precision at 0, height at 1, width at 3, component count at 5, then three bytes
// per component with the id first and the sampling factors second.
Frame LiesRahmen(ByteSicht d) {
    if (d.size() < 6) throw UngueltigeDaten("Verlustfreies JPEG: der Rahmen-Kopf ist zu kurz.");
    Frame f{.Width = static_cast<std::int32_t>(Be16(d, 3)),
            .Height = static_cast<std::int32_t>(Be16(d, 1)),
            .Components = d[5],
            .Precision = d[0]};
    if (f.Components == 0 || f.Components > 4 || f.Precision < 2 || f.Precision > 16 || f.Width == 0 || f.Height == 0)
        throw UngueltigeDaten("Verlustfreies JPEG: unbrauchbarer Rahmen (" + std::to_string(f.Width) + "x" +
                              std::to_string(f.Height) + ", " + std::to_string(f.Components) + " Komponenten, " +
                              std::to_string(f.Precision) + " Bit).");
    // The cap counts samples, not bytes, and applies before Ebene allocates them. The 64-bit
    // product cannot overflow: 4 * 65535 * 65535 is about 1.7e10.
    if (std::int64_t{f.Components} * f.Width * f.Height > LosslessJpegDecoder::Groessendeckel)
        throw UngueltigeDaten("Verlustfreies JPEG: der Rahmen ueberschreitet den Groessendeckel.");
    if (d.size() < 6 + 3 * static_cast<std::size_t>(f.Components))
        throw UngueltigeDaten("Verlustfreies JPEG: die Komponentenliste ist abgeschnitten.");
    for (std::int32_t c = 0; c < f.Components; ++c) {
        // 0x11 means a factor of one in both directions. Ebene stores one sample of each component
        // per pixel and depends on this.
        if (d[7 + 3 * static_cast<std::size_t>(c)] != 0x11)
            throw NichtUnterstuetzt(
                "Verlustfreies JPEG mit Unterabtastung wird nicht unterstuetzt (bei Rohdaten kommt sie nicht vor).");
        f.Ids.push_back(d[6 + 3 * static_cast<std::size_t>(c)]);
    }
    return f;
}

// A segment may hold several tables back to back: a class and slot byte, sixteen counts, then the
// values. A later definition of a slot replaces the earlier one.
void LiesHuffman(ByteSicht d, std::array<std::optional<HuffmanTable>, 16>& tabellen) {
    std::size_t p = 0;
    while (p < d.size()) {
        const int klasse = d[p] >> 4;
        const int slot = d[p] & 15;
        if (slot > 3 || d.size() - p < 17) throw UngueltigeDaten("Verlustfreies JPEG: unbrauchbare Huffman-Tabelle.");
        std::array<int, 17> anzahl{};
        std::size_t summe = 0;
        for (int l = 1; l <= 16; ++l) summe += anzahl[static_cast<std::size_t>(l)] = d[p + static_cast<std::size_t>(l)];
        if (summe > d.size() - p - 17) throw UngueltigeDaten("Verlustfreies JPEG: die Huffman-Werte sind abgeschnitten.");
        // Other classes are not stored, but p still advances by their full length.
        if (klasse == 0) {
            HuffmanTable t;
            t.Values.assign(d.begin() + static_cast<std::ptrdiff_t>(p + 17),
                            d.begin() + static_cast<std::ptrdiff_t>(p + 17 + summe));
            std::int32_t code = 0, index = 0;
            // Codes of one length are consecutive, and the next length continues at twice the
            // following code. With two codes of length 2 and one of length 3, length 2 gets codes
            // 0..1 with ValPtr 0, and length 3 starts at (0 + 2) * 2 = 4 with ValPtr 2.
            for (std::size_t l = 1; l <= 16; ++l) {
                t.ValPtr[l] = index;
                t.MinCode[l] = code;
                // -1 marks a length without codes; a code read from the stream is at least 0, so
                // it cannot match.
                t.MaxCode[l] = anzahl[l] ? code + anzahl[l] - 1 : -1;
                code = (code + anzahl[l]) * 2;
                index += anzahl[l];
            }
            tabellen[static_cast<std::size_t>(slot)] = std::move(t);
        }
        p += 17 + summe;
    }
}

struct Bedingung {
    std::int32_t L = 0;
    std::int32_t U = 1;
};

void LiesDac(ByteSicht d, std::array<Bedingung, 16>& bedingungen) {
    for (std::size_t p = 0; p + 1 < d.size(); p += 2) {
        // Destinations above 15 carry conditioning for AC coefficients, which lossless coding does
        // not have.
        if (d[p] > 15) continue;
        const Bedingung b{.L = d[p + 1] & 15, .U = d[p + 1] >> 4};
        if (b.U < b.L) throw UngueltigeDaten("Verlustfreies arithmetisches JPEG: im DAC-Segment ist L groesser als U.");
        bedingungen[d[p] & 15u] = b;
    }
}

// Lengthens the code bit by bit until it falls into the range of its length. In the example table
// of LiesHuffman, bits 100 miss at lengths 1 and 2, then match 4 at length 3 and give Values[2 + 4
// - 4].
std::int32_t Decodiere(LosslessJpegDecoder::BitReader& leser, const HuffmanTable& t) {
    std::int32_t code = 0;
    for (std::size_t l = 1; l <= 16; ++l) {
        code = code << 1 | leser.ReadBit();
        if (t.MaxCode[l] >= code && t.MinCode[l] <= code) {
            const std::size_t index = static_cast<std::size_t>(t.ValPtr[l] + code - t.MinCode[l]);
            if (index >= t.Values.size()) throw UngueltigeDaten("Verlustfreies JPEG: Huffman-Code ausserhalb der Tabelle.");
            return t.Values[index];
        }
    }
    throw UngueltigeDaten("Verlustfreies JPEG: kein gueltiger Huffman-Code.");
}

std::int32_t Differenz(LosslessJpegDecoder::BitReader& leser, const HuffmanTable& t) {
    const std::int32_t s = Decodiere(leser, t);
    if (s == 0) return 0;
    // Class 16 has no extra bits: modulo 65536 it stands for a single difference.
    if (s == 16) return 32768;
    // Classes above 16 do not exist; reading that many bits would overflow.
    if (s > 16) throw UngueltigeDaten("Verlustfreies JPEG: unbrauchbare Differenzklasse " + std::to_string(s) + ".");
    const std::int32_t v = leser.Receive(s);
    // The lower half of the bit patterns stands for negative differences. For s = 3, bits 010 give
    // 2 - 8 + 1 = -5, while 101 stays 5.
    return v < (1 << (s - 1)) ? v - (1 << s) + 1 : v;
}

// The samples of one scan and what prediction needs of them.
class Ebene {
public:
    // Keeps a reference to the frame, which must outlive this object. pt must be below the
    // precision, or the shift count turns negative; 14 bits with pt 0 give a default prediction of
    // 8192.
    Ebene(const Frame& f, int vorhersage, int pt, std::int32_t intervall)
        : f_(f),
          vorhersage_(vorhersage),
          pt_(pt),
          intervall_(intervall),
          vorgabe_(1 << (f.Precision - pt - 1)),
          proben_(std::make_shared<std::vector<std::uint16_t>>(static_cast<std::size_t>(f.Width) * f.Height * f.Components)) {}

    // Calls `pixel(x, y, restart)` for each pixel in order; `restart` is true when the reader
    // must restart before it.
    template <class F>
    void Laufe(F&& pixel) {
        std::int64_t seit = 0;
        for (std::int32_t y = 0; y < f_.Height; ++y)
            for (std::int32_t x = 0; x < f_.Width; ++x) {
                // The first pixel is never flagged, since seit is still 0. An interval of 200
                // flags pixels 200, 400 and so on, counted from 0.
                const bool neu = intervall_ > 0 && seit == intervall_;
                if (neu) seit = 0;
                // Vorhersage reads n_, so it must be set before the callback runs.
                n_ = seit;
                pixel(x, y, neu);
                ++seit;
            }
    }

    // Works on reconstructed samples: the neighbours to the left and above must already have gone
    // through Setze, which the row order of Laufe provides.
    std::int32_t Vorhersage(std::int32_t x, std::int32_t y, std::int32_t c) const {
        if (n_ == 0) return vorgabe_;
        const auto breite = static_cast<std::size_t>(f_.Width);
        const auto k = static_cast<std::size_t>(f_.Components);
        const std::size_t hier = (static_cast<std::size_t>(y) * breite + static_cast<std::size_t>(x)) * k + static_cast<std::size_t>(c);
        const auto& s = *proben_;
        // The reads are deferred because at the picture's edge these indexes would fall before the
        // buffer.
        auto ra = [&] { return std::int32_t{s[hier - k]}; };
        auto rb = [&] { return std::int32_t{s[hier - breite * k]}; };
        // In the first line after the start or a restart, the row above is outside the interval,
        // so the left neighbour is used whatever vorhersage_ says.
        if (n_ < f_.Width && x > 0) return ra();
        if (x == 0 && y == 0) return vorgabe_;
        if (x == 0) return rb();
        if (y == 0) return ra();
        const std::int32_t a = ra(), b = rb(), cc = std::int32_t{s[hier - breite * k - k]};
        // With a = 100, b = 110 and cc = 104, cases 4 to 7 give 106, 103, 108 and 105. The
        // differences may be negative, and the shift then rounds down.
        switch (vorhersage_) {
            case 1: return a;
            case 2: return b;
            case 3: return cc;
            case 4: return a + b - cc;
            case 5: return a + ((b - cc) >> 1);
            case 6: return b + ((a - cc) >> 1);
            default: return (a + b) >> 1;
        }
    }

    // Stores the sum modulo 65536, so a difference of 32768 works in either direction: 40000 +
    // 32768 becomes 7232.
    void Setze(std::int32_t x, std::int32_t y, std::int32_t c, std::int32_t wert) {
        (*proben_)[(static_cast<std::size_t>(y) * static_cast<std::size_t>(f_.Width) + static_cast<std::size_t>(x)) *
                       static_cast<std::size_t>(f_.Components) +
                   static_cast<std::size_t>(c)] = static_cast<std::uint16_t>(static_cast<std::uint32_t>(wert) & 0xFFFF);
    }

    // Call this once and last, as it moves the buffer out. The shift by pt_ waits until here
    // because predictions use the reduced samples.
    LosslessJpegImage Bild() {
        if (pt_ > 0)
            for (auto& s : *proben_) s = static_cast<std::uint16_t>(s << pt_);
        return {.Width = f_.Width, .Height = f_.Height, .Components = f_.Components, .Precision = f_.Precision,
                .Samples = std::move(proben_)};
    }

private:
    const Frame& f_;
    int vorhersage_;
    int pt_;
    std::int32_t intervall_;
    std::int32_t vorgabe_;
    std::int64_t n_ = 0;
    std::shared_ptr<std::vector<std::uint16_t>> proben_;
};

// What the segments before the scan have defined. Sixteen slots let the four-bit selectors of a
// scan header index without a range check, although LiesHuffman fills only 0 to 3.
struct Tabellen {
    std::array<std::optional<HuffmanTable>, 16> Huffman{};
    std::array<Bedingung, 16> Bedingungen{};
    std::int32_t Intervall = 0;
};

// The scan header holds the component count, a pair of id and table selector per component, the
// predictor, one byte not used here, and pt in the low four bits. With three components the
// predictor is byte 7, pt is in byte 9, and ten bytes are needed.
LosslessJpegImage HuffmanScan(ByteSicht datei, std::size_t start, ByteSicht kopf, const Frame& f, const Tabellen& t) {
    if (kopf.empty()) throw UngueltigeDaten("Verlustfreies JPEG: der Scan-Kopf ist leer.");
    const std::size_t ns = kopf[0];
    if (ns != static_cast<std::size_t>(f.Components) || kopf.size() < 2 * ns + 4)
        throw NichtUnterstuetzt("Verlustfreies JPEG: nur ein Scan ueber ALLE Komponenten wird unterstuetzt.");
    std::vector<const HuffmanTable*> tabelle(ns);
    for (std::size_t i = 0; i < ns; ++i) {
        const std::size_t slot = kopf[2 + 2 * i] >> 4;
        if (!t.Huffman[slot]) throw UngueltigeDaten("Verlustfreies JPEG: Huffman-Tabelle " + std::to_string(slot) + " fehlt.");
        tabelle[i] = &*t.Huffman[slot];
    }
    const int vorhersage = kopf[2 * ns + 1];
    const int pt = kopf[2 * ns + 3] & 15;
    if (vorhersage < 1 || vorhersage > 7)
        throw UngueltigeDaten("Verlustfreies JPEG: unbekannte Vorhersage " + std::to_string(vorhersage) + ".");
    // The default prediction 2^(P - Pt - 1) needs Pt below P.
    if (pt >= f.Precision) throw UngueltigeDaten("Verlustfreies JPEG: die Punkttransformation ist zu gross.");
    Ebene ebene(f, vorhersage, pt, t.Intervall);
    // The reader gets the whole file; the pixel count, not a length, decides where the scan ends.
    LosslessJpegDecoder::BitReader leser{.Data = datei, .Position = start};
    ebene.Laufe([&](std::int32_t x, std::int32_t y, bool neu) {
        if (neu) leser.Restart();
        for (std::int32_t c = 0; c < f.Components; ++c)
            ebene.Setze(x, y, c, ebene.Vorhersage(x, y, c) + Differenz(leser, *tabelle[static_cast<std::size_t>(c)]));
    });
    return ebene.Bild();
}

LosslessJpegImage ArithmetischerScan(ByteSicht datei, std::size_t start, ByteSicht kopf, const Frame& f, const Tabellen& t) {
    if (kopf.empty()) throw UngueltigeDaten("Verlustfreies arithmetisches JPEG: der Scan-Kopf ist leer.");
    const std::size_t ns = kopf[0];
    if (ns != static_cast<std::size_t>(f.Components) || kopf.size() < 2 * ns + 4)
        throw NichtUnterstuetzt("Verlustfreies arithmetisches JPEG: nur ein Scan ueber ALLE Komponenten wird unterstuetzt.");
    // Components that name the same slot share one model. modelle owns the models for the whole
    // scan, which keeps the raw pointers in modell valid.
    std::array<std::unique_ptr<JpegArithmeticLosslessModel>, 16> modelle;
    std::vector<JpegArithmeticLosslessModel*> modell(ns);
    for (std::size_t i = 0; i < ns; ++i) {
        const std::size_t slot = kopf[2 + 2 * i] >> 4;
        if (!modelle[slot])
            modelle[slot] = std::make_unique<JpegArithmeticLosslessModel>(t.Bedingungen[slot].L, t.Bedingungen[slot].U);
        modell[i] = modelle[slot].get();
    }
    const int vorhersage = kopf[2 * ns + 1];
    const int pt = kopf[2 * ns + 3] & 15;
    if (vorhersage < 1 || vorhersage > 7)
        throw UngueltigeDaten("Verlustfreies arithmetisches JPEG: unbekannte Vorhersage " + std::to_string(vorhersage) + ".");
    if (pt >= f.Precision) throw UngueltigeDaten("Verlustfreies arithmetisches JPEG: die Punkttransformation ist zu gross.");
    if (start >= datei.size()) throw UngueltigeDaten("Verlustfreies arithmetisches JPEG: die Entropiedaten fehlen.");
    // Whole rows make each restart fall on x = 0, where links is cleared as well. A width of 100
    // allows an interval of 200 but not 150.
    if (t.Intervall > 0 && t.Intervall % f.Width != 0)
        throw NichtUnterstuetzt(
            "Verlustfreies arithmetisches JPEG: ein Neustart-Intervall, das keine ganzen Zeilen umfasst, wird nicht gelesen.");
    JpegArithmeticDecoder decoder(datei, start);
    const auto k = static_cast<std::size_t>(f.Components);
    // These hold differences, not samples: those of the row above and of the pixel to the left,
    // per component, as context for DecodeDiff. Outside the picture or interval they count as 0.
    std::vector<std::int32_t> oben(static_cast<std::size_t>(f.Width) * k), links(k);
    Ebene ebene(f, vorhersage, pt, t.Intervall);
    // The coder reads zeros past the end of the data: a file cut within the first row would
    // still come out as a picture of its declared size (what complete data leave to be made up
    // does not count).
    const auto ersteZeileFertig = [&] {
        if (decoder.DatenFehlen())
            throw UngueltigeDaten("Verlustfreies arithmetisches JPEG: die Daten enden vor der ersten Zeile.");
    };
    ebene.Laufe([&](std::int32_t x, std::int32_t y, bool neu) {
        // Comes before a possible Restart, so the decoder's answer still concerns the first row.
        if (x == 0 && y == 1) ersteZeileFertig();
        if (neu) {
            decoder.Restart();
            for (auto& m : modelle)
                if (m) m->Clear();
            std::fill(oben.begin(), oben.end(), 0);
        }
        if (x == 0) std::fill(links.begin(), links.end(), 0);
        for (std::size_t c = 0; c < k; ++c) {
            // Until it is overwritten below, this entry holds the difference from the row above.
            auto& darueber = oben[static_cast<std::size_t>(x) * k + c];
            const std::int32_t d = modell[c]->DecodeDiff(decoder, links[c], darueber);
            ebene.Setze(x, y, static_cast<std::int32_t>(c), ebene.Vorhersage(x, y, static_cast<std::int32_t>(c)) + d);
            links[c] = d;
            darueber = d;
        }
    });
    // With a single row the callback never sees y = 1, so the check is made here.
    if (f.Height == 1) ersteZeileFertig();
    return ebene.Bild();
}

}  // namespace

// Hands out bits from the highest down. A data byte FF is stored as FF 00, so both bytes are
// consumed; FF followed by anything else is a marker, and asking for bits there throws.
int LosslessJpegDecoder::BitReader::ReadBit() {
    if (BitsLeft == 0) {
        if (Position >= Data.size())
            throw UngueltigeDaten("Verlustfreies JPEG: die Entropiedaten sind abgeschnitten.");
        const std::uint8_t b = Data[Position];
        if (b == 0xFF) {
            if (Position + 1 >= Data.size() || Data[Position + 1] != 0x00)
                throw UngueltigeDaten("Verlustfreies JPEG: die Entropiedaten sind abgeschnitten.");
            Position += 2;
        } else {
            ++Position;
        }
        Current = b;
        BitsLeft = 8;
    }
    --BitsLeft;
    return static_cast<int>(Current >> BitsLeft & 1);
}

// The first bit read ends up highest: 1, 0, 1 gives 5. Differenz asks for at most 15 bits.
std::int32_t LosslessJpegDecoder::BitReader::Receive(int n) {
    std::int32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 1 | ReadBit();
    return v;
}

// Drops the padding bits of the current byte and moves behind the next RST0 to RST7, passing over
// whatever precedes it. If none follows, Position goes to the end and the next ReadBit throws.
void LosslessJpegDecoder::BitReader::Restart() {
    BitsLeft = 0;
    for (std::size_t p = Position; p + 1 < Data.size(); ++p)
        if (Data[p] == 0xFF && Data[p + 1] >= 0xD0 && Data[p + 1] <= 0xD7) {
            Position = p + 2;
            return;
        }
    Position = Data.size();
}

LosslessJpegImage LosslessJpegDecoder::Decode(ByteSicht b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) throw UngueltigeDaten("Verlustfreies JPEG: die Startkennung FFD8 fehlt.");
    Tabellen tabellen;
    std::optional<Frame> rahmen;
    bool arithmetisch = false;
    std::size_t p = 2;
    // Four bytes cover a marker and its length field, so the Be16 below stays in range.
    while (p + 4 <= b.size()) {
        if (b[p] != 0xFF) {
            ++p;
            continue;
        }
        const std::uint8_t m = b[p + 1];
        if (m == 0xFF) {  // fill byte
            ++p;
            continue;
        }
        // TEM, RST0 to RST7 and SOI stand alone; reading a length after them would misplace the
        // walk.
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) {
            p += 2;
            continue;
        }
        if (m == 0xD9) break;
        const std::size_t l = Be16(b, p + 2);
        // The length includes its own two bytes, so 2 means empty content. With p = 20 and l = 8
        // the content is 24..29 and the next marker is expected at 30.
        if (l < 2 || l > b.size() - p - 2) throw UngueltigeDaten("Verlustfreies JPEG: ein Segment reicht ueber das Ende hinaus.");
        const ByteSicht inhalt = b.subspan(p + 4, l - 2);
        const std::size_t naechstes = p + 2 + l;
        // C4, C8 and CC lie within the range of frame markers but mean DHT, JPG and DAC.
        if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
            if (m != 0xC3 && m != 0xCB)
                throw NichtUnterstuetzt("JPEG-Rahmentyp SOF" + std::to_string(m - 0xC0) +
                                        ": dieser Decoder liest nur die verlustfreien SOF3 und SOF11.");
            rahmen = LiesRahmen(inhalt);
            arithmetisch = m == 0xCB;
        } else if (m == 0xC4) {
            LiesHuffman(inhalt, tabellen.Huffman);
        } else if (m == 0xCC) {
            LiesDac(inhalt, tabellen.Bedingungen);
        } else if (m == 0xDD) {
            // 0 turns restarts off; a segment too short for a value does the same.
            tabellen.Intervall = inhalt.size() >= 2 ? static_cast<std::int32_t>(Be16(inhalt, 0)) : 0;
        } else if (m == 0xDA) {
            if (!rahmen) throw UngueltigeDaten("Verlustfreies JPEG: Scan ohne Rahmen-Kopf.");
            // The entropy data start right behind the scan header, at naechstes. Only segments
            // ahead of this first scan have any effect.
            return arithmetisch ? ArithmetischerScan(b, naechstes, inhalt, *rahmen, tabellen)
                                : HuffmanScan(b, naechstes, inhalt, *rahmen, tabellen);
        }
        p = naechstes;
    }
    throw UngueltigeDaten("Verlustfreies JPEG: kein Scan gefunden.");
}

}  // namespace orvane::bilder::jpeg
