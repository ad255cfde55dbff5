/*
 * Adds selecting and copying to a text block. Pointer, keyboard and menu input all end in waehle,
 * which sets both ends of the selection and reports at most one change for the pair.
 * SelectionStart is the fixed anchor and SelectionEnd the moving side, so the end may lie before
 * the start; Bereich gives the ordered range for copying and drawing. Positions are UTF-16 indexes
 * into angezeigt_, a copy of the text that must be renewed before the selection is fitted to it.
 */
#include "ui/controls/SelectableTextBlock.h"

#include "ui/barriere/SelectableTextBlockAutomationPeer.h"
#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/controls/ContextMenu.h"
#include "ui/controls/ContextMenuService.h"
#include "ui/controls/MenuItem.h"
#include "ui/controls/Wortgrenzen.h"
#include "ui/eingabe/Cursor.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/IZwischenablage.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/eingabe/Utf16.h"
#include "ui/kern/Anwendung.h"
#include "ui/kern/Standardtexte.h"
#include "ui/text/TextZeichner.h"
#include "ui/theme/TextBoxBaseSchluessel.h"
#include "ui/theme/ThemeFarben.h"

namespace orvane::ui {

namespace {

SelectableTextBlock& block(OrvaneObject& o) { return static_cast<SelectableTextBlock&>(o); }

// A resource that is found but null counts as missing, so OnRender can go on to its next fallback.
std::shared_ptr<Brush> ressource(const FrameworkElement& e, const Pinselschluessel& schluessel) {
    std::shared_ptr<Brush> b;
    if (e.TryFindResource(schluessel, b) && b) return b;
    return nullptr;
}

}  // namespace

struct SelectableTextBlock::Handler {
    static void Registriere() {
        auto* k = &SelectableTextBlock::Klasse();
        EventManager::RegisterClassHandler(
            k, UIElement::PointerPressedEvent(),
            MacheHandler<PointerEventArgs>([](OrvaneObject* s, PointerEventArgs& e) { block(*s).gedrueckt(e); }));
        EventManager::RegisterClassHandler(
            k, UIElement::PointerMovedEvent(),
            MacheHandler<PointerEventArgs>([](OrvaneObject* s, PointerEventArgs& e) { block(*s).bewegt(e); }));
        EventManager::RegisterClassHandler(
            k, UIElement::PointerReleasedEvent(),
            MacheHandler<PointerEventArgs>([](OrvaneObject* s, PointerEventArgs& e) { block(*s).losgelassen(e); }));
        // Once the capture is gone, later moves must not extend the selection.
        EventManager::RegisterClassHandler(
            k, UIElement::PointerCaptureLostEvent(),
            MacheHandler<PointerEventArgs>([](OrvaneObject* s, PointerEventArgs&) { block(*s).faengt_ = false; }));
        EventManager::RegisterClassHandler(
            k, UIElement::LostFocusEvent(), MacheHandler<RoutedEventArgs>([](OrvaneObject* s, RoutedEventArgs& e) {
                auto& b = block(*s);
                // Focus events from elements inside the block also arrive here and must not clear
                // the selection.
                if (e.Source != s) return;
                b.faengt_ = false;
                // Opening the context menu can take the focus away; the selection has to survive
                // that, or Copy in the menu would have nothing to copy.
                if (!b.menueOffen()) b.ClearSelection();
            }));
        EventManager::RegisterClassHandler(
            k, UIElement::KeyDownEvent(),
            MacheHandler<KeyEventArgs>([](OrvaneObject* s, KeyEventArgs& e) { block(*s).taste(e); }));
    }
};

SelectableTextBlock::SelectableTextBlock() {
    // Runs once, with the first instance, so that properties, event and class handlers are not
    // registered again for each block.
    static const bool einmal = [] {
        SelectionStartProperty();
        SelectionEndProperty();
        SelectionBrushProperty();
        SelectionForegroundBrushProperty();
        CopyingToClipboardEvent();
        Handler::Registriere();
        return true;
    }();
    (void)einmal;
    SetValue(FocusableProperty(), true);
    SetValue(CursorProperty(), Cursors::Von(CursorArt::IBeam));
    textAbo_ = Abonniere(TextProperty(), MacheRueckruf<void()>([this] { InhaltGeaendert(); }));

    menu_ = std::make_shared<ContextMenu>();
    kopieren_ = std::make_shared<MenuItem>();
    allesWaehlen_ = std::make_shared<MenuItem>();
    kopieren_->AddHandler(MenuItem::ClickEvent(),
                          MenuItem::ClickEvent()->NeuerHandler([this](OrvaneObject*, RoutedEventArgs&) { Copy(); }));
    allesWaehlen_->AddHandler(MenuItem::ClickEvent(), MenuItem::ClickEvent()->NeuerHandler([this](OrvaneObject*, RoutedEventArgs&) {
        waehle(0, static_cast<std::int32_t>(angezeigt_.size()));
    }));
    // The prefix ui:: is needed because plain Inhalt inside this class means the block's own text.
    menu_->Items().Add(ui::Inhalt(std::static_pointer_cast<UIElement>(kopieren_)));
    menu_->Items().Add(ui::Inhalt(std::static_pointer_cast<UIElement>(allesWaehlen_)));
    kopieren_->SetzeHeader(ui::Inhalt(Standardtexte::Text(Standardtext::Kopieren)));
    allesWaehlen_->SetzeHeader(ui::Inhalt(Standardtexte::Text(Standardtext::AllesAuswaehlen)));
    geoeffnet_ = MacheRueckruf<void(ContextMenu&, const EventArgs&)>([this](ContextMenu&, const EventArgs&) { menueGeoeffnet(); });
    menu_->Opened.Hinzu(geoeffnet_);
    ContextMenuService::SetContextMenu(this, menu_);
}

// The menu is shared and may outlive the block, so the callback that holds this is removed before
// the menu is closed.
SelectableTextBlock::~SelectableTextBlock() {
    textAbo_.Dispose();
    menu_->Opened.Entferne(geoeffnet_);
    if (menu_->IsOpen()) menu_->SetzeOffen(false);
}

// ---- properties -----------------------------------------------------------------------------

std::int32_t SelectableTextBlock::rasten(const SelectableTextBlock& b, std::int32_t p, bool vorwaerts) {
    const std::u16string_view text = b.angezeigt_;
    const auto laenge = static_cast<std::int32_t>(text.size());
    p = std::clamp(p, 0, laenge);
    if (p == 0 || p == laenge) return p;
    // Asking for the boundary before p + 1 returns p itself if p is already one. Otherwise p lies
    // inside a character: the start moves back and the end forward. In the text a, a surrogate
    // pair and b, position 2 becomes 1 as a start and 3 as an end.
    const std::int32_t grenze = Wortgrenzen::VorigeGrenze(text, p + 1);
    if (grenze == p) return p;
    return vorwaerts ? Wortgrenzen::NaechsteGrenze(text, grenze) : grenze;
}

const OrvanePropertyVon<std::int32_t>* SelectableTextBlock::SelectionStartProperty() {
    static const auto* p = OrvanePropertyVon<std::int32_t>::Register<SelectableTextBlock>(
        "SelectionStart",
        {.Geaendert = [](OrvaneObject& o, const std::int32_t&, const std::int32_t&) { block(o).auswahlGeaendert(); },
         .Begrenzung = [](OrvaneObject& o, const std::int32_t& w) { return rasten(block(o), w, false); }});
    return p;
}

const OrvanePropertyVon<std::int32_t>* SelectableTextBlock::SelectionEndProperty() {
    static const auto* p = OrvanePropertyVon<std::int32_t>::Register<SelectableTextBlock>(
        "SelectionEnd",
        {.Geaendert = [](OrvaneObject& o, const std::int32_t&, const std::int32_t&) { block(o).auswahlGeaendert(); },
         .Begrenzung = [](OrvaneObject& o, const std::int32_t& w) { return rasten(block(o), w, true); }});
    return p;
}

// A new brush only redraws the block; it does not count as a change of the selection.
const OrvanePropertyVon<std::shared_ptr<Brush>>* SelectableTextBlock::SelectionBrushProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<Brush>>::Register<SelectableTextBlock>(
        "SelectionBrush", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<Brush>&,
                                           const std::shared_ptr<Brush>&) { block(o).InvalidateVisual(); }});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<Brush>>* SelectableTextBlock::SelectionForegroundBrushProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<Brush>>::Register<SelectableTextBlock>(
        "SelectionForegroundBrush", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<Brush>&,
                                                     const std::shared_ptr<Brush>&) { block(o).InvalidateVisual(); }});
    return p;
}

