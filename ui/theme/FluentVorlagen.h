#pragma once

// The Fluent looks of the controls: one control template per look, built in code, created once in
// the catalogue's order on first use and shared by the light and the dark theme. Templates hold no
// colour of their own: every brush is a resource lookup by key on the templated control, so a
// theme change re-evaluates the bindings of the same trees and the two themes differ only in what
// their dictionaries give to the keys. The only colours derived here are the partly transparent
// accent of the text button. Sizes follow the template size rule of `Vorlagenwerte::Mass`.
//
// `Trage` registers the default styles that install these templates; the styles are sealed on
// registration and shared by every theme. The accent style exists and is not registered: dialog
// code gives it to its default buttons.

#include <cstdint>
#include <memory>
#include <string>

#include "ui/controls/ControlTemplate.h"
#include "ui/elemente/Style.h"
#include "ui/elemente/Uebergang.h"
#include "ui/grafik/Brush.h"
#include "ui/kern/CornerRadius.h"
#include "ui/theme/GlyphenForm.h"
#include "ui/theme/Themeschluessel.h"

namespace orvane::ui {

class Aufgabenkarte;
class Border;
class CalendarDayButton;
class Control;
class DetailsAnsicht;
class Grid;
class GridSplitter;
class Kalenderknopf;
class Meldungskarte;
class PathGeometry;
class PathIcon;
class RepeatButton;
class SegmentedControlItem;
class Splitter;
class Theme;
class VorlagenKontext;

class FluentVorlagen {
public:
    // The catalogue rows, numbered as the catalogue lists them.
    enum class Zeile : int {
        Aufgabenkarte = 1,
        DetailsKopf = 2,
        Chip = 3,
        Segmentleiste = 4,
        Segment = 5,
        Benachrichtigung = 6,
        Snackbar = 7,
        Bereichsregler = 8,
        Datumsfeld = 9,
        DatumZeitfeld = 10,
        Meldungskarte = 11,
        Textknopf = 12,
        Kalenderknopf = 13,
        Tageszelle = 14,
        Kalender = 15,
        Kalendermonat = 16,
        Monatszelle = 17,
        Klappknopf = 18,
        Teilknopf = 19,
        Leistenknopf = 20,
        Rastertrenner = 21,
        Trenner = 22,
        Verweisknopf = 23,
        Knopf = 24,
        Akzentknopf = 25,
        Kontrollkaestchen = 26,
        Optionsfeld = 27,
        Bildlaufleiste = 28,
        QuickInfo = 29,
        Rahmen = 30,
        Vorschlagsfeld = 31,
        Suchfeld = 32,
        Zeitfeld = 33,
        Kalendersymbolknopf = 34,
        Uhrsymbolknopf = 35,
    };
    static constexpr int Zeilen = 35;

    // The template of a catalogue row; none for a row that has no look yet.
    static std::shared_ptr<const ControlTemplate> Vorlage(Zeile zeile);

    // Registers the default styles in a theme that is being built.
    static void Trage(Theme& theme);

    // The default style of `ButtonBase`.
    static const std::shared_ptr<Style>& Knopfstil();
    // Based on the button style: the accent face, `Fluent.Akzent` behind `Fluent.TextAufAkzent`.
    static const std::shared_ptr<Style>& Akzentstil();
    // Based on the button style: the tool-bar face, created on first request and kept.
    static const std::shared_ptr<Style>& LeistenknopfStil();

    // ---- shared pieces ----
    // Interaction state: 3 disabled, 2 a pressed `ButtonBase`, 1 pointer over, else 0.
    static int Von(const Control& control);
    // A checkable chip that is checked.
    static bool Gewaehlt(const Control& control);
    // A checked `ToggleSplitButton`.
    static bool An(const Control& control);
    // Each radius plus d, not below 0.
    static ui::CornerRadius Plus(ui::CornerRadius radius, double d);
    // The focus frame "PART_Fokus": an outer ring outside the control around an inner one, hidden
    // (never collapsed) while the control shows no keyboard focus. `innen` lays both rings inside
    // the control's bounds, for rows that a scrolling list clips at its edges.
    static std::shared_ptr<Border> Fokusrahmen(VorlagenKontext& k, bool innen = false);
    // A `Grid` holding the control's tree and, over it, the focus frame spanning the control.
    static std::shared_ptr<Grid> MitFokusrahmen(VorlagenKontext& k, std::shared_ptr<UIElement> inhalt);

