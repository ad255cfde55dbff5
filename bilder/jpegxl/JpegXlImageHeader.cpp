/*
 * Parses the start of a codestream bit by bit into a JpegXlImageInfo. ReadMetadata checks the
 * signature, reads the size and then the optional blocks, and ReadHeaders adds the ICC profile and
 * aligns the reader to a byte. Nothing in the stream marks where a field sits, so each helper has
 * to consume exactly its own bits, and values without a use are still read and dropped. Where a
 * flag says "default", no further bits of that block follow and the initial values of the record
 * stand. Unusable values end the parse with UngueltigeDaten.
 */
#include "bilder/jpegxl/JpegXlImageHeader.h"

#include <string>
#include <vector>

#include "bilder/jpegxl/JpegXlIcc.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::bilder {

using B = JpegXlBitReader;
using plattform::UngueltigeDaten;

// The function-local statics here are built once, on first use, and handed out by reference, so
// records that keep a default share one allocation.
const std::shared_ptr<const std::vector<JpegXlExtraChannel>>& JpegXlImageInfo::KeineZusatzkanaele() {
    static const auto leer = std::make_shared<const std::vector<JpegXlExtraChannel>>();
    return leer;
}
// Nine values, as many as the stream supplies when it replaces them.
const JpegXlFloats& JpegXlImageInfo::StandardOpsinInverse() {
    static const auto m = std::make_shared<const std::vector<float>>(std::vector<float>{
        11.0315666f, -9.8669443f, -0.164623f, -3.2541473f, 4.4187703f, -0.164623f, -3.6588514f, 2.712923f, 1.9459282f});
    return m;
}
const JpegXlFloats& JpegXlImageInfo::StandardOpsinBias() {
    static const auto b = std::make_shared<const std::vector<float>>(std::vector<float>{-0.0037931f, -0.0037931f, -0.0037931f});
    return b;
}
const JpegXlFloats& JpegXlImageInfo::StandardQuantBias() {
    static const auto b = std::make_shared<const std::vector<float>>(std::vector<float>{0.9453499f, 0.9299455f, 0.9500649f, 0.145f});
    return b;
}

