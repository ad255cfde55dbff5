/*
 * Decodes the tiles of one AV1 still frame by following the block syntax and keeping block state
 * in maps over the whole frame. Walk, WalkSyntax and Run go through Begehe, which finds the
 * headers, refuses what is not supported and sends the tiles one by one through DecodeTile,
 * DecodePartition and DecodeBlock. Symbol contexts come from the blocks above and to the left, so
 * blocks must be visited in coded order and stored before the next one starts. Refusals return
 * null with a text in reason, while bad offsets and impossible block shapes throw.
 */
#include "bilder/av1/Av1FrameReconstructor.h"

#include <algorithm>

#include "bilder/av1/Av1Obu.h"
#include "bilder/av1/Av1Partition.h"
#include "bilder/av1/Av1Tabellen.h"
#include "bilder/av1/Av1TileGroup.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::av1 {

namespace {

// Bounds the memory that a header can demand; 8000 x 8000 is exactly the limit and still passes.
constexpr std::int64_t MaxPixels = 64000000;

using BS = Av1BlockSize;
using PT = Av1PartitionType;

int Bw4(Av1BlockSize b) { return Av1Partition::Width(b) >> 2; }
int Bh4(Av1BlockSize b) { return Av1Partition::Height(b) >> 2; }

bool Bit(plattform::ByteSicht d, std::int64_t k) {
    return (d[static_cast<std::size_t>(k >> 3)] >> (7 - (k & 7))) & 1u;
}

// exit_symbol: the one bit at BitPosition - min(15, SymbolMaxBits + 15), zeros after it.
bool TrailingBitsValid(plattform::ByteSicht d, const Av1SymbolDecoder& s) {
    const std::int64_t ende = 8 * static_cast<std::int64_t>(d.size());
    const std::int64_t gelesen = std::min(s.BitPosition(), ende);
    // The decoder reads ahead, so the true end lies up to 15 bits back, and less near the end of
    // the data: a SymbolMaxBits of -14 gives 1 bit back.
    const std::int64_t stelle = gelesen - std::min<std::int64_t>(15, s.SymbolMaxBits() + 15);
    if (stelle < 0 || stelle >= ende || !Bit(d, stelle)) return false;
    for (std::int64_t k = stelle + 1; k < ende; ++k)
        if (Bit(d, k)) return false;
    return true;
}

}  // namespace

std::int64_t Av1FrameReconstructor::Round2(std::int64_t x, int n) {
    // A shift by n - 1 would be undefined for n = 0. Otherwise halves round up: Round2(10, 2) is
    // (10 + 2) >> 2 = 3.
    if (n <= 0) return x;
    return (x + (std::int64_t{1} << (n - 1))) >> n;
}

// Rounds up: 16 gives 4, 17 gives 5, and anything up to 1 gives 0. Stopping at 31 keeps the shift
// inside int.
int Av1FrameReconstructor::Log2(int n) {
    int k = 0;
    while (k < 31 && (1 << k) < n) ++k;
    return k;
}

std::unique_ptr<Av1FrameReconstructor> Av1FrameReconstructor::Walk(plattform::ByteSicht stream, std::string& reason,
                                                                   const IAv1PlanSource* planSource) {
    return Begehe(stream, reason, planSource, true);
}

std::unique_ptr<Av1FrameReconstructor> Av1FrameReconstructor::WalkSyntax(plattform::ByteSicht stream, std::string& reason) {
    return Begehe(stream, reason, nullptr, false);
}

