/*
 * Opens the box structure of a HEIF file and answers questions about its items: type, properties,
 * references and the place of their data. The constructor reads the children of the meta box, the
 * primary item and the tables for types and properties; references and locations are walked anew
 * on each request. Boxes hold offsets into `bytes_`, which is a view, so the file's bytes must
 * outlive this object and the slices it returns. Damaged data raises `UngueltigeDaten` unless a
 * method catches it and gives a neutral value.
 */
#include "bilder/heif/HeifDatei.h"

#include <limits>

#include "bilder/heif/HeifDecoder.h"
#include "plattform/BigEndianLeser.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::heif {

using plattform::BigEndianLeser;
using plattform::ByteSicht;
using plattform::UngueltigeDaten;

namespace {

constexpr const char* Abgeschnitten = "HEIF-Box abgeschnitten.";
// Box offsets are 32-bit signed, so positions and lengths are held to this limit.
constexpr std::int64_t Max32 = std::numeric_limits<std::int32_t>::max();

std::string Vierzeichen(std::span<const std::uint8_t> b) {
    std::string s;
    for (std::uint8_t c : b) s.push_back(c > 127 ? '?' : static_cast<char>(c));
    return s;
}

// The pointer leads into the given vector and is valid as long as that vector is unchanged.
const Box* Erstes(const std::vector<Box>& boxen, std::string_view type) {
    for (const Box& b : boxen)
        if (b.Type == type) return &b;
    return nullptr;
}

// One item entry of an iloc box as far as the readers need it.
struct IlocEintrag {
    std::int32_t Id = 0;
    int Method = 0;
    std::uint64_t Base = 0;
    // Separates an entry without extents from one whose first extent has offset and length 0.
    bool HatExtent = false;
    std::uint64_t ErsterOffset = 0;
    std::uint64_t ErsteLaenge = 0;
    std::uint32_t Summe = 0;  // all extent lengths, wrapping
};

// Walks the entries of an iloc box (ISO/IEC 14496-12, 8.11.3) until f returns false.
template <typename F>
void JederIlocEintrag(ByteSicht inhalt, F&& f) {
    const BigEndianLeser l(inhalt, Abgeschnitten);
    const int version = l.U8(0);
    // Field widths in bytes, two per byte: 0x44 at byte 4 means 4-byte offsets and 4-byte lengths.
    const int offsetSize = l.U8(4) >> 4, lengthSize = l.U8(4) & 15;
    const int baseSize = l.U8(5) >> 4, indexSize = version >= 1 ? l.U8(5) & 15 : 0;
    std::int64_t p = 6;
    // From version 2 on, the item count and the item IDs take 4 bytes instead of 2.
    const bool breit = version >= 2;
    const std::uint32_t anzahl = breit ? l.U32(p) : l.U16(p);
    p += breit ? 4 : 2;
    for (std::uint32_t i = 0; i < anzahl; ++i) {
        IlocEintrag e;
        e.Id = breit ? l.S32(p) : l.U16(p);
        p += breit ? 4 : 2;
        if (version >= 1) {
            e.Method = l.U16(p) & 15;
            p += 2;
        }
        l.Pruefe(p, 2);  // data reference index
        p += 2;
        // The walk relies on `ReadSizedValue` to move `p` past the field; the fixed-width reads
        // around it add their width by hand.
        e.Base = HeifDecoder::ReadSizedValue(inhalt, p, baseSize);
        const int extents = l.U16(p);
        p += 2;
        // Extents of zero-sized fields take no bytes and add nothing; skipping them keeps the
        // walk bounded by the box size.
        const int proExtent = indexSize + offsetSize + lengthSize;
        // The first round runs even when all widths are 0, so that `HatExtent` is set; further
        // rounds would change nothing.
        for (int k = 0; k < extents && (proExtent > 0 || k == 0); ++k) {
            p += indexSize;
            const std::uint64_t offset = HeifDecoder::ReadSizedValue(inhalt, p, offsetSize);
            const std::uint64_t laenge = HeifDecoder::ReadSizedValue(inhalt, p, lengthSize);
            l.Pruefe(0, p);  // the skipped index bytes lie inside the box too
            if (k == 0) {
                e.HatExtent = true;
                e.ErsterOffset = offset;
                e.ErsteLaenge = laenge;
            }
            e.Summe += static_cast<std::uint32_t>(laenge);
        }
        if (!f(e)) return;
    }
}

}  // namespace

