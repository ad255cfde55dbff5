// Opening the 'CFF ' table (Adobe TN #5176): header, INDEX and DICT structures, the CharStrings
// and subroutine indexes, Font DICTs and FDSelect of CID-keyed fonts, and the Standard Encoding
// map that accented characters (seac) use. Only the first font of the table is read.

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "plattform/Fehler.h"
#include "schriften/CffOpenTypeWrapper.h"
#include "schriften/GlyphBoundsReader.h"
#include "schriften/SchriftTabellen.h"

namespace orvane::schriften {

using plattform::UngueltigeDaten;

namespace {

// Opens a font's CFF table and fills a reader with what charstring interpretation needs later.
// CreateCff copies the table, walks its consecutive INDEX structures in file order, since each
// start is known only from the end of the one before, and looks up everything else through offsets
// in the Top DICT. A CID-keyed font is handed on to CreateCid, which keeps local subroutines per
// Font DICT instead of one list. Index entries are offsets into the copied table, so a reader must
// hold that copy as long as it holds its indexes. Structural errors raise UngueltigeDaten, while
// optional parts that are absent become empty lists.
constexpr const char* kJenseits = "CFF: Zugriff jenseits der Tabelle.";

// Checks that n bytes from p lie inside the table. The arithmetic is 64-bit, so a 32-bit offset
// near its maximum plus a length cannot wrap around and pass. Reading zero bytes exactly at the
// end is allowed.
void Require(std::span<const std::uint8_t> b, std::int64_t p, std::int64_t n) {
    if (p < 0 || n < 0 || p + n > static_cast<std::int64_t>(b.size())) throw UngueltigeDaten(kJenseits);
}

// Reads n bytes as an unsigned big-endian number after checking the range; callers that need a
// signed value cast the result. The bytes 01 2C give 1 * 256 + 44 = 300.
std::int64_t Gross(std::span<const std::uint8_t> b, std::int64_t p, int n) {
    Require(b, p, n);
    std::int64_t v = 0;
    for (int k = 0; k < n; ++k) v = (v << 8) | b[p + k];
    return v;
}

// DICT operands are doubles, and casting one outside the int range is undefined in C++, so such
// values are pinned to the nearest limit. The negated test also catches NaN, which ends as
// INT32_MIN; fractions are cut off towards zero.
std::int32_t AlsInt(double v) {
    if (!(v > -2147483648.0 && v < 2147483648.0)) return v > 0 ? INT32_MAX : INT32_MIN;
    return static_cast<std::int32_t>(v);
}

}  // namespace

// Returns the entries and the position just behind the INDEX, which is where a following structure
// starts. An entry of length zero is accepted; offsets that run backwards or leave the table
// raise.
std::pair<GlyphBoundsReader::Index, std::int64_t> GlyphBoundsReader::ReadIndex(std::span<const std::uint8_t> b,
                                                                               std::int64_t p) {
    if (p < 0) throw UngueltigeDaten(kJenseits);
    const std::int64_t count = Gross(b, p, 2);
    // An empty INDEX consists of the count alone, with no offSize and no offset array, so the next
    // structure begins two bytes on.
    if (count == 0) return {{}, p + 2};
    const std::int64_t offSize = Gross(b, p + 2, 1);
    if (offSize < 1 || offSize > 4) throw UngueltigeDaten("CFF: ungueltige offSize.");
    const std::int64_t offsets = p + 3;
    // The whole offset array must be there before anything is allocated.
    Require(b, offsets, (count + 1) * offSize);
    const std::int64_t datenStart = offsets + (count + 1) * offSize;
    Index index;
    index.reserve(static_cast<std::size_t>(count));
    std::int64_t vorher = Gross(b, offsets, static_cast<int>(offSize));
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t naechster = Gross(b, offsets + (i + 1) * offSize, static_cast<int>(offSize));
        // Stored offsets count from 1, relative to the byte before the data, hence the -1. With p
        // = 100, two entries, offSize 1 and offsets 1, 5, 9, the data starts at 106, the entries
        // become (106, 4) and (110, 4), and the returned end is 106 - 1 + 9 = 114.
        const std::int64_t start = datenStart - 1 + vorher;
        const std::int64_t laenge = naechster - vorher;
        if (laenge < 0 || start < 0 || start + laenge > static_cast<std::int64_t>(b.size()))
            throw UngueltigeDaten("CFF: INDEX-Eintrag jenseits der Tabelle.");
        index.emplace_back(static_cast<std::int32_t>(start), static_cast<std::int32_t>(laenge));
        vorher = naechster;
    }
    return {std::move(index), datenStart - 1 + vorher};
}