// Shared body of the walks. Exceptions from DecodeTile are not caught here and pass through to the
// caller.
std::unique_ptr<Av1FrameReconstructor> Av1FrameReconstructor::Begehe(plattform::ByteSicht stream, std::string& reason,
                                                                     const IAv1PlanSource* planSource, bool samples) {
    reason.clear();
    std::optional<Av1SequenceHeader> sequenz;
    plattform::Bytes nutzlast;
    bool rahmen = false;
    // Stops at the first frame, so the latest sequence header before it applies and later units
    // are ignored.
    for (const Av1ObuInfo& o : Av1Obu::Enumerate(stream)) {
        if (o.PayloadOffset < 0 || o.PayloadLength < 0 ||
            o.PayloadOffset + o.PayloadLength > static_cast<std::int64_t>(stream.size()))
            throw plattform::BereichsFehler("AV1: die Nutzlast liegt ausserhalb des Stroms.", "stream");
        const auto teil = stream.subspan(static_cast<std::size_t>(o.PayloadOffset), static_cast<std::size_t>(o.PayloadLength));
        if (o.Type == Av1ObuType::SequenceHeader) {
            try {
                sequenz = Av1SequenceHeader::Parse(teil);
            } catch (const plattform::UngueltigeDaten&) {
                reason = "AV1: der Sequenzkopf ist unbrauchbar.";
                return nullptr;
            }
        } else if (o.Type == Av1ObuType::FrameHeader || o.Type == Av1ObuType::Frame) {
            nutzlast.assign(teil.begin(), teil.end());
            rahmen = true;
            break;
        }
    }
    if (!sequenz || !rahmen) {
        reason = "AV1: der Strom enthaelt keinen Sequenzkopf und keinen Rahmen.";
        return nullptr;
    }
    Av1FrameHeader kopf;
    try {
        kopf = Av1FrameHeader::Parse(nutzlast, &*sequenz);
    } catch (const plattform::UngueltigeDaten& e) {
        reason = e.what();
        return nullptr;
    }
    if (auto grund = Unsupported(*sequenz, kopf)) {
        reason = *grund;
        return nullptr;
    }
    // The constructor has the same limit but throws; testing here turns it into a refusal with a
    // reason before the planes are allocated.
    const std::int64_t pixel = std::int64_t{kopf.FrameWidth} * kopf.FrameHeight;
    if (pixel > MaxPixels) {
        reason = "AV1: der Rahmen ist zu gross: " + std::to_string(kopf.FrameWidth) + "x" + std::to_string(kopf.FrameHeight) +
                 " Pixel ueberschreitet die Grenze von " + std::to_string(MaxPixels) + " Pixeln.";
        return nullptr;
    }
    // A walk that writes samples predicts every block before anything reads its area; a frame
    // it leaves partly unpredicted (a cut tile) is refused below. The planner reads the planes in
    // its own order, and the syntax walk leaves them as they start, so both keep the zeros.
    auto rec = std::make_unique<Av1FrameReconstructor>(*sequenz, kopf, samples && planSource == nullptr);
    rec->PlanSource = planSource;
    rec->WritesSamples = samples;
    // The header can end inside a byte, and the tile group starts on the next full one: 83 bits
    // give byte 11.
    const std::int64_t start = (kopf.HeaderBits + 7) / 8;
    if (start > static_cast<std::int64_t>(nutzlast.size())) {
        reason = "AV1: der Rahmenkopf endet ausserhalb der Bytes.";
        return nullptr;
    }
    const plattform::ByteSicht kacheln = plattform::ByteSicht(nutzlast).subspan(static_cast<std::size_t>(start));
    const std::vector<Av1TileData> tiles = Av1TileGroup::Split(kacheln, &kopf);
    // A frame missing any tile would leave its area undecoded and report it as decoded.
    if (tiles.empty() || static_cast<std::int64_t>(tiles.size()) != std::int64_t{kopf.TileCols} * kopf.TileRows) {
        reason = "AV1: die Kachelgruppe liess sich nicht zerlegen.";
        return nullptr;
    }
    for (const Av1TileData& t : tiles) {
        if (t.Offset < 0 || t.Length < 0 || t.Offset + t.Length > static_cast<std::int64_t>(kacheln.size()))
            throw plattform::BereichsFehler("AV1: die Kachel liegt ausserhalb der Nutzlast.", "tile");
        const plattform::Bytes bytes(kacheln.begin() + static_cast<std::ptrdiff_t>(t.Offset),
                                     kacheln.begin() + static_cast<std::ptrdiff_t>(t.Offset + t.Length));
        Av1SymbolDecoder decoder(bytes, kopf.DisableCdfUpdate);
        rec->DecodeTile(decoder, t);
        Av1TileEnd ende{t.Index, t.Length, decoder.SymbolMaxBits(), decoder.BitPosition(), TrailingBitsValid(bytes, decoder),
                        rec->blocksInTile_};
        rec->TileEnds.push_back(ende);
        // DecodeTile returns without a sign when the data run out, so the cut becomes a refusal
        // here and the partly decoded frame is dropped.
        if (decoder.SymbolMaxBits() < MinSymbolMaxBits) {
            reason = "AV1: die Daten einer Kachel sind abgeschnitten.";
            return nullptr;
        }
    }
    return rec;
}

Av1FrameReconstructor::RunResult Av1FrameReconstructor::Run(plattform::ByteSicht stream) {
    RunResult ergebnis;
    auto rec = Walk(stream, ergebnis.Reason);
    if (!rec) return ergebnis;
    // Filters must wait for the last tile, because intra prediction works from unfiltered
    // neighbours.
    rec->ApplyPostFilters();
    ergebnis.Frame = rec->BuildFrame();
    return ergebnis;
}

