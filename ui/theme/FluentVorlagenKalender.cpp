// The calendar looks: the cell button of the calendar's title, arrows and today button, the day
// cell with its colour rules, the calendar, the month block of further months, the month and year
// cells, and for the date fields the drop-down surface, its corners and the text padding.
//
// A day cell is drawn as layers: a hover fill, the surface "PART_Flaeche" (today, range or
// selection), a ring, the day number, the strike line of a blocked day and the focus frame. Which
// layer shows what follows only from the cell's six flags and the theme's calendar flags, so the
// themes differ in their dictionaries alone.

#include <algorithm>
#include <cmath>

#include "ui/controls/Border.h"
#include "ui/controls/Calendar.h"
#include "ui/controls/CalendarButton.h"
#include "ui/controls/CalendarDayButton.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/Kalendergitter.h"
#include "ui/controls/Kalenderknopf.h"
#include "ui/controls/Kalendermonat.h"
#include "ui/controls/Kalenderraster.h"
#include "ui/controls/TextElement.h"
#include "ui/controls/Validation.h"
#include "ui/elemente/DefinitionBase.h"
#include "ui/elemente/Grid.h"
#include "ui/elemente/StackPanel.h"
#include "ui/elemente/Theme.h"
#include "ui/elemente/UniformGrid.h"
#include "ui/theme/FluentGlyphe.h"
#include "ui/theme/FluentVorlagen.h"
#include "ui/theme/FluentVorlagen_Listen.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/Vorlagenwerte.h"

