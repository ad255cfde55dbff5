#pragma once

// The templated month calendar. It shows one or several months as grids of day buttons, the 12
// months of a year or the 12 years around a decade, pages between periods, selects days, greys
// out days outside `DisplayDateStart` to `DisplayDateEnd`, blocks days (`BlackoutDates` and the
// predicate `IstGesperrt`), marks today and follows midnight through `Tageswechsel`.
//
// The template only names containers and navigation buttons; the calendar builds every cell
// (day buttons, weekday heads, week numbers, the 12 month or year buttons) in code when the
// template is applied, and afterwards only updates them: texts come from a shared number table
// and from reused buffers, and the blocked test runs once per cell and refresh. All date texts
// come from the `Kalenderformat` property, or `Kalenderformat::Aktuell` when it is null.
//
// The calendar itself never takes focus; its buttons do, and at most one of them is a tab stop.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ui/controls/CalendarBlackoutDatesCollection.h"
#include "ui/controls/CalendarDateChangedEventArgs.h"
#include "ui/controls/CalendarMode.h"
#include "ui/controls/CalendarModeChangedEventArgs.h"
#include "ui/controls/CalendarSelectionMode.h"
#include "ui/controls/Control.h"
#include "ui/controls/Datum.h"
#include "ui/controls/ITageswechselZiel.h"
#include "ui/controls/Monatsblock.h"
#include "ui/controls/SelectedDatesCollection.h"
#include "ui/controls/SelectionChangedEventArgs.h"

namespace orvane::ui {

class Button;
class CalendarButton;
class CalendarDayButton;
class Kalenderformat;
class Kalendermonat;
class Kalenderraster;
class Monatsraster;
class Panel;
class VorlagenKontext;

class Calendar : public Control, public ITageswechselZiel {
    ORVANE_UI_TYP(Calendar, Control)

public:
    // True: the day cannot be chosen.
    using Tagespruefung = std::shared_ptr<const std::function<bool(const Datum&)>>;
    static constexpr int Titelpuffer = 128;

    Calendar();
    ~Calendar() override;

    static const OrvanePropertyVon<Datum>* DisplayDateProperty();
    static const OrvanePropertyVon<std::optional<Datum>>* DisplayDateStartProperty();
    static const OrvanePropertyVon<std::optional<Datum>>* DisplayDateEndProperty();
    static const OrvanePropertyVon<CalendarMode>* DisplayModeProperty();
    static const OrvanePropertyVon<CalendarSelectionMode>* SelectionModeProperty();
    static const OrvanePropertyVon<std::optional<Datum>>* SelectedDateProperty();
    static const OrvanePropertyVon<std::optional<int>>* FirstDayOfWeekProperty();
    static const OrvanePropertyVon<bool>* IsTodayHighlightedProperty();
    static const OrvanePropertyVon<bool>* ShowWeekNumbersProperty();
    static const OrvanePropertyVon<std::shared_ptr<const ui::Kalenderformat>>* KalenderformatProperty();
    static const OrvanePropertyVon<Tagespruefung>* IstGesperrtProperty();

    static const RoutedEvent* SelectedDatesChangedEvent();
    static const RoutedEvent* DisplayDateChangedEvent();
    static const RoutedEvent* DisplayModeChangedEvent();

    Datum DisplayDate() const { return GetValue(DisplayDateProperty()); }
    std::optional<Datum> DisplayDateStart() const { return GetValue(DisplayDateStartProperty()); }
    std::optional<Datum> DisplayDateEnd() const { return GetValue(DisplayDateEndProperty()); }
    CalendarMode DisplayMode() const { return GetValue(DisplayModeProperty()); }
    CalendarSelectionMode SelectionMode() const { return GetValue(SelectionModeProperty()); }
    std::optional<Datum> SelectedDate() const { return GetValue(SelectedDateProperty()); }
    bool IsTodayHighlighted() const { return GetValue(IsTodayHighlightedProperty()); }
    bool ShowWeekNumbers() const { return GetValue(ShowWeekNumbersProperty()); }
    Tagespruefung IstGesperrt() const { return GetValue(IstGesperrtProperty()); }
    // The property's value when set, else the effective format's first day (0 = Sunday).
    int FirstDayOfWeek() const;
    // The format in force: the property's, else `Kalenderformat::Aktuell`.
    std::shared_ptr<const ui::Kalenderformat> Format() const;

