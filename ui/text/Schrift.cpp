/*
 * Turns a parsed font into a face that can be matched, drawn and shaped. Construction derives the
 * attributes from the font's tables and then lets the axis values override them. Outlines and
 * shaping results are computed on first request, outlines into one atomic slot per glyph and
 * shaped texts into the shaping cache, so several threads can share a face. Errors in the font
 * data while reading outlines, advances or layout lead to a substitute instead of reaching the
 * caller.
 */
#include "ui/text/Schrift.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "plattform/BigEndianLeser.h"
#include "plattform/Fehler.h"
#include "ui/grafik/Argumente.h"
#include "ui/text/Schriftfehler.h"
#include "ui/text/UmrissSammler.h"
#include "ui/text/satz/GeneralCategoryTable.h"
#include "ui/text/satz/TextShaper.h"

namespace orvane::ui {

namespace {

const std::shared_ptr<PathGeometry>& LeereGeometrie() {
    static const std::shared_ptr<PathGeometry> leer = PathBuilder().Build(FillRule::Nonzero);
    return leer;
}

// Shared by the faces without axis values, so `achswerte_` is never null and can be dereferenced
// unchecked.
const std::shared_ptr<const Schrift::Achsenwerte>& LeereAchsen() {
    static const auto leer = std::make_shared<const Schrift::Achsenwerte>();
    return leer;
}

// Reads big-endian and does not check the range; callers test the table's size first.
std::int32_t U16(std::span<const std::uint8_t> t, std::size_t at) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(t[at]) << 8) | t[at + 1]);
}

// Values 1 to 9 are taken as hundreds, so 7 becomes 700; 0, values above 1000 and a table too
// short to hold the field give 400.
std::int32_t GewichtAus(std::span<const std::uint8_t> os2) {
    if (os2.size() < 6) return 400;
    const auto w = U16(os2, 4);
    if (w >= 1 && w <= 9) return w * 100;
    if (w == 0 || w > 1000) return 400;
    return w;
}

std::int32_t BreiteAus(std::span<const std::uint8_t> os2) {
    if (os2.size() < 8) return 5;
    const auto w = U16(os2, 6);
    return w >= 1 && w <= 9 ? w : 5;
}

bool KursivAus(const schriften::TrueTypeFont& font) {
    const auto os2 = Schrift::Tabelle(font, "OS/2");
    // The style bits of "OS/2" decide when the table is long enough; "head" is asked only
    // otherwise.
    if (os2.size() >= 64) return (U16(os2, 62) & 0x0201) != 0;
    const auto head = Schrift::Tabelle(font, "head");
    return head.size() >= 46 && (U16(head, 44) & 0x0002) != 0;
}

}  // namespace

// `Font` is declared before the other members and so initialised first. The later initialisers
// must read the member, because the parameter has been moved from by then.
Schrift::Schrift(schriften::TrueTypeFont::Zeiger font, Zeiger basis, std::optional<Achsenwerte> achswerte,
                 std::shared_ptr<const void> halter)
    : Font(font ? std::move(font) : (FehltArgument("font"), nullptr)),
      Familie(Font->FamilyName().value_or("")),
      Stil(Font->SubfamilyName().value_or("")),
      Basis(std::move(basis)),
      achswerte_(achswerte ? std::make_shared<const Achsenwerte>(std::move(*achswerte)) : LeereAchsen()),
      halter_(std::move(halter)),
      leser_(schriften::GlyphBoundsReader::Create(Font)) {
    const double upm = Font->UnitsPerEm > 0 ? Font->UnitsPerEm : 1000;
    Aufstieg = Font->Ascender / upm;
    Abstieg = Font->Descender / upm;
    const auto hhea = Tabelle(*Font, "hhea");
    if (hhea.size() >= 10) {
        // The line gap is signed; a negative one counts as 0 so that lines are not pulled
        // together.
        const auto luecke = static_cast<std::int16_t>(U16(hhea, 8));
        Zeilenluecke = luecke > 0 ? luecke / upm : 0;
    }
    const auto os2 = Tabelle(*Font, "OS/2");
    Gewicht = GewichtAus(os2);
    Breitenklasse = BreiteAus(os2);
    Kursiv = KursivAus(*Font);
    // Must follow the table values, which these replace. The finite check guards the cast to an
    // integer, and the clamp keeps the weight within 1 to 1000. The italic and slant axes can only
    // switch `Kursiv` on, never off.
    const auto& achsen = *achswerte_;
    if (auto it = achsen.find("wght"); it != achsen.end() && std::isfinite(it->second))
        Gewicht = static_cast<std::int32_t>(std::clamp(std::nearbyint(it->second), 1.0, 1000.0));
    if (auto it = achsen.find("wdth"); it != achsen.end()) Breitenklasse = BreiteAusProzent(it->second);
    if (auto it = achsen.find("ital"); it != achsen.end() && it->second >= 0.5) Kursiv = true;
    if (auto it = achsen.find("slnt"); it != achsen.end() && it->second < 0) Kursiv = true;
}

