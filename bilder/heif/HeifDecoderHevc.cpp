// The HEVC side of the container: one intra picture per item (its first slice segment with the
// hvcC parameter sets), auxiliary alpha and depth pictures, and grids of HEVC tiles
// (ISO/IEC 23008-12, 6.6.2.3).

#include <cstring>
#include <memory>
#include <stdexcept>

#include "bilder/heif/HeifDecoder.h"
#include "bilder/hevc/HevcConfiguration.h"
#include "plattform/BigEndianLeser.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::heif {

using hevc::HevcConfiguration;
using hevc::HevcSequenceParameterSet;
using plattform::BigEndianLeser;
using plattform::ByteSicht;
using plattform::NichtUnterstuetzt;
using plattform::UngueltigeDaten;

namespace {

constexpr const char* AlphaUrn = "urn:mpeg:hevc:2015:auxid:1";
constexpr const char* DepthUrn = "urn:mpeg:hevc:2015:auxid:2";

// Errors from Parse pass through here; both callers turn them into nullopt.
std::optional<HevcConfiguration> FindHvcCConfig(const HeifDatei& datei, std::int32_t item) {
    const auto hvcc = datei.FindProperty(item, "hvcC");
    if (!hvcc) return std::nullopt;
    const ByteSicht c = datei.Content(*hvcc);
    return HevcConfiguration::Parse(c.data(), c.size());
}

// Only the part inside the ispe size is kept; the chroma planes keep what covers it.
hevc::HevcPictureDecoder::Picture Zuschneiden(const hevc::HevcPictureDecoder::Picture& p, std::int32_t w,
                                              std::int32_t h) {
    // Without a usable target size, or with one that already fits, the picture goes back whole and
    // shares its planes.
    if (w <= 0 || h <= 0 || (w == p.Width && h == p.Height)) return p;
    // Copies row by row because source and target rows differ in length: breite is the step in the
    // source, neuB the one in the target. The new size must not exceed the source plane, as
    // nothing here checks it.
    const auto ebene = [](const hevc::HevcPictureDecoder::Ebene& quelle, int breite, int neuB, int neuH) {
        auto ziel = std::make_shared<hevc::HevcPictureDecoder::Samples>(static_cast<std::size_t>(neuB) * static_cast<std::size_t>(neuH));
        for (int y = 0; y < neuH; ++y)
            std::memcpy(ziel->data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(neuB),
                        quelle->data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(breite),
                        static_cast<std::size_t>(neuB) * sizeof(std::int32_t));
        return hevc::HevcPictureDecoder::Ebene(std::move(ziel));
    };
    // Starting from a copy carries over the bit depth and whatever else the picture holds; just
    // the sizes and planes are replaced, and p keeps its own buffers.
    hevc::HevcPictureDecoder::Picture z = p;
    z.Width = w;
    z.Height = h;
    z.Luma = ebene(p.Luma, p.Width, w, h);
    // A monochrome picture has no chroma planes to cut.
    if (p.Cb && p.Cr && p.ChromaWidth > 0 && p.ChromaHeight > 0) {
        // Equal chroma and luma widths mean no horizontal subsampling. Otherwise the half is
        // rounded up so that an odd last column keeps its chroma: w = 1001 gives 501. The height
        // is judged separately, which covers 4:2:2, where only the width is halved.
        z.ChromaWidth = p.ChromaWidth == p.Width ? w : (w + 1) >> 1;
        z.ChromaHeight = p.ChromaHeight == p.Height ? h : (h + 1) >> 1;
        z.Cb = ebene(p.Cb, p.ChromaWidth, z.ChromaWidth, z.ChromaHeight);
        z.Cr = ebene(p.Cr, p.ChromaWidth, z.ChromaWidth, z.ChromaHeight);
    }
    return z;
}

}  // namespace

