/*
 * Decodes a JPEG XL stream to interleaved integer samples by walking its frames in one loop. For
 * each frame the header and the table of sections are read first, then the sections go to the
 * modular or the VarDCT decoder, which take them in a fixed order. Both deliver float planes,
 * which get patches and noise, are converted to output colour, blended onto a canvas and
 * quantised. Simple frames leave this path early with finished samples. What later frames need,
 * such as reference slots, LF planes, frame counts and the canvas, lives in locals of the decoding
 * loop.
 */
#include "bilder/jpegxl/JpegXlDecoder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bilder/Pixeldeckel.h"
#include "bilder/jpegxl/JpegXlContainer.h"
#include "bilder/jpegxl/JpegXlFrameReader.h"
#include "bilder/jpegxl/JpegXlImageHeader.h"
#include "bilder/jpegxl/JpegXlNoise.h"
#include "bilder/jpegxl/JpegXlPatches.h"
#include "bilder/jpegxl/JpegXlRestoration.h"
#include "bilder/jpegxl/JpegXlUpsampling.h"
#include "bilder/jpegxl/JpegXlVarDct.h"
#include "plattform/Fehler.h"
#include "plattform/GrosseSeiten.h"

namespace orvane::bilder {

using plattform::NichtUnterstuetzt;
using plattform::UngueltigeDaten;

// Called for the image and again for each frame's own size, before planes are allocated. An image
// without channels counts as one channel. The limit itself still passes the product test: 8000 ×
// 8000 × 4 is exactly 256,000,000 samples.
void JpegXlDecoder::PruefeGroesse(std::int64_t w, std::int64_t h, std::int64_t kanaele) {
    if (w < 0 || h < 0 || UeberDeckel(w, h) || w * h * std::max<std::int64_t>(kanaele, 1) > 256'000'000)
        throw UngueltigeDaten("JPEG XL: das Bild ist unbrauchbar gross.");
}

// An LF frame (type 1) holds one sample per 8 × 8 area for each level, rounded up so that a
// partial block at the edge keeps its sample. At level 1 a width of 1001 gives (1001 + 7) / 8 =
// 126, at level 2 (1001 + 63) / 64 = 16.
std::pair<std::int32_t, std::int32_t> JpegXlDecoder::Rahmengroesse(const JpegXlImageInfo& info, const JpegXlFrameHeader& h) {
    if (h.FrameType == 1) {
        const std::int64_t teiler = std::int64_t{1} << (3 * std::clamp(h.LfLevel, 0, 4));
        return {static_cast<std::int32_t>((info.Width + teiler - 1) / teiler),
                static_cast<std::int32_t>((info.Height + teiler - 1) / teiler)};
    }
    // The crop size comes unchecked from the frame header, so the caller has to run the size check
    // on the result.
    if (h.HaveCrop) return {h.CropWidth, h.CropHeight};
    return {info.Width, info.Height};
}

// The three factors are in the order X, Y, B. The call moves the reader on, so it is also needed
// where the result is not used: the modular data starts right behind these bits.
std::array<float, 3> JpegXlDecoder::LiesDcQuant(JpegXlBitReader& r) {
    if (r.ReadBool()) return {1.0f / 4096, 1.0f / 512, 1.0f / 256};
    std::array<float, 3> f;
    for (float& v : f) {
        v = r.ReadF16() * (1.0f / 128);
        // Written as a negated comparison so that NaN is refused along with zero, negative and
        // tiny factors.
        if (!(v >= 1e-8f)) throw UngueltigeDaten("JPEG XL: ein Faktor des Gleichanteils ist ungueltig.");
    }
    return f;
}

// The exact integer path: samples go from the modular channels to the output without passing
// through floats. Channels may be larger than the image, and the surplus is ignored.
JpegXlDecodedImage JpegXlDecoder::BaueBild(const JpegXlModularImage& bild, const JpegXlImageInfo& info) {
    const std::int64_t k = info.TotalChannels();
    if (static_cast<std::int64_t>(bild.Channels.size()) < k) throw UngueltigeDaten("JPEG XL: es fehlen Kanaele nach dem Dekodieren.");
    const std::int64_t w = info.Width, h = info.Height;
    if (w * h * k > 2147483647) throw UngueltigeDaten("JPEG XL: das Bild ist unbrauchbar gross.");
    for (std::int64_t c = 0; c < k; ++c)
        if (bild.Channels[static_cast<std::size_t>(c)].Width() < w || bild.Channels[static_cast<std::size_t>(c)].Height() < h)
            throw UngueltigeDaten("JPEG XL: ein Kanal ist kleiner als das Bild.");
    // The shift is done in 64 bits. For 8 bits this is 255, for the largest accepted depth of 24
    // bits 16777215.
    const std::int32_t hoechster = static_cast<std::int32_t>((std::int64_t{1} << info.BitsPerSample) - 1);
    std::vector<std::int32_t> werte(static_cast<std::size_t>(w * h * k));
    // Writes one channel at a time into every k-th place. With w = 10 and k = 4, channel 1 of
    // pixel (3, 2) lands at 1 + 4 · (2 · 10 + 3) = 93. Decoded values can lie outside the sample
    // range, hence the clamp.
    for (std::int64_t c = 0; c < k; ++c) {
        const JpegXlModularChannel& kanal = bild.Channels[static_cast<std::size_t>(c)];
        for (std::int64_t y = 0; y < h; ++y) {
            const std::int32_t* z = kanal.Zeile(y);
            for (std::int64_t x = 0; x < w; ++x)
                werte[static_cast<std::size_t>(c + k * (y * w + x))] = std::clamp(z[x], 0, hoechster);
        }
    }
    return Bild(info, info.ExtraChannels(), std::move(werte));
}

// extra is the number of extra channels really present in werte, which the caller states
// separately from the count in the image header.
JpegXlDecodedImage JpegXlDecoder::Bild(const JpegXlImageInfo& info, std::int32_t extra, std::vector<std::int32_t> werte) {
    JpegXlDecodedImage bild{.Width = info.Width,
                            .Height = info.Height,
                            .ColourChannels = info.ColourChannels,
                            .ExtraChannels = extra,
                            .BitsPerSample = info.BitsPerSample,
                            .Samples = std::make_shared<const std::vector<std::int32_t>>(std::move(werte))};
    // The first alpha channel wins, and -1 stays if there is none. The index counts within the
    // extra channels, so with three colour channels AlphaChannel 0 is sample 3 of a pixel.
    for (std::int32_t i = 0; i < info.ExtraChannels(); ++i)
        if ((*info.ExtraChannelList)[static_cast<std::size_t>(i)].Type == JpegXlExtraChannelType::Alpha) {
            bild.AlphaChannel = i;
            break;
        }
    return bild;
}

namespace {

// The bit readers of one frame's sections, in the order of the section table: the global part, the
// DC groups, the AC global part, then the groups pass by pass.
struct Abschnitte {
    std::vector<JpegXlBitReader> Leser;
    // With a single section every part continues in that one reader.
    JpegXlBitReader& operator[](std::int64_t k) {
        // A shared reader keeps its position between parts, so callers must ask for the parts in
        // stream order. With several sections an index past the end throws.
        return Leser.size() == 1 ? Leser[0] : Leser.at(static_cast<std::size_t>(k));
    }
};

JpegXlModularFrame LiesModularenRahmen(Abschnitte& abschnitte, const JpegXlImageInfo& info, const JpegXlFrameHeader& h,
                                       const JpegXlFrameDimensions& dims, std::int32_t fw, std::int32_t fh) {
    JpegXlBitReader& global = abschnitte[0];
    JpegXlModularFrame rahmen = JpegXlModularFrame::ReadGlobal(global, info, h, dims, fw, fh);
    // The DC groups follow the global section, so group i is section 1 + i.
    for (std::int32_t i = 0; i < dims.NumDcGroups(); ++i)
        rahmen.LiesGruppe(abschnitte[1 + i], i, 3, 1000, i + dims.NumDcGroups() + 1, true);
    // The offset of 2 covers the global section and the AC global section, from which a modular
    // frame reads nothing. With 2 DC groups, 10 groups and 2 passes, group 3 of pass 1 is section
    // 10 + 2 + 3 + 2 = 17 of 0 to 23.
    for (std::int32_t p = 0; p < h.NumPasses; ++p)
        for (std::int32_t g = 0; g < dims.NumGroups(); ++g)
            rahmen.ReadAcGroup(abschnitte[std::int64_t{p} * dims.NumGroups() + dims.NumDcGroups() + g + 2], g, p);
    // Has to come after the last group, when all channel data has been read.
    rahmen.Finish();
    return rahmen;
}

// Float planes of the decoded channels: colour scaled by the image depth, or the XYB planes.
JpegXlEbenen ModularNachGleitwert(const JpegXlModularFrame& rahmen, const JpegXlFrameHeader& h, const JpegXlImageInfo& info,
                                  const std::array<float, 3>& lf, const JpegXlFrameDimensions& dims) {
    const std::int64_t w = dims.Width, hoehe = dims.Height;
    const auto& kanaele = rahmen.Image.Channels;
    // Checks that a channel exists and covers the frame before a row of it is touched, so a short
    // channel ends in an error instead of a read past its end.
    const auto ebene = [&](std::size_t c) -> const JpegXlModularChannel& {
        if (c >= kanaele.size() || kanaele[c].Width() < w || kanaele[c].Height() < hoehe)
            throw UngueltigeDaten("JPEG XL: ein Kanal ist kleiner als das Bild.");
        return kanaele[c];
    };
    JpegXlEbenen aus(3, std::vector<float>(static_cast<std::size_t>(w * hoehe)));
    const float faktor = 1.0f / static_cast<float>((std::int64_t{1} << info.BitsPerSample) - 1);
    // At least 1, so that c - 1 below cannot wrap around.
    const std::size_t c = static_cast<std::size_t>(std::max(1, rahmen.ColourChannels));
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::int64_t y = 0; y < hoehe; ++y)
            for (std::int64_t x = 0; x < w; ++x) {
                float v;
                if (h.ColourTransform != 0) {
                    // The index is held at the last colour channel, so a grey frame fills all
                    // three planes from its single channel.
                    v = static_cast<float>(ebene(std::min(i, c - 1)).Zeile(y)[x]) * faktor;
                } else if (i == 0) {
                    // XYB channels are stored as Y, X, B - Y, so plane 0 comes from channel 1 and
                    // plane 1 from channel 0. With the default factors, stored values 100, 5, -20
                    // give X = 5 / 4096, Y = 100 / 512 and B = (100 - 20) / 256.
                    v = static_cast<float>(ebene(1).Zeile(y)[x]) * lf[0];
                } else if (i == 1) {
                    v = static_cast<float>(ebene(0).Zeile(y)[x]) * lf[1];
                } else {
                    // The sum is formed in 64 bits because two 32-bit samples can overflow.
                    v = static_cast<float>(std::int64_t{ebene(0).Zeile(y)[x]} + ebene(2).Zeile(y)[x]) * lf[2];
                }
                aus[i][static_cast<std::size_t>(y * w + x)] = v;
            }
    }
    return aus;
}

