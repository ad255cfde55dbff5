/*
 * Takes a JPEG 2000 file or bare codestream to planes of integer samples. Decode checks the header
 * values, then handles the tiles one after the other: it joins the tile's parts, lays out bands,
 * blocks and precincts, and reads the packets, which only collect each block's bytes and pass
 * counts in the TileState. When the packets are done, one of four block routines decodes the
 * blocks into planes laid out for the inverse transform that follows, depending on the wavelet and
 * on whether there are any levels. A tile covering the whole image becomes the result directly,
 * and others are copied into shared output planes.
 */
#include "bilder/jpeg2000/Jpeg2000ImageDecoder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "bilder/jpeg2000/Jpeg2000BlockDecoder.h"
#include "bilder/jpeg2000/Jpeg2000PacketBitReader.h"
#include "bilder/jpeg2000/Jpeg2000Progression.h"
#include "bilder/jpeg2000/Jpeg2000QcdParser.h"
#include "bilder/jpeg2000/Jpeg2000Quantization.h"
#include "plattform/Fehler.h"
#include "plattform/GrosseSeiten.h"

namespace orvane::bilder::jpeg2000 {

using plattform::ByteSicht;
using plattform::NichtUnterstuetzt;
using plattform::UngueltigeDaten;

namespace {

// Width and height come from the header, so their product is limited before any plane is
// allocated.
constexpr std::int64_t Pixelgrenze = 64'000'000;
// Components are not capped by the format's 16,384 alone: every sample is an int32 plane entry.
constexpr std::int64_t Samplegrenze = 256'000'000;

// Ceiling of a / 2^exponent: 600 with exponent 7 gives 727 >> 7 = 5.
std::int32_t Aufgerundet(std::int64_t a, std::int32_t exponent) {
    return static_cast<std::int32_t>((a + (std::int64_t{1} << exponent) - 1) >> exponent);
}

// Both factors are widened first, so the product is not formed in 32 bits.
std::size_t Flaeche(std::int32_t w, std::int32_t h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h); }

// ISO/IEC 15444-1 A.8.1: with SOP allowed, any packet may or may not start with the 6-byte
// segment FF 91, Lsop = 4, Nsop. A packet header never starts with FF 91 (a byte after 0xFF
// has its top bit stuffed), so the two cannot be confused. A segment cut off by the end of the
// data is a truncated tile.
std::size_t UeberSop(ByteSicht tile, std::size_t p) {
    // The test of p against the size comes first, because the unsigned difference would wrap for a
    // position past the end. Without a marker the position stays as it is.
    if (p >= tile.size() || tile.size() - p < 2 || tile[p] != 0xFF || tile[p + 1] != 0x91) return p;
    if (tile.size() - p < 6) return tile.size();
    if (tile[p + 2] != 0 || tile[p + 3] != 4)
        throw UngueltigeDaten("JPEG 2000: ein SOP-Markersegment vor einem Paket hat nicht die Laenge 4.");
    return p + 6;
}

// ISO/IEC 15444-1 A.8.2: with EPH allowed, every packet header ends with FF 92. Data that ends
// before it is a truncated tile, which decodes like one without the markers.
std::size_t UeberEph(ByteSicht tile, std::size_t p) {
    // A lone FF as the last byte counts as a marker cut in half, thus as the end of the data; any
    // other byte there is an error.
    if (p >= tile.size() || (tile.size() - p == 1 && tile[p] == 0xFF)) return tile.size();
    if (tile.size() - p < 2 || tile[p] != 0xFF || tile[p + 1] != 0x92)
        throw UngueltigeDaten("JPEG 2000: der COD kuendigt EPH-Marker an, aber nach einem Paketkopf fehlt einer.");
    return p + 2;
}

}  // namespace

// Position of the first byte pair x, y, or -1. Writing the bound as i + 1 keeps an empty input
// from wrapping.
std::int64_t Jpeg2000ImageDecoder::IndexOf(ByteSicht b, std::uint8_t x, std::uint8_t y) noexcept {
    for (std::size_t i = 0; i + 1 < b.size(); ++i)
        if (b[i] == x && b[i + 1] == y) return static_cast<std::int64_t>(i);
    return -1;
}

