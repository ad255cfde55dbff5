// The lossless image layer (RFC 9649, lossless format): header, transforms, the spatially coded
// image with meta prefix codes, LZ77 backward references and the colour cache.
#include <algorithm>
#include <bit>
#include <cstring>
#include <array>
#include <utility>
#include <cstdlib>
#include <memory>
#include <string>

#include "bilder/Pixeldeckel.h"
#include "bilder/webp/WebPDecoder.h"
#include "bilder/webp/WebPTabellen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

using plattform::NichtUnterstuetzt;
using plattform::UngueltigeDaten;

namespace {

constexpr std::int32_t MaxGruppen = 20'000;

std::int32_t Teile(std::int32_t wert, std::int32_t bits) { return (wert + (1 << bits) - 1) >> bits; }

std::uint32_t Kanal(std::uint32_t p, int schiebung) { return (p >> schiebung) & 0xFF; }

std::uint32_t AddPixels(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t ag = (a & 0xFF00FF00u) + (b & 0xFF00FF00u);
    const std::uint32_t rb = (a & 0x00FF00FFu) + (b & 0x00FF00FFu);
    return (ag & 0xFF00FF00u) | (rb & 0x00FF00FFu);
}

std::uint32_t Average2(std::uint32_t a, std::uint32_t b) {
    return (((a ^ b) & 0xFEFEFEFEu) >> 1) + (a & b);
}

std::int32_t Clamp255(std::int32_t v) { return std::clamp(v, 0, 255); }

std::int32_t Sub3(std::int32_t a, std::int32_t b, std::int32_t c) { return std::abs(b - c) - std::abs(a - c); }

std::uint32_t Select(std::uint32_t t, std::uint32_t l, std::uint32_t tl) {
    std::int32_t summe = 0;
    for (int s = 0; s < 32; s += 8) {
        summe += Sub3(static_cast<std::int32_t>(Kanal(t, s)), static_cast<std::int32_t>(Kanal(l, s)),
                      static_cast<std::int32_t>(Kanal(tl, s)));
    }
    return summe <= 0 ? t : l;
}

std::uint32_t ClampAddSubtractFull(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    std::uint32_t aus = 0;
    for (int s = 0; s < 32; s += 8) {
        const auto v = Clamp255(static_cast<std::int32_t>(Kanal(a, s)) + static_cast<std::int32_t>(Kanal(b, s)) -
                                static_cast<std::int32_t>(Kanal(c, s)));
        aus |= static_cast<std::uint32_t>(v) << s;
    }
    return aus;
}

std::uint32_t ClampAddSubtractHalf(std::uint32_t a, std::uint32_t b) {
    std::uint32_t aus = 0;
    for (int s = 0; s < 32; s += 8) {
        const auto x = static_cast<std::int32_t>(Kanal(a, s));
        const auto y = static_cast<std::int32_t>(Kanal(b, s));
        aus |= static_cast<std::uint32_t>(Clamp255(x + (x - y) / 2)) << s;
    }
    return aus;
}

std::uint32_t Predict(std::uint32_t mode, const std::uint32_t* p, std::int32_t breite) {
    const std::uint32_t l = p[-1];
    const std::uint32_t t = p[-breite];
    const std::uint32_t tl = p[-breite - 1];
    const std::uint32_t tr = p[-breite + 1];
    switch (mode) {
        case 0: return 0xFF000000u;
        case 1: return l;
        case 2: return t;
        case 3: return tr;
        case 4: return tl;
        case 5: return Average2(Average2(l, tr), t);
        case 6: return Average2(l, tl);
        case 7: return Average2(l, t);
        case 8: return Average2(tl, t);
        case 9: return Average2(t, tr);
        case 10: return Average2(Average2(l, tl), Average2(t, tr));
        case 11: return Select(t, l, tl);
        case 12: return ClampAddSubtractFull(l, t, tl);
        case 13: return ClampAddSubtractHalf(Average2(l, t), tl);
        default: return l;
    }
}

// One run of pixels [von, bis) of a row below the first, all of one predictor mode: the mode is
// chosen once per run, and the loop per mode keeps only its own arithmetic.
template <std::uint32_t Modus>
void VorhersageLauf(std::uint32_t* zeile, std::int32_t breite, std::int32_t von, std::int32_t bis) {
    for (std::int32_t x = von; x < bis; ++x) zeile[x] = AddPixels(zeile[x], Predict(Modus, zeile + x, breite));
}

using Lauf = void (*)(std::uint32_t*, std::int32_t, std::int32_t, std::int32_t);

template <std::uint32_t... Modi>
constexpr std::array<Lauf, sizeof...(Modi)> LaufTabelle(std::integer_sequence<std::uint32_t, Modi...>) {
    return {&VorhersageLauf<Modi>...};
}

constexpr std::array<Lauf, 14> Laeufe = LaufTabelle(std::make_integer_sequence<std::uint32_t, 14>{});

}  // namespace