// A plane of the frame's reduced size brought to the frame size by the upsampling factor.
std::vector<float> Hochrechnen(std::vector<float> e, std::int64_t w, std::int64_t h, std::int32_t faktor, std::int32_t fw,
                               std::int32_t fh, const JpegXlImageInfo& info) {
    // Without upsampling the plane, whose rows are w apart, only has to be cut to the frame size.
    if (faktor <= 1) return JpegXlDecoder::Zuschneiden(std::move(e), w, fw, fh);
    const std::vector<float>* eigene = nullptr;
    // Custom weights are kept per factor: index 0 for 2, 1 for 4 and 2 for 8. eigene stays null if
    // the image brings none for this factor.
    const std::size_t k = faktor == 2 ? 0 : (faktor == 4 ? 1 : 2);
    if (info.UpsamplingWeights && k < info.UpsamplingWeights->size() && (*info.UpsamplingWeights)[k])
        eigene = (*info.UpsamplingWeights)[k].get();
    return JpegXlUpsampling::Upsample(e, w, h, w, faktor, fw, fh, eigene);
}

// Gaborish and EPF of a modular frame: every block has the inverse sigma of the modular sigma.
void FiltereModular(JpegXlEbenen& e, const JpegXlFrameHeader& h, std::int64_t w, std::int64_t hoehe) {
    const JpegXlLoopFilter& f = h.Restoration;
    if (e.size() < 3) return;
    // Gaborish runs before the edge-preserving filter, which works on its result.
    if (f.Gab) JpegXlRestoration::Gaborish(e, w, hoehe, w, f.GabWeights);
    if (f.EpfIters <= 0) return;
    // One sigma entry per 8 × 8 block, with partial blocks at the right and lower edge counted: a
    // width of 17 gives 3 blocks.
    const std::int64_t bx = (w + 7) / 8, by = (hoehe + 7) / 8;
    const std::vector<float> sigma(static_cast<std::size_t>(bx * by), -1.1715729f / f.EpfSigmaForModular);
    // The number of iterations selects the steps: 1 runs step 1, 2 runs steps 1 and 2, and 3 runs
    // steps 0, 1 and 2.
    if (f.EpfIters > 2) JpegXlRestoration::Epf(e, w, hoehe, w, sigma, bx, f, 0);
    JpegXlRestoration::Epf(e, w, hoehe, w, sigma, bx, f, 1);
    if (f.EpfIters > 1) JpegXlRestoration::Epf(e, w, hoehe, w, sigma, bx, f, 2);
}