    SelectedDatesCollection& SelectedDates() { return auswahl_; }
    const SelectedDatesCollection& SelectedDates() const { return auswahl_; }
    CalendarBlackoutDatesCollection& BlackoutDates() { return sperren_; }
    const CalendarBlackoutDatesCollection& BlackoutDates() const { return sperren_; }

    // Months side by side and one below the other; they take effect at the next template
    // application.
    int MonateQuer() const { return quer_; }
    int MonateHoch() const { return hoch_; }
    void SetzeMonateQuer(int n) { quer_ = n; }
    void SetzeMonateHoch(int n) { hoch_ = n; }
    // The number of visible months.
    int Anzahl() const;
    // What automation sees as the calendar's table: the first month's grid in month view, the
    // month/year grid otherwise.
    UIElement* Tabelle() const;

    void PruefeHeute() override;
    void Aktualisiere();

    // Names and titles for automation.
    std::string Zeitraum() const;
    std::string KnopfName(int art, int monat) const;
    std::string Monatstitel(int monat) const;
    std::string HeuteName() const;
    int Wochennummer(int monat, int reihe) const;
    void SammleAuswahl(std::vector<CalendarDayButton*>& liste) const;
    void PeerWaehle(const Datum& tag);
    void PeerFuegeHinzu(const Datum& tag);
    void PeerEntferne(const Datum& tag);

    // One-shot flags of the next day click (toggle a day, extend a range), and the two ends of a
    // range to be shown highlighted; how they are set is up to the caller.
    void SetzeKlickflags(bool umschalten, bool erweitern) {
        umschalten_ = umschalten;
        erweitern_ = erweitern;
    }
    void SetzeHervorhebung(std::optional<Datum> von, std::optional<Datum> bis);
    // Called with the day after every accepted day click.
    void SetzeTagBestaetigt(std::function<void(const Datum&)> rueckruf) { tagBestaetigt_ = std::move(rueckruf); }

    // From the built elements.
    void TagGeklickt(CalendarDayButton& knopf);
    void ButtonGeklickt(CalendarButton& knopf);
    void MonatsvorlageAngewendet(Kalendermonat& monat);
    void FokusWechsel(UIElement* quelle, bool erhalten);
    // From the selection: days added and removed by one change.
    void AuswahlGeaendert(const std::vector<Datum>& hinzu, const std::vector<Datum>& weg);

    // What the last template application built, for inspection.
    int Blockzahl() const { return static_cast<int>(bloecke_.size()); }
    const Monatsblock& Block(int index) const { return bloecke_.at(static_cast<std::size_t>(index)); }
    CalendarButton* Monatsknopf(int index) const;
    const Datum& Fokusdatum() const { return fokus_; }
    Button* Heuteknopf() const { return heute_.get(); }

    // The month block of the standard looks: a header with previous, title and next buttons over
    // the day grid and, with `mitMonaten`, the month/year grid in the same place.
    static std::shared_ptr<FrameworkElement> BaueMonatsvorlage(VorlagenKontext& k, bool mitMonaten);

    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
    void OnApplyTemplate() override;
    void OnRender(DrawingContext& dc) override;
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;

protected:
    Groesse ArrangeOverride(double width, double height) override;
    void OnThemeChanged(const std::shared_ptr<ui::Theme>& alt, const std::shared_ptr<ui::Theme>& neu) override;

private:
    struct Handler;
    struct Teile {
        std::shared_ptr<Panel> Tage, Wochentage;
        std::shared_ptr<Kalendergitter> Gitter;
        std::shared_ptr<Button> Titel, Zurueck, Vor;
    };

    // Template application and the built parts.
    void LoeseTeile();
    void LoeseMonatsteile(Monatsblock& block);
    void BaueMonatsteile(Monatsblock& block, const Teile& teile);
    void BaueWeitere();
    template <class E>
    std::shared_ptr<E> Gestaltet(std::shared_ptr<E> element);

