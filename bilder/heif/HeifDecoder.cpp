/*
 * Turns a file's bytes into a HeifImageInfo in three stages: build the container tables, decode
 * the primary item by its type, then word the outcome as a status. Errors raised while the tables,
 * the item type and the size are read leave Parse as exceptions; the AV1 path after that keeps its
 * failures as reasons in a Befund, which Status reads last. Av1Configuration, sequence header and
 * pixels are obtained independently, so one can be missing while the others are still reported.
 * The box reader, the sized-integer reader and the alpha merging are plain functions without
 * shared state.
 */
#include "bilder/heif/HeifDecoder.h"

#include <memory>

#include "bilder/av1/Av1Configuration.h"
#include "bilder/av1/Av1Obu.h"
#include "bilder/av1/Av1Reconstruction.h"
#include "bilder/av1/Av1SequenceHeader.h"
#include "plattform/BigEndianLeser.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::heif {

using plattform::BigEndianLeser;
using plattform::ByteSicht;
using plattform::NichtUnterstuetzt;
using plattform::UngueltigeDaten;

namespace {

// The reason in force until a decoder has been reached. It ends with a full stop because Status
// appends it as the close of its sentence.
constexpr const char* NichtGefunden = "die Bilddaten liessen sich nicht finden.";

// Looks up the sequence header OBU in a run of OBUs and parses just its payload. A header that is
// absent and one that is malformed both give nullopt, as it is wanted for the report and not for
// decoding.
std::optional<av1::Av1SequenceHeader> TryReadSequence(ByteSicht obus) {
    const auto obu = av1::Av1Obu::TryFind(obus, av1::Av1ObuType::SequenceHeader);
    if (!obu) return std::nullopt;
    try {
        return av1::Av1SequenceHeader::Parse(obus.subspan(static_cast<std::size_t>(obu->PayloadOffset),
                                                          static_cast<std::size_t>(obu->PayloadLength)));
    } catch (const UngueltigeDaten&) {
        return std::nullopt;
    }
}

// A missing or malformed av1C is no obstacle to the pixels: the frame is decoded from the item
// data alone, and this result only fills the info and offers a place to look for the sequence
// header.
std::optional<av1::Av1Configuration> TryParseAv1Config(const HeifDatei& datei, std::int32_t item) {
    const auto av1c = datei.FindProperty(item, "av1C");
    if (!av1c) return std::nullopt;
    try {
        return av1::Av1Configuration::Parse(datei.Content(*av1c));
    } catch (const UngueltigeDaten&) {
        return std::nullopt;
    }
}

std::optional<av1::Av1SequenceHeader> TryParseAv1Sequence(const HeifDatei& datei, std::int32_t item,
                                                          const std::optional<av1::Av1Configuration>& config) {
    // The copy in av1C is tried first. If it is absent, empty or unreadable, the search goes on in
    // the item's own data, so a bare av1C does not hide the sequence header.
    if (config && config->ConfigObus && !config->ConfigObus->empty())
        if (auto s = TryReadSequence(*config->ConfigObus)) return s;
    const auto extent = datei.HoldingIlocExtent(item);
    if (!extent) return std::nullopt;
    const auto daten = datei.Slice(*extent);
    return daten ? TryReadSequence(*daten) : std::nullopt;
}

// Null with the reason set when the item's data cannot be found or does not decode. An extent
// past the end of the file counts as not found.
std::shared_ptr<const av1::Av1DecodedFrame> TryDecodeAv1Frame(const HeifDatei& datei, std::int32_t item,
                                                              std::string& reason) {
    // Set before the lookups so that both early returns carry it. Decode then gets the same string
    // for a reason of its own.
    reason = NichtGefunden;
    const auto extent = datei.HoldingIlocExtent(item);
    if (!extent) return nullptr;
    const auto daten = datei.Slice(*extent);
    if (!daten) return nullptr;
    return av1::Av1Reconstruction::Decode(*daten, reason);
}

// The first auxiliary with an alpha URN: its item, and its frame or the reason there is none.
struct Av1Alpha {
    std::int32_t Item = 0;
    std::shared_ptr<const av1::Av1DecodedFrame> Frame;
    std::string Reason;
};

// Tells two cases apart that DecodeAv1Item treats differently: nullopt means no alpha to apply,
// while a value with a null Frame means an alpha exists but gave no frame, and then the picture is
// withheld.
std::optional<Av1Alpha> TryDecodeAv1Auxiliary(const HeifDatei& datei, std::int32_t item) {
    try {
        for (const std::int32_t kandidat : datei.ReadReferencesTo("auxl", item)) {
            const std::string urn = datei.ReadAuxiliaryUrn(kandidat);
            // Both the codec-neutral URN and the HEVC one mark alpha. The first match decides,
            // even if its frame does not decode; later candidates are not tried.
            if (urn != "urn:mpeg:mpegB:cicp:systems:auxiliary:alpha" && urn != "urn:mpeg:hevc:2015:auxid:1") continue;
            Av1Alpha alpha;
            alpha.Item = kandidat;
            alpha.Frame = TryDecodeAv1Frame(datei, kandidat, alpha.Reason);
            return alpha;
        }
    } catch (const UngueltigeDaten&) {
    } catch (const NichtUnterstuetzt&) {
    }
    return std::nullopt;
}

}  // namespace

