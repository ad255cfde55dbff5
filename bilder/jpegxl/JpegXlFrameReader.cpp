/*
 * Reads a frame header and the table of contents from the bit stream. Read takes the fields in
 * stream order, and whether a field is coded often depends on values read before it, so one read
 * too many or too few shifts everything that follows. Fields that are not coded keep their
 * defaults or get a value derived from the image. ReadToc reads an optional permutation and the
 * section sizes, and sums the sizes into offsets. Values that break a limit end the reading with
 * UngueltigeDaten.
 */
#include "bilder/jpegxl/JpegXlFrameReader.h"

#include <algorithm>
#include <string>

#include "bilder/jpegxl/JpegXlEntropy.h"
#include "bilder/jpegxl/JpegXlImageHeader.h"
#include "bilder/jpegxl/JpegXlPermutation.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

using B = JpegXlBitReader;
using plattform::UngueltigeDaten;

namespace {

std::int32_t LiesHochrechnung(B& r) {
    return static_cast<std::int32_t>(r.ReadU32(B::Val(1), B::Val(2), B::Val(4), B::Val(8)));
}

std::uint32_t LiesRahmenwert(B& r) {
    return r.ReadU32(B::Bits(8), B::BitsOffset(11, 256), B::BitsOffset(14, 2304), B::BitsOffset(30, 18688));
}

// Undoes the zigzag mapping of signed numbers: even codes are non-negative, odd ones negative, so
// 0, 1, 2, 3 become 0, -1, 1, -2.
std::int32_t OhneVorzeichen(std::uint32_t u) {
    return static_cast<std::int32_t>((u >> 1) ^ (0u - (u & 1)));
}

void LiesDurchgaenge(B& r, JpegXlFrameHeader& h) {
    const std::uint32_t n = r.ReadU32(B::Val(1), B::Val(2), B::Val(3), B::BitsOffset(3, 4));
    if (n < 1 || n > 11) throw UngueltigeDaten("JPEG XL: " + std::to_string(n) + " Durchgaenge sind unzulaessig.");
    h.NumPasses = static_cast<std::int32_t>(n);
    h.PassShifts.assign(n, 0);
    if (n == 1) return;
    const std::uint32_t k = r.ReadU32(B::Val(0), B::Val(1), B::Val(2), B::BitsOffset(1, 3));
    if (k > n) throw UngueltigeDaten("JPEG XL: mehr Herunterrechnungen als Durchgaenge.");
    // Only n - 1 shifts are coded; the last pass keeps the 0 assigned above.
    for (std::uint32_t i = 0; i + 1 < n; ++i) h.PassShifts[i] = static_cast<std::int32_t>(r.Read(2));
    // The k factors come first in the stream and the k pass indices after them, so the two loops
    // cannot be merged.
    for (std::uint32_t i = 0; i < k; ++i) h.Downsample.push_back(LiesHochrechnung(r));
    for (std::uint32_t i = 0; i < k; ++i) {
        const std::uint32_t letzter = r.ReadU32(B::Val(0), B::Val(1), B::Val(2), B::Bits(3));
        if (letzter >= n) throw UngueltigeDaten("JPEG XL: ein letzter Durchgang liegt hinter dem letzten.");
        h.LastPass.push_back(static_cast<std::int32_t>(letzter));
    }
}

}  // namespace

JpegXlBlendInfo JpegXlFrameReader::LiesMischangaben(B& r, std::int32_t zusatz, bool nichtVoll) {
    JpegXlBlendInfo m;
    const std::uint32_t modus = r.ReadU32(B::Val(0), B::Val(1), B::Val(2), B::BitsOffset(2, 3));
    // The fourth choice above yields 3 to 6, so 5 and 6 can arrive here.
    if (modus > 4) throw UngueltigeDaten("JPEG XL: " + std::to_string(modus) + " ist keine gueltige Mischart.");
    m.Mode = static_cast<std::int32_t>(modus);
    if (zusatz > 0 && (modus == 2 || modus == 3)) {
        m.AlphaChannel = static_cast<std::int32_t>(r.ReadU32(B::Val(0), B::Val(1), B::Val(2), B::BitsOffset(3, 3)));
        m.Clamp = r.ReadBool();
    } else if (modus == 4) {
        m.Clamp = r.ReadBool();
    }
    // Mode 0 over the whole image takes nothing from an earlier frame, so no source is coded and
    // the default stays.
    if (modus != 0 || nichtVoll) m.Source = static_cast<std::int32_t>(r.ReadU32(B::Val(0), B::Val(1), B::Val(2), B::Val(3)));
    return m;
}