namespace {

// The four ranges overlap and all start at 1, so a size of 0 cannot be written; the largest is
// 2^30.
std::uint64_t Groessenwert(B& r) {
    return r.ReadU32(B::BitsOffset(9, 1), B::BitsOffset(13, 1), B::BitsOffset(18, 1), B::BitsOffset(30, 1));
}

// Returns sample bits and exponent bits; an exponent of 0 stands for integer samples. For float
// samples the 4-bit field plus one spans 1 to 16, of which 2 to 8 are accepted.
std::pair<std::int32_t, std::int32_t> BitTiefe(B& r) {
    if (!r.ReadBool()) return {static_cast<std::int32_t>(r.ReadU32(B::Val(8), B::Val(10), B::Val(12), B::BitsOffset(6, 1))), 0};
    const auto bits = static_cast<std::int32_t>(r.ReadU32(B::Val(32), B::Val(16), B::Val(24), B::BitsOffset(6, 1)));
    const auto exponent = static_cast<std::int32_t>(r.Read(4)) + 1;
    if (exponent < 2 || exponent > 8)
        throw UngueltigeDaten("JPEG XL: " + std::to_string(exponent) + " Exponentenbits sind unzulaessig.");
    return {bits, exponent};
}

JpegXlExtraChannel LiesZusatzkanal(B& r) {
    JpegXlExtraChannel k;
    // A set flag means a channel with all defaults, and no more bits follow for it.
    if (r.ReadBool()) return k;
    k.Type = static_cast<JpegXlExtraChannelType>(r.ReadEnum());
    k.BitsPerSample = BitTiefe(r).first;
    k.DimensionShift = static_cast<std::int32_t>(r.ReadU32(B::Val(0), B::Val(3), B::Val(4), B::BitsOffset(3, 1)));
    // The length counts bytes, from 0 to 1071: a 10-bit field holds at most 1023, plus 48.
    const std::uint32_t laenge = r.ReadU32(B::Val(0), B::Bits(4), B::BitsOffset(5, 16), B::BitsOffset(10, 48));
    std::string name;
    for (std::uint32_t i = 0; i < laenge; ++i) name.push_back(static_cast<char>(r.Read(8)));
    k.Name = plattform::Text::Bereinigt(name);
    // The type decides which fields follow. The spot colour and filter array values are not kept,
    // but leaving them unread would shift everything after this channel.
    switch (k.Type) {
        case JpegXlExtraChannelType::Alpha: k.AlphaAssociated = r.ReadBool(); break;
        case JpegXlExtraChannelType::SpotColour:
            for (int i = 0; i < 4; ++i) r.ReadF16();
            break;
        case JpegXlExtraChannelType::ColourFilterArray:
            r.ReadU32(B::Val(1), B::Bits(2), B::BitsOffset(4, 3), B::BitsOffset(8, 19));
            break;
        default: break;
    }
    return k;
}

// With durch8 the number comes back in units of eight, not multiplied out; the caller only needs
// the bits consumed.
std::uint32_t Vorschauwert(B& r, bool durch8) {
    return durch8 ? r.ReadU32(B::Val(16), B::Val(32), B::BitsOffset(5, 1), B::BitsOffset(9, 33))
                  : r.ReadU32(B::BitsOffset(6, 1), B::BitsOffset(8, 65), B::BitsOffset(10, 321), B::BitsOffset(12, 1345));
}

void UeberspringeVorschaugroesse(B& r) {
    const bool durch8 = r.ReadBool();
    Vorschauwert(r, durch8);
    // Ratio 0 means that the width is written out; any other ratio derives it from the height, so
    // no bits follow.
    if (r.Read(3) == 0) Vorschauwert(r, durch8);
}

bool UeberspringeAnimation(B& r) {
    r.ReadU32(B::Val(100), B::Val(1000), B::BitsOffset(10, 1), B::BitsOffset(30, 1));
    r.ReadU32(B::Val(1), B::Val(1001), B::BitsOffset(8, 1), B::BitsOffset(10, 1));
    r.ReadU32(B::Val(0), B::Bits(3), B::Bits(16), B::Bits(32));
    // The three values before this flag are passed over; only the timecode flag is reported.
    return r.ReadBool();
}

JpegXlFloats Halbe(B& r, int n) {
    std::vector<float> v(static_cast<std::size_t>(n));
    for (float& f : v) f = r.ReadF16();
    return std::make_shared<const std::vector<float>>(std::move(v));
}

}  // namespace

float JpegXlImageHeader::LiesCustomXy(B& r) {
    const std::uint32_t u = r.ReadU32(B::Bits(19), B::BitsOffset(19, 524288), B::BitsOffset(20, 1048576),
                                      B::BitsOffset(21, 2097152));
    // The sign sits in the lowest bit: u = 1, 2, 3 give -1, 1, -2. The unit is a millionth, so u =
    // 625400 gives 312700 and thus 0.3127.
    const std::int64_t s = (u & 1) ? -((std::int64_t{u} + 1) / 2) : std::int64_t{u} / 2;
    return static_cast<float>(s) / 1000000.0f;
}

std::pair<std::int32_t, std::int32_t> JpegXlImageHeader::LiesGroesse(B& r) {
    const bool klein = r.ReadBool();
    // The small form holds multiples of 8 from 8 to 256. The same flag governs height and width.
    const auto wert = [&]() -> std::uint64_t { return klein ? (std::uint64_t{r.Read(5)} + 1) * 8 : Groessenwert(r); };
    const std::uint64_t hoehe = wert();
    static constexpr std::uint64_t Zaehler[8] = {0, 1, 12, 4, 3, 16, 5, 2};
    static constexpr std::uint64_t Nenner[8] = {1, 1, 10, 3, 2, 9, 4, 1};
    const std::uint32_t verhaeltnis = r.Read(3);
    // The height comes first because the width may be derived from it: height 1080 with ratio 5
    // gives 1080 * 16 / 9 = 1920. The division rounds down.
    const std::uint64_t breite = verhaeltnis == 0 ? wert() : hoehe * Zaehler[verhaeltnis] / Nenner[verhaeltnis];
    const auto w = static_cast<std::int32_t>(static_cast<std::uint32_t>(breite));
    const auto h = static_cast<std::int32_t>(static_cast<std::uint32_t>(hoehe));
    if (w == 0 || h == 0) throw UngueltigeDaten("JPEG XL: ein Bild ohne Ausdehnung.");
    // Sizes from 2^31 on turn negative in the cast and are caught here, for instance a height of
    // 2^30 with the ratio 2:1.
    if (w < 0 || h < 0 || breite > 0xFFFFFFFFu) throw UngueltigeDaten("JPEG XL: die Masse sind unbrauchbar gross.");
    return {w, h};
}

