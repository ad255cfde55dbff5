/*
 * Lays out and draws a read-only text, taken either from the `Text` property or from inlines.
 * Measure and arrange both call `Setze`, which hands over to `SetzeInlines` as soon as there are
 * inlines and otherwise shapes again only when an input differs from those stored beside the
 * layout. Shortening tries candidate strings through `lege`, which looks in a store of earlier
 * layouts first. `OnRender` computes no layout; it draws the one left by the last measure or
 * arrange, so property changes have to invalidate to become visible.
 */
#include "ui/controls/TextBlock.h"

#include <cmath>
#include <limits>

#include "plattform/Text.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Hyperlink.h"
#include "ui/controls/Pfadkuerzung.h"
#include "ui/controls/TextBlock_Layoutvorrat.h"
#include "ui/controls/TextBlock_Verweisflaeche.h"
#include "ui/eingabe/Utf16.h"
#include "ui/text/TextZeichner.h"

namespace orvane::ui {

namespace {

constexpr double Unbegrenzt = std::numeric_limits<double>::infinity();
const std::string Ellipse = "\u2026";

// NaN matches NaN here; with a plain == a layout made for a NaN width would never count as
// reusable.
bool gleich(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Ignores both values: `Setze` compares the properties with its stored copies and asks for the
// redraw itself once it has built a new layout.
template <class T>
void neuMessen(OrvaneObject& o, const T&, const T&) {
    static_cast<UIElement&>(o).InvalidateMeasure();
}

}  // namespace

TextBlock::TextBlock() { AutomationDaten().SetzeRolle(AutomationRolle::Text); }

const OrvanePropertyVon<std::string>* TextBlock::TextProperty() {
    static const auto* p = OrvanePropertyVon<std::string>::Register<TextBlock>(
        "Text", {.Geaendert = [](OrvaneObject& o, const std::string&, const std::string& neu) {
            auto& t = static_cast<TextBlock&>(o);
            // Plain text sets the accessible name at once; on the inline path `SetzeInlines` sets
            // it when it builds a layout.
            t.AutomationDaten().SetzeName(neu);
            t.InvalidateMeasure();
            t.InvalidateVisual();
        }});
    return p;
}

const OrvanePropertyVon<TextWrapping>* TextBlock::TextWrappingProperty() {
    // The check casts to an unsigned byte, so a value of -1 becomes 255 and fails it just as 2
    // does.
    static const auto* p = OrvanePropertyVon<ui::TextWrapping>::Register<TextBlock>(
        "TextWrapping", {.Geaendert = &neuMessen<ui::TextWrapping>,
                         .Pruefung = [](const ui::TextWrapping& w) { return static_cast<std::uint8_t>(w) <= 1; }});
    return p;
}

const OrvanePropertyVon<TextTrimming>* TextBlock::TextTrimmingProperty() {
    static const auto* p = OrvanePropertyVon<ui::TextTrimming>::Register<TextBlock>(
        "TextTrimming", {.Geaendert = &neuMessen<ui::TextTrimming>,
                         .Pruefung = [](const ui::TextTrimming& t) { return static_cast<std::uint8_t>(t) <= 2; }});
    return p;
}

const OrvanePropertyVon<TextAusrichtung>* TextBlock::TextAlignmentProperty() {
    // A new alignment repeats only the arrange pass, where `Setze` finds `ausrichtung_` different
    // and lays out again. The check casts to a signed type and therefore tests both ends of 0 to
    // 5.
    static const auto* p = OrvanePropertyVon<TextAusrichtung>::Register<TextBlock>(
        "TextAlignment",
        {.Geaendert = [](OrvaneObject& o, const TextAusrichtung&,
                         const TextAusrichtung&) { static_cast<UIElement&>(o).InvalidateArrange(); },
         .Pruefung = [](const TextAusrichtung& a) { return static_cast<std::int32_t>(a) >= 0 && static_cast<std::int32_t>(a) <= 5; },
         .Standardwert = TextAusrichtung::Anfang});
    return p;
}

// `Anfang` counts as left only while the flow direction is left to right. Where this holds the
// lines start at the left edge whatever the width, so callers may lay out without a bound.
bool TextBlock::LinksBuendig(TextAusrichtung ausrichtung) const {
    return ausrichtung == TextAusrichtung::Links ||
           (ausrichtung == TextAusrichtung::Anfang && FlowDirection() == ui::FlowDirection::LeftToRight);
}

TextFormatierer TextBlock::Formatierer() const {
    TextFormatierer f;
    f.Bibliothek = TextElement::WirksameBibliothek(this).get();
    f.RechtsNachLinks = FlowDirection() == ui::FlowDirection::RightToLeft;
    return f;
}

std::string TextBlock::Inhalt() const {
    if (inlines_.Count() > 0) {
        // The displayed string is valid only for the inline version it was built from. After a
        // change and before the next layout the text is gathered afresh from the inlines.
        if (layout_ && layoutVersion_ == version_) return angezeigt_;
        std::u16string text;
        std::vector<Laufeintrag> laeufe;
        int besucht = 0;
        for (const auto& i : inlines_.Liste()) i->HaengeAn(text, laeufe, besucht);
        return utf16::NachUtf8(text);
    }
    const std::string text = Text();
    // Until a changed `Text` has been laid out, the full new text is returned, not the shortened
    // form of the old one.
    if (layout_ && quelle_ == text) return angezeigt_;
    return text;
}

TextLayout TextBlock::lege(const TextFormatierer& f, const std::string& text, const Schrift::Zeiger& schrift,
                           TextAusrichtung ausrichtung, double groesse, double maxBreite) {
    ++layouts_;
    // Recycled rows show texts laid out a moment ago; the same inputs give the same layout.
    auto& vorrat = TextBlock_Layoutvorrat::VomThread();
    auto bibliothek = TextElement::WirksameBibliothek(this);
    // The key would name a library other than the one the formatter shapes with, so such a call
    // neither reads nor fills the store.
    if (bibliothek.get() != f.Bibliothek) return f.Formatiere(text, schrift, ausrichtung, groesse, maxBreite);
    const TextBlock_Layoutvorrat::Schluessel schluessel{.Text = text,
                                                        .Schriftart = schrift,
                                                        .Bibliothek = std::move(bibliothek),
                                                        .RechtsNachLinks = f.RechtsNachLinks,
                                                        .Ausrichtung = ausrichtung,
                                                        .Punkte = groesse,
                                                        .MaxBreite = maxBreite};
    if (auto gemerkt = vorrat.Finde(schluessel)) return std::move(*gemerkt);
    TextLayout layout = f.Formatiere(text, schrift, ausrichtung, groesse, maxBreite);
    vorrat.Lege(schluessel, layout);
    return layout;
}

const TextLayout* TextBlock::Setze(double w) {
    if (inlines_.Count() > 0) return SetzeInlines(w);
    // `layoutVersion_` is tested as well because inlines may yield no runs at all, and their
    // layout would otherwise pass for one of an empty plain text.
    if (!laeufe_.empty() || layoutVersion_ >= 0) {
        // Leaving the inline path: its layout belongs to no plain text.
        laeufe_.clear();
        layoutVersion_ = -1;
        layout_.reset();
    }
    auto schrift = TextElement::LoeseSchrift(this);
    if (!schrift) {
        layout_.reset();
        angezeigt_.clear();
        return nullptr;
    }
    const double groesse = TextElement::WirksameGroesse(this);
    const auto ausrichtung = GetValue(TextAlignmentProperty());
    const auto umbruch = GetValue(TextWrappingProperty());
    const auto kuerzung = GetValue(TextTrimmingProperty());
    const std::string text = Text();
    // The width is left out on purpose: the two tests below treat it differently.
    const bool gleicheEingaben = layout_ && quelle_ == text && schrift_ == schrift && groesse_ == groesse &&
                                 ausrichtung_ == ausrichtung && umbruch_ == umbruch && kuerzung_ == kuerzung;
    if (gleicheEingaben && gleich(breite_, w)) return &*layout_;
    // A left-starting unwrapped text that was not shortened fits any wider width as it is.
    if (gleicheEingaben && umbruch == ui::TextWrapping::NoWrap && LinksBuendig(ausrichtung) && angezeigt_ == quelle_ &&
        (std::isinf(w) || w >= layout_->Breite)) {
        // Taking over the new width lets the next call succeed at the first test. A layout 80 wide
        // serves widths 100 and 200 alike, but not 60. A shortened text never gets here, since
        // more of it may fit a wider box.
        breite_ = w;
        return &*layout_;
    }

    const TextFormatierer f = Formatierer();
    const bool umbrechen = umbruch == ui::TextWrapping::Wrap;
    // Unwrapped text is first shaped without a bound to learn its natural width. Say that is 120:
    // at w = 100 it is shortened if trimming is on and otherwise stays 120 wide; at w = 200 it is
    // laid out again only if it is not left-aligned.
    TextLayout layout = lege(f, text, schrift, ausrichtung, groesse, umbrechen ? w : Unbegrenzt);
    std::string angezeigt = text;
    if (!umbrechen && std::isfinite(w)) {
        if (w < layout.Breite && kuerzung != ui::TextTrimming::None) {
            Ergebnis e = kuerzung == ui::TextTrimming::PathEllipsis ? KuerzePfad(f, text, schrift, groesse, w)
                                                                   : Kuerze(f, text, schrift, groesse, w);
            layout = std::move(e.Layout);
            angezeigt = std::move(e.Text);
            // Shortening shapes its candidates unbounded and from the start; any other alignment
            // needs the width as the space to align in.
            if (!LinksBuendig(ausrichtung)) layout = lege(f, angezeigt, schrift, ausrichtung, groesse, w);
        } else if (w >= layout.Breite && !LinksBuendig(ausrichtung)) {
            layout = lege(f, text, schrift, ausrichtung, groesse, w);
        }
    }
    layout_ = std::move(layout);
    // `AktualisiereVerweise` compares this count to notice a new layout, so each replacement of
    // `layout_` has to raise it.
    ++layoutStand_;
    angezeigt_ = std::move(angezeigt);
    quelle_ = text;
    schrift_ = schrift;
    groesse_ = groesse;
    breite_ = w;
    ausrichtung_ = ausrichtung;
    umbruch_ = umbruch;
    kuerzung_ = kuerzung;
    InvalidateVisual();
    return &*layout_;
}

// Binary search over the number of UTF-16 units kept in front of the ellipsis; each candidate is
// shaped whole, as its width is not the sum of its parts.
TextBlock::Ergebnis TextBlock::Kuerze(const TextFormatierer& f, const std::string& text, const Schrift::Zeiger& schrift,
                                      double groesse, double breite) {
    // The bare ellipsis is the result when no candidate fits, even if it is itself wider than
    // `breite`.
    Ergebnis ergebnis{lege(f, Ellipse, schrift, TextAusrichtung::Anfang, groesse, Unbegrenzt), Ellipse};
    const std::u16string t = utf16::Aus(text);
    std::size_t unten = 0, oben = t.size();
    for (int runde = 0; runde < 32; ++runde) {
        // `unten` is a length known to fit, `oben` the largest not ruled out. Rounding up makes
        // progress when they differ by one. With 10 units the first try is 5; if it fits the next
        // is 8, and if that fails `oben` becomes 7 and the next is 6.
        std::size_t n = (unten + oben + 1) / 2;
        // A cut in front of a low surrogate would tear a pair apart, so it moves one unit down.
        if (n < t.size() && utf16::IstTief(t[n])) --n;
        if (n <= unten) break;
        std::string kandidat(plattform::Text::EndeGetrimmt(utf16::NachUtf8(t.substr(0, n))));
        kandidat += Ellipse;
        TextLayout l = lege(f, kandidat, schrift, TextAusrichtung::Anfang, groesse, Unbegrenzt);
        if (breite >= l.Breite) {
            ergebnis = {std::move(l), std::move(kandidat)};
            unten = n;
        } else {
            oben = n - 1;
        }
    }
    return ergebnis;
}

TextBlock::Ergebnis TextBlock::KuerzePfad(const TextFormatierer& f, const std::string& text,
                                          const Schrift::Zeiger& schrift, double groesse, double breite) {
    std::map<std::string, TextLayout> gemessen;
    // Keeps the layout of each measured candidate, so that one asked for twice is shaped once and
    // the winner's layout can be handed out below.
    auto breiteVon = [&](const std::string& kandidat) {
        auto it = gemessen.find(kandidat);
        if (it == gemessen.end())
            it = gemessen.emplace(kandidat, lege(f, kandidat, schrift, TextAusrichtung::Anfang, groesse, Unbegrenzt)).first;
        return it->second.Breite;
    };
    std::string kurz = Pfadkuerzung::Kuerze(text, breiteVon, breite);
    auto it = gemessen.find(kurz);
    if (it != gemessen.end()) return {std::move(it->second), std::move(kurz)};
    // Reached when the chosen text was never measured. Braced initialisers are evaluated left to
    // right, so `kurz` is shaped before it is moved from.
    return {lege(f, kurz, schrift, TextAusrichtung::Anfang, groesse, Unbegrenzt), std::move(kurz)};
}

Groesse TextBlock::MeasureOverride(double width, double height) {
    (void)height;
    // If neither wrapping nor trimming is on, the result does not depend on the offered width, and
    // measuring unbounded lets a resize keep the layout.
    const bool begrenzt = GetValue(TextWrappingProperty()) == ui::TextWrapping::Wrap ||
                          GetValue(TextTrimmingProperty()) != ui::TextTrimming::None;
    const TextLayout* l = Setze(begrenzt ? width : Unbegrenzt);
    if (l == nullptr) return {0, 0};
    return {std::min(l->Breite, width), l->Hoehe};
}

Groesse TextBlock::ArrangeOverride(double width, double height) {
    // Unlike measuring, arranging also needs the real width for text that is not left-aligned,
    // because its lines are placed within it.
    const bool begrenzt = GetValue(TextWrappingProperty()) == ui::TextWrapping::Wrap ||
                          GetValue(TextTrimmingProperty()) != ui::TextTrimming::None ||
                          !LinksBuendig(GetValue(TextAlignmentProperty()));
    Setze(begrenzt ? width : Unbegrenzt);
    // Has to follow `Setze`: the link areas are computed from the layout it leaves behind.
    AktualisiereVerweise(width, height);
    return {width, height};
}

void TextBlock::SchreibrichtungGeaendert() {
    InvalidateMeasure();
    InvalidateVisual();
}

void TextBlock::OnRender(DrawingContext& dc) {
    if (!layout_) return;
    if (laeufe_.empty() || layoutVersion_ < 0) {
        TextZeichner::DrawTextLayout(&dc, TextElement::WirksamerVordergrund(this), &*layout_, 0, 0);
        return;
    }
    if (pinsel_.size() < laeufe_.size()) pinsel_.resize(laeufe_.size());
    // Brushes are resolved while drawing, not stored in the layout, so a run's colour can change
    // without shaping. A run without a foreground takes the block's.
    for (std::size_t i = 0; i < laeufe_.size(); ++i) {
        std::shared_ptr<Brush> eigen;
        if (laeufe_[i].Quelle != nullptr) eigen = laeufe_[i].Quelle->GetValue(TextElement::ForegroundProperty());
        pinsel_[i] = eigen ? eigen : TextElement::WirksamerVordergrund(this);
    }
    // `pinsel_` only grows and may hold entries of an earlier, longer run list; the copy has
    // exactly one brush per run.
    std::vector<std::shared_ptr<Brush>> pinsel(pinsel_.begin(), pinsel_.begin() + static_cast<std::ptrdiff_t>(laeufe_.size()));
    TextZeichner::DrawTextLayout(&dc, pinsel, &*layout_, 0, 0);
    for (const auto& f : flaechen_) {
        if (f->Linien.empty() || f->Verweis == nullptr) continue;
        const auto modus = f->Verweis->Unterstreichung;
        // Mode 3 draws no underline and mode 2 only while `ZeigerUeber` is set; other values draw
        // it always.
        if (modus == 3 || (modus == 2 && !f->Verweis->ZeigerUeber)) continue;
        auto farbe = VerweisFarbe(*f->Verweis);
        for (const Rect& r : f->Linien) dc.DrawRectangle(farbe, nullptr, r.X, r.Y, r.Width, r.Height);
    }
}

}  // namespace orvane::ui