// The order matters: `meta_` must be filled before `FirstChild` can find the pitm box, and the two
// table readers at the end look up their boxes there too. A file without ftyp, meta or pitm is
// refused, while missing type or property tables are accepted.
HeifDatei::HeifDatei(ByteSicht bytes) : bytes_(bytes) {
    // Bytes past 2^31 - 1 are left out of the search, because a `Box` could not hold their
    // offsets.
    const std::int64_t ende = std::min<std::int64_t>(static_cast<std::int64_t>(bytes.size()), Max32);
    const std::vector<Box> oben = HeifDecoder::ReadBoxes(bytes, 0, ende);
    if (!Erstes(oben, "ftyp")) throw UngueltigeDaten("Kein HEIF (ftyp-Box fehlt).");
    const Box* meta = Erstes(oben, "meta");
    if (!meta) throw UngueltigeDaten("HEIF ohne meta-Box.");
    // The meta box begins with 4 bytes of version and flags; its child boxes start behind them.
    meta_ = HeifDecoder::ReadBoxes(bytes, std::int64_t{meta->ContentStart} + 4, meta->End);

    const Box* pitm = FirstChild("pitm");
    if (!pitm) throw UngueltigeDaten("HEIF ohne pitm-Box (kein primaeres Item benannt).");
    const ByteSicht p = Content(*pitm);
    if (p.size() < 4) throw UngueltigeDaten("HEIF pitm-Box abgeschnitten.");
    const BigEndianLeser l(p, Abgeschnitten);
    // Version 0 stores the item ID in 2 bytes, later versions in 4.
    primaryItemId_ = l.U8(0) == 0 ? l.U16(4) : l.S32(4);

    ReadItemTypes();
    ReadItemProperties();
}

const Box* HeifDatei::FirstChild(std::string_view type) const { return Erstes(meta_, type); }

// Does not check anything itself: the box must come from this file and end no earlier than its
// content starts.
ByteSicht HeifDatei::Content(const Box& box) const {
    return bytes_.subspan(static_cast<std::size_t>(box.ContentStart),
                          static_cast<std::size_t>(box.End - box.ContentStart));
}

std::string HeifDatei::ItemType(std::int32_t item) const {
    const auto it = itemTypes_.find(item);
    return it == itemTypes_.end() ? std::string() : it->second;
}

void HeifDatei::ReadItemTypes() {
    const Box* iinf = FirstChild("iinf");
    if (!iinf) return;
    const BigEndianLeser l(Content(*iinf), Abgeschnitten);
    // Version and flags take 4 bytes and the entry count 2 or 4. The count is not used, since the
    // entries are read as boxes up to the end of iinf.
    const std::int64_t kopf = l.U8(0) == 0 ? 6 : 8;
    l.Pruefe(0, kopf);
    for (const Box& infe : HeifDecoder::ReadBoxes(bytes_, iinf->ContentStart + kopf, iinf->End)) {
        if (infe.Type != "infe") continue;
        const BigEndianLeser e(Content(infe), Abgeschnitten);
        const int version = e.U8(0);
        // Entries before version 2 carry no four-character item type, so such items stay without
        // one.
        if (version < 2) continue;
        const std::int64_t nachId = version == 2 ? 6 : 8;
        const std::int32_t id = version == 2 ? e.U16(4) : e.S32(4);
        // The 2 bytes skipped behind the ID are the protection index. In version 2 the type is
        // therefore at byte 8, in version 3 at byte 10. A repeated ID takes the type of its last
        // entry.
        itemTypes_[id] = Vierzeichen(e.Bytes(nachId + 2, 4));
    }
}

void HeifDatei::ReadItemProperties() {
    const Box* iprp = FirstChild("iprp");
    if (!iprp) return;
    const std::vector<Box> kinder = HeifDecoder::ReadBoxes(bytes_, iprp->ContentStart, iprp->End);
    // The order of this list must stay as in the file, because the associations refer to
    // properties by their position, counted from 1.
    if (const Box* ipco = Erstes(kinder, "ipco")) properties_ = HeifDecoder::ReadBoxes(bytes_, ipco->ContentStart, ipco->End);
    const Box* ipma = Erstes(kinder, "ipma");
    if (!ipma) return;
    const BigEndianLeser l(Content(*ipma), Abgeschnitten);
    const bool breiteIds = l.U8(0) != 0;
    // The lowest flag bit; the version occupies the top byte of the same word and does not disturb
    // it.
    const bool breiteIndizes = (l.U32(0) & 1) != 0;
    const std::uint32_t anzahl = l.U32(4);
    std::int64_t p = 8;
    for (std::uint32_t i = 0; i < anzahl; ++i) {
        const std::int32_t id = breiteIds ? l.S32(p) : l.U16(p);
        p += breiteIds ? 4 : 2;
        const int n = l.U8(p++);
        std::vector<std::int32_t> indizes;
        indizes.reserve(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) {
            // The top bit marks a property as essential and is masked off: 0x83 refers to property
            // 3.
            indizes.push_back(breiteIndizes ? (l.U16(p) & 0x7FFF) : (l.U8(p) & 0x7F));
            p += breiteIndizes ? 2 : 1;
        }
        // A later entry for the same item replaces the earlier list instead of extending it.
        associations_[id] = std::move(indizes);
    }
}

