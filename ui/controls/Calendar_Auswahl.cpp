// Navigation, clicks, focus and selection.

#include <algorithm>
#include <utility>

#include "ui/controls/Calendar.h"
#include "ui/controls/CalendarButton.h"
#include "ui/controls/CalendarDayButton.h"
#include "ui/controls/Kalenderknopf.h"
#include "ui/controls/Kalenderrechnung.h"
#include "ui/controls/Kalenderregeln.h"
#include "ui/controls/Monatsraster.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui {

namespace {
using R = Kalenderrechnung;

// Widens to 64 bits before multiplying, so the month count cannot overflow an int. The result is
// empty when no such date exists.
std::optional<Datum> PlusJahre(const Datum& tag, int jahre) { return R::PlusMonate(tag, static_cast<std::int64_t>(jahre) * 12); }
}  // namespace

// ---- navigation ----

void Calendar::Geklickt(OrvaneObject* sender, int art) {
    // Accepts a click only from a button of this calendar whose kind matches the handler that
    // fired. A template may also supply a plain Button, which knows no calendar; it is then
    // recognised by its address among the parts of the first block.
    const auto* knopf = dynamic_cast<const Kalenderknopf*>(sender);
    bool zaehlt = knopf != nullptr && knopf->Kalender() == this && knopf->Knopfart() == art;
    if (!zaehlt && !bloecke_.empty()) {
        const auto& erster = bloecke_[0];
        const Button* teil = art == Kalenderknopf::Zurueck ? erster.Zurueck.get()
                             : art == Kalenderknopf::Vor   ? erster.Vor.get()
                                                           : erster.Titel.get();
        zaehlt = teil != nullptr && sender == teil;
    }
    if (!zaehlt) return;
    if (art == Kalenderknopf::Titel) {
        // The title climbs from month to year to decade view and stops there.
        if (DisplayMode() == CalendarMode::Month) SetValue(DisplayModeProperty(), CalendarMode::Year);
        else if (DisplayMode() == CalendarMode::Year) SetValue(DisplayModeProperty(), CalendarMode::Decade);
        return;
    }
    Blaettere(art == Kalenderknopf::Zurueck ? -1 : 1);
}

// Pages by one step of the current view: a month, a year, or ten years. A target that cannot be
// expressed as a date leaves the display unchanged.
void Calendar::Blaettere(int schritt) {
    const Datum anzeige = DisplayDate();
    const CalendarMode modus = DisplayMode();
    if (modus != CalendarMode::Month) {
        if (const auto ziel = PlusJahre(anzeige, modus == CalendarMode::Year ? schritt : schritt * 10))
            SetValue(DisplayDateProperty(), *ziel);
        return;
    }
    const int erster = R::JahrMonat(anzeige);
    const auto ende = DisplayDateEnd();
    if (schritt > 0 && Anzahl() > 1 && ende) {
        // Steps left before the last shown month passes DisplayDateEnd. With October and November
        // shown and the end in December, this gives 2 - 1 = 1 step; once November comes first it
        // gives 0 and paging stops.
        const int raum = R::JahrMonat(*ende) - erster - (Anzahl() - 1);
        if (raum <= 0) return;
        schritt = std::min(schritt, raum);
    }
    const auto ziel = R::MonatsAnfang(erster + schritt, anzeige.Art());
    if (!ziel) return;
    // The focused day travels by the same number of months as the display and is then clamped to
    // the permitted dates.
    const Datum fokus = R::PlusMonate(fokus_, schritt).value_or(*ziel);
    fokus_ = Kalenderregeln::KoerziereAnzeige(fokus, DisplayDateStart(), ende);
    SetValue(DisplayDateProperty(), *ziel);
    // Clamping can leave the focus outside the shown months. The check comes after SetValue
    // because MonatSichtbar measures against the new DisplayDate.
    if (!MonatSichtbar(fokus_)) fokus_ = DisplayDate();
}

bool Calendar::MonatSichtbar(const Datum& tag) const {
    const int erster = R::JahrMonat(DisplayDate()), monat = R::JahrMonat(tag);
    return monat >= erster && monat <= erster + Anzahl() - 1;
}