// Collects the packed nibbles as text until the end nibble 0xF, then evaluates that text. The
// bytes 1A 5C 3F give "1.5E-3", so mant is 1, teil 5, nach 1 and exp -3, which makes 0.0015. p
// ends behind the byte that holds the terminator, even when its second nibble was not looked at.
// Malformed text and a missing terminator give 0 rather than an error.
double GlyphBoundsReader::ParseReal(std::span<const std::uint8_t> b, std::size_t& p) {
    std::string text;
    while (p < b.size()) {
        const std::uint8_t byte = b[p++];
        for (int h = 0; h < 2; ++h) {
            const int nib = h == 0 ? byte >> 4 : byte & 0xF;
            if (nib <= 9) text += static_cast<char>('0' + nib);
            else if (nib == 0xA) text += '.';
            else if (nib == 0xB) text += 'E';
            else if (nib == 0xC) text += "E-";
            else if (nib == 0xE) text += '-';
            else if (nib == 0xF) {
                // strtod in the "C" locale would depend on the process locale; parse by hand.
                const char* s = text.c_str();
                double mant = 0;
                bool neg = false;
                std::size_t i = 0;
                if (s[i] == '-') neg = true, ++i;
                bool ziffern = false;
                double teil = 0;
                int nach = 0;
                for (; s[i] >= '0' && s[i] <= '9'; ++i) mant = mant * 10 + (s[i] - '0'), ziffern = true;
                if (s[i] == '.') {
                    for (++i; s[i] >= '0' && s[i] <= '9'; ++i) teil = teil * 10 + (s[i] - '0'), ++nach, ziffern = true;
                }
                if (!ziffern) return 0;
                int exp = 0;
                if (s[i] == 'E') {
                    ++i;
                    bool eneg = false;
                    if (s[i] == '-') eneg = true, ++i;
                    if (!(s[i] >= '0' && s[i] <= '9')) return 0;
                    // The cap keeps the int from overflowing on a long run of exponent digits; at
                    // 10000 the power of ten is already beyond what a double can hold.
                    for (; s[i] >= '0' && s[i] <= '9'; ++i) exp = std::min(exp * 10 + (s[i] - '0'), 10000);
                    if (eneg) exp = -exp;
                }
                if (s[i] != '\0') return 0;
                double v = (mant + teil / std::pow(10.0, nach)) * std::pow(10.0, exp);
                return neg ? -v : v;
            }
        }
    }
    return 0;
}

// Operands come before their operator, so they gather in a list that the next operator takes over.
// Entries keep file order and duplicates; operands with no operator after them are dropped.
GlyphBoundsReader::Dict GlyphBoundsReader::ParseDict(std::span<const std::uint8_t> b) {
    Dict dict;
    std::vector<double> operanden;
    std::size_t p = 0;
    const std::size_t n = b.size();
    while (p < n) {
        const std::uint8_t b0 = b[p];
        if (b0 <= 21) {
            std::int32_t op = b0;
            if (b0 == 12) {
                if (p + 1 >= n) throw UngueltigeDaten("CFF: abgeschnittener Escape-Operator im DICT.");
                // Two-byte operators are stored as 1200 plus the second byte, which keeps them
                // apart from the one-byte operators 0 to 21: the bytes 12 30 become 1230.
                op = 1200 + b[p + 1];
                ++p;
            }
            ++p;
            dict.push_back({op, std::move(operanden)});
            // A moved-from vector has an unspecified content, so clearing it is what guarantees
            // that the next operator starts without operands.
            operanden.clear();
        } else if (b0 == 28) {
            operanden.push_back(static_cast<std::int16_t>(Gross(b, static_cast<std::int64_t>(p) + 1, 2)));
            p += 3;
        } else if (b0 == 29) {
            operanden.push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(Gross(b, static_cast<std::int64_t>(p) + 1, 4))));
            p += 5;
        } else if (b0 == 30) {
            ++p;
            operanden.push_back(ParseReal(b, p));
        } else if (b0 >= 32 && b0 <= 246) {
            operanden.push_back(b0 - 139);
            ++p;
        } else if (b0 >= 247 && b0 <= 254) {
            if (p + 1 >= n) throw UngueltigeDaten(kJenseits);
            const int b1 = b[p + 1];
            // The two ranges continue where the one-byte form stops at 107 and -107: 247 0 is 108,
            // 251 0 is -108, and 254 255 is -768 - 255 - 108 = -1131.
            operanden.push_back(b0 <= 250 ? (b0 - 247) * 256 + b1 + 108 : -(b0 - 251) * 256 - b1 - 108);
            p += 2;
        } else {
            throw UngueltigeDaten("CFF: ungueltiges DICT-Byte.");
        }
    }
    return dict;
}