std::optional<std::string> Av1FrameReconstructor::Unsupported(const Av1SequenceHeader& s, const Av1FrameHeader& h) {
    if (!h.FrameIsIntra) return "AV1: nur Einzelbilder (Intra-Rahmen) werden rekonstruiert.";
    if (h.UsingQmatrix)
        return "AV1: der Rahmen benutzt Quantisierungsmatrizen (using_qmatrix) — die normative Tabelle Quantizer_Matrix "
               "ist hier nicht hinterlegt; ohne sie waere jeder Koeffizient falsch zurueckgerechnet.";
    if (h.DeltaQPresent)
        return "AV1: der Rahmen traegt eine blockweise Quantisierungsabweichung (delta_q_present) — die Fortschreibung "
               "ist hier nicht umgesetzt.";
    if (h.DeltaLfPresent)
        return "AV1: der Rahmen traegt eine blockweise Filterpegel-Abweichung (delta_lf_present) — sie ist hier nicht "
               "umgesetzt.";
    // IntraFrameModeInfo reads no segment id, no block copy flag and no palette symbols, so frames
    // that carry them would put the symbol decoder out of step.
    if (h.Segmentation.Enabled) return "AV1: Segmentierung wird nicht ausgewertet.";
    if (h.AllowIntrabc) return "AV1: Intra-Block-Copy wird nicht ausgewertet.";
    if (h.AllowScreenContentTools) return "AV1: die Bildschirminhalt-Werkzeuge (Palette) werden nicht ausgewertet.";
    if (h.UpscaledWidth != h.FrameWidth) return "AV1: Ueberabtastung (use_superres) wird nicht ausgewertet.";
    if (s.BitDepth != 8 && s.BitDepth != 10 && s.BitDepth != 12)
        return "AV1: 8, 10 oder 12 Bit je Komponente (hier " + std::to_string(s.BitDepth) + ").";
    return std::nullopt;
}

Av1FrameReconstructor::Av1FrameReconstructor(const Av1SequenceHeader& sequence, const Av1FrameHeader& header,
                                             bool samplesWrittenFirst)
    : Sequence(sequence), Header(header) {
    // Also guards direct construction, and runs before the maps are allocated, whose size is
    // MiCols * MiRows.
    if (std::int64_t{header.FrameWidth} * header.FrameHeight > MaxPixels || header.MiCols <= 0 || header.MiRows <= 0)
        throw plattform::UngueltigeDaten("AV1: der Rahmen ist zu gross: " + std::to_string(header.FrameWidth) + "x" +
                                         std::to_string(header.FrameHeight) + " Pixel ueberschreitet die Grenze von " +
                                         std::to_string(MaxPixels) + " Pixeln.");
    NumPlanes = sequence.Monochrome ? 1 : 3;
    SubsamplingX = sequence.Monochrome ? 1 : sequence.SubsamplingX;
    SubsamplingY = sequence.Monochrome ? 1 : sequence.SubsamplingY;
    BitDepth = sequence.BitDepth;
    MiCols = header.MiCols;
    MiRows = header.MiRows;
    SbSize = sequence.Use128x128Superblock ? BS::BLOCK_128X128 : BS::BLOCK_64X64;
    SbSize4 = sequence.Use128x128Superblock ? 32 : 16;
    const std::size_t n = static_cast<std::size_t>(MiCols) * static_cast<std::size_t>(MiRows);
    YModes.assign(n, Av1IntraMode::DC_PRED);
    UVModes.assign(n, Av1IntraMode::DC_PRED);
    MiSizes.assign(n, BS::BLOCK_4X4);
    Skips.assign(n, false);
    TxSizes.assign(n, Av1TransformSize::TX_4X4);
    TxTypes.assign(n, Av1TransformType::DCT_DCT);
    for (auto& l : LoopfilterTxSizes) l.assign(n, Av1TransformSize::TX_4X4);
    // -1 marks an index that has not been read yet; ReadCdef relies on it to read once per 64x64
    // area.
    CdefIndices.assign(n, -1);
    AllocateRestoration();
    // Planes cover whole 4x4 units and so can exceed the picture: width 100 gives 26 units, which
    // is 104 luma samples or 52 in subsampled chroma.
    for (int p = 0; p < NumPlanes; ++p)
        Planes.emplace_back((MiCols * 4) >> SubX(p), (MiRows * 4) >> SubY(p), samplesWrittenFirst);
}

