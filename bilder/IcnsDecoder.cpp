/*
 * Reads an ICNS container in two steps: DecodeAll first indexes the blocks by type, then walks
 * Tabelle and decodes the listed types in one of three ways. DecodeRgbBlock and DecodeArgbBlock
 * unpack colour planes through DecodePlanes, while DecodeModernBlock passes embedded files to
 * PngDecoder or FromJpeg2000. The index has to be complete first, because a mask block may stand
 * behind the image block that needs it. Results therefore come in the order of Tabelle, not of the
 * file, and Decode picks from them.
 */
#include "bilder/IcnsDecoder.h"

#include <algorithm>
#include <map>

#include "bilder/GroesstesBild.h"
#include "bilder/PngDecoder.h"
#include "bilder/jpeg2000/Jpeg2000ImageDecoder.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

using plattform::Bytes;
using plattform::ByteSicht;
using plattform::UngueltigeDaten;

namespace {

// Big-endian; the caller makes sure that four bytes are there.
std::uint32_t ReadU32(ByteSicht b, std::size_t p) {
    return std::uint32_t{b[p]} << 24 | std::uint32_t{b[p + 1]} << 16 | std::uint32_t{b[p + 2]} << 8 | b[p + 3];
}

std::string TypeOf(ByteSicht b, std::size_t p) { return std::string(b.begin() + static_cast<std::ptrdiff_t>(p), b.begin() + static_cast<std::ptrdiff_t>(p + 4)); }

RgbaImage Bild(int seite, Bytes rgba) {
    return RgbaImage(seite, seite, std::make_shared<const Bytes>(std::move(rgba)));
}

// maske may be null, which leaves the image opaque. prefix says that four bytes, whose value is
// not checked, stand before the planes. Of a mask longer than the image only the first seite *
// seite bytes count.
RgbaImage DecodeRgbBlock(ByteSicht daten, int seite, const ByteSicht* maske, bool prefix) {
    if (prefix) {
        if (daten.size() < 4) throw UngueltigeDaten("ICNS: der it32-Block ist zu kurz fuer das Nullwort.");
        daten = daten.subspan(4);
    }
    const std::int64_t p = std::int64_t{seite} * seite;
    const Bytes rgb = IcnsDecoder::DecodePlanes(daten, 3, p);
    Bytes rgba(static_cast<std::size_t>(p) * 4);
    for (std::size_t i = 0; i < static_cast<std::size_t>(p); ++i) {
        std::copy_n(rgb.begin() + static_cast<std::ptrdiff_t>(3 * i), 3, rgba.begin() + static_cast<std::ptrdiff_t>(4 * i));
        rgba[4 * i + 3] = 255;
    }
    // ApplyMask: a mask one byte short is ignored.
    if (maske && maske->size() >= static_cast<std::size_t>(p))
        for (std::size_t i = 0; i < static_cast<std::size_t>(p); ++i) rgba[4 * i + 3] = (*maske)[i];
    return Bild(seite, std::move(rgba));
}

RgbaImage DecodeArgbBlock(ByteSicht daten, int seite) {
    if (daten.size() < 4 || TypeOf(daten, 0) != "ARGB")
        throw UngueltigeDaten("ICNS: ein ARGB-Block ohne 'ARGB'-Kennung.");
    const std::int64_t p = std::int64_t{seite} * seite;
    const Bytes argb = IcnsDecoder::DecodePlanes(daten.subspan(4), 4, p);
    Bytes rgba(argb.size());
    // The planes are stored as A, R, G, B, so the first byte of each pixel moves to its end.
    for (std::size_t i = 0; i < static_cast<std::size_t>(p); ++i) {
        rgba[4 * i] = argb[4 * i + 1];
        rgba[4 * i + 1] = argb[4 * i + 2];
        rgba[4 * i + 2] = argb[4 * i + 3];
        rgba[4 * i + 3] = argb[4 * i];
    }
    return Bild(seite, std::move(rgba));
}

// The leading bytes decide the format, not the element type, since these types can hold either
// one.
RgbaImage DecodeModernBlock(ByteSicht d) {
    if (d.size() > 7 && d[0] == 0x89 && d[1] == 'P' && d[2] == 'N' && d[3] == 'G') return PngDecoder::Decode(d);
    const bool codestream = d.size() >= 4 && d[0] == 0xFF && d[1] == 0x4F && d[2] == 0xFF && d[3] == 0x51;
    // A JP2 file begins with a four-byte box length, so its box type is found at byte 4.
    const bool jp2 = d.size() >= 12 && d[4] == 'j' && d[5] == 'P' && d[6] == ' ' && d[7] == ' ';
    if (codestream || jp2) return IcnsDecoder::FromJpeg2000(d);
    throw UngueltigeDaten("ICNS: unbekanntes eingebettetes Bildformat (weder PNG noch JPEG 2000).");
}

// maske is set for Rgb entries only, and DecodeAll looks it up only for those.
struct Eintrag {
    const char* typ;
    int seite;  // 0: from the embedded image
    const char* maske;
    enum { Rgb, Argb, Eingebettet } art;
};

// The order counts: it is the order of DecodeAll's result and so settles which of two equally
// large images Decode returns.
constexpr Eintrag Tabelle[] = {
    {"is32", 16, "s8mk", Eintrag::Rgb},  {"il32", 32, "l8mk", Eintrag::Rgb},
    {"ih32", 48, "h8mk", Eintrag::Rgb},  {"it32", 128, "t8mk", Eintrag::Rgb},
    {"ic04", 16, nullptr, Eintrag::Argb}, {"ic05", 32, nullptr, Eintrag::Argb},
    {"ic07", 0, nullptr, Eintrag::Eingebettet}, {"ic08", 0, nullptr, Eintrag::Eingebettet},
    {"ic09", 0, nullptr, Eintrag::Eingebettet}, {"ic10", 0, nullptr, Eintrag::Eingebettet},
    {"ic11", 0, nullptr, Eintrag::Eingebettet}, {"ic12", 0, nullptr, Eintrag::Eingebettet},
    {"ic13", 0, nullptr, Eintrag::Eingebettet}, {"ic14", 0, nullptr, Eintrag::Eingebettet},
};

}  // namespace