// Uses the first entry of this operator that has operands, and from it the last operand, the one
// nearest the operator. An entry without operands is passed over, so `standard` also covers that
// case.
std::int32_t GlyphBoundsReader::SingleOperand(const Dict& dict, std::int32_t op, std::int32_t standard) {
    for (const auto& e : dict)
        if (e.Operator == op && !e.Operands.empty()) return AlsInt(e.Operands.back());
    return standard;
}

// Takes the first two operands of the first entry that has at least two. Both outputs are set to 0
// on failure, so they never stay unassigned.
bool GlyphBoundsReader::TryTwoOperands(const Dict& dict, std::int32_t op, std::int32_t& first, std::int32_t& second) {
    for (const auto& e : dict)
        if (e.Operator == op && e.Operands.size() >= 2) {
            first = AlsInt(e.Operands[0]);
            second = AlsInt(e.Operands[1]);
            return true;
        }
    first = second = 0;
    return false;
}

// Counts an entry even when it has no operands, unlike the two lookups above.
bool GlyphBoundsReader::HasOperator(const Dict& dict, std::int32_t op) {
    for (const auto& e : dict)
        if (e.Operator == op) return true;
    return false;
}

// The bias is added to a subroutine operand so that short negative numbers are useful too. With up
// to 1239 subroutines, operand -107 calls entry 0 and operand 0 calls entry 107. It must be
// computed from the size of the very list it is used with.
std::int32_t GlyphBoundsReader::Bias(std::size_t count) { return count < 1240 ? 107 : count < 33900 ? 1131 : 32768; }

std::int32_t GlyphBoundsReader::StandardEncodingSid(std::int32_t code) {
    return code >= 0 && code < 256 ? CffStandardEncoding[static_cast<std::size_t>(code)] : 0;
}

// Builds character code to glyph in two steps, code to SID and SID to glyph. A 0 in the map means
// that the font has no glyph for the code. No map at all is returned when the charset offset is 1,
// 2, negative or beyond the table, or when a custom charset meets a font without glyphs.
std::optional<std::array<std::int32_t, 256>> GlyphBoundsReader::StandardGids(std::span<const std::uint8_t> b,
                                                                            const Dict& top, std::int32_t glyphCount) {
    const std::int32_t charset = SingleOperand(top, 15, 0);
    std::vector<std::int32_t> sids;
    // Charset 0 is predefined and numbers its glyphs by SID, so glyph 34 has SID 34 and nothing
    // needs to be read from the table.
    if (charset == 0) {
        sids.resize(static_cast<std::size_t>(std::max(glyphCount, 0)));
        for (std::int32_t g = 0; g < glyphCount; ++g) sids[static_cast<std::size_t>(g)] = g;
    } else {
        if (charset >= static_cast<std::int64_t>(b.size()) || charset < 3 || glyphCount < 1) return std::nullopt;
        sids.assign(static_cast<std::size_t>(glyphCount), 0);
        CffOpenTypeWrapper::ReadCharset(b, charset, sids);
    }
    std::vector<std::int32_t> sidZuGlyph;
    // Running downwards lets the lowest glyph win when several share a SID, because it is written
    // last. Glyph 0 is left out, as 0 stands for "no glyph" in both tables.
    for (std::int32_t g = glyphCount - 1; g >= 1; --g) {
        const std::int32_t sid = sids[static_cast<std::size_t>(g)];
        if (sid < 0 || sid > 0xFFFF) continue;
        if (sidZuGlyph.size() <= static_cast<std::size_t>(sid)) sidZuGlyph.resize(static_cast<std::size_t>(sid) + 1, 0);
        sidZuGlyph[static_cast<std::size_t>(sid)] = g;
    }
    std::array<std::int32_t, 256> map{};
    for (int code = 0; code < 256; ++code) {
        const std::int32_t sid = StandardEncodingSid(code);
        if (sid != 0 && static_cast<std::size_t>(sid) < sidZuGlyph.size()) map[static_cast<std::size_t>(code)] = sidZuGlyph[static_cast<std::size_t>(sid)];
    }
    return map;
}

