/*
 * Rebuilds an embedded ICC profile in two stages. Read decodes the entropy-coded bytes, choosing
 * the context of each from the two bytes before it, and passes the buffer to Unpredict. That
 * buffer holds two numbers, a block of commands and a block of data; Unpredict walks the blocks
 * with separate cursors, c and p, and appends header, tag table and tag contents in this order.
 * Predictions look back into the output already written, so the order of appends matters. At the
 * end both blocks must be used up and the output must have the announced size.
 */
#include "bilder/jpegxl/JpegXlIcc.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "bilder/jpegxl/JpegXlAnsReader.h"
#include "bilder/jpegxl/JpegXlEntropy.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

using plattform::Bytes;
using plattform::ByteSicht;
using plattform::UngueltigeDaten;

namespace {

// The order is part of the format: tag command t picks entry t - 4, so 4 is "cprt" and 20 is
// "lumi".
constexpr std::array<std::string_view, 17> TagNamen = {"cprt", "wtpt", "bkpt", "rXYZ", "gXYZ", "bXYZ",
                                                        "kXYZ", "rTRC", "gTRC", "bTRC", "kTRC", "chad",
                                                        "desc", "chrm", "dmnd", "dmdd", "lumi"};
// Picked by command b - 16, from 16 for "XYZ " to 23 for "gbd "; the trailing spaces fill the
// signature to four bytes.
constexpr std::array<std::string_view, 8> TypNamen = {"XYZ ", "desc", "text", "mluc", "para", "curv", "sf32", "gbd "};

bool Buchstabe(std::uint8_t b) { return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'); }
bool Ziffer(std::uint8_t b) { return (b >= '0' && b <= '9') || b == '.' || b == ','; }

[[noreturn]] void ZuKurz() { throw UngueltigeDaten("JPEG XL: der ICC-Strom ist zu kurz."); }
[[noreturn]] void UeberEnde() { throw UngueltigeDaten("JPEG XL: der ICC-Strom liest ueber sein Ende hinaus."); }
[[noreturn]] void BefehleUeberEnde() { throw UngueltigeDaten("JPEG XL: die ICC-Befehle reichen ueber das Ende hinaus."); }

// Holding numbers to 31 bits keeps later 64-bit sums and products, such as 12 bytes per tag, from
// overflowing.
std::uint64_t Pruefe32(std::uint64_t v) {
    if (v > 2147483647u) throw UngueltigeDaten("JPEG XL: ein Wert im ICC-Strom ist zu gross.");
    return v;
}

// count bytes from start must lie below limit.
void Grenze(std::uint64_t start, std::uint64_t anzahl, std::uint64_t limit) {
    // Compares by subtraction, since start + anzahl could wrap around.
    if (start > limit || anzahl > limit - start) UeberEnde();
}

void Schreibe32(Bytes& aus, std::uint64_t v) {
    const auto w = static_cast<std::uint32_t>(v);
    aus.insert(aus.end(), {std::uint8_t(w >> 24), std::uint8_t(w >> 16), std::uint8_t(w >> 8), std::uint8_t(w)});
}
void Wort(Bytes& aus, std::string_view w) { aus.insert(aus.end(), w.begin(), w.end()); }

// The expected header, to which the stream supplies only byte differences. Bytes 0 to 3 predict
// the profile size, highest byte first.
std::array<std::uint8_t, 128> KopfVorhersage(std::uint64_t groesse) {
    std::array<std::uint8_t, 128> p{};
    for (int i = 0; i < 4; ++i) p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(groesse >> (8 * (3 - i)));
    p[8] = 4;
    std::memcpy(&p[12], "mntr", 4);
    std::memcpy(&p[16], "RGB ", 4);
    std::memcpy(&p[20], "XYZ ", 4);
    std::memcpy(&p[36], "acsp", 4);
    p[70] = 246, p[71] = 214, p[73] = 1, p[78] = 211, p[79] = 45;
    return p;
}

// Sharpens the prediction with header bytes already written, so it must run before byte i is
// appended, while aus holds exactly i bytes. For the signature at 40, an 'A' or 'M' settles the
// other three letters, whereas 'S' needs the second letter as well.
void KopfAnpassen(std::array<std::uint8_t, 128>& p, std::size_t i, const Bytes& aus) {
    if (i == 8 && aus.size() == 8) std::copy(aus.begin() + 4, aus.begin() + 8, p.begin() + 80);
    if (i == 41) {
        if (aus[40] == 'A') p[41] = 'P', p[42] = 'P', p[43] = 'L';
        if (aus[40] == 'M') p[41] = 'S', p[42] = 'F', p[43] = 'T';
    }
    if (i == 42) {
        if (aus[40] == 'S' && aus[41] == 'G') p[42] = 'I', p[43] = ' ';
        if (aus[40] == 'S' && aus[41] == 'U') p[42] = 'N', p[43] = 'W';
    }
}

std::uint64_t Lies(const Bytes& aus, std::uint64_t stelle, int breite) {
    std::uint64_t v = 0;
    for (int k = 0; k < breite; ++k) v = v << 8 | aus[stelle + static_cast<std::uint64_t>(k)];
    return v;
}

// Predicts byte i of a run that begins at start. Widths 2 and 4 work on whole big-endian values:
// basis is the start of the value containing byte i, and the matching byte of the predicted value
// is returned. With breite 2 and i = 5, basis is start + 4 and the low byte is taken.
std::uint8_t LinearVorhersage(const Bytes& aus, std::uint64_t start, std::uint64_t i, std::uint64_t schritt, int breite,
                              int ordnung) {
    const std::uint64_t q = start + i;
    // Unpredict accepts only steps with 4 * schritt below the output size, so looking back three
    // steps stays inside aus.
    if (breite == 1)
        return static_cast<std::uint8_t>(JpegXlIcc::Vorhersage(aus[q - schritt], aus[q - 2 * schritt], aus[q - 3 * schritt], ordnung));
    const std::uint64_t basis = start + (i & ~static_cast<std::uint64_t>(breite - 1));
    std::uint64_t w[3];
    for (std::uint64_t k = 1; k <= 3; ++k) {
        const std::uint64_t stelle = basis - k * schritt;
        w[k - 1] = stelle + static_cast<std::uint64_t>(breite) <= q ? Lies(aus, stelle, breite) : 0;
    }
    const std::uint64_t p = JpegXlIcc::Vorhersage(w[0], w[1], w[2], ordnung);
    const int byte = static_cast<int>(i % static_cast<std::uint64_t>(breite));
    return static_cast<std::uint8_t>(p >> (8 * (breite - 1 - byte)));
}

}  // namespace

int JpegXlIcc::Art1(std::uint8_t b) noexcept {
    if (Buchstabe(b)) return 0;
    if (Ziffer(b)) return 1;
    if (b == 0) return 2;
    if (b == 1) return 3;
    if (b < 16) return 4;
    // Must come before the next test, which 255 would pass too.
    if (b == 255) return 6;
    if (b > 240) return 5;
    return 7;
}

int JpegXlIcc::Art2(std::uint8_t b) noexcept {
    if (Buchstabe(b)) return 0;
    if (Ziffer(b)) return 1;
    if (b < 16) return 2;
    if (b > 240) return 3;
    return 4;
}

// Seven bits per byte, lowest group first, with the high bit announcing another byte: 0xAC 0x02
// gives 44 + 2 * 128 = 300.
std::uint64_t JpegXlIcc::VarInt(ByteSicht d, std::uint64_t limit, std::uint64_t& pos) noexcept {
    limit = std::min<std::uint64_t>(limit, d.size());
    std::uint64_t wert = 0;
    std::uint64_t i = 0;
    for (; i < 10 && pos + i < limit; ++i) {
        wert |= std::uint64_t{d[pos + i] & 127u} << (7 * i);
        if ((d[pos + i] & 128) == 0) break;
    }
    // If limit cuts the number short, pos ends beyond limit; this is the only sign of it, so
    // callers compare pos afterwards.
    pos += i + 1;
    return wert;
}

// Interleaves bytes stored plane by plane, reading with stride h. Rounding h up makes the earlier
// planes take the surplus: ABCDEFG with breite 2 has h = 4 and becomes AEBFCGD. Empty input gives
// empty output.
Bytes JpegXlIcc::Mische(ByteSicht in, std::size_t breite) {
    const std::size_t n = in.size();
    Bytes aus(n);
    const std::size_t h = (n + breite - 1) / breite;
    std::size_t j = 0, spalte = 0;
    for (std::size_t i = 0; i < n; ++i) {
        aus[i] = in[j];
        j += h;
        if (j >= n) j = ++spalte;
    }
    return aus;
}

// Extrapolates from the last three values, newest first: after 1, 4, 9 the orders 0, 1, 2 give 9,
// 14, 16. Unsigned wrap-around does no harm because the caller keeps only low bytes.
std::uint64_t JpegXlIcc::Vorhersage(std::uint64_t a, std::uint64_t b, std::uint64_t c, int ordnung) noexcept {
    if (ordnung == 0) return a;
    if (ordnung == 1) return 2 * a - b;
    return 3 * a - 3 * b + c;
}

Bytes JpegXlIcc::Unpredict(ByteSicht d) {
    const std::uint64_t laenge = d.size();
    std::uint64_t pos = 0;
    const std::uint64_t groesse = Pruefe32(VarInt(d, laenge, pos));
    if (pos >= laenge) ZuKurz();
    const std::uint64_t befehlsGroesse = Pruefe32(VarInt(d, laenge, pos));
    std::uint64_t c = pos;
    const std::uint64_t ende = c + befehlsGroesse;
    if (ende > laenge) BefehleUeberEnde();
    // The data block begins where the commands end and runs to the end of the buffer.
    std::uint64_t p = ende;

    Bytes aus;
    // The announced size is not yet confirmed, so the input length caps the reservation.
    aus.reserve(static_cast<std::size_t>(std::min(groesse, laenge)));
    const auto daten = [&](std::uint64_t n) {
        Grenze(p, n, laenge);
        const ByteSicht s = d.subspan(p, n);
        p += n;
        return s;
    };
    const auto befehl = [&]() {
        if (c >= ende) UeberEnde();
        return d[c++];
    };
    const auto zahl = [&]() { return Pruefe32(VarInt(d, ende, c)); };
    // Used when the profile ends within its header: leftover commands or data are an error there
    // too.
    const auto vollstaendig = [&]() {
        if (c != ende || p != laenge) throw UngueltigeDaten("JPEG XL: der ICC-Strom ist nicht aufgebraucht.");
        return aus;
    };

    if (groesse == 0) return vollstaendig();
    std::array<std::uint8_t, 128> vorhersage = KopfVorhersage(groesse);
    for (std::size_t i = 0; i < 128; ++i) {
        KopfAnpassen(vorhersage, i, aus);
        // The sum is cut to one byte, so differences may act as negative: 254 on a prediction of 4
        // gives 2.
        aus.push_back(static_cast<std::uint8_t>(daten(1)[0] + vorhersage[i]));
        if (aus.size() == groesse) return vollstaendig();
    }

    // The tag count plus one; 0 means that no tag table is written, not even a count.
    const std::uint64_t tags = zahl();
    if (c > ende) BefehleUeberEnde();
    if (tags != 0) {
        Schreibe32(aus, tags - 1);
        // A tag without its own start follows the previous one. For the first, this start with
        // size 0 serves as the predecessor: 9 tags give 128 + 108 = 236.
        std::uint64_t vorStart = 128 + 12 * (tags - 1);
        std::uint64_t vorGroesse = 0;
        for (;;) {
            if (aus.size() > groesse) throw UngueltigeDaten("JPEG XL: das ICC-Profil wird zu gross.");
            if (c > ende) BefehleUeberEnde();
            if (c == ende) break;
            const std::uint8_t b = d[c++];
            // The low six bits choose the tag, 64 announces an explicit start and 128 an explicit
            // size: 66 is code 2 with a start. If both are present, the start comes first.
            const int t = b & 63;
            if (t == 0) break;
            std::string tag;
            if (t == 1) {
                const ByteSicht s = daten(4);
                tag.assign(s.begin(), s.end());
            } else if (t == 2) {
                tag = "rTRC";
            } else if (t == 3) {
                tag = "rXYZ";
            } else if (t >= 4 && t <= 20) {
                tag = TagNamen[static_cast<std::size_t>(t - 4)];
            } else {
                throw UngueltigeDaten("JPEG XL: ein unbekannter ICC-Tag-Befehl.");
            }
            Wort(aus, tag);
            // These elements default to 20 bytes: signature, four zero bytes and 12 bytes of
            // numbers, as command 10 writes them.
            const bool zwanzig = tag == "rXYZ" || tag == "gXYZ" || tag == "bXYZ" || tag == "kXYZ" ||
                                 tag == "wtpt" || tag == "bkpt" || tag == "lumi";
            const std::uint64_t start = (b & 64) ? zahl() : vorStart + vorGroesse;
            const std::uint64_t groesseTag = (b & 128) ? zahl() : (zwanzig ? 20 : vorGroesse);
            Schreibe32(aus, start);
            Schreibe32(aus, groesseTag);
            // One command makes three entries: the curves share a single element, so start and
            // size repeat.
            if (t == 2) {
                for (std::string_view w : {"gTRC", "bTRC"}) {
                    Wort(aus, w);
                    Schreibe32(aus, start);
                    Schreibe32(aus, groesseTag);
                }
            } else if (t == 3) {
                // The three colorants lie one after another: start 240 and size 20 give 240, 260
                // and 280.
                Wort(aus, "gXYZ");
                Schreibe32(aus, start + groesseTag);
                Schreibe32(aus, groesseTag);
                Wort(aus, "bXYZ");
                Schreibe32(aus, start + 2 * groesseTag);
                Schreibe32(aus, groesseTag);
            }
            vorStart = start;
            vorGroesse = groesseTag;
        }
    }

    for (;;) {
        if (aus.size() > groesse) throw UngueltigeDaten("JPEG XL: das ICC-Profil wird zu gross.");
        // A number cut off by the end of the commands leaves c beyond ende, so this is tested
        // before c is used again.
        if (c > ende) BefehleUeberEnde();
        if (c == ende) {
            if (p == laenge && aus.size() == groesse) return aus;
            throw UngueltigeDaten("JPEG XL: das ICC-Profil hat nicht die angekuendigte Groesse.");
        }
        const std::uint8_t b = d[c++];
        if (b == 1) {
            const ByteSicht s = daten(zahl());
            aus.insert(aus.end(), s.begin(), s.end());
        } else if (b == 2 || b == 3) {
            const Bytes s = Mische(daten(zahl()), b == 2 ? 2 : 4);
            aus.insert(aus.end(), s.begin(), s.end());
        } else if (b == 4) {
            if (ende - c < 2) UeberEnde();
            const std::uint8_t flags = befehl();
            // Bits 0 and 1 hold the width minus one, bits 2 and 3 the order, and 16 announces an
            // explicit step: 21 means width 2, order 1 and a step that follows.
            const int breite = (flags & 3) + 1;
            if (breite == 3) throw UngueltigeDaten("JPEG XL: eine ungueltige ICC-Vorhersagebreite.");
            const int ordnung = (flags >> 2) & 3;
            if (ordnung == 3) throw UngueltigeDaten("JPEG XL: eine ungueltige ICC-Vorhersageordnung.");
            const std::uint64_t schritt = (flags & 16) ? zahl() : static_cast<std::uint64_t>(breite);
            if (schritt < static_cast<std::uint64_t>(breite) || 4 * schritt >= aus.size())
                throw UngueltigeDaten("JPEG XL: ein ungueltiger ICC-Vorhersageschritt.");
            const ByteSicht roh = daten(zahl());
            // The planes are interleaved before prediction, because the differences apply to bytes
            // in their final order.
            const Bytes s = breite == 1 ? Bytes(roh.begin(), roh.end()) : Mische(roh, static_cast<std::size_t>(breite));
            // Fixed before the loop, as aus grows with each byte and later predictions read the
            // bytes just added.
            const std::uint64_t start = aus.size();
            for (std::uint64_t i = 0; i < s.size(); ++i)
                aus.push_back(static_cast<std::uint8_t>(s[i] + LinearVorhersage(aus, start, i, schritt, breite, ordnung)));
        } else if (b == 10) {
            Wort(aus, "XYZ ");
            aus.insert(aus.end(), 4, 0);
            const ByteSicht s = daten(12);
            aus.insert(aus.end(), s.begin(), s.end());
        } else if (b >= 16 && b <= 23) {
            Wort(aus, TypNamen[static_cast<std::size_t>(b - 16)]);
            aus.insert(aus.end(), 4, 0);
        } else {
            throw UngueltigeDaten("JPEG XL: ein unbekannter ICC-Befehl.");
        }
    }
}

Bytes JpegXlIcc::Read(JpegXlBitReader& reader) {
    // Symbols may take no bits at all (a one-symbol code, LZ77 copies), so a real profile can be
    // longer in bytes than its stream is in bits. Without any bound a few bytes could still ask
    // for 2^28 symbols of work, so the size is held to 256 bytes per bit plus 2 MiB, far above
    // what profile coding reaches; the buffer grows as it fills.
    const std::uint64_t n = reader.ReadU64();
    const std::uint64_t bits = static_cast<std::uint64_t>(reader.SizeInBits());
    if (n > 268435456u || n > 256 * bits + (std::uint64_t{2} << 20))
        throw UngueltigeDaten("JPEG XL: das eingebettete ICC-Profil ist unbrauchbar gross.");
    const JpegXlAnsCode code = JpegXlEntropy::ReadHistograms(reader, 41, false);
    JpegXlAnsReader ans(code, reader, 0);
    Bytes kodiert;
    kodiert.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(n, reader.Data().size())));
    for (std::uint64_t i = 0; i < n; ++i) {
        // The first 129 bytes share context 0. After that the largest index is 1 + 7 + 8 * 4 = 40,
        // matching the 41 contexts read above; a 0 followed by a letter gives 1 + 0 + 8 * 2 = 17.
        const std::size_t kontext =
            i <= 128 ? 0 : static_cast<std::size_t>(1 + Art1(kodiert[i - 1]) + 8 * Art2(kodiert[i - 2]));
        const std::uint32_t wert = ans.ReadHybridUintClustered(code.ContextMap[kontext], reader);
        if (wert >= 256) throw UngueltigeDaten("JPEG XL: ein Byte des ICC-Profils liegt ausserhalb von 0 bis 255.");
        // Checked after each symbol, so a truncated stream stops here instead of running through
        // the remaining n.
        if (reader.PastEnd()) ZuKurz();
        kodiert.push_back(static_cast<std::uint8_t>(wert));
    }
    if (ans.State() != JpegXlAnsReader::Endzustand)
        throw UngueltigeDaten("JPEG XL: der Endzustand des ICC-Stroms stimmt nicht.");
    return Unpredict(kodiert);
}

}  // namespace orvane::bilder