void WebPDecoder::InversePredictor(const Transform& t, std::vector<std::uint32_t>& px, std::int32_t w, std::int32_t h) {
    if (w <= 0 || h <= 0) return;
    std::uint32_t* zeile = px.data();
    zeile[0] = AddPixels(zeile[0], 0xFF000000u);
    for (std::int32_t x = 1; x < w; ++x) zeile[x] = AddPixels(zeile[x], zeile[x - 1]);
    const std::int32_t kachelBreite = 1 << t.SizeBits;
    for (std::int32_t y = 1; y < h; ++y) {
        zeile = px.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        zeile[0] = AddPixels(zeile[0], zeile[-w]);
        const std::uint32_t* modi = t.Data.data() + static_cast<std::size_t>((y >> t.SizeBits) * t.TilesPerRow);
        for (std::int32_t von = 1, kachel = 0; von < w; ++kachel) {
            const std::int32_t bis = std::min(w, (kachel + 1) * kachelBreite);
            // Modes past 13 predict like mode 1, the left pixel.
            const std::uint32_t modus = (modi[kachel] >> 8) & 0xFFu;
            Laeufe[modus < Laeufe.size() ? modus : 1u](zeile, w, von, bis);
            von = bis;
        }
    }
}

// The same pixel by pixel, as the format describes it.
void WebPDecoder::InversePredictorPlain(const Transform& t, std::vector<std::uint32_t>& px, std::int32_t w, std::int32_t h) {
    for (std::int32_t y = 0; y < h; ++y) {
        std::uint32_t* zeile = px.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        for (std::int32_t x = 0; x < w; ++x) {
            std::uint32_t vorhersage;
            if (y == 0) {
                vorhersage = x == 0 ? 0xFF000000u : zeile[x - 1];
            } else if (x == 0) {
                vorhersage = zeile[x - w];
            } else {
                const std::size_t kachel = static_cast<std::size_t>((y >> t.SizeBits) * t.TilesPerRow + (x >> t.SizeBits));
                vorhersage = Predict((t.Data[kachel] >> 8) & 0xFF, zeile + x, w);
            }
            zeile[x] = AddPixels(zeile[x], vorhersage);
        }
    }
}

namespace {

std::int32_t Delta(std::uint32_t faktor, std::uint32_t farbe) {
    return (static_cast<std::int8_t>(faktor) * static_cast<std::int8_t>(farbe)) >> 5;
}

void InverseColorTransform(const WebPDecoder::Transform& t, std::vector<std::uint32_t>& px, std::int32_t w, std::int32_t h) {
    const std::int32_t kachelBreite = 1 << t.SizeBits;
    for (std::int32_t y = 0; y < h; ++y) {
        std::uint32_t* zeile = px.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        const std::uint32_t* faktoren = t.Data.data() + static_cast<std::size_t>((y >> t.SizeBits) * t.TilesPerRow);
        // The factors hold for a whole run of one tile.
        for (std::int32_t von = 0, kachel = 0; von < w; ++kachel) {
            const std::int32_t bis = std::min(w, von + kachelBreite);
            const std::uint32_t f = faktoren[kachel];
            for (std::int32_t x = von; x < bis; ++x) {
                const std::uint32_t p = zeile[x];
                const std::uint32_t gruen = Kanal(p, 8);
                const auto rot = static_cast<std::uint32_t>(static_cast<std::int32_t>(Kanal(p, 16)) + Delta(f, gruen)) & 0xFF;
                const auto blau = static_cast<std::uint32_t>(static_cast<std::int32_t>(Kanal(p, 0)) + Delta(f >> 8, gruen) +
                                                             Delta(f >> 16, rot)) & 0xFF;
                zeile[x] = (p & 0xFF00FF00u) | (rot << 16) | blau;
            }
            von = bis;
        }
    }
}

void InverseSubtractGreen(std::vector<std::uint32_t>& px) {
    for (auto& p : px) {
        const std::uint32_t g = Kanal(p, 8);
        p = (p & 0xFF00FF00u) | (((Kanal(p, 16) + g) & 0xFF) << 16) | ((Kanal(p, 0) + g) & 0xFF);
    }
}

std::vector<std::uint32_t> InverseColorIndex(const WebPDecoder::Transform& t, const std::vector<std::uint32_t>& px,
                                             std::int32_t h) {
    const std::int32_t b = t.PackingBits;
    const std::int32_t breite = 8 >> b;
    const std::uint32_t maske = (1u << breite) - 1;
    std::vector<std::uint32_t> aus(static_cast<std::size_t>(t.WidthBefore) * static_cast<std::size_t>(h));
    for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = 0; x < t.WidthBefore; ++x) {
            const std::uint32_t gepackt =
                px[static_cast<std::size_t>(y) * static_cast<std::size_t>(t.WidthAfter) + static_cast<std::size_t>(x >> b)];
            const std::uint32_t index =
                b == 0 ? Kanal(gepackt, 8)
                       : (Kanal(gepackt, 8) >> ((x & ((1 << b) - 1)) * breite)) & maske;
            aus[static_cast<std::size_t>(y) * static_cast<std::size_t>(t.WidthBefore) + static_cast<std::size_t>(x)] =
                index < static_cast<std::uint32_t>(t.PaletteSize) ? t.Data[index] : 0u;
        }
    }
    return aus;
}

