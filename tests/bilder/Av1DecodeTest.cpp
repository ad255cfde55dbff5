// Whole frames through the decoder entry, compared sample for sample with the reference
// decoder's Y4M output of the same files (planes cropped to the visible frame).

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "Bildbau.h"
#include "bilder/av1/Av1DecodedFrame.h"
#include "bilder/av1/Av1Reconstruction.h"

using namespace orvane::bilder;
using namespace orvane::bilder::av1;
using namespace orvane::bilder::test;

namespace {

// SubX and SubY are shifts, not factors: 1 halves a chroma side and 0 keeps it. The defaults
// describe three planes of 4:2:0.
struct Y4m {
    int Width = 0, Height = 0, SubX = 1, SubY = 1, Planes = 3;
    std::vector<std::vector<int>> Samples;
};

// Reads the first frame of a Y4M file: a text line with the format, a FRAME line, then the raw
// planes one after another.
Y4m LiesY4m(const Bytes& d) {
    Y4m y;
    std::size_t pos = 0;
    while (pos < d.size() && d[pos] != '\n') ++pos;
    std::istringstream kopf(std::string(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(pos)));
    std::string wort;
    bool breit = false;
    while (kopf >> wort) {
        if (wort[0] == 'W') y.Width = std::stoi(wort.substr(1));
        if (wort[0] == 'H') y.Height = std::stoi(wort.substr(1));
        if (wort[0] == 'C') {
            if (wort.rfind("C444", 0) == 0) y.SubX = y.SubY = 0;
            if (wort.rfind("C422", 0) == 0) y.SubY = 0;
            if (wort == "Cmono") y.Planes = 1;
            // Tags such as C420p10 or C444p12 contain "p1" and mean two bytes per sample.
            breit = wort.find("p1") != std::string::npos;
        }
    }
    pos += 1;
    while (pos < d.size() && d[pos] != '\n') ++pos;  // FRAME
    pos += 1;
    for (int p = 0; p < y.Planes; ++p) {
        // Chroma sides round up, so a luma width of 35 has 18 chroma columns.
        const int w = p ? (y.Width + y.SubX) >> y.SubX : y.Width, h = p ? (y.Height + y.SubY) >> y.SubY : y.Height;
        std::vector<int> s(static_cast<std::size_t>(w * h));
        for (auto& v : s) {
            v = d.at(pos++);
            // The low byte comes first. The checked access makes a file that is too short fail
            // instead of supplying stray values.
            if (breit) v |= d.at(pos++) << 8;
        }
        y.Samples.push_back(std::move(s));
    }
    return y;
}

class Av1Decode : public ::testing::TestWithParam<std::string> {};

}  // namespace

namespace {

// The planes take memory without zeroing it: heap blocks of the planes' sizes, filled with a
// value no sample has and freed just before the decode, are what the allocator hands out next,
// so a sample the decode failed to write shows.
void VerschmutzeFreienSpeicher(const Y4m& ref) {
    // Sides are rounded up to a multiple of 8, for example 35 to 40, since the planes are larger
    // than the visible frame.
    const auto breite = static_cast<std::size_t>((ref.Width + 7) & ~7), hoehe = static_cast<std::size_t>((ref.Height + 7) & ~7);
    std::vector<void*> bloecke;
    for (int p = 0; p < ref.Planes; ++p) {
        const std::size_t n = (p ? (breite >> ref.SubX) * (hoehe >> ref.SubY) : breite * hoehe) * sizeof(std::int32_t);
        void* b = std::malloc(n);
        if (b == nullptr) continue;
        // Four such bytes make 0x5A5A5A5A, far above the 4095 that 12 bits allow.
        std::memset(b, 0x5A, n);
        bloecke.push_back(b);
    }
    // Freed only after all are allocated; otherwise one block could be handed out again for the
    // next plane.
    for (void* b : bloecke) std::free(b);
}

}  // namespace

TEST_P(Av1Decode, PlanesEqualTheReferenceDecoder) {
    const Y4m ref = LiesY4m(Lies(Fixtur("av1", GetParam() + ".y4m")));
    const Bytes obus = Lies(Fixtur("av1", GetParam() + ".obu"));
    std::string grund;
    // Must come after both files are loaded, because their own allocations could use up the
    // prepared blocks.
    VerschmutzeFreienSpeicher(ref);
    const auto frame = Av1Reconstruction::Decode(obus, grund);
    ASSERT_TRUE(frame) << grund;
    ASSERT_EQ(frame->Width, ref.Width);
    ASSERT_EQ(frame->Height, ref.Height);
    ASSERT_EQ(static_cast<int>(frame->Planes.size()), ref.Planes);
    for (int p = 0; p < ref.Planes; ++p) {
        const int sx = p ? ref.SubX : 0, sy = p ? ref.SubY : 0;
        const int w = (ref.Width + sx) >> sx, h = (ref.Height + sy) >> sy;
        int falsch = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int erwartet = ref.Samples[static_cast<std::size_t>(p)][static_cast<std::size_t>(y * w + x)];
                const int ist = frame->Planes[static_cast<std::size_t>(p)].At(x, y);
                // Every wrong sample is counted but only the first three of a plane are printed,
                // so a broken plane does not flood the log.
                if (erwartet != ist && falsch++ < 3)
                    ADD_FAILURE() << "plane " << p << " at " << x << "," << y << ": " << ist << " instead of " << erwartet;
            }
        EXPECT_EQ(falsch, 0) << "plane " << p;
    }
}

// Each name needs a .obu file and the matching .y4m file among the fixtures.
INSTANTIATE_TEST_SUITE_P(Aom, Av1Decode,
                         ::testing::Values("aom-verlustfrei", "aom-8-420", "aom-10-422", "aom-12-444", "aom-8-400",
                                           "aom-sb128", "aom-cdef", "aom-kacheln", "aom-kacheln-cdef", "aom-ungerade",
                                           "aom-restauration-8", "aom-restauration-10"));