// Raised by Copy before it writes; a handler that marks it handled cancels the copying.
const RoutedEvent* SelectableTextBlock::CopyingToClipboardEvent() {
    static const auto e = EventManager::Register<RoutedEventArgs>("CopyingToClipboard", RoutingStrategy::Bubble, &Klasse());
    return e.get();
}

// ---- selection ------------------------------------------------------------------------------

void SelectableTextBlock::auswahlGeaendert() {
    InvalidateVisual();
    // While waehle sets the two ends, a change is only noted, so listeners do not see a new start
    // with an old end.
    if (aktualisiert_) {
        geaendert_ = true;
        return;
    }
    // A listener may change the selection again and so come back here. Beyond this depth the
    // change still holds but is no longer reported, which ends an endless loop.
    if (meldungen_ >= Meldetiefe) return;
    ++meldungen_;
    // Lowers the counter even if a listener throws; otherwise the lost levels would add up until
    // reports stop.
    struct Zurueck {
        int& n;
        ~Zurueck() { --n; }
    } zurueck{meldungen_};
    SelectionChanged.Rufe(*this);
}

void SelectableTextBlock::waehle(std::int32_t start, std::int32_t ende) {
    // Only the outermost call resets the flags and reports; a nested one leaves that to it.
    const bool aussen = !aktualisiert_;
    aktualisiert_ = true;
    if (aussen) geaendert_ = false;
    try {
        SetValue(SelectionStartProperty(), start);
        SetValue(SelectionEndProperty(), ende);
    } catch (...) {
        // Without this reset, one exception would silence the reports of later changes.
        if (aussen) aktualisiert_ = false;
        throw;
    }
    if (!aussen) return;
    aktualisiert_ = false;
    if (geaendert_) {
        // Cleared before reporting, because a listener may call waehle again.
        geaendert_ = false;
        auswahlGeaendert();
    }
}