std::int32_t GetCopyValue(std::int32_t prefix, WebPDecoder::BitReader& reader) {
    if (prefix < 0) throw UngueltigeDaten("VP8L: negatives LZ77-Symbol.");
    if (prefix < 4) return prefix + 1;
    const std::int32_t extra = (prefix - 2) >> 1;
    return ((2 + (prefix & 1)) << extra) + reader.ReadBits(extra) + 1;
}

std::vector<std::uint32_t> DecodeImageData(std::int32_t w, std::int32_t h, std::int32_t cacheBits,
                                           const std::vector<WebPDecoder::HuffmanGroup>& gruppen,
                                           const std::vector<std::uint32_t>* entropie, std::int32_t prefixBits,
                                           std::int32_t entropieBreite, WebPDecoder::BitReader& reader) {
    const std::int64_t gesamt = std::int64_t{w} * h;
    // Reserved whole and filled as pixels arrive: the pages of a large reservation are mapped
    // only when written, so a header that promises a large image costs nothing until its data
    // are really there, and no pixel is copied on growth.
    std::vector<std::uint32_t> px;
    px.reserve(static_cast<std::size_t>(gesamt));
    std::vector<std::uint32_t> cache(cacheBits > 0 ? std::size_t{1} << cacheBits : 0);
    const auto merke = [&](std::uint32_t p) {
        if (cacheBits > 0) cache[(0x1E35A7BDu * p) >> (32 - cacheBits)] = p;
    };
    std::int64_t pos = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    // The group holds for the rest of its tile: looked up again where the next tile starts and
    // after every back-reference.
    const std::int32_t kachelMaske = entropie != nullptr ? (1 << prefixBits) - 1 : -1;
    const WebPDecoder::HuffmanGroup* gruppe = &gruppen[0];
    bool suche = true;
    while (pos < gesamt) {
        if (entropie != nullptr && (suche || (x & kachelMaske) == 0)) {
            const std::size_t i = static_cast<std::size_t>(x >> prefixBits) +
                                  static_cast<std::size_t>(entropieBreite) * static_cast<std::size_t>(y >> prefixBits);
            const std::size_t g = ((*entropie)[i] >> 8) & 0xFFFF;
            if (g >= gruppen.size()) throw UngueltigeDaten("VP8L: Meta-Huffman-Index ausserhalb der Gruppen.");
            gruppe = &gruppen[g];
        }
        suche = false;
        const auto& codes = gruppe->Codes;
        const std::int32_t s = codes[0].Decode(reader);
        if (s < 256) {
            const auto rot = static_cast<std::uint32_t>(codes[1].Decode(reader));
            const auto blau = static_cast<std::uint32_t>(codes[2].Decode(reader));
            const auto alpha = static_cast<std::uint32_t>(codes[3].Decode(reader));
            const std::uint32_t p = (alpha << 24) | (rot << 16) | (static_cast<std::uint32_t>(s) << 8) | blau;
            px.push_back(p);
            ++pos;
            merke(p);
            if (++x == w) x = 0, ++y;
        } else if (s < 280) {
            const std::int64_t laenge = GetCopyValue(s - 256, reader);
            const std::int32_t distanzSymbol = codes[4].Decode(reader);
            const std::int64_t distanz = WebPDecoder::PlaneCodeToDistance(w, GetCopyValue(distanzSymbol, reader));
            if (distanz > pos || distanz <= 0 || laenge > gesamt - pos) {
                throw UngueltigeDaten("VP8L: ungueltige LZ77-Rueckwaertsreferenz.");
            }
            for (std::int64_t i = 0; i < laenge; ++i) {
                const std::uint32_t p = px[static_cast<std::size_t>(pos - distanz)];
                px.push_back(p);
                ++pos;
                merke(p);
                if (++x == w) x = 0, ++y;
            }
            suche = true;
        } else {
            const auto k = static_cast<std::size_t>(s - 280);
            if (k >= cache.size()) throw UngueltigeDaten("VP8L: Farb-Cache-Index ohne Farb-Cache.");
            const std::uint32_t p = cache[k];
            px.push_back(p);
            ++pos;
            merke(p);
            if (++x == w) x = 0, ++y;
        }
    }
    return px;
}