// Each tile starts with fresh CDFs and coefficient contexts, so nothing learned in one tile
// reaches another. The decoder belongs to the caller; the member pointer is set for the length of
// this call and cleared on both return paths.
void Av1FrameReconstructor::DecodeTile(Av1SymbolDecoder& decoder, const Av1TileData& tile) {
    Decoder = &decoder;
    Cdfs = std::make_unique<Av1CdfContext>();
    CoefficientCdfs = std::make_unique<Av1CoefficientCdfs>(Av1CoefficientCdfs::QuantizerSet(Header.BaseQIdx));
    CoefficientContext = std::make_unique<Av1CoefficientContext>(NumPlanes, MiCols, MiRows, SubsamplingX, SubsamplingY);
    // The start lists have a closing entry, so index + 1 must exist as well: it gives the end of
    // the tile.
    if (tile.Row < 0 || tile.Column < 0 || static_cast<std::size_t>(tile.Row) + 1 >= Header.MiRowStarts.size() ||
        static_cast<std::size_t>(tile.Column) + 1 >= Header.MiColStarts.size())
        throw plattform::UngueltigeDaten("AV1: die Kachelgruppe liess sich nicht zerlegen.");
    MiRowStart = Header.MiRowStarts[static_cast<std::size_t>(tile.Row)];
    MiRowEnd = Header.MiRowStarts[static_cast<std::size_t>(tile.Row) + 1];
    MiColStart = Header.MiColStarts[static_cast<std::size_t>(tile.Column)];
    MiColEnd = Header.MiColStarts[static_cast<std::size_t>(tile.Column) + 1];
    blocksInTile_ = 0;
    ResetRestorationReferences();
    for (int r = MiRowStart; r < MiRowEnd; r += SbSize4) {
        for (int c = MiColStart; c < MiColEnd; c += SbSize4) {
            // SymbolMaxBits never grows: once past the bound the tile is cut, whatever follows.
            if (decoder.SymbolMaxBits() < MinSymbolMaxBits) {
                Decoder = nullptr;
                return;
            }
            // The order is fixed: the flags must describe this superblock before its blocks mark
            // them, and the restoration symbols precede the partition symbols in the stream.
            ClearBlockDecodedFlags(r, c);
            ReadLoopRestoration(r, c, SbSize);
            DecodePartition(r, c, SbSize);
        }
    }
    Decoder = nullptr;
}

bool Av1FrameReconstructor::TileCut() const {
    // A planned walk chooses its symbols from the samples, so it keeps writing them.
    return Decoder != nullptr && PlanSource == nullptr && Decoder->SymbolMaxBits() < MinSymbolMaxBits;
}

void Av1FrameReconstructor::ClearBlockDecodedFlags(int r, int c) {
    for (int p = 0; p < NumPlanes; ++p) {
        const int subX = SubX(p), subY = SubY(p);
        // The grid has a border of one unit on each side, so position -1 is stored at index 0. A
        // 64x64 superblock has 18 x 18 luma flags, and 10 x 10 in 4:2:0 chroma.
        const int hoehe = (SbSize4 >> subY) + 2, breite = (SbSize4 >> subX) + 2;
        DecodedFlagsWidth[static_cast<std::size_t>(p)] = breite;
        DecodedFlagsHeight[static_cast<std::size_t>(p)] = hoehe;
        auto& f = DecodedFlags[static_cast<std::size_t>(p)];
        f.assign(static_cast<std::size_t>(breite * hoehe), 0);
        const int sbWidth4 = (MiColEnd - c) >> subX, sbHeight4 = (MiRowEnd - r) >> subY;
        // The row above counts as decoded up to the tile's right edge, the column to the left
        // down to its bottom edge, except the superblock's bottom-left corner.
        const int oben = std::min(sbWidth4, (SbSize4 >> subX) + 1) + 1;
        std::fill(f.begin(), f.begin() + oben, std::uint8_t{1});
        const int links = std::min(sbHeight4, (SbSize4 >> subY) + 1);
        for (int y = 0; y < links; ++y) f[static_cast<std::size_t>((y + 1) * breite)] = 1;
        // The loop may just have set this corner, so it is cleared last; the superblock below and
        // to the left comes later in the tile.
        f[static_cast<std::size_t>(((SbSize4 >> subY) + 1) * breite)] = 0;
    }
}

// y and x count plane units from the superblock's corner, with -1 for the row above or the column
// to the left. Anything outside the grid counts as not decoded.
bool Av1FrameReconstructor::BlockDecoded(int plane, int y, int x) const {
    if (plane < 0 || plane >= NumPlanes) return false;
    const auto p = static_cast<std::size_t>(plane);
    const int breite = DecodedFlagsWidth[p], hoehe = DecodedFlagsHeight[p];
    if (y + 1 < 0 || y + 1 >= hoehe || x + 1 < 0 || x + 1 >= breite) return false;
    return DecodedFlags[p][static_cast<std::size_t>((y + 1) * breite + (x + 1))] != 0;
}