    // ---- buttons ----
    // The button face: "PART_Flaeche", "PART_Rand", the content (with the drop-down chevron when
    // `pfeil`) and the focus frame.
    static std::shared_ptr<FrameworkElement> Schaltflaeche(VorlagenKontext& k, bool akzent, bool pfeil);
    static std::shared_ptr<FrameworkElement> Textknopf(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> Leistenknopf(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> Verweisknopf(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> Teilknopf(VorlagenKontext& k);

    // An accent face, or a toggle button that is checked (not an undetermined one).
    static bool Hervorgehoben(const Control& control, bool akzent);
    static std::shared_ptr<Brush> Fuellung(const Control& control, bool akzent);
    static const Pinselschluessel& RandFuer(const Control& control);
    static std::shared_ptr<Brush> UntenFuer(const Control& control);
    static std::shared_ptr<Brush> Textflaeche(const Control& control);
    static std::shared_ptr<Brush> Leistenflaeche(const Control& control);
    static std::shared_ptr<Brush> VerweisFarbe(const Control& control);
    // One half of a split button.
    static ui::CornerRadius Teilecken(const Control& control, bool links);

    // ---- check box, radio button, chip, segments ----
    // The check box (`rund` false) or the radio button tree.
    static std::shared_ptr<FrameworkElement> Auswahl(VorlagenKontext& k, bool rund);
    static std::shared_ptr<FrameworkElement> Chipvorlage(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> Segmentleiste(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> Segment(VorlagenKontext& k);

    // The box fill (`fuellung`) or the box edge of a check box or radio button.
    static std::shared_ptr<Brush> KaestchenFarbe(const Control& control, bool fuellung);
    // The radio dot's size: `Theme.Punkt`, 2 more under the pointer, 2 less (not below 0) pressed.
    static double Punkt(const Control& control);
    static std::shared_ptr<Style> Auswahlstil(const Typ* ziel, std::shared_ptr<const ControlTemplate> vorlage,
                                              const Radiusschluessel& radius);
    static std::shared_ptr<Brush> SegmentFuellung(const SegmentedControlItem& item);
    static ui::CornerRadius SegmentEcken(const SegmentedControlItem& item);

    // ---- scroll bar, splitters, range slider ----
    // The thin overlay bar: a narrow thumb that widens under the pointer, arrows and a background
    // only while the pointer is over the enabled bar.
    static std::shared_ptr<FrameworkElement> Leiste(VorlagenKontext& k);
    // One arrow button of the scroll bar, backward or `vor`; the caller names it.
    static std::shared_ptr<RepeatButton> Pfeil(VorlagenKontext& k, bool vor);
    static std::shared_ptr<FrameworkElement> Rastertrenner(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> Trenner(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> Bereichsregler(VorlagenKontext& k);
    // The grip's extent across (`breite` equal to the column flag) or along a grid splitter.
    static double Griff(const GridSplitter& teiler, bool breite);
    // The same for a splitter, which divides side by side when docked left or right.
    static double SplitterGriff(const Splitter& teiler, bool breite);
    // A border in the control's background around its content: the frame of the scroll arrows.
    static std::shared_ptr<FrameworkElement> Rahmen(VorlagenKontext& k);

    // ---- suggestion and search fields ----
    // A new surface for a suggestion drop-down, bound on the context's control.
    static std::shared_ptr<Border> Vorschlagsflaeche(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> Vorschlagsfeld(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> Suchfeld(VorlagenKontext& k);

    // The default styles of these families, registered by `Trage` at their places in its order.
    static const std::shared_ptr<Style>& Leistenstil();
    static void TrageTeilerStile(Theme& theme);
    static void TrageVorschlagStile(Theme& theme);
    static void TrageBereichsreglerStile(Theme& theme);
    // New styles per theme: the tool bar, the status bar and its items, the separator lines
    // (across a row: a one-unit column; across a column: a one-unit row) and the resources the bars
    // hand to their buttons and separators.
    static void TrageLeistenStile(Theme& theme);
    // New empty styles per theme, so that the docking buttons take no button look.
    static void TrageAndockStile(Theme& theme);

    // ---- cards, messages, notifications, tooltips ----
    // A card's symbol: whether there is one, its path, its colour key and the number of the
    // built-in text that names it.
    struct Symbolbild {
        bool Da = false;
        const std::shared_ptr<PathGeometry>* Pfad = nullptr;
        const Pinselschluessel* Farbe = nullptr;
        std::int32_t Text = 0;
    };

    static std::shared_ptr<FrameworkElement> Aufgabenkartenvorlage(VorlagenKontext& k);
    // The expander of a task card's details: its header row alone.
    static std::shared_ptr<FrameworkElement> DetailsKopf(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> Meldungskartenvorlage(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> Benachrichtigung(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> Snackbarvorlage(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> QuickInfo(VorlagenKontext& k);

    // The message card's symbol by its `MessageBoxImage`; none for any value without one.
    static Symbolbild Symbol(const Meldungskarte& karte);
    // "PART_Symbol": the symbol as a 32 × 32 image at the top, named for accessibility.
    static std::shared_ptr<PathIcon> Bild(VorlagenKontext& k, const Symbolbild& symbol);
    // The band colour of a task card kind.
    static const Pinselschluessel& Kopfband(std::int32_t art);
    // The stripe colour of a notification kind: success, warning, critical, else the accent.
    static std::shared_ptr<Brush> Kennfarbe(const Control& control, std::int32_t art);
    // A details view whose expander shows only its header and tells the card when it opens.
    static std::shared_ptr<DetailsAnsicht> Details(Aufgabenkarte& karte, VorlagenKontext& k, const std::string& details);

    static const std::shared_ptr<Style>& QuickInfoStil();
    // The message card and task card styles.
    static void TrageDialogStile(Theme& theme);
    // New styles per theme for the notification card, the snackbar, the card and the progress ring.
    static void TrageBenachrichtigungsStile(Theme& theme);

    // ---- calendar and date fields ----
    // A month's header (previous, title, next) over its day grid; `mitMonaten` adds the hidden
    // month/year raster in the same place.
    static std::shared_ptr<FrameworkElement> MonatBlock(VorlagenKontext& k, bool mitMonaten);
    // A 32 × 32 navigation button of the calendar cell look holding a glyph of the given form.
    static std::shared_ptr<Kalenderknopf> Pfeilknopf(VorlagenKontext& k, GlyphenForm form);
    static std::shared_ptr<FrameworkElement> Kalenderzelle(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> Tageszelle(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> Kalendervorlage(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> Monatsvorlage(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> Monatszelle(VorlagenKontext& k);

    // The colour rules of a day cell: surface and ring (none when absent), text, bold.
    static std::shared_ptr<Brush> TagFlaeche(const CalendarDayButton& tag);
    static std::shared_ptr<Brush> TagText(const CalendarDayButton& tag);
    static std::shared_ptr<Brush> TagRing(const CalendarDayButton& tag);
    static bool TagFett(const CalendarDayButton& tag);
    // A highlighted day drawn as part of a continuous range band; false for any other element.
    static bool BandZelle(const FrameworkElement& e);

    // The surface of a date drop-down, bound on the context's control.
    static std::shared_ptr<Border> DatumKlappenflaeche(VorlagenKontext& k);
    // The drop-down's corners: 8 each when absent or when any corner is unusable.
    static ui::CornerRadius DatumRadius(const FrameworkElement& e);
    // The date field's text padding, with room on the right for its button and its error symbol.
    static Thickness DatumFeldAbstand(const FrameworkElement& e);
    static void TrageKalenderStile(Theme& theme);

    // ---- date and time fields ----
    // The glyph button of the fields: a rounded hover surface behind a 16 × 16 symbol, the
    // geometry under `symbol`, or `vorgabe` when the theme has none there.
    static std::shared_ptr<const ControlTemplate> KlappKnopfVorlage(const Pfadschluessel& symbol,
                                                                    std::shared_ptr<PathGeometry> vorgabe);
    static std::shared_ptr<FrameworkElement> Datumsfeld(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> DatumZeitfeld(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> Zeitfeld(VorlagenKontext& k);
    // The width of the spin buttons, 12 to 64.
    static double Drehknopfbreite(const FrameworkElement& e);
    // The width of the time drop-down, 120 to 1000.
    static double Zeitklappenbreite(const FrameworkElement& e);
    static void TrageFeldStile(Theme& theme);
};

}  // namespace orvane::ui