namespace orvane::ui {

namespace {

using F = ThemeFarben;
using M = ThemeMasse;
using W = Vorlagenwerte;
using fluentlisten::Binde;
using fluentlisten::Rechnung;
using fluentlisten::Thema;
using Pinsel = std::shared_ptr<Brush>;

// What the calendar's buttons follow.
const auto& zelle() {
    // Built on the first call and then returned by reference, so each template shares one list.
    // Kalenderzelle reads IsEnabled directly and the other two through FluentVorlagen::Von.
    static const auto liste = std::make_tuple(UIElement::IsEnabledProperty(), UIElement::IsPointerOverProperty(),
                                              ButtonBase::IsPressedProperty());
    return liste;
}

// The sources of the day-cell layers that depend on more than the theme. TagFlaeche, TagText,
// TagRing, TagFett and BandZelle read the cell's flags as plain values, so a property newly read
// by one of them must be added here too, or its layer would not follow a change.
const auto& tag() {
    static const auto liste = std::make_tuple(
        UIElement::IsEnabledProperty(), UIElement::IsPointerOverProperty(), ButtonBase::IsPressedProperty(),
        CalendarDayButton::IsTodayProperty(), CalendarDayButton::IsSelectedProperty(),
        CalendarDayButton::IsInactiveProperty(), CalendarDayButton::IsBlackedOutProperty(),
        CalendarDayButton::IsHighlightedProperty(), CalendarDayButton::IsBoldedProperty());
    return liste;
}

// A shorter list for the hover layer alone. It leaves out today, selection and range because the
// hover colours do not read them.
const auto& tagUeber() {
    static const auto liste = std::make_tuple(UIElement::IsEnabledProperty(), UIElement::IsPointerOverProperty(),
                                              ButtonBase::IsPressedProperty(), CalendarDayButton::IsBlackedOutProperty());
    return liste;
}

// The month and year cells have no today, blocked or range state, so their list adds only the
// inactive flag and HasSelectedDays to the three button properties.
const auto& monatszelle() {
    static const auto liste =
        std::make_tuple(UIElement::IsEnabledProperty(), UIElement::IsPointerOverProperty(), ButtonBase::IsPressedProperty(),
                        CalendarButton::IsInactiveProperty(), CalendarButton::HasSelectedDaysProperty());
    return liste;
}

// The strike line depends on one cell flag only; the one-element tuple lets it go through the same
// Binde call as the longer lists.
const auto& gesperrt() {
    static const auto liste = std::make_tuple(CalendarDayButton::IsBlackedOutProperty());
    return liste;
}

// The cast is unchecked, so it may be used only in rules of the Tageszelle template, which stile()
// assigns to CalendarDayButton. BandZelle accepts elements of other types and therefore uses
// dynamic_cast instead.
const CalendarDayButton& alsTag(const Control& c) { return static_cast<const CalendarDayButton&>(c); }

// Hover and press show as a ring instead of a fill.
bool alsRand(const FrameworkElement& e) { return W::Flag(e, M::KalenderZustandAlsRand()); }
// Today is a filled cell unless the theme says otherwise.
bool heuteGefuellt(const FrameworkElement& e) { return W::Flag(e, M::KalenderHeuteGefuellt(), true); }

// The last argument is the fallback when the theme gives no value: a ring 2 thick here, and a
// corner radius of 20 below.
double ringDicke(const FrameworkElement& e) { return W::Mass(e, M::KalenderRingDicke(), 2); }
double zellRadius(const FrameworkElement& e) { return W::Mass(e, M::KalenderZellRadius(), 20); }

Thickness rundum(double d) { return Thickness{d, d, d, d}; }
ui::CornerRadius ecken(double r) { return ui::CornerRadius{r, r, r, r}; }

// The hover colour of an enabled cell: the press colour while pressed, the pointer colour under
// the pointer, else none.
Pinsel zustandsfarbe(const Control& c) {
    // Enabled is not tested here; each caller does that first. A null brush means that the layer
    // paints nothing.
    switch (FluentVorlagen::Von(c)) {
        case 2: return W::Farbe(c, F::KalenderTagGedrueckt());
        case 1: return W::Farbe(c, F::KalenderTagUeber());
        default: return nullptr;
    }
}

// No rows or columns are defined, so all children share one cell and lie on top of each other. The
// order of the list is the order of drawing: the last child is on top.
std::shared_ptr<Grid> stapel(std::initializer_list<std::shared_ptr<UIElement>> kinder) {
    auto g = std::make_shared<Grid>();
    for (const auto& kind : kinder) g->FuegeHinzu(kind);
    return g;
}

// A navigation button of the calendar cell look: title and today carry text with room at the
// sides, the arrows a glyph.
std::shared_ptr<Kalenderknopf> kalenderknopf() {
    auto knopf = std::make_shared<Kalenderknopf>();
    // The template is set directly on the button because TrageKalenderStile registers no style for
    // Kalenderknopf.
    knopf->SetValue(Control::TemplateProperty(), FluentVorlagen::Vorlage(FluentVorlagen::Zeile::Kalenderknopf));
    return knopf;
}

// The minimum height of 32 equals the fixed height of the arrow buttons, so title and arrows fill
// the same header row evenly. A larger font can still make the button grow. No content is set
// here.
std::shared_ptr<Kalenderknopf> textknopf() {
    auto knopf = kalenderknopf();
    knopf->SetValue(Control::PaddingProperty(), Thickness{8, 0, 8, 0});
    knopf->SetValue(FrameworkElement::MinHeightProperty(), 32.0);
    return knopf;
}

std::shared_ptr<ColumnDefinition> spalte(GridLength laenge) {
    auto d = std::make_shared<ColumnDefinition>();
    d->Setze(laenge);
    return d;
}

// Must come after the last Setze of a style: the finished object is shared by all themes it is
// handed to and is not meant to change any more.
std::shared_ptr<Style> versiegelt(std::shared_ptr<Style> s) {
    s->Versiegle();
    return s;
}

// Holds the finished styles so that repeated calls of TrageKalenderStile hand out the same
// objects.
struct Stile {
    std::shared_ptr<Style> Kalender, Monat, Tag, Monatszelle;
};

const Stile& stile() {
    // The lambda runs once, on the first call, and the language makes that initialisation
    // thread-safe. One set can serve several themes because the colour setters carry theme keys
    // such as F::KalenderFlaeche() and not finished brushes.
    static const Stile s = [] {
        using Z = FluentVorlagen::Zeile;
        Stile st;
        auto kalender = std::make_shared<Style>(&Calendar::Klasse());
        kalender->Setze(Control::TemplateProperty(), FluentVorlagen::Vorlage(Z::Kalender))
            .Setze(Control::BackgroundProperty(), F::KalenderFlaeche())
            .Setze(Control::BorderBrushProperty(), F::KalenderRand())
            .Setze(Control::PaddingProperty(), rundum(8))
            .Setze(Control::BorderThicknessProperty(), M::KalenderRandDicke())
            .Setze(Control::ForegroundProperty(), F::KalenderTagText());
        st.Kalender = versiegelt(kalender);

        auto monat = std::make_shared<Style>(&Kalendermonat::Klasse());
        monat->Setze(Control::TemplateProperty(), FluentVorlagen::Vorlage(Z::Kalendermonat));
        st.Monat = versiegelt(monat);

        // Starts from the general button style and takes back what a day cell must not have:
        // background, minimum height and padding. The background stays null because the Tageszelle
        // template paints through its own layers. Width and height use the same key, so the cell
        // is square and the corner radius can make it round.
        auto tagstil = std::make_shared<Style>(&CalendarDayButton::Klasse(), FluentVorlagen::Knopfstil());
        tagstil->Setze(Control::TemplateProperty(), FluentVorlagen::Vorlage(Z::Tageszelle))
            .Setze(Control::BackgroundProperty(), Pinsel{})
            .Setze(FrameworkElement::WidthProperty(), M::KalenderZelle())
            .Setze(FrameworkElement::HeightProperty(), M::KalenderZelle())
            .Setze(FrameworkElement::MinHeightProperty(), 0.0)
            .Setze(Control::PaddingProperty(), Thickness{})
            .Setze(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Center)
            .Setze(Control::HorizontalContentAlignmentProperty(), HorizontalAlignment::Center);
        st.Tag = versiegelt(tagstil);

        // Unlike the day cell this one gets no size of its own: it stretches both ways and takes
        // the size of its place in the surrounding grid. The local name hides the function zelle()
        // inside this lambda.
        auto zelle = std::make_shared<Style>(&CalendarButton::Klasse(), FluentVorlagen::Knopfstil());
        zelle->Setze(Control::TemplateProperty(), FluentVorlagen::Vorlage(Z::Monatszelle))
            .Setze(Control::BackgroundProperty(), Pinsel{})
            .Setze(FrameworkElement::MinHeightProperty(), 0.0)
            .Setze(Control::PaddingProperty(), Thickness{})
            .Setze(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Stretch)
            .Setze(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Stretch)
            .Setze(Control::HorizontalContentAlignmentProperty(), HorizontalAlignment::Center);
        st.Monatszelle = versiegelt(zelle);
        return st;
    }();
    return s;
}

}  // namespace

// ---- day-cell rules ------------------------------------------------------------------------------

Pinsel FluentVorlagen::TagFlaeche(const CalendarDayButton& t) {
    // The order of the tests is the precedence: today, then range, then selection. A day that is
    // all three gets the today colour if today is filled, otherwise the range colour, and with
    // states as rings the selection colour. A disabled cell or one without a date has no surface
    // at all.
    if (!t.IsEnabled() || !t.HatDatum()) return nullptr;
    if (t.IsToday() && heuteGefuellt(t)) return W::Farbe(t, F::KalenderHeuteFlaeche());
    // With states as rings this step is skipped; Tageszelle then draws the range as the border of
    // the same surface.
    if (t.IsHighlighted() && !alsRand(t)) return W::Farbe(t, F::KalenderBereichFlaeche());
    if (t.IsSelected()) return W::Farbe(t, F::KalenderAuswahlFlaeche());
    return nullptr;
}

Pinsel FluentVorlagen::TagText(const CalendarDayButton& t) {
    const bool g = heuteGefuellt(t);
    // A filled today comes first so that the number always goes with the fill beneath it, even on
    // a blocked day, which is then marked by the strike line only.
    if (t.IsToday() && g) return W::Farbe(t, F::KalenderHeuteText());
    if (t.IsBlackedOut()) return W::Farbe(t, F::KalenderGesperrtText());
    // A selected day of another month is passed over here and ends at KalenderAndererMonatText, so
    // the number stays subdued although TagRing still draws its selection ring.
    if (t.IsSelected() && !t.IsInactive()) return W::Farbe(t, F::KalenderAuswahlText());
    // Reached only when today is not filled, since the first test has already returned for a
    // filled one. Here the text colour is what marks the day.
    if (t.IsToday() && !t.IsInactive()) return W::Farbe(t, F::KalenderHeuteText());
    if (t.IsInactive()) return W::Farbe(t, F::KalenderAndererMonatText());
    return W::Farbe(t, F::KalenderTagText());
}

Pinsel FluentVorlagen::TagRing(const CalendarDayButton& t) {
    if (!t.HatDatum()) return nullptr;
    const bool g = heuteGefuellt(t);
    // Selection goes before today. A selected today takes the today ring only if it is filled;
    // unfilled it looks like any other selected day.
    if (t.IsSelected()) return W::Farbe(t, t.IsToday() && g ? F::KalenderHeuteRand() : F::KalenderAuswahlRand());
    // A filled today that is not selected gets no ring, because its surface already marks it.
    if (t.IsToday() && !g) return W::Farbe(t, F::KalenderHeuteRand());
    return nullptr;
}

bool FluentVorlagen::TagFett(const CalendarDayButton& t) {
    if (!t.HatDatum()) return false;
    // An explicitly bolded day is bold whatever its other flags say; the theme flags are asked
    // only for selection and today.
    if (t.IsBolded()) return true;
    if (t.IsSelected() && !t.IsInactive() && W::Flag(t, M::KalenderAuswahlFett())) return true;
    // The today rule holds only while the day is not selected. With KalenderHeuteFett on and
    // KalenderAuswahlFett off, today is bold until it is selected and then returns to the
    // inherited weight.
    if (t.IsToday() && !t.IsSelected()) return W::Flag(t, M::KalenderHeuteFett());
    return false;
}

// Tells whether the cell's surface is to join its neighbours as part of a continuous range band.
// Elements that are not day cells give false, so it can be called with any element.
bool FluentVorlagen::BandZelle(const FrameworkElement& e) {
    const auto* t = dynamic_cast<const CalendarDayButton*>(&e);
    if (t == nullptr || !t->IsHighlighted() || !t->IsEnabled() || !t->HatDatum()) return false;
    // Matches the precedence in TagFlaeche: a filled today shows its own colour and not the range
    // colour, so it keeps its rounded shape and interrupts the band.
    if (t->IsToday() && heuteGefuellt(*t)) return false;
    return W::Flag(*t, M::KalenderBereichAlsBand());
}

// ---- templates ------------------------------------------------------------------------------------

std::shared_ptr<Kalenderknopf> FluentVorlagen::Pfeilknopf(VorlagenKontext& k, GlyphenForm form) {
    // Builds an arrow for the header in MonatBlock. The Control passed to the colour rule is the
    // one whose template is being built, the calendar or the month, and not the arrow button
    // itself.
    auto knopf = kalenderknopf();
    knopf->SetValue(FrameworkElement::WidthProperty(), 32.0);
    knopf->SetValue(FrameworkElement::HeightProperty(), 32.0);
    knopf->SetValue(Control::PaddingProperty(), Thickness{});
    knopf->SetValue(Control::HorizontalContentAlignmentProperty(), HorizontalAlignment::Center);
    knopf->SetValue(Control::VerticalContentAlignmentProperty(), VerticalAlignment::Center);

    auto glyphe = std::make_shared<FluentGlyphe>();
    glyphe->SetValue(FrameworkElement::WidthProperty(), 20.0);
    glyphe->SetValue(FrameworkElement::HeightProperty(), 20.0);
    // The direction is fixed when the button is built; only the fill of the glyph is bound and
    // follows the theme.
    glyphe->SetValue(FluentGlyphe::FormProperty(), form);
    Binde<Pinsel>(k, glyphe.get(), FluentGlyphe::FuellungProperty(),
                  Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, F::KalenderWochentagText()); }), Thema());
    knopf->SetzeContent(Inhalt(std::shared_ptr<UIElement>(glyphe)));
    return knopf;
}