JpegXlFarbkodierung JpegXlImageHeader::LiesFarbkodierung(B& r, JpegXlColourSpace& raum, bool& wantsIcc) {
    JpegXlFarbkodierung k;
    // Both outputs are set before the first return, so a default encoding reports RGB without a
    // profile.
    raum = JpegXlColourSpace::Rgb;
    wantsIcc = false;
    if (r.ReadBool()) return k;
    wantsIcc = r.ReadBool();
    raum = static_cast<JpegXlColourSpace>(r.ReadEnum());
    // With an ICC profile the stream holds no white point, primaries or transfer function; the
    // returned encoding is just the defaults.
    if (wantsIcc) return k;
    const bool xyb = raum == JpegXlColourSpace::Xyb;
    // XYB carries neither white point, primaries nor transfer function, and grey carries no
    // primaries. Value 1 keeps the defaults of JpegXlFarbkodierung, value 2 is followed by custom
    // coordinates.
    if (!xyb) {
        switch (r.ReadEnum()) {
            case 1: break;
            case 2:
                k.WhiteX = LiesCustomXy(r);
                k.WhiteY = LiesCustomXy(r);
                break;
            case 10: k.WhiteX = k.WhiteY = 1.0f / 3.0f; break;
            case 11: k.WhiteX = 0.314f, k.WhiteY = 0.351f; break;
            default: throw UngueltigeDaten("JPEG XL: unbekannter Weisspunkt.");
        }
    }
    if (!xyb && raum != JpegXlColourSpace::Grey) {
        switch (r.ReadEnum()) {
            case 1: break;
            case 2:
                for (float* f : {&k.RedX, &k.RedY, &k.GreenX, &k.GreenY, &k.BlueX, &k.BlueY}) *f = LiesCustomXy(r);
                break;
            case 9: k.RedX = 0.708f, k.RedY = 0.292f, k.GreenX = 0.17f, k.GreenY = 0.797f, k.BlueX = 0.131f, k.BlueY = 0.046f; break;
            case 11: k.RedX = 0.68f, k.RedY = 0.32f, k.GreenX = 0.265f, k.GreenY = 0.69f, k.BlueX = 0.15f, k.BlueY = 0.06f; break;
            default: throw UngueltigeDaten("JPEG XL: unbekannte Primaerfarben.");
        }
    }
    if (!xyb) {
        if (r.ReadBool()) {
            // Stored in units of 10^-7: 4545455 gives about 0.4545. 24 bits reach about 1.68,
            // hence the upper bound.
            k.Gamma = static_cast<float>(r.Read(24)) / 10000000.0f;
            if (!(k.Gamma > 0 && k.Gamma <= 1)) throw UngueltigeDaten("JPEG XL: ein ungueltiges Gamma.");
        } else {
            k.TransferFunction = static_cast<std::int32_t>(r.ReadEnum());
        }
    }
    // The rendering intent is present for XYB too; it is consumed and not kept.
    r.ReadEnum();
    return k;
}

// Each set bit of the mask has a length in bits. All lengths stand before the first payload, so
// they are added up and skipped in one go; mask 5 (binary 101) reads two lengths.
void JpegXlImageHeader::UeberspringeErweiterungen(B& r) {
    std::uint64_t maske = r.ReadU64();
    std::uint64_t summe = 0;
    const auto bits = static_cast<std::uint64_t>(r.SizeInBits());
    while (maske != 0) {
        if (maske & 1) {
            const std::uint64_t laenge = r.ReadU64();
            // The first test keeps bits - laenge from wrapping below zero, the second keeps the
            // sum within the stream size, so the cast for Skip cannot turn negative.
            if (laenge > bits || summe > bits - laenge) throw UngueltigeDaten("JPEG XL: unbrauchbare Laenge einer Erweiterung.");
            summe += laenge;
        }
        maske >>= 1;
    }
    r.Skip(static_cast<std::int64_t>(summe));
}