// Scales the block position to the plane, shifts it by the border and clips it to the grid. In a
// grid 18 wide, a luma block at column 14 with 4 units covers indices 15 to 17; the overhang is
// dropped.
void Av1FrameReconstructor::MarkDecoded(int plane, const TxGeometry& g, bool value) {
    if (plane < 0 || plane >= NumPlanes) return;
    const auto p = static_cast<std::size_t>(plane);
    const int breite = DecodedFlagsWidth[p], hoehe = DecodedFlagsHeight[p];
    const int y0 = g.SubBlockMiRow >> SubY(plane), x0 = g.SubBlockMiCol >> SubX(plane);
    // The rows and columns of the block inside the flags, filled row by row.
    const int yVon = std::max(y0 + 1, 0), yBis = std::min(y0 + 1 + g.StepY, hoehe);
    const int xVon = std::max(x0 + 1, 0), xBis = std::min(x0 + 1 + g.StepX, breite);
    // With an empty range the fill would get an end before its start.
    if (xVon >= xBis) return;
    auto& f = DecodedFlags[p];
    for (int y = yVon; y < yBis; ++y)
        std::fill(f.begin() + y * breite + xVon, f.begin() + y * breite + xBis, static_cast<std::uint8_t>(value ? 1 : 0));
}

// Tests the tile, not the frame: the maps hold blocks of other tiles too, but contexts must not
// reach across a tile edge.
bool Av1FrameReconstructor::IsInside(int r, int c) const {
    return c >= MiColStart && c < MiColEnd && r >= MiRowStart && r < MiRowEnd;
}

// Picks the table by block width and the context by neighbours finer than this block: above adds
// 1, left adds 2. For a 64x64 block, a neighbour 16 wide above and one 64 high to the left give
// context 1.
std::span<std::uint16_t> Av1FrameReconstructor::PartitionCdf(int r, int c, Av1BlockSize bSize, bool availU, bool availL) {
    const int bsl = Log2(Bw4(bSize));
    const bool above = availU && Log2(Bw4(Read(r - 1, c, MiSizes, BS::BLOCK_64X64))) < bsl;
    const bool left = availL && Log2(Bh4(Read(r, c - 1, MiSizes, BS::BLOCK_64X64))) < bsl;
    const auto ctx = static_cast<std::size_t>((left ? 2 : 0) + (above ? 1 : 0));
    switch (bsl) {
        case 1: return Cdfs->PartitionW8Cdf[ctx];
        case 2: return Cdfs->PartitionW16Cdf[ctx];
        case 3: return Cdfs->PartitionW32Cdf[ctx];
        case 4: return Cdfs->PartitionW64Cdf[ctx];
        case 5: return Cdfs->PartitionW128Cdf[ctx];
        default: throw plattform::UngueltigeDaten("AV1: unbekannte Blockgroesse.");
    }
}

// At the frame edge a block is either split or cut one way, so a two-way symbol replaces the full
// one. Its split probability sums the types that divide the half inside the frame: with the bottom
// missing, HORZ_A divides the top half and counts, HORZ_B does not.
bool Av1FrameReconstructor::ReadSplitOr(int r, int c, Av1BlockSize bSize, bool availU, bool availL, bool horizontal) {
    const std::span<std::uint16_t> cdf = PartitionCdf(r, c, bSize, availU, availL);
    // The last slot is the adaptation counter, so a table of size 5 has 4 symbols.
    const int n = static_cast<int>(cdf.size()) - 1;
    auto p = [&](PT t) -> int {
        const int i = static_cast<int>(t);
        // Blocks of 8x8 have just the first four types, so the others add nothing.
        if (i >= n) return 0;
        return cdf[static_cast<std::size_t>(i)] - (i > 0 ? cdf[static_cast<std::size_t>(i - 1)] : 0);
    };
    int psum;
    if (horizontal) {
        psum = p(PT::PARTITION_VERT) + p(PT::PARTITION_SPLIT) + p(PT::PARTITION_HORZ_A) + p(PT::PARTITION_VERT_A) +
               p(PT::PARTITION_VERT_B);
        if (bSize != BS::BLOCK_128X128) psum += p(PT::PARTITION_VERT_4);
    } else {
        psum = p(PT::PARTITION_HORZ) + p(PT::PARTITION_SPLIT) + p(PT::PARTITION_HORZ_A) + p(PT::PARTITION_HORZ_B) +
               p(PT::PARTITION_VERT_A);
        if (bSize != BS::BLOCK_128X128) psum += p(PT::PARTITION_HORZ_4);
    }
    // A throwaway two-symbol table: psum 8192 gives 24576, which leaves a quarter of 32768 for the
    // split. Adapting this copy does not touch the real table.
    std::array<std::uint16_t, 3> temp = {static_cast<std::uint16_t>(std::clamp(32768 - psum, 0, 32768)), 32768, 0};
    return Decoder->ReadSymbol(temp) == 1;
}

