// The inline path of the text block: paragraph text and sections from the inlines, link
// brushes, and the link areas laid over the links while arranging.
#include <cmath>
#include <limits>

#include "ui/controls/Hyperlink.h"
#include "ui/controls/TextBlock.h"
#include "ui/controls/TextBlock_Verweisflaeche.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/Utf16.h"
#include "ui/kern/Anwendung.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/ThemeFarben.h"

namespace orvane::ui {

namespace {

constexpr double Unbegrenzt = std::numeric_limits<double>::infinity();

bool gleich(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

void TextBlock::InlinesGeaendert() {
    // The old layout is not dropped here; its `layoutVersion_` no longer matches, which makes the
    // next `SetzeInlines` build anew.
    ++version_;
    InvalidateMeasure();
    InvalidateVisual();
}

const TextLayout* TextBlock::SetzeInlines(double w) {
    const auto ausrichtung = GetValue(TextAlignmentProperty());
    const auto umbruch = GetValue(TextWrappingProperty());
    auto bibliothek = TextElement::WirksameBibliothek(this);
    // A run without a source takes font and size from the block itself.
    auto quelleVon = [this](const Laufeintrag& l) -> const FrameworkElement* {
        return l.Quelle != nullptr ? static_cast<const FrameworkElement*>(l.Quelle) : this;
    };
    if (layout_ && layoutVersion_ == version_ && gleich(breite_, w) && ausrichtung_ == ausrichtung &&
        umbruch_ == umbruch && layoutBibliothek_ == bibliothek.get()) {
        // Even an empty run list is laid out with one section, hence the minimum of 1.
        bool gleicheLaeufe = abschnitte_.size() == std::max<std::size_t>(laeufe_.size(), 1);
        // Font and size may change on an inline without a new `version_`, so they are resolved
        // again and compared run by run.
        for (std::size_t i = 0; gleicheLaeufe && i < laeufe_.size(); ++i) {
            const FrameworkElement* q = quelleVon(laeufe_[i]);
            gleicheLaeufe = TextElement::LoeseSchrift(q) == abschnitte_[i].Schrift &&
                            TextElement::WirksameGroesse(q) == abschnitte_[i].Groesse;
        }
        if (gleicheLaeufe) return &*layout_;
    }

    laeufe_.clear();
    std::u16string text;
    int besucht = 0;
    for (const auto& i : inlines_.Liste()) {
        // `besucht` runs on across all inlines, so the limit holds for the whole block and not for
        // each inline.
        if (besucht >= Inline::HoechstBesucht) break;
        i->HaengeAn(text, laeufe_, besucht);
    }
    std::vector<TextAbschnitt> abschnitte;
    for (std::size_t i = 0; i < laeufe_.size(); ++i) {
        const FrameworkElement* q = quelleVon(laeufe_[i]);
        auto schrift = TextElement::LoeseSchrift(q);
        // One run without a font gives up the whole layout. The version -1 matches no `version_`,
        // so the next call tries again.
        if (!schrift) {
            layout_.reset();
            angezeigt_.clear();
            layoutVersion_ = -1;
            return nullptr;
        }
        // `Kennung` carries the index of the run, the same order in which `OnRender` builds its
        // brush list.
        abschnitte.push_back(TextAbschnitt{.Laenge = laeufe_[i].Laenge, .Schrift = schrift,
                                           .Groesse = TextElement::WirksameGroesse(q),
                                           .Kennung = static_cast<std::int32_t>(i)});
    }
    // Without runs the paragraph still gets one section, in the block's own font.
    if (abschnitte.empty()) {
        auto schrift = TextElement::LoeseSchrift(this);
        if (!schrift) {
            layout_.reset();
            layoutVersion_ = -1;
            return nullptr;
        }
        abschnitte.push_back(TextAbschnitt{.Laenge = static_cast<std::int32_t>(text.size()), .Schrift = schrift,
                                           .Groesse = TextElement::WirksameGroesse(this)});
    }
    const TextFormatierer f = Formatierer();
    const std::string absatz = utf16::NachUtf8(text);
    const bool umbrechen = umbruch == ui::TextWrapping::Wrap;
    ++layouts_;
    TextLayout layout = f.Formatiere(absatz, abschnitte, ausrichtung, AbsatzForm{}, umbrechen ? w : Unbegrenzt);
    if (!umbrechen && !LinksBuendig(ausrichtung) && std::isfinite(w) && layout.Breite <= w) {
        ++layouts_;
        layout = f.Formatiere(absatz, abschnitte, ausrichtung, AbsatzForm{}, w);
    }
    layout_ = std::move(layout);
    ++layoutStand_;
    angezeigt_ = absatz;
    quelle_.clear();
    breite_ = w;
    layoutVersion_ = version_;
    ausrichtung_ = ausrichtung;
    umbruch_ = umbruch;
    abschnitte_ = std::move(abschnitte);
    // Stored only to be compared with the current library, never dereferenced here.
    layoutBibliothek_ = bibliothek.get();
    AutomationDaten().SetzeName(absatz);
    InvalidateVisual();
    return &*layout_;
}

// The first match wins: the link's local foreground, even when disabled, then disabled, pressed,
// visited, pointer over, normal. A visited link under the pointer thus keeps its visited colour.
std::shared_ptr<Brush> TextBlock::VerweisFarbe(Hyperlink& v) {
    std::shared_ptr<Brush> eigene;
    if (v.TryReadLocalValue(TextElement::ForegroundProperty(), eigene) && eigene) return eigene;
    // A resource that is missing or null falls back to the block's effective foreground, so the
    // theme lookup cannot by itself yield an empty brush.
    auto thema = [&](const std::shared_ptr<const RessourcenSchluessel<std::shared_ptr<Brush>>>& k) {
        std::shared_ptr<Brush> b;
        return TryFindResource(k, b) && b ? b : TextElement::WirksamerVordergrund(this);
    };
    if (!IsEnabled() || !v.IsEnabled()) return v.AusFarbe ? v.AusFarbe : thema(Fluent::Farben::TextAus());
    if (v.Gedrueckt) {
        if (v.GedruecktFarbe) return v.GedruecktFarbe;
        return v.Normal ? v.Normal : thema(ThemeFarben::VerweisGedrueckt());
    }
    if (v.Besucht) return v.BesuchtFarbe ? v.BesuchtFarbe : thema(ThemeFarben::VerweisBesucht());
    if (v.ZeigerUeber) return v.Normal ? v.Normal : thema(ThemeFarben::VerweisUeber());
    return v.Normal ? v.Normal : thema(ThemeFarben::Verweis());
}

// Moves the focus on while it rests on an area of this block not stamped with `durchgang`. Passes
// are counted from 1, so the argument 0 matches no area in use and drives the focus out of all of
// them.
void TextBlock::FokusWeiter(std::uint64_t durchgang) {
    auto* verwaltung = EingabeVerwaltung::Von(this);
    if (verwaltung == nullptr) return;
    // The bound ends the loop after one step more than there are areas, even if the focus cannot
    // leave the block.
    for (std::size_t n = 0; n <= flaechen_.size(); ++n) {
        auto* f = dynamic_cast<TextBlock_Verweisflaeche*>(verwaltung->Fokus());
        if (f == nullptr || f->Block != this || f->Durchgang == durchgang) return;
        verwaltung->BewegeFokus(false, true);
    }
}

void TextBlock::EntferneFlaeche(const std::shared_ptr<TextBlock_Verweisflaeche>& flaeche) {
    flaeche->Aufraeumen();
    RemoveVisualChild(flaeche.get());
}

void TextBlock::AktualisiereVerweise(double breite, double hoehe) {
    if (inlines_.Count() == 0 || !layout_) {
        // The focus moves first, while the areas are still children and the next stop can be found
        // from them.
        FokusWeiter(0);
        for (auto& f : flaechen_) EntferneFlaeche(f);
        flaechen_.clear();
        // `layoutStand_` is at least 1 once a layout exists, so 0 forces a rebuild when links
        // return.
        gebautStand_ = 0;
        return;
    }
    if (gebautStand_ == layoutStand_ && gebautBreite_ == breite && gebautHoehe_ == hoehe) return;
    gebautStand_ = layoutStand_;
    gebautBreite_ = breite;
    gebautHoehe_ = hoehe;

    ++durchgang_;
    neue_.clear();
    bool ueberlauf = false;
    for (std::size_t i = 0; i < laeufe_.size();) {
        Hyperlink* v = laeufe_[i].Quelle != nullptr ? laeufe_[i].Quelle->Verweis() : nullptr;
        // Adjacent runs of one link share an area. The runs A, A, plain, A give two areas for A:
        // one over the first two runs and one over the last.
        std::size_t j = i + 1;
        while (j < laeufe_.size() && v != nullptr && laeufe_[j].Quelle != nullptr && laeufe_[j].Quelle->Verweis() == v) ++j;
        if (v != nullptr) {
            const std::int32_t anfang = laeufe_[i].Anfang, ende = laeufe_[j - 1].Anfang + laeufe_[j - 1].Laenge;
            // A link without any text gets no area.
            if (ende > anfang) {
                if (neue_.size() == static_cast<std::size_t>(HoechstVerweise)) {
                    ueberlauf = true;
                } else {
                    // Reuse the area at this position, else the first unused one of the link.
                    std::shared_ptr<TextBlock_Verweisflaeche> flaeche;
                    const std::size_t platz = neue_.size();
                    // An area already stamped with this pass is taken; without that test two
                    // stretches of one link would share one object. Reuse also lets a focused area
                    // keep the focus.
                    if (platz < flaechen_.size() && flaechen_[platz]->Verweis == v && flaechen_[platz]->Durchgang != durchgang_)
                        flaeche = flaechen_[platz];
                    for (std::size_t k = 0; !flaeche && k < flaechen_.size(); ++k)
                        if (flaechen_[k]->Verweis == v && flaechen_[k]->Durchgang != durchgang_) flaeche = flaechen_[k];
                    if (!flaeche) flaeche = std::make_shared<TextBlock_Verweisflaeche>();
                    flaeche->Durchgang = durchgang_;
                    flaeche->Block = this;
                    flaeche->Verweis = v;
                    flaeche->Anfang = anfang;
                    flaeche->Ende = ende;
                    flaeche->Berechne(*layout_, breite, hoehe);
                    flaeche->Aktualisiere();
                    neue_.push_back(std::move(flaeche));
                }
            }
        }
        i = j;
    }
    // Belongs between stamping and removal: only now is it known which areas go, and those are
    // still in the tree.
    FokusWeiter(durchgang_);
    std::vector<std::shared_ptr<TextBlock_Verweisflaeche>> bleiben;
    for (auto& f : flaechen_) {
        if (f->Durchgang != durchgang_)
            EntferneFlaeche(f);
        else
            bleiben.push_back(f);
    }
    // The children follow the order of this pass.
    for (std::size_t k = 0; k < neue_.size(); ++k) {
        auto& f = neue_[k];
        if (f->VisualParent() == this) {
            if (GetVisualChild(static_cast<int>(k)) == f.get()) continue;
            RemoveVisualChild(f.get());
        }
        InsertVisualChild(static_cast<int>(k), f);
    }
    flaechen_ = std::move(neue_);
    neue_.clear();
    // Arranging waits until the areas are children in their final order; one without hit
    // rectangles is skipped.
    for (auto& f : flaechen_)
        if (!f->Treffer.empty()) f->Ordne();
    // Reported once per block, however often it is arranged again; the first 1000 areas keep
    // working.
    if (ueberlauf && !ueberlaufGemeldet_) {
        ueberlaufGemeldet_ = true;
        Anwendung::Melde(std::make_exception_ptr(plattform::UngueltigeOperation(
            "Der TextBlock hat mehr als " + std::to_string(HoechstVerweise) +
            " Links; die weiteren sind Text ohne Verweisfläche.")));
    }
}

}  // namespace orvane::ui
