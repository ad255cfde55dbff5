// The input side of the date and time field: keys, typed digits and letters, the pointer, the
// wheel and the focus. User input never throws: digits that do not fit start the typed number
// again, unknown letters leave the key unhandled, and values outside the range are clamped.

#include <algorithm>

#include "plattform/Text.h"
#include "ui/controls/Datumsleser.h"
#include "ui/controls/Kalenderdienst.h"
#include "ui/controls/Segmentfeld.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/Schreibrichtung.h"
#include "ui/eingabe/Utf16.h"
#include "ui/text/Zeilenumbruch.h"

namespace orvane::ui {

using plattform::Text;

namespace {

// Shift does not count here, so capital letters still reach the typing code.
bool mitBefehlstaste(ModifierKeys m) {
    return Hat(m, ModifierKeys::Alt) || Hat(m, ModifierKeys::Control) || Hat(m, ModifierKeys::Windows);
}

// The day and month of the current value go in with today's date, since the full year is worked
// out from the whole date and not from the two digits alone.
int zweistellig(int jahr, const Datum& wert) {
    return Datumsleser::ZweistelligesJahr(jahr, wert.Tag(), wert.Monat(), Kalenderdienst::Heute());
}

}  // namespace

struct Segmentfeld::Handler {
    template <class A, class F>
    static void Klasse(const RoutedEvent* ereignis, F f, bool auchBehandelt = false) {
        // The cast needs no check because the handler is registered for the Segmentfeld class
        // itself.
        EventManager::RegisterClassHandler(
            &Segmentfeld::Klasse(), ereignis,
            MacheHandler<A>([f](OrvaneObject* s, A& e) { f(*static_cast<Segmentfeld*>(s), e); }), auchBehandelt);
    }
    static void Registriere() {
        Klasse<KeyEventArgs>(UIElement::KeyDownEvent(), [](Segmentfeld& f, KeyEventArgs& e) { f.Taste(e); });
        Klasse<TextInputEventArgs>(UIElement::TextInputEvent(), [](Segmentfeld& f, TextInputEventArgs& e) { f.Zeichen(e); });
        Klasse<PointerEventArgs>(UIElement::PointerPressedEvent(),
                                 [](Segmentfeld& f, PointerEventArgs& e) { f.ZeigerGedrueckt(e); });
        Klasse<PointerWheelEventArgs>(UIElement::PointerWheelChangedEvent(),
                                      [](Segmentfeld& f, PointerWheelEventArgs& e) { f.RadGedreht(e); });
        // The two focus handlers also run for events already marked handled; otherwise a
        // half-typed number could stay open after the focus has gone.
        Klasse<RoutedEventArgs>(UIElement::GotFocusEvent(), [](Segmentfeld& f, RoutedEventArgs&) { f.FokusGeaendert(); }, true);
        Klasse<RoutedEventArgs>(UIElement::LostFocusEvent(), [](Segmentfeld& f, RoutedEventArgs&) { f.FokusGeaendert(); }, true);
    }
};

void Segmentfeld::RegistriereHandler() { Handler::Registriere(); }

// ---- keys ------------------------------------------------------------------------------------------

void Segmentfeld::Taste(KeyEventArgs& e) {
    if (e.Handled || mitBefehlstaste(e.Modifikatoren)) return;
    // The switch works on the translated key, so from here on Left means the previous segment and
    // Right the next.
    const Key taste = Schreibrichtung::Waagrecht(this, e.Key);
    switch (taste) {
        case Key::Enter:
            // Enter completes the typed number but stays unhandled, so it can still act elsewhere.
            SchliessePuffer();
            return;
        case Key::Left:
        case Key::Right: {
            // A negative target means there is no segment on that side. The typed digits then stay
            // open, yet the key still counts as handled. Otherwise the number is closed before the
            // move, because SchliessePuffer applies it to the segment in aktiv_.
            const int ziel = Naechster(aktiv_, taste == Key::Left ? -1 : 1);
            if (ziel >= 0) {
                SchliessePuffer();
                SetzeAktiv(ziel);
            }
            e.Handled = true;
            return;
        }
        case Key::Up:
        case Key::Down:
            if (schreibgeschuetzt_) return;
            Drehe(taste == Key::Up ? 1 : -1);
            e.Handled = true;
            return;
        case Key::Home:
        case Key::End:
            if (schreibgeschuetzt_) return;
            Rand(taste == Key::End);
            e.Handled = true;
            return;
        default:
            return;
    }
}

// A half-typed number is closed first, so the step starts from what the user typed. That can
// change the value, so the active segment is checked again before it is used.
void Segmentfeld::Drehe(int schritt) {
    if (!gueltig(aktiv_) || schreibgeschuetzt_) return;
    SchliessePuffer();
    if (!gueltig(aktiv_)) return;
    Aenderung(Segmente::Dreh(artVon(aktiv_), wert_, schritt));
}

void Segmentfeld::Rand(bool bisMax) {
    if (!gueltig(aktiv_)) return;
    SchliessePuffer();
    if (!gueltig(aktiv_)) return;
    const Segmentart art = artVon(aktiv_);
    // The limits are read after the buffer is closed, because they depend on wert_ and a year
    // completed just now has to count.
    const auto b = Segmente::Bereich(art, wert_);
    Aenderung(Segmente::Setze(art, wert_, bisMax ? b.Max : b.Min));
}

// ---- typing ----------------------------------------------------------------------------------------

void Segmentfeld::Zeichen(TextInputEventArgs& e) {
    if (e.Handled || schreibgeschuetzt_ || !gueltig(aktiv_) || mitBefehlstaste(e.Modifikatoren)) return;
    const char32_t c = e.Zeichen;
    // A digit is marked handled even when the segment takes no numbers. Letters must fit into one
    // UTF-16 unit, since SucheMonat stores them as such, and stay unhandled when nothing matches.
    if (c >= U'0' && c <= U'9') {
        Ziffer(static_cast<int>(c - U'0'));
        e.Handled = true;
    } else if (c <= 0xFFFF && Zeilenumbruch::IstBuchstabe(static_cast<std::int32_t>(c))) {
        if (Buchstabe(c)) e.Handled = true;
    }
}

// Adds one digit to the number being typed. A year is applied only when its last place is filled,
// other numbers with each digit that gives a value from the minimum up.
void Segmentfeld::Ziffer(int ziffer) {
    const int index = aktiv_;
    const Segmentart art = artVon(index);
    if (!Segmente::IstZahl(art)) return;
    const auto [min, max] = Segmente::Bereich(art, wert_);
    const bool jahr = Segmente::IstJahr(art);
    const int breite = art == Segmentart::Jahr ? 4 : 2;

    int kandidat = ziffernzahl_ == 0 ? ziffer : ziffern_ * 10 + ziffer;
    int anzahl = ziffernzahl_ + 1;
    // A digit that does not fit starts a new number. With a range of 1 to 12, typing 1 and 5 gives
    // 15, so the 5 stands alone. Years skip the test against the maximum.
    if (anzahl > breite || (!jahr && kandidat > max)) {
        kandidat = ziffer;
        anzahl = 1;
    }
    ziffern_ = kandidat;
    ziffernzahl_ = anzahl;

    if (jahr) {
        if (anzahl < breite) {
            Zeige();
            return;
        }
        // The buffer is emptied before the value changes, so a SchliessePuffer reached during the
        // change finds no digits to apply a second time.
        ziffern_ = ziffernzahl_ = 0;
        Uebernimm(art, art == Segmentart::JahrZweistellig ? zweistellig(kandidat, wert_) : kandidat);
        WeiterNach(index, art);
        return;
    }
    if (kandidat >= min) Aenderung(Segmente::Setze(art, wert_, kandidat));
    // The number is finished when a further digit could not fit. With a maximum of 23, a 3 is
    // finished because 30 is too large, while a 2 waits because 20 fits. A leading 0 waits too, so
    // 0 and 7 give 7.
    const bool fertig = anzahl >= 2 || max < kandidat * 10;
    if (!fertig) {
        Zeige();
        return;
    }
    ziffern_ = ziffernzahl_ = 0;
    // Two zeros with a minimum of 1 leave the value alone and keep the segment active for another
    // try.
    if (kandidat >= min) WeiterNach(index, art);
    else Zeige();
}

// Moves on only if the segment that took the number is still active and of the same kind, as the
// change before this call may have altered both. After the last segment the position stays.
void Segmentfeld::WeiterNach(int index, Segmentart art) {
    if (index == aktiv_ && gueltig(index) && artVon(index) == art) {
        const int naechster = Naechster(index, 1);
        if (naechster >= 0) SetzeAktiv(naechster);
    }
    Zeige();
}

// Year 0, as from typing 0000, leaves the value unchanged.
void Segmentfeld::Uebernimm(Segmentart art, int jahr) {
    if (jahr > 0) Aenderung(Segmente::Setze(art, wert_, std::min(jahr, 9999)));
    Zeige();
}

// Only a year still has to be applied here, as Ziffer has already applied other numbers. One or
// two digits are completed to a full year, while three, such as 987, are taken as they stand.
void Segmentfeld::SchliessePuffer() {
    buchstabenzahl_ = 0;
    if (ziffernzahl_ == 0) return;
    const int ziffern = ziffern_, anzahl = ziffernzahl_;
    ziffern_ = ziffernzahl_ = 0;
    if (gueltig(aktiv_) && Segmente::IstJahr(artVon(aktiv_)))
        Uebernimm(artVon(aktiv_), anzahl <= 2 ? zweistellig(ziffern, wert_) : ziffern);
    else
        Zeige();
}

bool Segmentfeld::Buchstabe(char32_t zeichen) {
    switch (artVon(aktiv_)) {
        case Segmentart::Monatsname:
            // If the letters so far plus this one fit no month, the search starts again with this
            // letter alone. With English names, M and A find March, and a J after them finds
            // January.
            if (SucheMonat(zeichen)) return true;
            buchstabenzahl_ = 0;
            return SucheMonat(zeichen);
        case Segmentart::Tageszeit:
            return WaehleTageszeit(zeichen);
        default:
            return false;
    }
}

bool Segmentfeld::SucheMonat(char32_t zeichen) {
    if (buchstabenzahl_ >= HoechstensTeile) buchstabenzahl_ = 0;
    buchstaben_[static_cast<std::size_t>(buchstabenzahl_++)] = static_cast<char16_t>(zeichen);
    const std::string getippt =
        utf16::NachUtf8(std::u16string(buchstaben_.data(), static_cast<std::size_t>(buchstabenzahl_)));
    const Kalenderformat& format = formatInKraft();
    const Segmentart art = artVon(aktiv_);
    // A run of fewer than four pattern letters means that the short month names are compared.
    const auto namen = teile_[static_cast<std::size_t>(aktiv_)].Anzahl < 4 ? format.MonateKurz() : format.Monate();
    // The first match in calendar order wins: J gives January, JU June and JUL July.
    for (int m = 1; m <= 12; ++m) {
        if (!Text::BeginntOhneFall(namen[static_cast<std::size_t>(m - 1)], getippt)) continue;
        Aenderung(Segmente::Setze(art, wert_, m));
        return true;
    }
    // The letter that did not match is taken back, so the earlier ones stay as they were.
    --buchstabenzahl_;
    return false;
}

bool Segmentfeld::WaehleTageszeit(char32_t zeichen) {
    const Kalenderformat& format = formatInKraft();
    const char32_t gross = Text::Gross(zeichen);
    const auto erstes = [](const std::string& text) -> char32_t {
        std::size_t pos = 0;
        return text.empty() ? 0 : Text::Gross(Text::NaechstesZeichen(text, pos));
    };
    const bool vor = erstes(format.Vormittag()) == gross, nach = erstes(format.Nachmittag()) == gross;
    int zahl;
    // The first letter decides only if it fits exactly one of the two texts. If it fits both or
    // neither, A and P still work as a fallback.
    if (vor != nach) zahl = vor ? 0 : 1;
    else if (gross == U'A') zahl = 0;
    else if (gross == U'P') zahl = 1;
    else return false;
    Aenderung(Segmente::Setze(Segmentart::Tageszeit, wert_, zahl));
    return true;
}

// ---- pointer and focus -----------------------------------------------------------------------------

void Segmentfeld::ZeigerGedrueckt(PointerEventArgs& e) {
    if (e.Handled) return;
    Focus();
    Visual* v = dynamic_cast<Visual*>(e.Source);
    // Climbs from the clicked element to the nearest cell, through nine elements at most. A cell
    // of another field, a dropped cell or one that cannot be edited leaves the active segment as
    // it is.
    for (int stufe = 0; v != nullptr && v != this && stufe <= 8; ++stufe, v = v->VisualParent()) {
        auto* zelle = dynamic_cast<Segmentzelle*>(v);
        if (zelle == nullptr) continue;
        if (zelle->Feld() == this && Segmente::IstBearbeitbar(zelle->Art())) {
            SchliessePuffer();
            SetzeAktiv(zelle->Index());
        }
        break;
    }
    e.Handled = true;
}

void Segmentfeld::RadGedreht(PointerWheelEventArgs& e) {
    // Without a step to make, the event stays unhandled, so a scrolling parent can use it. The
    // size of the turn does not matter: one event is one step.
    if (e.Handled || schreibgeschuetzt_ || !gueltig(aktiv_) || e.RadY == 0) return;
    Drehe(e.RadY > 0 ? 1 : -1);
    e.Handled = true;
}

void Segmentfeld::FokusGeaendert() {
    // Leaving the field completes a year typed only in part.
    if (!IsFocused()) SchliessePuffer();
    Faerbe();
}

}  // namespace orvane::ui