std::string HeifDecoder::Masse(std::int64_t w, std::int64_t h) { return std::to_string(w) + "x" + std::to_string(h); }

std::vector<Box> HeifDecoder::ReadBoxes(ByteSicht file, std::int64_t start, std::int64_t end) {
    std::vector<Box> boxen;
    // Bounds the walk by the file, so a parent's end that lies past the last byte cannot make a
    // box look complete.
    end = std::min<std::int64_t>(end, static_cast<std::int64_t>(file.size()));
    const BigEndianLeser l(file, "HEIF-Box abgeschnitten.");
    // A box header takes 8 bytes. A shorter remainder ends the walk without an error, and an empty
    // range gives an empty list.
    while (start >= 0 && start + 8 <= end) {
        if (boxen.size() >= MaxBoxes) throw UngueltigeDaten("HEIF: zu viele Boxen.");
        std::uint64_t groesse = l.U32(start);
        std::string type;
        // Bytes above 127 become '?', which keeps the type plain ASCII for comparisons and for the
        // error text below.
        for (const std::uint8_t c : l.Bytes(start + 4, 4)) type.push_back(c > 127 ? '?' : static_cast<char>(c));
        std::int64_t inhalt = start + 8;
        // Size 1 announces a 64-bit size after the type, so the header grows from 8 to 16 bytes
        // and the content starts later.
        if (groesse == 1) {
            if (start + 16 > end) throw UngueltigeDaten("HEIF-Box (64-Bit-Groesse) abgeschnitten.");
            groesse = (std::uint64_t{l.U32(start + 8)} << 32) | l.U32(start + 12);
            inhalt = start + 16;
        } else if (groesse == 0) {
            // Size 0 means the box runs to the end of the enclosing range.
            groesse = static_cast<std::uint64_t>(end - start);
        }
        // The upper bound is tested before the sum, so the cast and the addition only see values
        // that fit. The last test catches a 64-bit size smaller than its own header: size 12
        // passes the minimum of 8, but the content would start at 16.
        if (groesse < 8 || groesse > static_cast<std::uint64_t>(end - start) ||
            start + static_cast<std::int64_t>(groesse) < inhalt)
            throw UngueltigeDaten("HEIF-Box '" + type + "' hat eine ungueltige Groesse.");
        const std::int64_t boxEnde = start + static_cast<std::int64_t>(groesse);
        boxen.push_back(Box{.Type = std::move(type), .ContentStart = static_cast<std::int32_t>(inhalt),
                            .End = static_cast<std::int32_t>(boxEnde)});
        // The size is at least 8 here, so each round moves forward and the loop ends. A box of
        // size 24 at offset 0 has content 8 to 24, and the next header is read at 24.
        start = boxEnde;
    }
    return boxen;
}

