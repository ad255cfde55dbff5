// The HEIF container on files written around the HEVC and AV1 fixture streams: box rules and
// their errors, item lookup, iloc layouts, cropping to ispe, auxiliary images and grids.
#include <gtest/gtest.h>

#include <algorithm>

#include "Bildbau.h"
#include "HeifSchreiber.h"
#include "bilder/PngDecoder.h"
#include "bilder/heif/HeifDecoder.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::test;
using orvane::bilder::heif::HeifDecoder;
using orvane::bilder::heif::HeifImageInfo;
using orvane::bilder::hevc::HevcPictureDecoder;
using orvane::plattform::UngueltigeDaten;

namespace {

// Builds HEIF files in memory around fixture streams, parses them, and checks size, status text
// and pixels. The helpers below do the wrapping: a stream becomes an item, HeifBau lays the items
// out as a file, and HeifDecoder::Parse reads that file back. Expected HEVC pixels come from
// decoding the same units directly, expected AV1 pixels from a PNG, so a difference points at the
// container path or the colour handling. Many cases change one property of a valid file by its
// index, so they depend on the order in which items and properties are added.
HevcEinheiten Strom(const std::string& name) { return HevcBild(Lies(Fixtur("hevc", name + ".hevc"))); }

// Decodes the three units with no container around them. The result has the full coded size,
// because no ispe takes part.
HevcPictureDecoder::Picture Direkt(const HevcEinheiten& e) {
    return HevcPictureDecoder::DecodePicture(&e.Sps, &e.Pps, &e.Slice);
}

// The 64x48 8-bit 4:2:0 stream without in-loop filters.
const HevcEinheiten& Ctu16() {
    // A function-local static, so the fixture is read once, on first use, and shared by the tests
    // that call this.
    static const HevcEinheiten e = Strom("ctu16");
    return e;
}

// Taking the primary id from the item itself lets a test use an id other than HeifBau's default of
// 1.
Bytes Einzeln(const HeifItem& item) { return HeifBau{.Items = {item}, .Primaer = item.Id}.Baue(); }

HeifImageInfo Lies(const Bytes& datei) { return HeifDecoder::Parse(datei); }

const std::string AlphaUrn = "urn:mpeg:hevc:2015:auxid:1";
const std::string CicpAlpha = "urn:mpeg:mpegB:cicp:systems:auxiliary:alpha";

// Copies the top-left w x h pixels, 4 bytes each. The row offset uses the source width, not w, so
// rows stay aligned; w and h must not exceed the picture.
Bytes Ausschnitt(const RgbaImage& bild, int w, int h) {
    Bytes aus;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 4; ++x) aus.push_back(bild.Rgba()[static_cast<std::size_t>(y * bild.Width() * 4 + x)]);
    return aus;
}

// The qualified name is needed: inside this namespace the Lies above, which parses a file, hides
// the fixture reader of the same name.
Bytes Av1Obus(const std::string& name) { return orvane::bilder::test::Lies(Fixtur("av1", name + ".obu")); }

}  // namespace