void SelectableTextBlock::Select(std::int32_t start, std::int32_t laenge) {
    // The sum is formed in 64 bits, so a large start plus a length cannot overflow. A negative
    // length counts as 0. A start of -3 with length 5 ends at 2 and selects 0 to 2.
    const std::int64_t ende = static_cast<std::int64_t>(start) + std::max(laenge, 0);
    waehle(start, static_cast<std::int32_t>(std::min<std::int64_t>(ende, std::numeric_limits<std::int32_t>::max())));
}

// Collapses the selection to its moving end, so a following Shift with an arrow key continues from
// there.
void SelectableTextBlock::ClearSelection() { waehle(SelectionEnd(), SelectionEnd()); }

std::pair<std::int32_t, std::int32_t> SelectableTextBlock::Bereich() const {
    const auto laenge = static_cast<std::int32_t>(angezeigt_.size());
    // The ends are limited again here, as the text may be shorter than when they were set. Anchor
    // 7 and end 3 give 3 to 7.
    const std::int32_t a = std::min(SelectionStart(), laenge), b = std::min(SelectionEnd(), laenge);
    return {std::min(a, b), std::max(a, b)};
}

void SelectableTextBlock::InhaltGeaendert() {
    // The copy is renewed first, because rasten measures against it. Setting the old positions
    // again then fits them to the new text: 5 to 9 becomes 5 to 6 if only six units are left.
    angezeigt_ = utf16::Aus(Inhalt());
    waehle(SelectionStart(), SelectionEnd());
}

// Catches text that changed without the subscription to TextProperty firing. Layout calls this
// often, so equal text returns before the selection is touched.
void SelectableTextBlock::abgleichen() {
    const std::u16string jetzt = utf16::Aus(Inhalt());
    if (jetzt == angezeigt_) return;
    angezeigt_ = jetzt;
    waehle(SelectionStart(), SelectionEnd());
}