// The extra channels of a frame's modular image, scaled to 0..1.
void Zusatzkanaele(JpegXlDecoder::RahmenErgebnis& r, const JpegXlModularFrame& rahmen, const JpegXlImageInfo& info,
                   const JpegXlFrameHeader& h, std::int32_t fw, std::int32_t fh) {
    for (std::int32_t i = 0; i < info.ExtraChannels(); ++i) {
        // The extra channels follow the frame's colour channels in the modular image, so the index
        // starts at the count held by the frame, not at that of the image header.
        const auto index = static_cast<std::size_t>(rahmen.ColourChannels + i);
        if (index >= rahmen.Image.Channels.size()) throw UngueltigeDaten("JPEG XL: es fehlen Kanaele nach dem Dekodieren.");
        const JpegXlModularChannel& k = rahmen.Image.Channels[index];
        // A channel without an entry of its own counts as not upsampled.
        const std::int32_t e = static_cast<std::size_t>(i) < h.EcUpsampling.size() ? h.EcUpsampling[static_cast<std::size_t>(i)] : 1;
        if (e != 1 && e != 2 && e != 4 && e != 8) throw UngueltigeDaten("JPEG XL: ungueltige Hochrechnung.");
        // The upsampled channel has to cover the frame. For a frame 1001 wide and factor 2, a
        // channel of 500 is refused since it reaches only 1000, while 501 is enough.
        if (std::int64_t{k.Width()} * e < fw || std::int64_t{k.Height()} * e < fh)
            throw UngueltigeDaten("JPEG XL: ein Kanal ist kleiner als das Bild.");
        // Each extra channel is scaled by its own bit depth, which may differ from that of the
        // colours.
        const float faktor = 1.0f / static_cast<float>((std::int64_t{1} << (*info.ExtraChannelList)[static_cast<std::size_t>(i)].BitsPerSample) - 1);
        std::vector<float> ebene(k.Data().size());
        for (std::size_t j = 0; j < ebene.size(); ++j) ebene[j] = static_cast<float>(k.Data()[j]) * faktor;
        if (e == 1) r.Zusatz.push_back(JpegXlDecoder::Zuschneiden(std::move(ebene), k.Width(), fw, fh));
        else r.Zusatz.push_back(Hochrechnen(std::move(ebene), k.Width(), k.Height(), e, fw, fh, info));
    }
}

