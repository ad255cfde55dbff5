// The syntax walk over the encoders' files: every tile is read to its end in step with the
// data, and the refusals of the subset name their reason.

#include "bilder/av1/Av1FrameReconstructor.h"

#include <gtest/gtest.h>

#include "Bildbau.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::av1;
using namespace orvane::bilder::test;

namespace {

class Av1Walk : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(Av1Walk, EveryTileEndsInStepWithItsData) {
    const Bytes datei = Lies(Fixtur("av1", GetParam() + ".obu"));
    ASSERT_FALSE(datei.empty());
    std::string grund;
    const auto rec = Av1FrameReconstructor::Walk(datei, grund);
    ASSERT_TRUE(rec) << grund;
    ASSERT_EQ(static_cast<int>(rec->TileEnds.size()), rec->Header.TileCols * rec->Header.TileRows);
    for (const Av1TileEnd& t : rec->TileEnds) {
        EXPECT_GE(t.SymbolMaxBits, -14) << t;
        EXPECT_TRUE(t.TrailingBitsValid) << t;
        EXPECT_GT(t.Blocks, 0) << t;
    }
    EXPECT_EQ(Av1FrameReconstructor::Run(datei).Reason, Av1FrameReconstructor::PixelsMissing);
}

INSTANTIATE_TEST_SUITE_P(Aom, Av1Walk,
                         ::testing::Values("aom-8-420", "aom-10-422", "aom-12-444", "aom-8-400", "aom-sb128", "aom-cdef",
                                           "aom-kacheln", "aom-verlustfrei", "aom-ungerade"));

TEST(Av1FrameReconstructorTest, EncodersOutsideTheSubsetAreRefusedWithTheirReason) {
    // The frame header's refusal is an error of its own; the decoder entry turns it into a reason.
    const Bytes svt = Lies(Fixtur("av1", "svt.obu"));
    EXPECT_EQ(orvane::attrappen::Meldung<orvane::plattform::NichtUnterstuetzt>([&] { Av1FrameReconstructor::Run(svt); }),
              "AV1: Nur der Einzelbild-Rahmenkopf (reduced_still_picture_header) ist umgesetzt; ein Bewegtbild braucht "
              "die Bezugsbild-Verwaltung, die hier fehlt.");
    EXPECT_EQ(Av1FrameReconstructor::Run(Lies(Fixtur("av1", "rav1e.obu"))).Reason,
              "AV1: Segmentierung wird nicht ausgewertet.");
}
