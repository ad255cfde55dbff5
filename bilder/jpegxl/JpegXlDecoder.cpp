#include "bilder/jpegxl/JpegXlDecoder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "bilder/Pixeldeckel.h"
#include "bilder/jpegxl/JpegXlContainer.h"
#include "bilder/jpegxl/JpegXlFrameReader.h"
#include "bilder/jpegxl/JpegXlImageHeader.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

using plattform::NichtUnterstuetzt;
using plattform::UngueltigeDaten;

void JpegXlDecoder::PruefeGroesse(std::int64_t w, std::int64_t h, std::int64_t kanaele) {
    if (w < 0 || h < 0 || UeberDeckel(w, h) || w * h * std::max<std::int64_t>(kanaele, 1) > 256'000'000)
        throw UngueltigeDaten("JPEG XL: das Bild ist unbrauchbar gross.");
}

std::pair<std::int32_t, std::int32_t> JpegXlDecoder::Rahmengroesse(const JpegXlImageInfo& info, const JpegXlFrameHeader& h) {
    if (h.FrameType == 1) {
        const std::int64_t teiler = std::int64_t{1} << (3 * std::clamp(h.LfLevel, 0, 4));
        return {static_cast<std::int32_t>((info.Width + teiler - 1) / teiler),
                static_cast<std::int32_t>((info.Height + teiler - 1) / teiler)};
    }
    if (h.HaveCrop) return {h.CropWidth, h.CropHeight};
    return {info.Width, info.Height};
}

std::array<float, 3> JpegXlDecoder::LiesDcQuant(JpegXlBitReader& r) {
    if (r.ReadBool()) return {1.0f / 4096, 1.0f / 512, 1.0f / 256};
    std::array<float, 3> f;
    for (float& v : f) {
        v = r.ReadF16() * (1.0f / 128);
        if (!(v >= 1e-8f)) throw UngueltigeDaten("JPEG XL: ein Faktor des Gleichanteils ist ungueltig.");
    }
    return f;
}

JpegXlDecodedImage JpegXlDecoder::BaueBild(const JpegXlModularImage& bild, const JpegXlImageInfo& info) {
    const std::int64_t k = info.TotalChannels();
    if (static_cast<std::int64_t>(bild.Channels.size()) < k) throw UngueltigeDaten("JPEG XL: es fehlen Kanaele nach dem Dekodieren.");
    const std::int64_t w = info.Width, h = info.Height;
    if (w * h * k > 2147483647) throw UngueltigeDaten("JPEG XL: das Bild ist unbrauchbar gross.");
    for (std::int64_t c = 0; c < k; ++c)
        if (bild.Channels[static_cast<std::size_t>(c)].Width() < w || bild.Channels[static_cast<std::size_t>(c)].Height() < h)
            throw UngueltigeDaten("JPEG XL: ein Kanal ist kleiner als das Bild.");
    const std::int32_t hoechster = static_cast<std::int32_t>((std::int64_t{1} << info.BitsPerSample) - 1);
    std::vector<std::int32_t> werte(static_cast<std::size_t>(w * h * k));
    for (std::int64_t c = 0; c < k; ++c) {
        const JpegXlModularChannel& kanal = bild.Channels[static_cast<std::size_t>(c)];
        for (std::int64_t y = 0; y < h; ++y) {
            const std::int32_t* z = kanal.Zeile(y);
            for (std::int64_t x = 0; x < w; ++x)
                werte[static_cast<std::size_t>(c + k * (y * w + x))] = std::clamp(z[x], 0, hoechster);
        }
    }
    JpegXlDecodedImage ergebnis{.Width = info.Width,
                                .Height = info.Height,
                                .ColourChannels = info.ColourChannels,
                                .ExtraChannels = info.ExtraChannels(),
                                .BitsPerSample = info.BitsPerSample,
                                .Samples = std::make_shared<const std::vector<std::int32_t>>(std::move(werte))};
    for (std::int32_t i = 0; i < info.ExtraChannels(); ++i)
        if ((*info.ExtraChannelList)[static_cast<std::size_t>(i)].Type == JpegXlExtraChannelType::Alpha) {
            ergebnis.AlphaChannel = i;
            break;
        }
    return ergebnis;
}