// direkt: the frame is a last full XYB frame without patches, noise or upsampling, whose rows go
// to the output samples as the filters finish them.
JpegXlDecoder::RahmenErgebnis DekodiereVarDct(Abschnitte& abschnitte, const JpegXlImageInfo& info, const JpegXlFrameHeader& h,
                                              const JpegXlFrameDimensions& dims, std::int32_t fw, std::int32_t fh,
                                              const JpegXlEbenen* lfRahmen, float& korrelationX, float& korrelationB, bool direkt) {
    // The factors stand ahead of the rest of the global data in section 0, so they are read first.
    // The modular part is passed as a callback on the same reader and picks up at whatever
    // position it has reached when called.
    const std::array<float, 3> lf = JpegXlDecoder::LiesDcQuant(abschnitte[0]);
    std::unique_ptr<JpegXlVarDct> v = JpegXlVarDct::ReadGlobal(
        abschnitte[0], info, h, dims, lf, [&] { return JpegXlModularFrame::ReadGlobal(abschnitte[0], info, h, dims, fw, fh); },
        lfRahmen);
    // Whether the chroma is subsampled is known only from the global data, so the caller's wish
    // for direct output is confirmed here, and announced before the first group is read.
    const bool ganz = direkt && v->Ist444() && dims.Width == info.Width && dims.Height == info.Height;
    if (ganz) v->SchreibeDirekt();
    for (std::int32_t g = 0; g < dims.NumDcGroups(); ++g) v->ReadDcGroup(abschnitte[1 + g], g);
    v->ReadAcGlobal(abschnitte[1 + dims.NumDcGroups()]);
    for (std::int32_t p = 0; p < h.NumPasses; ++p)
        for (std::int32_t g = 0; g < dims.NumGroups(); ++g)
            v->ReadPassGroup(abschnitte[std::int64_t{p} * dims.NumGroups() + dims.NumDcGroups() + g + 2], p, g);
    v->Modular.Finish();
    // Handed back for the noise step, which runs in the caller after v is gone.
    korrelationX = v->BaseCorrelationX;
    korrelationB = v->BaseCorrelationB;
    JpegXlDecoder::RahmenErgebnis r;
    r.Breite = fw;
    r.Hoehe = fh;
    // Reconstruct passes finished row ranges to the callback, which writes them into werte. The
    // vector may be moved on only after Reconstruct has returned. Farbe and Zusatz stay empty on
    // this path, and callers must test Fertig first.
    if (ganz) {
        std::vector<std::int32_t> werte = plattform::GrosserVektor<std::int32_t>(static_cast<std::size_t>(std::int64_t{info.Width} * info.Height * 3));
        v->Reconstruct([&](JpegXlVarDct::RohEbenen& e, std::int64_t stride, std::int64_t y0, std::int64_t y1) {
            JpegXlDecoder::FarbeUndQuantisiereZeilen(e, stride, y0, y1, info, werte.data());
        });
        r.Fertig = JpegXlDecoder::FarbigesBild(info, std::move(werte));
        return r;
    }
    // The planes come with a row stride that may exceed the frame width, so they are cut to the
    // reduced frame size first; the upsampling expects rows exactly that far apart.
    auto [ebenen, schritt] = v->Reconstruct();
    for (std::vector<float>& e : ebenen)
        r.Farbe.push_back(Hochrechnen(JpegXlDecoder::Zuschneiden(std::move(e), schritt, dims.Width, dims.Height), dims.Width, dims.Height,
                                      h.Upsampling, fw, fh, info));
    Zusatzkanaele(r, v->Modular, info, h, fw, fh);
    return r;
}

