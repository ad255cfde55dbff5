/*
 * Builds control templates and default styles of the Fluent look and enters them in a theme. Trage
 * is the entry point: it asks for styles, many of which ask Vorlage for their template, and the
 * first such request builds the whole catalogue. The catalogue and the styles kept here are
 * function-local statics, built on first use and then shared, so a chain of requests must not lead
 * back to a static that is still being built. The functions at the end read a control's state and
 * build the focus frame for use in templates.
 */
#include "ui/theme/FluentVorlagen.h"

#include <array>

#include "ui/controls/Aufgabenkarte.h"
#include "ui/controls/AutoCompleteBox.h"
#include "ui/controls/Bewertung.h"
#include "ui/controls/Border.h"
#include "ui/controls/Button.h"
#include "ui/controls/Calendar.h"
#include "ui/controls/CalendarButton.h"
#include "ui/controls/CalendarDayButton.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ChipGroup.h"
#include "ui/controls/ColorSlider.h"
#include "ui/controls/DatePicker.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/Drehknopf.h"
#include "ui/controls/DropDownButton.h"
#include "ui/controls/Expander.h"
#include "ui/controls/GridSplitter.h"
#include "ui/controls/Kalendermonat.h"
#include "ui/controls/Meldungskarte.h"
#include "ui/controls/NotificationCard.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/RangeSlider.h"
#include "ui/controls/Schliessknopf.h"
#include "ui/controls/ScrollBar.h"
#include "ui/controls/SearchBox.h"
#include "ui/controls/SegmentedControl.h"
#include "ui/controls/Snackbar.h"
#include "ui/controls/Spinner.h"
#include "ui/controls/SplitButton.h"
#include "ui/controls/Splitter.h"
#include "ui/controls/Symbole.h"
#include "ui/controls/TimePicker.h"
#include "ui/controls/ToolTip.h"
#include "ui/controls/Verweistext.h"
#include "ui/controls/Window.h"
#include "ui/elemente/Grid.h"
#include "ui/elemente/Theme.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/FluentGitter.h"
#include "ui/theme/FluentListen.h"
#include "ui/theme/FluentVorlagen_Listen.h"
#include "ui/theme/Gestalt.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/Vorlagenwerte.h"