// Lays out the blocks and precincts of every band. The exponents must come in the order of bands,
// while ppx, ppy, npx and npy are indexed by resolution.
Jpeg2000ImageDecoder::TileState Jpeg2000ImageDecoder::BuildTileState(
    const std::vector<Jpeg2000Band>& bands, const std::vector<std::int32_t>& exponents, std::int32_t guardBits,
    std::int32_t cbw, std::int32_t cbh, std::int32_t components, const std::vector<std::int32_t>& ppx,
    const std::vector<std::int32_t>& ppy, const std::vector<std::int32_t>& npx, const std::vector<std::int32_t>& npy) {
    std::vector<BandState> vorlage;
    for (std::size_t bi = 0; bi < bands.size(); ++bi) {
        const Jpeg2000Band& band = bands[bi];
        const auto r = static_cast<std::size_t>(band.Resolution);
        // From resolution 1 on a precinct is spread over bands of half its resolution, so its
        // exponent drops by one in each band: 8 means 128 samples there.
        const std::int32_t px = r == 0 ? ppx[0] : std::max(ppx[r] - 1, 0);
        const std::int32_t py = r == 0 ? ppy[0] : std::max(ppy[r] - 1, 0);
        // A block never crosses a precinct: a nominal width of 64 with px = 5 becomes 32.
        const std::int32_t cw = std::min(1 << px, cbw), ch = std::min(1 << py, cbh);
        BandState s;
        s.Band = band;
        s.BlocksAcross = (band.Width + cw - 1) / cw;
        s.BlocksDown = (band.Height + ch - 1) / ch;
        // Two guard bits and exponent 9 give 10 planes; the missing top planes of each block are
        // taken off in DecodePacket.
        s.MagnitudeBitPlanes = guardBits + exponents[bi] - 1;
        s.Blocks.resize(Flaeche(s.BlocksAcross, s.BlocksDown));
        for (std::int32_t k = 0; k < s.BlocksDown; ++k)
            for (std::int32_t l = 0; l < s.BlocksAcross; ++l) {
                BlockState& b = s.Blocks[static_cast<std::size_t>(k * s.BlocksAcross + l)];
                b.X0 = l * cw;
                b.Y0 = k * ch;
                // Blocks at the right and bottom edge are cut to the band: width 100 in blocks of
                // 64 gives 64 and 36.
                b.Width = std::min(band.Width - b.X0, cw);
                b.Height = std::min(band.Height - b.Y0, ch);
            }
        // Blocks per precinct in each direction: px = 7 with blocks of 64 gives 2.
        const std::int32_t bx = std::max(1, (1 << px) / cw), by = std::max(1, (1 << py) / ch);
        s.Precincts.reserve(Flaeche(npx[r], npy[r]));
        for (std::int32_t l = 0; l < npy[r]; ++l)
            for (std::int32_t m = 0; m < npx[r]; ++m) {
                PrecinctState p;
                p.FirstColumn = m * bx;
                p.FirstRow = l * by;
                // A precinct beyond the last block gets the extent 0 but still its entry, so that
                // the precinct numbers of the packets stay valid as indices.
                p.Across = std::max(0, std::min(s.BlocksAcross - m * bx, bx));
                p.Down = std::max(0, std::min(s.BlocksDown - l * by, by));
                // The tag trees are at least 1 × 1; with an extent of 0 the loops of DecodePacket
                // never ask them.
                const std::int32_t tw = std::max(1, p.Across), th = std::max(1, p.Down);
                p.Inclusion = Jpeg2000TagTree::Build(tw, th);
                p.ZeroBitPlanes = Jpeg2000TagTree::Build(tw, th);
                s.Precincts.push_back(std::move(p));
            }
        vorlage.push_back(std::move(s));
    }
    // Each component gets a copy of the template, the last one the template itself.
    TileState zustand;
    zustand.reserve(static_cast<std::size_t>(std::max(components, 0)));
    for (std::int32_t c = 0; c + 1 < components; ++c) zustand.push_back(vorlage);
    if (components > 0) zustand.push_back(std::move(vorlage));
    return zustand;
}