bool Schrift::IstSammlung(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "ttcf", 4) == 0;
}

std::int32_t Schrift::AnzahlInSammlung(std::span<const std::uint8_t> bytes) {
    if (!IstSammlung(bytes)) return 1;
    if (bytes.size() < 12) throw plattform::UngueltigeDaten("Der Kopf der Schriftsammlung ist abgeschnitten.");
    const std::uint32_t n = (static_cast<std::uint32_t>(bytes[8]) << 24) | (static_cast<std::uint32_t>(bytes[9]) << 16) |
                            (static_cast<std::uint32_t>(bytes[10]) << 8) | bytes[11];
    // The sum is formed in 64 bits. Two faces, for instance, need 12 + 4 * 2 = 20 bytes for the
    // header and its offsets.
    if (n < 1 || n > 256 || 12 + 4 * static_cast<std::uint64_t>(n) > bytes.size())
        throw plattform::UngueltigeDaten("Die Schriftsammlung nennt eine ungültige Zahl von Schriften.");
    return static_cast<std::int32_t>(n);
}

Schrift::Zeiger Schrift::Laden(std::span<const std::uint8_t> bytes, std::int32_t index, std::shared_ptr<const void> halter) {
    if (IstSammlung(bytes)) {
        if (index < 0 || index >= AnzahlInSammlung(bytes))
            throw plattform::UngueltigeDaten("Die Sammlung enthält keine Schrift Nummer " + std::to_string(index) + ".");
        return std::make_shared<Schrift>(schriften::TrueTypeFont::ParseCollectionMember(bytes, index), nullptr,
                                         std::nullopt, std::move(halter));
    }
    // A plain font file counts as a collection of one, so 0 is the only valid index.
    if (index != 0)
        throw plattform::UngueltigeDaten("Die Datei ist keine Sammlung; Schrift Nummer " + std::to_string(index) +
                                         " gibt es nicht.");
    return std::make_shared<Schrift>(schriften::TrueTypeFont::Parse(bytes), nullptr, std::nullopt, std::move(halter));
}

std::span<const std::uint8_t> Schrift::Tabelle(const schriften::TrueTypeFont& font, const std::string& tag) {
    const auto it = font.Tables.find(tag);
    if (it == font.Tables.end() || it->second.Length <= 0 || it->second.Offset < 0) return {};
    // Widened before adding, so a large offset plus length cannot wrap around and pass the bounds
    // check.
    const auto ende = static_cast<std::uint64_t>(it->second.Offset) + static_cast<std::uint64_t>(it->second.Length);
    if (ende > font.Data.size()) return {};
    return font.Data.subspan(static_cast<std::size_t>(it->second.Offset), static_cast<std::size_t>(it->second.Length));
}

bool Schrift::KannZeichnen(std::int32_t codepoint) {
    const auto gefunden = Font->Cmap.Finde(codepoint);
    if (!gefunden || *gefunden <= 0 || *gefunden >= Font->GlyphCount) return false;
    // Surrogates and values outside Unicode skip the category lookup. Spaces, controls and format
    // characters count as drawable once mapped, since having no outline is normal for them.
    if (codepoint >= 0 && codepoint <= 0x10FFFF && (codepoint < 0xD800 || codepoint > 0xDFFF)) {
        switch (GeneralCategoryTable::Of(codepoint)) {
            case GeneralCategory::Zs:
            case GeneralCategory::Zl:
            case GeneralCategory::Zp:
            case GeneralCategory::Cc:
            case GeneralCategory::Cf:
                return true;
            default:
                break;
        }
    }
    const auto glyph = static_cast<std::uint32_t>(*gefunden);
    std::shared_ptr<PathGeometry> umriss;
    // From here on a glyph must show something: an outline, colour layers or a bitmap.
    if (TryGetGlyphOutline(glyph, umriss)) return true;
    if (Farbart() > 0 && !FarbebenenVon(glyph)->empty()) return true;
    return HatFarbbild(glyph);
}

