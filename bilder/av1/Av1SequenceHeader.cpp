/*
 * Reads an AV1 sequence header bit by bit into an Av1SequenceHeader and names its chroma format.
 * Parse runs straight through the payload with one reader and hands the same reader to LiesFarbe
 * for the colour part, between the restoration flag and the film grain flag. No field has a fixed
 * position, so fields that are not kept must still be skipped with their exact length, or
 * everything after them is misread. LiesFarbe relies on Profile being set already.
 */
#include "bilder/av1/Av1SequenceHeader.h"

#include "bilder/av1/Av1BitReader.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::av1 {

std::string Av1SequenceHeader::ChromaFormatName() const {
    if (Monochrome) return "monochrom";
    if (SubsamplingX == 1 && SubsamplingY == 1) return "4:2:0";
    if (SubsamplingX == 1 && SubsamplingY == 0) return "4:2:2";
    if (SubsamplingX == 0 && SubsamplingY == 0) return "4:4:4";
    return "unbekannt";
}

namespace {

void LiesFarbe(Av1BitReader& r, Av1SequenceHeader& s) {
    const bool hoch = r.Read(1) != 0;
    // Only profile 2 spends a second bit here, to choose between 10 and 12 bits; elsewhere the
    // first bit alone chooses 8 or 10.
    if (s.Profile == 2 && hoch) s.BitDepth = r.Read(1) ? 12 : 10;
    else s.BitDepth = hoch ? 10 : 8;
    // Profile 1 carries no monochrome bit, so none may be read.
    s.Monochrome = s.Profile == 1 ? false : r.Read(1) != 0;
    // Without a colour description the three codes keep their default of 2, unspecified.
    if (r.Read(1)) {
        s.ColorPrimaries = static_cast<std::int32_t>(r.Read(8));
        s.TransferCharacteristics = static_cast<std::int32_t>(r.Read(8));
        s.MatrixCoefficients = static_cast<std::int32_t>(r.Read(8));
    }
    // Monochrome ends early: neither a chroma position nor a separate delta flag follows in the
    // stream.
    if (s.Monochrome) {
        s.FullRangeColor = r.Read(1) != 0;
        s.SubsamplingX = s.SubsamplingY = 1;
        s.ChromaSamplePosition = 0;
        s.SeparateUvDeltaQ = false;
        return;
    }
    // BT.709 primaries, the sRGB curve and the identity matrix mean RGB: full range and 4:4:4 are
    // implied and take no bits.
    if (s.ColorPrimaries == 1 && s.TransferCharacteristics == 13 && s.MatrixCoefficients == 0) {
        s.FullRangeColor = true;
        s.SubsamplingX = s.SubsamplingY = 0;
    } else {
        s.FullRangeColor = r.Read(1) != 0;
        if (s.Profile == 0) {
            s.SubsamplingX = s.SubsamplingY = 1;
        } else if (s.Profile == 1) {
            s.SubsamplingX = s.SubsamplingY = 0;
        } else if (s.BitDepth == 12) {
            s.SubsamplingX = static_cast<std::int32_t>(r.Read(1));
            // The vertical bit exists only when the horizontal one is set, so 0/1 cannot arise
            // from parsing.
            s.SubsamplingY = s.SubsamplingX ? static_cast<std::int32_t>(r.Read(1)) : 0;
        } else {
            s.SubsamplingX = 1;
            s.SubsamplingY = 0;
        }
        if (s.SubsamplingX == 1 && s.SubsamplingY == 1) s.ChromaSamplePosition = static_cast<std::int32_t>(r.Read(2));
    }
    s.SeparateUvDeltaQ = r.Read(1) != 0;
}

}  // namespace

Av1SequenceHeader Av1SequenceHeader::Parse(plattform::ByteSicht payload) {
    Av1BitReader r(payload);
    Av1SequenceHeader s;
    s.Profile = static_cast<std::int32_t>(r.Read(3));
    if (s.Profile > 2)
        throw plattform::UngueltigeDaten("AV1: Profil " + std::to_string(s.Profile) + " ist nicht vorgesehen.");
    s.StillPicture = r.Read(1) != 0;
    s.ReducedStillPictureHeader = r.Read(1) != 0;
    if (s.ReducedStillPictureHeader) {
        // The reduced form has just a 5-bit level in place of timing and operating points.
        r.Skip(5);
    } else {
        bool modell = false;
        int n = 0;
        if (r.Read(1)) {
            r.Skip(64);
            if (r.Read(1)) r.ReadUvlc();
            modell = r.Read(1) != 0;
            if (modell) {
                // Length in bits (1 to 32) of each of the two delay fields that operating points
                // may carry below.
                n = static_cast<int>(r.Read(5)) + 1;
                r.Skip(32 + 5 + 5);
            }
        }
        const bool anzeige = r.Read(1) != 0;
        const int punkte = static_cast<int>(r.Read(5)) + 1;
        for (int i = 0; i < punkte; ++i) {
            r.Skip(12);
            const std::uint32_t stufe = r.Read(5);
            // The tier bit is present only for level indices above 7.
            if (stufe > 7) r.Skip(1);
            if (modell && r.Read(1)) r.Skip(n + n + 1);
            if (anzeige && r.Read(1)) r.Skip(4);
        }
    }
    // The size fields state their own length first: a stored 10 means 11 bits, and 1919 read from
    // those gives a width of 1920.
    const int breiteBits = static_cast<int>(r.Read(4)) + 1;
    const int hoeheBits = static_cast<int>(r.Read(4)) + 1;
    s.FrameWidthBits = breiteBits;
    s.FrameHeightBits = hoeheBits;
    s.MaxFrameWidth = static_cast<std::int32_t>(r.Read(breiteBits)) + 1;
    s.MaxFrameHeight = static_cast<std::int32_t>(r.Read(hoeheBits)) + 1;
    if (!s.ReducedStillPictureHeader && r.Read(1)) r.Skip(4 + 3);
    s.Use128x128Superblock = r.Read(1) != 0;
    s.EnableFilterIntra = r.Read(1) != 0;
    s.EnableIntraEdgeFilter = r.Read(1) != 0;
    if (s.ReducedStillPictureHeader) {
        // 2 leaves the choice to each frame header; 0 and 1 fix it for the sequence.
        s.ForceScreenContentTools = 2;
        s.ForceIntegerMv = 2;
    } else {
        r.Skip(4);
        s.EnableOrderHint = r.Read(1) != 0;
        if (s.EnableOrderHint) r.Skip(2);
        s.ForceScreenContentTools = r.Read(1) ? 2 : static_cast<std::int32_t>(r.Read(1));
        if (s.ForceScreenContentTools > 0) s.ForceIntegerMv = r.Read(1) ? 2 : static_cast<std::int32_t>(r.Read(1));
        else s.ForceIntegerMv = 2;
        // The bit count comes after the screen content fields, although its enabling flag came
        // before them.
        if (s.EnableOrderHint) s.OrderHintBits = static_cast<std::int32_t>(r.Read(3)) + 1;
    }
    s.EnableSuperres = r.Read(1) != 0;
    s.EnableCdef = r.Read(1) != 0;
    s.EnableRestoration = r.Read(1) != 0;
    LiesFarbe(r, s);
    s.FilmGrainParamsPresent = r.Read(1) != 0;
    return s;
}

}  // namespace orvane::bilder::av1