// Reads one packet and returns the position behind it. The packets must come in codestream order,
// because inclusion, Lblock and the tag trees carry over from one layer to the next.
std::size_t Jpeg2000ImageDecoder::DecodePacket(ByteSicht tile, std::size_t offset, std::int32_t layer,
                                               std::int32_t resolution, std::int32_t precinct,
                                               std::vector<BandState>& component, PacketMarkers markers) {
    if (markers.Sop) offset = UeberSop(tile, offset);
    Jpeg2000PacketBitReader leser(tile, offset);
    if (!leser.ReadBit()) {
        // A first bit of 0 is an empty packet of one byte. At the end of the data the position
        // stays put: with 10 bytes, offset 9 gives 10 and offset 10 gives 10.
        const std::size_t ende = std::min(offset + 1, std::max(offset, tile.size()));
        return markers.Eph ? UeberEph(tile, ende) : ende;
    }
    const std::function<int()> bit = [&leser] { return leser.ReadBit(); };
    struct Teil {
        BlockState* block;
        std::uint64_t laenge;
    };
    // The header describes all blocks before the first block byte follows, so the lengths are
    // gathered here and used in the same order below. The pointers hold because no block list
    // changes size meanwhile.
    std::vector<Teil> teile;
    for (BandState& band : component) {
        if (band.Band.Resolution != resolution) continue;
        // Bands without this precinct contribute no header bits.
        if (precinct < 0 || static_cast<std::size_t>(precinct) >= band.Precincts.size()) continue;
        PrecinctState& p = band.Precincts[static_cast<std::size_t>(precinct)];
        for (std::int32_t j = 0; j < p.Down; ++j)
            for (std::int32_t k = 0; k < p.Across; ++k) {
                BlockState& b = band.Blocks[static_cast<std::size_t>((p.FirstRow + j) * band.BlocksAcross +
                                                                     p.FirstColumn + k)];
                if (!b.Included) {
                    // The tree holds the layer in which a block first appears; a value above the
                    // current layer leaves the block to a later packet.
                    if (p.Inclusion.DecodeValue(k, j, layer + 1, bit) > layer) continue;
                    b.Included = true;
                    // Read only once, on first inclusion: 10 planes in the band with 3 empty ones
                    // leave 7. The result can be negative, hence the max with 0 where the blocks
                    // are decoded.
                    b.BitPlanes = band.MagnitudeBitPlanes - p.ZeroBitPlanes.DecodeValue(k, j, 999, bit);
                } else if (!leser.ReadBit()) {
                    continue;
                }
                const std::int32_t passes = Jpeg2000PacketBitReader::DecodeNumPasses(leser);
                while (leser.ReadBit()) ++b.Lblock;
                // The length field grows with the number of passes: an Lblock of 3 and 6 passes
                // give 3 + 2 = 5 bits. Increases of Lblock stay with the block for later packets.
                const std::int32_t bits = b.Lblock + static_cast<std::int32_t>(std::floor(std::log2(passes)));
                std::uint64_t laenge = 0;
                // The cap at 2^40 keeps the shift from overflowing for long fields; the length is
                // then measured against the remaining bytes below.
                for (std::int32_t i = 0; i < bits; ++i)
                    laenge = std::min<std::uint64_t>(laenge << 1 | static_cast<std::uint64_t>(leser.ReadBit()),
                                                     std::uint64_t{1} << 40);
                // Passes add up over the layers, as the bytes do, and the block is decoded once
                // after the last packet.
                b.Passes += passes;
                teile.push_back({&b, laenge});
            }
    }
    std::size_t position = leser.EndPosition();
    if (markers.Eph) position = UeberEph(tile, position);
    for (const Teil& t : teile) {
        // The position is compared first, since the unsigned difference would wrap if it lay past
        // the end.
        if (position > tile.size() || t.laenge > tile.size() - position)
            throw UngueltigeDaten("JPEG 2000: Code-Block-Daten reichen ueber das Tile hinaus.");
        const auto anfang = tile.begin() + static_cast<std::ptrdiff_t>(position);
        // Contributions from several layers are appended and form one continuous codeword segment.
        t.block->Data.insert(t.block->Data.end(), anfang, anfang + static_cast<std::ptrdiff_t>(t.laenge));
        position += static_cast<std::size_t>(t.laenge);
    }
    return position;
}

// Places the indices in the Mallat arrangement. Blocks without data are skipped, so the planes
// must come in filled with zeros.
void Jpeg2000ImageDecoder::DecodeBlocksInto(const TileState& state, std::vector<std::vector<std::int32_t>>& planes,
                                            std::int32_t tileWidth) {
    Jpeg2000BlockDecoder bloecke;
    const auto stride = static_cast<std::size_t>(tileWidth);
    for (std::size_t c = 0; c < state.size(); ++c)
        for (const BandState& band : state[c])
            for (const BlockState& b : band.Blocks) {
                if (!b.Included || b.Data.empty()) continue;
                // Block positions are relative to their band, so the band's offset in the plane is
                // added.
                std::int32_t* ziel = planes[c].data() + static_cast<std::size_t>(band.Band.OffsetX + b.X0) +
                                     stride * static_cast<std::size_t>(band.Band.OffsetY + b.Y0);
                bloecke.Decode(b.Data, b.Width, b.Height, std::max(0, b.BitPlanes), band.Band.Orientation, b.Passes,
                               ziel, stride);
            }
}

