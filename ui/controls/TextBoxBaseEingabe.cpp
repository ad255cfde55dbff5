// The input side of the editable box: the key table, text input, input-method composition,
// pointer gestures with multi-click and focus.
#include <algorithm>
#include <cmath>

#include "ui/controls/TextBoxBase.h"
#include "ui/controls/Wortgrenzen.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/eingabe/Utf16.h"
#include "ui/elemente/ScrollViewer.h"

namespace orvane::ui {

// Being nested, the struct may reach non-public members of the box. The handlers are registered
// for TextBoxBase's own class, and the unchecked static_cast in box relies on that.
struct TextBoxBase::Handler {
    static void Registriere() {
        auto* k = &TextBoxBase::Klasse();
        auto box = [](OrvaneObject* s) { return static_cast<TextBoxBase*>(s); };
        EventManager::RegisterClassHandler(k, UIElement::KeyDownEvent(), MacheHandler<KeyEventArgs>(
            [box](OrvaneObject* s, KeyEventArgs& e) { box(s)->taste(e); }));
        EventManager::RegisterClassHandler(k, UIElement::TextInputEvent(), MacheHandler<TextInputEventArgs>(
            [box](OrvaneObject* s, TextInputEventArgs& e) { box(s)->zeichen(e); }));
        EventManager::RegisterClassHandler(k, UIElement::TextCompositionEvent(), MacheHandler<TextCompositionEventArgs>(
            [box](OrvaneObject* s, TextCompositionEventArgs& e) { box(s)->komposition(e); }));
        EventManager::RegisterClassHandler(k, UIElement::PointerPressedEvent(), MacheHandler<PointerEventArgs>(
            [box](OrvaneObject* s, PointerEventArgs& e) { box(s)->gedrueckt(e); }));
        EventManager::RegisterClassHandler(k, UIElement::PointerMovedEvent(), MacheHandler<PointerEventArgs>(
            [box](OrvaneObject* s, PointerEventArgs& e) { box(s)->bewegt(e); }));
        EventManager::RegisterClassHandler(k, UIElement::PointerReleasedEvent(), MacheHandler<PointerEventArgs>(
            [box](OrvaneObject* s, PointerEventArgs& e) { box(s)->losgelassen(e); }));
        // A lost capture ends the drag without freeing the pointer again. ziehZeiger_ may keep its
        // old id, because bewegt() and losgelassen() test zieht_ first.
        EventManager::RegisterClassHandler(k, UIElement::PointerCaptureLostEvent(), MacheHandler<PointerEventArgs>(
            [box](OrvaneObject* s, PointerEventArgs&) { box(s)->zieht_ = false; }));
        // Only the box's own scroll viewer counts; a scroll event that comes from another source
        // leaves the view alone.
        EventManager::RegisterClassHandler(k, ScrollViewer::ScrollChangedEvent(), MacheHandler<ScrollChangedEventArgs>(
            [box](OrvaneObject* s, ScrollChangedEventArgs& e) {
                if (e.Source == box(s)->bildlauf_.get()) box(s)->ansicht_->SichtGeaendert();
            }), true);
        // The comparison with e.Source drops focus events that started at another element and
        // merely pass through the box.
        EventManager::RegisterClassHandler(k, UIElement::GotFocusEvent(), MacheHandler<RoutedEventArgs>(
            [box](OrvaneObject* s, RoutedEventArgs& e) { if (e.Source == s) box(s)->fokusGeaendert(true); }), true);
        EventManager::RegisterClassHandler(k, UIElement::LostFocusEvent(), MacheHandler<RoutedEventArgs>(
            [box](OrvaneObject* s, RoutedEventArgs& e) { if (e.Source == s) box(s)->fokusGeaendert(false); }), true);
    }
};

void TextBoxBase::registriereHandler() { Handler::Registriere(); }

namespace {

// True as soon as one of the bits in the second argument is set.
bool hat(ModifierKeys m, ModifierKeys bit) { return (static_cast<std::uint8_t>(m) & static_cast<std::uint8_t>(bit)) != 0; }
// Used as an x position far beyond either side of a line, so that a hit test yields the line's
// edge.
constexpr double Unendlich = std::numeric_limits<double>::infinity();

}  // namespace

// Moves the caret, keeping the anchor when extending. With anchor 3 and caret 5, gehe(8, true)
// selects 3 to 8, while gehe(8, false) collapses to 8.
void TextBoxBase::gehe(std::int32_t ziel, bool erweitern) {
    waehle(erweitern ? puffer_.AuswahlAnker() : ziel, ziel);
}

// A running composition is committed first, which reports its own change; merke() then captures
// the state after it, so melde() deals with the deletion alone.
void TextBoxBase::loesche(bool rueckwaerts, bool wortweise) {
    uebernimmKomposition();
    const Stand s = merke();
    // The buffer removes an existing selection itself, whatever the direction, so no selection
    // test is needed in this branch.
    if (IstTextBox() || !wortweise) {
        if (rueckwaerts) puffer_.LoescheRueckwaerts(wortweise);
        else puffer_.LoescheVorwaerts(wortweise);
    } else {
        // A hidden text has no words to show: delete to its start or end.
        if (!puffer_.HatAuswahl()) puffer_.Waehle(puffer_.Caret(), rueckwaerts ? 0 : puffer_.Laenge());
        // Replacing with nothing deletes the selection. With the caret at 4 and no selection,
        // going backwards selects 4 to 0 and removes four units.
        puffer_.Ersetze({}, Textaenderungsart::Loeschen);
    }
    melde(s);
}

// Maps keys to edits and caret moves. Each case that does nothing clears behandelt, so the event
// stays open for others; keys pressed with Alt are left alone entirely.
void TextBoxBase::taste(KeyEventArgs& e) {
    if (e.Handled || hat(e.Modifikatoren, ModifierKeys::Alt)) return;
    const bool strg = hat(e.Modifikatoren, ModifierKeys::Control);
    const bool umschalt = hat(e.Modifikatoren, ModifierKeys::Shift);
    const bool nurLesen = IsReadOnly();
    // NaN means that no column is remembered; the next Up, Down or page move then measures it
    // afresh from the caret.
    const auto vergiss = [this] { spalte_ = std::numeric_limits<double>::quiet_NaN(); };
    bool behandelt = true;
    switch (e.Key) {
        case Key::Back:
            if (nurLesen) behandelt = false;
            else loesche(true, strg);
            break;
        case Key::Tab:
            if (!nurLesen && GetValue(AcceptsTabProperty()) && !strg) ersetze(u"\t", Textaenderungsart::Tippen);
            else behandelt = false;
            break;
        case Key::Enter:
            // Enter has three outcomes: a line break where returns are accepted, the input action
            // where they are not and no modifier is held, and otherwise an unhandled key. For the
            // input action, its own result decides whether the key counts as handled.
            if (!nurLesen && GetValue(AcceptsReturnProperty()) && !strg) ersetze(u"\n", Textaenderungsart::Tippen);
            else if (!strg && !umschalt && !GetValue(AcceptsReturnProperty())) behandelt = loeseEingabeaktionAus();
            else behandelt = false;
            break;
        case Key::PageUp:
        case Key::PageDown:
            if (IstMehrzeilig()) seitenwechsel(e.Key == Key::PageUp ? -1 : 1, umschalt);
            else behandelt = false;
            break;
        case Key::Home:
        case Key::End:
            vergiss();
            // With Ctrl the target is an end of the whole text; without it, the edge of the line
            // as laid out, which for wrapped text can differ from the line between breaks.
            gehe(strg ? (e.Key == Key::Home ? 0 : puffer_.Laenge()) : zeilenRand(puffer_.Caret(), e.Key == Key::End),
                 umschalt);
            break;
        case Key::Left:
        case Key::Right: {
            // "Previous" is towards the text start: Left on a left-to-right line, Right on a right-to-left one.
            const bool vorig = (e.Key == Key::Left) != zeileVonRechts(puffer_.Caret());
            vergiss();
            const std::u16string_view text = puffer_.Text();
            if (strg) {
                // A hidden text has no word steps; Ctrl jumps to its start or end, so the caret
                // does not show where words lie.
                const std::int32_t ziel = IstTextBox()
                                              ? (vorig ? Wortgrenzen::VorigesWort(text, puffer_.Caret())
                                                       : Wortgrenzen::NaechstesWort(text, puffer_.Caret()))
                                              : (vorig ? 0 : puffer_.Laenge());
                gehe(ziel, umschalt);
            } else if (puffer_.HatAuswahl() && !umschalt) {
                // Without Shift, an arrow only collapses the selection to the edge on its side:
                // with 2 to 6 selected, "previous" lands on 2 and "next" on 6, without a further
                // step.
                gehe(vorig ? puffer_.AuswahlAnfang() : puffer_.AuswahlEnde(), false);
            } else {
                gehe(vorig ? Wortgrenzen::VorigeGrenze(text, puffer_.Caret())
                           : Wortgrenzen::NaechsteGrenze(text, puffer_.Caret()),
                     umschalt);
            }
            break;
        }
        case Key::Up:
        case Key::Down:
            if (IstMehrzeilig()) zeilenwechsel(e.Key == Key::Up ? -1 : 1, umschalt);
            else behandelt = false;
            break;
        case Key::Insert:
            if (umschalt && !strg) Paste();
            else if (strg && !umschalt) Copy();
            else behandelt = false;
            break;
        case Key::Delete:
            if (umschalt && !strg) Cut();
            else if (!nurLesen) loesche(false, strg);
            else behandelt = false;
            break;
        case Key::A:
        case Key::C:
        case Key::V:
        case Key::X:
        case Key::Y:
            // These letters are commands only with Ctrl and without Shift. A plain letter stays
            // unhandled here, since typed characters arrive through zeichen().
            if (!strg || umschalt) {
                behandelt = false;
                break;
            }
            if (e.Key == Key::A) SelectAll();
            else if (e.Key == Key::C) Copy();
            else if (e.Key == Key::V) Paste();
            else if (e.Key == Key::X) Cut();
            else Redo();
            break;
        case Key::Z:
            if (!strg) behandelt = false;
            else if (umschalt) Redo();
            else Undo();
            break;
        default:
            behandelt = false;
    }
    // The flag is only ever set, so an unhandled key leaves the event as it was.
    if (behandelt) e.Handled = true;
}

// Turns one code point into one or two UTF-16 units and inserts them as typing, which lets the
// undo log merge them with the characters before.
void TextBoxBase::zeichen(TextInputEventArgs& e) {
    if (e.Handled || IsReadOnly()) return;
    e.Handled = true;
    char16_t einheiten[2];
    std::size_t n = 1;
    const char32_t c = e.Zeichen;
    if (c >= 0x10000 && c <= 0x10FFFF) {
        // Splits a code point above 0xFFFF into a surrogate pair. U+1F600 less 0x10000 is 0xF600;
        // its upper bits give 0xD83D and its lower ten bits 0xDE00.
        einheiten[0] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        einheiten[1] = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        n = 2;
    } else {
        // Values beyond Unicode and lone surrogates become U+FFFD, as neither forms valid text on
        // its own.
        einheiten[0] = c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? u'\uFFFD' : static_cast<char16_t>(c);
    }
    ersetze(std::u16string_view(einheiten, n), Textaenderungsart::Tippen);
}

// ---- lines, pages, edges ----

bool TextBoxBase::zeileVonRechts(std::int32_t i) {
    // Without a layout the line counts as left-to-right, so Left still means "previous" in
    // taste().
    if (!ansicht_->Setze(std::nan(""))) return false;
    return ansicht_->ZeileVonRechts(ansicht_->ZeileBei(i));
}

// Finds the caret index at the start or end of the visual line that holds i. Without a layout it
// falls back to the line between break characters.
std::int32_t TextBoxBase::zeilenRand(std::int32_t i, bool ende) {
    if (!ansicht_->Setze(std::nan(""))) return ende ? puffer_.ZeilenEnde(i) : puffer_.ZeilenAnfang(i);
    const auto ort = ansicht_->ZeileBei(i);
    const bool rtl = ansicht_->ZeileVonRechts(ort);
    // The end lies at the right for left-to-right lines and at the left for right-to-left ones.
    // For the end of a right-to-left line, ende == rtl holds and the search goes to minus
    // infinity.
    return ansicht_->IndexInZeile(ort, ende == rtl ? -Unendlich : Unendlich);
}

// Moves the caret by lines at a steady x position. The first vertical move stores the caret's x in
// spalte_ and later ones reuse it, so passing a short line does not pull the caret to the left for
// good.
void TextBoxBase::zeilenwechsel(std::int32_t richtung, bool erweitern) {
    if (!ansicht_->Setze(std::nan(""))) return;
    TextAnsicht::Zeilenort ziel;
    // When there is no line in that direction the caret and the remembered column both stay as
    // they are.
    if (!ansicht_->Versetzt(ansicht_->ZeileBei(puffer_.Caret()), richtung, ziel)) return;
    if (std::isnan(spalte_)) spalte_ = ansicht_->CaretBei(puffer_.Caret()).X;
    const double spalte = spalte_;
    gehe(ansicht_->IndexInZeile(ziel, spalte), erweitern);
    // Written back after gehe(), so the column survives the selection change whatever that does to
    // it.
    spalte_ = spalte;
}

void TextBoxBase::seitenwechsel(std::int32_t richtung, bool erweitern) {
    if (!ansicht_->Setze(std::nan(""))) return;
    // A page is the visible height; without a viewer, or before it has a height, a page is one
    // line.
    const double seite = bildlauf_ && bildlauf_->Viewport().Height > 0 ? bildlauf_->Viewport().Height : ansicht_->ZeilenHoehe();
    const Rect c = ansicht_->CaretBei(puffer_.Caret());
    if (std::isnan(spalte_)) spalte_ = c.X;
    const double spalte = spalte_;
    // Aims from the middle of the caret, so the hit falls inside a line and not on its border. A
    // caret at 40 with height 20 and a page of 200 gives 250 going down. It is computed before
    // scrolling, from the caret's position at that time.
    const std::int32_t ziel = ansicht_->IndexBei(spalte, c.Y + c.Height / 2 + richtung * seite);
    if (bildlauf_) bildlauf_->ScrolleUm(0, richtung * seite);
    gehe(ziel, erweitern);
    spalte_ = spalte;
}

// ---- pointer ----

std::int32_t TextBoxBase::indexBei(PointerEventArgs& e) {
    if (!ansicht_->Setze(std::nan(""))) return 0;
    const Point p = e.PositionIn(ansicht_.get());
    return ansicht_->IndexBei(p.X, p.Y);
}

// Returns the line around i including its break, so that deleting the range removes the whole
// line. In "ab\r\ncd", i = 1 gives 0 to 4. A hidden text counts as one line.
std::pair<std::int32_t, std::int32_t> TextBoxBase::zeileBei(std::int32_t i) const {
    if (!IstTextBox()) return {0, puffer_.Laenge()};
    const std::int32_t ende = puffer_.ZeilenEnde(i);
    std::int32_t umbruch = 0;
    if (ende < puffer_.Laenge()) umbruch = puffer_.Einheit(ende) == u'\r' && puffer_.Einheit(ende + 1) == u'\n' ? 2 : 1;
    return {puffer_.ZeilenAnfang(i), ende + umbruch};
}

// A hidden text is treated as a single word, so a double click does not reveal where words begin.
std::pair<std::int32_t, std::int32_t> TextBoxBase::wortBei(std::int32_t i) const {
    if (!IstTextBox()) return {0, puffer_.Laenge()};
    return Wortgrenzen::WortBei(puffer_.Text(), i);
}

// Starts a gesture. A left press sets the caret, word or line by click count and then tries to
// capture the pointer, after which bewegt() extends and losgelassen() ends the drag.
void TextBoxBase::gedrueckt(PointerEventArgs& e) {
    if (e.Handled) return;
    if (e.GeaenderteTaste == ZeigerTasten::Rechts) {
        const std::int32_t i = indexBei(e);
        uebernimmKomposition();
        // A right press inside the selection, both edges included, keeps it, so a command chosen
        // afterwards can still act on it; elsewhere the caret moves to the press. The event stays
        // unhandled.
        if (!(puffer_.HatAuswahl() && puffer_.AuswahlAnfang() <= i && i <= puffer_.AuswahlEnde())) waehle(i, i);
        Focus();
        return;
    }
    if (e.GeaenderteTaste != ZeigerTasten::Links) return;
    e.Handled = true;
    uebernimmKomposition();
    // A press continues the series if it comes at most 500 time units after the previous one and
    // at most 4 away on each axis. The count stops at 3, so a fourth quick press selects the line
    // again.
    if (hatKlick_ && e.Zeit - letzterKlickZeit_ <= 500 && std::abs(e.Position.X - letzterKlickX_) <= 4 &&
        std::abs(e.Position.Y - letzterKlickY_) <= 4)
        klickzahl_ = std::min(klickzahl_ + 1, 3);
    else
        klickzahl_ = 1;
    spalte_ = std::numeric_limits<double>::quiet_NaN();
    letzterKlickZeit_ = e.Zeit;
    letzterKlickX_ = e.Position.X;
    letzterKlickY_ = e.Position.Y;
    hatKlick_ = true;
    Focus();
    // Hit-tested after the composition is committed, since that can change the text and shift
    // indexes.
    const std::int32_t i = indexBei(e);
    wortmodus_ = klickzahl_ == 2;
    zeilenmodus_ = klickzahl_ == 3;
    if (klickzahl_ >= 2) {
        const auto [s, ende] = zeilenmodus_ ? zeileBei(i) : wortBei(i);
        // Remembers the start of the pressed word or line; bewegt() works out the whole unit from
        // it again during the drag.
        ziehAnfang_ = s;
        waehle(s, ende);
    } else {
        waehle(hat(e.Modifikatoren, ModifierKeys::Shift) ? puffer_.AuswahlAnker() : i, i);
    }
    // The drag begins only if the capture is granted. Otherwise the press still selects, but later
    // moves are ignored.
    if (auto* v = EingabeVerwaltung::Von(this); v && v->Fange(this, e.ZeigerId)) {
        zieht_ = true;
        ziehZeiger_ = e.ZeigerId;
    }
}

void TextBoxBase::bewegt(PointerEventArgs& e) {
    if (!zieht_ || e.ZeigerId != ziehZeiger_) return;
    e.Handled = true;
    spalte_ = std::numeric_limits<double>::quiet_NaN();
    const std::int32_t i = indexBei(e);
    if (!wortmodus_ && !zeilenmodus_) {
        waehle(puffer_.AuswahlAnker(), i);
        return;
    }
    const auto u = zeilenmodus_ ? zeileBei(i) : wortBei(i);
    const auto a = zeilenmodus_ ? zeileBei(ziehAnfang_) : wortBei(ziehAnfang_);
    // The pressed unit stays selected whichever way the drag goes, so the anchor switches to its
    // far end. With 4 to 7 pressed, a move to the word 10 to 13 selects 4 to 13; a move back to 0
    // to 3 puts the anchor at 7 and the caret at 0.
    if (i < ziehAnfang_) waehle(a.second, u.first);
    else waehle(a.first, u.second);
}

void TextBoxBase::losgelassen(PointerEventArgs& e) {
    if (!zieht_ || e.ZeigerId != ziehZeiger_) return;
    e.Handled = true;
    // Cleared before the pointer is freed, so the drag is already over if freeing it leads back
    // into a handler.
    zieht_ = false;
    ziehZeiger_ = 0;
    if (auto* v = EingabeVerwaltung::Von(this)) v->GibFrei(this, e.ZeigerId);
}

void TextBoxBase::fokusGeaendert(bool bekommen) {
    if (bekommen) {
        meldeTexteingabe();
        neuZeichnen();
        belebe();
        return;
    }
    zieht_ = false;
    // Losing focus keeps the text composed so far instead of throwing it away.
    uebernimmKomposition();
    neuZeichnen();
    belebe();
    caretZeigen_ = false;
}

// ---- composition ----

void TextBoxBase::komposition(TextCompositionEventArgs& e) {
    // A hidden text takes no composition, since the unfinished text would have to be shown.
    if (e.Handled || !IstTextBox() || IsReadOnly()) return;
    e.Handled = true;
    // Comes before any phase uses the stored offsets, which no longer fit if the buffer was edited
    // in between.
    pruefeKomposition();
    Stand s = merke();
    const std::u16string text = utf16::Aus(e.KompositionsText);
    if (e.Phase == 0) {
        uebernimmKomposition();
        // Taken again, because the commit above has already reported its own change.
        s = merke();
        beginneKomposition();
    } else if (e.Phase == 1) {
        if (!kompositionAktiv_) beginneKomposition();
        // Intermediate strings bypass the undo log, so undo does not step through them. The length
        // limit may cut the text, hence the returned count and not text.size() is kept.
        const std::int32_t n = puffer_.ErsetzeOhneProtokoll(kompositionsAnfang_, kompositionsAnfang_ + kompositionsLaenge_, text);
        kompositionsLaenge_ = n;
        // The cursor is clamped to what was really inserted: with n = 3, a cursor of 5 ends at 3
        // and a negative one at 0, relative to the start.
        const std::int32_t c = kompositionsAnfang_ + std::min(n, std::max(e.KompositionsCursor, 0));
        puffer_.Waehle(c, c);
        // The box's own edit raised the version; storing it keeps pruefeKomposition() from taking
        // that edit for a foreign one.
        kompositionsVersion_ = puffer_.Version();
    } else {
        if (!kompositionAktiv_) beginneKomposition();
        kompositionAktiv_ = false;
        // The original text comes back first, so the logged replacement runs straight from it to
        // the final text and undo needs one step. An empty final text just leaves the original
        // selected.
        stelleErsetztesHer();
        if (!text.empty()) puffer_.Ersetze(text, Textaenderungsart::Komposition);
        leereErsetzt();
    }
    melde(s);
    zeigePlatzhalter();
    neuZeichnen();
}

// Saves the selected text and makes the selection the composition range, so the first update
// replaces it. The buffer itself is not touched yet.
void TextBoxBase::beginneKomposition() {
    const std::int32_t n = SelectionLength();
    if (ersetzt_.Kapazitaet() < n) ersetzt_.Neu(n);
    if (n > 0)
        puffer_.Lies(puffer_.AuswahlAnfang(), n, ersetzt_.Daten());
    kompositionAktiv_ = true;
    kompositionsAnfang_ = puffer_.AuswahlAnfang();
    kompositionsLaenge_ = ersetztLaenge_ = n;
    kompositionsVersion_ = puffer_.Version();
}

void TextBoxBase::pruefeKomposition() {
    if (!kompositionAktiv_) return;
    // A changed version means someone else edited the buffer, so the stored offsets may point at
    // other text.
    if (puffer_.Version() != kompositionsVersion_ || kompositionsAnfang_ < 0 || kompositionsLaenge_ < 0 ||
        kompositionsAnfang_ + kompositionsLaenge_ > puffer_.Laenge() || ersetzt_.Kapazitaet() < ersetztLaenge_)
        verwerfeKomposition();
}

// Forgets the composition but leaves the buffer's text as it stands; putting the old text back at
// stale offsets could damage it.
void TextBoxBase::verwerfeKomposition() {
    if (!kompositionAktiv_) return;
    kompositionAktiv_ = false;
    leereErsetzt();
    zeigePlatzhalter();
    neuZeichnen();
}

void TextBoxBase::stelleErsetztesHer() {
    // ErsetzeOhneProtokoll() cuts text to the limit in effect, so the box's own limit is set aside
    // for the restore and put back at the end.
    const std::int32_t grenze = puffer_.MaxLength();
    puffer_.SetzeMaxLength(0);
    const std::int32_t n =
        puffer_.ErsetzeOhneProtokoll(kompositionsAnfang_, kompositionsAnfang_ + kompositionsLaenge_, ersetzt_.Ansicht(ersetztLaenge_));
    // Selects the restored text, so that a following Ersetze() replaces exactly this range and the
    // undo record stores this selection.
    puffer_.Waehle(kompositionsAnfang_, kompositionsAnfang_ + n);
    puffer_.SetzeMaxLength(grenze);
}

void TextBoxBase::leereErsetzt() {
    // The saved text is zeroed before its length is forgotten. Arrays of up to 4096 units stay
    // allocated for the next composition; larger ones are released.
    Einheitenfeld::Nullen(ersetzt_.Daten(), static_cast<std::size_t>(std::min(ersetztLaenge_, ersetzt_.Kapazitaet())));
    ersetztLaenge_ = 0;
    if (ersetzt_.Kapazitaet() > 4096) ersetzt_.Gib();
}

// Turns the running composition into one logged edit. The composed text is copied out first,
// because restoring the original overwrites it in the buffer.
void TextBoxBase::uebernimmKomposition() {
    if (!kompositionAktiv_) return;
    pruefeKomposition();
    // The check above may have dropped the composition, in which case nothing is left to commit.
    if (!kompositionAktiv_) return;
    const Stand s = merke();
    // Cleared before the edits and the report, so a nested call returns at once.
    kompositionAktiv_ = false;
    const std::int32_t n = kompositionsLaenge_;
    if (uebernahme_.Kapazitaet() < n) uebernahme_.Neu(n);
    if (n > 0)
        puffer_.Lies(kompositionsAnfang_, n, uebernahme_.Daten());
    stelleErsetztesHer();
    if (n > 0) puffer_.Ersetze(uebernahme_.Ansicht(n), Textaenderungsart::Komposition);
    Einheitenfeld::Nullen(uebernahme_.Daten(), static_cast<std::size_t>(n));
    if (uebernahme_.Kapazitaet() > 4096) uebernahme_.Gib();
    leereErsetzt();
    melde(s);
    zeigePlatzhalter();
    neuZeichnen();
}

}  // namespace orvane::ui