std::size_t IcnsDecoder::DecodeRlePlane(ByteSicht d, std::size_t pos, std::int64_t pixels, std::uint8_t* out,
                                        int stride) {
    std::int64_t n = 0;
    // n also counts values past the plane's end, but they are not written. A run that is too long
    // is thus consumed whole and does not spill into the next plane.
    const auto schreibe = [&](std::uint8_t v) {
        if (n < pixels) out[static_cast<std::size_t>(n) * static_cast<std::size_t>(stride)] = v;
        ++n;
    };
    while (n < pixels) {
        if (pos >= d.size()) throw UngueltigeDaten("ICNS: der RLE-Strom endet vorzeitig.");
        const int h = d[pos++];
        if (h >= 0x80) {
            if (pos >= d.size()) throw UngueltigeDaten("ICNS: der RLE-Strom endet vorzeitig (Wiederholungswert fehlt).");
            const std::uint8_t v = d[pos++];
            // Header bytes from 0x80 repeat one value 3 to 130 times: 0x80 gives 128 - 125 = 3,
            // 0xFF gives 130.
            for (int i = 0; i < h - 125; ++i) schreibe(v);
        } else {
            // Header bytes below 0x80 announce h + 1 literal bytes, so 0 means 1 and 127 means
            // 128. All of them must be present, even those past the plane's end.
            if (static_cast<std::size_t>(h) + 1 > d.size() - pos)
                throw UngueltigeDaten("ICNS: der RLE-Strom endet vorzeitig (woertliche Bytes fehlen).");
            for (int i = 0; i <= h; ++i) schreibe(d[pos++]);
        }
    }
    return pos;
}

Bytes IcnsDecoder::DecodePlanes(ByteSicht d, int n, std::int64_t p) {
    const auto gesamt = static_cast<std::size_t>(n) * static_cast<std::size_t>(p);
    // The exact size is the only sign of raw data: three channels of a 16 x 16 image are raw at
    // 768 bytes.
    if (d.size() == gesamt) return Bytes(d.begin(), d.end());
    Bytes aus(gesamt);
    std::size_t pos = 0;
    // Plane k starts at offset k and steps by n, which interleaves the channels; each plane begins
    // where the previous one's last run ended.
    for (int k = 0; k < n; ++k) pos = DecodeRlePlane(d, pos, p, aus.data() + k, n);
    return aus;
}

