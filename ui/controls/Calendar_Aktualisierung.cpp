// The refresh: what every cell, head, title and navigation button shows for the current
// display date, mode, range, selection and today; and the titles and names for automation.

#include <algorithm>
#include <cstring>

#include "ui/barriere/AutomationBeobachtung.h"
#include "ui/controls/Calendar.h"
#include "ui/controls/CalendarButton.h"
#include "ui/controls/CalendarDayButton.h"
#include "ui/controls/Jahresraster.h"
#include "ui/controls/Jahrzehntraster.h"
#include "ui/controls/Kalenderdienst.h"
#include "ui/controls/Kalenderformat.h"
#include "ui/controls/Kalendergitter.h"
#include "ui/controls/Kalenderkopf.h"
#include "ui/controls/Kalendermonat.h"
#include "ui/controls/Kalenderraster.h"
#include "ui/controls/Kalenderrechnung.h"
#include "ui/controls/Monatsraster.h"
#include "ui/controls/Zelltext.h"
#include "ui/kern/Anwendung.h"
#include "ui/kern/Standardtexte.h"
#include "ui/theme/ThemeMasse.h"

namespace orvane::ui {

namespace {
using R = Kalenderrechnung;

void SetzeText(Zelltext& z, std::u16string_view text) { z.SetzeText(text.data(), static_cast<std::int32_t>(text.size())); }

// Accepts null, so callers can pass template parts that do not exist, and writes only on a
// difference to avoid needless property changes.
void Sichtbar(UIElement* e, Visibility v) {
    if (e != nullptr && e->Visibility() != v) e->SetValue(Visual::VisibilityProperty(), v);
}

// A visible button gets its enabled state; an invisible one keeps its space.
void SetzeKopfknopf(Button* knopf, bool sichtbar, bool aktiv) {
    if (knopf == nullptr) return;
    Sichtbar(knopf, sichtbar ? Visibility::Visible : Visibility::Hidden);
    if (sichtbar) knopf->SetValue(UIElement::IsEnabledProperty(), aktiv);
}

// Writes the number as characters into the buffer and returns their count, or -1 when the buffer
// is too small.
int Dezimal(int zahl, std::span<char> ziel) {
    Kalenderformat::Schreiber s(ziel);
    s.Zahl(zahl, 1);
    return s.Uebergelaufen() ? -1 : s.Geschrieben();
}
}  // namespace

bool Calendar::FokusImGitter() const { return fokusInnen_; }

// The first block hides only its day grid, because its title and navigation buttons also serve the
// year and decade views. Further blocks disappear as a whole. Hidden rather than collapsed keeps
// their space, so the layout does not jump on a mode change.
void Calendar::ZeigeEbene(CalendarMode modus) {
    const ui::Visibility monate = modus == CalendarMode::Month ? Visibility::Visible : Visibility::Hidden;
    if (!bloecke_.empty()) Sichtbar(bloecke_[0].Gitter.get(), monate);
    for (std::size_t i = 1; i < bloecke_.size(); ++i) Sichtbar(bloecke_[i].Monat.get(), monate);
    Sichtbar(monate_.get(), modus == CalendarMode::Month ? Visibility::Hidden : Visibility::Visible);
}

void Calendar::Aktualisiere() {
    // Before the blocks and their day cells exist there is nothing to fill, so early property
    // changes end here.
    if (bloecke_.empty() || bloecke_[0].Tage.empty()) return;
    // Read before any cell is hidden or disabled, so that the decision to restore the focus rests
    // on the state at the start of the refresh.
    const bool hatteFokus = FokusImGitter();
    const auto format = Format();
    const CalendarMode modus = DisplayMode();
    ZeigeEbene(modus);
    AktualisiereHeute();
    if (modus == CalendarMode::Month) {
        AktualisiereMonate(*format, format);
        // Has to follow the month update, since the target cell is chosen by the dates and flags
        // just written.
        AktualisiereTabStop();
        // The buttons of the other view give up their tab stop; `AktualisiereJahre` does the same
        // for the day cells in the opposite case.
        for (auto& knopf : monatsknoepfe_)
            if (knopf->IsTabStop()) knopf->SetValue(IsTabStopProperty(), false);
    } else {
        AktualisiereJahre(*format);
        // Year and decade views have a single title, shown in the first block; in month view each
        // block gets its own.
        AktualisiereTitel(bloecke_[0], DisplayDate(), modus, *format);
    }
    AktualisiereNavigation();
    if (hatteFokus) FokussiereAktuellen();
    AutomationBeobachtung::Geaendert(this);
}

void Calendar::AktualisiereHeute() {
    if (!heute_) return;
    if (auto* eltern = dynamic_cast<Panel*>(heute_->VisualParent())) eltern->Entferne(heute_.get());
    auto* text = dynamic_cast<Zelltext*>(heute_->Content().Element().get());
    if (text == nullptr) return;
    const int n = SchreibeHeuteName(titel_);
    // The name is built as UTF-8 in `titel_` and converted into `zeichen_`. Both are scratch
    // buffers that other refresh steps overwrite. A negative length from either step ends as 0 and
    // leaves the text empty.
    const int laenge = n < 0 ? -1 : R::Utf16({titel_.data(), static_cast<std::size_t>(n)}, zeichen_);
    text->SetzeText(zeichen_.data(), std::max(laenge, 0));
}

void Calendar::AktualisiereMonate(const Kalenderformat& f, const std::shared_ptr<const Kalenderformat>& format) {
    const Datum anzeige = DisplayDate();
    const auto start = DisplayDateStart(), ende = DisplayDateEnd();
    const Datum heute = Kalenderdienst::Heute();
    // Remembers the day for which the cells were last marked.
    heuteGesehen_ = heute;
    // A highlight needs both ends on different days; a range of one day is not highlighted. The
    // ends may come in either order, so the next lines sort them.
    const bool hervor = hervorVon_ && hervorBis_ && hervorVon_->DatumsTeil() != hervorBis_->DatumsTeil();
    const Datum lo = hervor ? std::min(hervorVon_->DatumsTeil(), hervorBis_->DatumsTeil()) : Datum{};
    const Datum hi = hervor ? std::max(hervorVon_->DatumsTeil(), hervorBis_->DatumsTeil()) : Datum{};
    const int erster = FirstDayOfWeek();
    const bool markiert = IsTodayHighlighted();
    const auto pruefung = IstGesperrt();
    // Lives outside the month loop, so a failing check is reported once per refresh and not once
    // per day.
    bool gemeldet = false;
    const int n = static_cast<int>(bloecke_.size());
    for (int i = 0; i < n; ++i) {
        auto& block = bloecke_[static_cast<std::size_t>(i)];
        // Months are counted as year * 12 + month - 1, which makes stepping over a year end plain
        // addition: November 2024 is 24298, and two blocks further 24300 is January 2025. The
        // result is empty when the month lies outside the supported years.
        const auto monat = R::MonatsAnfang(R::JahrMonat(anzeige) + i, anzeige.Art());
        block.Gezeigt = monat;
        if (!monat) {
            LeereBlock(block);
            continue;
        }
        const Monatsraster raster = Monatsraster::Fuer(*monat, erster);
        AktualisiereKopf(block, f, erster);
        AktualisiereTitel(block, *monat, CalendarMode::Month, f);
        for (int c = 0; c < static_cast<int>(block.Tage.size()); ++c) {
            auto& knopf = *block.Tage[static_cast<std::size_t>(c)];
            // With 3 leading cells and 30 days, cells 0 to 2 precede the month, 3 to 32 belong to
            // it and 33 to 41 follow it.
            const bool vorher = c < raster.Fuehrend(), nachher = c >= raster.Fuehrend() + raster.TageImMonat();
            const bool eigen = !vorher && !nachher;
            std::optional<Datum> tag;
            // Days of neighbouring months appear only at the outer edges, before the first block
            // and after the last. Between two blocks they stay empty, as the adjoining block shows
            // those days itself.
            if (eigen || (vorher && i == 0) || (nachher && i == n - 1)) tag = raster.Tag(c);
            // Both limits are inclusive and compared by day, so the start and end days themselves
            // remain visible.
            if (tag && ((start && *tag < start->DatumsTeil()) || (ende && *tag > ende->DatumsTeil()))) tag.reset();
            if (!tag) {
                // Cells are reused between months, so the stored block flag must be reset together
                // with the cell.
                block.Gesperrt[static_cast<std::size_t>(c)] = false;
                knopf.Setze(false, Datum{}, nullptr, 0, {.Inaktiv = true});
                continue;
            }
            bool gesperrt = sperren_.Contains(*tag);
            // The user's check is called only for days that the list of ranges does not already
            // block.
            if (!gesperrt && pruefung && *pruefung) {
                try {
                    gesperrt = (*pruefung)(*tag);
                } catch (...) {
                    // An exception from the check must not abort the refresh halfway. The day then
                    // counts as not blocked, and the remaining days are still checked.
                    if (!gemeldet) {
                        gemeldet = true;
                        Anwendung::MeldeAusnahme(std::current_exception());
                    }
                    gesperrt = false;
                }
            }
            block.Gesperrt[static_cast<std::size_t>(c)] = gesperrt;
            const auto zahl = R::Zahl(tag->Tag());
            knopf.Setze(true, *tag, zahl.data(), static_cast<std::int32_t>(zahl.size()),
                        {.Heute = markiert && *tag == heute,
                         .Gewaehlt = auswahl_.Contains(*tag),
                         .Inaktiv = !eigen,
                         .Gesperrt = gesperrt,
                         .Hervorgehoben = hervor && lo <= *tag && *tag <= hi});
        }
        // Runs after the cell loop because it looks at which cells have received a date.
        AktualisiereWochennummern(block, raster, format);
    }
}

void Calendar::LeereBlock(Monatsblock& block) {
    block.Gesperrt.fill(false);
    for (auto& knopf : block.Tage) knopf->Setze(false, Datum{}, nullptr, 0, {.Inaktiv = true});
    if (block.Titeltext) block.Titeltext->SetzeText(u"");
    // The week column follows the same setting as in filled blocks, so an empty month keeps the
    // same width.
    for (auto& woche : block.Wochen) Sichtbar(woche.get(), ShowWeekNumbers() ? Visibility::Visible : Visibility::Collapsed);
    for (auto& woche : block.Wochen) woche->SetzeText(u"");
}

void Calendar::AktualisiereKopf(Monatsblock& block, const Kalenderformat& f, int ersterTag) {
    // The theme picks the length of the names: 1 or less gives letters, 3 or more the short names.
    // A value of 2 or a missing resource gives the set chosen first below.
    std::int32_t laenge = 2;
    const bool hatLaenge = TryFindResource(ThemeMasse::KalenderWochentagLaenge(), laenge);
    std::span<const std::string> namen = f.WochentageKnapp();
    if (hatLaenge && laenge <= 1) namen = f.WochentageBuchstabe();
    else if (hatLaenge && laenge >= 3) namen = f.WochentageKurz();
    bool gross = false;
    TryFindResource(ThemeMasse::KalenderWochentagGross(), gross);
    for (std::size_t i = 0; i < block.Koepfe.size(); ++i) {
        // The names are rotated to the first day of the week: with `ersterTag` 1 the columns take
        // entries 1 to 6 and then 0.
        const std::string& name = namen[(static_cast<std::size_t>(ersterTag) + i) % 7];
        // The theme's flag is passed on only for names of at most 16 bytes; a failed conversion
        // leaves the head empty.
        const int n = R::Utf16(name, zeichen_, gross && name.size() <= 16);
        block.Koepfe[i]->Text().SetzeText(zeichen_.data(), std::max(n, 0));
    }
    if (block.WochenKopf) {
        bool kopf = false;
        TryFindResource(ThemeMasse::KalenderWochenKopf(), kopf);
        // The head text needs both the calendar's setting and the theme's consent; otherwise
        // length 0 clears it.
        const int n = ShowWeekNumbers() && kopf ? R::Utf16(f.WocheKurz(), zeichen_) : 0;
        block.WochenKopf->SetzeText(zeichen_.data(), std::max(n, 0));
    }
}

void Calendar::AktualisiereTitel(Monatsblock& block, const Datum& tag, CalendarMode modus, const Kalenderformat& f) {
    if (!block.Titeltext) return;
    const int n = Titeltext(tag, modus, f, titel_);
    const int laenge = n < 0 ? -1 : R::Utf16({titel_.data(), static_cast<std::size_t>(n)}, zeichen_);
    block.Titeltext->SetzeText(zeichen_.data(), std::max(laenge, 0));
}

void Calendar::AktualisiereWochennummern(Monatsblock& block, const Monatsraster& raster,
                                         const std::shared_ptr<const Kalenderformat>& format) {
    const bool zeigen = ShowWeekNumbers();
    const ui::Visibility v = zeigen ? Visibility::Visible : Visibility::Collapsed;
    Sichtbar(block.WochenKopf.get(), v);
    for (std::size_t r = 0; r < block.Wochen.size(); ++r) {
        Sichtbar(block.Wochen[r].get(), v);
        if (!zeigen) continue;
        bool datum = false;
        // A row counts as used as soon as one of its seven cells has a date, so a row with only
        // days of a neighbouring month at the outer edge gets its number too. Unused rows pass 0.
        for (std::size_t c = 0; c < 7 && r * 7 + c < block.Tage.size(); ++c) datum = datum || block.Tage[r * 7 + c]->HatDatum();
        SetzeText(*block.Wochen[r], R::Zahl(datum ? raster.Wochennummer(static_cast<int>(r), format) : 0));
    }
}

void Calendar::AktualisiereJahre(const Kalenderformat& f) {
    const Datum anzeige = DisplayDate();
    const auto start = DisplayDateStart(), ende = DisplayDateEnd();
    const bool jahr = DisplayMode() == CalendarMode::Year;
    const auto raster = Jahresraster::Fuer(anzeige);
    // The decade starts at the year with its last digit removed, so 2024 gives 2020.
    const Jahrzehntraster jahrzehnt(anzeige.Jahr() - anzeige.Jahr() % 10);
    for (int i = 0; i < static_cast<int>(monatsknoepfe_.size()); ++i) {
        auto& knopf = *monatsknoepfe_[static_cast<std::size_t>(i)];
        std::optional<Datum> von;
        if (jahr) {
            von = raster.Monat(i);
        } else if (const auto j = jahrzehnt.Jahr(i)) {
            von = Datum::Aus(*j, 1, 1, 0, 0, 0, anzeige.Art());
        }
        if (!von) {
            knopf.Setze(false, Datum{}, u"", 0, true, false, false);
            continue;
        }
        // The last day of the cell's month or year.
        const Datum letzter = jahr ? Datum::Aus(von->Jahr(), von->Monat(), Datum::TageImMonat(von->Jahr(), von->Monat()), 0, 0, 0, von->Art())
                                   : Datum::Aus(von->Jahr(), 12, 31, 0, 0, 0, von->Art());
        // A cell is active when its span overlaps the allowed range, not only when it lies fully
        // inside. With a start of 15 March 2024, March stays active because it ends on the 31st,
        // while February is disabled.
        const bool aktiv = !(start && letzter < start->DatumsTeil()) && !(ende && *von > ende->DatumsTeil());
        const bool mitAuswahl = auswahl_.Count() > 0 && auswahl_.IrgendeinIn(*von, letzter);
        if (jahr) {
            const int n = R::Utf16(f.MonateKurz()[static_cast<std::size_t>(i)], zeichen_);
            knopf.Setze(true, *von, zeichen_.data(), std::max(n, 0), false, mitAuswahl, aktiv);
        } else {
            const int n = Dezimal(von->Jahr(), titel_);
            const int m = R::Utf16({titel_.data(), static_cast<std::size_t>(std::max(n, 0))}, zeichen_);
            // The first and last of the 12 cells belong to the neighbouring decades: for 2020 to
            // 2029 they are 2019 and 2030, and are marked inactive.
            knopf.Setze(true, *von, zeichen_.data(), std::max(m, 0), i == 0 || i == 11, mitAuswahl, aktiv);
        }
    }
    for (auto& block : bloecke_)
        for (auto& tag : block.Tage)
            if (tag->IsTabStop()) tag->SetValue(IsTabStopProperty(), false);
    // Can only be determined after the loop, since it depends on the dates and enabled states set
    // there. At most one button then becomes a tab stop.
    CalendarButton* aktuell = AktuellerMonatsknopf();
    for (auto& knopf : monatsknoepfe_) knopf->SetValue(IsTabStopProperty(), knopf.get() == aktuell);
}

CalendarButton* Calendar::AktuellerMonatsknopf() const {
    if (monatsknoepfe_.size() < 12) return nullptr;
    const Datum anzeige = DisplayDate();
    // The decade view has one leading cell, hence the offset: 2024 is at index 5. The size check
    // above keeps the largest index, 11 in year view, in range.
    const int index = DisplayMode() == CalendarMode::Year ? anzeige.Monat() - 1 : anzeige.Jahr() % 10 + 1;
    CalendarButton* knopf = monatsknoepfe_[static_cast<std::size_t>(index)].get();
    if (knopf->HatDatum() && knopf->IsEnabled()) return knopf;
    // When the current cell cannot be used, the first usable one stands in; null means that no
    // cell can take the focus.
    for (const auto& k : monatsknoepfe_)
        if (k->HatDatum() && k->IsEnabled()) return k.get();
    return nullptr;
}

void Calendar::AktualisiereNavigation() {
    const Datum anzeige = DisplayDate();
    const auto start = DisplayDateStart(), ende = DisplayDateEnd();
    const CalendarMode modus = DisplayMode();
    const int jahr = anzeige.Jahr();
    bool zurueck = false, vor = false;
    if (modus == CalendarMode::Month) {
        const int monat = R::JahrMonat(anzeige);
        const int letzter = monat + Anzahl() - 1;
        // 12 is January of year 1, the lowest month number, so going back needs something above
        // it. The limit is compared by whole months: a start of 20 March still allows going back
        // from April to March.
        zurueck = monat > 12 && (!start || monat > R::JahrMonat(*start));
        // Going forward depends on the last visible month, not the first. 9999 * 12 + 11 is
        // December 9999, after which nothing follows.
        vor = letzter < 9999 * 12 + 11 && (!ende || letzter < R::JahrMonat(*ende));
    } else if (modus == CalendarMode::Year) {
        zurueck = jahr > 1 && (!start || start->Jahr() < jahr);
        vor = jahr < 9999 && (!ende || jahr < ende->Jahr());
    } else {
        const int erster = jahr - jahr % 10;
        zurueck = erster > 0 && (!start || start->Jahr() < erster);
        // From the decade of 2020, forward needs an end year of at least 2030; the years 9990 to
        // 9999 form the last decade.
        vor = erster + 10 <= 9999 && (!ende || ende->Jahr() >= erster + 10);
    }
    const bool mehrere = modus == CalendarMode::Month && bloecke_.size() > 1;
    // The forward button sits on the last block of the first row. With `quer_` 3 but only 2
    // blocks, the clamp gives 2 and thus index 1. In the other views the first block carries both
    // buttons.
    const int vorBlock = mehrere ? std::clamp(quer_, 1, static_cast<int>(bloecke_.size())) - 1 : 0;
    for (std::size_t i = 0; i < bloecke_.size(); ++i) {
        auto& block = bloecke_[i];
        SetzeKopfknopf(block.Zurueck.get(), i == 0, zurueck);
        SetzeKopfknopf(block.Vor.get(), static_cast<int>(i) == vorBlock, vor);
    }
}

void Calendar::AktualisiereTabStop() {
    CalendarDayButton* ziel = ZielKnopf();
    for (auto& block : bloecke_)
        for (auto& tag : block.Tage) {
            const bool stop = tag.get() == ziel;
            if (tag->IsTabStop() != stop) tag->SetValue(IsTabStopProperty(), stop);
        }
}

// Prefers the focused day if its month is visible, then the first day belonging to a shown month.
// Inactive cells are skipped, so a day of a neighbouring month is never the target. Blocked days
// are not excluded.
CalendarDayButton* Calendar::ZielKnopf() const {
    if (MonatSichtbar(fokus_))
        for (const auto& block : bloecke_)
            for (const auto& tag : block.Tage)
                if (tag->HatDatum() && !tag->IsInactive() && tag->Tag() == fokus_.DatumsTeil()) return tag.get();
    for (const auto& block : bloecke_)
        for (const auto& tag : block.Tage)
            if (tag->HatDatum() && !tag->IsInactive()) return tag.get();
    return nullptr;
}

void Calendar::FokussiereAktuellen() {
    UIElement* ziel = DisplayMode() == CalendarMode::Month ? static_cast<UIElement*>(ZielKnopf())
                                                           : static_cast<UIElement*>(AktuellerMonatsknopf());
    // Skipping an element that already has the focus avoids a needless focus request during each
    // refresh.
    if (ziel != nullptr && !ziel->HatFokus) ziel->Focus();
}

// ---- titles and names ----

int Calendar::Titeltext(const Datum& tag, CalendarMode modus, const Kalenderformat& f, std::span<char> ziel) const {
    if (modus == CalendarMode::Month) return f.Formatiere(tag, f.MonatJahr(), ziel);
    if (modus == CalendarMode::Year) return f.Formatiere(tag, "yyyy", ziel);
    const int erster = tag.Jahr() - tag.Jahr() % 10;
    // The decade of year 0 starts at year 1 and still ends at 9.
    const int start = erster < 2 ? 1 : erster;
    const int ende = erster >= 9990 ? 9999 : erster + 9;
    // Like the formatter's results, the return value is the number of bytes written, or negative
    // when the title does not fit.
    Kalenderformat::Schreiber s(ziel);
    s.Zahl(start, 1);
    s.Text("\u2013");
    s.Zahl(ende, 1);
    return s.Uebergelaufen() ? -1 : s.Geschrieben();
}

std::string Calendar::Zeitraum() const {
    const auto format = Format();
    char puffer[160];
    const CalendarMode modus = DisplayMode();
    int n = Titeltext(DisplayDate(), modus, *format, puffer);
    if (n < 0) return {};
    if (modus == CalendarMode::Month && Anzahl() >= 2 && n + 3 <= static_cast<int>(sizeof puffer)) {
        const auto letzter = R::MonatsAnfang(R::JahrMonat(DisplayDate()) + Anzahl() - 1, DisplayDate().Art());
        const int m = letzter ? format->Formatiere(*letzter, format->MonatJahr(), std::span<char>(puffer).subspan(static_cast<std::size_t>(n) + 5)) : -1;
        if (m >= 0) {
            // The second title was written five bytes behind the first, leaving room for two
            // blanks and the three UTF-8 bytes of the dash. The gap is filled only on success, so
            // a failure still returns the first title alone.
            std::memcpy(puffer + n, " \u2013 ", 5);
            n += 5 + m;
        }
    }
    return std::string(puffer, static_cast<std::size_t>(n));
}

std::string Calendar::Monatstitel(int monat, std::size_t grenze) const {
    const auto format = Format();
    const auto anfang = R::MonatsAnfang(R::JahrMonat(DisplayDate()) + monat, DisplayDate().Art());
    if (!anfang || monat < 0 || monat >= Anzahl()) return {};
    const auto start = DisplayDateStart(), ende = DisplayDateEnd();
    // Compares whole months, so a month that the allowed range covers only in part keeps its
    // title.
    if ((start && R::JahrMonat(*anfang) < R::JahrMonat(*start)) || (ende && R::JahrMonat(*anfang) > R::JahrMonat(*ende)))
        return {};
    char puffer[64];
    // `grenze` can only shorten the local buffer, never extend it; a title that does not fit
    // yields an empty string, not a cut one.
    const int n = format->Formatiere(*anfang, format->MonatJahr(), std::span<char>(puffer, std::min(grenze, sizeof puffer)));
    return n < 0 ? std::string() : std::string(puffer, static_cast<std::size_t>(n));
}

std::string Calendar::Monatstitel(int monat) const {
    // Outside month view there is one title for the whole calendar, so the index is ignored.
    if (DisplayMode() != CalendarMode::Month) return Zeitraum();
    return Monatstitel(monat, 64);
}

// The standard text "Heute", a colon and a blank, then today's short date; -1 when it does not fit.
int Calendar::SchreibeHeuteName(std::span<char> ziel) const {
    const auto format = Format();
    Kalenderformat::Schreiber s(ziel);
    s.Text(Standardtexte::Text(Standardtext::Heute));
    s.Text(": ");
    if (s.Uebergelaufen()) return -1;
    // The date goes directly behind the prefix in the same buffer, so the total length is the sum
    // of both parts.
    const int n = format->Formatiere(Kalenderdienst::Heute(), format->KurzesDatum(),
                                     ziel.subspan(static_cast<std::size_t>(s.Geschrieben())));
    return n < 0 ? -1 : s.Geschrieben() + n;
}

std::string Calendar::HeuteName() const {
    char puffer[128];
    const int n = SchreibeHeuteName(puffer);
    return n < 0 ? std::string() : std::string(puffer, static_cast<std::size_t>(n));
}

// `art` selects the button: 0 back, 1 forward, 2 title, 3 today. The texts for 0 and 1 depend on
// the mode, and `monat` matters only for 2.
std::string Calendar::KnopfName(int art, int monat) const {
    const CalendarMode modus = DisplayMode();
    switch (art) {
    case 0:
        return Standardtexte::Text(modus == CalendarMode::Month  ? Standardtext::VorherigerMonat
                                   : modus == CalendarMode::Year ? Standardtext::VorherigesJahr
                                                                 : Standardtext::VorherigesJahrzehnt);
    case 1:
        return Standardtexte::Text(modus == CalendarMode::Month  ? Standardtext::NaechsterMonat
                                   : modus == CalendarMode::Year ? Standardtext::NaechstesJahr
                                                                 : Standardtext::NaechstesJahrzehnt);
    case 2:
        return Monatstitel(monat);
    case 3:
        return HeuteName();
    default:
        return {};
    }
}

// Returns 0 for an invalid index, an empty month or a row without dates. The number is computed
// afresh from the shown month, so it is available even while the week column is switched off.
int Calendar::Wochennummer(int monat, int reihe) const {
    if (monat < 0 || monat >= static_cast<int>(bloecke_.size()) || reihe < 0 || reihe > 5) return 0;
    const auto& block = bloecke_[static_cast<std::size_t>(monat)];
    if (!block.Gezeigt || block.Tage.empty()) return 0;
    bool datum = false;
    for (int c = 0; c < 7; ++c) datum = datum || block.Tage[static_cast<std::size_t>(reihe * 7 + c)]->HatDatum();
    if (!datum) return 0;
    return Monatsraster::Fuer(*block.Gezeigt, FirstDayOfWeek()).Wochennummer(reihe, Format());
}

void Calendar::SammleAuswahl(std::vector<CalendarDayButton*>& liste) const {
    // In the other views the day cells are hidden but keep their last flags, so they must not be
    // reported as selected. Otherwise matches are appended, in block and cell order, to whatever
    // the list already holds.
    if (DisplayMode() != CalendarMode::Month) return;
    for (const auto& block : bloecke_)
        for (const auto& tag : block.Tage)
            if (tag->HatDatum() && tag->IsSelected()) liste.push_back(tag.get());
}

}  // namespace orvane::ui
