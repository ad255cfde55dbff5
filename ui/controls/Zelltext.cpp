/*
 * Shows one line of text and cuts it with an ellipsis where it is too wide. SetzeText fills the
 * buffer and raises version_; Bereite compares that with bereitet_, resolves the font and prepares
 * either glyphs or a layout. Measuring, arranging and drawing call Bereite first. Arranging then
 * decides the cut through Kuerze, and OnRender reads the outcome from gekuerzt_, sichtbar_ and
 * sichtbareBreite_.
 */
#include "ui/controls/Zelltext.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "plattform/Text.h"
#include "ui/controls/TextElement.h"
#include "ui/eingabe/Utf16.h"
#include "ui/grafik/DrawingContext.h"
#include "ui/text/TextFormatierer.h"
#include "ui/text/TextZeichner.h"

namespace orvane::ui {

namespace {

constexpr double Unbegrenzt = std::numeric_limits<double>::infinity();
const std::string Ellipse = "\u2026";

bool Leer(char16_t c) { return c == u' ' || c == u'\u00A0'; }

bool Zeilenende(char16_t c) { return c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029'; }

// Plain == makes NaN differ from itself; here two NaN widths count as the same.
bool Gleich(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

// NaN matches no real width, so the first Kuerze does its work. Calling the accessor registers the
// property with the first instance at the latest.
Zelltext::Zelltext() : letzteBreite_(std::numeric_limits<double>::quiet_NaN()) { TextAlignmentProperty(); }

// A change only redraws, because alignment shifts the line in OnRender and affects neither the
// measured size nor the cut.
const OrvanePropertyVon<TextAusrichtung>* Zelltext::TextAlignmentProperty() {
    static const auto* p = OrvanePropertyVon<TextAusrichtung>::Register<Zelltext>(
        "TextAlignment",
        {.Geaendert = [](OrvaneObject& o, const TextAusrichtung&,
                         const TextAusrichtung&) { static_cast<Zelltext&>(o).InvalidateVisual(); },
         .Pruefung = [](const TextAusrichtung& a) { return static_cast<std::int32_t>(a) >= 0 && static_cast<std::int32_t>(a) < 5; },
         .Standardwert = TextAusrichtung::Anfang});
    return p;
}

// The ranges leave out combining marks, zero-width characters and direction marks, which could not
// be drawn as one glyph per unit.
bool Zelltext::IstEinfach(char16_t c) {
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0x24F && c != 0xAD) || (c >= 0x2010 && c <= 0x2027) ||
           (c >= 0x20A0 && c <= 0x20CF);
}

// Setting the text: one pass over the input that normalises as it goes and starts writing only
// at the first unit that differs, so that a cell set to the same text every frame costs a compare.
void Zelltext::SetzeText(const char16_t* zeichen, std::int32_t anzahl) {
    PruefeZugriff();
    if (anzahl < 0) throw plattform::ArgumentFehler("Die Anzahl darf nicht negativ sein.", "anzahl");
    if (zeichen == nullptr && anzahl > 0) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "zeichen");
    std::int32_t i = 0, n = 0;
    bool abweichend = false;
    while (i < anzahl && n < Hoechstlaenge) {
        char16_t c = zeichen[i];
        std::int32_t schritt = 1;
        // CR LF takes two input units and yields one space: "a\r\nb" is stored as "a b", length 3.
        if (c == u'\r' && i + 1 < anzahl && zeichen[i + 1] == u'\n') schritt = 2;
        if (Zeilenende(c)) c = u' ';
        // A pair that would straddle the end is dropped whole.
        if (n == Hoechstlaenge - 1 && utf16::IstHoch(c) && i + schritt < anzahl) break;
        // Up to n the buffer already equals the normalised input, so nothing before it needs
        // writing. One resize is enough, as noetig covers the units still to come.
        if (!abweichend && (n >= laenge_ || puffer_[static_cast<std::size_t>(n)] != c)) {
            abweichend = true;
            const auto noetig = static_cast<std::size_t>(std::min(anzahl, Hoechstlaenge));
            if (puffer_.size() < noetig)
                puffer_.resize(std::min<std::size_t>(std::max(puffer_.size() * 2, noetig), Hoechstlaenge));
        }
        if (abweichend) puffer_[static_cast<std::size_t>(n)] = c;
        ++n;
        i += schritt;
    }
    // A prefix of the old text writes nothing but differs in length, so "12" to "1" still goes on
    // below.
    if (!abweichend && n == laenge_) return;
    laenge_ = n;
    ++version_;
    text_.reset();
    InvalidateMeasure();
    InvalidateVisual();
}

// Converted on first use; the returned reference holds until SetzeText changes the text and drops
// the copy.
const std::string& Zelltext::Text() const {
    if (!text_) text_ = Utf8(0, laenge_);
    return *text_;
}

// Both bounds count UTF-16 units and must not fall between the halves of a pair.
std::string Zelltext::Utf8(std::int32_t von, std::int32_t bis) const {
    return utf16::NachUtf8(std::u16string(puffer_.begin() + von, puffer_.begin() + bis));
}

// Needs the font, size and library that Bereite stores. The unbounded width keeps the line from
// wrapping, and OnRender applies the alignment.
TextLayout Zelltext::Lege(const std::string& text) const {
    TextFormatierer f;
    f.Bibliothek = bibliothek_.get();
    f.RechtsNachLinks = FlowDirection() == ui::FlowDirection::RightToLeft;
    return f.Formatiere(text, schrift_, TextAusrichtung::Anfang, groesse_, Unbegrenzt);
}

// Preparing: resolve the font, then (once per text version, font, size and library) either fill
// the fast path's glyphs and advances or lay the whole text out.
bool Zelltext::Bereite() {
    auto schrift = TextElement::LoeseSchrift(this);
    if (!schrift) {
        schrift_.reset();
        layout_.reset();
        kurzlayout_.reset();
        ellipse_.reset();
        // Equals no version, so the text is prepared afresh once a font is found.
        bereitet_ = -1;
        return false;
    }
    const double groesse = TextElement::WirksameGroesse(this);
    auto bibliothek = TextElement::WirksameBibliothek(this);
    const bool gleicheSchrift = schrift == schrift_ && groesse == groesse_ && bibliothek == bibliothek_;
    if (gleicheSchrift && bereitet_ == version_) return true;
    // The ellipsis depends on the font settings, not on the text, so it survives a mere text
    // change.
    if (!gleicheSchrift) ellipse_.reset();
    schrift_ = std::move(schrift);
    groesse_ = groesse;
    bibliothek_ = std::move(bibliothek);
    bereitet_ = version_;
    // Makes the next Kuerze run even if the width is unchanged.
    letzteBreite_ = std::numeric_limits<double>::quiet_NaN();
    gekuerzt_ = false;
    kurzlayout_.reset();
    // Abstieg is negative below the baseline, hence subtracted. Aufstieg 0.9, Abstieg -0.2 and
    // Zeilenluecke 0.1 at size 10 give a baseline of 9.5 and a height of 12.
    grundlinie_ = (schrift_->Zeilenluecke * 0.5 + schrift_->Aufstieg) * groesse_;
    zeilenhoehe_ = (schrift_->Zeilenluecke * 0.5 - schrift_->Abstieg) * groesse_ + grundlinie_;
    schnell_ = FlowDirection() == ui::FlowDirection::LeftToRight && VersucheSchnellweg();
    if (!schnell_) {
        layout_ = Lege(Text());
        inhaltsbreite_ = layout_->Breite;
        zeilenhoehe_ = layout_->Hoehe;
    } else {
        layout_.reset();
    }
    InvalidateVisual();
    return true;
}

// Places one glyph per unit and gives up at the first that is not simple or not mapped. The arrays
// may then be half filled; they are read only while schnell_ is true.
bool Zelltext::VersucheSchnellweg() {
    const auto& font = *schrift_->Font;
    // Size 12 at 2,048 units per em turns an advance of 1,024 into 6. The fallback avoids dividing
    // by zero.
    const double mass = groesse_ / (font.UnitsPerEm > 0 ? font.UnitsPerEm : 1000);
    const auto n = static_cast<std::size_t>(laenge_);
    glyphen_.resize(n);
    orte_.resize(n);
    double x = 0, bisLetztem = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = puffer_[i];
        if (!IstEinfach(c)) return false;
        const auto glyphe = font.Cmap.Finde(c);
        if (!glyphe) return false;
        glyphen_[i] = static_cast<std::uint32_t>(*glyphe);
        orte_[i] = Point{x, 0};
        x += font.AdvanceWidth(*glyphe) * mass;
        // Trailing spaces stay out of the content width, so they neither cause a cut nor push
        // right-aligned text inwards.
        if (!Leer(c)) bisLetztem = x;
    }
    vorschub_ = x;
    inhaltsbreite_ = bisLetztem;
    ellipsenGlyphe_ = static_cast<std::uint32_t>(font.GidForCodepoint(0x2026));
    ellipsenVorschub_ = ellipsenGlyphe_ != 0 ? font.AdvanceWidth(static_cast<std::int32_t>(ellipsenGlyphe_)) * mass : 0;
    // One place more than the longest text, for the ellipsis.
    if (!lauf_) lauf_ = std::make_shared<GlyphRun>(Hoechstlaenge + 1);
    return true;
}

Groesse Zelltext::MeasureOverride(double width, double) {
    if (!Bereite()) return Groesse{0, 0};
    // Asks for the uncut width as far as offered; the cut waits for the arranged width.
    return Groesse{std::min(inhaltsbreite_, width), zeilenhoehe_};
}

Groesse Zelltext::ArrangeOverride(double width, double height) {
    if (Bereite())
        Kuerze(width);
    else
        gekuerzt_ = false;
    return Groesse{width, height};
}

void Zelltext::Kuerze(double breite) {
    if (Gleich(breite, letzteBreite_)) return;
    letzteBreite_ = breite;
    if (breite >= inhaltsbreite_) {
        if (gekuerzt_) InvalidateVisual();
        gekuerzt_ = false;
        kurzlayout_.reset();
        return;
    }
    if (schnell_)
        KuerzeSchnell(breite);
    else
        KuerzeVoll(breite);
}

// The fast cut: the longest prefix that ends in a non-space character and leaves room for "…".
void Zelltext::KuerzeSchnell(double breite) {
    const double e = Ellipsenbreite();
    std::int32_t beste = 0;
    double besteBreite = 0;
    // With advances of 6 and an ellipsis of 10, "ab cd" in width 25 keeps "ab": 12 + 10 fits, the
    // space is skipped, 24 + 10 is too wide. If nothing fits, the ellipsis stands alone.
    for (std::int32_t i = 1; i <= laenge_; ++i) {
        if (Leer(puffer_[static_cast<std::size_t>(i - 1)])) continue;
        // The X of the next glyph is where this prefix ends.
        const double w = i < laenge_ ? orte_[static_cast<std::size_t>(i)].X : vorschub_;
        if (w + e > breite) break;
        beste = i;
        besteBreite = w;
    }
    const bool neu = !gekuerzt_ || beste != sichtbar_;
    gekuerzt_ = true;
    sichtbar_ = beste;
    sichtbareBreite_ = besteBreite;
    if (neu) InvalidateVisual();
}

// The full cut: a binary search over the kept prefix, laid out with "…" each time.
void Zelltext::KuerzeVoll(double breite) {
    // A copy, since moving it below must not empty the cached ellipsis. It is also the result when
    // no prefix fits.
    TextLayout behalten = Ellipsenlayout();
    std::int32_t unten = 0, oben = laenge_;
    for (int runde = 0; runde < 32 && unten < oben; ++runde) {
        // Rounded up so that m exceeds unten; with 3 and 4, rounding down would try 3 in every
        // round.
        std::int32_t m = (unten + oben + 1) / 2;
        if (m < laenge_ && utf16::IstTief(puffer_[static_cast<std::size_t>(m)])) {
            // Never between the halves of a pair: take the shorter cut, else the longer one.
            if (m - 1 > unten)
                --m;
            else if (m + 1 <= oben)
                ++m;
            else
                break;
        }
        // Trimmed so that no space stands before the ellipsis, as on the fast path.
        std::string kandidat(plattform::Text::EndeGetrimmt(Utf8(0, m)));
        kandidat += Ellipse;
        TextLayout l = Lege(kandidat);
        if (l.Breite <= breite) {
            behalten = std::move(l);
            unten = m;
        } else {
            oben = m - 1;
        }
    }
    gekuerzt_ = true;
    sichtbar_ = unten;
    sichtbareBreite_ = behalten.Breite;
    kurzlayout_ = std::move(behalten);
    InvalidateVisual();
}

const TextLayout& Zelltext::Ellipsenlayout() {
    if (!ellipse_) ellipse_ = Lege(Ellipse);
    return *ellipse_;
}

double Zelltext::Ellipsenbreite() {
    if (schnell_ && ellipsenGlyphe_ != 0) return ellipsenVorschub_;
    return Ellipsenlayout().Breite;
}

void Zelltext::SchreibrichtungGeaendert() {
    // Bereite does not compare the direction, so the stored version has to be made stale here.
    bereitet_ = -1;
    InvalidateMeasure();
    InvalidateVisual();
}

void Zelltext::OnRender(DrawingContext& dc) {
    if (!Bereite()) return;
    const bool mitEllipse = gekuerzt_ && schnell_;
    // The full cut's width already includes the ellipsis; the fast cut's holds the prefix alone,
    // so 12 becomes 12 + 10 = 22.
    const double w = gekuerzt_ ? sichtbareBreite_ + (mitEllipse ? Ellipsenbreite() : 0) : inhaltsbreite_;
    const TextLayout* layout = schnell_ ? nullptr : (gekuerzt_ && kurzlayout_ ? &*kurzlayout_ : &*layout_);
    const bool rechtsNachLinks = layout != nullptr && !layout->Zeilen.empty() && layout->Zeilen.front().RechtsNachLinks;
    const double flaeche = RenderSize().Width;
    double x = 0;
    switch (GetValue(TextAlignmentProperty())) {
        case TextAusrichtung::Mitte: x = (flaeche - w) / 2; break;
        case TextAusrichtung::Rechts: x = flaeche - w; break;
        // Start and end swap sides with the direction of the layout's first line; the fast path
        // counts as left to right.
        case TextAusrichtung::Ende: x = rechtsNachLinks ? 0 : flaeche - w; break;
        case TextAusrichtung::Anfang: x = rechtsNachLinks ? flaeche - w : 0; break;
        default: break;
    }
    // Negative when the line is taller than the element, which then overhangs equally above and
    // below.
    const double y = (RenderSize().Height - zeilenhoehe_) / 2;
    const auto pinsel = TextElement::WirksamerVordergrund(this);
    if (layout != nullptr) {
        TextZeichner::DrawTextLayout(&dc, pinsel, layout, x, y);
        return;
    }
    const auto n = static_cast<std::size_t>(gekuerzt_ ? sichtbar_ : laenge_);
    zeichenGlyphen_.assign(glyphen_.begin(), glyphen_.begin() + static_cast<std::ptrdiff_t>(n));
    zeichenOrte_.assign(orte_.begin(), orte_.begin() + static_cast<std::ptrdiff_t>(n));
    const bool eigeneEllipse = gekuerzt_ && ellipsenGlyphe_ != 0;
    if (eigeneEllipse) {
        zeichenGlyphen_.push_back(ellipsenGlyphe_);
        zeichenOrte_.push_back(Point{sichtbareBreite_, 0});
    }
    if (!zeichenGlyphen_.empty()) {
        // The run is placed by its baseline, whereas DrawTextLayout gets the top of the line.
        lauf_->Setze(schrift_, zeichenGlyphen_, zeichenOrte_, groesse_, x, y + grundlinie_);
        dc.DrawGlyphRun(pinsel, lauf_);
    }
    // The font has no ellipsis glyph, so its separate layout is drawn right behind the kept
    // glyphs.
    if (gekuerzt_ && !eigeneEllipse) TextZeichner::DrawTextLayout(&dc, pinsel, &Ellipsenlayout(), x + sichtbareBreite_, y);
}

}  // namespace orvane::ui