TEST(HeifDecoderTest, ContainerErrors) {
    const Bytes ftyp = HBox("ftyp", {'h', 'e', 'i', 'c'});
    // A valid one-item file; the ipma case below starts from a copy of it.
    const Bytes gut = Einzeln(HevcItem(1, Ctu16(), 64, 48));
    Bytes vieleBoxen = ftyp;
    // With ftyp in front this makes 100002 boxes, one more than the reader accepts.
    for (int i = 0; i < 100001; ++i) Haenge(vieleBoxen, HBox("free", {}));
    Bytes grenze = ftyp;
    // One box fewer, 100001 with ftyp, passes the count. The expected error is then the missing
    // meta box, which pins the limit from both sides.
    for (int i = 0; i < 100000; ++i) Haenge(grenze, HBox("free", {}));
    Bytes sieben = ftyp;
    // A size counts its own 8-byte header, so 7 is impossible even for an empty box.
    Haenge(sieben, {0, 0, 0, 7, 'a', 'b', 'c', 'd'});
    Bytes gross64 = ftyp;
    // Size 1 announces a 64-bit size after the type, but only 4 of its 8 bytes follow.
    Haenge(gross64, {0, 0, 0, 1, 'm', 'e', 't', 'a', 0, 0, 0, 0});
    Bytes zuLang = ftyp;
    // The box claims 9 bytes and the file holds 8 of them, so it runs past the end by a single
    // byte.
    Haenge(zuLang, {0, 0, 0, 9, 'm', 'e', 't', 'a'});

    // Puts the given children into a meta box behind ftyp, so that a case can leave out or damage
    // one child at a time.
    const auto meta = [&](const Bytes& kinder) {
        Bytes d = ftyp;
        Haenge(d, VollBox("meta", 0, 0, kinder));
        return d;
    };
    const Bytes pitm = VollBox("pitm", 0, 0, {0, 1});
    Bytes nurInfe1 = pitm;
    // The entry carries the bytes 'hvc1', but in a version 1 infe they are not taken as an item
    // type. The primary item therefore exists without a type.
    Haenge(nurInfe1, VollBox("iinf", 0, 0, [] {
               Bytes d{0, 1};
               Haenge(d, VollBox("infe", 1, 0, {0, 1, 0, 0, 'h', 'v', 'c', '1', 0}));
               return d;
           }()));
    HeifItem ohneIspe = HevcItem(1, Ctu16(), 64, 48);
    // HevcItem adds hvcC first and ispe second, so dropping the last property removes the ispe.
    ohneIspe.Eigenschaften.pop_back();
    Bytes ipmaKurz = gut;  // the association count claims 4 entries
    const auto ipma = std::search(ipmaKurz.begin(), ipmaKurz.end(), std::begin("ipma"), std::end("ipma") - 1);
    // Counted from the type, 4 bytes of type and 4 of version and flags come first, then the
    // 32-bit entry count. Offset 11 is that count's lowest byte; raising it from 1 to 4 sends the
    // reader past the box's end.
    ipmaKurz[static_cast<std::size_t>(ipma - ipmaKurz.begin()) + 11] = 4;

    struct Fall {
        const char* name;
        Bytes datei;
        std::string meldung;
    };
    // The two short pitm rows differ in where they break: 2 bytes do not even hold version and
    // flags, while the next row has those but only one byte of the 16-bit id.
    const Fall faelle[] = {
        {"ohne ftyp", HBox("meta", {0, 0, 0, 0}), "Kein HEIF (ftyp-Box fehlt)."},
        {"Groesse 7", sieben, "HEIF-Box 'abcd' hat eine ungueltige Groesse."},
        {"ueber das Ende", zuLang, "HEIF-Box 'meta' hat eine ungueltige Groesse."},
        {"64-Bit-Groesse", gross64, "HEIF-Box (64-Bit-Groesse) abgeschnitten."},
        {"100002 Boxen", vieleBoxen, "HEIF: zu viele Boxen."},
        {"100001 Boxen", grenze, "HEIF ohne meta-Box."},
        {"ohne pitm", meta({}), "HEIF ohne pitm-Box (kein primaeres Item benannt)."},
        {"pitm kurz", meta(HBox("pitm", {0, 0})), "HEIF pitm-Box abgeschnitten."},
        {"pitm ohne Id", meta(VollBox("pitm", 0, 0, {0})), "HEIF-Box abgeschnitten."},
        {"nur infe 1", meta(nurInfe1), "HEIF: primaeres Item hat keinen Typ (iinf fehlt)."},
        {"ohne ispe", Einzeln(ohneIspe), "HEIF: keine ispe-Eigenschaft fuer das primaere Item."},
        {"ipma kurz", ipmaKurz, "HEIF-Box abgeschnitten."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Meldung<UngueltigeDaten>([&] { HeifDecoder::Parse(f.datei); }), f.meldung);
    }
}