std::optional<Box> HeifDatei::FindProperty(std::int32_t item, std::string_view type) const {
    // An empty box counts as not found. As the first box of the type decides, the search does not
    // go on to another one.
    const auto gefunden = [](const Box& b) { return b.End > b.ContentStart ? std::optional<Box>(b) : std::nullopt; };
    if (const auto it = associations_.find(item); it != associations_.end()) {
        for (const std::int32_t index : it->second) {
            // Index 0 means "no property", and indices past the list are skipped; the rest of the
            // associations still count.
            if (index <= 0 || static_cast<std::size_t>(index) > properties_.size()) continue;
            const Box& b = properties_[static_cast<std::size_t>(index) - 1];
            if (b.Type == type) return gefunden(b);
        }
    }
    // Without a match among the item's own associations, the first property of this type in the
    // file is taken, whichever item it belongs to.
    if (const Box* b = Erstes(properties_, type)) return gefunden(*b);
    return std::nullopt;
}

std::pair<std::int32_t, std::int32_t> HeifDatei::ReadIspe(std::int32_t item) const {
    const auto ispe = FindProperty(item, "ispe");
    if (!ispe) throw UngueltigeDaten("HEIF: keine ispe-Eigenschaft fuer das primaere Item.");
    const ByteSicht c = Content(*ispe);
    if (c.size() < 12) throw UngueltigeDaten(Abgeschnitten);
    const BigEndianLeser l(c, Abgeschnitten);
    // Width and height follow the 4 bytes of version and flags.
    return {l.S32(4), l.S32(8)};
}

// For callers that can go on without a size: a missing or truncated ispe box gives 0 by 0 instead
// of an exception.
std::pair<std::int32_t, std::int32_t> HeifDatei::IspeOderNull(std::int32_t item) const {
    try {
        return ReadIspe(item);
    } catch (const UngueltigeDaten&) {
        return {0, 0};
    }
}

// Looks at the item's own associations alone, without the file-wide fallback of `FindProperty`, so
// another item's auxiliary type is not reported for this one.
std::string HeifDatei::ReadAuxiliaryUrn(std::int32_t item) const {
    const auto it = associations_.find(item);
    if (it == associations_.end()) return {};
    for (const std::int32_t index : it->second) {
        if (index <= 0 || static_cast<std::size_t>(index) > properties_.size()) continue;
        const Box& b = properties_[static_cast<std::size_t>(index) - 1];
        if (b.Type != "auxC") continue;
        const ByteSicht c = Content(b);
        std::string urn;
        // The text starts behind version and flags and ends at the first zero byte, or at the end
        // of the box if there is none.
        for (std::size_t i = 4; i < c.size() && c[i] != 0; ++i) urn.push_back(c[i] > 127 ? '?' : static_cast<char>(c[i]));
        return urn;
    }
    return {};
}

namespace {

// Calls f(type, from, to) for every reference of an iref box (ISO/IEC 14496-12, 8.11.12).
template <typename F>
void JedeReferenz(const HeifDatei& datei, const Box& iref, F&& f) {
    const ByteSicht inhalt = datei.Content(iref);
    if (inhalt.size() < 4) return;
    const bool breit = inhalt[0] != 0;
    const int idGroesse = breit ? 4 : 2;
    for (const Box& ref : HeifDecoder::ReadBoxes(datei.Bytes(), std::int64_t{iref.ContentStart} + 4, iref.End)) {
        const BigEndianLeser l(datei.Content(ref), Abgeschnitten);
        // A reference too small for its source ID and count is passed over, and the others are
        // still read.
        if (!l.Passt(0, idGroesse + 2)) continue;
        const std::int32_t von = breit ? l.S32(0) : l.U16(0);
        const int anzahl = l.U16(idGroesse);
        std::int64_t p = idGroesse + 2;
        // A count larger than the box ends the loop at the last complete ID instead of throwing.
        for (int k = 0; k < anzahl && l.Passt(p, idGroesse); ++k, p += idGroesse)
            f(ref.Type, von, breit ? l.S32(p) : std::int32_t{l.U16(p)});
    }
}

}  // namespace