// Takes an ispe of 1000x750 with a coded size of 1000x752, minimum CB 8 and CTB 64: both coded
// sides are multiples of 8 and the excess is 0 and 2. A coded width of 1064 would be refused,
// being a full CTB too wide.
bool HeifDecoder::KodierteGroessePasstZurIspe(const HevcSequenceParameterSet& sps, std::int32_t ispeW,
                                              std::int32_t ispeH) {
    const int minCb = sps.Log2MinCbSize, ctb = sps.Log2CtbSize;
    // Checked before the logarithms serve as shift counts below.
    if (minCb < 3 || minCb > 6 || ctb < 4 || ctb > 6 || ctb < minCb) return false;
    const std::int64_t w = sps.PicWidthInLumaSamples, h = sps.PicHeightInLumaSamples;
    if (w % (std::int64_t{1} << minCb) != 0 || h % (std::int64_t{1} << minCb) != 0) return false;
    // With no size to compare, the alignment test alone decides, and Zuschneiden later leaves the
    // picture uncut.
    if (ispeW <= 0 || ispeH <= 0) return true;
    const std::int64_t ctbGroesse = std::int64_t{1} << ctb;
    return w >= ispeW && h >= ispeH && w - ispeW < ctbGroesse && h - ispeH < ctbGroesse;
}

// Walks the length-prefixed NAL units and copies out the first slice without its prefix. With
// 4-byte prefixes, a unit starting with 0x4E (type 39, an SEI message) is stepped over and one
// starting with 0x26 (type 19, an IDR slice) is returned.
std::optional<plattform::Bytes> HeifDecoder::ExtractFirstSliceNal(ByteSicht extent, int nalLengthSize) {
    if (nalLengthSize < 1 || nalLengthSize > 4) return std::nullopt;
    const auto n = static_cast<std::size_t>(nalLengthSize);
    std::size_t p = 0;
    // p never passes the end, since each length is checked against the rest before it is added;
    // the unsigned subtraction therefore cannot wrap.
    while (n <= extent.size() - p) {
        std::uint32_t laenge = 0;
        for (std::size_t k = 0; k < n; ++k) laenge = (laenge << 8) | extent[p + k];
        p += n;
        // An HEVC NAL header alone takes 2 bytes. A shorter unit, or one that runs past the
        // extent, ends the search, because the position of the next prefix can no longer be known.
        if (laenge < 2 || laenge > extent.size() - p) return std::nullopt;
        // The six-bit type sits in bits 1 to 6 of the first byte, so 0x40 is its highest bit and
        // is clear exactly for types 0 to 31.
        if ((extent[p] & 0x40) == 0) return plattform::Bytes(extent.begin() + static_cast<std::ptrdiff_t>(p),
                                                               extent.begin() + static_cast<std::ptrdiff_t>(p + laenge));
        p += laenge;
    }
    return std::nullopt;
}

// Reads the first parameter set in hvcC. A missing property, an empty list and a malformed set all
// give nullopt, so callers can simply go on without an SPS.
std::optional<HevcSequenceParameterSet> HeifDecoder::TryParseSps(const HeifDatei& datei, std::int32_t item) {
    try {
        const auto config = FindHvcCConfig(datei, item);
        if (!config || !config->SequenceParameterSets || config->SequenceParameterSets->empty()) return std::nullopt;
        const auto& sps = config->SequenceParameterSets->front();
        return HevcSequenceParameterSet::Parse(sps.data(), sps.size());
    } catch (const UngueltigeDaten&) {
        return std::nullopt;
    }
}