void Av1FrameReconstructor::DecodePartition(int r, int c, Av1BlockSize bSize) {
    if (r >= MiRows || c >= MiCols) return;
    const bool availU = IsInside(r - 1, c), availL = IsInside(r, c - 1);
    const int half = Bw4(bSize) / 2, quarter = half / 2;
    // Asks whether the second half starts inside the frame. With 20 rows, a 64x64 block at row 16
    // has its middle at 24, so hasRows is false.
    const bool hasRows = r + half < MiRows, hasCols = c + half < MiCols;
    // The planner has to choose before the partition symbol is read.
    if (PlanSource) PlanPartition(r, c, bSize, hasRows, hasCols);
    PT partition;
    // Below 8x8 nothing is read. With both halves inside, the full symbol is read; with one, the
    // two-way choice; with neither, the split is forced without a symbol.
    if (bSize == BS::BLOCK_4X4 || bSize == BS::BLOCK_4X8 || bSize == BS::BLOCK_8X4) partition = PT::PARTITION_NONE;
    else if (hasRows && hasCols) partition = static_cast<PT>(Decoder->ReadSymbol(PartitionCdf(r, c, bSize, availU, availL)));
    else if (hasCols) partition = ReadSplitOr(r, c, bSize, availU, availL, true) ? PT::PARTITION_SPLIT : PT::PARTITION_HORZ;
    else if (hasRows) partition = ReadSplitOr(r, c, bSize, availU, availL, false) ? PT::PARTITION_SPLIT : PT::PARTITION_VERT;
    else partition = PT::PARTITION_SPLIT;
    // Some shapes have no size for a given block, yet a damaged stream can still select them.
    const auto sub = Av1Partition::Subsize(partition, bSize);
    const auto split = Av1Partition::Subsize(PT::PARTITION_SPLIT, bSize);
    if (!sub) throw plattform::UngueltigeDaten("AV1: unzulaessige Aufteilung eines Blocks.");
    const BS subSize = *sub;
    auto splitSize = [&] {
        if (!split) throw plattform::UngueltigeDaten("AV1: unzulaessige Aufteilung eines Blocks.");
        return *split;
    };
    switch (partition) {
        case PT::PARTITION_NONE: DecodeBlock(r, c, subSize); break;
        case PT::PARTITION_HORZ:
            DecodeBlock(r, c, subSize);
            if (hasRows) DecodeBlock(r + half, c, subSize);
            break;
        case PT::PARTITION_VERT:
            DecodeBlock(r, c, subSize);
            if (hasCols) DecodeBlock(r, c + half, subSize);
            break;
        // The order matters, since later quadrants use earlier ones as neighbours; those that
        // start outside the frame return at once.
        case PT::PARTITION_SPLIT:
            DecodePartition(r, c, subSize);
            DecodePartition(r, c + half, subSize);
            DecodePartition(r + half, c, subSize);
            DecodePartition(r + half, c + half, subSize);
            break;
        // The A and B shapes join two quarter blocks and one half: here 64x64 becomes two 32x32
        // and one 64x32.
        case PT::PARTITION_HORZ_A:
            DecodeBlock(r, c, splitSize());
            DecodeBlock(r, c + half, splitSize());
            DecodeBlock(r + half, c, subSize);
            break;
        case PT::PARTITION_HORZ_B:
            DecodeBlock(r, c, subSize);
            DecodeBlock(r + half, c, splitSize());
            DecodeBlock(r + half, c + half, splitSize());
            break;
        case PT::PARTITION_VERT_A:
            DecodeBlock(r, c, splitSize());
            DecodeBlock(r + half, c, splitSize());
            DecodeBlock(r, c + half, subSize);
            break;
        case PT::PARTITION_VERT_B:
            DecodeBlock(r, c, subSize);
            DecodeBlock(r, c + half, splitSize());
            DecodeBlock(r + half, c + half, splitSize());
            break;
        case PT::PARTITION_HORZ_4:
            // The middle lies inside the frame, so strips 0 to 2 start inside too and just the
            // last is tested: a 64x64 block at row 16 of 26 has strips at 16, 20, 24 and 28, and
            // 28 is dropped.
            for (int k = 0; k < 4; ++k)
                if (k < 3 || r + 3 * quarter < MiRows) DecodeBlock(r + k * quarter, c, subSize);
            break;
        case PT::PARTITION_VERT_4:
            for (int k = 0; k < 4; ++k)
                if (k < 3 || c + 3 * quarter < MiCols) DecodeBlock(r, c + k * quarter, subSize);
            break;
    }
}

