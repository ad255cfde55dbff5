/*
 * Builds the frame-wide channel list and fills it from modular streams. ReadGlobal has to run
 * first, because it creates the channels, the tree, the histograms and the weighted-predictor
 * settings that the later group reads share. LiesGruppe decodes one tile into a temporary image,
 * undoes that tile's own transforms and copies the samples to their place in Image; ReadAcGroup
 * chooses the shift window and stream number for it. Finish has to come last, since group reads
 * address the channels in their still transformed layout.
 */
#include "bilder/jpegxl/JpegXlModularFrame.h"

#include <algorithm>

#include "bilder/jpegxl/JpegXlEntropy.h"
#include "bilder/jpegxl/JpegXlModularDecoder.h"
#include "bilder/jpegxl/JpegXlModularTransforms.h"
#include "bilder/jpegxl/JpegXlModularTree.h"

namespace orvane::bilder {

namespace {

// Divides by 2^shift and rounds up, so a partly covered last column or row still gets a sample: 17
// with shift 3 gives (17 + 7) >> 3 = 3.
std::int64_t Aufgerundet(std::int64_t a, std::int32_t shift) { return (a + (std::int64_t{1} << shift) - 1) >> shift; }

}  // namespace

// Rounds up to the next power of two: 5 gives 3, 8 gives 3, and values of 1 or less give 0.
std::int32_t JpegXlModularFrame::Log2(std::int64_t n) noexcept {
    std::int32_t k = 0;
    while ((std::int64_t{1} << k) < n) ++k;
    return k;
}

JpegXlModularFrame JpegXlModularFrame::ReadGlobal(JpegXlBitReader& r, const JpegXlImageInfo& info,
                                                  const JpegXlFrameHeader& kopf, const JpegXlFrameDimensions& dims,
                                                  std::int32_t rahmenBreite, std::int32_t rahmenHoehe) {
    JpegXlModularFrame f;
    f.Dims = dims;
    f.Header = kopf;
    // Only encoding 1 stores colour in modular channels; otherwise just the extra channels are
    // read here.
    f.ColourChannels = kopf.Encoding != 1 ? 0 : (info.ColourChannels == 1 && kopf.ColourTransform == 2 ? 1 : 3);
    const std::int32_t zusatz = info.ExtraChannels();
    if (r.ReadBool()) {
        // The node limit grows with the sample count and stops at 1 << 22. A 256 x 256 frame with
        // 3 channels gets 1024 + 196608 / 16 = 13312.
        const std::int64_t grenze = std::min<std::int64_t>(
            1024 + std::int64_t{dims.Width} * dims.Height * (f.ColourChannels + zusatz) / 16, 1 << 22);
        f.GlobalTree = JpegXlModularTree::Decode(r, grenze);
        // In a tree whose inner nodes have two children each, (size + 1) / 2 is the number of
        // leaves: 7 nodes have 4.
        f.GlobalCode = JpegXlEntropy::ReadHistograms(r, static_cast<std::int64_t>((f.GlobalTree->size() + 1) / 2), false);
    }
    f.Image.Width = dims.Width;
    f.Image.Height = dims.Height;
    f.Image.BitDepth = info.BitsPerSample;
    for (std::int32_t c = 0; c < f.ColourChannels; ++c) {
        const std::int32_t hs = f.ColourChannels == 3 ? kopf.HShift[c] : 0;
        const std::int32_t vs = f.ColourChannels == 3 ? kopf.VShift[c] : 0;
        f.Image.Channels.emplace_back(Aufgerundet(dims.Width, hs), Aufgerundet(dims.Height, vs), hs, vs);
    }
    for (std::int32_t i = 0; i < zusatz; ++i) {
        const std::int32_t e = static_cast<std::size_t>(i) < kopf.EcUpsampling.size() ? kopf.EcUpsampling[static_cast<std::size_t>(i)] : 1;
        // A missing upsampling entry counts as 1. The shift is relative to the frame's own
        // upsampling and never negative: e = 4 with frame upsampling 2 gives 2 - 1 = 1.
        const std::int32_t shift = std::max(0, Log2(e) - Log2(kopf.Upsampling));
        f.Image.Channels.emplace_back((std::int64_t{rahmenBreite} + e - 1) / e, (std::int64_t{rahmenHoehe} + e - 1) / e,
                                      shift, shift);
    }
    // GroupDim is passed as the size limit here, and LiesGruppe uses the same bound to find the
    // first channel it has to deliver. The two have to stay in step.
    const JpegXlModularGroupHeader g =
        JpegXlModularDecoder::Decode(r, f.Image, 0, dims.GroupDim, f.GlobalTree ? &*f.GlobalTree : nullptr,
                                     f.GlobalCode ? &*f.GlobalCode : nullptr);
    f.GlobalWeighted = g.Weighted;
    return f;
}

// The tile is given by its index in row order. An LF tile spans eight times GroupDim in each
// direction, so the same frame has fewer of them per row.
void JpegXlModularFrame::LiesGruppe(JpegXlBitReader& r, std::int32_t g, std::int32_t minShift, std::int32_t maxShift,
                                    std::int32_t stream, bool lf) {
    const std::int64_t s = lf ? std::int64_t{Dims.GroupDim} * 8 : Dims.GroupDim;
    const std::int64_t proZeile = lf ? Dims.DcGroupsX : Dims.GroupsX;
    // Keeps the modulo and division below from dividing by zero.
    if (proZeile <= 0) return;
    const std::int64_t x0 = (g % proZeile) * s, y0 = (g / proZeile) * s;
    JpegXlModularImage gruppe;
    gruppe.Width = static_cast<std::int32_t>(std::clamp<std::int64_t>(Dims.Width - x0, 0, s));
    gruppe.Height = static_cast<std::int32_t>(std::clamp<std::int64_t>(Dims.Height - y0, 0, s));
    gruppe.BitDepth = Image.BitDepth;
    // Skips the meta channels and the leading run of channels that fit into GroupDim. The run ends
    // at the first larger channel; smaller ones behind it are still considered.
    std::size_t c = static_cast<std::size_t>(std::max(0, Image.MetaChannels));
    while (c < Image.Channels.size() && Image.Channels[c].Width() <= Dims.GroupDim && Image.Channels[c].Height() <= Dims.GroupDim) ++c;
    struct Ziel {
        std::size_t Kanal;
        std::int64_t X, Y, W, H;
    };
    std::vector<Ziel> ziele;
    for (; c < Image.Channels.size(); ++c) {
        const JpegXlModularChannel& k = Image.Channels[c];
        const std::int32_t m = std::min(k.HShift, k.VShift);
        // The smaller of the two shifts decides whether the channel belongs to this call. Negative
        // or large shifts are dropped before they are used as shift counts below.
        if (m < minShift || m > maxShift || k.HShift < 0 || k.VShift < 0 || k.HShift > 30 || k.VShift > 30) continue;
        // Tile origin and size are scaled to the channel's resolution: x0 = 256 and s = 256 with
        // HShift 1 give column 128 and at most 128 columns.
        const std::int64_t cx = x0 >> k.HShift, cy = y0 >> k.VShift;
        if (cx >= k.Width() || cy >= k.Height()) continue;
        const std::int64_t w = std::min<std::int64_t>(k.Width() - cx, s >> k.HShift);
        const std::int64_t h = std::min<std::int64_t>(k.Height() - cy, s >> k.VShift);
        if (w <= 0 || h <= 0) continue;
        gruppe.Channels.emplace_back(w, h, k.HShift, k.VShift);
        // Entry j here describes channel j of the temporary image, so both lists must grow
        // together.
        ziele.push_back({c, cx, cy, w, h});
    }
    if (gruppe.Channels.empty()) return;
    const JpegXlModularGroupHeader kopf = JpegXlModularDecoder::Decode(
        r, gruppe, stream, JpegXlModularDecoder::OhneGrenze, GlobalTree ? &*GlobalTree : nullptr, GlobalCode ? &*GlobalCode : nullptr);
    // Has to precede the copy: only after undoing do the tile's channels match the order recorded
    // in ziele.
    JpegXlModularTransforms::UndoAll(gruppe, kopf.UseGlobalTree ? GlobalWeighted : kopf.Weighted);
    for (std::size_t j = 0; j < ziele.size() && j < gruppe.Channels.size(); ++j) {
        const JpegXlModularChannel& quelle = gruppe.Channels[j];
        JpegXlModularChannel& ziel = Image.Channels[ziele[j].Kanal];
        const std::int64_t zeilen = std::min<std::int64_t>(ziele[j].H, quelle.Height());
        const std::int64_t breite = std::min<std::int64_t>(ziele[j].W, quelle.Width());
        for (std::int64_t k = 0; k < zeilen; ++k)
            std::copy_n(quelle.Zeile(k), breite, ziel.Zeile(ziele[j].Y + k) + ziele[j].X);
    }
}

void JpegXlModularFrame::ReadAcGroup(JpegXlBitReader& r, std::int32_t g, std::int32_t pass) {
    const auto [maxShift, minShift] = JpegXlFrameHeader::DownsamplingBracket(Header, pass);
    // The stream number is distinct for each group and pass: with 1 LF group and 4 groups, group 2
    // of pass 1 gets 18 + 3 + 4 + 2 = 27.
    LiesGruppe(r, g, minShift, maxShift, 18 + 3 * Dims.NumDcGroups() + Dims.NumGroups() * pass + g, false);
}

void JpegXlModularFrame::Finish() { JpegXlModularTransforms::UndoAll(Image, GlobalWeighted); }

}  // namespace orvane::bilder