namespace orvane::ui {

namespace {

using F = ThemeFarben;
using M = ThemeMasse;
using W = Vorlagenwerte;
using fluentlisten::Rechnung;
using Vorlagenzeiger = std::shared_ptr<const ControlTemplate>;

// Adapts a plain build function to the signature ControlTemplate::Fuer takes. T only fixes the
// control type of the template: the control reference is dropped, so the build function has
// nothing but the context to work with. The parameter is a function pointer, so a lambda passed
// here must capture nothing and must return exactly a shared pointer to FrameworkElement.
template <class T>
Vorlagenzeiger fuer(std::shared_ptr<FrameworkElement> (*baue)(VorlagenKontext&)) {
    return ControlTemplate::Fuer<T>(std::function<std::shared_ptr<FrameworkElement>(T&, VorlagenKontext&)>(
        [baue](T&, VorlagenKontext& k) { return baue(k); }));
}

// The catalogue, one entry per row in row order; an empty entry is a look not built yet.
using Katalogbau = Vorlagenzeiger (*)();
// Row n stands at index n - 1, and Vorlage finds it by the integer value of its Zeile. The row
// numbers are only comments, so an entry inserted in the middle shifts each later row and needs
// the enum and Erstellfolge changed with it. The entries are functions, so nothing is built until
// katalog() calls them.
constexpr std::array<Katalogbau, FluentVorlagen::Zeilen> Katalogzeilen{{
    /*  1 Aufgabenkarte       */ [] { return fuer<Aufgabenkarte>(&FluentVorlagen::Aufgabenkartenvorlage); },
    /*  2 Details-Kopf        */ [] { return fuer<Expander>(&FluentVorlagen::DetailsKopf); },
    /*  3 Chip                */ [] { return fuer<Chip>(&FluentVorlagen::Chipvorlage); },
    /*  4 Segmentleiste       */ [] { return fuer<SegmentedControl>(&FluentVorlagen::Segmentleiste); },
    /*  5 Segment             */ [] { return fuer<SegmentedControlItem>(&FluentVorlagen::Segment); },
    /*  6 Benachrichtigung    */ [] { return fuer<NotificationCard>(&FluentVorlagen::Benachrichtigung); },
    /*  7 Snackbar            */ [] { return fuer<Snackbar>(&FluentVorlagen::Snackbarvorlage); },
    /*  8 Bereichsregler      */ [] { return fuer<RangeSlider>(&FluentVorlagen::Bereichsregler); },
    /*  9 Datumsfeld          */ [] { return fuer<DatePicker>(&FluentVorlagen::Datumsfeld); },
    /* 10 Datum-Zeit-Feld     */ [] { return fuer<DateTimePicker>(&FluentVorlagen::DatumZeitfeld); },
    /* 11 Meldungskarte       */ [] { return fuer<Meldungskarte>(&FluentVorlagen::Meldungskartenvorlage); },
    /* 12 Textknopf           */ [] { return fuer<ButtonBase>(&FluentVorlagen::Textknopf); },
    /* 13 Kalenderknopf       */ [] { return fuer<ButtonBase>(&FluentVorlagen::Kalenderzelle); },
    /* 14 Tageszelle          */ [] { return fuer<CalendarDayButton>(&FluentVorlagen::Tageszelle); },
    /* 15 Kalender            */ [] { return fuer<Calendar>(&FluentVorlagen::Kalendervorlage); },
    /* 16 Kalendermonat       */ [] { return fuer<Kalendermonat>(&FluentVorlagen::Monatsvorlage); },
    /* 17 Monatszelle         */ [] { return fuer<CalendarButton>(&FluentVorlagen::Monatszelle); },
    /* 18 Klappknopf          */
    [] {
        // Rows 18, 24 and 25 share one build function and differ only in its two flags: the first
        // is set for the accent button alone, the second for the drop-down button alone.
        return fuer<ButtonBase>([](VorlagenKontext& k) { return FluentVorlagen::Schaltflaeche(k, false, true); });
    },
    /* 19 Teilknopf           */ [] { return fuer<SplitButton>(&FluentVorlagen::Teilknopf); },
    /* 20 Leistenknopf        */ [] { return fuer<ButtonBase>(&FluentVorlagen::Leistenknopf); },
    /* 21 Rastertrenner       */ [] { return fuer<GridSplitter>(&FluentVorlagen::Rastertrenner); },
    /* 22 Trenner             */ [] { return fuer<Splitter>(&FluentVorlagen::Trenner); },
    /* 23 Verweisknopf        */ [] { return fuer<HyperlinkButton>(&FluentVorlagen::Verweisknopf); },
    /* 24 Knopf               */
    [] {
        return fuer<ButtonBase>([](VorlagenKontext& k) { return FluentVorlagen::Schaltflaeche(k, false, false); });
    },
    /* 25 Akzentknopf         */
    [] {
        return fuer<ButtonBase>([](VorlagenKontext& k) { return FluentVorlagen::Schaltflaeche(k, true, false); });
    },
    /* 26 Kontrollkaestchen   */
    [] { return fuer<ToggleButton>([](VorlagenKontext& k) { return FluentVorlagen::Auswahl(k, false); }); },
    /* 27 Optionsfeld         */
    [] { return fuer<ToggleButton>([](VorlagenKontext& k) { return FluentVorlagen::Auswahl(k, true); }); },
    /* 28 Bildlaufleiste      */ [] { return fuer<ScrollBar>(&FluentVorlagen::Leiste); },
    /* 29 QuickInfo           */ [] { return fuer<ToolTip>(&FluentVorlagen::QuickInfo); },
    /* 30 Rahmen              */ [] { return fuer<ContentControl>(&FluentVorlagen::Rahmen); },
    /* 31 Vorschlagsfeld      */ [] { return fuer<AutoCompleteBox>(&FluentVorlagen::Vorschlagsfeld); },
    /* 32 Suchfeld            */ [] { return fuer<SearchBox>(&FluentVorlagen::Suchfeld); },
    /* 33 Zeitfeld            */ [] { return fuer<TimePicker>(&FluentVorlagen::Zeitfeld); },
    /* 34 Kalendersymbolknopf */
    [] { return FluentVorlagen::KlappKnopfVorlage(ThemeMasse::DatumsfeldKnopfSymbol(), Symbole::Kalender()); },
    /* 35 Uhrsymbolknopf      */
    [] { return FluentVorlagen::KlappKnopfVorlage(ThemeMasse::ZeitfeldKnopfSymbol(), Symbole::Uhr()); },
}};

// The glyph buttons are created out of row order: 34 after 8, 35 after 32.
constexpr std::array<int, FluentVorlagen::Zeilen> Erstellfolge{1,  2,  3,  4,  5,  6,  7,  8,  34, 9,  10, 11,
                                                               12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                                               24, 25, 26, 27, 28, 29, 30, 31, 32, 35, 33};

// Creates the templates in the order of Erstellfolge but stores them by row: row 34 is created
// ninth and lands at index 33. The static is filled on the first call and kept. An entry of
// Katalogzeilen must not call Vorlage while it runs, because entering the initialisation of this
// static a second time is undefined behaviour.
const std::array<Vorlagenzeiger, FluentVorlagen::Zeilen>& katalog() {
    static const auto vorlagen = [] {
        std::array<Vorlagenzeiger, FluentVorlagen::Zeilen> v;
        // Erstellfolge has to name each row exactly once: a row left out would stay a null
        // template, and a row named twice would be built twice, with the second result replacing
        // the first.
        for (int zeile : Erstellfolge) {
            const auto i = static_cast<std::size_t>(zeile - 1);
            // A row without a build function keeps its null pointer, and Vorlage then returns null
            // for it instead of throwing.
            if (Katalogzeilen[i] != nullptr) v[i] = Katalogzeilen[i]();
        }
        return v;
    }();
    return vorlagen;
}

Vorlagenzeiger vorlage(FluentVorlagen::Zeile zeile) { return FluentVorlagen::Vorlage(zeile); }

// Seals the style and hands back the same object, so it can close a build in one expression. In
// the builds here it comes after the last setter.
std::shared_ptr<Style> versiegelt(std::shared_ptr<Style> stil) {
    stil->Versiegle();
    return stil;
}

// Setters of the form a default style writes for a control placed at the left, centred in height.
Style& links(Style& s) {
    return s.Setze(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left)
        .Setze(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
}

// Like links(), returns the style it was given, so the two can be nested. This one places the
// content inside the control, while links() places the control inside its parent.
Style& inhaltMittig(Style& s) {
    return s.Setze(Control::HorizontalContentAlignmentProperty(), HorizontalAlignment::Center)
        .Setze(Control::VerticalContentAlignmentProperty(), VerticalAlignment::Center);
}

// Holds the default styles that stile() builds together in one go. Styles that others are based
// on, or that a shared function makes, have their own static functions instead.
struct Stile {
    std::shared_ptr<Style> Fenster, Verweis, Verweistext, Teilknopf, Segmentleiste, Segment, Chip, Chipgruppe,
        Schliessknopf, Spinner, Drehknopf, Bewertung, Farbregler;
};

// The first access to any member builds all of them, and with them the template catalogue, since
// several setters call vorlage(). The result is constant and lives until the program ends; themes
// receive shared pointers to these same styles.
const Stile& stile() {
    static const Stile s = [] {
        Stile st;
        // Sets colours only and leaves the window's template alone.
        auto fenster = std::make_shared<Style>(&Window::Klasse());
        fenster->Setze(Control::BackgroundProperty(), F::FensterHintergrund())
            .Setze(Control::ForegroundProperty(), F::TextPrimaer());
        st.Fenster = versiegelt(fenster);

        // The surface of list items: transparent, so the whole link takes pointer hits.
        static const std::shared_ptr<Brush> durchsichtig = Gestalt::Pinsel(0x00FFFFFF);
        // Calls both alignment helpers, as Knopfstil does, but has no base style, so border
        // thickness and minimum height are not set here.
        auto verweis = std::make_shared<Style>(&HyperlinkButton::Klasse());
        verweis->Setze(Control::TemplateProperty(), vorlage(FluentVorlagen::Zeile::Verweisknopf))
            .Setze(Control::BackgroundProperty(), durchsichtig)
            .Setze(Control::ForegroundProperty(), F::Verweis())
            .Setze(Control::PaddingProperty(), Thickness{4, 2, 4, 3})
            .Setze(Control::CornerRadiusProperty(), M::Eckenradius());
        inhaltMittig(links(*verweis));
        st.Verweis = versiegelt(verweis);

        // Only the text colour is set; the link look with template and padding belongs to the
        // HyperlinkButton style above.
        auto verweistext = std::make_shared<Style>(&Verweistext::Klasse());
        verweistext->Setze(Control::ForegroundProperty(), F::TextPrimaer());
        st.Verweistext = versiegelt(verweistext);

        // Has no base style, so nothing comes from Knopfstil: padding, corner radius and minimum
        // height are repeated with the same theme entries. A change to which entries Knopfstil
        // uses has to be made here too if both are to keep matching.
        auto teil = std::make_shared<Style>(&SplitButton::Klasse());
        teil->Setze(Control::TemplateProperty(), vorlage(FluentVorlagen::Zeile::Teilknopf))
            .Setze(Control::PaddingProperty(), M::Innenabstand())
            .Setze(Control::CornerRadiusProperty(), M::Eckenradius())
            .Setze(FrameworkElement::MinHeightProperty(), M::Schaltflaechenhoehe());
        links(*teil);
        st.Teilknopf = versiegelt(teil);

        // The bar carries the radius, border and minimum height; the segments inside it get only a
        // template and padding from their own style.
        auto leiste = std::make_shared<Style>(&SegmentedControl::Klasse());
        leiste->Setze(Control::TemplateProperty(), vorlage(FluentVorlagen::Zeile::Segmentleiste))
            .Setze(Control::CornerRadiusProperty(), M::SegmentRadius())
            .Setze(Control::BorderThicknessProperty(), Thickness{1, 1, 1, 1})
            .Setze(FrameworkElement::MinHeightProperty(), M::SegmentHoehe());
        links(*leiste);
        st.Segmentleiste = versiegelt(leiste);

        // No links() here, unlike for the bar: the style leaves the alignment of a segment unset.
        auto segment = std::make_shared<Style>(&SegmentedControlItem::Klasse());
        segment->Setze(Control::TemplateProperty(), vorlage(FluentVorlagen::Zeile::Segment))
            .Setze(Control::PaddingProperty(), Thickness{12, 4, 12, 4});
        st.Segment = versiegelt(segment);

        // Radius and minimum height come from the theme, while padding and border thickness are
        // fixed numbers that a theme cannot change through its measures.
        auto chip = std::make_shared<Style>(&Chip::Klasse());
        chip->Setze(Control::TemplateProperty(), vorlage(FluentVorlagen::Zeile::Chip))
            .Setze(Control::CornerRadiusProperty(), M::ChipRadius())
            .Setze(FrameworkElement::MinHeightProperty(), M::ChipHoehe())
            .Setze(Control::PaddingProperty(), Thickness{10, 2, 10, 2})
            .Setze(Control::BorderThicknessProperty(), Thickness{1, 1, 1, 1});
        links(*chip);
        st.Chip = versiegelt(chip);

        auto gruppe = std::make_shared<Style>(&ChipGroup::Klasse());
        gruppe->Setze(ChipGroup::ChipSpacingProperty(), M::ChipAbstand());
        st.Chipgruppe = versiegelt(gruppe);

        // Empty, so that the chip's close button takes no button look.
        st.Schliessknopf = versiegelt(std::make_shared<Style>(&Schliessknopf::Klasse()));

        // Takes its radius, padding and minimum height from the field measures, not the button
        // measures, so a change to the button measures leaves it as it is.
        auto spinner = std::make_shared<Style>(&Spinner::Klasse());
        spinner->Setze(Control::BackgroundProperty(), F::Flaeche())
            .Setze(Control::BorderBrushProperty(), F::Rand())
            .Setze(Control::BorderThicknessProperty(), Thickness{1, 1, 1, 1})
            .Setze(Control::CornerRadiusProperty(), M::FeldRadius())
            .Setze(Control::PaddingProperty(), M::FeldAbstand())
            .Setze(Control::ForegroundProperty(), F::TextPrimaer())
            .Setze(FrameworkElement::MinHeightProperty(), M::FeldHoehe());
        links(*spinner);
        st.Spinner = versiegelt(spinner);
        // Has neither setters nor a base style, like the one for Schliessknopf, yet is still
        // registered under its own type. The Farbregler style below is made the same way.
        st.Drehknopf = versiegelt(std::make_shared<Style>(&Drehknopf::Klasse()));
        auto bewertung = std::make_shared<Style>(&Bewertung::Klasse());
        bewertung->Setze(Control::PaddingProperty(), Thickness{3, 3, 3, 3});
        links(*bewertung);
        st.Bewertung = versiegelt(bewertung);
        st.Farbregler = versiegelt(std::make_shared<Style>(&ColorSlider::Klasse()));
        return st;
    }();
    return s;
}

// Shares all its setters with optionsfeldStil() through Auswahlstil; the two differ only in target
// type, template row and corner radius. Auswahlstil makes a new style on each call, so the static
// here is what keeps it to one.
const std::shared_ptr<Style>& kontrollkaestchenStil() {
    static const auto s = FluentVorlagen::Auswahlstil(&CheckBox::Klasse(), vorlage(FluentVorlagen::Zeile::Kontrollkaestchen),
                                                      M::KaestchenRadius());
    return s;
}

const std::shared_ptr<Style>& optionsfeldStil() {
    static const auto s = FluentVorlagen::Auswahlstil(&RadioButton::Klasse(), vorlage(FluentVorlagen::Zeile::Optionsfeld),
                                                      M::KreisRadius());
    return s;
}

// Created on the first registration and kept.
const std::shared_ptr<Style>& klappknopfStil() {
    static const auto s = [] {
        // Based on Knopfstil and replaces only the template, so colours, padding, radius and
        // minimum height follow the plain button.
        auto stil = std::make_shared<Style>(&DropDownButton::Klasse(), FluentVorlagen::Knopfstil());
        stil->Setze(Control::TemplateProperty(), vorlage(FluentVorlagen::Zeile::Klappknopf));
        return versiegelt(stil);
    }();
    return s;
}

}  // namespace

// Rows count from 1, so row 1 reads index 0. The check must come before the subtraction is used: a
// 0 cast into the enum would otherwise turn into a huge unsigned index. It also keeps a bad row
// from building the catalogue, as katalog() is not reached.
std::shared_ptr<const ControlTemplate> FluentVorlagen::Vorlage(Zeile zeile) {
    const int i = static_cast<int>(zeile);
    if (i < 1 || i > Zeilen)
        throw plattform::ArgumentFehler("Der Katalog hat keine Zeile " + std::to_string(i) + ".", "zeile");
    return katalog()[static_cast<std::size_t>(i - 1)];
}

// The base of the accent, tool bar and drop-down button styles: a setter changed here shows
// through in each of them unless they set that property themselves. It must not ask for any of
// those styles, since they need this one finished first.
const std::shared_ptr<Style>& FluentVorlagen::Knopfstil() {
    static const auto s = [] {
        auto stil = std::make_shared<Style>(&ButtonBase::Klasse());
        stil->Setze(Control::TemplateProperty(), vorlage(Zeile::Knopf))
            .Setze(Control::BackgroundProperty(), F::Flaeche())
            .Setze(Control::ForegroundProperty(), F::SchaltflaecheText())
            .Setze(Control::PaddingProperty(), M::Innenabstand())
            .Setze(Control::CornerRadiusProperty(), M::Eckenradius())
            .Setze(Control::BorderThicknessProperty(), M::Randdicke())
            .Setze(FrameworkElement::MinHeightProperty(), M::Schaltflaechenhoehe());
        inhaltMittig(links(*stil));
        return versiegelt(stil);
    }();
    return s;
}

// Targets Button, which is narrower than the ButtonBase of its base style. It replaces the
// template and the two colours; measures and alignment come from Knopfstil. Trage does not enter
// it as a default for a type itself, so plain buttons keep the look of Knopfstil.
const std::shared_ptr<Style>& FluentVorlagen::Akzentstil() {
    static const auto s = [] {
        auto stil = std::make_shared<Style>(&Button::Klasse(), Knopfstil());
        stil->Setze(Control::TemplateProperty(), vorlage(Zeile::Akzentknopf))
            .Setze(Control::BackgroundProperty(), F::Akzent())
            .Setze(Control::ForegroundProperty(), F::TextAufAkzent());
        return versiegelt(stil);
    }();
    return s;
}

// The empty Thickness is a real setter, not an omission: without it the border thickness of
// Knopfstil would apply. The minimum height of 28 likewise replaces the theme's button height,
// while colours and corner radius are still inherited.
const std::shared_ptr<Style>& FluentVorlagen::LeistenknopfStil() {
    static const auto s = [] {
        auto stil = std::make_shared<Style>(&ButtonBase::Klasse(), Knopfstil());
        stil->Setze(Control::TemplateProperty(), vorlage(Zeile::Leistenknopf))
            .Setze(Control::PaddingProperty(), Thickness{8, 4, 8, 4})
            .Setze(Control::BorderThicknessProperty(), Thickness{})
            .Setze(FrameworkElement::MarginProperty(), Thickness{1, 1, 1, 1})
            .Setze(FrameworkElement::MinHeightProperty(), 28.0);
        return versiegelt(stil);
    }();
    return s;
}

// Returns a new sealed style on each call, so callers keep the result. The radius arrives as a
// theme key, not as a finished CornerRadius. Inside this function the parameter hides the free
// function vorlage(), so a catalogue row cannot be fetched by that name here. Unlike links(), it
// sets no vertical alignment for the control itself, and the content stands left instead of
// centred.
std::shared_ptr<Style> FluentVorlagen::Auswahlstil(const Typ* ziel, std::shared_ptr<const ControlTemplate> vorlage,
                                                   const Radiusschluessel& radius) {
    auto stil = std::make_shared<Style>(ziel);
    stil->Setze(Control::TemplateProperty(), std::move(vorlage))
        .Setze(Control::ForegroundProperty(), F::TextPrimaer())
        .Setze(Control::PaddingProperty(), M::AuswahlAbstand())
        .Setze(Control::CornerRadiusProperty(), radius)
        .Setze(Control::BorderThicknessProperty(), M::KaestchenRand())
        .Setze(FrameworkElement::MinHeightProperty(), M::Schaltflaechenhoehe())
        .Setze(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left)
        .Setze(Control::HorizontalContentAlignmentProperty(), HorizontalAlignment::Left)
        .Setze(Control::VerticalContentAlignmentProperty(), VerticalAlignment::Center);
    return versiegelt(stil);
}

// Enters one style per control type. The first call builds the statics it reaches; a later call
// for another theme passes the same style objects from them again, so these styles must not hold
// anything that belongs to a single theme.
void FluentVorlagen::Trage(Theme& theme) {
    // 1. Buttons, the check controls, scroll bars, tooltips and the window.
    theme.SetzeStil(&ButtonBase::Klasse(), Knopfstil());
    // This style and the next do not build on Knopfstil, so a change to the button style does not
    // reach check boxes and radio buttons.
    theme.SetzeStil(&CheckBox::Klasse(), kontrollkaestchenStil());
    theme.SetzeStil(&RadioButton::Klasse(), optionsfeldStil());
    theme.SetzeStil(&ScrollBar::Klasse(), Leistenstil());
    theme.SetzeStil(&ToolTip::Klasse(), QuickInfoStil());
    theme.SetzeStil(&Window::Klasse(), stile().Fenster);
    // 2. Lists, menus and tabs, then the grid.
    FluentListen::Trage(theme);
    FluentGitter::Trage(theme);
    // 3. Splitters.
    TrageTeilerStile(theme);
    // 4. Links.
    theme.SetzeStil(&HyperlinkButton::Klasse(), stile().Verweis);
    theme.SetzeStil(&Verweistext::Klasse(), stile().Verweistext);
    // 5. Dialog cards.
    TrageDialogStile(theme);
    // 6. Calendar.
    TrageKalenderStile(theme);
    // 7. Date and time fields, then suggestions.
    TrageFeldStile(theme);
    TrageVorschlagStile(theme);
    // 8. Drop-down buttons; the toggle split button takes the split button's style by its base type.
    theme.SetzeStil(&SplitButton::Klasse(), stile().Teilknopf);
    theme.SetzeStil(&DropDownButton::Klasse(), klappknopfStil());
    // 9. Choice controls.
    theme.SetzeStil(&SegmentedControl::Klasse(), stile().Segmentleiste);
    theme.SetzeStil(&SegmentedControlItem::Klasse(), stile().Segment);
    theme.SetzeStil(&Chip::Klasse(), stile().Chip);
    theme.SetzeStil(&ChipGroup::Klasse(), stile().Chipgruppe);
    theme.SetzeStil(&Schliessknopf::Klasse(), stile().Schliessknopf);
    // 10. Spin controls, the range slider, the rating and the colour slider.
    theme.SetzeStil(&Spinner::Klasse(), stile().Spinner);
    theme.SetzeStil(&Drehknopf::Klasse(), stile().Drehknopf);
    TrageBereichsreglerStile(theme);
    theme.SetzeStil(&Bewertung::Klasse(), stile().Bewertung);
    theme.SetzeStil(&ColorSlider::Klasse(), stile().Farbregler);
    // 11. Tool and status bars and the styles they hand to their items.
    TrageLeistenStile(theme);
    // 12. Notifications.
    TrageBenachrichtigungsStile(theme);
    // 13. Docking.
    TrageAndockStile(theme);
}

// ---- shared pieces ------------------------------------------------------------------------------

int FluentVorlagen::Von(const Control& c) {
    // Gives the state as a number: 3 disabled, 2 pressed, 1 pointer over, 0 at rest. The order of
    // the tests decides when several apply: a disabled control under the pointer gives 3, and a
    // pressed button under the pointer gives 2, not 1.
    if (!c.GetValue(UIElement::IsEnabledProperty())) return 3;
    // The type test comes first because the pressed state is a property of ButtonBase; a control
    // of another type can never return 2.
    if (dynamic_cast<const ButtonBase*>(&c) != nullptr && c.GetValue(ButtonBase::IsPressedProperty())) return 2;
    return c.GetValue(UIElement::IsPointerOverProperty()) ? 1 : 0;
}

// True only for a chip that can be checked and is checked. With IsCheckable off, a chip counts as
// not chosen even if its checked state is set, and a control of another type gives false.
bool FluentVorlagen::Gewaehlt(const Control& c) {
    const auto* chip = dynamic_cast<const Chip*>(&c);
    return chip != nullptr && chip->GetValue(Chip::IsCheckableProperty()) && chip->IsChecked() == true;
}

// The plain split button gives false here. Code that serves both split buttons can therefore ask
// without knowing which one it has.
bool FluentVorlagen::An(const Control& c) {
    const auto* knopf = dynamic_cast<const ToggleSplitButton*>(&c);
    return knopf != nullptr && knopf->IsChecked();
}

// Moves each corner by d and stops at 0, so a radius cannot turn negative: 4 with d = -2 gives 2,
// and 1 with d = -2 gives 0. A square corner does not stay square when d is positive: 0 with d = 3
// gives 3.
CornerRadius FluentVorlagen::Plus(CornerRadius r, double d) {
    auto plus = [d](double x) { return x + d > 0 ? x + d : 0.0; };
    return CornerRadius{plus(r.TopLeft), plus(r.TopRight), plus(r.BottomRight), plus(r.BottomLeft)};
}

// Builds two nested borders, an outer band with a second band directly inside it. With a distance
// of 3, an outer thickness of 2 and an inner thickness of 1, the outer band covers 3 to 1 units
// outside the control and the inner band the last unit up to its edge. With innen set the distance
// is 0, so both bands lie inside the control's box and cover its outermost 3 units.
std::shared_ptr<Border> FluentVorlagen::Fokusrahmen(VorlagenKontext& k, bool innen) {
    using fluentlisten::Binde;
    using fluentlisten::Thema;
    auto ring = std::make_shared<Border>();
    Binde<Thickness>(k, ring.get(), Border::BorderThicknessProperty(), Rechnung<Thickness>([](Control& c) {
                         const double d = W::Mass(c, M::FokusInnenDicke(), 1);
                         return Thickness{d, d, d, d};
                     }),
                     Thema());
    Binde<std::shared_ptr<Brush>>(k, ring.get(), Border::BorderBrushProperty(),
                                  Rechnung<std::shared_ptr<Brush>>([](Control& c) { return W::Farbe(c, F::FokusInnen()); }),
                                  Thema());
    // The outer band's radius less its thickness, so that the two curves run parallel. For a
    // control radius of 4, distance 3 and thickness 2 this is 4 + 1 = 5 against 7 outside; with
    // innen it is 4 - 2 = 2 against 4. Plus keeps small radii from going below 0.
    Binde<CornerRadius>(k, ring.get(), Border::CornerRadiusProperty(), Rechnung<CornerRadius>([innen](Control& c) {
                            const double abstand = innen ? 0 : W::Mass(c, M::FokusAbstand(), 3);
                            const double dicke = W::Mass(c, M::FokusDicke(), 2);
                            return Plus(c.GetValue(Control::CornerRadiusProperty()), abstand - dicke);
                        }),
                        std::make_tuple(Control::CornerRadiusProperty()));

    // Only the outer border is entered as a named part; the inner one is reached as its child.
    auto aussen = k.Teil("PART_Fokus", std::make_shared<Border>());
    Binde<Thickness>(k, aussen.get(), Border::BorderThicknessProperty(), Rechnung<Thickness>([](Control& c) {
                         const double d = W::Mass(c, M::FokusDicke(), 2);
                         return Thickness{d, d, d, d};
                     }),
                     Thema());
    // The negative margin pushes the frame out past the control's box, by 3 units on each side for
    // a distance of 3, without the control itself having to make room.
    Binde<Thickness>(k, aussen.get(), FrameworkElement::MarginProperty(), Rechnung<Thickness>([innen](Control& c) {
                         const double a = innen ? 0 : -W::Mass(c, M::FokusAbstand(), 3);
                         return Thickness{a, a, a, a};
                     }),
                     Thema());
    Binde<std::shared_ptr<Brush>>(k, aussen.get(), Border::BorderBrushProperty(),
                                  Rechnung<std::shared_ptr<Brush>>([](Control& c) { return W::Farbe(c, F::FokusAussen()); }),
                                  Thema());
    // Has to use the same distance as the margin above: only then does the corner stay concentric
    // with the control's corner, as in 4 + 3 = 7.
    Binde<CornerRadius>(k, aussen.get(), Border::CornerRadiusProperty(), Rechnung<CornerRadius>([innen](Control& c) {
                            const double abstand = innen ? 0 : W::Mass(c, M::FokusAbstand(), 3);
                            return Plus(c.GetValue(Control::CornerRadiusProperty()), abstand);
                        }),
                        std::make_tuple(Control::CornerRadiusProperty()));
    // Follows IsFocusVisible, not focus as such. The frame is built once with the template and
    // stays in the tree; focus only switches it between Visible and Hidden.
    Binde<Visibility>(k, aussen.get(), Visual::VisibilityProperty(), Rechnung<Visibility>([](Control& c) {
                          return c.GetValue(Control::IsFocusVisibleProperty()) ? Visibility::Visible : Visibility::Hidden;
                      }),
                      std::make_tuple(Control::IsFocusVisibleProperty()));
    // As a child, the inner band shares the outer border's margin and visibility, which is why
    // neither is bound for it separately.
    aussen->SetzeChild(ring);
    return aussen;
}

// The grid gets no rows or columns, so both children share its one cell. The frame is added after
// the content so that it lies on top. Each call enters PART_Fokus in the context, so a template
// should use this or Fokusrahmen once if the name is to stay unique.
std::shared_ptr<Grid> FluentVorlagen::MitFokusrahmen(VorlagenKontext& k, std::shared_ptr<UIElement> inhalt) {
    auto g = std::make_shared<Grid>();
    g->FuegeHinzu(std::move(inhalt));
    g->FuegeHinzu(Fokusrahmen(k));
    return g;
}

}  // namespace orvane::ui