// Shifts the bytes in from the top: 01 02 gives 258. Size 0 gives 0 and leaves position alone. As
// position moves only after the read, a raised error leaves it where it was.
std::uint64_t HeifDecoder::ReadSizedValue(ByteSicht block, std::int64_t& position, int size) {
    const BigEndianLeser l(block, "HEIF-Box abgeschnitten.");
    std::uint64_t v = 0;
    for (const std::uint8_t b : l.Bytes(position, size)) v = (v << 8) | b;
    position += size;
    return v;
}

std::string HeifDecoder::ChromaName(int chromaFormatIdc) {
    switch (chromaFormatIdc) {
        case 0: return "monochrom";
        case 1: return "4:2:0";
        case 2: return "4:2:2";
        case 3: return "4:4:4";
        default: return "?";
    }
}

RgbaImage HeifDecoder::ApplyAlphaAuxiliary(const RgbaImage& main, const RgbaImage& alpha) {
    if (main.Width() != alpha.Width() || main.Height() != alpha.Height()) return main;
    // Works on a copy, so main keeps its own alpha.
    auto rgba = std::make_shared<plattform::Bytes>(main.Rgba());
    const auto& a = alpha.Rgba();
    for (std::size_t i = 0; i + 3 < rgba->size(); i += 4)
        (*rgba)[i + 3] = static_cast<std::uint8_t>((a[i] * 299 + a[i + 1] * 587 + a[i + 2] * 114) / 1000);
    return RgbaImage(main.Width(), main.Height(), std::move(rgba));
}

Rgba64Image HeifDecoder::ApplyAlphaAuxiliary64(const Rgba64Image& main, const Rgba64Image& alpha) {
    if (main.Width() != alpha.Width() || main.Height() != alpha.Height()) return main;
    auto rgba = std::make_shared<std::vector<std::uint16_t>>(main.Rgba());
    const auto& a = alpha.Rgba();
    for (std::size_t i = 0; i + 3 < rgba->size(); i += 4) (*rgba)[i + 3] = a[i];
    return Rgba64Image(main.Width(), main.Height(), std::move(rgba));
}

HeifImageInfo HeifDecoder::Parse(ByteSicht bytes) {
    const HeifDatei datei(bytes);
    HeifImageInfo info;
    info.PrimaryItemId = datei.PrimaryItemId();
    info.ItemType = datei.ItemType(info.PrimaryItemId);
    if (info.ItemType.empty()) throw UngueltigeDaten("HEIF: primaeres Item hat keinen Typ (iinf fehlt).");
    // The ispe size is a starting value. The HEVC path crops to it, while the AV1 and grid paths
    // replace it with the size of the finished picture.
    std::tie(info.Width, info.Height) = datei.ReadIspe(info.PrimaryItemId);

    Befund befund;
    // A type that matches no branch leaves info without an image, and Status then names the type.
    if (info.ItemType == "hvc1" || info.ItemType == "hev1") DecodeHevcItem(datei, info);
    else if (info.ItemType == "grid") befund.GridReason = TryComposeGrid(datei, info);
    else if (info.ItemType == "av01") DecodeAv1Item(datei, info, befund);
    info.Decoded = info.Image.has_value();
    // Must come last, since Status reads the image, the headers and the reasons that the decoding
    // step left behind.
    info.Status = Status(info, befund);
    return info;
}

// The container facts are filled in before the frame is tried, so that Status can quote them when
// there are no pixels.
void HeifDecoder::DecodeAv1Item(const HeifDatei& datei, HeifImageInfo& info, Befund& befund) {
    const std::int32_t item = info.PrimaryItemId;
    info.BitstreamLength = datei.TryGetBitstreamLength(item);
    info.Av1Config = TryParseAv1Config(datei, item);
    info.Av1Sequence = TryParseAv1Sequence(datei, item, info.Av1Config);
    const auto frame = TryDecodeAv1Frame(datei, item, befund.Av1Reason);
    if (!frame) return;
    const auto alpha = TryDecodeAv1Auxiliary(datei, item);
    // Checked before Image is set: returning here leaves it empty, and the frame size is noted
    // because Status still reports what did decode.
    if (alpha && !alpha->Frame) {
        befund.AlphaItem = alpha->Item;
        befund.AlphaReason = alpha->Reason;
        befund.FrameWidth = frame->Width;
        befund.FrameHeight = frame->Height;
        return;
    }
    const auto alphaFrame = alpha ? alpha->Frame : nullptr;
    info.Image = av1::Av1Reconstruction::ToRgba(frame);
    info.Width = info.Image->Width();
    info.Height = info.Image->Height();
    if (alphaFrame) info.Image = ApplyAlphaAuxiliary(*info.Image, av1::Av1Reconstruction::ToRgba(alphaFrame));
    // A deeper frame is given out twice, as the 8-bit image above and at 16 bits per channel here,
    // and each version needs the alpha merged in.
    if (frame->BitDepth > 8) {
        info.Image64 = av1::Av1Reconstruction::ToRgba64(frame);
        if (alphaFrame)
            info.Image64 = ApplyAlphaAuxiliary64(*info.Image64, av1::Av1Reconstruction::ToRgba64(alphaFrame));
    }
}

