// The planning mode beside a real decode: it must not change a decoded symbol or sample, it
// must be repeatable, and it never splits below 8x8.

#include <gtest/gtest.h>

#include "Bildbau.h"
#include "bilder/av1/Av1DecodedFrame.h"
#include "bilder/av1/Av1FrameReconstructor.h"

using namespace orvane::bilder;
using namespace orvane::bilder::av1;
using namespace orvane::bilder::test;

namespace {

// Fixed planning inputs, so two runs over the same file can differ only through the planner
// itself. The source owns its planes, and SourcePlane returns a reference into them, so the object
// must outlive the walk that uses it.
class Quelle : public IAv1PlanSource {
public:
    explicit Quelle(std::vector<Av1FramePlane> planes) : planes_(std::move(planes)) {}
    double Lambda() const override { return 12.0; }
    int SmallestBlockSize() const override { return static_cast<int>(Av1BlockSize::BLOCK_8X8); }
    const Av1FramePlane& SourcePlane(int plane) const override { return planes_[static_cast<std::size_t>(plane)]; }
    double DcRoundingOffset() const override { return 0.5; }
    double AcRoundingOffset() const override { return 0.33; }

private:
    std::vector<Av1FramePlane> planes_;
};

// A null quelle gives the plain decode that planned runs are compared with. EXPECT_TRUE is used
// because gtest's ASSERT macros cannot return from a non-void function; a failed walk therefore
// skips the filters and returns null.
std::unique_ptr<Av1FrameReconstructor> Lauf(const Bytes& datei, const IAv1PlanSource* quelle) {
    std::string grund;
    auto rec = Av1FrameReconstructor::Walk(datei, grund, quelle);
    EXPECT_TRUE(rec) << grund;
    if (rec) rec->ApplyPostFilters();
    return rec;
}

}  // namespace

TEST(Av1PlanningTest, PlanningLeavesTheDecodeAloneAndRepeats) {
    for (const char* name : {"aom-8-420", "aom-12-444"}) {
        SCOPED_TRACE(name);
        const Bytes datei = Lies(Fixtur("av1", std::string(name) + ".obu"));
        const auto ohne = Lauf(datei, nullptr);
        ASSERT_TRUE(ohne);
        // A source unlike the frame: the decoded planes shifted by one sample.
        std::vector<Av1FramePlane> quelle = ohne->Planes;
        // Rotating left by one turns {1, 2, 3} into {2, 3, 1}. The size stays the same, but
        // begin() + 1 needs at least one sample in each plane.
        for (auto& p : quelle) std::rotate(p.Samples.begin(), p.Samples.begin() + 1, p.Samples.end());
        const Quelle q(quelle);
        const auto mit = Lauf(datei, &q);
        ASSERT_TRUE(mit);
        EXPECT_EQ(mit->TileEnds, ohne->TileEnds);
        EXPECT_EQ(mit->YModes, ohne->YModes);
        ASSERT_EQ(mit->Planes.size(), ohne->Planes.size());
        for (std::size_t p = 0; p < mit->Planes.size(); ++p) EXPECT_EQ(mit->Planes[p].Samples, ohne->Planes[p].Samples) << p;
        // Without this check an empty list would let the repeat comparison and the loop below pass
        // without testing anything.
        ASSERT_FALSE(mit->PlannedPartitions.empty());
        EXPECT_TRUE(ohne->PlannedPartitions.empty());
        const auto nochmal = Lauf(datei, &q);
        EXPECT_EQ(nochmal->PlannedPartitions, mit->PlannedPartitions);
        for (const auto& e : mit->PlannedPartitions) {
            // Below 8x8 the only partition accepted is 0, matching the limit from
            // SmallestBlockSize.
            if (e.Size < static_cast<int>(Av1BlockSize::BLOCK_8X8)) {
                EXPECT_EQ(e.Partition, 0) << e;
            }
        }
    }
}

TEST(Av1PlanningTest, ChromaOnlyLevelsFilterNoPlane) {
    const Bytes datei = Lies(Fixtur("av1", "aom-8-420.obu"));
    std::string grund;
    auto rec = Av1FrameReconstructor::Walk(datei, grund);
    ASSERT_TRUE(rec) << grund;
    // In AV1 the first two levels are luma and the last two are U and V. With both luma levels at
    // 0 the deblocking filter is skipped altogether, so the 10s must have no effect.
    rec->Header.LoopFilterLevel = {0, 0, 10, 10};
    // Deep copy, taken first because deblocking writes to rec->Planes in place.
    const std::vector<Av1FramePlane> vorher = rec->Planes;
    rec->ApplyDeblocking();
    for (std::size_t p = 0; p < vorher.size(); ++p) EXPECT_EQ(rec->Planes[p].Samples, vorher[p].Samples) << p;
}