// Follows the owner's Private entry (operator 18: size, then offset) to its Subrs entry (operator
// 19). A missing or out-of-range Private DICT gives an empty list, but damaged bytes inside it or
// in the INDEX raise.
GlyphBoundsReader::Index GlyphBoundsReader::LocalSubrs(std::span<const std::uint8_t> table, const Dict& owner) {
    std::int32_t size = 0, offset = 0;
    if (!TryTwoOperands(owner, 18, size, offset)) return {};
    if (size <= 0 || offset <= 0 || std::int64_t{offset} + size > static_cast<std::int64_t>(table.size())) return {};
    const Dict priv = ParseDict(table.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(size)));
    const std::int32_t subrs = SingleOperand(priv, 19, -1);
    if (subrs < 0) return {};
    // The Subrs offset counts from the start of the Private DICT, not of the table: a Private DICT
    // at 2000 with Subrs 120 has its INDEX at 2120.
    return ReadIndex(table, std::int64_t{offset} + subrs).first;
}

GlyphBoundsReader GlyphBoundsReader::CreateCff(TrueTypeFont::Zeiger font) {
    auto it = font->Tables.find("CFF ");
    if (it == font->Tables.end() || it->second.Offset < 0 || it->second.Length <= 0 ||
        std::int64_t{it->second.Offset} + it->second.Length > static_cast<std::int64_t>(font->Data.size()))
        throw UngueltigeDaten("CFF: Tabelle fehlt.");
    const auto quelle = font->Data.subspan(static_cast<std::size_t>(it->second.Offset), static_cast<std::size_t>(it->second.Length));
    // The reader shares ownership of this copy. The span b stays valid when the shared_ptr is
    // moved further down, because the vector itself does not move.
    auto table = std::make_shared<const std::vector<std::uint8_t>>(quelle.begin(), quelle.end());
    const std::span<const std::uint8_t> b(*table);
    if (b.size() < 4) throw UngueltigeDaten("CFF: zu kurz.");
    const std::int64_t hdrSize = b[2];
    if (hdrSize < 4 || hdrSize > static_cast<std::int64_t>(b.size())) throw UngueltigeDaten("CFF: ungueltige hdrSize.");
    // The name and string indexes are walked for their end positions; without p1 and p3 the Top
    // DICT and the global subroutines could not be found.
    auto [namen, p1] = ReadIndex(b, hdrSize);
    auto [tops, p2] = ReadIndex(b, p1);
    if (tops.empty()) throw UngueltigeDaten("CFF: leerer Top-DICT-INDEX.");
    auto [strings, p3] = ReadIndex(b, p2);
    auto globals = ReadIndex(b, p3).first;
    const Dict top = ParseDict(b.subspan(static_cast<std::size_t>(tops[0].first), static_cast<std::size_t>(tops[0].second)));
    const std::int32_t cs = SingleOperand(top, 17, -1);
    if (cs < 0) throw UngueltigeDaten("CFF: kein CharStrings-Operator.");
    auto charStrings = ReadIndex(b, cs).first;
    // Operator 1230 marks a CID-keyed font. The check comes before the Private DICT is looked up,
    // since such fonts reach their Private DICTs through the Font DICTs.
    if (HasOperator(top, 1230)) return CreateCid(std::move(font), std::move(table), top, std::move(charStrings), std::move(globals));

    GlyphBoundsReader r;
    r.font_ = std::move(font);
    r.cff_ = true;
    r.localSubrs_ = LocalSubrs(b, top);
    r.globalBias_ = Bias(globals.size());
    r.localBias_ = Bias(r.localSubrs_.size());
    // Needs the number of charstrings, so it has to run before charStrings is moved into the
    // reader.
    r.standardGids_ = StandardGids(b, top, static_cast<std::int32_t>(charStrings.size()));
    r.charStrings_ = std::move(charStrings);
    r.globalSubrs_ = std::move(globals);
    r.table_ = std::move(table);
    return r;
}