// Passes through cheap checks on size, parameter sets and data location before the costly
// decoding. The sps argument must come from the same item: it serves the size check, while the
// decoder is given the raw first sets from hvcC.
std::optional<HeifDecoder::Picture> HeifDecoder::TryDecodeHevcPicture(const HeifDatei& datei, std::int32_t item,
                                                                      const HevcSequenceParameterSet& sps,
                                                                      std::int32_t ispeW, std::int32_t ispeH) {
    try {
        // Multiplied in 64 bits, since two 32-bit sides can overflow an int; the limit holds
        // before any picture is decoded.
        const std::int64_t luma = std::int64_t{sps.PicWidthInLumaSamples} * sps.PicHeightInLumaSamples;
        if (luma < 1 || luma > MaxPixels || !KodierteGroessePasstZurIspe(sps, ispeW, ispeH)) return std::nullopt;
        const auto config = FindHvcCConfig(datei, item);
        if (!config || !config->SequenceParameterSets || config->SequenceParameterSets->empty() ||
            !config->PictureParameterSets || config->PictureParameterSets->empty())
            return std::nullopt;
        // Looks in the first iloc box alone, unlike the AV1 path, which takes the first iloc that
        // holds the item.
        const auto extent = datei.FirstIlocExtent(item);
        if (!extent || extent->Length <= 0) return std::nullopt;
        const auto daten = datei.Slice(*extent);
        if (!daten) return std::nullopt;
        const auto slice = ExtractFirstSliceNal(*daten, config->NalLengthSize);
        if (!slice) return std::nullopt;
        // The decoder gets pointers into config and slice, so both have to outlive this call.
        const Picture bild = hevc::HevcPictureDecoder::DecodePicture(&config->SequenceParameterSets->front(),
                                                                     &config->PictureParameterSets->front(), &*slice);
        return Zuschneiden(bild, ispeW, ispeH);
    } catch (const UngueltigeDaten&) {
    } catch (const NichtUnterstuetzt&) {
    } catch (const plattform::ArgumentFehler&) {
    } catch (const plattform::UeberlaufFehler&) {
    } catch (const plattform::UngueltigeOperation&) {
    } catch (const std::invalid_argument&) {
    } catch (const std::length_error&) {
    } catch (const std::out_of_range&) {
    } catch (const std::overflow_error&) {
    }
    // Reached after any of the listed exceptions. A picture that does not decode is an ordinary
    // outcome here: the caller reports it through the status or goes without the auxiliary.
    return std::nullopt;
}

// The first auxiliary with the wanted URN settles the result. If its SPS or picture does not come
// out, nullopt is returned and no later candidate is tried.
std::optional<HeifDecoder::Picture> HeifDecoder::TryDecodeAuxiliaryPicture(const HeifDatei& datei, std::int32_t item,
                                                                           std::string_view urn) {
    try {
        for (const std::int32_t kandidat : datei.ReadReferencesTo("auxl", item)) {
            if (datei.ReadAuxiliaryUrn(kandidat) != urn) continue;
            const auto sps = TryParseSps(datei, kandidat);
            if (!sps) return std::nullopt;
            // The auxiliary is checked against and cropped to its own size, not the main
            // picture's; ApplyAlphaAuxiliary compares the two afterwards.
            const auto [w, h] = datei.IspeOderNull(kandidat);
            return TryDecodeHevcPicture(datei, kandidat, *sps, w, h);
        }
    } catch (const UngueltigeDaten&) {
    } catch (const NichtUnterstuetzt&) {
    }
    return std::nullopt;
}

// The SPS and the bitstream length are stored even if no picture follows, as Status quotes them.
// Width and Height still hold the ispe size and act as the crop size.
void HeifDecoder::DecodeHevcItem(const HeifDatei& datei, HeifImageInfo& info) {
    const std::int32_t item = info.PrimaryItemId;
    info.HevcSps = TryParseSps(datei, item);
    info.BitstreamLength = datei.TryGetBitstreamLength(item);
    std::optional<Picture> bild;
    if (info.HevcSps) bild = TryDecodeHevcPicture(datei, item, *info.HevcSps, info.Width, info.Height);
    if (bild) info.Image = bild->ToRgba();
    const auto alpha = TryDecodeAuxiliaryPicture(datei, item, AlphaUrn);
    // An alpha that is missing or does not decode leaves the main image as it is, in contrast to
    // the AV1 path.
    if (info.Image && alpha) info.Image = ApplyAlphaAuxiliary(*info.Image, alpha->ToRgba());
    if (bild && bild->BitDepth > 8) {
        info.Image64 = bild->ToRgba64();
        if (alpha) info.Image64 = ApplyAlphaAuxiliary64(*info.Image64, alpha->ToRgba64());
    }
    // Does not depend on the main picture: a depth image can be set although Image is empty.
    if (const auto tiefe = TryDecodeAuxiliaryPicture(datei, item, DepthUrn)) info.DepthImage = tiefe->ToRgba();
}