bool Schrift::TryGetGlyphOutline(std::uint32_t glyph, std::shared_ptr<PathGeometry>& outline) {
    // Set before any check, so the caller holds a valid empty geometry even when the result is
    // false.
    outline = LeereGeometrie();
    if (Font->GlyphCount <= 0 || glyph >= static_cast<std::uint32_t>(Font->GlyphCount)) return false;
    std::call_once(tabelleAngelegt_, [this] {
        umrisse_ = std::make_unique<std::atomic<std::shared_ptr<PathGeometry>>[]>(static_cast<std::size_t>(Font->GlyphCount));
    });
    // A null slot means not read yet, while the shared empty geometry means read and found empty.
    // That way a glyph without an outline is not read again.
    auto& slot = umrisse_[glyph];
    auto wert = slot.load();
    if (!wert) {
        auto neu = LeseUmriss(static_cast<std::int32_t>(glyph));
        std::shared_ptr<PathGeometry> erwartet;
        // Of two threads reading the same glyph the first to store wins, and the other takes over
        // its object, so all callers get the same geometry.
        wert = slot.compare_exchange_strong(erwartet, neu) ? neu : erwartet;
    }
    if (wert == LeereGeometrie()) return false;
    outline = wert;
    return true;
}

std::shared_ptr<PathGeometry> Schrift::LeseUmriss(std::int32_t glyph) {
    UmrissSammler sammler;
    bool gelesen = false;
    {
        // The one reader is shared by all threads, so only one outline is read at a time. An error
        // leaves `gelesen` false, and whatever was collected up to then is discarded.
        std::lock_guard lock(umrissSperre_);
        FaengtSchriftfehler([&] { gelesen = leser_.TryGetOutline(glyph, sammler); });
    }
    if (gelesen && sammler.HatInhalt()) return sammler.Baue();
    return glyph == 0 ? NotdefKasten() : LeereGeometrie();
}

std::shared_ptr<PathGeometry> Schrift::NotdefKasten() const {
    const double u = Font->UnitsPerEm > 0 ? Font->UnitsPerEm : 1000;
    double w = 0;
    FaengtSchriftfehler([&] { w = Font->AdvanceWidth(0); });
    // With 1000 units per em and an advance of 600, c is 50, h is 700 and r is 550. The outer box
    // then spans 50 to 550 and the inner one 100 to 500. The lower limit of half an em keeps the
    // inner box from collapsing when the advance is 0 or unreadable.
    const double c = u / 20, h = 0.7 * u, r = std::max(w, 0.5 * u) - c;
    PathBuilder p;
    p.MoveTo(c, 0).LineTo(c, h).LineTo(r, h).LineTo(r, 0).Close();
    // Runs against the direction of the outer contour; under the nonzero rule that is what leaves
    // the middle hollow.
    p.MoveTo(2 * c, c).LineTo(r - c, c).LineTo(r - c, h - c).LineTo(2 * c, h - c).Close();
    return p.Build(FillRule::Nonzero);
}

Formungsspeicher::Ergebnis Schrift::Forme(std::span<const std::int32_t> codepoints, std::int32_t richtung) {
    Formungsspeicher::Ergebnis glyphen;
    if (formungen_.Versuche(codepoints, richtung, glyphen)) return glyphen;
    // Shaping happens outside the cache's lock, so two threads may shape the same text at once.
    // The cache then keeps the first result, and the slower thread returns its own array.
    glyphen = std::make_shared<const std::vector<ShapedGlyph>>(FormeNeu(codepoints, richtung));
    formungen_.Merke(codepoints, richtung, glyphen);
    return glyphen;
}

std::vector<ShapedGlyph> Schrift::FormeNeu(std::span<const std::int32_t> codepoints, std::int32_t richtung) const {
    std::vector<ShapedGlyph> glyphen;
    if (FaengtSchriftfehler([&] { glyphen = TextShaper::ShapeVisual(codepoints, Font, richtung, true); })) return glyphen;
    // Damaged layout data: nominal glyphs in logical order.
    glyphen.clear();
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        ShapedGlyph g;
        g.Glyph = Font->GidForCodepoint(codepoints[i]);
        // Caught per glyph, so one unreadable advance leaves that glyph at its default and the
        // rest intact.
        FaengtSchriftfehler([&] { g.XAdvance = Font->AdvanceWidth(g.Glyph); });
        g.Cluster = static_cast<std::int32_t>(i);
        glyphen.push_back(g);
    }
    return glyphen;
}

}  // namespace orvane::ui