// Builds the part that the calendar and each further month have in common: header, weekday heads
// and days. With mitMonaten it also gets the grid of month cells, which only Kalendervorlage asks
// for.
std::shared_ptr<FrameworkElement> FluentVorlagen::MonatBlock(VorlagenKontext& k, bool mitMonaten) {
    auto kopf = std::make_shared<Grid>();
    // Four columns serve both header layouts. Flanking uses columns 0, 1 and 2 and leaves 3 empty;
    // with the title on top, title and arrows use 1, 2 and 3 and leave 0 empty. An empty Auto
    // column takes no width, and the Star column pushes what follows it to the right end.
    for (auto laenge : {GridLength::Auto(), GridLength::Star(1), GridLength::Auto(), GridLength::Auto()})
        kopf->ColumnDefinitions().Add(spalte(laenge));

    auto zurueck = k.Teil("PART_Zurueck", Pfeilknopf(k, GlyphenForm::PfeilLinks));
    auto titel = k.Teil("PART_Titel", textknopf());
    auto vor = k.Teil("PART_Vor", Pfeilknopf(k, GlyphenForm::PfeilRechts));
    // The title stays in the Star column in both layouts; only the arrows change their column.
    Grid::Setze(titel.get(), Grid::ColumnProperty(), 1);
    // With the title on top both arrows sit at the right end; otherwise they flank the title.
    Binde<int>(k, zurueck.get(), Grid::ColumnProperty(),
               Rechnung<int>([](Control& c) { return W::Flag(c, M::KalenderTitelOben()) ? 2 : 0; }), Thema());
    Binde<int>(k, vor.get(), Grid::ColumnProperty(),
               Rechnung<int>([](Control& c) { return W::Flag(c, M::KalenderTitelOben()) ? 3 : 2; }), Thema());
    Binde<HorizontalAlignment>(k, titel.get(), FrameworkElement::HorizontalAlignmentProperty(),
                               Rechnung<HorizontalAlignment>([](Control& c) {
                                   return W::Flag(c, M::KalenderTitelOben()) ? HorizontalAlignment::Left
                                                                             : HorizontalAlignment::Stretch;
                               }),
                               Thema());
    Binde<HorizontalAlignment>(k, titel.get(), Control::HorizontalContentAlignmentProperty(),
                               Rechnung<HorizontalAlignment>([](Control& c) {
                                   return W::Flag(c, M::KalenderTitelOben()) ? HorizontalAlignment::Left
                                                                             : HorizontalAlignment::Center;
                               }),
                               Thema());
    // Tab follows the children's order: the order on screen, so with the title on top it comes
    // before both arrows.
    if (W::Flag(k.TemplatedParent(), M::KalenderTitelOben())) {
        kopf->FuegeHinzu(titel);
        kopf->FuegeHinzu(zurueck);
    } else {
        kopf->FuegeHinzu(zurueck);
        kopf->FuegeHinzu(titel);
    }
    // The forward arrow is last in both layouts, so it is added outside the branch.
    kopf->FuegeHinzu(vor);

    auto wochentagsfarbe = [](Control& c) { return W::Farbe(c, F::KalenderWochentagText()); };
    auto koepfe = k.Teil("PART_Wochentage", std::make_shared<UniformGrid>());
    koepfe->SetValue(UniformGrid::RowsProperty(), 1);
    // Size and colour are set on the panel and reach the weekday texts by inheritance, so the
    // heads added later need no values of their own.
    koepfe->SetValue(TextElement::FontSizeProperty(), 12.0);
    Binde<Pinsel>(k, koepfe.get(), TextElement::ForegroundProperty(), Rechnung<Pinsel>(wochentagsfarbe), Thema());
    auto tage = k.Teil("PART_Tage", std::make_shared<StackPanel>());
    tage->SetValue(StackPanel::OrientationProperty(), Orientation::Vertical);
    // Day numbers are not affected, because the Tageszelle template sets their colour itself
    // through TagText. The colour here applies to other text placed in PART_Tage.
    Binde<Pinsel>(k, tage.get(), TextElement::ForegroundProperty(), Rechnung<Pinsel>(wochentagsfarbe), Thema());
    auto gitter = k.Teil("PART_Gitter", std::make_shared<Kalendergitter>());
    gitter->SetValue(StackPanel::OrientationProperty(), Orientation::Vertical);
    gitter->FuegeHinzu(koepfe);
    gitter->FuegeHinzu(tage);

    // The days sit in an overlay grid even without month cells, so that PART_Monate can lie in
    // exactly the same place.
    auto flaeche = stapel({gitter});
    if (mitMonaten) {
        auto monate = k.Teil("PART_Monate", std::make_shared<Kalenderraster>());
        // Four columns by three rows give twelve places, one for each month of a year.
        monate->SetValue(UniformGrid::ColumnsProperty(), 4);
        monate->SetValue(UniformGrid::RowsProperty(), 3);
        // Hidden and not Collapsed: the grid still takes part in layout, so the calendar need not
        // change its size when days and months swap places.
        monate->SetValue(Visual::VisibilityProperty(), Visibility::Hidden);
        flaeche->FuegeHinzu(monate);
    }

    auto block = std::make_shared<StackPanel>();
    block->SetValue(StackPanel::OrientationProperty(), Orientation::Vertical);
    block->FuegeHinzu(kopf);
    block->FuegeHinzu(flaeche);
    return block;
}