Groesse SelectableTextBlock::MeasureOverride(double width, double height) {
    const Groesse g = TextBlock::MeasureOverride(width, height);
    abgleichen();
    return g;
}

Groesse SelectableTextBlock::ArrangeOverride(double width, double height) {
    const Groesse g = TextBlock::ArrangeOverride(width, height);
    abgleichen();
    return g;
}

// ---- copy -----------------------------------------------------------------------------------

bool SelectableTextBlock::Copy() {
    if (!CanCopy()) return false;
    try {
        RoutedEventArgs args(CopyingToClipboardEvent());
        RaiseEvent(&args);
        if (args.Handled) return false;
        auto* verwaltung = EingabeVerwaltung::Von(this);
        if (verwaltung == nullptr || !verwaltung->Zwischenablage) return false;
        // Read only after the event, so a selection changed by one of its handlers is the one
        // copied.
        const auto [von, bis] = Bereich();
        return verwaltung->Zwischenablage->SchreibeText(
            utf16::NachUtf8(angezeigt_.substr(static_cast<std::size_t>(von), static_cast<std::size_t>(bis - von))));
    } catch (...) {
        // The exception goes to the application first and is thrown on only if it is not accepted
        // there; if it is, the copy counts as failed.
        if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
        return false;
    }
}

Rect SelectableTextBlock::ZeichenRechteck(std::int32_t index) const {
    const TextLayout* l = AktuellesLayout();
    if (l == nullptr || angezeigt_.empty()) return Rect{};
    const auto i = std::clamp(index, 0, static_cast<std::int32_t>(angezeigt_.size()) - 1);
    // The width is the distance between the carets before and after the character. In
    // right-to-left text the second lies further left: carets at 80 and 70 give x 70 and width 10.
    // If the next caret is on another line, a width of 1 remains.
    const Rect a = l->Caret(i), b = l->Caret(Wortgrenzen::NaechsteGrenze(angezeigt_, i));
    double x = a.X, breite = 1;
    if (a.Y == b.Y) {
        x = std::min(a.X, b.X);
        breite = std::max(a.X, b.X) - x;
    }
    return Rect{x, a.Y, std::max(breite, 1.0), a.Height};
}

// ---- input ----------------------------------------------------------------------------------

std::int32_t SelectableTextBlock::indexBei(const PointerEventArgs& e) const {
    const TextLayout* l = AktuellesLayout();
    if (l == nullptr) return 0;
    const Point p = e.PositionIn(this);
    return l->IndexBei(p.X, p.Y);
}

void SelectableTextBlock::gedrueckt(PointerEventArgs& e) {
    if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links) return;
    // Touch and pen do not select by dragging. The place is kept for menueGeoeffnet, which selects
    // the word there, and the event stays unhandled.
    if (e.ZeigerArt != ZeigerArt::Maus) {
        menueOrt_ = e.PositionIn(this);
        if (CanCopy()) ClearSelection();
        return;
    }
    e.Handled = true;
    Focus();
    // A press continues a series only if it is close to the previous one in both time and place.
    const bool folgt = klicks_ > 0 && e.Zeit - klickZeit_ <= Mehrfachklickzeit &&
                       std::abs(e.Position.X - klickOrt_.X) <= Mehrfachklickabstand &&
                       std::abs(e.Position.Y - klickOrt_.Y) <= Mehrfachklickabstand;
    // The count stops at 3, so a fourth quick click still selects everything.
    klicks_ = folgt ? std::min(klicks_ + 1, 3) : 1;
    klickZeit_ = e.Zeit;
    klickOrt_ = e.Position;
    const std::int32_t index = indexBei(e);
    wortmodus_ = klicks_ == 2;
    if (klicks_ == 3) {
        waehle(0, static_cast<std::int32_t>(angezeigt_.size()));
        // Returns before the pointer is captured, so a small move after a triple click does not
        // shrink the selection.
        return;
    }
    if (klicks_ == 2) {
        const auto [von, bis] = Wortgrenzen::WortBei(angezeigt_, index);
        // The word of the double click is kept, as bewegt needs both its ends as possible anchors.
        wortAnfang_ = von;
        wortEnde_ = bis;
        waehle(von, bis);
    } else {
        // Shift keeps the old anchor and moves only the other end.
        const std::int32_t anker = Hat(e.Modifikatoren, ModifierKeys::Shift) ? SelectionStart() : index;
        waehle(anker, index);
    }
    auto* verwaltung = EingabeVerwaltung::Von(this);
    // Dragging starts only if the capture was granted; otherwise bewegt ignores the moves.
    if (verwaltung != nullptr && verwaltung->Fange(this, e.ZeigerId)) {
        faengt_ = true;
        zeiger_ = e.ZeigerId;
    }
}

