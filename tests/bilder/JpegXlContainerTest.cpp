/*
 * Builds small JPEG XL containers box by box and checks which bytes ExtractCodestream returns for
 * them. A bare codestream or a jxlc box comes back as a view into the input, while jxlp parts are
 * put in index order and joined. The remaining cases cover the special box sizes, broken boxes and
 * input without a codestream.
 */
#include "bilder/jpegxl/JpegXlContainer.h"

#include <gtest/gtest.h>

#include <string>

#include "Bildbau.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::test;
using orvane::attrappen::Meldung;
using orvane::plattform::UngueltigeDaten;

namespace {

Bytes Signatur() { return {0, 0, 0, 0x0C, 'J', 'X', 'L', ' ', 0x0D, 0x0A, 0x87, 0x0A}; }

void Box(Bytes& aus, const std::string& typ, const Bytes& inhalt) {
    // The size field counts its own four bytes and the four of the type, hence the 8.
    U32Be(aus, static_cast<std::uint32_t>(8 + inhalt.size()));
    aus.insert(aus.end(), typ.begin(), typ.end());
    Haenge(aus, inhalt);
}

Bytes Teil(std::uint32_t index, const Bytes& daten) {
    Bytes b;
    U32Be(b, index);
    Haenge(b, daten);
    return b;
}

Bytes Codestream(const Bytes& datei) {
    Bytes puffer;
    const auto sicht = JpegXlContainer::ExtractCodestream(datei, puffer);
    // The view may point into the local buffer, so its bytes are copied before that buffer goes
    // away.
    return Bytes(sicht.begin(), sicht.end());
}

}  // namespace

TEST(JpegXlContainerTest, NackterCodestreamUndJxlcBoxBleibenSichten) {
    const Bytes nackt = {0xFF, 0x0A, 1, 2};
    Bytes puffer;
    // Equal pointers, not just equal bytes, show that nothing was copied.
    EXPECT_EQ(JpegXlContainer::ExtractCodestream(nackt, puffer).data(), nackt.data());

    Bytes datei = Signatur();
    Box(datei, "ftyp", {'j', 'x', 'l', ' '});
    Box(datei, "jxlc", {0xFF, 0x0A, 7});
    Box(datei, "jxlc", {9});
    const auto sicht = JpegXlContainer::ExtractCodestream(datei, puffer);
    EXPECT_EQ(Bytes(sicht.begin(), sicht.end()), (Bytes{0xFF, 0x0A, 7}));
    // The second jxlc box is ignored. It takes 9 bytes at the end, and the 3 payload bytes of the
    // first stand right before it, hence 12.
    EXPECT_EQ(sicht.data(), datei.data() + datei.size() - 12);
}

TEST(JpegXlContainerTest, TeileWerdenStabilNachIndexVerbunden) {
    Bytes datei = Signatur();
    // The part with the top bit set comes first in the file but has to end up last. The two parts
    // with index 1 keep their file order, 3 before 4.
    Box(datei, "jxlp", Teil(0x80000002u, {5}));
    Box(datei, "jxlp", Teil(0, {1, 2}));
    Box(datei, "jxlp", {3, 3});  // too short for an index: ignored
    Box(datei, "jxlp", Teil(1, {3}));
    Box(datei, "jxlp", Teil(1, {4}));
    EXPECT_EQ(Codestream(datei), (Bytes{1, 2, 3, 4, 5}));
}

TEST(JpegXlContainerTest, BoxgroessenEinsUndNull) {
    Bytes datei = Signatur();
    // Size 1 announces a 64-bit size after the type: 17 is the 16-byte header plus one payload
    // byte. The next box has size 0 and reaches to the end of the file.
    U32Be(datei, 1);
    Haenge(datei, {'f', 'r', 'e', 'e'});
    U32Be(datei, 0);
    U32Be(datei, 17);
    datei.push_back(0);
    U32Be(datei, 0);
    Haenge(datei, {'j', 'x', 'l', 'p', 0, 0, 0, 0, 0xFF, 0x0A});
    EXPECT_EQ(Codestream(datei), (Bytes{0xFF, 0x0A}));
}

TEST(JpegXlContainerTest, KaputteBoxenBeendenDenGang) {
    Bytes datei = Signatur();
    Box(datei, "jxlp", Teil(0, {1}));
    // A broken size ends the walk without an error, and the part collected before it still counts.
    U32Be(datei, 4);  // smaller than its header
    Haenge(datei, {'j', 'x', 'l', 'c', 9, 9});
    EXPECT_EQ(Codestream(datei), (Bytes{1}));
    Bytes ohne = Signatur();
    U32Be(ohne, 0xFFFFFFF0u);  // past the end
    Haenge(ohne, {'j', 'x', 'l', 'c'});
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { Codestream(ohne); }), "JPEG XL: der Behaelter enthaelt keinen Codestream.");
    EXPECT_EQ(Meldung<UngueltigeDaten>([] { Codestream({0xFF}); }), "JPEG XL: weder nackter Codestream noch Behaelter.");
    EXPECT_EQ(Meldung<UngueltigeDaten>([] { Codestream({}); }), "JPEG XL: weder nackter Codestream noch Behaelter.");
}