// What a frame needs of the frames before it.
struct Vorgeschichte {
    // Neither pointer owns anything: both refer to locals of the decoding loop. LfRahmen is null
    // if no LF frame of the wanted level has been decoded.
    const JpegXlEbenen* LfRahmen = nullptr;
    const JpegXlDecoder::Slots* Referenzen = nullptr;
    // Counts of the frames before this one, passed on to the noise step.
    std::uint32_t Sichtbar = 0, Unsichtbar = 0;
    bool Dither = false;
};

JpegXlDecoder::RahmenErgebnis DekodiereBild(Abschnitte& abschnitte, const JpegXlImageInfo& info, const JpegXlFrameHeader& h,
                                            const JpegXlFrameDimensions& dims, std::int32_t fw, std::int32_t fh,
                                            const JpegXlEbenen* lfRahmen, float& korrelationX, float& korrelationB, bool direkt);

// Patches and noise are read before the image data and applied to the full-size planes.
JpegXlDecoder::RahmenErgebnis DekodiereRahmen(Abschnitte& abschnitte, const JpegXlImageInfo& info, const JpegXlFrameHeader& h,
                                              const JpegXlFrameDimensions& dims, std::int32_t fw, std::int32_t fh,
                                              const Vorgeschichte& vor) {
    // Both parts lie in section 0 ahead of the DC factors, patches first. Splines would stand
    // between them, so a frame that has them is refused before the noise is read from a wrong
    // position.
    std::optional<JpegXlPatches> flicken;
    std::optional<std::array<float, 8>> rauschen;
    if (h.Flags & JpegXlFrameHeader::Flicken) flicken = JpegXlPatches::Read(abschnitte[0], fw, fh, info.ExtraChannels(), *vor.Referenzen);
    if (h.Flags & JpegXlFrameHeader::Kurven) throw NichtUnterstuetzt("JPEG XL: Kurven (splines) werden nicht dekodiert.");
    if (h.Flags & JpegXlFrameHeader::Rauschen) rauschen = JpegXlNoise::Read(abschnitte[0]);
    // A modular frame leaves these values as they are, so its noise uses 0 and 1; a VarDCT frame
    // replaces them with its own base correlations.
    float kx = 0, kb = 1;
    const bool direkt = !flicken && !rauschen && h.Upsampling == 1 && JpegXlDecoder::FarbeDirekt(h, info, fw, fh, vor.Dither);
    JpegXlDecoder::RahmenErgebnis r = DekodiereBild(abschnitte, info, h, dims, fw, fh, vor.LfRahmen, kx, kb, direkt);
    // Finished samples exist only if direkt was set, which rules out patches and noise, so nothing
    // is skipped here.
    if (r.Fertig) return r;
    // Patches go in before the noise, so the noise also covers them.
    if (flicken) JpegXlPatches::Apply(*flicken, r.Farbe, r.Zusatz, fw, *vor.Referenzen);
    if (rauschen) JpegXlNoise::Apply(r.Farbe, fw, fh, *rauschen, dims.GroupDim, vor.Sichtbar, vor.Unsichtbar, kx, kb);
    return r;
}