std::shared_ptr<FrameworkElement> FluentVorlagen::Kalenderzelle(VorlagenKontext& k) {
    const auto& liste = zelle();
    // The transition goes to the two state brushes only; the text colour is bound without it.
    const auto& u = W::Pinseluebergang();
    auto rand = std::make_shared<Border>();
    rand->SetValue(Border::CornerRadiusProperty(), ecken(4));
    // Background and border brush are complementary: depending on alsRand, one of the two rules
    // always gives null, so a state shows either as a fill or as a ring.
    Binde<Pinsel>(k, rand.get(), Border::BackgroundProperty(), Rechnung<Pinsel>([](Control& c) -> Pinsel {
                      if (!c.IsEnabled() || alsRand(c)) return nullptr;
                      return zustandsfarbe(c);
                  }),
                  liste, u);
    // The thickness depends on the theme and not on the state. In ring mode the room for the ring
    // is therefore there before the pointer arrives, and the content does not shift when the brush
    // appears.
    Binde<Thickness>(k, rand.get(), Border::BorderThicknessProperty(),
                     Rechnung<Thickness>([](Control& c) { return rundum(alsRand(c) ? ringDicke(c) : 0); }), Thema());
    Binde<Pinsel>(k, rand.get(), Border::BorderBrushProperty(), Rechnung<Pinsel>([](Control& c) -> Pinsel {
                      if (!c.IsEnabled() || !alsRand(c)) return nullptr;
                      return zustandsfarbe(c);
                  }),
                  liste, u);
    auto inhalt = ContentControl::Darsteller(&k);
    Binde<Pinsel>(k, inhalt.get(), Control::ForegroundProperty(), Rechnung<Pinsel>([](Control& c) {
                      return W::Farbe(c, c.IsEnabled() ? F::KalenderTitelText() : F::KalenderGesperrtText());
                  }),
                  liste);
    // The content is a child of the border, whereas in Tageszelle it is a layer of its own beside
    // the borders.
    rand->SetzeChild(inhalt);
    return stapel({rand, Fokusrahmen(k)});
}

