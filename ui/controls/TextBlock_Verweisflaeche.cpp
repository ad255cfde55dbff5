/*
 * Turns the text range of one link into hit and underline rectangles and translates pointer,
 * keyboard and focus events on them into link state and activation. Berechne has to run before
 * Ordne, because measuring, arranging, hit testing and the focus frame work from the rectangles it
 * leaves behind. The class handlers keep the capture state in the area itself but the pressed and
 * hover flags in the link, and they redraw the block when those flags change. The release, the
 * Enter key and outside callers meet in Ausloesen, which checks that area, block and link still
 * belong together.
 */
#include "ui/controls/TextBlock_Verweisflaeche.h"

#include <algorithm>
#include <cmath>

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Hyperlink.h"
#include "ui/controls/TextBlock.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/eingabe/Utf16.h"
#include "ui/grafik/DrawingContext.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/ThemeMasse.h"

namespace orvane::ui {

namespace {

// Cuts a rectangle to the area from 0,0 to breite,hoehe. With breite 100, X 90 and Width 30 become
// X 90 and Width 10. A rectangle wholly outside comes back with a width or height of 0, which
// callers test for before they store it.
Rect beschnitten(const Rect& r, double breite, double hoehe) {
    const double x0 = std::max(r.X, 0.0), y0 = std::max(r.Y, 0.0);
    const double x1 = std::min(r.X + r.Width, breite), y1 = std::min(r.Y + r.Height, hoehe);
    return Rect{x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

}  // namespace

// Nested in the class so that the handlers can call the private setzeGedrueckt.
struct TextBlock_Verweisflaeche::Handler {
    static void Registriere() {
        auto* k = &TextBlock_Verweisflaeche::Klasse();
        auto als = [](OrvaneObject* s) { return static_cast<TextBlock_Verweisflaeche*>(s); };
        EventManager::RegisterClassHandler(k, UIElement::PointerPressedEvent(),
                                           MacheHandler<PointerEventArgs>([als](OrvaneObject* s, PointerEventArgs& e) {
                                               auto* f = als(s);
                                               // While one pointer holds the area, a press by
                                               // another is ignored, so ZeigerId keeps naming the
                                               // pointer whose release counts.
                                               if (e.Handled || f->Gefangen || e.GeaenderteTaste != ZeigerTasten::Links) return;
                                               e.Handled = true;
                                               auto* v = EingabeVerwaltung::Von(f);
                                               if (v == nullptr || !v->Fange(f, e.ZeigerId)) return;
                                               f->Gefangen = true;
                                               f->ZeigerId = e.ZeigerId;
                                               // A press with the pointer takes away a focus frame
                                               // that keyboard use had made visible.
                                               if (f->FokusSichtbar) {
                                                   f->FokusSichtbar = false;
                                                   f->InvalidateVisual();
                                               }
                                               f->setzeGedrueckt(true);
                                           }));
        EventManager::RegisterClassHandler(k, UIElement::PointerMovedEvent(),
                                           MacheHandler<PointerEventArgs>([als](OrvaneObject* s, PointerEventArgs& e) {
                                               auto* f = als(s);
                                               if (!f->Gefangen || e.ZeigerId != f->ZeigerId) return;
                                               // Dragging out of the link text lifts the pressed
                                               // look and dragging back restores it. Whether this
                                               // becomes a click is decided at the release.
                                               f->setzeGedrueckt(f->Enthaelt(e));
                                               e.Handled = true;
                                           }));
        EventManager::RegisterClassHandler(k, UIElement::PointerReleasedEvent(),
                                           MacheHandler<PointerEventArgs>([als](OrvaneObject* s, PointerEventArgs& e) {
                                               auto* f = als(s);
                                               if (!f->Gefangen || e.ZeigerId != f->ZeigerId ||
                                                   e.GeaenderteTaste != ZeigerTasten::Links)
                                                   return;
                                               e.Handled = true;
                                               // The click is decided before setzeGedrueckt(false)
                                               // clears the flag it depends on.
                                               const bool klick = f->Verweis != nullptr && f->Verweis->Gedrueckt && f->Enthaelt(e);
                                               // Cleared before GibFrei, so that a capture-lost
                                               // event raised by the release finds nothing left to
                                               // do. Activation comes last, when the area's own
                                               // state is already settled.
                                               f->Gefangen = false;
                                               f->setzeGedrueckt(false);
                                               if (auto* v = EingabeVerwaltung::Von(f)) v->GibFrei(f, e.ZeigerId);
                                               if (klick) f->Ausloesen();
                                           }));
        EventManager::RegisterClassHandler(k, UIElement::PointerCaptureLostEvent(),
                                           MacheHandler<PointerEventArgs>([als](OrvaneObject* s, PointerEventArgs& e) {
                                               auto* f = als(s);
                                               if (!f->Gefangen || e.ZeigerId != f->ZeigerId) return;
                                               // Losing the capture cancels the press: the pressed
                                               // look goes and the link is not activated.
                                               f->Gefangen = false;
                                               f->setzeGedrueckt(false);
                                           }));
        auto ueber = [als](bool an) {
            return MacheHandler<PointerEventArgs>([als, an](OrvaneObject* s, PointerEventArgs&) {
                auto* f = als(s);
                if (f->Verweis == nullptr || f->Verweis->ZeigerUeber == an) return;
                f->Verweis->ZeigerUeber = an;
                if (f->Block != nullptr) f->Block->InvalidateVisual();
            });
        };
        EventManager::RegisterClassHandler(k, UIElement::PointerEnteredEvent(), ueber(true), true);
        EventManager::RegisterClassHandler(k, UIElement::PointerExitedEvent(), ueber(false), true);
        EventManager::RegisterClassHandler(k, UIElement::KeyDownEvent(),
                                           MacheHandler<KeyEventArgs>([als](OrvaneObject* s, KeyEventArgs& e) {
                                               if (e.Handled || e.Source != s || e.Key != Key::Enter ||
                                                   e.Modifikatoren != ModifierKeys::None)
                                                   return;
                                               e.Handled = true;
                                               als(s)->Ausloesen();
                                           }));
        // One handler serves both focus events because it works out the state anew: the frame
        // shows while the area has focus and the input manager reports keyboard focus.
        auto fokus = MacheHandler<RoutedEventArgs>([als](OrvaneObject* s, RoutedEventArgs&) {
            auto* f = als(s);
            auto* v = EingabeVerwaltung::Von(f);
            const bool sichtbar = f->IsFocused() && v != nullptr && v->TastaturFokus();
            if (sichtbar == f->FokusSichtbar) return;
            f->FokusSichtbar = sichtbar;
            f->InvalidateVisual();
        });
        EventManager::RegisterClassHandler(k, UIElement::GotFocusEvent(), fokus, true);
        EventManager::RegisterClassHandler(k, UIElement::LostFocusEvent(), fokus, true);
    }
};

TextBlock_Verweisflaeche::TextBlock_Verweisflaeche() {
    // Metadata and class handlers belong to the class, so the first instance sets them up and
    // later ones skip this. A second registration would make each event run its handler twice.
    static const bool einmal = [] {
        FocusableProperty()->OverrideMetadata(&TextBlock_Verweisflaeche::Klasse(), true);
        Handler::Registriere();
        return true;
    }();
    (void)einmal;
    AutomationDaten().SetzeRolle(AutomationRolle::Verweis);
    AutomationDaten().SetzeAktionen(AutomationAktionen::Ausloesen);
}

void TextBlock_Verweisflaeche::setzeGedrueckt(bool an) {
    if (Verweis == nullptr || Verweis->Gedrueckt == an) return;
    Verweis->Gedrueckt = an;
    if (Block != nullptr) Block->InvalidateVisual();
}

void TextBlock_Verweisflaeche::Berechne(const TextLayout& layout, double breite, double hoehe) {
    Treffer.clear();
    Linien.clear();
    std::vector<Rect> stuecke;
    layout.Auswahl(Anfang, Ende, &stuecke);
    const double groesse = Block != nullptr ? TextElement::WirksameGroesse(Block) : 14;
    // The underline grows with the font size but stays at least 1 thick: size 28 gives 2, size 10
    // gives 1.
    const double dicke = std::max(1.0, groesse / 14);
    for (const Rect& r : stuecke) {
        const TextZeile* zeile = nullptr;
        // The half unit absorbs rounding at the line's top edge, and the last match wins. With
        // lines at 0 to 20 and 20 to 40, a piece at Y 19.6 fits both and is given to the second.
        for (const auto& z : layout.Zeilen)
            if (r.Y >= z.Oben - 0.5 && r.Y < z.Oben + z.Hoehe) zeile = &z;
        const Rect t = beschnitten(r, breite, hoehe);
        if (t.Width > 0 && t.Height > 0) Treffer.push_back(t);
        if (zeile != nullptr) {
            // The underline is cut separately from the hit rectangle, so in a block that is too
            // low it can drop out while the text piece above it stays clickable.
            const Rect u = beschnitten(Rect{r.X, zeile->Grundlinie + groesse / 10, r.Width, dicke}, breite, hoehe);
            if (u.Width > 0 && u.Height > 0) Linien.push_back(u);
        }
    }
    // Grenzen is the union of the clipped pieces, or an empty rectangle when nothing of the link
    // is visible.
    Grenzen = Rect{};
    if (!Treffer.empty()) {
        double x0 = Treffer[0].X, y0 = Treffer[0].Y, x1 = x0 + Treffer[0].Width, y1 = y0 + Treffer[0].Height;
        for (const Rect& t : Treffer) {
            x0 = std::min(x0, t.X);
            y0 = std::min(y0, t.Y);
            x1 = std::max(x1, t.X + t.Width);
            y1 = std::max(y1, t.Y + t.Height);
        }
        Grenzen = Rect{x0, y0, x1 - x0, y1 - y0};
    }
}

void TextBlock_Verweisflaeche::Aktualisiere() {
    if (Block == nullptr) return;
    const std::u16string text = utf16::Aus(Block->Inhalt());
    const auto n = static_cast<std::int32_t>(text.size());
    // Offsets count UTF-16 units and may lie beyond the current text. With 10 units, Anfang 8 and
    // Ende 14 give the last two; an Ende before Anfang gives an empty name.
    const std::int32_t a = std::clamp(Anfang, 0, n), e = std::clamp(Ende, a, n);
    const std::string name = utf16::NachUtf8(text.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(e - a)));
    if (AutomationDaten().Name() != name) AutomationDaten().SetzeName(name);
}

void TextBlock_Verweisflaeche::Ordne() {
    // MeasureOverride answers from Grenzen, which Berechne may just have changed, so an earlier
    // measure result must not be reused.
    InvalidateMeasure();
    Measure(Grenzen.Width, Grenzen.Height);
    Arrange(Grenzen.X, Grenzen.Y, Grenzen.Width, Grenzen.Height);
}

void TextBlock_Verweisflaeche::Aufraeumen() {
    if (Verweis != nullptr) {
        // The flags live in the link, which would otherwise go on looking pressed or hovered after
        // its area is cleaned up.
        Verweis->Gedrueckt = false;
        Verweis->ZeigerUeber = false;
    }
    if (Gefangen)
        if (auto* v = EingabeVerwaltung::Von(this)) v->GibFrei(this, ZeigerId);
    Gefangen = false;
}

// Tests the single pieces and not Grenzen, since the union of a wrapped link also covers text
// beside it that does not belong to the link.
bool TextBlock_Verweisflaeche::Trifft(double x, double y) const {
    return std::any_of(Treffer.begin(), Treffer.end(), [&](const Rect& r) { return r.Contains(x, y); });
}

bool TextBlock_Verweisflaeche::Enthaelt(const PointerEventArgs& e) const {
    if (Block == nullptr) return false;
    const Point p = e.PositionIn(Block);
    return Trifft(p.X, p.Y);
}

bool TextBlock_Verweisflaeche::Lebt() const {
    if (Block == nullptr || Verweis == nullptr || VisualParent() != Block || Verweis->Block() != Block) return false;
    return true;
}

void TextBlock_Verweisflaeche::Ausloesen() {
    if (Lebt()) Verweis->Aktiviere();
}

// The incoming point is relative to the area, whose origin lies at Grenzen, while Treffer is in
// block coordinates.
bool TextBlock_Verweisflaeche::HitTestCore(double x, double y) { return Trifft(x + Grenzen.X, y + Grenzen.Y); }

bool TextBlock_Verweisflaeche::IsEnabledCore() const { return Verweis == nullptr || Verweis->IsEnabled(); }

void TextBlock_Verweisflaeche::OnRender(DrawingContext& dc) {
    if (!FokusSichtbar || Block == nullptr) return;
    std::shared_ptr<Brush> pinsel;
    if (!TryFindResource(Fluent::Farben::FokusAussen(), pinsel) || !pinsel) pinsel = TextElement::WirksamerVordergrund(Block);
    double dicke = 1;
    if (double d = 0; TryFindResource(ThemeMasse::FokusDicke(), d)) dicke = std::isfinite(d) ? std::clamp(d, 1.0, 2.0) : 1;
    for (const Rect& r : Treffer) {
        // A piece too small for two strips of the full thickness gets strips of 1. At thickness 2
        // a piece 3 wide would be filled completely; with 1 its middle stays open.
        const double t = r.Width <= 2 * dicke || r.Height <= 2 * dicke ? 1 : dicke;
        const double x = r.X - Grenzen.X, y = r.Y - Grenzen.Y;
        dc.DrawRectangle(pinsel, nullptr, x, y, r.Width, t);
        dc.DrawRectangle(pinsel, nullptr, x, y + r.Height - t, r.Width, t);
        dc.DrawRectangle(pinsel, nullptr, x, y, t, r.Height);
        dc.DrawRectangle(pinsel, nullptr, x + r.Width - t, y, t, r.Height);
    }
}

}  // namespace orvane::ui