std::vector<std::uint32_t> DecodeImageStream(std::int32_t w, std::int32_t h, bool hauptbild, WebPDecoder::BitReader& reader) {
    std::int32_t cacheBits = 0;
    if (reader.ReadBits(1) == 1) {
        cacheBits = reader.ReadBits(4);
        if (cacheBits < 1 || cacheBits > 11) {
            throw UngueltigeDaten("Ungueltige VP8L-Farb-Cache-Bits " + std::to_string(cacheBits) + ".");
        }
    }
    std::vector<std::uint32_t> entropie;
    bool mitEntropie = false;
    std::int32_t prefixBits = 0;
    std::int32_t entropieBreite = 0;
    std::size_t anzahlGruppen = 1;
    if (hauptbild && reader.ReadBits(1) == 1) {
        prefixBits = reader.ReadBits(3) + 2;
        entropieBreite = Teile(w, prefixBits);
        entropie = DecodeImageStream(entropieBreite, Teile(h, prefixBits), false, reader);
        mitEntropie = true;
        std::uint32_t groesste = 0;
        for (const std::uint32_t p : entropie) groesste = std::max(groesste, (p >> 8) & 0xFFFF);
        if (groesste + 1 > static_cast<std::uint32_t>(MaxGruppen)) throw UngueltigeDaten("VP8L: zu viele Huffman-Gruppen.");
        anzahlGruppen = groesste + 1;
    }
    const std::int32_t cacheSize = cacheBits > 0 ? 1 << cacheBits : 0;
    std::vector<WebPDecoder::HuffmanGroup> gruppen;
    gruppen.reserve(anzahlGruppen);
    for (std::size_t i = 0; i < anzahlGruppen; ++i) gruppen.push_back(WebPDecoder::ReadHuffmanGroup(cacheSize, reader));
    return DecodeImageData(w, h, cacheBits, gruppen, mitEntropie ? &entropie : nullptr, prefixBits, entropieBreite, reader);
}

WebPDecoder::Transform ReadTransform(std::int32_t art, std::int32_t breite, std::int32_t hoehe, WebPDecoder::BitReader& reader) {
    WebPDecoder::Transform t;
    t.Kind = art;
    t.WidthBefore = breite;
    t.WidthAfter = breite;
    if (art == 0 || art == 1) {
        t.SizeBits = reader.ReadBits(3) + 2;
        t.TilesPerRow = Teile(breite, t.SizeBits);
        t.Data = DecodeImageStream(t.TilesPerRow, Teile(hoehe, t.SizeBits), false, reader);
    } else if (art == 3) {
        t.PaletteSize = reader.ReadBits(8) + 1;
        t.Data = DecodeImageStream(t.PaletteSize, 1, false, reader);
        for (std::size_t i = 1; i < t.Data.size(); ++i) t.Data[i] = AddPixels(t.Data[i], t.Data[i - 1]);
        t.PackingBits = t.PaletteSize <= 2 ? 3 : t.PaletteSize <= 4 ? 2 : t.PaletteSize <= 16 ? 1 : 0;
        t.WidthAfter = Teile(breite, t.PackingBits);
    }
    return t;
}

}  // namespace