std::shared_ptr<FrameworkElement> FluentVorlagen::Tageszelle(VorlagenKontext& k) {
    const auto& liste = tag();
    const auto& u = W::Pinseluebergang();

    // 1. The hover fill, or the hover ring when the theme shows states as rings; none on a
    //    blocked day.
    auto ueber = std::make_shared<Border>();
    // The same margin of 2 is used by the ring and by the surface outside a band, so the three
    // outlines coincide.
    ueber->SetValue(FrameworkElement::MarginProperty(), rundum(2));
    Binde<ui::CornerRadius>(k, ueber.get(), Border::CornerRadiusProperty(),
                            Rechnung<ui::CornerRadius>([](Control& c) { return ecken(zellRadius(c)); }), Thema());
    Binde<Pinsel>(k, ueber.get(), Border::BackgroundProperty(), Rechnung<Pinsel>([](Control& c) -> Pinsel {
                      if (!c.IsEnabled() || alsRand(c) || alsTag(c).IsBlackedOut()) return nullptr;
                      return zustandsfarbe(c);
                  }),
                  tagUeber(), u);
    Binde<Thickness>(k, ueber.get(), Border::BorderThicknessProperty(),
                     Rechnung<Thickness>([](Control& c) { return rundum(alsRand(c) ? ringDicke(c) : 0); }), Thema());
    Binde<Pinsel>(k, ueber.get(), Border::BorderBrushProperty(), Rechnung<Pinsel>([](Control& c) -> Pinsel {
                      if (!c.IsEnabled() || !alsRand(c) || alsTag(c).IsBlackedOut()) return nullptr;
                      return zustandsfarbe(c);
                  }),
                  tagUeber(), u);

    // 2. The surface: today, range or selection; square with vertical margins only in a band.
    auto flaeche = k.Teil("PART_Flaeche", std::make_shared<Border>());
    // Without side margins the surfaces of adjacent days touch. A cell 40 by 40 has a surface of
    // 36 by 36 normally and of 40 wide by 36 high in a band.
    Binde<Thickness>(k, flaeche.get(), FrameworkElement::MarginProperty(), Rechnung<Thickness>([](Control& c) {
                         return BandZelle(c) ? Thickness{0, 2, 0, 2} : rundum(2);
                     }),
                     liste);
    // Square corners belong to the missing side margins: rounded ones would leave gaps between the
    // days of a band. Both bindings ask BandZelle, so they change together.
    Binde<ui::CornerRadius>(k, flaeche.get(), Border::CornerRadiusProperty(), Rechnung<ui::CornerRadius>([](Control& c) {
                                return ecken(BandZelle(c) ? 0 : zellRadius(c));
                            }),
                            liste);
    Binde<Pinsel>(k, flaeche.get(), Border::BackgroundProperty(),
                  Rechnung<Pinsel>([](Control& c) { return TagFlaeche(alsTag(c)); }), liste);
    Binde<Thickness>(k, flaeche.get(), Border::BorderThicknessProperty(),
                     Rechnung<Thickness>([](Control& c) { return rundum(alsRand(c) ? ringDicke(c) : 0); }), Thema());
    // With states as rings a range shows as a ring in the range colour.
    Binde<Pinsel>(k, flaeche.get(), Border::BorderBrushProperty(), Rechnung<Pinsel>([](Control& c) -> Pinsel {
                      const auto& t = alsTag(c);
                      // Applies exactly where TagFlaeche leaves out the range fill. Today is not
                      // excluded, so in ring mode a filled today inside a range has both its own
                      // fill and the range border.
                      if (!alsRand(c) || !t.IsEnabled() || !t.IsHighlighted() || !t.HatDatum()) return nullptr;
                      return W::Farbe(c, F::KalenderBereichFlaeche());
                  }),
                  liste);

    // 3. The ring of today and of a selected day.
    auto ring = std::make_shared<Border>();
    ring->SetValue(FrameworkElement::MarginProperty(), rundum(2));
    Binde<Thickness>(k, ring.get(), Border::BorderThicknessProperty(),
                     Rechnung<Thickness>([](Control& c) { return rundum(ringDicke(c)); }), Thema());
    Binde<ui::CornerRadius>(k, ring.get(), Border::CornerRadiusProperty(),
                            Rechnung<ui::CornerRadius>([](Control& c) { return ecken(zellRadius(c)); }), Thema());
    Binde<Pinsel>(k, ring.get(), Border::BorderBrushProperty(),
                  Rechnung<Pinsel>([](Control& c) { return TagRing(alsTag(c)); }), liste);

    // 4. The day number; bold only while the rules say so, else the inherited weight.
    auto inhalt = ContentControl::Darsteller(&k);
    Binde<Pinsel>(k, inhalt.get(), Control::ForegroundProperty(),
                  Rechnung<Pinsel>([](Control& c) { return TagText(alsTag(c)); }), liste);
    // BindeBedingt takes its sources as separate arguments, so the tuple is unpacked first.
    // TagFett is the condition; the first lambda only supplies the weight to use while it holds.
    std::apply(
        [&](auto... quellen) {
            k.BindeBedingt<std::int32_t>(
                inhalt.get(), TextElement::FontWeightProperty(),
                [](Control& c) {
                    // A weight the text stack refuses (outside 1 to 1000) counts as absent.
                    std::int32_t gewicht = 700;
                    // Only explicitly bolded days use the theme's weight; days bold through
                    // selection or today get 700. With a theme value of 600 a bolded day gets 600
                    // and a selected one 700; with 1200 both get 700. The lookup must come before
                    // the range test, as it fills gewicht.
                    if (alsTag(c).IsBolded() && c.TryFindResource(M::KalenderFettGewicht(), gewicht) && gewicht >= 1 &&
                        gewicht <= 1000)
                        return gewicht;
                    return std::int32_t{700};
                },
                [](Control& c) { return TagFett(alsTag(c)); }, nullptr, quellen...);
        },
        liste);

    // 5. The strike line of a blocked day.
    auto strich = std::make_shared<Border>();
    strich->SetValue(FrameworkElement::HeightProperty(), 1.0);
    strich->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Stretch);
    strich->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
    // The line stops 10 short of each side, so in a cell 40 wide it is 20 long.
    strich->SetValue(FrameworkElement::MarginProperty(), Thickness{10, 0, 10, 0});
    // The line lies above the day number; without this it would take the pointer away from the
    // layers below it.
    strich->SetValue(Visual::IsHitTestVisibleProperty(), false);
    // The colour need not follow the blocked flag, since the line is visible only on blocked days.
    Binde<Pinsel>(k, strich.get(), Border::BackgroundProperty(),
                  Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, F::KalenderGesperrtText()); }), Thema());
    Binde<Visibility>(k, strich.get(), Visual::VisibilityProperty(), Rechnung<Visibility>([](Control& c) {
                          const bool zeigen =
                              alsTag(c).IsBlackedOut() && W::Flag(c, M::KalenderGesperrtDurchgestrichen(), true);
                          return zeigen ? Visibility::Visible : Visibility::Collapsed;
                      }),
                      gesperrt());

    // The hover layer is at the bottom, so an opaque surface of today, range or selection covers
    // its fill. The focus frame comes last and is hidden by no other layer.
    return stapel({ueber, flaeche, ring, inhalt, strich, Fokusrahmen(k)});
}