TEST(HeifDecoderTest, BoxesOfSizeZeroAndSixtyFourBits) {
    Bytes d;
    // Size 1 moves the real size into the 8 bytes after the type. Here it is 20: a 16-byte header
    // and 4 bytes of content, hence ContentStart 16 and End 20.
    Haenge(d, {0, 0, 0, 1, 'f', 't', 'y', 'p', 0, 0, 0, 0, 0, 0, 0, 20, 'a', 'b', 'c', 'd'});
    // Size 0 means up to the end of the range. The header starts at 20, so the content starts at
    // 28 and takes in the two bytes appended next, ending at 33.
    Haenge(d, {0, 0, 0, 0, 'm', 'd', 'a', 't', 1, 2, 3});
    Haenge(d, {9, 9});  // trailing bytes inside the last box
    const auto boxen = HeifDecoder::ReadBoxes(d, 0, static_cast<std::int64_t>(d.size()));
    ASSERT_EQ(boxen.size(), 2u);
    EXPECT_EQ(boxen[0], (heif::Box{.Type = "ftyp", .ContentStart = 16, .End = 20}));
    EXPECT_EQ(boxen[1], (heif::Box{.Type = "mdat", .ContentStart = 28, .End = 33}));
    // A box of size 0 inside a parent reaches to the parent's end; a type byte above 127 reads "?".
    const Bytes e{0, 0, 0, 0, 0xFF, 'x', 'y', 'z', 1, 2, 3, 4, 5};
    // The vector has 13 bytes but the range ends at 10, and End must follow the range rather than
    // the data.
    EXPECT_EQ(HeifDecoder::ReadBoxes(e, 0, 10), (std::vector<heif::Box>{{.Type = "?xyz", .ContentStart = 8, .End = 10}}));
}

TEST(HeifDecoderTest, HevcItemDecodesThroughEveryIlocAndInfeLayout) {
    const RgbaImage soll = Direkt(Ctu16()).ToRgba();
    // The layouts differ in field widths: iloc 0 has no construction method, iloc 2 and infe 3
    // store 32-bit ids. A wrong width would shift the fields that follow.
    for (const int iloc : {0, 1, 2}) {
        for (const int infe : {2, 3}) {
            SCOPED_TRACE(testing::Message() << "iloc " << iloc << ", infe " << infe);
            HeifBau bau{.Items = {HevcItem(7, Ctu16(), 64, 48)}, .Primaer = 7, .IlocVersion = iloc, .InfeVersion = infe};
            const auto info = Lies(bau.Baue());
            ASSERT_TRUE(info.Decoded) << info.Status;
            EXPECT_EQ(info.Status, "HEVC-Intra-Bild dekodiert (64x48, Chroma 4:2:0, 8 bit).");
            EXPECT_EQ(info.PrimaryItemId, 7);
            EXPECT_EQ(info.ItemType, "hvc1");
            // The length covers the whole item data, including both 4-byte length fields and the
            // skipped 3-byte unit: the slice plus 11 bytes.
            EXPECT_EQ(info.BitstreamLength, static_cast<std::int32_t>(HevcDaten(Ctu16()).size()));
            EXPECT_EQ(info.Image->Rgba(), soll.Rgba());
            // An 8-bit stream gives no 16-bit picture.
            EXPECT_FALSE(info.Image64);
            EXPECT_FALSE(info.DepthImage);
        }
    }
}

TEST(HeifDecoderTest, HevcItemIsCutToItsIspeWithinOneCtb) {
    // 104x72 coded with 64x64 CTBs.
    const HevcEinheiten kante = Strom("kante");
    const RgbaImage voll = Direkt(kante).ToRgba();
    struct Fall {
        int w, h;
        bool dekodiert;
    };
    // The cut must stay below 64 in each direction. 41x9 drops 63 columns and 63 rows and passes;
    // a width of 40 or a height of 8 drops exactly 64 and is refused. 105 asks for more columns
    // than were coded.
    for (const Fall f : {Fall{104, 72, true}, Fall{100, 70, true}, Fall{41, 9, true}, Fall{40, 72, false},
                         Fall{104, 8, false}, Fall{105, 72, false}}) {
        SCOPED_TRACE(testing::Message() << f.w << "x" << f.h);
        const auto info = Lies(Einzeln(HevcItem(1, kante, static_cast<std::uint32_t>(f.w), static_cast<std::uint32_t>(f.h))));
        // The size comes from the ispe and is filled in even when the pixels are refused.
        EXPECT_EQ(info.Width, f.w);
        EXPECT_EQ(info.Height, f.h);
        ASSERT_EQ(info.Decoded, f.dekodiert) << info.Status;
        if (!f.dekodiert) {
            // The SPS was still read, so the status names the coded 104x72 and not the ispe that
            // did not fit.
            EXPECT_EQ(info.Status, "HEVC-Container + SPS geparst (kodiert 104x72, Chroma 4:2:0, 8 bit; Bitstrom " +
                                       std::to_string(info.BitstreamLength) +
                                       " Bytes). Pixel nicht dekodiert (nicht unterstuetzter Merkmalssatz; v1-Grenze).");
            continue;
        }
        EXPECT_EQ(info.Image->Width(), f.w);
        EXPECT_EQ(info.Image->Height(), f.h);
        // The cut keeps the top-left corner; columns go on the right and rows at the bottom.
        EXPECT_EQ(info.Image->Rgba(), Ausschnitt(voll, f.w, f.h));
        EXPECT_EQ(info.Status, "HEVC-Intra-Bild dekodiert (" + std::to_string(f.w) + "x" + std::to_string(f.h) +
                                   ", Chroma 4:2:0, 8 bit).");
    }
}