std::int32_t WebPDecoder::PlaneCodeToDistance(std::int32_t width, std::int32_t code) {
    if (code > 120) return code - 120;
    const std::size_t i = static_cast<std::size_t>(code - 1) * 2;
    const std::int64_t d = std::int64_t{webp::Vp8lDistanceMap[i + 1]} * width + webp::Vp8lDistanceMap[i];
    return d < 1 ? 1 : static_cast<std::int32_t>(std::min<std::int64_t>(d, INT32_MAX));
}

std::vector<std::uint32_t> WebPDecoder::DecodeVp8lPixels(BitReader& reader, std::int32_t width, std::int32_t height,
                                                         bool* gruenOffen) {
    std::vector<Transform> transforms;
    std::int32_t breite = width;
    unsigned gesehen = 0;
    while (reader.ReadBits(1) == 1) {
        const std::int32_t art = reader.ReadBits(2);
        if ((gesehen & (1u << art)) != 0) throw UngueltigeDaten("VP8L: doppelte Transformation.");
        gesehen |= 1u << art;
        transforms.push_back(ReadTransform(art, breite, height, reader));
        breite = transforms.back().WidthAfter;
    }
    std::vector<std::uint32_t> px = DecodeImageStream(breite, height, true, reader);
    auto ende = transforms.rend();
    if (gruenOffen != nullptr) {
        *gruenOffen = !transforms.empty() && transforms.front().Kind == 2;
        if (*gruenOffen) --ende;
    }
    for (auto t = transforms.rbegin(); t != ende; ++t) {
        switch (t->Kind) {
            case 0: WebPDecoder::InversePredictor(*t, px, breite, height); break;
            case 1: InverseColorTransform(*t, px, breite, height); break;
            case 2: InverseSubtractGreen(px); break;
            default:
                px = InverseColorIndex(*t, px, height);
                breite = t->WidthBefore;
                break;
        }
    }
    if (breite != width) throw UngueltigeDaten("VP8L: Breite nach den Transformationen inkonsistent.");
    return px;
}

RgbaImage WebPDecoder::DecodeVp8l(plattform::ByteSicht payload) {
    BitReader reader(payload);
    if (reader.ReadBits(8) != 0x2F) throw UngueltigeDaten("VP8L-Signaturbyte fehlt.");
    const std::int32_t w = reader.ReadBits(14) + 1;
    const std::int32_t h = reader.ReadBits(14) + 1;
    reader.ReadBits(1);  // the alpha hint; alpha always comes from the pixels
    const std::int32_t version = reader.ReadBits(3);
    if (version != 0) {
        throw NichtUnterstuetzt("VP8L-Version " + std::to_string(version) + " wird nicht unterstuetzt (nur 0).");
    }
    if (UeberDeckel(w, h)) {
        throw UngueltigeDaten("WebP ist zu gross: " + std::to_string(w) + "x" + std::to_string(h) +
                              " ueberschreitet die Grenze von 64000000 Pixeln.");
    }
    bool gruenOffen = false;
    const std::vector<std::uint32_t> px = DecodeVp8lPixels(reader, w, h, &gruenOffen);
    // Adding green back to red and blue costs nothing beside the byte reordering.
    const std::uint32_t gruenMaske = gruenOffen ? 0xFFu : 0u;
    auto rgba = std::make_shared<plattform::Bytes>(px.size() * 4);
    std::uint8_t* z = rgba->data();
    for (std::size_t i = 0; i < px.size(); ++i, z += 4) {
        // ARGB words to R, G, B, A bytes: in a little-endian word that swaps the lowest byte and
        // the third, in a loop the compiler vectorises.
        std::uint32_t p = px[i];
        const std::uint32_t g = (p >> 8) & gruenMaske;
        p = (p & 0xFF00FF00u) | ((p + (g << 16)) & 0x00FF0000u) | ((p + g) & 0xFFu);
        std::uint32_t wort;
        if constexpr (std::endian::native == std::endian::little) {
            wort = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        } else {
            wort = (p << 8) | (p >> 24);
        }
        std::memcpy(z, &wort, 4);
    }
    return RgbaImage(w, h, std::move(rgba));
}

}  // namespace orvane::bilder