RgbaImage IcnsDecoder::FromJpeg2000(ByteSicht bytes) {
    using namespace jpeg2000;
    const Jpeg2000Image bild = Jpeg2000ImageDecoder::Decode(bytes);
    // The codestream is parsed again for the depth and sign of each component, which the scaling
    // below needs.
    const auto komponenten = Jpeg2000Codestream::Parse(Jpeg2000ImageDecoder::CodestreamOf(bytes)).Components();
    const int n = bild.Components;
    // One or two components are read as grey from the first, four as RGBA, and three or more than
    // four as RGB.
    const int genutzt = n > 2 ? (n == 4 ? 4 : 3) : 1;
    const auto p = static_cast<std::size_t>(bild.Width) * static_cast<std::size_t>(bild.Height);
    if (!bild.Samples || static_cast<int>(bild.Samples->size()) < genutzt || static_cast<int>(komponenten.size()) < genutzt)
        throw plattform::BereichsFehler("JPEG 2000: zu wenige Komponentenebenen.", "image");
    // The same index i is used for every plane, so each must cover the full image before the
    // unchecked reads below.
    for (int c = 0; c < genutzt; ++c)
        if ((*bild.Samples)[static_cast<std::size_t>(c)].size() < p)
            throw plattform::BereichsFehler("JPEG 2000: eine Komponentenebene ist zu kurz.", "image");
    // Each component by its own depth: 16-bit samples must not all come out white.
    const auto acht = [&](int c, std::size_t i) -> std::uint8_t {
        const Jpeg2000Component& k = komponenten[static_cast<std::size_t>(c)];
        const std::int64_t max = (std::int64_t{1} << k.BitDepth) - 1;
        std::int64_t v = (*bild.Samples)[static_cast<std::size_t>(c)][i];
        // Signed samples are shifted to start at 0: with 8 bits, -128 becomes 0 and 127 becomes
        // 255.
        if (k.Signed) v += std::int64_t{1} << (k.BitDepth - 1);
        // Without the clamp, a value outside the range would wrap in the cast to a byte.
        v = std::clamp<std::int64_t>(v, 0, max);
        // Half of max is added to round to the nearest value: with 16 bits, 32768 becomes 8388607
        // / 65535 = 128.
        return static_cast<std::uint8_t>((v * 255 + max / 2) / max);
    };
    Bytes rgba(p * 4);
    for (std::size_t i = 0; i < p; ++i) {
        rgba[4 * i] = acht(0, i);
        rgba[4 * i + 1] = genutzt >= 3 ? acht(1, i) : rgba[4 * i];
        rgba[4 * i + 2] = genutzt >= 3 ? acht(2, i) : rgba[4 * i];
        rgba[4 * i + 3] = genutzt == 4 ? acht(3, i) : 255;
    }
    return RgbaImage(bild.Width, bild.Height, std::make_shared<const Bytes>(std::move(rgba)));
}

std::vector<IcnsImage> IcnsDecoder::DecodeAll(ByteSicht b) {
    if (b.size() <= 7 || TypeOf(b, 0) != "icns") throw UngueltigeDaten("Kein ICNS: die Kennung 'icns' fehlt.");
    const std::uint32_t laenge = ReadU32(b, 4);
    // The length in the header may be smaller than the data; bytes behind it are ignored.
    if (laenge < 8 || laenge > b.size()) throw UngueltigeDaten("ICNS: unbrauchbare Dateilaenge im Kopf.");
    std::map<std::string, ByteSicht> index;
    for (std::size_t p = 8; laenge - p >= 8;) {
        const std::uint32_t l = ReadU32(b, p + 4);
        // A length below 8 could not even cover the block's own header, and 0 would keep p in
        // place forever. The scan stops here but keeps the blocks found so far.
        if (l < 8 || l > laenge - p) break;
        // If a type occurs twice, the later block replaces the earlier one.
        index[TypeOf(b, p)] = b.subspan(p + 8, l - 8);
        p += l;
    }
    if (index.empty()) throw UngueltigeDaten("ICNS: kein Block gefunden.");
    std::vector<IcnsImage> bilder;
    for (const Eintrag& e : Tabelle) {
        const auto gefunden = index.find(e.typ);
        if (gefunden == index.end()) continue;
        // Caught per element, so that one damaged or unsupported block does not cost the others.
        try {
            const ByteSicht d = gefunden->second;
            std::optional<RgbaImage> bild;
            if (e.art == Eintrag::Rgb) {
                const auto maske = index.find(e.maske);
                bild = DecodeRgbBlock(d, e.seite, maske == index.end() ? nullptr : &maske->second,
                                      std::string_view(e.typ) == "it32");
            } else if (e.art == Eintrag::Argb) {
                bild = DecodeArgbBlock(d, e.seite);
            } else {
                bild = DecodeModernBlock(d);
            }
            bilder.push_back({std::make_shared<const RgbaImage>(std::move(*bild)), e.typ});
        } catch (const UngueltigeDaten&) {
        } catch (const plattform::NichtUnterstuetzt&) {
        }
    }
    // Guarantees a non-empty result, which GroesstesBild needs because it starts from front().
    if (bilder.empty()) throw UngueltigeDaten("ICNS: kein brauchbares Bild enthalten.");
    return bilder;
}

RgbaImage IcnsDecoder::Decode(ByteSicht bytes) {
    // GroesstesBild returns a reference into the temporary vector; returning by value copies the
    // image before that vector is gone.
    return GroesstesBild(DecodeAll(bytes));
}

}  // namespace orvane::bilder