TEST(HeifDecoderTest, TenBitItemAlsoGivesSixteenBits) {
    const HevcEinheiten e = Strom("zehn-bit");
    const auto bild = Direkt(e);
    const auto info = Lies(Einzeln(HevcItem(1, e, 64, 48)));
    ASSERT_TRUE(info.Decoded) << info.Status;
    EXPECT_EQ(info.Status, "HEVC-Intra-Bild dekodiert (64x48, Chroma 4:2:0, 10 bit).");
    ASSERT_TRUE(info.Image64);
    // The 16-bit picture must match the direct 16-bit conversion, not 8-bit values scaled up.
    EXPECT_EQ(info.Image64->Rgba(), bild.ToRgba64().Rgba());
}

TEST(HeifDecoderTest, HevcAlphaAndDepthAuxiliaries) {
    const HevcEinheiten haupt = Strom("zehn-bit");  // 64x48, 10 bits
    const HevcEinheiten maske = Strom("ctu16");     // 64x48, 8 bits
    const HevcEinheiten grau = Strom("grau");       // 48x40
    const RgbaImage alphaBild = Direkt(maske).ToRgba();
    const Rgba64Image alpha64 = Direkt(maske).ToRgba64();

    // Alpha of the auxid URN is applied: the weighted grey at 8 bits, the red value at 16.
    HeifBau bau{.Items = {HevcItem(1, haupt, 64, 48), HevcItem(2, maske, 64, 48, {AuxC(AlphaUrn)})},
                .Referenzen = {{"auxl", 2, {1}}}};
    auto info = Lies(bau.Baue());
    ASSERT_TRUE(info.Decoded) << info.Status;
    ASSERT_TRUE(info.Image64);
    const Bytes farbe = Direkt(haupt).ToRgba().Rgba();
    const auto& a = alphaBild.Rgba();
    // The index steps by one pixel: i is its red byte and i + 3 its alpha.
    for (std::size_t i = 0; i < farbe.size(); i += 4) {
        ASSERT_EQ(info.Image->Rgba()[i], farbe[i]);
        ASSERT_EQ(info.Image->Rgba()[i + 3], (a[i] * 299 + a[i + 1] * 587 + a[i + 2] * 114) / 1000) << i;
        // The 16-bit path copies red instead of weighting the channels, so the two outputs are
        // checked by different rules.
        ASSERT_EQ(info.Image64->Rgba()[i + 3], alpha64.Rgba()[i]) << i;
    }

    // The cicp URN is no alpha for HEVC; an alpha of another size is ignored.
    bau.Items[1].Eigenschaften.back() = AuxC(CicpAlpha);
    // Colour and alpha must both equal the picture decoded without an auxiliary.
    EXPECT_EQ(Lies(bau.Baue()).Image->Rgba(), farbe);
    // The mask is 48x40 against a 64x48 picture. It is ignored rather than scaled, and the main
    // picture still comes out.
    bau.Items[1] = HevcItem(2, grau, 48, 40, {AuxC(AlphaUrn)});
    EXPECT_EQ(Lies(bau.Baue()).Image->Rgba(), farbe);

    // A depth image is decoded even when the main item's hvcC is unreadable.
    HeifItem kaputt = HevcItem(1, haupt, 64, 48);
    // Three bytes are less than the 23 fixed bytes that hvcC has before its arrays, so no SPS can
    // be read from it.
    kaputt.Eigenschaften[0] = HBox("hvcC", {1, 2, 3});
    HeifBau mitTiefe{.Items = {kaputt, HevcItem(3, maske, 64, 48, {AuxC("urn:mpeg:hevc:2015:auxid:2")})},
                     .Referenzen = {{"auxl", 3, {1}}}};
    info = Lies(mitTiefe.Baue());
    EXPECT_FALSE(info.Decoded);
    EXPECT_FALSE(info.HevcSps);
    EXPECT_EQ(info.Status, "HEVC-Container geparst, SPS nicht lesbar; Pixel nicht dekodiert (v1-Grenze).");
    ASSERT_TRUE(info.DepthImage);
    // The depth picture is the plain decoded auxiliary, with no grey weighting.
    EXPECT_EQ(info.DepthImage->Rgba(), a);
}