// Follows "dimg" references from the derived item to its sources and keeps their file order, which
// decides for a grid where each tile goes.
std::vector<std::int32_t> HeifDatei::ReadDerivedFrom(std::int32_t item) const {
    std::vector<std::int32_t> ziele;
    if (const Box* iref = FirstChild("iref"))
        JedeReferenz(*this, *iref, [&](const std::string& typ, std::int32_t von, std::int32_t zu) {
            if (typ == "dimg" && von == item) ziele.push_back(zu);
        });
    return ziele;
}

// The opposite direction: finds the items that point to `item`. For "thmb" and a main image these
// are its thumbnails.
std::vector<std::int32_t> HeifDatei::ReadReferencesTo(std::string_view type, std::int32_t item) const {
    std::vector<std::int32_t> quellen;
    if (const Box* iref = FirstChild("iref"))
        JedeReferenz(*this, *iref, [&](const std::string& typ, std::int32_t von, std::int32_t zu) {
            if (typ == type && zu == item) quellen.push_back(von);
        });
    return quellen;
}

// Gives the first extent of the item's first entry. No value means that the item is not listed,
// its data is not addressed by file offset, or the numbers pass the 32-bit limit. An entry without
// extents gives a default `HeifExtent` instead.
std::optional<HeifExtent> HeifDatei::ReadItemExtent(const Box& iloc, std::int32_t item) const {
    std::optional<HeifExtent> ergebnis;
    JederIlocEintrag(Content(iloc), [&](const IlocEintrag& e) {
        if (e.Id != item) return true;
        // Only method 0 counts from the start of the file; the offsets of other methods have a
        // different origin and would point to the wrong bytes.
        if (e.Method != 0) return false;
        if (!e.HatExtent) {
            ergebnis = HeifExtent{};
            return false;
        }
        // Checked before adding, so that no wrap-around can bring a huge offset back in range.
        if (e.Base > static_cast<std::uint64_t>(Max32) || e.ErsterOffset > static_cast<std::uint64_t>(Max32) ||
            e.Base + e.ErsterOffset > static_cast<std::uint64_t>(Max32))
            return false;
        const auto laenge = static_cast<std::int64_t>(e.ErsteLaenge);
        if (laenge > Max32) return false;
        // The entry's base and the extent's offset add up: 4096 and 100 give file position 4196.
        ergebnis = HeifExtent{static_cast<std::int64_t>(e.Base + e.ErsterOffset), laenge};
        return false;
    });
    return ergebnis;
}

std::optional<HeifExtent> HeifDatei::FirstIlocExtent(std::int32_t item) const {
    const Box* iloc = FirstChild("iloc");
    return iloc ? ReadItemExtent(*iloc, item) : std::nullopt;
}

// Reports the method even where `ReadItemExtent` gives no extent because of it, so a caller can
// tell that case from an unlisted item.
std::optional<int> HeifDatei::FirstIlocMethod(std::int32_t item) const {
    const Box* iloc = FirstChild("iloc");
    if (!iloc) return std::nullopt;
    std::optional<int> methode;
    JederIlocEintrag(Content(*iloc), [&](const IlocEintrag& e) {
        if (e.Id != item) return true;
        methode = e.Method;
        return false;
    });
    return methode;
}

// Goes through the iloc boxes in file order and moves on when one gives no extent for the item,
// whereas `FirstIlocExtent` stops at the first box.
std::optional<HeifExtent> HeifDatei::HoldingIlocExtent(std::int32_t item) const {
    for (const Box& b : meta_)
        if (b.Type == "iloc")
            if (auto e = ReadItemExtent(b, item)) return e;
    return std::nullopt;
}

// Adds up all extents of the item, not just the first. 0 stands for a missing iloc box, an
// unlisted item or damaged data alike.
std::int32_t HeifDatei::TryGetBitstreamLength(std::int32_t item) const {
    const Box* iloc = FirstChild("iloc");
    if (!iloc) return 0;
    std::uint32_t summe = 0;
    try {
        JederIlocEintrag(Content(*iloc), [&](const IlocEintrag& e) {
            if (e.Id == item) summe = e.Summe;  // a later entry replaces an earlier one
            // Walks to the end even after a match, so damage in a later entry also leads to 0.
            return true;
        });
    } catch (const UngueltigeDaten&) {
        return 0;
    }
    return static_cast<std::int32_t>(summe);
}

std::optional<ByteSicht> HeifDatei::Slice(const HeifExtent& extent) const {
    const BigEndianLeser l(bytes_, Abgeschnitten);
    // Tested beforehand, so an extent beyond the file gives no value rather than an exception.
    if (!l.Passt(extent.Offset, extent.Length)) return std::nullopt;
    return l.Bytes(extent.Offset, extent.Length);
}

}  // namespace orvane::bilder::heif