// Picks the text by item type, then by how far decoding got. An HEVC picture of 4032x3024 reads
// "HEVC-Intra-Bild dekodiert (4032x3024, Chroma 4:2:0, 8 bit)."; art begins with a comma because a
// size precedes it.
std::string HeifDecoder::Status(const HeifImageInfo& info, const Befund& befund) {
    const std::string& t = info.ItemType;
    if (t == "hvc1" || t == "hev1") {
        if (!info.HevcSps) return "HEVC-Container geparst, SPS nicht lesbar; Pixel nicht dekodiert (v1-Grenze).";
        const auto& sps = *info.HevcSps;
        const std::string art =
            ", Chroma " + ChromaName(sps.ChromaFormatIdc) + ", " + std::to_string(sps.BitDepthLuma) + " bit";
        if (info.Image) return "HEVC-Intra-Bild dekodiert (" + Masse(info.Image->Width(), info.Image->Height()) + art + ").";
        return "HEVC-Container + SPS geparst (kodiert " + Masse(sps.PicWidthInLumaSamples, sps.PicHeightInLumaSamples) +
               art + "; Bitstrom " + std::to_string(info.BitstreamLength) +
               " Bytes). Pixel nicht dekodiert (nicht unterstuetzter Merkmalssatz; v1-Grenze).";
    }
    if (t == "grid") {
        if (info.Image) return "Kachelgitter zusammengesetzt (" + Masse(info.Width, info.Height) + ").";
        return "Kachelgitter nicht zusammengesetzt: " + befund.GridReason;
    }
    if (t == "av01") {
        const auto& s = info.Av1Sequence;
        // A frame can decode although no sequence header was read, so the text falls back to
        // "unbekannt" and 8 bit.
        const std::string art = ", Chroma " + (s ? s->ChromaFormatName() : std::string("unbekannt")) + ", " +
                                std::to_string(s ? s->BitDepth : 8) + " bit";
        if (info.Image) return "AV1-Einzelbild dekodiert (" + Masse(info.Image->Width(), info.Image->Height()) + art + ").";
        // Comes before the sequence header test because the main frame did decode in this case;
        // only the alpha stopped the output.
        if (befund.AlphaItem)
            return "AV1-Einzelbild dekodiert (" + Masse(befund.FrameWidth, befund.FrameHeight) + art +
                   "), sein Alpha-Item " + std::to_string(*befund.AlphaItem) + " aber nicht: " + befund.AlphaReason +
                   " Ohne die Transparenz wird kein Bild ausgegeben.";
        if (!s) return "AVIF-Container geparst, AV1-Sequenzkopf nicht lesbar; Pixel nicht dekodiert (v1-Grenze).";
        return "AV1-Container + Sequenzkopf geparst (kodiert " + Masse(s->MaxFrameWidth, s->MaxFrameHeight) +
               ", Chroma " + s->ChromaFormatName() + ", " + std::to_string(s->BitDepth) + " bit; Bitstrom " +
               std::to_string(info.BitstreamLength) + " Bytes). Pixel nicht dekodiert: " + befund.Av1Reason;
    }
    return "Item-Typ '" + t + "' nicht dekodiert (v1-Grenze; Container geparst).";
}

}  // namespace orvane::bilder::heif