TEST(HeifDecoderTest, ApplyAlphaWeightsTheAuxiliaryPixel) {
    const auto bild = [](Bytes px) { return RgbaImage(1, 1, std::make_shared<Bytes>(std::move(px))); };
    EXPECT_EQ(HeifDecoder::ApplyAlphaAuxiliary(bild({1, 2, 3, 255}), bild({100, 100, 100, 255})).Rgba(),
              (Bytes{1, 2, 3, 100}));
    // Pure red gives 255 * 299 / 1000 = 76.245, and integer division cuts that to 76. The equal
    // channels above give back their own value, since the weights add up to 1000.
    EXPECT_EQ(HeifDecoder::ApplyAlphaAuxiliary(bild({1, 2, 3, 255}), bild({255, 0, 0, 255})).Rgba(), (Bytes{1, 2, 3, 76}));
}

TEST(HeifDecoderTest, GridsOfHevcTiles) {
    const HevcEinheiten k = Strom("ctu16");  // tiles of 64x48
    const RgbaImage kachel = Direkt(k).ToRgba();
    // The grid item comes first, so Items[0] is the descriptor and Items[n] is tile n. The refusal
    // cases below rely on these positions.
    const auto gitter = [&](int zeilen, int spalten, int w, int h, int anzahl) {
        HeifBau bau{.Items = {{.Id = 100, .Typ = "grid", .Daten = Gitter(zeilen, spalten, std::uint32_t(w), std::uint32_t(h)),
                               .Eigenschaften = {Ispe(std::uint32_t(w), std::uint32_t(h))}}},
                    .Referenzen = {{"dimg", 100, {}}},
                    .Primaer = 100};
        for (int i = 0; i < anzahl; ++i) {
            bau.Items.push_back(HevcItem(std::uint32_t(i + 1), k, 64, 48));
            // The order of the dimg targets decides which field a tile fills, row by row from the
            // top left.
            bau.Referenzen[0].Zu.push_back(std::uint32_t(i + 1));
        }
        return bau;
    };

    // Four 64x48 tiles cover 128x96, so 28 columns and 6 rows are cut off.
    const auto info = Lies(gitter(2, 2, 100, 90, 4).Baue());
    ASSERT_TRUE(info.Decoded) << info.Status;
    EXPECT_EQ(info.Status, "Kachelgitter zusammengesetzt (100x90).");
    // The grid item has no bitstream of its own, so its length is reported as 0.
    EXPECT_EQ(info.BitstreamLength, 0);
    ASSERT_EQ(info.Image->Width(), 100);
    // The points sit on tile borders and in different tiles: (63,47) ends the first, (64,0) starts
    // the second, (10,60) is in the third, and (99,89) is the last output pixel, at (35,41) of the
    // fourth.
    for (const auto& [x, y] : {std::pair{0, 0}, {63, 47}, {64, 0}, {99, 89}, {10, 60}}) {
        const auto i = static_cast<std::size_t>((y * 100 + x) * 4);
        // All tiles are the same picture, so the remainders by 64 and 48 give the source pixel
        // whichever tile covers the point.
        const auto j = static_cast<std::size_t>(((y % 48) * 64 + x % 64) * 4);
        EXPECT_EQ(Bytes(info.Image->Rgba().begin() + std::ptrdiff_t(i), info.Image->Rgba().begin() + std::ptrdiff_t(i + 4)),
                  Bytes(kachel.Rgba().begin() + std::ptrdiff_t(j), kachel.Rgba().begin() + std::ptrdiff_t(j + 4)))
            << x << "," << y;
    }

    // Each refusal names the first cause found.
    struct Fall {
        HeifBau bau;
        std::string grund;
    };
    // The output must need each row and column of tiles without exceeding them: 129 is wider than
    // the 128 available, and 64 would leave the second column unused. The last four rows start
    // from a valid grid and are damaged below by index, so their order matters.
    std::vector<Fall> faelle = {
        {gitter(2, 2, 100, 90, 3), "das Gitter hat 2x2 Felder, verweist per dimg aber auf 3 Kacheln."},
        {gitter(2, 2, 129, 90, 4), "2x2 Kacheln von 64x48 passen nicht zur Ausgabegroesse 129x90."},
        {gitter(2, 2, 64, 90, 4), "2x2 Kacheln von 64x48 passen nicht zur Ausgabegroesse 64x90."},
        {gitter(2, 2, 0, 90, 4), "die Gitterbeschreibung nennt die unbrauchbare Ausgabegroesse 0x90."},
        {gitter(1, 2, 100, 48, 2), "mindestens eine Kachel liess sich nicht dekodieren."},
        {gitter(1, 2, 100, 48, 2), "die Kacheln sind nicht gleich gross (die erste 64x48, Kachel 2 56x40)."},
        {gitter(2, 2, 100, 90, 4), "die Gitterbeschreibung liegt in idat (Konstruktionsmethode 1); Daten in idat werden "
                                   "nicht gelesen."},
        {gitter(2, 2, 100, 90, 4), "die Gitterbeschreibung ist mit 7 Bytes zu kurz."},
    };
    faelle[4].bau.Items[2].Daten = {0, 0, 0, 3, 0x4E, 0x01, 0x80};  // no slice
    // The second property is the ispe. The tile still decodes, cut to 56x40, and then differs in
    // size from the first.
    faelle[5].bau.Items[2].Eigenschaften[1] = Ispe(56, 40);
    // The descriptor itself is well formed; only its place changes, and with it the construction
    // method written to iloc.
    faelle[6].bau.Items[0].InIdat = true;
    // A descriptor with 16-bit sizes takes 8 bytes: 4 for version, flags, rows and columns, and 2
    // for each size.
    faelle[7].bau.Items[0].Daten.resize(7);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.grund);
        const auto g = Lies(f.bau.Baue());
        EXPECT_FALSE(g.Decoded);
        EXPECT_EQ(g.Status, "Kachelgitter nicht zusammengesetzt: " + f.grund);
    }
}