std::shared_ptr<FrameworkElement> FluentVorlagen::Monatszelle(VorlagenKontext& k) {
    const auto& liste = monatszelle();
    // One border does the work of the day cell's hover, surface and ring layers, which is enough
    // because these cells form no bands. Its rules must therefore settle selection against hover
    // themselves.
    auto flaeche = k.Teil("PART_Flaeche", std::make_shared<Border>());
    flaeche->SetValue(FrameworkElement::MarginProperty(), rundum(2));
    // Half the day cell's radius: the default of 20 gives 10.
    Binde<ui::CornerRadius>(k, flaeche.get(), Border::CornerRadiusProperty(),
                            Rechnung<ui::CornerRadius>([](Control& c) { return ecken(zellRadius(c) / 2); }), Thema());
    Binde<Thickness>(k, flaeche.get(), Border::BorderThicknessProperty(),
                     Rechnung<Thickness>([](Control& c) { return rundum(ringDicke(c)); }), Thema());
    Binde<Pinsel>(k, flaeche.get(), Border::BackgroundProperty(), Rechnung<Pinsel>([](Control& c) -> Pinsel {
                      const auto& m = static_cast<const CalendarButton&>(c);
                      if (!m.HatDatum() || !m.IsEnabled()) return nullptr;
                      // Selection comes before hover, so a cell with selected days keeps its fill
                      // under the pointer and while pressed.
                      if (m.HasSelectedDays()) return W::Farbe(c, F::KalenderAuswahlFlaeche());
                      if (alsRand(c)) return nullptr;
                      return zustandsfarbe(c);
                  }),
                  liste);
    Binde<Pinsel>(k, flaeche.get(), Border::BorderBrushProperty(), Rechnung<Pinsel>([](Control& c) -> Pinsel {
                      const auto& m = static_cast<const CalendarButton&>(c);
                      if (!m.HatDatum() || !m.IsEnabled()) return nullptr;
                      // In ring mode the border belongs to hover and press alone; a cell with
                      // selected days is then recognised by its fill, and without the pointer it
                      // has no ring.
                      if (alsRand(c)) return zustandsfarbe(c);
                      return m.HasSelectedDays() ? W::Farbe(c, F::KalenderAuswahlRand()) : nullptr;
                  }),
                  liste);
    auto inhalt = ContentControl::Darsteller(&k);
    Binde<Pinsel>(k, inhalt.get(), Control::ForegroundProperty(), Rechnung<Pinsel>([](Control& c) {
                      const auto& m = static_cast<const CalendarButton&>(c);
                      if (!m.IsEnabled()) return W::Farbe(c, F::KalenderGesperrtText());
                      // Selection is tested before the inactive flag, the reverse of the day cell:
                      // an inactive cell with selected days gets the selection text, which goes
                      // with the fill it also has.
                      if (m.HasSelectedDays()) return W::Farbe(c, F::KalenderAuswahlText());
                      if (m.IsInactive()) return W::Farbe(c, F::KalenderAndererMonatText());
                      return W::Farbe(c, F::KalenderTagText());
                  }),
                  liste);
    flaeche->SetzeChild(inhalt);
    return stapel({flaeche, Fokusrahmen(k)});
}

