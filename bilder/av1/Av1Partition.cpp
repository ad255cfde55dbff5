/*
 * Translates between block sizes as enum values and as sample dimensions, and works out which size
 * a partition leaves. Everything rests on one table indexed by the enum value: Width and Height
 * read it forwards, Find searches it backwards. Subsize goes through both, computing the new
 * dimensions and then asking Find whether such a block exists.
 */
#include "bilder/av1/Av1Partition.h"

#include "bilder/av1/Av1Tabellen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::av1 {

namespace {
// Guards the table against enum values cast from a number outside it; Width, Height and Subsize
// throw UngueltigeDaten for those.
std::size_t Index(Av1BlockSize b) {
    const auto i = static_cast<std::size_t>(b);
    if (i >= tabellen::BlockWidthHeight.size()) throw plattform::UngueltigeDaten("AV1: unbekannte Blockgroesse.");
    return i;
}
}  // namespace

int Av1Partition::Width(Av1BlockSize b) { return tabellen::BlockWidthHeight[Index(b)][0]; }
int Av1Partition::Height(Av1BlockSize b) { return tabellen::BlockWidthHeight[Index(b)][1]; }

std::optional<Av1BlockSize> Av1Partition::Find(int width, int height) {
    for (std::size_t i = 0; i < tabellen::BlockWidthHeight.size(); ++i)
        if (tabellen::BlockWidthHeight[i][0] == width && tabellen::BlockWidthHeight[i][1] == height)
            return static_cast<Av1BlockSize>(i);
    return std::nullopt;
}

// For the A and B forms the result is the undivided half: HORZ_A on 64x64 gives 64x32, not the
// 32x32 of its two smaller pieces. An empty result means that the partition is not possible for
// this block.
std::optional<Av1BlockSize> Av1Partition::Subsize(Av1PartitionType partition, Av1BlockSize block) {
    const int w = Width(block), h = Height(block);
    int sw = w, sh = h;
    bool ab = false;
    switch (partition) {
        case Av1PartitionType::PARTITION_NONE: break;
        case Av1PartitionType::PARTITION_HORZ_A:
        case Av1PartitionType::PARTITION_HORZ_B: ab = true; [[fallthrough]];
        case Av1PartitionType::PARTITION_HORZ: sh = h / 2; break;
        case Av1PartitionType::PARTITION_VERT_A:
        case Av1PartitionType::PARTITION_VERT_B: ab = true; [[fallthrough]];
        case Av1PartitionType::PARTITION_VERT: sw = w / 2; break;
        case Av1PartitionType::PARTITION_SPLIT: sw = w / 2; sh = h / 2; break;
        case Av1PartitionType::PARTITION_HORZ_4: sh = h / 4; break;
        case Av1PartitionType::PARTITION_VERT_4: sw = w / 4; break;
    }
    if (sw < 4 || sh < 4) return std::nullopt;
    // This needs its own check because the halved size can exist: HORZ_A on 8x8 would give 8x4,
    // which Find accepts.
    if (ab && (w < 16 || h < 16)) return std::nullopt;
    // Find rejects the remaining shapes, such as the 128x32 that HORZ_4 would make of 128x128.
    return Find(sw, sh);
}

}  // namespace orvane::bilder::av1
