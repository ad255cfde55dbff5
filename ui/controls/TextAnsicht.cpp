#include "ui/controls/TextAnsicht.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/Einheitenfeld.h"
#include "ui/controls/SpellCheck.h"
#include "ui/controls/TextBoxBase.h"
#include "ui/controls/TextElement.h"
#include "ui/elemente/RessourcenSchluessel.h"
#include "ui/elemente/ScrollViewer.h"
#include "ui/grafik/DrawingContext.h"
#include "ui/grafik/PathBuilder.h"
#include "ui/text/TextFormatierer.h"
#include "ui/text/TextZeichner.h"
#include "ui/theme/TextBoxBaseSchluessel.h"

namespace orvane::ui {

namespace {

constexpr double Unbegrenzt = std::numeric_limits<double>::infinity();

bool gleich(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// The theme fills these very key objects.
const Pinselschluessel& schluessel(int welcher) {
    return welcher == 0 ? TextBoxBaseSchluessel::Auswahl()
           : welcher == 1 ? TextBoxBaseSchluessel::AuswahlText()
                          : TextBoxBaseSchluessel::Caret();
}

std::shared_ptr<Brush> ressource(const FrameworkElement& e, int welcher) {
    std::shared_ptr<Brush> b;
    if (e.TryFindResource(schluessel(welcher), b) && b) return b;
    return nullptr;
}

}  // namespace

// ---- caret stroke ----

void TextAnsicht::CaretStrich::SetzePinsel(std::shared_ptr<Brush> pinsel) {
    pinsel_ = std::move(pinsel);
    InvalidateVisual();
}

void TextAnsicht::CaretStrich::OnRender(DrawingContext& dc) {
    if (!pinsel_) return;
    dc.DrawRectangle(pinsel_, nullptr, 0, 0, RenderSize().Width, RenderSize().Height);
}

Groesse TextAnsicht::CaretStrich::MeasureOverride(double width, double height) { return {width, height}; }

// ---- view ----

TextAnsicht::TextAnsicht(TextBoxBase* besitzer) : besitzer_(besitzer) {
    strich_ = std::make_shared<CaretStrich>();
    AddVisualChild(strich_);
}

void TextAnsicht::Verwirf() {
    gueltig_ = false;
    InvalidateMeasure();
}

void TextAnsicht::SchreibrichtungGeaendert() {
    Verwirf();
    InvalidateVisual();
}

void TextAnsicht::forme(Absatz& a, std::u16string_view text) {
    Einheitenfeld::NachUtf8(text, utf8_);
    TextFormatierer f;
    f.Bibliothek = TextElement::WirksameBibliothek(besitzer_).get();
    f.RechtsNachLinks = rtl_;
    f.Formatiere(utf8_, schrift_, ausrichtung_, groesse_, layoutBreite_, a.Layout);
    ++formungen_;
}

namespace {

// Splits [von, bis) of a text of `laenge` units into paragraphs at CR, LF and CR LF; `bis` ends a
// paragraph with a break unless it is the text end. `t` holds the units from `von` on, up to
// `bis` and the one behind it when there is one.
template <class F>
void teile(std::u16string_view t, std::int32_t von, std::int32_t bis, std::int32_t laenge, F neu) {
    std::int32_t anfang = von;
    for (std::int32_t i = von; i < bis; ++i) {
        const char16_t c = t[static_cast<std::size_t>(i - von)];
        if (c != u'\r' && c != u'\n') continue;
        const std::int32_t umbruch = c == u'\r' && i + 1 < laenge && t[static_cast<std::size_t>(i - von) + 1] == u'\n' ? 2 : 1;
        neu(anfang, i - anfang, umbruch);
        i += umbruch - 1;
        anfang = i + 1;
    }
    if (anfang < bis || bis == laenge) neu(anfang, bis - anfang, 0);
}

// How far right the runs of a layout reach.
double rechterRand(const TextLayout& l) {
    double r = 0;
    for (const auto& z : l.Zeilen)
        for (const auto& lauf : z.Laeufe) r = std::max(r, z.X + lauf.X + lauf.Breite);
    return r;
}

// The left edge of the first glyph that differs between two layouts of one paragraph with the
// same lines, infinity when every glyph is the same. Everything left of it is drawn alike.
double ersteAbweichung(const TextLayout& a, const TextLayout& b) {
    double x = std::numeric_limits<double>::infinity();
    for (std::size_t z = 0; z < a.Zeilen.size(); ++z) {
        const TextZeile& za = a.Zeilen[z];
        const TextZeile& zb = b.Zeilen[z];
        if (za.X != zb.X || za.Laeufe.size() != zb.Laeufe.size()) return std::min({x, za.X, zb.X});
        for (std::size_t l = 0; l < za.Laeufe.size(); ++l) {
            const GlyphenLauf& la = za.Laeufe[l];
            const GlyphenLauf& lb = zb.Laeufe[l];
            const double xa = za.X + la.X, xb = zb.X + lb.X;
            if (xa != xb || la.Schrift != lb.Schrift || la.Groesse != lb.Groesse || la.Kennung != lb.Kennung) {
                x = std::min({x, xa, xb});
                break;
            }
            const std::size_t n = std::min(la.Glyphen.size(), lb.Glyphen.size());
            std::size_t i = 0;
            while (i < n && la.Glyphen[i] == lb.Glyphen[i] && la.Versaetze[i] == lb.Versaetze[i]) ++i;
            if (i == la.Glyphen.size() && i == lb.Glyphen.size()) continue;
            // Glyph i is the first to differ (or to be missing on one side).
            const double pa = i < la.Glyphen.size() ? xa + la.Versaetze[i].X : xa + la.Breite;
            const double pb = i < lb.Glyphen.size() ? xb + lb.Versaetze[i].X : xb + lb.Breite;
            x = std::min({x, pa, pb});
            break;
        }
    }
    return x;
}

}  // namespace

void TextAnsicht::formeBereich(std::u16string_view text, std::int32_t von, std::int32_t bis, std::int32_t laenge,
                               std::vector<Absatz>& ziel, std::vector<std::int32_t>& zielAnfaenge) {
    // The paragraphs already in `ziel` are refilled, so their layouts keep their storage. Both
    // lists end with the paragraphs shaped, also when shaping one throws.
    struct Kuerze {
        std::vector<Absatz>& Ziel;
        std::size_t N = 0;
        ~Kuerze() { Ziel.resize(N); }
    } fertig{ziel};
    zielAnfaenge.clear();
    teile(text, von, bis, laenge, [&](std::int32_t anfang, std::int32_t n, std::int32_t umbruch) {
        if (fertig.N == ziel.size()) ziel.emplace_back();
        Absatz& a = ziel[fertig.N];
        a.Laenge = n;
        a.Umbruch = umbruch;
        a.ErsteZeile = 0;
        a.Oben = 0;
        forme(a, text.substr(static_cast<std::size_t>(anfang - von), static_cast<std::size_t>(n)));
        zielAnfaenge.push_back(anfang);
        ++fertig.N;
    });
}

void TextAnsicht::zaehleNach(std::size_t ab) {
    double oben = ab == 0 ? 0 : absaetze_[ab - 1].Oben + absaetze_[ab - 1].Layout.Hoehe;
    std::int32_t zeile = ab == 0 ? 0 : absaetze_[ab - 1].ErsteZeile + static_cast<std::int32_t>(absaetze_[ab - 1].Layout.Zeilen.size());
    for (std::size_t i = ab; i < absaetze_.size(); ++i) {
        absaetze_[i].Oben = oben;
        absaetze_[i].ErsteZeile = zeile;
        oben += absaetze_[i].Layout.Hoehe;
        zeile += static_cast<std::int32_t>(absaetze_[i].Layout.Zeilen.size());
    }
    hoehe_ = oben;
    zeilen_ = zeile;
    breite_ = 0;
    for (const auto& a : absaetze_) breite_ = std::max(breite_, a.Layout.Breite);
}

void TextAnsicht::baueAlles() {
    const std::u16string_view text = besitzer_->AnzeigeEinheiten();
    const auto n = static_cast<std::int32_t>(text.size());
    formeBereich(text, 0, n, n, absaetze_, anfaenge_);
    zaehleNach(0);
}

void TextAnsicht::baueNeu(std::int32_t neueLaenge, std::int32_t vorne, std::int32_t hinten, std::int32_t alteLaenge) {
    if (absaetze_.empty()) return baueAlles();
    // The paragraphs touched: from the one holding the unit before the change (a CR there may now
    // pair with an LF) to the one holding the first unchanged unit behind it.
    const std::size_t p0 = static_cast<std::size_t>(absatzVon(std::max(vorne - 1, 0)));
    const std::int32_t altEnde = alteLaenge - hinten;
    std::size_t p1 = static_cast<std::size_t>(absatzVon(std::min(altEnde, alteLaenge)));
    p1 = std::max(p1, p0);
    const std::int32_t delta = neueLaenge - alteLaenge;
    const std::int32_t von = anfaenge_[p0];
    const std::int32_t bis = ende(p1) + delta;
    // Only the touched paragraphs are read, and the unit behind them for a CR LF across the end;
    // the copy is zeroed when shaped, as the text may be secret.
    const std::int32_t b = std::clamp(bis, von, neueLaenge);
    const std::int32_t n = std::min(b + 1, neueLaenge) - von;
    if (auszug_.Kapazitaet() < n) auszug_.Reserviere(n, 0);
    besitzer_->LiesAnzeige(von, n, auszug_.Daten());
    struct Nulle {
        Einheitenfeld& Feld;
        std::int32_t N;
        ~Nulle() { Einheitenfeld::Nullen(Feld.Daten(), static_cast<std::size_t>(N)); }
    } nulle{auszug_, n};
    formeBereich(auszug_.Ansicht(n), von, b, neueLaenge, neu_, neuAnfaenge_);
    for (std::size_t i = p1 + 1; i < anfaenge_.size(); ++i) anfaenge_[i] += delta;
    const double alteHoehe = hoehe_;
    const std::size_t anzahl = neu_.size();
    bool gleicheHoehen = anzahl == p1 - p0 + 1;
    bool breitesteSchmaler = false;
    // The columns whose drawing changed: from the first glyph that differs to the farther right
    // edge of the old and the new runs, widened by one font size for ink beyond the advances.
    // Spelling marks may move anywhere in a paragraph, so with them the whole width is drawn.
    double links = std::numeric_limits<double>::infinity(), rechts = -links, oben = links, unten = -links;
    const bool spalten = !besitzer_->GetValue(TextBoxBase::IsSpellCheckEnabledProperty());
    for (std::size_t k = 0; gleicheHoehen && k < anzahl; ++k) {
        Absatz& alt = absaetze_[p0 + k];
        Absatz& n = neu_[k];
        gleicheHoehen = alt.Layout.Hoehe == n.Layout.Hoehe && alt.Layout.Zeilen.size() == n.Layout.Zeilen.size();
        breitesteSchmaler = breitesteSchmaler || (alt.Layout.Breite >= breite_ && n.Layout.Breite < alt.Layout.Breite);
        n.Oben = alt.Oben;
        n.ErsteZeile = alt.ErsteZeile;
        if (gleicheHoehen && spalten) {
            const double x = ersteAbweichung(alt.Layout, n.Layout);
            if (std::isfinite(x)) {
                links = std::min(links, x);
                rechts = std::max({rechts, rechterRand(alt.Layout), rechterRand(n.Layout)});
                oben = std::min(oben, alt.Oben);
                unten = std::max(unten, alt.Oben + alt.Layout.Hoehe);
            }
        }
    }
    if (anzahl == p1 - p0 + 1) {
        // As many paragraphs as before (the common case of typing): replaced in place, the old
        // layouts kept in `neu_` for the next edit to refill.
        std::swap_ranges(neu_.begin(), neu_.end(), absaetze_.begin() + static_cast<std::ptrdiff_t>(p0));
        std::copy(neuAnfaenge_.begin(), neuAnfaenge_.end(), anfaenge_.begin() + static_cast<std::ptrdiff_t>(p0));
    } else {
        absaetze_.erase(absaetze_.begin() + static_cast<std::ptrdiff_t>(p0), absaetze_.begin() + static_cast<std::ptrdiff_t>(p1) + 1);
        absaetze_.insert(absaetze_.begin() + static_cast<std::ptrdiff_t>(p0), std::make_move_iterator(neu_.begin()),
                         std::make_move_iterator(neu_.end()));
        anfaenge_.erase(anfaenge_.begin() + static_cast<std::ptrdiff_t>(p0), anfaenge_.begin() + static_cast<std::ptrdiff_t>(p1) + 1);
        anfaenge_.insert(anfaenge_.begin() + static_cast<std::ptrdiff_t>(p0), neuAnfaenge_.begin(), neuAnfaenge_.end());
        neu_.clear();
    }
    // Lines and heights as before: every paragraph below keeps its place, only the widest may
    // have changed.
    if (!gleicheHoehen) {
        zaehleNach(p0);
    } else if (breitesteSchmaler) {
        breite_ = 0;
        for (const auto& x : absaetze_) breite_ = std::max(breite_, x.Layout.Breite);
    } else {
        for (std::size_t k = 0; k < anzahl; ++k) breite_ = std::max(breite_, absaetze_[p0 + k].Layout.Breite);
    }
    // Only the touched paragraphs are drawn again, or everything below them when heights moved;
    // with lines as before only the columns that changed.
    if (gleicheHoehen && spalten) {
        // Nothing changed its look (the same glyphs again): nothing to draw.
        if (!(links <= rechts)) return;
        const double rand = groesse_;
        zeichneNeu(oben, unten, std::max(links - rand, 0.0), rechts + rand, ersetzeLaeufe(p0, p0 + anzahl));
        return;
    }
    const Absatz& letzter = absaetze_[p0 + std::max<std::size_t>(anzahl, 1) - 1];
    zeichneNeu(absaetze_[p0].Oben, hoehe_ == alteHoehe ? letzter.Oben + letzter.Layout.Hoehe : std::max(hoehe_, alteHoehe));
}

void TextAnsicht::zeichneNeu(double oben, double unten, double links, double rechts, bool behalten) {
    const double r = std::min(rechts, std::max(RenderSize().Width, breite_ + 1));
    teil_ = Rect{links, oben, std::max(r - links, 0.0), std::max(unten - oben, 0.0)};
    teilweise_ = true;
    if (behalten) MeldeFlaeche();
    else InvalidateVisual();
    teilweise_ = false;
}

bool TextAnsicht::ersetzeLaeufe(std::size_t von, std::size_t bis) {
    if (!aufnahmeTeilbar_ || aufnahmeAnfaenge_.empty()) return false;
    // The current recording; when there is none it is made now, from the new layouts.
    const std::int64_t vorher = aufnahmen_;
    const std::shared_ptr<DrawingList> liste = EigeneZeichnung(aufnahmeGespiegelt_);
    if (aufnahmen_ != vorher) return true;
    const auto alt = liste->Commands();
    if (alt.size() != aufnahmeAnfaenge_.back()) return false;
    const std::size_t erster = aufnahmeErster_, gezeichnet = aufnahmeAnfaenge_.size() - 1;
    const std::size_t p0 = std::max(von, erster), p1 = std::min(bis, erster + gezeichnet);
    // Paragraphs outside the recorded band change nothing in it.
    if (p0 >= p1) return true;
    const std::size_t anfang = aufnahmeAnfaenge_[p0 - erster], ende = aufnahmeAnfaenge_[p1 - erster];
    for (std::size_t i = anfang; i < ende; ++i)
        if (alt[i].Kind != DrawingCommandKind::DrawGlyphRun || alt[i].Brush != aufnahmePinsel_) return false;
    befehle_.assign(alt.begin(), alt.begin() + static_cast<std::ptrdiff_t>(anfang));
    // While the new ink stays inside the view, the extents summed before still hold.
    bool innen = true;
    const Groesse flaeche = RenderSize();
    for (std::size_t p = p0; p < p1; ++p) {
        aufnahmeAnfaenge_[p - erster] = befehle_.size();
        const Absatz& a = absaetze_[p];
        // As TextZeichner records a layout drawn at (0, a.Oben) into an unmirrored context.
        for (const auto& z : a.Layout.Zeilen)
            for (const auto& lauf : z.Laeufe) {
                DrawingCommand b;
                b.Kind = DrawingCommandKind::DrawGlyphRun;
                b.GlyphRun = lauf.AlsGlyphRun(0 + z.X + lauf.X, a.Oben + z.Grundlinie);
                b.Brush = aufnahmePinsel_;
                const GlyphRun::Ausdehnung u = b.GlyphRun->EigeneAusdehnung();
                if (u.Befund == GlyphRun::Ausdehnung::Art::Unbegrenzt ||
                    (u.Befund == GlyphRun::Ausdehnung::Art::Box &&
                     !(u.Box.X >= 0 && u.Box.Y >= 0 && u.Box.X + u.Box.Width <= flaeche.Width &&
                       u.Box.Y + u.Box.Height <= flaeche.Height)))
                    innen = false;
                befehle_.push_back(std::move(b));
            }
    }
    const auto neuesEnde = befehle_.size();
    befehle_.insert(befehle_.end(), alt.begin() + static_cast<std::ptrdiff_t>(ende), alt.end());
    for (std::size_t k = p1 - erster; k < aufnahmeAnfaenge_.size(); ++k)
        aufnahmeAnfaenge_[k] = aufnahmeAnfaenge_[k] - ende + neuesEnde;
    liste->Uebernimm(befehle_);
    befehle_.clear();
    if (!innen) VerwirfAusdehnung();
    return true;
}

Rect TextAnsicht::Zeichenbereich() const { return teilweise_ ? teil_ : FrameworkElement::Zeichenbereich(); }

void TextAnsicht::SichtGeaendert() {
    auto* sicht = besitzer_->Bildlauf();
    if (sicht == nullptr) return;
    if (sicht->Offset().Y < bandOben_ || sicht->Offset().Y + sicht->Viewport().Height > bandUnten_) InvalidateVisual();
}

void TextAnsicht::AuswahlNeu() {
    const TextPuffer& puffer = besitzer_->Puffer();
    const bool jetzt = besitzer_->HatTastaturfokus() && puffer.HatAuswahl();
    const bool vorher = gezeichnetUnten_ > gezeichnetOben_;
    if (!jetzt && !vorher) return;
    double oben = vorher ? gezeichnetOben_ : std::numeric_limits<double>::infinity();
    double unten = vorher ? gezeichnetUnten_ : -std::numeric_limits<double>::infinity();
    if (jetzt && !absaetze_.empty()) {
        const Rect a = CaretBei(puffer.AuswahlAnfang()), e = CaretBei(puffer.AuswahlEnde());
        oben = std::min(oben, a.Y);
        unten = std::max(unten, e.Y + e.Height);
    }
    zeichneNeu(oben, unten);
}

bool TextAnsicht::Setze(double breite) {
    auto schrift = TextElement::LoeseSchrift(besitzer_);
    if (!schrift) {
        hatLayout_ = false;
        absaetze_.clear();
        anfaenge_.clear();
        gueltig_ = false;
        return false;
    }
    if (std::isnan(breite)) breite = layoutBreite_;
    else if (breite < 0) breite = 0;
    const double groesse = TextElement::WirksameGroesse(besitzer_);
    const auto ausrichtung = besitzer_->GetValue(TextBoxBase::TextAlignmentProperty());
    const bool rtl = besitzer_->FlowDirection() == FlowDirection::RightToLeft;
    TextPuffer& puffer = besitzer_->PufferFuerAnsicht();
    const std::int32_t laenge = puffer.Laenge();
    const bool gleicheEingaben = gueltig_ && schrift == schrift_ && groesse == groesse_ && gleich(breite, layoutBreite_) &&
                                 ausrichtung == ausrichtung_ && rtl == rtl_;
    const TextPuffer::Aenderung a = puffer.NimmAenderung();
    schrift_ = schrift;
    groesse_ = groesse;
    layoutBreite_ = breite;
    ausrichtung_ = ausrichtung;
    rtl_ = rtl;
    if (!gleicheEingaben) {
        baueAlles();
        ++stand_;
        InvalidateVisual();
    } else if (a.Geaendert) {
        ++stand_;
        baueNeu(laenge, a.Vorne, a.Hinten, textLaenge_);
    }
    textLaenge_ = laenge;
    gueltig_ = true;
    hatLayout_ = !absaetze_.empty();
    return hatLayout_;
}

double TextAnsicht::ZeilenHoehe() const {
    if (absaetze_.empty() || absaetze_[0].Layout.Zeilen.empty()) return 0;
    return absaetze_[0].Layout.Zeilen[0].Hoehe;
}

std::int32_t TextAnsicht::absatzVon(std::int32_t index) const {
    // The last paragraph starting at or before the index.
    auto it = std::upper_bound(anfaenge_.begin(), anfaenge_.end(), index);
    if (it == anfaenge_.begin()) return 0;
    return static_cast<std::int32_t>(it - anfaenge_.begin()) - 1;
}

std::int32_t TextAnsicht::absatzBeiY(double y) const {
    auto it = std::upper_bound(absaetze_.begin(), absaetze_.end(), y,
                               [](double wert, const Absatz& a) { return wert < a.Oben; });
    if (it == absaetze_.begin()) return 0;
    return static_cast<std::int32_t>(it - absaetze_.begin()) - 1;
}

std::int32_t TextAnsicht::lokal(std::size_t p, std::int32_t index) const {
    return std::clamp(index - anfaenge_[p], 0, absaetze_[p].Laenge);
}

Rect TextAnsicht::CaretBei(std::int32_t index) {
    if (absaetze_.empty()) return {};
    const auto p = static_cast<std::size_t>(absatzVon(index));
    const Absatz& a = absaetze_[p];
    Rect r = a.Layout.Caret(lokal(p, index));
    return Rect{std::max(r.X - 0.5, 0.0), r.Y + a.Oben, 1, r.Height};
}

std::int32_t TextAnsicht::IndexBei(double x, double y) {
    if (absaetze_.empty()) return 0;
    const auto p = static_cast<std::size_t>(absatzBeiY(y));
    const Absatz& a = absaetze_[p];
    return anfaenge_[p] + std::clamp(a.Layout.IndexBei(x, y - a.Oben), 0, a.Laenge);
}

void TextAnsicht::Auswahl(std::int32_t von, std::int32_t bis, std::vector<Rect>& ziel) {
    if (absaetze_.empty() || bis <= von) return;
    for (auto p = static_cast<std::size_t>(absatzVon(von)); p < absaetze_.size() && anfaenge_[p] < bis; ++p) {
        const Absatz& a = absaetze_[p];
        const std::size_t vorher = ziel.size();
        a.Layout.Auswahl(lokal(p, von), lokal(p, bis), &ziel);
        for (std::size_t i = vorher; i < ziel.size(); ++i) ziel[i].Y += a.Oben;
    }
}

std::int32_t TextAnsicht::zeileVonEinheit(const Absatz& a, std::int32_t l) const {
    const auto& cps = a.Layout.CodepointVon;
    if (cps.empty() || a.Layout.Zeilen.empty()) return 0;
    const std::int32_t cp = cps[static_cast<std::size_t>(std::clamp<std::int32_t>(l, 0, static_cast<std::int32_t>(cps.size()) - 1))];
    return std::clamp(a.Layout.ZeileVonCp(cp), 0, static_cast<std::int32_t>(a.Layout.Zeilen.size()) - 1);
}

TextAnsicht::Zeilenort TextAnsicht::ZeileBei(std::int32_t index) {
    if (absaetze_.empty()) return {};
    const std::int32_t p = absatzVon(index);
    const Absatz& a = absaetze_[static_cast<std::size_t>(p)];
    // The line the caret is drawn on.
    const double y = a.Layout.Caret(lokal(static_cast<std::size_t>(p), index)).Y;
    for (std::size_t z = 0; z < a.Layout.Zeilen.size(); ++z)
        if (a.Layout.Zeilen[z].Oben == y) return {p, static_cast<std::int32_t>(z)};
    return {p, zeileVonEinheit(a, lokal(static_cast<std::size_t>(p), index))};
}

bool TextAnsicht::Versetzt(Zeilenort ort, std::int32_t richtung, Zeilenort& ziel) const {
    if (absaetze_.empty()) return false;
    std::int32_t p = ort.Absatz, z = ort.Zeile + richtung;
    while (p >= 0 && p < static_cast<std::int32_t>(absaetze_.size())) {
        const auto n = static_cast<std::int32_t>(absaetze_[static_cast<std::size_t>(p)].Layout.Zeilen.size());
        if (z >= 0 && z < n) {
            ziel = {p, z};
            return true;
        }
        if (z < 0) {
            if (--p < 0) return false;
            z += static_cast<std::int32_t>(absaetze_[static_cast<std::size_t>(p)].Layout.Zeilen.size());
        } else {
            z -= n;
            ++p;
        }
    }
    return false;
}

Rect TextAnsicht::ZeilenRechteck(Zeilenort ort) const {
    if (absaetze_.empty()) return {};
    const Absatz& a = absaetze_[static_cast<std::size_t>(ort.Absatz)];
    if (a.Layout.Zeilen.empty()) return {0, a.Oben, 0, 0};
    const TextZeile& z = a.Layout.Zeilen[static_cast<std::size_t>(ort.Zeile)];
    return {z.X, a.Oben + z.Oben, z.Breite, z.Hoehe};
}

bool TextAnsicht::ZeileVonRechts(Zeilenort ort) const {
    if (absaetze_.empty()) return false;
    const Absatz& a = absaetze_[static_cast<std::size_t>(ort.Absatz)];
    return !a.Layout.Zeilen.empty() && a.Layout.Zeilen[static_cast<std::size_t>(ort.Zeile)].RechtsNachLinks;
}

std::int32_t TextAnsicht::IndexInZeile(Zeilenort ort, double x) const {
    if (absaetze_.empty()) return 0;
    const Absatz& a = absaetze_[static_cast<std::size_t>(ort.Absatz)];
    const std::int32_t anfang = anfaenge_[static_cast<std::size_t>(ort.Absatz)];
    if (a.Layout.Zeilen.empty()) return anfang;
    const TextZeile& z = a.Layout.Zeilen[static_cast<std::size_t>(ort.Zeile)];
    return anfang + std::clamp(a.Layout.IndexBei(x, z.Oben + z.Hoehe / 2), 0, a.Laenge);
}

// ---- layout passes ----

Groesse TextAnsicht::MeasureOverride(double width, double) {
    const bool wrap = besitzer_->GetValue(TextBoxBase::TextWrappingProperty()) == TextWrapping::Wrap;
    double w = wrap ? width - 1 : Unbegrenzt;
    // Not wrapping, a layout at the arranged width whose paragraphs are one line each has the
    // widths and heights of one at unlimited width: measuring with it keeps a centred or right-
    // aligned box from shaping all its text twice per frame, once for each width.
    if (!wrap && gueltig_ && std::isfinite(layoutBreite_) && zeilen_ == static_cast<std::int64_t>(absaetze_.size())) {
        Setze(layoutBreite_);
        if (zeilen_ == static_cast<std::int64_t>(absaetze_.size())) w = layoutBreite_;
    }
    const bool da = Setze(w);
    strich_->Measure(1, ZeilenHoehe());
    if (!da) return {0, 0};
    return {breite_ + 1, hoehe_};
}

Groesse TextAnsicht::ArrangeOverride(double width, double height) {
    const bool wrap = besitzer_->GetValue(TextBoxBase::TextWrappingProperty()) == TextWrapping::Wrap;
    const auto ausrichtung = besitzer_->GetValue(TextBoxBase::TextAlignmentProperty());
    const bool linksBuendig = ausrichtung == TextAusrichtung::Links ||
                              (ausrichtung == TextAusrichtung::Anfang && besitzer_->FlowDirection() == FlowDirection::LeftToRight);
    Setze(wrap || !linksBuendig ? width - 1 : Unbegrenzt);
    const Rect c = CaretBei(besitzer_->Puffer().Caret());
    strich_->Arrange(c.X, c.Y, c.Width, c.Height);
    return {width, height};
}

// ---- drawing ----

const std::shared_ptr<PathGeometry>& TextAnsicht::auswahlGeometrie(std::int32_t von, std::int32_t bis) {
    if (auswahl_ && von == auswahlVon_ && bis == auswahlBis_ && auswahlStand_ == stand_) return auswahl_;
    rechtecke_.clear();
    Auswahl(von, bis, rechtecke_);
    PathBuilder b;
    for (const Rect& r : rechtecke_)
        b.MoveTo(r.X, r.Y).LineTo(r.X + r.Width, r.Y).LineTo(r.X + r.Width, r.Y + r.Height).LineTo(r.X, r.Y + r.Height).Close();
    auswahl_ = b.Build(FillRule::Nonzero);
    auswahlVon_ = von;
    auswahlBis_ = bis;
    auswahlStand_ = stand_;
    return auswahl_;
}

void TextAnsicht::OnRender(DrawingContext& dc) {
    // Only a recording of the view's own drawing is noted for later patching; a context that
    // someone else holds (a test, an outside snapshot) leaves that recording alone.
    const bool eigene = dc.Bildwahl == this;
    if (eigene) {
        ++aufnahmen_;
        aufnahmeTeilbar_ = false;
        aufnahmeAnfaenge_.clear();
    }
    if (absaetze_.empty()) return;
    const auto vordergrund = TextElement::WirksamerVordergrund(besitzer_);
    std::shared_ptr<Brush> caret = besitzer_->GetValue(TextBoxBase::CaretBrushProperty());
    if (!caret) caret = ressource(*besitzer_, 2);
    if (!caret) caret = vordergrund;
    if (caret != strich_->Pinsel()) strich_->SetzePinsel(caret);

    const TextPuffer& puffer = besitzer_->Puffer();
    const bool auswahl = besitzer_->HatTastaturfokus() && puffer.HatAuswahl();
    std::shared_ptr<PathGeometry> geometrie;
    gezeichnetOben_ = gezeichnetUnten_ = 0;
    if (auswahl) {
        geometrie = auswahlGeometrie(puffer.AuswahlAnfang(), puffer.AuswahlEnde());
        const Rect a = CaretBei(puffer.AuswahlAnfang()), e = CaretBei(puffer.AuswahlEnde());
        gezeichnetOben_ = a.Y;
        gezeichnetUnten_ = e.Y + e.Height;
    }

    // Only the paragraphs near the viewport are drawn, a quarter viewport beyond each edge; a
    // scroll past that band draws again (SichtGeaendert).
    double oben = -Unbegrenzt, unten = Unbegrenzt;
    if (auto* sicht = besitzer_->Bildlauf(); sicht != nullptr && sicht->Viewport().Height > 0) {
        oben = sicht->Offset().Y - sicht->Viewport().Height / 4;
        unten = sicht->Offset().Y + sicht->Viewport().Height * 5 / 4;
    }
    bandOben_ = oben;
    bandUnten_ = unten;
    // With `merken` the commands of each paragraph are noted: one per run.
    const auto zeichneText = [&](const std::shared_ptr<Brush>& pinsel, bool merken) {
        std::size_t n = 0;
        for (auto p = static_cast<std::size_t>(absatzBeiY(std::max(oben, 0.0))); p < absaetze_.size(); ++p) {
            const Absatz& a = absaetze_[p];
            if (a.Oben > unten) break;
            if (merken) {
                if (aufnahmeAnfaenge_.empty()) aufnahmeErster_ = p;
                aufnahmeAnfaenge_.push_back(n);
                for (const auto& z : a.Layout.Zeilen) n += z.Laeufe.size();
            }
            TextZeichner::DrawTextLayout(&dc, pinsel, &a.Layout, 0, a.Oben);
        }
        if (merken) aufnahmeAnfaenge_.push_back(n);
    };

    const auto [kAnfang, kLaenge] = besitzer_->KompositionsBereich();
    const bool rechtschreibung = besitzer_->GetValue(TextBoxBase::IsSpellCheckEnabledProperty());
    if (kLaenge != 0) {
        rechtecke_.clear();
        Auswahl(kAnfang, kAnfang + kLaenge, rechtecke_);
        for (const Rect& r : rechtecke_) dc.DrawRectangle(vordergrund, nullptr, r.X, r.Y + r.Height - 1, r.Width, 1);
        auswahlStand_ = -1;
    }
    if (rechtschreibung) {
        const auto textLaenge = static_cast<std::int32_t>(puffer.Laenge());
        for (const auto& f : besitzer_->PruefeAlles()) {
            if (f.Start + f.Laenge > textLaenge) break;
            rechtecke_.clear();
            Auswahl(f.Start, f.Start + f.Laenge, rechtecke_);
            for (const Rect& r : rechtecke_) SpellCheck::Welle(dc, r.X, r.Y, r.Width, r.Height);
        }
        auswahlStand_ = -1;
    }
    if (!geometrie) {
        // Only the text in one brush, unmirrored: an edit may later replace single paragraphs.
        const bool teilbar = eigene && kLaenge == 0 && !rechtschreibung && !dc.IstGespiegelt();
        zeichneText(vordergrund, teilbar);
        if (teilbar) {
            aufnahmeTeilbar_ = true;
            aufnahmeGespiegelt_ = dc.Gespiegelt;
            aufnahmePinsel_ = vordergrund;
        }
        return;
    }
    std::shared_ptr<Brush> flaeche = besitzer_->GetValue(TextBoxBase::SelectionBrushProperty());
    if (!flaeche) flaeche = ressource(*besitzer_, 0);
    if (!flaeche) flaeche = std::make_shared<SolidColorBrush>(Color{255, 0x00, 0x78, 0xD4});
    dc.DrawGeometry(flaeche, nullptr, geometrie);
    zeichneText(vordergrund, false);
    std::shared_ptr<Brush> ausgewaehlt = ressource(*besitzer_, 1);
    if (!ausgewaehlt) ausgewaehlt = std::make_shared<SolidColorBrush>(Color{255, 255, 255, 255});
    dc.PushClip(geometrie);
    zeichneText(ausgewaehlt, false);
    dc.Pop();
}

}  // namespace orvane::ui