// The parts made by MonatBlock are registered in the same context, so PART_Titel, PART_Tage and
// the others are parts of the calendar itself.
std::shared_ptr<FrameworkElement> FluentVorlagen::Kalendervorlage(VorlagenKontext& k) {
    auto rahmen = std::make_shared<Border>();
    // These five bindings pass on the control's own properties instead of reading the theme, so
    // values from the style and values set on a single calendar both reach the frame.
    k.Binde(rahmen.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
    k.Binde(rahmen.get(), Border::BorderBrushProperty(), Control::BorderBrushProperty());
    k.Binde(rahmen.get(), Border::BorderThicknessProperty(), Control::BorderThicknessProperty());
    k.Binde(rahmen.get(), Border::CornerRadiusProperty(), Control::CornerRadiusProperty());
    k.Binde(rahmen.get(), Border::PaddingProperty(), Control::PaddingProperty());

    auto raster = k.Teil("PART_Raster", std::make_shared<UniformGrid>());
    // The grid starts with a single place, taken by PART_Monat.
    raster->SetValue(UniformGrid::ColumnsProperty(), 1);
    raster->SetValue(UniformGrid::RowsProperty(), 1);
    raster->FuegeHinzu(k.Teil("PART_Monat", MonatBlock(k, true)));

    auto heute = k.Teil("PART_Heute", textknopf());
    // The button spans the full width, so the whole row reacts to the pointer, while its text
    // stays at the left.
    heute->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Stretch);
    heute->SetValue(Control::HorizontalContentAlignmentProperty(), HorizontalAlignment::Left);

    // The local name hides the helper stapel() for the rest of this function.
    auto stapel = std::make_shared<StackPanel>();
    stapel->SetValue(StackPanel::OrientationProperty(), Orientation::Vertical);
    stapel->FuegeHinzu(raster);
    stapel->FuegeHinzu(heute);
    rahmen->SetzeChild(stapel);
    return rahmen;
}