std::pair<JpegXlImageInfo, JpegXlBitReader> JpegXlImageHeader::ReadMetadata(plattform::ByteSicht codestream) {
    if (codestream.size() < 2 || codestream[0] != 0xFF || codestream[1] != 0x0A)
        throw UngueltigeDaten("JPEG XL: die Signatur FF 0A fehlt.");
    B r(codestream);
    r.Skip(16);
    JpegXlImageInfo info;
    std::tie(info.Width, info.Height) = LiesGroesse(r);

    // A set flag means all metadata is default, and the reader goes straight on to the transform
    // data.
    if (!r.ReadBool()) {
        const bool extra = r.ReadBool();
        if (extra) {
            info.Orientation = static_cast<std::int32_t>(r.Read(3)) + 1;
            // The intrinsic size is read only to move past it.
            if (r.ReadBool()) LiesGroesse(r);
            info.HasPreview = r.ReadBool();
            if (info.HasPreview) UeberspringeVorschaugroesse(r);
            info.HasAnimation = r.ReadBool();
            if (info.HasAnimation) info.HasTimecodes = UeberspringeAnimation(r);
        }
        std::tie(info.BitsPerSample, info.ExponentBitsPerSample) = BitTiefe(r);
        r.ReadBool();  // 16-bit buffers suffice
        const std::uint32_t zusatz = r.ReadU32(B::Val(0), B::Val(1), B::BitsOffset(4, 2), B::BitsOffset(12, 1));
        // The field can say up to 4096; the limit applies before any channel is read.
        if (zusatz > 256) throw UngueltigeDaten("JPEG XL: " + std::to_string(zusatz) + " Zusatzkanaele sind unbrauchbar viele.");
        std::vector<JpegXlExtraChannel> kanaele;
        for (std::uint32_t i = 0; i < zusatz; ++i) kanaele.push_back(LiesZusatzkanal(r));
        if (!kanaele.empty()) info.ExtraChannelList = std::make_shared<const std::vector<JpegXlExtraChannel>>(std::move(kanaele));
        info.XybEncoded = r.ReadBool();
        info.ColourEncoding = LiesFarbkodierung(r, info.ColourSpace, info.WantsIccProfile);
        // The tone mapping flag exists only if the extra fields do, so the order of the two
        // operands matters: r.ReadBool() must not run when extra is false.
        if (extra && !r.ReadBool()) {
            info.IntensityTarget = r.ReadF16();
            r.ReadF16();
            r.ReadBool();
            r.ReadF16();
            if (!(info.IntensityTarget > 0)) throw UngueltigeDaten("JPEG XL: die Zielhelligkeit ist ungueltig.");
        }
        UeberspringeErweiterungen(r);
    }
    info.ColourChannels = info.ColourSpace == JpegXlColourSpace::Grey ? 1 : 3;

    if (!r.ReadBool()) {
        // The flag for custom opsin values is in the stream only for XYB images; the short circuit
        // keeps the reader in step for the others.
        if (info.XybEncoded && !r.ReadBool()) {
            info.OpsinInverseMatrix = Halbe(r, 9);
            info.OpsinBias = Halbe(r, 3);
            info.QuantBias = Halbe(r, 4);
        }
        const std::uint32_t maske = r.Read(3);
        if (maske != 0) {
            // A slot whose mask bit is clear stays null; with mask 0 UpsamplingWeights itself
            // stays null. A user has to check both levels.
            std::vector<JpegXlFloats> gewichte(3);
            static constexpr int Anzahl[3] = {15, 55, 210};
            for (int i = 0; i < 3; ++i)
                if (maske & (1u << i)) gewichte[static_cast<std::size_t>(i)] = Halbe(r, Anzahl[i]);
            info.UpsamplingWeights = std::make_shared<const std::vector<JpegXlFloats>>(std::move(gewichte));
        }
    }
    return {info, r};
}

std::pair<JpegXlImageInfo, JpegXlBitReader> JpegXlImageHeader::ReadHeaders(plattform::ByteSicht codestream) {
    // The ICC stream begins at the very bit where the metadata ends. Aligning before reading it
    // would lose bits, so alignment comes last, with or without a profile.
    auto [info, r] = ReadMetadata(codestream);
    if (info.WantsIccProfile) info.IccProfileData = std::make_shared<const plattform::Bytes>(JpegXlIcc::Read(r));
    r.AlignToByte();
    return {info, r};
}

}  // namespace orvane::bilder