TEST(HeifDecoderTest, GridOfFourLargeTilesCutsTheLastRowAndColumn) {
    const HevcEinheiten k = HevcBild(orvane::bilder::test::Lies(Fixtur("heif", "kachel512.hevc")));
    const RgbaImage kachel = Direkt(k).ToRgba();
    HeifBau bau{.Items = {{.Id = 10, .Typ = "grid", .Daten = Gitter(2, 2, 1000, 900), .Eigenschaften = {Ispe(1000, 900)}}},
                .Referenzen = {{"dimg", 10, {1, 2, 3, 4}}},
                .Primaer = 10};
    // The tiles follow the grid item in the file; the dimg reference finds them by id, not by
    // position.
    for (std::uint32_t i = 1; i <= 4; ++i) bau.Items.push_back(HevcItem(i, k, 512, 512));
    const auto info = Lies(bau.Baue());
    ASSERT_TRUE(info.Decoded) << info.Status;
    EXPECT_EQ(info.Status, "Kachelgitter zusammengesetzt (1000x900).");
    // The bottom-right pixel is the last tile's (487, 387): 24 columns and 124 rows are dropped.
    const auto& px = info.Image->Rgba();
    // Output column 999 and row 899, less the 512 taken by the first tile each way, give (487,
    // 387).
    EXPECT_EQ(px[(899u * 1000 + 999) * 4], kachel.Rgba()[(387u * 512 + 487) * 4]);
    EXPECT_EQ(px[(899u * 1000 + 999) * 4 + 2], kachel.Rgba()[(387u * 512 + 487) * 4 + 2]);
}