void Av1FrameReconstructor::SetBlockState(int r, int c, Av1BlockSize bSize) {
    MiRow = r;
    MiCol = c;
    MiSize = bSize;
    const int bw4 = Bw4(bSize), bh4 = Bh4(bSize);
    // With 4:2:0, four 4x4 blocks share one 4x4 chroma block, which is coded with the last of
    // them, at odd row and odd column; the others have no chroma.
    if ((bh4 == 1 && SubsamplingY == 1 && (r & 1) == 0) || (bw4 == 1 && SubsamplingX == 1 && (c & 1) == 0)) HasChroma = false;
    else HasChroma = NumPlanes > 1;
    AvailU = IsInside(r - 1, c);
    AvailL = IsInside(r, c - 1);
    if (HasChroma) {
        // Such a chroma block also covers the unit before it, so its neighbour above is two units
        // up.
        AvailUChroma = (SubsamplingY == 1 && bh4 == 1) ? IsInside(r - 2, c) : AvailU;
        AvailLChroma = (SubsamplingX == 1 && bw4 == 1) ? IsInside(r, c - 2) : AvailL;
    } else {
        AvailUChroma = AvailLChroma = false;
    }
}

// A skipped block has no coefficients, so later blocks must not take their context from values
// left by an earlier one.
void Av1FrameReconstructor::ResetBlockContext() {
    const int bw4 = Bw4(MiSize), bh4 = Bh4(MiSize);
    for (int p = 0; p <= (HasChroma ? 2 : 0); ++p) {
        const int subX = SubX(p), subY = SubY(p);
        CoefficientContext->ResetBlock(p, MiCol >> subX, (MiCol + bw4) >> subX, MiRow >> subY, (MiRow + bh4) >> subY);
    }
}

// Modes and transform size come before the residual in the stream. The maps are filled before the
// next block starts, since its skip, mode and partition contexts read Skips, YModes and MiSizes.
void Av1FrameReconstructor::DecodeBlock(int r, int c, Av1BlockSize bSize) {
    ++blocksInTile_;
    SetBlockState(r, c, bSize);
    IntraFrameModeInfo();
    ReadBlockTxSize();
    if (Skip) ResetBlockContext();
    const int bw4 = Bw4(bSize), bh4 = Bh4(bSize);
    StoreArea(r, c, bh4, bw4, YModes, YMode);
    if (HasChroma) StoreArea(r, c, bh4, bw4, UVModes, UVMode);
    Residual();
    StoreArea(r, c, bh4, bw4, Skips, Skip);
    StoreArea(r, c, bh4, bw4, MiSizes, MiSize);
}

void Av1FrameReconstructor::IntraFrameModeInfo() {
    if (PlanSource) PlanBlockModes();
    ReadSkip();
    ReadCdef();
    ReadDeltaQIndex();
    YMode = static_cast<Av1IntraMode>(Decoder->ReadSymbol(IntraFrameYModeCdf()));
    AngleDeltaY = ReadAngleDelta(YMode);
    // Reset for blocks without chroma, which would otherwise keep the previous block's values.
    UVMode = Av1IntraMode::DC_PRED;
    AngleDeltaUV = CflAlphaU = CflAlphaV = 0;
    IsCfl = false;
    if (HasChroma) {
        const auto y = static_cast<std::size_t>(YMode);
        if (CflAllowed()) {
            const int s = Decoder->ReadSymbol(Cdfs->UVModeCflAllowedCdf[y]);
            if (s == static_cast<int>(Av1IntraMode::UV_CFL_PRED)) {
                // UVMode stays DC_PRED for chroma from luma, which adds scaled luma to a DC
                // prediction; that also makes ReadAngleDelta return 0.
                IsCfl = true;
                ReadCflAlphas();
            } else {
                UVMode = static_cast<Av1IntraMode>(s);
            }
        } else {
            UVMode = static_cast<Av1IntraMode>(Decoder->ReadSymbol(Cdfs->UVModeCflNotAllowedCdf[y]));
        }
        AngleDeltaUV = ReadAngleDelta(UVMode);
    }
    FilterIntraModeInfo();
}

void Av1FrameReconstructor::ReadSkip() {
    // Counts skipped neighbours, 0 to 2; a neighbour outside the tile counts as not skipped.
    int ctx = 0;
    if (AvailU && Read(MiRow - 1, MiCol, Skips, false)) ++ctx;
    if (AvailL && Read(MiRow, MiCol - 1, Skips, false)) ++ctx;
    Skip = Decoder->ReadSymbol(Cdfs->SkipCdf[static_cast<std::size_t>(ctx)]) != 0;
}