void SelectableTextBlock::bewegt(PointerEventArgs& e) {
    if (!faengt_ || e.ZeigerId != zeiger_) return;
    e.Handled = true;
    const std::int32_t index = indexBei(e);
    if (!wortmodus_) {
        waehle(SelectionStart(), index);
        return;
    }
    const auto [von, bis] = Wortgrenzen::WortBei(angezeigt_, index);
    // Dragging by words keeps the first word selected in both directions by changing the anchor.
    // With a first word at 6 to 11, going left to a word at 0 to 5 sets 11 and 0, and going right
    // to one at 12 to 17 sets 6 and 17.
    if (index < wortAnfang_)
        waehle(wortEnde_, von);
    else
        waehle(wortAnfang_, bis);
}

void SelectableTextBlock::losgelassen(PointerEventArgs& e) {
    // Once the finger is lifted the place no longer applies, so a menu opened later by other means
    // leaves the selection alone.
    if (e.ZeigerArt != ZeigerArt::Maus) menueOrt_.reset();
    if (!faengt_ || e.ZeigerId != zeiger_) return;
    e.Handled = true;
    faengt_ = false;
    if (auto* verwaltung = EingabeVerwaltung::Von(this)) verwaltung->GibFrei(this, zeiger_);
}

void SelectableTextBlock::taste(KeyEventArgs& e) {
    if (e.Handled) return;
    const bool umschalt = Hat(e.Modifikatoren, ModifierKeys::Shift);
    const bool strg = Hat(e.Modifikatoren, ModifierKeys::Control);
    const bool alt = Hat(e.Modifikatoren, ModifierKeys::Alt);
    const auto laenge = static_cast<std::int32_t>(angezeigt_.size());
    if (e.Key == Key::Escape && !umschalt && !strg && !alt) {
        // With nothing to copy, Escape stays unhandled and can act elsewhere, for example to close
        // a window.
        if (!CanCopy()) return;
        ClearSelection();
    } else if ((e.Key == Key::End || e.Key == Key::Home) && umschalt && !strg && !alt) {
        // Home and End go to the ends of the whole text, not of the line.
        waehle(SelectionStart(), e.Key == Key::End ? laenge : 0);
    } else if ((e.Key == Key::Left || e.Key == Key::Right) && umschalt && !alt) {
        // The arrows follow what is seen on screen, so the direction of the line with the moving
        // end decides. The index is turned into a code point for this; behind the last table entry
        // the total count stands in.
        bool rtl = false;
        if (const TextLayout* l = AktuellesLayout(); l != nullptr && !l->Zeilen.empty()) {
            const std::int32_t ende = std::clamp(SelectionEnd(), 0, laenge);
            const std::int32_t cp = static_cast<std::size_t>(ende) < l->CodepointVon.size()
                                        ? l->CodepointVon[static_cast<std::size_t>(ende)]
                                        : l->Anzahl;
            const std::int32_t zeile = l->ZeileVonCp(cp);
            if (zeile >= 0 && static_cast<std::size_t>(zeile) < l->Zeilen.size())
                rtl = l->Zeilen[static_cast<std::size_t>(zeile)].RechtsNachLinks;
        }
        // In a right-to-left line the two keys swap: Left gives false != true, so it moves
        // forward.
        const bool vor = (e.Key == Key::Right) != rtl;
        const std::int32_t p = SelectionEnd();
        const std::int32_t ziel = strg ? (vor ? Wortgrenzen::NaechstesWort(angezeigt_, p) : Wortgrenzen::VorigesWort(angezeigt_, p))
                                       : (vor ? Wortgrenzen::NaechsteGrenze(angezeigt_, p) : Wortgrenzen::VorigeGrenze(angezeigt_, p));
        waehle(SelectionStart(), ziel);
    } else if ((e.Key == Key::C || e.Key == Key::Insert) && strg && !umschalt && !alt) {
        if (!CanCopy()) return;
        // The key counts as handled even if the copying fails.
        Copy();
    } else if (e.Key == Key::A && strg && !umschalt && !alt) {
        waehle(0, laenge);
    } else {
        return;
    }
    e.Handled = true;
}

