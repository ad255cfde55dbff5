/*
 * Keeps the text of an edit box in blocks of UTF-16 units, together with the selection, the range
 * changed since it was last collected, and an undo log. Partial edits all end in tausche(), while
 * SetzeText() and Leere() replace everything and clear the log. aendere() logs an edit before
 * making it; ErsetzeOhneProtokoll() skips the log. The log's records lie in protokoll_ and their
 * texts back to back in speicherfeld_, in the same order; position_ separates the records that can
 * be undone from those that can be redone. Text() joins the blocks on demand, and its view holds
 * only until the next edit.
 */
#include "ui/controls/TextPuffer.h"

#include <algorithm>
#include <cstring>

#include "ui/controls/Wortgrenzen.h"
#include "ui/text/satz/GraphemeSegmenter.h"

namespace orvane::ui {

namespace {

bool istHoch(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool istTief(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void kopiere(char16_t* ziel, std::u16string_view quelle) {
    if (!quelle.empty()) std::memmove(ziel, quelle.data(), quelle.size() * sizeof(char16_t));
}

}  // namespace

TextPuffer::TextPuffer(std::u16string_view text, std::pmr::memory_resource* speicher)
    : speicher_(speicher), bloecke_(speicher), flach_(speicher), speicherfeld_(speicher) {
    SetzeText(text);
}

// Although const, it fills the joined copy on the first call after an edit, so simultaneous calls
// from several threads need a lock outside.
std::u16string_view TextPuffer::Text() const {
    if (!flachGueltig_) {
        if (flach_.Kapazitaet() < laenge_) flach_.Reserviere(laenge_, 0);
        bloecke_.Lies(0, laenge_, flach_.Daten());
        flachGueltig_ = true;
    }
    return flach_.Ansicht(laenge_);
}

void TextPuffer::Lies(std::int32_t von, std::int32_t n, char16_t* ziel) const {
    von = std::clamp(von, 0, laenge_);
    // The range is cut to the text: with 8 units, asking for 10 from index 5 copies 3. ziel needs
    // room for the units that remain after the cut.
    bloecke_.Lies(von, std::clamp(n, 0, laenge_ - von), ziel);
}

void TextPuffer::verwerfeFlach() {
    // The joined copy would keep text the edit removes: it goes before the edit.
    if (!flachGueltig_) return;
    // laenge_ must still be the old length here, as it says how much of the joined copy is in use.
    Einheitenfeld::Nullen(flach_.Daten(), static_cast<std::size_t>(laenge_));
    flachGueltig_ = false;
}

void TextPuffer::SetzeMaxLength(std::int32_t wert) { maxLength_ = std::clamp(wert, 0, Hoechstlaenge); }

// The returned view may point into kopie, so the caller must keep that alive until the edit is
// done.
std::u16string_view TextPuffer::abgeloest(std::u16string_view text, Einheitenfeld& kopie) const {
    // Text out of the buffer's own array would move under the edit: work from a copy, which
    // zeroes itself when it goes.
    if (text.empty() || !flach_.Enthaelt(text.data())) return text;
    const auto n = static_cast<std::int32_t>(text.size());
    kopie.Neu(n);
    kopiere(kopie.Daten(), text);
    return kopie.Ansicht(n);
}

// Moves an index that would split a surrogate pair to the front of the pair. In "a" followed by
// U+1F600, index 2 lies between the two halves and becomes 1.
std::int32_t TextPuffer::Ausgerichtet(std::int32_t i) const {
    i = std::clamp(i, 0, laenge_);
    if (i > 0 && i < laenge_ && istTief(bloecke_.Einheit(i)) && istHoch(bloecke_.Einheit(i - 1))) return i - 1;
    return i;
}

// Cuts text to the room left without splitting a grapheme cluster. With room for 2 units, "a"
// followed by "e" and a combining accent gives just "a", as the second cluster would end at 3.
// Negative room, possible when the text already exceeds its limit, counts as none.
std::u16string_view TextPuffer::Gekuerzt(std::u16string_view text, std::int32_t platz) {
    if (platz < 0) platz = 0;
    if (text.size() <= static_cast<std::size_t>(platz)) return text;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // At least one unit per round, so the loop ends even if the segmenter returned 0.
        const std::size_t n = std::max<std::size_t>(1, GraphemeSegmenter::FirstClusterLength(text.substr(pos)));
        if (pos + n > static_cast<std::size_t>(platz)) break;
        pos += n;
    }
    return text.substr(0, pos);
}

std::int32_t TextPuffer::ZeilenAnfang(std::int32_t i) const {
    i = std::clamp(i, 0, laenge_);
    // The line starts just behind the nearest break before i: in "ab\ncd", i = 4 finds the break
    // at 2 and gives 3. In the first line the search has to yield -1 to give 0.
    return bloecke_.LetzteVor(i, [](char16_t c) { return c == u'\r' || c == u'\n'; }) + 1;
}

std::int32_t TextPuffer::ZeilenEnde(std::int32_t i) const {
    i = std::clamp(i, 0, laenge_);
    // Gives the index of the break itself, not the one behind it: 2 for i = 1 in "ab\ncd".
    return bloecke_.ErsteAb(i, [](char16_t c) { return c == u'\r' || c == u'\n'; });
}

// Hands over the changes collected since the last call and starts anew. vorne_ and hinten_ count
// the untouched units at the front and back, so resetting both to the full length means "nothing
// changed".
TextPuffer::Aenderung TextPuffer::NimmAenderung() {
    Aenderung a{vorne_, hinten_, geaendert_};
    vorne_ = hinten_ = laenge_;
    geaendert_ = false;
    return a;
}

void TextPuffer::SetzeText(std::u16string_view text) {
    // Cuts overlong text to the maximum length, one unit earlier if the cut would leave a high
    // surrogate without its partner.
    if (text.size() > static_cast<std::size_t>(Hoechstlaenge))
        text = text.substr(0, istHoch(text[Hoechstlaenge - 1]) ? Hoechstlaenge - 1 : Hoechstlaenge);
    const auto n = static_cast<std::int32_t>(text.size());
    Einheitenfeld kopie(speicher_);
    // Must come before verwerfeFlach(): text may be a view of the joined copy, which is about to
    // be zeroed.
    text = abgeloest(text, kopie);
    verwerfeFlach();
    bloecke_.Leere();
    bloecke_.Tausche(0, 0, text);
    laenge_ = n;
    vorne_ = 0;
    hinten_ = 0;
    geaendert_ = true;
    anker_ = caret_ = 0;
    // The old records hold positions in the old text and would be meaningless in the new one.
    leereProtokoll();
    ++version_;
}

void TextPuffer::Leere() {
    verwerfeFlach();
    flach_.Gib();
    bloecke_.Leere();
    // An already empty buffer reports no change and keeps its version.
    if (laenge_ > 0) {
        vorne_ = 0;
        hinten_ = 0;
        geaendert_ = true;
        ++version_;
    }
    laenge_ = 0;
    anker_ = caret_ = 0;
    leereProtokoll();
}

void TextPuffer::Waehle(std::int32_t anker, std::int32_t caret) {
    anker_ = Ausgerichtet(anker);
    caret_ = Ausgerichtet(caret);
    // A moved caret ends the run of typing or deleting, so the next edit gets an undo record of
    // its own.
    zusammenfassbar_ = false;
}

bool TextPuffer::Ersetze(std::u16string_view text, Textaenderungsart art) {
    const std::int32_t s = AuswahlAnfang(), e = AuswahlEnde();
    // The selected units count as free room: with a limit of 10, a length of 10 and 3 units
    // selected, 3 units still fit.
    text = Gekuerzt(text, grenzeWirksam() - (laenge_ - (e - s)));
    // If nothing fits and nothing is selected there is no edit. With a selection, the edit goes
    // ahead even when the text was cut to nothing.
    if (text.empty() && s == e) return false;
    Einheitenfeld kopie(speicher_);
    text = abgeloest(text, kopie);
    aendere(s, e, text, art, false);
    return true;
}

// Replaces a range without an undo record and returns how many units were inserted after cutting
// to the limit. Existing records are not adjusted, which is why undo and redo check their
// positions first.
std::int32_t TextPuffer::ErsetzeOhneProtokoll(std::int32_t von, std::int32_t bis, std::u16string_view text) {
    const std::int32_t a = Ausgerichtet(von);
    const std::int32_t b = std::max(Ausgerichtet(bis), a);
    text = Gekuerzt(text, grenzeWirksam() - (laenge_ - (b - a)));
    Einheitenfeld kopie(speicher_);
    text = abgeloest(text, kopie);
    tausche(a, b, text);
    const auto n = static_cast<std::int32_t>(text.size());
    anker_ = caret_ = Ausgerichtet(a + n);
    zusammenfassbar_ = false;
    return n;
}

std::int32_t TextPuffer::vorigeGrenze(std::int32_t i) const {
    // The step back looks at most a window and two units before i (see Wortgrenzen), and a
    // cluster is measured from its own start: the units from there up to i give the same step.
    const std::int32_t a = std::max(0, i - Wortgrenzen::Fenster - 2);
    Einheitenfeld fenster(speicher_);
    fenster.Neu(i - a);
    bloecke_.Lies(a, i - a, fenster.Daten());
    return a + Wortgrenzen::VorigeGrenze(fenster.Ansicht(i - a), i - a);
}

std::int32_t TextPuffer::naechsteGrenze(std::int32_t i) const {
    // A cluster ending inside the units read is the one in the whole text; a longer one is
    // measured there.
    constexpr std::int32_t Weite = 4 * Wortgrenzen::Fenster;
    const std::int32_t e = std::min(laenge_, i + Weite);
    Einheitenfeld fenster(speicher_);
    fenster.Neu(e - i);
    bloecke_.Lies(i, e - i, fenster.Daten());
    const std::int32_t n = Wortgrenzen::NaechsteGrenze(fenster.Ansicht(e - i), 0);
    return n < e - i || e == laenge_ ? i + n : Wortgrenzen::NaechsteGrenze(Text(), i);
}

bool TextPuffer::LoescheRueckwaerts(bool wortweise) {
    // A selection is removed whole, whatever wortweise says. The kind Ersetzen keeps later single
    // deletes from being merged into this record.
    if (HatAuswahl()) return Ersetze({}, Textaenderungsart::Ersetzen);
    const std::int32_t ziel = wortweise ? Wortgrenzen::VorigesWort(Text(), caret_) : vorigeGrenze(caret_);
    if (ziel == caret_) return false;
    aendere(ziel, caret_, {}, Textaenderungsart::Loeschen, true);
    return true;
}

bool TextPuffer::LoescheVorwaerts(bool wortweise) {
    if (HatAuswahl()) return Ersetze({}, Textaenderungsart::Ersetzen);
    const std::int32_t ziel = wortweise ? Wortgrenzen::NaechstesWort(Text(), caret_) : naechsteGrenze(caret_);
    if (ziel == caret_) return false;
    aendere(caret_, ziel, {}, Textaenderungsart::Loeschen, false);
    return true;
}

void TextPuffer::aendere(std::int32_t s, std::int32_t e, std::u16string_view text, Textaenderungsart art,
                         bool rueckwaerts) {
    // Logged before the edit, since the record copies the removed units and the selection from the
    // state that still holds them. A limit of 0 switches logging off.
    if (grenze_ > 0) protokolliere(s, e, text, art, rueckwaerts);
    tausche(s, e, text);
    // Aligned: text from outside may end in a lone high surrogate before a lone low one.
    anker_ = caret_ = Ausgerichtet(s + static_cast<std::int32_t>(text.size()));
}

void TextPuffer::tausche(std::int32_t s, std::int32_t e, std::u16string_view text) {
    const auto n = static_cast<std::int32_t>(text.size());
    const std::int32_t neu = laenge_ - (e - s) + n;
    const std::int32_t hinten = laenge_ - e;
    // Taking the minimum joins several edits into one range. Replacing units 4 to 6 of 10 by three
    // leaves vorne_ at 4 and hinten_ at 4, with a new length of 11.
    vorne_ = std::min(vorne_, s);
    hinten_ = std::min(hinten_, hinten);
    geaendert_ = true;
    // Has to precede the new laenge_, because it zeroes the joined copy by its old length.
    verwerfeFlach();
    bloecke_.Tausche(s, e, text);
    laenge_ = neu;
    ++version_;
}

std::int32_t TextPuffer::datenende(std::int32_t k) const {
    // Where the texts of the first k records end. As they are stored back to back, this is also
    // where the next record's text begins.
    return k <= 0 ? 0 : protokoll_[static_cast<std::size_t>(k) - 1].Ende();
}

void TextPuffer::haenge(std::u16string_view text) {
    const auto n = static_cast<std::int32_t>(text.size());
    if (n == 0) return;
    // Room is made before Daten() is asked for, since growing may move the array.
    speicherfeld_.Reserviere(speicherLaenge_ + n, speicherLaenge_);
    kopiere(speicherfeld_.Daten() + speicherLaenge_, text);
    speicherLaenge_ += n;
}

void TextPuffer::haengeAusText(std::int32_t s, std::int32_t n) {
    if (n <= 0) return;
    speicherfeld_.Reserviere(speicherLaenge_ + n, speicherLaenge_);
    bloecke_.Lies(s, n, speicherfeld_.Daten() + speicherLaenge_);
    speicherLaenge_ += n;
}

// Records an edit that is about to happen. It first drops what could be redone, then tries to
// extend the last record, and otherwise makes room and adds a new one.
void TextPuffer::protokolliere(std::int32_t s, std::int32_t e, std::u16string_view text, Textaenderungsart art,
                               bool rueckwaerts) {
    const std::int32_t r = e - s;
    const auto n = static_cast<std::int32_t>(text.size());
    verwerfeWiederholen();
    if (zusammenfassbar_ && anzahl_ > 0) {
        Protokolleintrag& l = protokoll_[static_cast<std::size_t>(anzahl_) - 1];
        if (l.Art == art) {
            // Typing is merged only when it continues right where the last record ended: after one
            // unit at 5, an insertion at 6 makes it a record of two units, undone in one step.
            if (art == Textaenderungsart::Tippen && r == 0 && s == l.Index + l.EingefuegtLaenge &&
                speicherLaenge_ + n <= Speichergrenze) {
                haenge(text);
                l.EingefuegtLaenge += n;
                return;
            }
            if (art == Textaenderungsart::Loeschen && n == 0 && l.EingefuegtLaenge == 0 && rueckwaerts == l.Rueckwaerts &&
                speicherLaenge_ + r <= Speichergrenze) {
                if (rueckwaerts && e == l.Index) {
                    // The removed text goes in front of the record's, keeping document order.
                    speicherfeld_.Reserviere(speicherLaenge_ + r, speicherLaenge_);
                    char16_t* p = speicherfeld_.Daten();
                    // Works without touching other records because the last record's text is also
                    // the last in the array. After Backspace took "c" from "abc", removing "b"
                    // moves the "c" over and stores "bc", with Index going from 2 to 1.
                    std::memmove(p + l.EntferntAb + r, p + l.EntferntAb,
                                 static_cast<std::size_t>(l.EntferntLaenge) * sizeof(char16_t));
                    bloecke_.Lies(s, r, p + l.EntferntAb);
                    speicherLaenge_ += r;
                    l.Index = s;
                    l.EntferntLaenge += r;
                    l.EingefuegtAb = l.EntferntAb + l.EntferntLaenge;
                    return;
                }
                // Deleting forwards leaves the caret in place, so s stays equal to Index and the
                // removed units belong behind those already stored.
                if (!rueckwaerts && s == l.Index) {
                    haengeAusText(s, r);
                    l.EntferntLaenge += r;
                    l.EingefuegtAb = l.EntferntAb + l.EntferntLaenge;
                    return;
                }
            }
        }
    }
    // An edit too large for the log clears all of it, since older records could not be undone
    // properly across an unrecorded change. The 64-bit sum avoids overflow.
    if (static_cast<std::int64_t>(r) + n > Speichergrenze) {
        leereProtokoll();
        return;
    }
    // k counts the oldest records to drop: 100 records at a limit of 100 give 1, which makes room
    // for the new one. The loop then raises k until the texts fit as well.
    std::int32_t k = anzahl_ >= grenze_ ? std::min(anzahl_ - grenze_ + 1, anzahl_) : 0;
    while (k < anzahl_ && static_cast<std::int64_t>(speicherLaenge_) - datenende(k) + r + n > Speichergrenze) ++k;
    entferneAelteste(k);
    // The vector's size is only its capacity and anzahl_ says how much is in use; it grows to 8,
    // then 16, and so on.
    if (anzahl_ == static_cast<std::int32_t>(protokoll_.size()))
        protokoll_.resize(std::max<std::size_t>(8, protokoll_.size() * 2));
    Protokolleintrag eintrag;
    eintrag.Index = s;
    eintrag.EntferntAb = speicherLaenge_;
    haengeAusText(s, r);
    eintrag.EntferntLaenge = r;
    eintrag.EingefuegtAb = speicherLaenge_;
    haenge(text);
    eintrag.EingefuegtLaenge = n;
    // aendere() logs before it edits, so these are the anchor and caret that undo brings back.
    eintrag.AnkerVorher = anker_;
    eintrag.CaretVorher = caret_;
    eintrag.Art = art;
    eintrag.Rueckwaerts = rueckwaerts;
    protokoll_[static_cast<std::size_t>(anzahl_++)] = eintrag;
    position_ = anzahl_;
    // Only typing and deleting can be continued by the next edit; other kinds stay separate steps.
    zusammenfassbar_ = art == Textaenderungsart::Tippen || art == Textaenderungsart::Loeschen;
}

bool TextPuffer::Rueckgaengig() {
    if (position_ < 1) return false;
    const Protokolleintrag& l = protokoll_[static_cast<std::size_t>(position_ - 1)];
    // An unrecorded replacement may have left the record pointing past the text: such a history
    // can no longer be trusted.
    if (!liegtImText(l.Index, l.EingefuegtLaenge)) {
        leereProtokoll();
        return false;
    }
    --position_;
    // Puts the removed text in the place of the inserted one. The record stays in the log behind
    // position_, where Wiederholen() finds it.
    tausche(l.Index, l.Index + l.EingefuegtLaenge, speicherfeld_.Ansicht(speicherLaenge_).substr(
                                                       static_cast<std::size_t>(l.EntferntAb), static_cast<std::size_t>(l.EntferntLaenge)));
    anker_ = Ausgerichtet(l.AnkerVorher);
    caret_ = Ausgerichtet(l.CaretVorher);
    zusammenfassbar_ = false;
    return true;
}

bool TextPuffer::Wiederholen() {
    if (position_ >= anzahl_) return false;
    const Protokolleintrag& l = protokoll_[static_cast<std::size_t>(position_)];
    // While a record is undone, its removed text is in the document, so that length is the one to
    // check.
    if (!liegtImText(l.Index, l.EntferntLaenge)) {
        leereProtokoll();
        return false;
    }
    ++position_;
    tausche(l.Index, l.Index + l.EntferntLaenge, speicherfeld_.Ansicht(speicherLaenge_).substr(
                                                     static_cast<std::size_t>(l.EingefuegtAb), static_cast<std::size_t>(l.EingefuegtLaenge)));
    // Redo ends with the caret behind the inserted text, without a selection.
    anker_ = caret_ = Ausgerichtet(l.Index + l.EingefuegtLaenge);
    zusammenfassbar_ = false;
    return true;
}

bool TextPuffer::liegtImText(std::int32_t ab, std::int32_t laenge) const {
    // Summed in 64 bits, so that two large values cannot wrap round and pass the test.
    return ab >= 0 && laenge >= 0 && static_cast<std::int64_t>(ab) + laenge <= laenge_;
}

void TextPuffer::verwerfeWiederholen() {
    if (position_ >= anzahl_) return;
    const std::int32_t a = datenende(position_);
    // The texts of the redoable records are the tail of the array, so zeroing that tail and
    // lowering the two counts removes them.
    Einheitenfeld::Nullen(speicherfeld_.Daten() + a, static_cast<std::size_t>(speicherLaenge_ - a));
    speicherLaenge_ = a;
    anzahl_ = position_;
}

// Drops the k oldest records and moves the others to the front. If the first text takes 5 of 12
// units, the other 7 move to 0, the last 5 are zeroed and the remaining offsets fall by 5.
void TextPuffer::entferneAelteste(std::int32_t k) {
    k = std::min(k, anzahl_);
    if (k < 1) return;
    const std::int32_t h = datenende(k);
    char16_t* p = speicherfeld_.Daten();
    const std::int32_t rest = speicherLaenge_ - h;
    if (rest > 0) std::memmove(p, p + h, static_cast<std::size_t>(rest) * sizeof(char16_t));
    Einheitenfeld::Nullen(p + rest, static_cast<std::size_t>(h));
    speicherLaenge_ = rest;
    std::move(protokoll_.begin() + k, protokoll_.begin() + anzahl_, protokoll_.begin());
    anzahl_ -= k;
    // Stops at 0 when records that were already undone are among those dropped.
    position_ = std::max(position_ - k, 0);
    for (std::int32_t i = 0; i < anzahl_; ++i) {
        protokoll_[static_cast<std::size_t>(i)].EntferntAb -= h;
        protokoll_[static_cast<std::size_t>(i)].EingefuegtAb -= h;
    }
    zusammenfassbar_ = false;
}

void TextPuffer::leereProtokoll() {
    // The texts are zeroed while speicherLaenge_ still tells their extent. The arrays themselves
    // stay allocated for later records.
    Einheitenfeld::Nullen(speicherfeld_.Daten(), static_cast<std::size_t>(speicherLaenge_));
    speicherLaenge_ = anzahl_ = position_ = 0;
    zusammenfassbar_ = false;
}

void TextPuffer::SetzeRueckgaengigGrenze(std::int32_t wert) {
    grenze_ = std::clamp(wert, 0, HoechsteRueckgaengigGrenze);
    if (grenze_ < anzahl_) {
        // A lower limit takes the redoable records first and then the oldest. With 10 records, 4
        // of them undoable, and a new limit of 6, dropping the redo part leaves 4, and the
        // negative count passed on next removes nothing.
        verwerfeWiederholen();
        entferneAelteste(anzahl_ - grenze_);
    }
}

}  // namespace orvane::ui