// Decodes the tiles one after another into a single output buffer. Nothing is written to info
// until the last tile is in place, so each return with a reason leaves it without a partial image.
std::string HeifDecoder::TryComposeGrid(const HeifDatei& datei, HeifImageInfo& info) {
    const std::string kachelFehlt = "mindestens eine Kachel liess sich nicht dekodieren.";
    try {
        const auto extent = datei.FirstIlocExtent(info.PrimaryItemId);
        if (!extent) {
            // No extent has several causes. The construction method is read separately just to
            // name the right one.
            const auto methode = datei.FirstIlocMethod(info.PrimaryItemId);
            if (!methode) return "die Gitterbeschreibung steht in keinem iloc-Eintrag.";
            if (*methode == 1)
                return "die Gitterbeschreibung liegt in idat (Konstruktionsmethode 1); Daten in idat werden nicht "
                       "gelesen.";
            if (*methode == 2)
                return "die Gitterbeschreibung wird ueber eine Item-Referenz gefunden (Konstruktionsmethode 2); "
                       "solche Daten werden nicht gelesen.";
            if (*methode != 0) return "die Gitterbeschreibung hat die unbekannte Konstruktionsmethode " +
                                      std::to_string(*methode) + ".";
            // Method 0 without an extent: an offset or length from 2^31 on is not accepted as one.
            return "die Gitterbeschreibung liegt ausserhalb der Datei.";
        }
        const auto d = datei.Slice(*extent);
        if (!d) return "die Gitterbeschreibung liegt ausserhalb der Datei.";
        const BigEndianLeser l(*d, "HEIF-Box abgeschnitten.");
        // Bit 0 of the second byte selects 32-bit output sizes over 16-bit ones. That makes the
        // description 12 bytes long instead of 8, and the size test guards the read of the flag
        // itself.
        const bool breit = d->size() >= 2 && (l.U8(1) & 1) != 0;
        if (d->size() < (breit ? 12u : 8u))
            return "die Gitterbeschreibung ist mit " + std::to_string(d->size()) + " Bytes zu kurz.";
        // Both counts are stored less one, so a byte of 7 means 8. Each lies between 1 and 256,
        // and their product of at most 65536 fits an int.
        const int zeilen = l.U8(2) + 1, spalten = l.U8(3) + 1;
        const std::int64_t w = breit ? std::int64_t{l.U32(4)} : l.U16(4);
        const std::int64_t h = breit ? std::int64_t{l.U32(8)} : l.U16(6);
        if (w <= 0 || h <= 0) return "die Gitterbeschreibung nennt die unbrauchbare Ausgabegroesse " + Masse(w, h) + ".";
        // Two 32-bit sizes: compared by division, as their product can pass the 64-bit range.
        if (w > MaxPixels / h)
            return "die Ausgabegroesse " + Masse(w, h) + " ueberschreitet " + std::to_string(MaxPixels) + " Pixel.";

        // The order of the references is the order of the tiles, row by row from the top left; the
        // loop derives each position from it.
        const std::vector<std::int32_t> kacheln = datei.ReadDerivedFrom(info.PrimaryItemId);
        if (kacheln.empty() || static_cast<std::size_t>(zeilen * spalten) != kacheln.size())
            return "das Gitter hat " + Masse(spalten, zeilen) + " Felder, verweist per dimg aber auf " +
                   std::to_string(kacheln.size()) + " Kacheln.";
        const auto breite = static_cast<std::size_t>(w);
        // Allocated once the first tile has shown that the tiles can fill the output.
        std::shared_ptr<plattform::Bytes> rgba;
        // Stays null until a tile deeper than 8 bits turns up, so a plain 8-bit grid gets no
        // Image64.
        std::shared_ptr<std::vector<std::uint16_t>> rgba64;
        std::int32_t kachelW = 0, kachelH = 0;
        for (std::size_t i = 0; i < kacheln.size(); ++i) {
            // One tile without a picture ends the whole composition; there is no output with gaps.
            const auto sps = TryParseSps(datei, kacheln[i]);
            if (!sps) return kachelFehlt;
            const auto [iw, ih] = datei.IspeOderNull(kacheln[i]);
            const auto bild = TryDecodeHevcPicture(datei, kacheln[i], *sps, iw, ih);
            if (!bild) return kachelFehlt;
            // The first tile sets the size for all. For an output of 4032x3024, 8 by 6 tiles of
            // 512x512 fit: they span 4096x3072, and without the last column and row only
            // 3584x2560, which is still inside.
            if (i == 0) {
                kachelW = bild->Width;
                kachelH = bild->Height;
                // The tiles must cover the output, and every tile row and column must reach
                // into it (ISO/IEC 23008-12, 6.6.2.3.1); checked before the next tile decodes.
                if (std::int64_t{kachelW} * spalten < w || std::int64_t{kachelH} * zeilen < h ||
                    std::int64_t{kachelW} * (spalten - 1) >= w || std::int64_t{kachelH} * (zeilen - 1) >= h)
                    return Masse(spalten, zeilen) + " Kacheln von " + Masse(kachelW, kachelH) +
                           " passen nicht zur Ausgabegroesse " + Masse(w, h) + ".";
                // The pixel limit above caps this buffer at 256000000 bytes.
                rgba = std::make_shared<plattform::Bytes>(breite * static_cast<std::size_t>(h) * 4);
            } else if (bild->Width != kachelW || bild->Height != kachelH) {
                // The positions below are multiples of the first tile's size, and its row length
                // is used to read each tile, so a tile of another size would be misread.
                return "die Kacheln sind nicht gleich gross (die erste " + Masse(kachelW, kachelH) + ", Kachel " +
                       std::to_string(i + 1) + " " + Masse(bild->Width, bild->Height) + ").";
            }
            const RgbaImage acht = bild->ToRgba();
            std::optional<Rgba64Image> sechzehn;
            if (bild->BitDepth > 8) {
                sechzehn = bild->ToRgba64();
                // Holds as many elements as rgba has bytes, which lets both buffers share the same
                // indices.
                if (!rgba64) rgba64 = std::make_shared<std::vector<std::uint16_t>>(rgba->size());
            }
            // With 8 columns of 512-pixel tiles, index 10 falls in column 2 of row 1, so x0 = 1024
            // and y0 = 512.
            const std::int64_t x0 = std::int64_t{kachelW} * static_cast<std::int64_t>(i % static_cast<std::size_t>(spalten));
            const std::int64_t y0 = std::int64_t{kachelH} * static_cast<std::int64_t>(i / static_cast<std::size_t>(spalten));
            // Cuts the last column at the output edge: at x0 = 3584 and w = 4032, 448 pixels or
            // 1792 samples are copied from rows of 2048. The fit check on the first tile keeps w -
            // x0 above 0.
            const auto n = static_cast<std::size_t>(std::min<std::int64_t>(kachelW, w - x0)) * 4;
            const auto kb = static_cast<std::size_t>(kachelW) * 4;
            // The second condition cuts the last row of tiles at the bottom edge in the same way.
            for (std::int64_t y = 0; y < kachelH && y0 + y < h; ++y) {
                const std::size_t ziel = (static_cast<std::size_t>(y0 + y) * breite + static_cast<std::size_t>(x0)) * 4;
                const std::size_t quelle = static_cast<std::size_t>(y) * kb;
                std::memcpy(rgba->data() + ziel, acht.Rgba().data() + quelle, n);
                // The offsets count samples, but memcpy counts bytes, hence the factor for the
                // 16-bit copy.
                if (sechzehn) std::memcpy(rgba64->data() + ziel, sechzehn->Rgba().data() + quelle, n * sizeof(std::uint16_t));
            }
        }
        // Both sides are at least 1 and their product is within MaxPixels, so each fits 32 bits.
        const auto wi = static_cast<std::int32_t>(w), hi = static_cast<std::int32_t>(h);
        info.Image = RgbaImage(wi, hi, std::move(rgba));
        if (rgba64) info.Image64 = Rgba64Image(wi, hi, std::move(rgba64));
        info.Width = wi;
        info.Height = hi;
        return {};
    } catch (const UngueltigeDaten& e) {
        // Errors raised while the description or the references are read become a reason too, so a
        // broken grid ends in the status and not in an exception.
        return std::string("die Gitterdaten sind unbrauchbar: ") + e.what();
    } catch (const NichtUnterstuetzt& e) {
        return std::string("die Gitterdaten sind unbrauchbar: ") + e.what();
    }
}

}  // namespace orvane::bilder::heif