// Prepares one local subroutine list and bias per Font DICT plus one Font DICT number per glyph.
// standardGids_ stays unset here, which makes Seac return without drawing for these fonts.
GlyphBoundsReader GlyphBoundsReader::CreateCid(TrueTypeFont::Zeiger font, std::shared_ptr<const std::vector<std::uint8_t>> table,
                                               const Dict& top, Index charStrings, Index globals) {
    const std::span<const std::uint8_t> b(*table);
    const std::int32_t fdArray = SingleOperand(top, 1236, -1);
    const std::int32_t fdSelect = SingleOperand(top, 1237, -1);
    if (fdArray <= 0 || fdSelect <= 0) throw UngueltigeDaten("CFF: CID-keyed ohne FDArray oder FDSelect.");
    const Index fds = ReadIndex(b, fdArray).first;
    // A glyph's Font DICT number is kept in one byte, so more than 256 entries could not be
    // addressed.
    if (fds.empty() || fds.size() > 256) throw UngueltigeDaten("CFF: FDArray leer oder zu gross.");
    GlyphBoundsReader r;
    for (const auto& [off, len] : fds) {
        Index lokal;
        try {
            lokal = LocalSubrs(b, ParseDict(b.subspan(static_cast<std::size_t>(off), static_cast<std::size_t>(len))));
        } catch (const UngueltigeDaten&) {
            // A Font DICT whose Private DICT cannot be read has no local subroutines.
        }
        // Both lists grow on every pass, also after a caught error, so that their positions keep
        // matching the numbers in fdSelect_.
        r.fdBias_.push_back(Bias(lokal.size()));
        r.fdLocalSubrs_.push_back(std::move(lokal));
    }
    const std::size_t glyphs = charStrings.size();
    // Glyphs that no range covers stay with Font DICT 0.
    r.fdSelect_.assign(glyphs, 0);
    const std::int64_t format = Gross(b, fdSelect, 1);
    if (format == 0) {
        Require(b, std::int64_t{fdSelect} + 1, static_cast<std::int64_t>(glyphs));
        std::memcpy(r.fdSelect_.data(), b.data() + fdSelect + 1, glyphs);
    } else if (format == 3) {
        Require(b, fdSelect, 3);
        const std::int64_t ranges = Gross(b, std::int64_t{fdSelect} + 1, 2);
        const std::int64_t p = std::int64_t{fdSelect} + 3;
        // Each range takes three bytes, and two more at the end hold the glyph number that closes
        // the last range.
        Require(b, p, ranges * 3 + 2);
        for (std::int64_t i = 0; i < ranges; ++i) {
            const std::int64_t first = Gross(b, p + 3 * i, 2);
            const std::uint8_t fd = b[static_cast<std::size_t>(p + 3 * i + 2)];
            // A range ends where the next one begins, so this reads the following entry's first
            // glyph or the closing number. Ranges starting at 0 and 50 with closing number 120
            // cover glyphs 0 to 49 and 50 to 119. The minimum stops writes past fdSelect_ when the
            // font has fewer glyphs.
            const std::int64_t ende = std::min<std::int64_t>(Gross(b, p + 3 * i + 3, 2), static_cast<std::int64_t>(glyphs));
            for (std::int64_t g = first; g < ende; ++g) r.fdSelect_[static_cast<std::size_t>(g)] = fd;
        }
    } else {
        throw UngueltigeDaten("CFF: FDSelect-Format nicht unterstuetzt.");
    }
    r.font_ = std::move(font);
    r.cff_ = true;
    r.cid_ = true;
    r.globalBias_ = Bias(globals.size());
    // localSubrs_ is empty in this mode, and 107 is the bias for an empty list.
    r.localBias_ = 107;
    r.charStrings_ = std::move(charStrings);
    r.globalSubrs_ = std::move(globals);
    r.table_ = std::move(table);
    return r;
}

}  // namespace orvane::schriften