JpegXlLoopFilter JpegXlFrameReader::LiesSchleifenfilter(B& r, bool modular) {
    JpegXlLoopFilter f;
    // A set first bit means an all-default filter: nothing else follows, not even the extensions.
    if (r.ReadBool()) return f;
    f.Gab = r.ReadBool();
    if (f.Gab && r.ReadBool())
        for (float& w : f.GabWeights) w = r.ReadF16();
    f.EpfIters = static_cast<int>(r.Read(2));
    if (f.EpfIters > 0) {
        // Modular frames code neither this table nor EpfQuantMul; they give a single sigma at the
        // end instead.
        if (!modular && r.ReadBool())
            for (float& v : f.EpfSharpLut) v = r.ReadF16();
        if (r.ReadBool()) {
            for (float& v : f.EpfChannelScale) v = r.ReadF16();
            f.EpfPass1Zeroflush = r.ReadF16();
            f.EpfPass2Zeroflush = r.ReadF16();
        }
        if (r.ReadBool()) {
            if (!modular) f.EpfQuantMul = r.ReadF16();
            f.EpfPass0SigmaScale = r.ReadF16();
            f.EpfPass2SigmaScale = r.ReadF16();
            f.EpfBorderSadMul = r.ReadF16();
        }
        if (modular) {
            f.EpfSigmaForModular = r.ReadF16();
            if (f.EpfSigmaForModular < 1e-8f)
                throw UngueltigeDaten("JPEG XL: die Filterstaerke des modularen Rahmens ist zu klein.");
        }
    }
    JpegXlImageHeader::UeberspringeErweiterungen(r);
    return f;
}

JpegXlFrameHeader JpegXlFrameReader::Read(B& r, const JpegXlImageInfo& info) {
    JpegXlFrameHeader h;
    const std::int32_t zusatz = info.ExtraChannels();
    // Sized before the early return, so that an all-default header also has one entry per extra
    // channel.
    h.EcUpsampling.assign(static_cast<std::size_t>(zusatz), 1);
    h.EcBlending.assign(static_cast<std::size_t>(zusatz), JpegXlBlendInfo{});
    if (r.ReadBool()) {
        h.ColourTransform = info.XybEncoded ? 0 : 2;
        return h;
    }
    h.FrameType = static_cast<std::int32_t>(r.ReadU32(B::Val(0), B::Val(1), B::Val(2), B::Val(3)));
    h.Encoding = static_cast<std::int32_t>(r.Read(1));
    h.Flags = r.ReadU64();
    // The choice between YCbCr and none is coded only when the image is not XYB; reading the bit
    // regardless would shift the stream.
    h.ColourTransform = info.XybEncoded ? 0 : (r.ReadBool() ? 1 : 2);
    const bool nutztLf = (h.Flags & JpegXlFrameHeader::NutztLfRahmen) != 0;
    if (h.ColourTransform == 1 && !nutztLf) {
        static constexpr std::int32_t Hs[4] = {0, 1, 1, 0};
        static constexpr std::int32_t Vs[4] = {0, 1, 0, 1};
        std::uint32_t modus[3];
        for (std::uint32_t& m : modus) m = r.Read(2);
        std::int32_t hmax = 0, vmax = 0;
        for (std::uint32_t m : modus) hmax = std::max(hmax, Hs[m]), vmax = std::max(vmax, Vs[m]);
        // The modes name sampling factors, while the header keeps the distance to the largest one:
        // modes 0, 1, 0 give hmax 1 and HShift 1, 0, 1, so the middle channel has full resolution.
        for (int c = 0; c < 3; ++c) {
            h.HShift[c] = hmax - Hs[modus[c]];
            h.VShift[c] = vmax - Vs[modus[c]];
        }
    }
    if (!nutztLf) {
        h.Upsampling = LiesHochrechnung(r);
        // The coded factor is combined with the channel's own subsampling: 2 with DimensionShift 3
        // becomes 16.
        for (std::int32_t i = 0; i < zusatz; ++i)
            h.EcUpsampling[static_cast<std::size_t>(i)] = LiesHochrechnung(r) << (*info.ExtraChannelList)[static_cast<std::size_t>(i)].DimensionShift;
    }
    h.GroupSizeShift = h.Encoding == 1 ? static_cast<std::int32_t>(r.Read(2)) : 1;
    if (h.Encoding == 0 && h.ColourTransform == 0) {
        h.XQmScale = static_cast<std::int32_t>(r.Read(3));
        h.BQmScale = static_cast<std::int32_t>(r.Read(3));
    } else {
        // The header's default of 3 for XQmScale belongs to VarDCT frames in XYB; other frames get
        // 2 for both.
        h.XQmScale = h.BQmScale = 2;
    }
    if (h.FrameType != 2) LiesDurchgaenge(r, h);
    if (h.FrameType == 1) h.LfLevel = static_cast<std::int32_t>(r.ReadU32(B::Val(1), B::Val(2), B::Val(3), B::Val(4)));
    const bool normal = h.FrameType == 0 || h.FrameType == 3;
    if (h.FrameType != 1) {
        h.HaveCrop = r.ReadBool();
        if (h.HaveCrop) {
            // A reference-only frame may have its own size but codes no position.
            if (normal) {
                h.X0 = OhneVorzeichen(LiesRahmenwert(r));
                h.Y0 = OhneVorzeichen(LiesRahmenwert(r));
            }
            h.CropWidth = static_cast<std::int32_t>(LiesRahmenwert(r));
            h.CropHeight = static_cast<std::int32_t>(LiesRahmenwert(r));
            if (h.CropWidth == 0 || h.CropHeight == 0) throw UngueltigeDaten("JPEG XL: ein Rahmen ohne Ausdehnung.");
            // Summed in 64 bits because offset plus size can exceed 32. A crop that covers the
            // image counts as full even when it starts outside: X0 -10 and CropWidth 120 reach 110
            // on a width of 100.
            if (normal)
                h.NotFullFrame = h.X0 > 0 || h.Y0 > 0 || std::int64_t{h.CropWidth} + h.X0 < info.Width ||
                                 std::int64_t{h.CropHeight} + h.Y0 < info.Height;
        }
    }
    if (normal) {
        h.Blending = LiesMischangaben(r, zusatz, h.NotFullFrame);
        for (JpegXlBlendInfo& m : h.EcBlending) m = LiesMischangaben(r, zusatz, h.NotFullFrame);
        if (info.HasAnimation) {
            h.Duration = static_cast<std::int32_t>(r.ReadU32(B::Val(0), B::Val(1), B::Bits(8), B::Bits(32)));
            // The timecode is not kept, but its bits must be consumed.
            if (info.HasTimecodes) r.Read(32);
        }
        h.IsLast = r.ReadBool();
    } else {
        // IsLast defaults to true, so it has to be cleared for frame types that do not code it;
        // the conditions below rely on it.
        h.IsLast = false;
    }
    if (h.FrameType != 1 && !h.IsLast)
        h.SaveAsReference = static_cast<std::int32_t>(r.ReadU32(B::Val(0), B::Val(1), B::Val(2), B::Val(3)));
    if (h.FrameType == 2 ||
        (normal && !h.IsLast && (h.Duration == 0 || h.SaveAsReference != 0) && h.Blending.Mode == 0 && !h.NotFullFrame))
        h.SaveBeforeColourTransform = r.ReadBool();
    const std::uint32_t name = r.ReadU32(B::Val(0), B::Bits(4), B::BitsOffset(5, 16), B::BitsOffset(10, 48));
    if (name > 1071) throw UngueltigeDaten("JPEG XL: ein Rahmenname der Laenge " + std::to_string(name) + " ist unzulaessig.");
    // The name is dropped, yet its bytes must be read for the filter fields to start at the right
    // bit.
    for (std::uint32_t i = 0; i < name; ++i) r.Read(8);
    h.Restoration = LiesSchleifenfilter(r, h.Encoding == 1);
    JpegXlImageHeader::UeberspringeErweiterungen(r);
    return h;
}