// Unlike DecodeBlocksInto this visits blocks without data too, because the planes come in
// uninitialised and every sample has to be written.
void Jpeg2000ImageDecoder::DecodeBlocksDequantized(const TileState& state, const std::vector<Jpeg2000Component>& comps,
                                                   const Jpeg2000Quantization2& quant,
                                                   std::span<const std::span<double>> planes, std::int32_t tileWidth) {
    Jpeg2000BlockDecoder bloecke;
    const auto stride = static_cast<std::size_t>(tileWidth);
    for (std::size_t c = 0; c < state.size() && c < planes.size() && c < comps.size(); ++c)
        for (std::size_t bi = 0; bi < state[c].size() && bi < quant.Bands->size(); ++bi) {
            const BandState& band = state[c][bi];
            // The step differs by band and by component, as bit depth and subband gain both enter
            // it. Entry bi of the quantisation belongs to band bi, so both lists must keep the
            // order of Subbands.
            const double step = Jpeg2000Quantization::StepSize(
                comps[c].BitDepth + Jpeg2000Quantization::SubbandGain(band.Band.Orientation),
                (*quant.Bands)[bi].Exponent, (*quant.Bands)[bi].Mantissa);
            for (const BlockState& b : band.Blocks) {
                double* ziel = planes[c].data() + static_cast<std::size_t>(band.Band.OffsetX + b.X0) +
                               stride * static_cast<std::size_t>(band.Band.OffsetY + b.Y0);
                const bool kodiert = b.Included && !b.Data.empty();
                // A block without data decodes to zero indices, which the passes leave untouched.
                bloecke.Decode(b.Data, b.Width, b.Height, kodiert ? std::max(0, b.BitPlanes) : 0,
                               band.Band.Orientation, b.Passes, ziel, stride, step);
            }
        }
}

// Stores low row y at plane row 2y and high row tiefH + y at 2y + 1. For height 5 tiefH is 3: rows
// 0, 1, 2 go to 0, 2, 4 and rows 3, 4 to 1, 3.
void Jpeg2000ImageDecoder::DecodeBlocksInterleaved(const TileState& state,
                                                   std::vector<std::vector<std::int32_t>>& planes,
                                                   std::int32_t tileWidth, std::int32_t tileHeight,
                                                   std::int32_t levels) {
    Jpeg2000BlockDecoder bloecke;
    const auto uw = static_cast<std::size_t>(tileWidth);
    const std::int32_t tiefH = (tileHeight + 1) / 2;
    for (std::size_t c = 0; c < state.size() && c < planes.size(); ++c)
        for (const BandState& band : state[c]) {
            // Only LH and HH of the finest level lie in the lower half. This needs at least one
            // level: with none, the LL band would pass the test and be taken for high rows.
            const bool hoch = band.Band.Resolution == levels && band.Band.Orientation != Jpeg2000Subband::HL;
            for (const BlockState& b : band.Blocks) {
                if (!b.Included || b.Data.empty()) continue;
                const std::int32_t y = band.Band.OffsetY + b.Y0;
                const std::size_t zeile =
                    hoch ? 2 * static_cast<std::size_t>(y - tiefH) + 1 : 2 * static_cast<std::size_t>(y);
                // The stride of two plane rows leaves the rows between to the other half of the
                // bands.
                bloecke.Decode(b.Data, b.Width, b.Height, std::max(0, b.BitPlanes), band.Band.Orientation, b.Passes,
                               planes[c].data() + zeile * uw + static_cast<std::size_t>(band.Band.OffsetX + b.X0),
                               2 * uw);
            }
        }
}