JpegXlDecodedImage JpegXlDecoder::Decode(plattform::ByteSicht bytes, bool) {
    plattform::Bytes puffer;
    const plattform::ByteSicht cs = JpegXlContainer::ExtractCodestream(bytes, puffer);
    auto [info, kopfLeser] = JpegXlImageHeader::ReadHeaders(cs);
    if (info.ExponentBitsPerSample != 0) throw NichtUnterstuetzt("JPEG XL: Gleitkomma-Abtastwerte werden nicht dekodiert.");
    if (info.BitsPerSample < 1 || info.BitsPerSample > 24)
        throw NichtUnterstuetzt("JPEG XL: " + std::to_string(info.BitsPerSample) + " Bit je Abtastwert werden nicht dekodiert.");
    if (info.HasPreview) throw NichtUnterstuetzt("JPEG XL: eine Vorschau wird nicht dekodiert.");
    for (const JpegXlExtraChannel& e : *info.ExtraChannelList)
        if (e.DimensionShift != 0) throw NichtUnterstuetzt("JPEG XL: verkleinerte Zusatzkanaele werden nicht dekodiert.");
    PruefeGroesse(info.Width, info.Height, info.TotalChannels());

    const auto start = static_cast<std::size_t>(kopfLeser.Position() / 8);
    JpegXlBitReader r(cs.subspan(std::min(start, cs.size())));
    const JpegXlFrameHeader h = JpegXlFrameReader::Read(r, info);
    const auto [fw, fh] = Rahmengroesse(info, h);
    PruefeGroesse(fw, fh, info.TotalChannels());
    const JpegXlFrameDimensions dims = JpegXlFrameDimensions::From(fw, fh, h);
    const std::int64_t eintraege = dims.NumGroups() == 1 && h.NumPasses == 1
                                       ? 1
                                       : std::int64_t{dims.NumDcGroups()} + std::int64_t{dims.NumGroups()} * h.NumPasses + 2;
    const JpegXlFrameReader::Toc toc = JpegXlFrameReader::ReadToc(r, eintraege);
    const std::uint64_t basis = start + static_cast<std::uint64_t>(r.Position() / 8);
    std::vector<JpegXlBitReader> abschnitte;
    for (std::size_t i = 0; i < toc.Sizes.size(); ++i) {
        const std::uint64_t von = basis + static_cast<std::uint64_t>(toc.Offsets[i]);
        if (toc.Offsets[i] < 0 || von > cs.size() || toc.Sizes[i] > cs.size() - von)
            throw UngueltigeDaten("JPEG XL: ein Abschnitt liegt ausserhalb des Codestreams.");
        abschnitte.emplace_back(cs.subspan(von, toc.Sizes[i]));
    }

    const bool direkt = h.IsLast && h.FrameType == 0 && h.Encoding == 1 && h.ColourTransform == 2 && h.Upsampling == 1 &&
                        std::all_of(h.EcUpsampling.begin(), h.EcUpsampling.end(), [](std::int32_t e) { return e == 1; }) &&
                        h.Flags == 0 && fw == info.Width && fh == info.Height && h.X0 == 0 && h.Y0 == 0;
    if (!direkt)
        throw NichtUnterstuetzt(
            "JPEG XL: nur ein einzelner verlustfreier Rahmen ohne Farbtransformation wird bisher dekodiert.");

    // With a single section every part continues in that one reader.
    const auto abschnitt = [&](std::int64_t k) -> JpegXlBitReader& {
        return abschnitte.size() == 1 ? abschnitte[0] : abschnitte[static_cast<std::size_t>(k)];
    };
    JpegXlBitReader& global = abschnitt(0);
    LiesDcQuant(global);
    JpegXlModularFrame rahmen = JpegXlModularFrame::ReadGlobal(global, info, h, dims, fw, fh);
    for (std::int32_t i = 0; i < dims.NumDcGroups(); ++i)
        rahmen.LiesGruppe(abschnitt(1 + i), i, 3, 1000, i + dims.NumDcGroups() + 1, true);
    for (std::int32_t p = 0; p < h.NumPasses; ++p)
        for (std::int32_t g = 0; g < dims.NumGroups(); ++g)
            rahmen.ReadAcGroup(abschnitt(std::int64_t{p} * dims.NumGroups() + dims.NumDcGroups() + g + 2), g, p);
    rahmen.Finish();
    return BaueBild(rahmen.Image, info);
}

}  // namespace orvane::bilder
