/*
 * Writes absolute outlines as a CFF table and packs it with tables copied from the source font.
 * Build collects the advances and the PostScript name, BuildCff encodes charstrings and indexes
 * and works out where each part will lie, and SfntWriter assembles the file. The offsets in the
 * Top DICT count from the start of the CFF table, so sizes must be known before it is written and
 * the parts must be appended in the order used for the sums.
 */
#include "schriften/Cff2StaticFontBuilder.h"

#include <cmath>

#include "plattform/Fehler.h"
#include "schriften/SfntWriter.h"

namespace orvane::schriften {

namespace {

using Bytes = Cff2StaticFontBuilder::Bytes;

// Appends the low groesse bytes of v, highest first.
void Offset(Bytes& aus, std::uint32_t v, int groesse) {
    for (int k = groesse - 1; k >= 0; --k) aus.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

// Uses the five-byte form even for small values, so the length of a Top DICT does not depend on
// its offsets. BuildCff relies on this.
void DictInt(Bytes& aus, std::int32_t v) {
    aus.push_back(29);
    Offset(aus, static_cast<std::uint32_t>(v), 4);
}

// In a DICT the operands precede their operator: 15 is charset, 17 CharStrings, and 18 Private,
// which takes size and then offset.
Bytes TopDict(std::int32_t charset, std::int32_t charStrings, std::int32_t privatGroesse, std::int32_t privat) {
    Bytes d;
    DictInt(d, charset);
    d.push_back(15);
    DictInt(d, charStrings);
    d.push_back(17);
    DictInt(d, privatGroesse);
    DictInt(d, privat);
    d.push_back(18);
    return d;
}

// Halves go up for both signs: 2.5 becomes 3 and -2.5 becomes -2.
std::int64_t Runde(double v) { return static_cast<std::int64_t>(std::floor(v + 0.5)); }

}  // namespace

// Picks the shortest form for the value. 500 - 108 = 392 gives the bytes 248 and 136, which read
// back as 256 + 136 + 108.
void Cff2StaticFontBuilder::EncodeNumber(Bytes& aus, std::int64_t v) {
    if (v >= -107 && v <= 107) {
        aus.push_back(static_cast<std::uint8_t>(v + 139));
    } else if (v >= 108 && v <= 1131) {
        aus.push_back(static_cast<std::uint8_t>(247 + (v - 108) / 256));
        aus.push_back(static_cast<std::uint8_t>((v - 108) % 256));
    } else if (v >= -1131 && v <= -108) {
        aus.push_back(static_cast<std::uint8_t>(251 + (-v - 108) / 256));
        aus.push_back(static_cast<std::uint8_t>((-v - 108) % 256));
    } else if (v >= -32768 && v <= 32767) {
        // The mask keeps the two's complement of negative values: -2000 is written as F8 30.
        aus.push_back(28);
        Offset(aus, static_cast<std::uint32_t>(v) & 0xFFFF, 2);
    } else {
        // The 16.16 form keeps only 16 integer bits: such a value would come back as another one.
        throw plattform::UngueltigeDaten("CFF2: der Wert " + std::to_string(v) + " passt nicht in 16 Bit.");
    }
}

// Expects Points to be set on every command, Close included, because it is dereferenced before the
// kind is known.
Bytes Cff2StaticFontBuilder::EncodeCharString(const Cff2GlyphOutline& umriss, std::int32_t vorschub) {
    Bytes cs;
    std::int64_t x = 0, y = 0;
    bool breite = false;
    auto zu = [&](const std::pair<double, double>& p) {
        // Rounds the absolute point and then takes the difference, so rounding errors do not add
        // up along the contour. For x at 0.4, 0.8 and 1.2 the deltas are 0, 1, 0; rounding each
        // step of 0.4 would never leave 0.
        const std::int64_t nx = Runde(p.first), ny = Runde(p.second);
        EncodeNumber(cs, nx - x);
        EncodeNumber(cs, ny - y);
        x = nx;
        y = ny;
    };
    for (const auto& b : umriss.Commands) {
        const auto& p = *b.Points;
        switch (b.Kind) {
            case Cff2PathKind::Move:
                // Type 2 takes the advance as an extra operand in front of the first move, and
                // only there. It is written in full because the Private DICT is empty, which
                // leaves nominalWidthX at 0.
                if (!breite) {
                    EncodeNumber(cs, vorschub);
                    breite = true;
                }
                zu(p.at(0));
                cs.push_back(21);
                break;
            case Cff2PathKind::Line:
                zu(p.at(0));
                cs.push_back(5);
                break;
            case Cff2PathKind::Curve:
                zu(p.at(0));
                zu(p.at(1));
                zu(p.at(2));
                cs.push_back(8);
                break;
            // Type 2 closes a contour by itself at the next move or at the end of the glyph.
            case Cff2PathKind::Close: break;
        }
    }
    // A glyph without contours, such as a space, carries its advance in front of the end operator.
    if (!breite) EncodeNumber(cs, vorschub);
    cs.push_back(14);
    return cs;
}

Bytes Cff2StaticFontBuilder::EncodeIndex(const std::vector<Bytes>& eintraege) {
    Bytes aus;
    Offset(aus, static_cast<std::uint32_t>(eintraege.size()), 2);
    // An empty INDEX is just its count, with neither offset size nor offsets.
    if (eintraege.empty()) return aus;
    // Offsets count from 1, so the last and largest is the data size plus 1. It decides the width:
    // 254 data bytes fit one-byte offsets, 255 need two.
    std::uint64_t summe = 1;
    for (const auto& e : eintraege) summe += e.size();
    const int groesse = summe <= 255 ? 1 : summe <= 65535 ? 2 : summe <= 16777215 ? 3 : 4;
    aus.push_back(static_cast<std::uint8_t>(groesse));
    std::uint32_t o = 1;
    Offset(aus, o, groesse);
    for (const auto& e : eintraege) {
        o += static_cast<std::uint32_t>(e.size());
        Offset(aus, o, groesse);
    }
    for (const auto& e : eintraege) aus.insert(aus.end(), e.begin(), e.end());
    return aus;
}

// Format 0 lists a string id for each glyph but glyph 0, which is implied. Ids up to 390 are the
// standard strings, so glyph 1 gets 391, the first entry of the font's own string INDEX. BuildCff
// must therefore add the names in glyph order, starting with g1.
Bytes Cff2StaticFontBuilder::BuildCharset(std::int32_t glyphen) {
    Bytes aus{0};
    for (std::int32_t g = 1; g < glyphen; ++g) Offset(aus, static_cast<std::uint32_t>(390 + g), 2);
    return aus;
}

// Keeps printable ASCII without spaces and PostScript delimiters: "My Font (Bold)" becomes
// "MyFontBold".
std::string Cff2StaticFontBuilder::SanitizeName(std::string_view name) {
    std::string aus;
    for (char c : name)
        if (c >= '!' && c <= '~' && std::string_view("[](){}<>/%").find(c) == std::string_view::npos) aus += c;
    return aus.empty() ? "Instanced" : aus;
}

// Needs one advance per glyph in vorschuebe, which is indexed without a length check.
Bytes Cff2StaticFontBuilder::BuildCff(const Cff2InstanceResult& instanz, const std::vector<std::int32_t>& vorschuebe,
                                      const std::string& name) {
    const auto n = static_cast<std::int32_t>(instanz.Glyphs.size());
    std::vector<Bytes> charStrings, namen;
    for (std::int32_t g = 0; g < n; ++g) {
        charStrings.push_back(EncodeCharString(instanz.Glyphs[static_cast<std::size_t>(g)], vorschuebe[static_cast<std::size_t>(g)]));
        if (g > 0) {
            const auto t = "g" + std::to_string(g);
            namen.emplace_back(t.begin(), t.end());
        }
    }
    const auto sauber = SanitizeName(name);
    const auto nameIndex = EncodeIndex({Bytes(sauber.begin(), sauber.end())});
    const auto stringIndex = EncodeIndex(namen);
    const auto globalIndex = EncodeIndex({});
    const auto charset = BuildCharset(n);
    const auto charStringIndex = EncodeIndex(charStrings);
    // Measured with zeros as placeholders, since the real offsets depend on this very size.
    const std::size_t topIndexGroesse = EncodeIndex({TopDict(0, 0, 0, 0)}).size();
    const auto charsetOffset = static_cast<std::int32_t>(4 + nameIndex.size() + topIndexGroesse + stringIndex.size() + globalIndex.size());
    const auto charStringsOffset = charsetOffset + static_cast<std::int32_t>(charset.size());
    const auto privatOffset = charStringsOffset + static_cast<std::int32_t>(charStringIndex.size());
    Bytes cff{1, 0, 4, 1};
    for (const auto* teil : {&nameIndex}) cff.insert(cff.end(), teil->begin(), teil->end());
    // The Private DICT has size 0, and its offset points just past the last part.
    const auto top = EncodeIndex({TopDict(charsetOffset, charStringsOffset, 0, privatOffset)});
    for (const auto* teil : {&top, &stringIndex, &globalIndex, &charset, &charStringIndex})
        cff.insert(cff.end(), teil->begin(), teil->end());
    return cff;
}

Bytes Cff2StaticFontBuilder::Build(const TrueTypeFont& font, const Cff2InstanceResult& instanz) {
    std::vector<std::int32_t> vorschuebe;
    for (std::size_t g = 0; g < instanz.Glyphs.size(); ++g) vorschuebe.push_back(font.AdvanceWidth(static_cast<std::int32_t>(g)));
    const auto cff = BuildCff(instanz, vorschuebe, font.ReadNameRecord(6).value_or("Instanced"));
    std::vector<SfntWriter::Tabelle> tabellen;
    for (const char* tag : {"head", "hhea", "maxp", "hmtx", "cmap", "name", "OS/2", "post"}) {
        const auto it = font.Tables.find(tag);
        // A table that is absent or reaches past the data is left out rather than failing the
        // build.
        if (it == font.Tables.end() || it->second.Offset < 0 || it->second.Length < 0 ||
            std::int64_t{it->second.Offset} + it->second.Length > static_cast<std::int64_t>(font.Data.size()))
            continue;
        const auto* b = font.Data.data() + it->second.Offset;
        tabellen.emplace_back(tag, Bytes(b, b + it->second.Length));
    }
    // Table tags have four characters, hence the trailing space.
    tabellen.emplace_back("CFF ", cff);
    return SfntWriter::Write(0x4F54544F, tabellen);  // "OTTO"
}

}  // namespace orvane::schriften