JpegXlFrameReader::Toc JpegXlFrameReader::ReadToc(B& r, std::int64_t n) {
    if (n <= 0 || n > 65536) throw UngueltigeDaten("JPEG XL: " + std::to_string(n) + " Verzeichniseintraege sind unbrauchbar.");
    std::vector<std::int32_t> permutation;
    if (r.ReadBool()) {
        const JpegXlAnsCode code = JpegXlEntropy::ReadHistograms(r, 8, false);
        JpegXlAnsReader ans(code, r, 0);
        permutation = JpegXlPermutation::Read(ans, r, static_cast<std::int32_t>(n), 0);
        // A correctly decoded ANS stream ends in this fixed state, so a different value reveals
        // damaged data.
        if (ans.State() != JpegXlAnsReader::Endzustand)
            throw UngueltigeDaten("JPEG XL: der Endzustand der Verzeichnis-Umordnung stimmt nicht.");
    }
    r.AlignToByte();
    Toc toc;
    std::vector<std::uint32_t> groessen;
    std::int64_t summe = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        const std::uint32_t g = r.ReadU32(B::Bits(10), B::BitsOffset(14, 1024), B::BitsOffset(22, 17408), B::BitsOffset(30, 4211712));
        groessen.push_back(g);
        // Offsets count from the start of the first section, not from the start of the stream.
        toc.Offsets.push_back(summe);
        summe += g;
    }
    r.AlignToByte();
    toc.Sizes = groessen;
    if (!permutation.empty()) {
        // Offsets follow the stream order, so they are summed first and reordered afterwards, from
        // a copy because entries are overwritten. Sizes 10, 20, 30 with permutation 2, 0, 1 give
        // offsets 30, 0, 10 and sizes 30, 10, 20.
        const Toc roh = toc;
        for (std::size_t i = 0; i < permutation.size(); ++i) {
            const auto p = static_cast<std::size_t>(permutation[i]);
            toc.Offsets[i] = roh.Offsets[p];
            toc.Sizes[i] = roh.Sizes[p];
        }
    }
    return toc;
}

}  // namespace orvane::bilder