int Av1FrameReconstructor::CdefAt(int r, int c) const {
    if (r < 0 || r >= MiRows || c < 0 || c >= MiCols) return 0;
    return CdefIndices[Stelle(r, c)];
}

void Av1FrameReconstructor::ReadCdef() {
    // Skipped blocks carry no index, so the first unskipped block in a 64x64 area reads it.
    if (Skip || Header.CodedLossless || !Sequence.EnableCdef || Header.AllowIntrabc) return;
    const int r0 = MiRow & ~15, c0 = MiCol & ~15;
    if (CdefAt(r0, c0) != -1) return;
    const auto wert = static_cast<std::int8_t>(Decoder->ReadLiteral(Header.CdefBits));
    const int bw4 = Bw4(MiSize), bh4 = Bh4(MiSize);
    // A block 128 wide or high covers several areas and sets them all with its one index.
    for (int y = r0; y < r0 + bh4; y += 16)
        for (int x = c0; x < c0 + bw4; x += 16) Store(y, x, CdefIndices, wert);
}

std::span<std::uint16_t> Av1FrameReconstructor::IntraFrameYModeCdf() {
    const Av1IntraMode oben = AvailU ? Read(MiRow - 1, MiCol, YModes, Av1IntraMode::DC_PRED) : Av1IntraMode::DC_PRED;
    const Av1IntraMode links = AvailL ? Read(MiRow, MiCol - 1, YModes, Av1IntraMode::DC_PRED) : Av1IntraMode::DC_PRED;
    const auto a = tabellen::IntraModeContext[static_cast<std::size_t>(oben) % 13];
    const auto l = tabellen::IntraModeContext[static_cast<std::size_t>(links) % 13];
    return Cdfs->YModeCdf[a][l];
}

int Av1FrameReconstructor::ReadAngleDelta(Av1IntraMode mode) {
    const int m = static_cast<int>(mode);
    // Only the directional modes 1 to 8 have an angle. The size test uses the enum order, in which
    // the sizes below 8x8 come first.
    if (static_cast<int>(MiSize) < static_cast<int>(BS::BLOCK_8X8) || m < 1 || m > 8) return 0;
    // Symbols 0 to 6 become -3 to 3.
    return Decoder->ReadSymbol(Cdfs->AngleDeltaCdf[static_cast<std::size_t>(m - 1)]) - 3;
}

bool Av1FrameReconstructor::CflAllowed() const {
    // Lossless frames use 4x4 transforms, so chroma from luma is limited to a 4x4 chroma block.
    if (Header.CodedLossless) return PlaneResidualSize(MiSize, 1) == BS::BLOCK_4X4;
    return std::max(Av1Partition::Width(MiSize), Av1Partition::Height(MiSize)) <= 32;
}

void Av1FrameReconstructor::ReadCflAlphas() {
    // Joint sign symbol, 0 to 7; the + 1 leaves out the case of both zero. In each part 0 is zero,
    // 1 negative and 2 positive: symbol 4 becomes 5, so U is negative and V positive, with
    // contexts 2 and 4.
    const int s = Decoder->ReadSymbol(Cdfs->CflSignCdf) + 1;
    const int signU = s / 3, signV = s % 3;
    if (signU != 0) {
        const int a = Decoder->ReadSymbol(Cdfs->CflAlphaCdf[static_cast<std::size_t>((signU - 1) * 3 + signV)]) + 1;
        CflAlphaU = signU == 1 ? -a : a;
    }
    if (signV != 0) {
        const int a = Decoder->ReadSymbol(Cdfs->CflAlphaCdf[static_cast<std::size_t>((signV - 1) * 3 + signU)]) + 1;
        CflAlphaV = signV == 1 ? -a : a;
    }
}

void Av1FrameReconstructor::FilterIntraModeInfo() {
    UseFilterIntra = false;
    FilterIntraMode = 0;
    // Only DC blocks up to 32x32 have the flag; reading it for others would shift the symbols.
    // Palette blocks have none either, but Unsupported already refuses such frames.
    if (Sequence.EnableFilterIntra && YMode == Av1IntraMode::DC_PRED &&
        std::max(Av1Partition::Width(MiSize), Av1Partition::Height(MiSize)) <= 32) {
        UseFilterIntra = Decoder->ReadSymbol(Cdfs->FilterIntraCdf[static_cast<std::size_t>(MiSize)]) != 0;
        if (UseFilterIntra) FilterIntraMode = Decoder->ReadSymbol(Cdfs->FilterIntraModeCdf);
    }
}

}  // namespace orvane::bilder::av1