JpegXlDecoder::RahmenErgebnis DekodiereBild(Abschnitte& abschnitte, const JpegXlImageInfo& info, const JpegXlFrameHeader& h,
                                            const JpegXlFrameDimensions& dims, std::int32_t fw, std::int32_t fh,
                                            const JpegXlEbenen* lfRahmen, float& korrelationX, float& korrelationB, bool direkt) {
    if (h.Encoding != 1) {
        // The LF planes are handed on only if the header asks for them; a filled slot alone does
        // not count.
        if ((h.Flags & JpegXlFrameHeader::NutztLfRahmen) && !lfRahmen) throw UngueltigeDaten("JPEG XL: der DC-Rahmen fehlt.");
        return DekodiereVarDct(abschnitte, info, h, dims, fw, fh, (h.Flags & JpegXlFrameHeader::NutztLfRahmen) ? lfRahmen : nullptr,
                               korrelationX, korrelationB, direkt);
    }
    // Read for every modular frame, though only XYB frames use the factors.
    const std::array<float, 3> lf = JpegXlDecoder::LiesDcQuant(abschnitte[0]);
    const JpegXlModularFrame rahmen = LiesModularenRahmen(abschnitte, info, h, dims, fw, fh);
    JpegXlDecoder::RahmenErgebnis r;
    r.Breite = fw;
    r.Hoehe = fh;
    JpegXlEbenen farbe = ModularNachGleitwert(rahmen, h, info, lf, dims);
    // The filters work at the reduced size, before the upsampling.
    FiltereModular(farbe, h, dims.Width, dims.Height);
    for (std::vector<float>& e : farbe) r.Farbe.push_back(Hochrechnen(std::move(e), dims.Width, dims.Height, h.Upsampling, fw, fh, info));
    Zusatzkanaele(r, rahmen, info, h, fw, fh);
    return r;
}

}  // namespace