// ---- context menu ---------------------------------------------------------------------------

bool SelectableTextBlock::menueOffen() const { return menu_ && menu_->IsOpen(); }

void SelectableTextBlock::menueGeoeffnet() {
    // Only a menu opened by touch or pen has a place here, and it selects the word beneath it.
    if (menueOrt_ && AktuellesLayout() != nullptr) {
        const std::int32_t index = AktuellesLayout()->IndexBei(menueOrt_->X, menueOrt_->Y);
        const auto [von, bis] = Wortgrenzen::WortBei(angezeigt_, index);
        waehle(von, bis);
    }
    // The labels are fetched at each opening, so standard texts that have changed since then show
    // up.
    kopieren_->SetzeHeader(ui::Inhalt(Standardtexte::Text(Standardtext::Kopieren)));
    allesWaehlen_->SetzeHeader(ui::Inhalt(Standardtexte::Text(Standardtext::AllesAuswaehlen)));
    // Comes after the selection above, because that decides whether there is something to copy.
    kopieren_->SetValue(IsEnabledProperty(), CanCopy());
}

// ---- drawing --------------------------------------------------------------------------------

void SelectableTextBlock::OnRender(DrawingContext& dc) {
    const TextLayout* l = AktuellesLayout();
    const auto [von, bis] = Bereich();
    if (l == nullptr || von == bis) {
        TextBlock::OnRender(dc);
        return;
    }
    rechtecke_.clear();
    l->Auswahl(von, bis, &rechtecke_);
    std::shared_ptr<Brush> flaeche = GetValue(SelectionBrushProperty());
    // An open context menu counts as focus, so the selection keeps its active colour behind it. If
    // the theme has no such brush, the one for text boxes follows, then a fixed blue.
    if (!flaeche)
        flaeche = ressource(*this, IsFocused() || menueOffen() ? ThemeFarben::TextauswahlFlaeche()
                                                               : ThemeFarben::TextauswahlFlaecheOhneFokus());
    if (!flaeche) flaeche = ressource(*this, TextBoxBaseSchluessel::Auswahl());
    if (!flaeche) flaeche = std::make_shared<SolidColorBrush>(Color{255, 0x00, 0x78, 0xD4});
    // The areas are drawn before the text, which they would otherwise cover.
    for (const Rect& r : rechtecke_) dc.DrawRectangle(flaeche, nullptr, r.X, r.Y, r.Width, r.Height);
    TextBlock::OnRender(dc);
    std::shared_ptr<Brush> text = GetValue(SelectionForegroundBrushProperty());
    if (!text) text = ressource(*this, ThemeFarben::TextauswahlText());
    // Without a brush for selected text, the text drawn above keeps its normal colour.
    if (!text) return;
    for (const Rect& r : rechtecke_) {
        // The whole layout is drawn again for each rectangle, and the clip limits the new colour
        // to the selected part. Each PushClip needs its Pop, or the next rectangle would be cut by
        // this one.
        dc.PushClip(r.X, r.Y, r.Width, r.Height);
        TextZeichner::DrawTextLayout(&dc, text, l, 0, 0);
        dc.Pop();
    }
}

std::shared_ptr<AutomationPeer> SelectableTextBlock::OnCreateAutomationPeer() { return std::make_shared<SelectableTextBlockAutomationPeer>(this); }

}  // namespace orvane::ui