    // Refresh steps.
    bool FokusImGitter() const;
    void ZeigeEbene(CalendarMode modus);
    void AktualisiereHeute();
    void AktualisiereMonate(const Kalenderformat& f, const std::shared_ptr<const Kalenderformat>& format);
    void AktualisiereKopf(Monatsblock& block, const Kalenderformat& f, int ersterTag);
    void AktualisiereTitel(Monatsblock& block, const Datum& tag, CalendarMode modus, const Kalenderformat& f);
    void AktualisiereWochennummern(Monatsblock& block, const Monatsraster& raster,
                                   const std::shared_ptr<const Kalenderformat>& format);
    void AktualisiereJahre(const Kalenderformat& f);
    void AktualisiereNavigation();
    void AktualisiereTabStop();
    void LeereBlock(Monatsblock& block);
    CalendarButton* AktuellerMonatsknopf() const;
    CalendarDayButton* ZielKnopf() const;
    void FokussiereAktuellen();
    int Titeltext(const Datum& tag, CalendarMode modus, const Kalenderformat& f, std::span<char> ziel) const;
    std::string Monatstitel(int monat, std::size_t grenze) const;
    int SchreibeHeuteName(std::span<char> ziel) const;

    // Navigation and clicks.
    void Blaettere(int schritt);
    void Geklickt(OrvaneObject* sender, int art);
    void AmTagGeklickt(const Datum& tag);
    Datum ZielAnzeige(const Datum& tag) const;
    bool MonatSichtbar(const Datum& tag) const;
    void FolgeMonatsfokus(const Datum& tag);

    // Selection.
    void WaehleTag(const Datum& tag);
    void Umschalten(const Datum& tag);
    void WaehleBereich(const Datum& bis, bool ersetzen);
    bool WahlGesperrt(const Datum& tag) const;
    bool PrueferGesperrt(const Datum& tag) const;
    void PruefeAuswahl() const;

    // Property changes.
    void AnzeigeGeaendert(const Datum& alt, const Datum& neu);
    void GrenzeGeaendert();
    void ModusGeaendert(CalendarMode alt, CalendarMode neu);
    void AuswahlartGeaendert(CalendarSelectionMode neu);
    void SelectedDateGeaendert(const std::optional<Datum>& alt, const std::optional<Datum>& neu);

    static const std::vector<Inhalt>& leer();
    template <class A, class F>
    void Erhebe(A& wiederverwendet, bool& laeuft, const RoutedEvent* ereignis, F&& fuelle);

    SelectedDatesCollection auswahl_{*this};
    CalendarBlackoutDatesCollection sperren_{*this};
    int quer_ = 1, hoch_ = 1;

    Datum fokus_;
    std::optional<Datum> anker_;
    std::optional<Datum> hervorVon_, hervorBis_;
    std::optional<Datum> heuteGesehen_;
    bool fokusInnen_ = false;
    bool fokusNachAnordnung_ = false;
    bool umschalten_ = false, erweitern_ = false;
    bool stellt_ = false;
    bool grenzeLaeuft_ = false;
    bool gemeldet_ = false;
    std::function<void(const Datum&)> tagBestaetigt_;

    std::vector<Monatsblock> bloecke_;
    std::vector<std::shared_ptr<CalendarButton>> monatsknoepfe_;
    std::shared_ptr<Kalenderraster> monate_;
    std::shared_ptr<Panel> raster_;
    std::shared_ptr<FrameworkElement> monat_;
    std::shared_ptr<Button> heute_;
    std::shared_ptr<Panel> heuteEltern_;
    ::orvane::ui::Handler zurueckHandler_, vorHandler_, titelHandler_, heuteHandler_;

    std::array<char, Titelpuffer> titel_{};
    std::array<char16_t, Titelpuffer> zeichen_{};

    CalendarDateChangedEventArgs anzeigeArgs_;
    CalendarModeChangedEventArgs modusArgs_;
    SelectionChangedEventArgs auswahlArgs_;
    bool anzeigeLaeuft_ = false, modusLaeuft_ = false, auswahlLaeuft_ = false;
};

}  // namespace orvane::ui