// Sends the finest level as plain indices to the integer planes and all coarser bands, already
// dequantised, to the smaller planes of doubles. The finest bands' step sizes are therefore still
// to be applied when the rows are transformed.
void Jpeg2000ImageDecoder::DecodeBlocksSplit(const TileState& state, const std::vector<Jpeg2000Component>& comps,
                                             const Jpeg2000Quantization2& quant, std::span<const std::span<double>> low,
                                             std::vector<std::vector<std::int32_t>>& planes, std::int32_t tileWidth,
                                             std::int32_t tileHeight, std::int32_t levels) {
    Jpeg2000BlockDecoder bloecke;
    const auto uw = static_cast<std::size_t>(tileWidth), tiefW = (uw + 1) / 2;
    const std::int32_t tiefH = (tileHeight + 1) / 2;
    for (std::size_t c = 0; c < state.size() && c < low.size() && c < planes.size() && c < comps.size(); ++c)
        for (std::size_t bi = 0; bi < state[c].size() && bi < quant.Bands->size(); ++bi) {
            const BandState& band = state[c][bi];
            const bool fein = band.Band.Resolution == levels;
            const double step = Jpeg2000Quantization::StepSize(
                comps[c].BitDepth + Jpeg2000Quantization::SubbandGain(band.Band.Orientation),
                (*quant.Bands)[bi].Exponent, (*quant.Bands)[bi].Mantissa);
            for (const BlockState& b : band.Blocks) {
                const bool kodiert = b.Included && !b.Data.empty();
                // Zero planes make the block decoder write zeros, which the uninitialised low
                // planes depend on.
                const std::int32_t ebenen = kodiert ? std::max(0, b.BitPlanes) : 0;
                const auto x = static_cast<std::size_t>(band.Band.OffsetX + b.X0);
                const std::int32_t y = band.Band.OffsetY + b.Y0;
                if (fein) {
                    // HL holds low rows and goes to the even plane rows; LH and HH start at tiefH
                    // and go to the odd ones.
                    const std::size_t zeile = band.Band.Orientation == Jpeg2000Subband::HL
                                                  ? 2 * static_cast<std::size_t>(y)
                                                  : 2 * static_cast<std::size_t>(y - tiefH) + 1;
                    bloecke.Decode(b.Data, b.Width, b.Height, ebenen, band.Band.Orientation, b.Passes,
                                   planes[c].data() + zeile * uw + x, 2 * uw);
                } else {
                    // The coarser bands all lie within the first tiefW columns and tiefH rows, so
                    // their offsets hold unchanged in the low plane; only the stride is smaller.
                    bloecke.Decode(b.Data, b.Width, b.Height, ebenen, band.Band.Orientation, b.Passes,
                                   low[c].data() + static_cast<std::size_t>(y) * tiefW + x, tiefW, step);
                }
            }
        }
}

ByteSicht Jpeg2000ImageDecoder::CodestreamOf(ByteSicht bytes) {
    // With the JP2 signature the codestream is the jp2c box: header boxes may hold FF 4F too.
    if (Jpeg2000Codestream::IsJp2Signature(bytes)) {
        const std::int64_t start = Jpeg2000Codestream::FindCodestreamBox(bytes);
        if (start < 0) throw UngueltigeDaten("JPEG 2000: kein Codestream gefunden.");
        return bytes.subspan(static_cast<std::size_t>(start));
    }
    // Bytes before the first FF 4F are dropped. If there is none, the input goes on as it is and
    // the parser has to judge it.
    const std::int64_t soc = IndexOf(bytes, 0xFF, 0x4F);
    return soc > 0 ? bytes.subspan(static_cast<std::size_t>(soc)) : bytes;
}