// A further month has the same parts as the calendar's first block except PART_Monate, so code
// that works on both must allow for its absence.
std::shared_ptr<FrameworkElement> FluentVorlagen::Monatsvorlage(VorlagenKontext& k) { return MonatBlock(k, false); }

// ---- date field parts ---------------------------------------------------------------------------

std::shared_ptr<Border> FluentVorlagen::DatumKlappenflaeche(VorlagenKontext& k) {
    auto f = std::make_shared<Border>();
    f->SetValue(Border::BorderThicknessProperty(), rundum(1));
    Binde<ui::CornerRadius>(k, f.get(), Border::CornerRadiusProperty(),
                            Rechnung<ui::CornerRadius>([](Control& c) { return DatumRadius(c); }), Thema());
    // The shadowed look gives the drop-down a heavier bottom edge.
    Binde<Thickness>(k, f.get(), Border::BorderThicknessProperty(), Rechnung<Thickness>([](Control& c) {
                         // Only the bottom side varies: 2 with the shadowed look, which is also
                         // the default, and 1 without it.
                         return Thickness{1, 1, 1, W::Flag(c, M::DatumsklappeSchatten(), true) ? 2.0 : 1.0};
                     }),
                     Thema());
    Binde<Pinsel>(k, f.get(), Border::BackgroundProperty(),
                  Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, F::DatumsklappeFlaeche()); }), Thema());
    Binde<Pinsel>(k, f.get(), Border::BorderBrushProperty(),
                  Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, F::DatumsklappeRand()); }), Thema());
    return f;
}

// Gives a radius whose four corners are finite, not negative and no larger than W::Obergrenze,
// whatever the theme contains.
ui::CornerRadius FluentVorlagen::DatumRadius(const FrameworkElement& e) {
    const ui::CornerRadius vorgabe = ecken(8);
    const ui::CornerRadius r = W::Radius(e, M::DatumsklappeRadius(), vorgabe);
    // One unusable corner discards all four: {4, 4, -1, 4} becomes 8 at each corner. The test must
    // precede the capping, because std::min(x, limit) would pass a NaN through.
    for (const double x : {r.TopLeft, r.TopRight, r.BottomRight, r.BottomLeft})
        if (!std::isfinite(x) || x < 0) return vorgabe;
    auto kappe = [](double x) { return std::min(x, W::Obergrenze); };
    return ui::CornerRadius{kappe(r.TopLeft), kappe(r.TopRight), kappe(r.BottomRight), kappe(r.BottomLeft)};
}

// The padding of the text in a date field, with room on the right for the button and, while there
// is a validation error, another 22.
Thickness FluentVorlagen::DatumFeldAbstand(const FrameworkElement& e) {
    const Thickness roh = W::Dicke(e, M::FeldAbstand(), Thickness{10, 5, 6, 6});
    // An unusable side counts as none, not as the default: the other sides stay as the theme set them.
    auto seite = [](double x) { return std::isfinite(x) && x >= 0 ? std::min(x, W::Obergrenze) : 0.0; };
    const double knopf = W::Mass(e, M::DatumsfeldKnopfBreite(), 32);
    const double fehler = e.GetValue(Validation::HasErrorProperty()) ? 22 : 0;
    // The additions come after the cleaning, so the button's room remains even if the theme's
    // right side is unusable. The default {10, 5, 6, 6} with a button of 32 gives a right side of
    // 38, or 60 with an error; an unusable right side gives 32 or 54.
    return Thickness{seite(roh.Left), seite(roh.Top), seite(roh.Right) + knopf + fehler, seite(roh.Bottom)};
}

// Enters the calendar styles into a theme, each under the class it is made for. The first call
// builds them through stile(); later calls for other themes enter the same objects.
void FluentVorlagen::TrageKalenderStile(Theme& theme) {
    theme.SetzeStil(&Calendar::Klasse(), stile().Kalender);
    theme.SetzeStil(&Kalendermonat::Klasse(), stile().Monat);
    theme.SetzeStil(&CalendarDayButton::Klasse(), stile().Tag);
    theme.SetzeStil(&CalendarButton::Klasse(), stile().Monatszelle);
}

}  // namespace orvane::ui