JpegXlDecodedImage JpegXlDecoder::Decode(plattform::ByteSicht bytes, bool dither) {
    // Has to outlive cs, which may be a view into this buffer.
    plattform::Bytes puffer;
    const plattform::ByteSicht cs = JpegXlContainer::ExtractCodestream(bytes, puffer);
    auto [info, kopfLeser] = JpegXlImageHeader::ReadHeaders(cs);
    if (info.ExponentBitsPerSample != 0) throw NichtUnterstuetzt("JPEG XL: Gleitkomma-Abtastwerte werden nicht dekodiert.");
    // Up to 24 bits a sample still fits a float exactly, which the float path relies on.
    if (info.BitsPerSample < 1 || info.BitsPerSample > 24)
        throw NichtUnterstuetzt("JPEG XL: " + std::to_string(info.BitsPerSample) + " Bit je Abtastwert werden nicht dekodiert.");
    if (info.HasPreview) throw NichtUnterstuetzt("JPEG XL: eine Vorschau wird nicht dekodiert.");
    for (const JpegXlExtraChannel& e : *info.ExtraChannelList)
        if (e.DimensionShift != 0) throw NichtUnterstuetzt("JPEG XL: verkleinerte Zusatzkanaele werden nicht dekodiert.");
    PruefeGroesse(info.Width, info.Height, info.TotalChannels());

    Slots referenzen;
    std::uint32_t sichtbar = 0, unsichtbar = 0;
    // A frame of level n reads slot n, and an LF frame of level n writes slot n - 1. A level 1
    // frame thus fills slot 0 for the ordinary frames, whose level is 0.
    std::array<std::optional<JpegXlEbenen>, 4> lfSlots;
    // Colour planes and extra planes of the image as blended so far, empty until the first frame
    // has been blended.
    std::optional<std::pair<JpegXlEbenen, JpegXlEbenen>> leinwand;
    std::uint64_t start = static_cast<std::uint64_t>(kopfLeser.Position() / 8);
    for (int nummer = 0; nummer < 4096; ++nummer) {
        // The start is limited to the stream length, so a truncated stream gives an empty reader
        // instead of an invalid view.
        JpegXlBitReader r(cs.subspan(std::min<std::uint64_t>(start, cs.size())));
        const JpegXlFrameHeader h = JpegXlFrameReader::Read(r, info);
        const auto [fw, fh] = Rahmengroesse(info, h);
        PruefeGroesse(fw, fh, info.TotalChannels());
        const JpegXlFrameDimensions dims = JpegXlFrameDimensions::From(fw, fh, h);
        // A frame of one group and one pass has everything in one section. Otherwise there is one
        // per DC group, one per group and pass, and the two global ones: 1 DC group, 4 groups and
        // 1 pass make 7.
        const std::int64_t eintraege = dims.NumGroups() == 1 && h.NumPasses == 1
                                           ? 1
                                           : std::int64_t{dims.NumDcGroups()} + std::int64_t{dims.NumGroups()} * h.NumPasses + 2;
        const JpegXlFrameReader::Toc toc = JpegXlFrameReader::ReadToc(r, eintraege);
        // Section offsets count from the end of the table. The reader's position is relative to
        // the start of the frame, hence the sum.
        const std::uint64_t basis = start + static_cast<std::uint64_t>(r.Position() / 8);
        Abschnitte abschnitte;
        std::uint64_t ende = basis;
        for (std::size_t i = 0; i < toc.Sizes.size(); ++i) {
            const std::uint64_t von = basis + static_cast<std::uint64_t>(toc.Offsets[i]);
            // The order of the tests matters: the subtraction cannot wrap because von has already
            // been found to lie within the stream.
            if (toc.Offsets[i] < 0 || von > cs.size() || toc.Sizes[i] > cs.size() - von)
                throw UngueltigeDaten("JPEG XL: ein Abschnitt liegt ausserhalb des Codestreams.");
            abschnitte.Leser.emplace_back(cs.subspan(von, toc.Sizes[i]));
            // Sections need not lie in table order, so the next frame starts behind the furthest
            // end, not behind the last entry.
            ende = std::max(ende, von + toc.Sizes[i]);
        }

        // A single full-size modular frame that needs no filter, blending, upsampling or colour
        // conversion keeps its integers, so its samples come out exactly as coded.
        const bool direkt = nummer == 0 && h.IsLast && h.FrameType == 0 && h.Encoding == 1 && h.ColourTransform == 2 &&
                            h.Upsampling == 1 &&
                            std::all_of(h.EcUpsampling.begin(), h.EcUpsampling.end(), [](std::int32_t e) { return e == 1; }) &&
                            h.Flags == 0 && !h.Restoration.Gab && h.Restoration.EpfIters == 0 && fw == info.Width && fh == info.Height && h.X0 == 0 && h.Y0 == 0;
        if (direkt) {
            LiesDcQuant(abschnitte[0]);
            return BaueBild(LiesModularenRahmen(abschnitte, info, h, dims, fw, fh).Image, info);
        }

        const auto lfStufe = static_cast<std::size_t>(std::clamp(h.LfLevel, 0, 3));
        // Counters and slots are passed as they stand before this frame; they are updated only
        // after it has been decoded.
        RahmenErgebnis ergebnis = DekodiereRahmen(
            abschnitte, info, h, dims, fw, fh, {lfSlots[lfStufe] ? &*lfSlots[lfStufe] : nullptr, &referenzen, sichtbar, unsichtbar, dither});
        if (ergebnis.Fertig) return std::move(*ergebnis.Fertig);
        // The conditional picks the counter to increment. A frame counts as visible if it is of
        // type 0 and has a duration, is the last one, or belongs to a still image.
        ++(h.FrameType == 0 && (h.Duration != 0 || h.IsLast || !info.HasAnimation) ? sichtbar : unsichtbar);
        if (h.FrameType == 1) {
            // LF planes are kept before any colour conversion, as the VarDCT frame that uses them
            // takes them as its own LF values.
            lfSlots[static_cast<std::size_t>(std::clamp(h.LfLevel - 1, 0, 3))] = std::move(ergebnis.Farbe);
        } else {
            // A frame with a duration is kept only if it names a slot other than 0; without a
            // duration slot 0 is valid too.
            const bool speicherbar = !h.IsLast && (h.Duration == 0 || h.SaveAsReference != 0);
            const auto slot = static_cast<std::size_t>(std::clamp(h.SaveAsReference, 0, 3));
            // Has to happen before the planes are moved into the colour conversion below. The
            // final true marks the reference as not yet converted.
            if (speicherbar && h.SaveBeforeColourTransform)
                referenzen[slot] = JpegXlReferenz{fw, fh, ergebnis.Farbe, ergebnis.Zusatz, true};
            if (FarbeDirekt(h, info, ergebnis, dither)) return FarbeUndQuantisiere(std::move(ergebnis.Farbe), info);
            // Blending reads only the frame's extra channels and size, so its colour planes move on.
            JpegXlEbenen ausgabe = FarbeNachAusgabe(std::move(ergebnis.Farbe), h, info);
            // Type 2 frames serve only as references: they do not touch the canvas and are stored
            // at their own size, while other frames are stored as the blended canvas at image
            // size.
            if (h.FrameType != 2) {
                leinwand = Mische(info, h, ergebnis, std::move(ausgabe), referenzen);
                if (speicherbar && !h.SaveBeforeColourTransform)
                    referenzen[slot] = JpegXlReferenz{info.Width, info.Height, leinwand->first, leinwand->second, false};
                // An animation yields its first frame with a duration; the frames after it are not
                // decoded.
                if (h.IsLast || (info.HasAnimation && h.Duration != 0))
                    return Quantisiere(leinwand->first, leinwand->second, info, dither);
            } else if (speicherbar && !h.SaveBeforeColourTransform) {
                referenzen[slot] = JpegXlReferenz{fw, fh, ausgabe, ergebnis.Zusatz, false};
            }
        }
        if (h.IsLast) break;
        start = ende;
    }
    // Reached if the last frame was an LF or reference-only frame, or after 4096 frames. What has
    // been blended until then is the result.
    if (leinwand) return Quantisiere(leinwand->first, leinwand->second, info, dither);
    throw UngueltigeDaten("JPEG XL: kein angezeigter Rahmen.");
}

}  // namespace orvane::bilder