// The header is checked in full before the first tile is touched, and a tile missing from the
// codestream is an error, while one that merely ends early is decoded as far as its packets go.
Jpeg2000Image Jpeg2000ImageDecoder::Decode(ByteSicht bytes) {
    const ByteSicht b = CodestreamOf(bytes);
    const Jpeg2000Codestream cs = Jpeg2000Codestream::Parse(b);
    const Jpeg2000CodingStyle& cod = cs.CodingStyle();
    const auto& comps = cs.Components();

    // Parts of different tiles may be interleaved in the codestream, so they are grouped by tile
    // first.
    std::map<std::int32_t, std::vector<Jpeg2000TilePart>> kacheln;
    for (const auto& t : cs.TileParts()) kacheln[t.TileIndex].push_back(t);
    // Packets run on across parts, so the parts have to be in order; the stable sort keeps
    // codestream order for equal part numbers.
    for (auto& [_, teile] : kacheln)
        std::stable_sort(teile.begin(), teile.end(), [](const auto& a, const auto& c) { return a.PartIndex < c.PartIndex; });

    if (cod.Layers < 1) throw UngueltigeDaten("JPEG 2000: unsinnige Zahl von Qualitaetsschichten.");
    if (cod.Progression < 0 || cod.Progression > 4)
        throw UngueltigeDaten("JPEG 2000: unbekannter Progressionsverlauf " + std::to_string(cod.Progression) + ".");
    if (cod.CodeBlockStyle != 0) throw NichtUnterstuetzt("JPEG 2000: nur Standard-Code-Block-Stil unterstuetzt.");
    if (cod.UseMct && comps.size() < 3)
        throw UngueltigeDaten("JPEG 2000: die Mehrkomponenten-Transformation verlangt mindestens 3 Komponenten.");
    for (const auto& c : comps)
        if (c.SubsamplingX != 1 || c.SubsamplingY != 1)
            throw NichtUnterstuetzt("JPEG 2000: Komponenten-Unterabtastung noch nicht unterstuetzt.");
    for (const auto& c : comps)
        if (c.BitDepth > 31)
            throw NichtUnterstuetzt("JPEG 2000: Bittiefen ueber 31 Bit sind nicht unterstuetzt (hier " +
                                    std::to_string(c.BitDepth) + ").");
    const std::int32_t breite = cs.Width(), hoehe = cs.Height();
    const std::int64_t pixel = std::int64_t{breite} * hoehe;
    // The pixel count is limited first, so that its product with the number of components stays
    // within 64 bits.
    if (breite < 1 || hoehe < 1 || pixel > Pixelgrenze ||
        pixel * static_cast<std::int64_t>(comps.size()) > Samplegrenze)
        throw UngueltigeDaten("JPEG 2000: unsinnige Bildmasse.");
    if (cs.TileWidth() < 1 || cs.TileHeight() < 1) throw UngueltigeDaten("JPEG 2000: unsinnige Kachelmasse.");
    const std::int32_t levels = cod.DecompositionLevels;
    // Without sizes in the header every resolution gets exponent 15, thus precincts of 32768
    // samples a side.
    std::vector<std::int32_t> ppx(static_cast<std::size_t>(levels + 1), 15), ppy = ppx;
    static const std::vector<std::int32_t> keine;
    const std::vector<std::int32_t>& pe = cod.PrecinctExponents ? *cod.PrecinctExponents : keine;
    const bool eigenePrecincts = !pe.empty();
    if (eigenePrecincts) {
        if (pe.size() < ppx.size())
            throw UngueltigeDaten("JPEG 2000: der COD nennt zu wenige Precinct-Masse.");
        for (std::size_t r = 0; r < ppx.size(); ++r) {
            // The low four bits are the width exponent, the high ones the height: 0x87 gives ppx =
            // 7 and ppy = 8.
            ppx[r] = pe[r] & 15;
            ppy[r] = pe[r] >> 4;
            // BuildTileState lowers these exponents by one for the bands, which 0 does not allow.
            if (r >= 1 && (ppx[r] == 0 || ppy[r] == 0))
                throw UngueltigeDaten("JPEG 2000: ab Aufloesung 1 muss das Precinct-Mass groesser als 1 sein.");
        }
    }

    // One LL band and three per level: 5 levels give 16.
    const std::int32_t subbands = 3 * levels + 1;
    const Jpeg2000Quantization2 quant =
        Jpeg2000QcdParser::Parse(Jpeg2000QcdParser::FindQcdSegment(b), subbands);
    if (static_cast<std::int32_t>(quant.Bands->size()) != subbands)
        throw UngueltigeDaten("JPEG 2000: QCD-Teilbandzahl passt nicht zur Zerlegung.");
    std::vector<std::int32_t> exponenten;
    for (const auto& q : *quant.Bands) exponenten.push_back(q.Exponent);

    // Planes are made on the first tile that does not cover the whole image; a single tile's
    // planes become the output as they are.
    std::vector<std::vector<std::int32_t>> ausgabe;
    std::optional<Jpeg2000Image> ganz;
    const auto ncomp = static_cast<std::int32_t>(comps.size());

    // A tile origin right of or below the image leaves no tile in one direction; without this
    // check the other direction's loop would run up to 2^31 empty rounds.
    const std::int64_t quer = cs.TilesAcross(), hoch = cs.TilesDown();
    if (quer < 1 || hoch < 1) throw UngueltigeDaten("JPEG 2000: die Kachelaufteilung passt nicht zum Bild.");
    for (std::int64_t ty = 0; ty < hoch; ++ty)
        for (std::int64_t tx = 0; tx < quer; ++tx) {
            const std::int64_t index = tx + quer * ty;
            // The lookup uses a narrowed index, but the next test refuses anything above INT32_MAX
            // before the result counts.
            const auto gefunden = kacheln.find(static_cast<std::int32_t>(index));
            if (index > INT32_MAX || gefunden == kacheln.end())
                throw UngueltigeDaten("JPEG 2000: die Kachel " + std::to_string(index) + " fehlt im Codestream.");
            // Tile origin in image coordinates: the tile grid has its own offset, and the image's
            // offset is taken off.
            const std::int64_t x0 = std::int64_t{cs.TileOffsetX()} + tx * cs.TileWidth() - cs.ImageOffsetX();
            const std::int64_t y0 = std::int64_t{cs.TileOffsetY()} + ty * cs.TileHeight() - cs.ImageOffsetY();
            // Tiles at the right and bottom edge are cut to the image: width 600 in tiles of 256
            // leaves 88 for the third.
            const std::int64_t w64 = std::min<std::int64_t>(breite - x0, cs.TileWidth());
            const std::int64_t h64 = std::min<std::int64_t>(hoehe - y0, cs.TileHeight());
            if (w64 < 1 || h64 < 1 || x0 < 0 || y0 < 0)
                throw UngueltigeDaten("JPEG 2000: die Kachelaufteilung passt nicht zum Bild.");
            const auto w = static_cast<std::int32_t>(w64), h = static_cast<std::int32_t>(h64);

            plattform::Bytes daten;
            for (const auto& t : gefunden->second) {
                // Added in 64 bits, so that a large offset and length cannot wrap around the
                // bounds check.
                if (t.DataOffset < 0 || t.DataLength < 0 ||
                    std::int64_t{t.DataOffset} + t.DataLength > static_cast<std::int64_t>(b.size()))
                    throw UngueltigeDaten("JPEG 2000: die Kacheldaten liegen ausserhalb des Codestreams.");
                daten.insert(daten.end(), b.begin() + t.DataOffset, b.begin() + t.DataOffset + t.DataLength);
            }

            const std::vector<Jpeg2000Band> bands = Jpeg2000Geometry::Subbands(w, h, levels);
            Jpeg2000PrecinctGrid gitter{levels, {}, {}, ppx, ppy};
            for (std::int32_t r = 0; r <= levels; ++r) {
                const auto [ew, eh] = Jpeg2000Geometry::ResolutionExtent(bands, r);
                const auto ru = static_cast<std::size_t>(r);
                // Even an empty resolution counts one precinct, so its packets still appear in the
                // progression and their header bits are consumed.
                gitter.NumPrecinctsX.push_back(std::max(1, Aufgerundet(ew, ppx[ru])));
                gitter.NumPrecinctsY.push_back(std::max(1, Aufgerundet(eh, ppy[ru])));
                // The precincts are counted from the tile's corner, which is only right if that
                // corner lies on the precinct grid. One level below full size an origin of 256
                // becomes 128: exponent 7 accepts it, exponent 8 does not.
                if (eigenePrecincts &&
                    (((x0 >> (levels - r)) & ((std::int64_t{1} << ppx[ru]) - 1)) != 0 ||
                     ((y0 >> (levels - r)) & ((std::int64_t{1} << ppy[ru]) - 1)) != 0))
                    throw NichtUnterstuetzt(
                        "JPEG 2000: Precincts, deren Raster nicht auf dem Kachelursprung aufsetzt, sind noch nicht "
                        "unterstuetzt.");
            }
            TileState zustand = BuildTileState(bands, exponenten, quant.GuardBits, cod.CodeBlockWidth,
                                               cod.CodeBlockHeight, ncomp, ppx, ppy, gitter.NumPrecinctsX,
                                               gitter.NumPrecinctsY);
            // Once the data is used up every remaining packet reads as empty: stop there.
            std::size_t position = 0;
            const PacketMarkers marker{cod.SopMarkers, cod.EphMarkers};
            Jpeg2000Progression::Order(cod.Progression, cod.Layers, ncomp, gitter, [&](const Jpeg2000Packet& p) {
                // Each packet starts where the previous one ended, so one wrong length or a
                // different order would misread everything after it.
                position = DecodePacket(daten, position, p.Layer, p.Resolution, p.Precinct,
                                        zustand[static_cast<std::size_t>(p.Component)], marker);
                return position < daten.size();
            });

            std::optional<Jpeg2000Image> teil;
            if (cod.Reversible) {
                std::vector<std::vector<std::int32_t>> ebenen;
                for (std::size_t k = 0; k < comps.size(); ++k)
                    ebenen.push_back(plattform::GrosserVektor<std::int32_t>(Flaeche(w, h)));
                if (levels >= 1) {
                    // Rows in the order the finest level's columns are lifted in, so that the
                    // inverse transform and the colour step run in one sweep over the planes.
                    DecodeBlocksInterleaved(zustand, ebenen, w, h, levels);
                    // Frees the collected block bytes and tag trees before the transform, which no
                    // longer needs them.
                    zustand.clear();
                    teil = ReconstructReversibleInterleaved(cs, comps, w, h, levels, std::move(ebenen));
                } else {
                    // Without levels there is only the LL band, so the plain row order is already
                    // the final one.
                    DecodeBlocksInto(zustand, ebenen, w);
                    zustand.clear();
                    teil = ReconstructReversible(cs, comps, w, h, levels, std::move(ebenen));
                }
            } else if (levels >= 1) {
                // The finest level's bands stay indices in the output planes, in the order its
                // rows are lifted in, and only its LL band is a plane of doubles: a quarter of
                // the tile, every sample of which the dequantising block decoder writes.
                const std::size_t tiefW = (static_cast<std::size_t>(w) + 1) / 2;
                const std::size_t tiefH = (static_cast<std::size_t>(h) + 1) / 2;
                // Owns the low planes; the spans passed on are mere views, so this has to live
                // until the reconstruction has returned.
                std::vector<std::unique_ptr<double[]>> tief(comps.size());
                std::vector<std::span<double>> sichten;
                std::vector<std::vector<std::int32_t>> ebenen;
                for (auto& ebene : tief) {
                    ebene = std::make_unique_for_overwrite<double[]>(tiefW * tiefH);
                    plattform::RateGrosseSeiten(ebene.get(), tiefW * tiefH * sizeof(double));
                    sichten.emplace_back(ebene.get(), tiefW * tiefH);
                    ebenen.push_back(plattform::GrosserVektor<std::int32_t>(Flaeche(w, h)));
                }
                DecodeBlocksSplit(zustand, comps, quant, sichten, ebenen, w, h, levels);
                zustand.clear();
                // Step sizes of the finest HL, LH and HH per component, whose indices
                // DecodeBlocksSplit left without dequantisation.
                std::vector<std::array<double, 3>> schritte(comps.size());
                for (std::size_t c = 0; c < comps.size(); ++c)
                    for (std::size_t k = 0; k < 3; ++k) {
                        // The last three bands belong to the finest level: with 5 levels these are
                        // 13, 14 and 15 of 16.
                        const std::size_t bi = static_cast<std::size_t>(3 * levels - 2) + k;
                        schritte[c][k] = Jpeg2000Quantization::StepSize(
                            comps[c].BitDepth + Jpeg2000Quantization::SubbandGain(bands[bi].Orientation),
                            (*quant.Bands)[bi].Exponent, (*quant.Bands)[bi].Mantissa);
                    }
                teil = ReconstructIrreversibleSplit(cs, comps, w, h, levels, schritte, std::move(sichten),
                                                    std::move(ebenen));
            } else {
                // Every sample is written by the dequantising block decoder (the blocks tile the
                // bands, the bands the plane), so the doubles start uninitialised.
                std::vector<std::unique_ptr<double[]>> werte(comps.size());
                // Views into werte, which stays alive until ReconstructIrreversible has returned.
                std::vector<std::span<double>> sichten;
                for (auto& ebene : werte) {
                    ebene = std::make_unique_for_overwrite<double[]>(Flaeche(w, h));
                    plattform::RateGrosseSeiten(ebene.get(), Flaeche(w, h) * sizeof(double));
                    sichten.emplace_back(ebene.get(), Flaeche(w, h));
                }
                DecodeBlocksDequantized(zustand, comps, quant, sichten, w);
                zustand.clear();
                teil = ReconstructIrreversible(cs, comps, w, h, levels, std::move(sichten));
            }
            // The tile is the whole image, so its samples are taken over through the shared
            // pointer and no output planes are needed.
            if (w == breite && h == hoehe) {
                ganz = *teil;
                continue;
            }
            if (ausgabe.empty())
                ausgabe.assign(comps.size(), std::vector<std::int32_t>(static_cast<std::size_t>(pixel), 0));
            // Copies row by row, since a tile row is w samples long but an image row breite
            // samples.
            for (std::size_t c = 0; c < comps.size(); ++c)
                for (std::int32_t row = 0; row < h; ++row)
                    std::copy_n((*teil->Samples)[c].begin() + static_cast<std::ptrdiff_t>(Flaeche(w, row)), w,
                                ausgabe[c].begin() +
                                    static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y0 + row) *
                                                                    static_cast<std::size_t>(breite) +
                                                                static_cast<std::size_t>(x0)));
        }
    if (ganz) return *ganz;
    if (ausgabe.empty()) ausgabe.assign(comps.size(), std::vector<std::int32_t>(static_cast<std::size_t>(pixel), 0));
    return {breite, hoehe, static_cast<std::int32_t>(comps.size()),
            std::make_shared<const std::vector<std::vector<std::int32_t>>>(std::move(ausgabe))};
}

}  // namespace orvane::bilder::jpeg2000