// Descends one view: a month button opens that month, a year button opens the year view. The focus
// follows at the end, once date and mode are both in place.
void Calendar::ButtonGeklickt(CalendarButton& knopf) {
    if (knopf.Kalender() != this || !knopf.IsEnabled() || !knopf.HatDatum()) return;
    const Datum tag = knopf.Tag();
    if (DisplayMode() == CalendarMode::Year) {
        SetValue(DisplayDateProperty(), *R::MonatsAnfang(R::JahrMonat(tag), tag.Art()));
        SetValue(DisplayModeProperty(), CalendarMode::Month);
    } else if (DisplayMode() == CalendarMode::Decade) {
        const Datum anzeige = DisplayDate();
        // Takes the year from the button and keeps the displayed month. Year 2024 with May
        // displayed gives the month index 2024 * 12 + 5 - 1 = 24292.
        if (const auto ziel = R::MonatsAnfang(tag.Jahr() * 12 + anzeige.Monat() - 1, anzeige.Art()))
            SetValue(DisplayDateProperty(), *ziel);
        SetValue(DisplayModeProperty(), CalendarMode::Year);
    }
    FokussiereAktuellen();
}

// Lets DisplayDate follow the keyboard focus in the year and decade views. In the decade view a
// button stands for a year, so the displayed month is kept.
void Calendar::FolgeMonatsfokus(const Datum& tag) {
    const Datum anzeige = DisplayDate();
    const int monat = DisplayMode() == CalendarMode::Year ? tag.Monat() : anzeige.Monat();
    const int jahr = tag.Jahr();
    if (jahr == anzeige.Jahr() && monat == anzeige.Monat()) return;
    // The day is cut to the length of the target month: going from 31 January to February 2024
    // gives 29 February.
    const int t = std::min(anzeige.Tag(), Datum::TageImMonat(jahr, monat));
    SetValue(DisplayDateProperty(), Datum::Aus(jahr, monat, t, 0, 0, 0, anzeige.Art()));
}

void Calendar::FokusWechsel(UIElement* quelle, bool erhalten) {
    if (auto* knopf = dynamic_cast<CalendarButton*>(quelle); knopf != nullptr && knopf->Kalender() == this) {
        // fokusInnen_ remembers whether a cell holds the focus, so that OnApplyTemplate can ask
        // for it again after the cells have been rebuilt.
        fokusInnen_ = erhalten;
        if (erhalten && knopf->HatDatum() && DisplayMode() != CalendarMode::Month) FolgeMonatsfokus(knopf->Tag());
        return;
    }
    if (auto* tag = dynamic_cast<CalendarDayButton*>(quelle); tag != nullptr && tag->Kalender() == this) {
        fokusInnen_ = erhalten;
        // Acting only on a real change spares the tab stop update when the focus returns to the
        // same day.
        if (erhalten && tag->HatDatum() && tag->Tag() != fokus_) {
            fokus_ = tag->Tag();
            AktualisiereTabStop();
        }
    }
}

// ---- day clicks ----

void Calendar::TagGeklickt(CalendarDayButton& knopf) {
    if (knopf.Kalender() != this || !knopf.HatDatum() || knopf.IsBlackedOut()) return;
    const Datum tag = knopf.Tag();
    // Both modifiers count for one click. They are read and cleared together, before the mode is
    // looked at, so a mode that ignores them does not leave them to the next click.
    const bool umschalten = std::exchange(umschalten_, false);
    const bool erweitern = std::exchange(erweitern_, false);
    switch (SelectionMode()) {
    case CalendarSelectionMode::SingleDate:
        if (umschalten) Umschalten(tag);
        else WaehleTag(tag);
        break;
    case CalendarSelectionMode::SingleRange:
        // Extending keeps the anchor. A click on the 5th, then extending to the 10th and to the
        // 8th, ends with the 5th to the 8th.
        if (erweitern) {
            WaehleBereich(tag, true);
        } else {
            WaehleTag(tag);
            anker_ = tag;
        }
        break;
    case CalendarSelectionMode::MultipleRange:
        if (erweitern) {
            // With both modifiers set the range joins the existing selection instead of replacing
            // it.
            WaehleBereich(tag, !umschalten);
        } else if (umschalten) {
            Umschalten(tag);
        } else {
            WaehleTag(tag);
            anker_ = tag;
        }
        break;
    // Nothing is selected, yet the day still takes the focus and the callback below still runs.
    case CalendarSelectionMode::None:
        break;
    }
    AmTagGeklickt(tag);
    // The callback runs last, when selection and focus are settled. An exception from it goes to
    // the application first and travels on only if it is not taken there.
    if (tagBestaetigt_) {
        try {
            tagBestaetigt_(tag);
        } catch (...) {
            if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
        }
    }
}