TEST(HeifDecoderTest, Av1ItemsWithAlphaAndMissingData) {
    const Bytes obus = Av1Obus("aom-8-420");  // 64x64
    const RgbaImage soll = PngDecoder::Decode(orvane::bilder::test::Lies(Fixtur("av1", "aom-8-420.png")));
    // This av1C holds no OBUs, so the sequence header checked below has to come from the item
    // data.
    const HeifItem haupt{.Id = 1, .Typ = "av01", .Daten = obus, .Eigenschaften = {Av1C(), Ispe(64, 64)}};

    auto info = Lies(Einzeln(haupt));
    ASSERT_TRUE(info.Decoded) << info.Status;
    EXPECT_EQ(info.Status, "AV1-Einzelbild dekodiert (64x64, Chroma 4:2:0, 8 bit).");
    ASSERT_TRUE(info.Av1Config);
    ASSERT_TRUE(info.Av1Sequence);
    EXPECT_EQ(info.Image->Rgba(), soll.Rgba());
    EXPECT_FALSE(info.Image64);

    // Both alpha URNs serve an AV1 item.
    for (const std::string& urn : {AlphaUrn, CicpAlpha}) {
        SCOPED_TRACE(urn);
        // The same stream serves as picture and as mask, so the expected alpha is the weighted
        // grey of the picture's own pixels.
        HeifBau bau{.Items = {haupt, {.Id = 2, .Typ = "av01", .Daten = obus, .Eigenschaften = {Av1C(), Ispe(64, 64), AuxC(urn)}}},
                    .Referenzen = {{"auxl", 2, {1}}}};
        info = Lies(bau.Baue());
        ASSERT_TRUE(info.Decoded);
        const auto& px = info.Image->Rgba();
        for (std::size_t i = 0; i < px.size(); i += 4)
            ASSERT_EQ(px[i + 3], (soll.Rgba()[i] * 299 + soll.Rgba()[i + 1] * 587 + soll.Rgba()[i + 2] * 114) / 1000);
    }

    // An alpha item that does not decode leaves no picture: it would lose its transparency.
    // An auxiliary of another kind is no alpha and does not stop it.
    {
        const Bytes zehnBit = Av1Obus("aom-10-422");
        HeifBau bau{.Items = {{.Id = 1, .Typ = "av01", .Daten = zehnBit, .Eigenschaften = {Av1C(), Ispe(48, 40)}},
                              {.Id = 7, .Typ = "av01", .Daten = zehnBit, .Eigenschaften = {Av1C(), AuxC(CicpAlpha)}, .InIdat = true}},
                    .Referenzen = {{"auxl", 7, {1}}}};
        info = Lies(bau.Baue());
        EXPECT_FALSE(info.Decoded);
        EXPECT_FALSE(info.Image64);
        EXPECT_EQ(info.Status, "AV1-Einzelbild dekodiert (48x40, Chroma 4:2:2, 10 bit), sein Alpha-Item 7 aber nicht: die "
                               "Bilddaten liessen sich nicht finden. Ohne die Transparenz wird kein Bild ausgegeben.");
        // The auxiliary's data is still in idat and still not found, but with this URN it is not
        // the alpha, so the main picture is given out.
        bau.Items[1].Eigenschaften[1] = AuxC("urn:mpeg:hevc:2015:auxid:2");
        EXPECT_TRUE(Lies(bau.Baue()).Decoded);
    }

    // Data in idat, or an extent past the end of the file, is not found; the sequence header
    // still comes from av1C.
    const std::string fehlt = "die Bilddaten liessen sich nicht finden.";
    HeifItem imIdat = haupt;
    imIdat.InIdat = true;
    imIdat.Eigenschaften[0] = Av1C(obus);
    // The primary extent claims 100000 bytes more than the item has, which takes it beyond the end
    // of the file.
    HeifBau zuLang{.Items = {haupt}, .LaengeDazu = 100000};
    zuLang.Items[0].Eigenschaften[0] = Av1C(obus);
    for (const Bytes& datei : {Einzeln(imIdat), zuLang.Baue()}) {
        info = Lies(datei);
        EXPECT_FALSE(info.Decoded);
        ASSERT_TRUE(info.Av1Sequence);
        // The two files differ in the byte count in the middle of the status, so its start and end
        // are compared separately.
        EXPECT_TRUE(info.Status.starts_with("AV1-Container + Sequenzkopf geparst (kodiert 64x64, Chroma 4:2:0, 8 bit; Bitstrom "))
            << info.Status;
        EXPECT_TRUE(info.Status.ends_with(" Bytes). Pixel nicht dekodiert: " + fehlt)) << info.Status;
    }
    // With no OBUs in av1C and no readable item data, neither source of the sequence header is
    // left, and the status changes.
    imIdat.Eigenschaften[0] = Av1C();
    EXPECT_EQ(Lies(Einzeln(imIdat)).Status,
              "AVIF-Container geparst, AV1-Sequenzkopf nicht lesbar; Pixel nicht dekodiert (v1-Grenze).");

    const Bytes zehn = Av1Obus("aom-10-422");
    // Unlike an HEVC item, an AV1 item is not measured against its ispe: 1x1 is declared, yet the
    // decoded 48x40 is reported.
    info = Lies(Einzeln({.Id = 1, .Typ = "av01", .Daten = zehn, .Eigenschaften = {Av1C(), Ispe(1, 1)}}));
    ASSERT_TRUE(info.Decoded) << info.Status;
    EXPECT_EQ(info.Width, 48);
    EXPECT_EQ(info.Height, 40);
    EXPECT_TRUE(info.Image64);
}