void Calendar::AmTagGeklickt(const Datum& tag) {
    fokus_ = Kalenderregeln::KoerziereAnzeige(tag, DisplayDateStart(), DisplayDateEnd());
    if (MonatSichtbar(tag)) {
        Aktualisiere();
        FokussiereAktuellen();
        return;
    }
    // The clicked day lies in a month that is not shown, so the display moves. Its visibility is
    // tested again because the stored DisplayDate may differ from the one requested.
    SetValue(DisplayDateProperty(), ZielAnzeige(tag));
    if (MonatSichtbar(tag)) FokussiereAktuellen();
    else Aktualisiere();
}

// Moves the display as little as possible. With March to May shown, a day in February makes
// February the first month, while a day in June makes it April, so that June comes last.
Datum Calendar::ZielAnzeige(const Datum& tag) const {
    const Datum anzeige = DisplayDate();
    const int monat = R::JahrMonat(tag), erster = R::JahrMonat(anzeige);
    if (monat < erster || Anzahl() == 1) return *R::MonatsAnfang(monat, tag.Art());
    if (monat <= erster + Anzahl() - 1) return *R::MonatsAnfang(erster, anzeige.Art());
    return *R::MonatsAnfang(monat - (Anzahl() - 1), tag.Art());
}

// ---- selection ----

void Calendar::PruefeAuswahl() const {
    if (SelectionMode() == CalendarSelectionMode::None)
        throw plattform::UngueltigeOperation("Der Kalender erlaubt keine Auswahl (SelectionMode = None).");
}

// Looks the day up in the cells of the shown months. The cell must still carry exactly this date
// for its flag to count, and a day outside those months is reported as not blocked.
bool Calendar::PrueferGesperrt(const Datum& tag) const {
    for (const auto& block : bloecke_) {
        if (!block.Gezeigt || block.Tage.empty()) continue;
        if (R::JahrMonat(*block.Gezeigt) != R::JahrMonat(tag)) continue;
        const int zelle = Monatsraster::Fuer(*block.Gezeigt, FirstDayOfWeek()).Zelle(tag);
        if (zelle < 0) return false;
        const auto& knopf = *block.Tage[static_cast<std::size_t>(zelle)];
        return knopf.HatDatum() && knopf.Tag() == tag.DatumsTeil() && block.Gesperrt[static_cast<std::size_t>(zelle)];
    }
    return false;
}

bool Calendar::WahlGesperrt(const Datum& tag) const { return sperren_.Contains(tag) || PrueferGesperrt(tag); }

void Calendar::WaehleTag(const Datum& tag) {
    // A blocked day leaves the present selection as it is, rather than clearing it.
    if (SelectionMode() == CalendarSelectionMode::None || WahlGesperrt(tag)) return;
    auswahl_.WaehleBereich(tag, tag, true, SelectedDatesCollection::Bereichsgrenze,
                           [this](const Datum& d) { return PrueferGesperrt(d); });
}

void Calendar::Umschalten(const Datum& tag) {
    if (SelectionMode() == CalendarSelectionMode::None || WahlGesperrt(tag)) return;
    auswahl_.Umschalten(tag);
}

// The range from the anchor (or the focused day) to `bis`; blocked days stay out of it.
void Calendar::WaehleBereich(const Datum& bis, bool ersetzen) {
    // SelectionMode is not tested here; TagGeklickt comes this way only in the two range modes.
    const Datum von = anker_.value_or(fokus_);
    auswahl_.WaehleBereich(von, bis, ersetzen, SelectedDatesCollection::Bereichsgrenze,
                           [this](const Datum& d) { return WahlGesperrt(d); });
}

void Calendar::PeerWaehle(const Datum& tag) {
    // Throws when selection is switched off, where WaehleTag alone would silently do nothing.
    PruefeAuswahl();
    WaehleTag(tag);
    if (SelectionMode() == CalendarSelectionMode::SingleRange || SelectionMode() == CalendarSelectionMode::MultipleRange)
        anker_ = tag.DatumsTeil();
}

void Calendar::PeerFuegeHinzu(const Datum& tag) {
    PruefeAuswahl();
    auswahl_.Add(tag);
}

void Calendar::PeerEntferne(const Datum& tag) {
    PruefeAuswahl();
    auswahl_.Remove(tag);
}

}  // namespace orvane::ui