TEST(HeifDecoderTest, OtherItemTypesAreOnlyNamed) {
    const auto info = Lies(Einzeln({.Id = 1, .Typ = "jpeg", .Daten = {1, 2}, .Eigenschaften = {Ispe(3, 4)}}));
    EXPECT_FALSE(info.Decoded);
    EXPECT_EQ(info.Width, 3);
    EXPECT_EQ(info.Status, "Item-Typ 'jpeg' nicht dekodiert (v1-Grenze; Container geparst).");
    // Without its own ispe an item takes the first one in ipco, whoever it belongs to.
    const HeifBau fremd{.Items = {{.Id = 1, .Typ = "mime"}, {.Id = 2, .Typ = "jpeg", .Eigenschaften = {Ispe(5, 6), Ispe(7, 8)}}}};
    // The primary item 1 has no properties. Both ispe boxes belong to item 2, and the first of
    // them, 5x6, is used.
    EXPECT_EQ(Lies(fremd.Baue()).Width, 5);
    EXPECT_EQ(Lies(fremd.Baue()).Height, 6);
}

TEST(HeifDecoderTest, CodedSizeMustExceedTheIspeByLessThanOneCtb) {
    struct Fall {
        int w, h, log2MinCb, log2Ctb, ispeW, ispeH;
        bool passt;
    };
    // The first rows test the cut with a CTB of 64: 768 - 705 = 63 passes, 768 - 704 = 64 does
    // not, and 0x0 passes. The others break the SPS side: a smallest block of 4, a CTB of 128, a
    // smallest block above the CTB, and a width of 1020, which is no multiple of 8.
    const Fall faelle[] = {
        {1024, 768, 3, 6, 1000, 750, true},  {1024, 768, 3, 6, 900, 750, false}, {1024, 768, 3, 6, 1024, 705, true},
        {1024, 768, 3, 6, 1024, 704, false}, {1024, 768, 3, 6, 1025, 768, false}, {1024, 768, 3, 6, 0, 0, true},
        {1024, 768, 2, 6, 1024, 768, false}, {1024, 768, 3, 7, 1024, 768, false}, {1024, 768, 5, 4, 1024, 768, false},
        {1020, 768, 3, 6, 1020, 768, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.w << "x" << f.h << " ispe " << f.ispeW << "x" << f.ispeH);
        // The check takes the SPS directly, so these four fields are enough and no stream is
        // needed.
        hevc::HevcSequenceParameterSet sps;
        sps.PicWidthInLumaSamples = f.w;
        sps.PicHeightInLumaSamples = f.h;
        sps.Log2MinCbSize = f.log2MinCb;
        sps.Log2CtbSize = f.log2Ctb;
        EXPECT_EQ(HeifDecoder::KodierteGroessePasstZurIspe(sps, f.ispeW, f.ispeH), f.passt);
    }
}

// A fuzz finding: a grid of 3793315838 × 3254917645. The product of the two 32-bit sizes passes
// the 64-bit range, and wrapped it would pass the pixel cap.
TEST(HeifDecoderTest, GridSizesThatOverflowTheirProductPassNoCap) {
    // The product is about 1.23e19, above the signed 64-bit maximum of about 9.22e18; wrapped, it
    // would be negative and so lie below a cap of 64000000.
    const HeifImageInfo info = HeifDecoder::Parse(Lies(Fixtur("heif", "ueberlauf-gitter.heic")));
    EXPECT_FALSE(info.Decoded);
    EXPECT_NE(info.Status.find("ueberschreitet 64000000 Pixel"), std::string::npos) << info.Status;
}
