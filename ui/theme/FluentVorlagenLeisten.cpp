// The bar looks: the thin overlay scroll bar with its arrow buttons, the two splitter bars with
// their grips, and the range slider, which takes the input thumb for both its thumbs.

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/controls/Border.h"
#include "ui/controls/GridSplitter.h"
#include "ui/controls/RangeSlider.h"
#include "ui/controls/RepeatButton.h"
#include "ui/controls/ScrollBar.h"
#include "ui/controls/SplitContainer.h"
#include "ui/controls/Splitter.h"
#include "ui/controls/Thumb.h"
#include "ui/controls/Track.h"
#include "ui/elemente/DockPanel.h"
#include "ui/elemente/Grid.h"
#include "ui/elemente/Theme.h"
#include "ui/theme/FluentEingabe.h"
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

// What the bar's looks follow: the pointer, the orientation and whether the bar is enabled.
const auto& balken() {
    // The tuple is built on the first call and handed out by reference afterwards. Binde unpacks
    // it into single properties, and a change of any one of them runs the calculation again, so
    // whatever a calculation reads from the control has to be listed here or its result goes
    // stale.
    static const auto liste = std::make_tuple(UIElement::IsPointerOverProperty(), ScrollBar::OrientationProperty(),
                                              UIElement::IsEnabledProperty());
    return liste;
}

// The arrows follow the bar's pointer and enabled state.
const auto& pfeile() {
    static const auto liste = std::make_tuple(UIElement::IsPointerOverProperty(), UIElement::IsEnabledProperty());
    return liste;
}

// A splitter's fill follows its state; the grid splitter follows its drag itself, the splitter as
// a thumb.
const auto& teiler() {
    // One list serves both splitters because both get their tree from teilerbaum.
    static const auto liste = std::make_tuple(UIElement::IsEnabledProperty(), UIElement::IsPointerOverProperty(),
                                              Thumb::IsDraggingProperty(), GridSplitter::IsDraggingProperty());
    return liste;
}

// For arrow values that depend on the direction of the bar but not on the pointer, so that
// hovering does not evaluate them again.
const auto& ausrichtung() {
    static const auto liste = std::make_tuple(ScrollBar::OrientationProperty());
    return liste;
}

// NaN as a width or height leaves that side unset, so layout decides the length along the bar. It
// compares unequal even to itself, so test for it with std::isnan, not with ==.
constexpr double Frei = std::numeric_limits<double>::quiet_NaN();

// The cast is unchecked: call this only from calculations whose control is the ScrollBar being
// templated.
bool senkrecht(const Control& c) {
    return static_cast<const ScrollBar&>(c).Orientation() == Orientation::Vertical;
}

// The size across the bar. Arrows, glyphs, corner radius and track margin are all derived from it,
// so they stay in step when the theme changes the measure.
double dicke(const Control& c) { return W::Mass(c, M::Leistendicke(), 12); }

// The pointer is over the enabled bar.
bool aufgedeckt(const Control& c) { return FluentVorlagen::Von(c) == 1; }

// A grip is at most 4 across.
double griffBreite(const Control& c) { return std::min(W::Mass(c, M::TeilerBreite(), 4), 4.0); }
// Unlike the width this has no upper limit. Zero is a valid value and means that no grip is shown,
// see the visibility binding in griff.
double griffLaenge(const Control& c) { return W::Mass(c, M::TeilerGriffLaenge(), 0); }

// The grip, sized by `mass` (the control, the width flag) again after any change in `liste`.
template <class Liste>
std::shared_ptr<Border> griff(VorlagenKontext& k, double (*mass)(const Control&, bool), const Liste& liste) {
    auto g = std::make_shared<Border>();
    // Width and height come from the same function and differ only in the flag, so the choice of
    // which side is the long one stays in one place.
    Binde<double>(k, g.get(), FrameworkElement::WidthProperty(),
                  Rechnung<double>([mass](Control& c) { return mass(c, true); }), liste);
    Binde<double>(k, g.get(), FrameworkElement::HeightProperty(),
                  Rechnung<double>([mass](Control& c) { return mass(c, false); }), liste);
    g->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Center);
    g->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
    // The grip lies on top of the fill, so without this it would take pointer hits itself instead
    // of leaving them to the splitter.
    g->SetValue(Visual::IsHitTestVisibleProperty(), false);
    Binde<Pinsel>(k, g.get(), Border::BackgroundProperty(),
                  Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, F::TeilerGriff()); }), Thema());
    // The length is a theme measure and nothing else, so the theme alone is enough to trigger
    // this. A length of 0 collapses the grip.
    Binde<Visibility>(k, g.get(), Visual::VisibilityProperty(), Rechnung<Visibility>([](Control& c) {
                          return griffLaenge(c) > 0 ? Visibility::Visible : Visibility::Collapsed;
                      }),
                      Thema());
    return g;
}

// The splitter tree: fill, grip, focus frame.
std::shared_ptr<FrameworkElement> teilerbaum(VorlagenKontext& k, bool ziehzustand, std::shared_ptr<Border> g) {
    auto flaeche = k.Teil("PART_Flaeche", std::make_shared<Border>());
    // The order of the tests is the precedence: disabled beats everything, and dragging beats
    // hovering, since the pointer is usually still over the splitter during a drag.
    Binde<Pinsel>(k, flaeche.get(), Border::BackgroundProperty(), Rechnung<Pinsel>([ziehzustand](Control& c) {
                      if (!c.IsEnabled()) return W::Farbe(c, F::TeilerFlaeche());
                      // The flag is tested first, so the GridSplitter property is read only for
                      // the control that has it; the Splitter passes false and goes straight on to
                      // the hover test.
                      if (ziehzustand && c.GetValue(GridSplitter::IsDraggingProperty()))
                          return W::Farbe(c, F::TeilerGedrueckt());
                      if (c.IsPointerOver()) return W::Farbe(c, F::TeilerUeber());
                      return W::Farbe(c, F::TeilerFlaeche());
                  }),
                  teiler());
    // The children share one cell and are stacked in the order they are added: fill at the bottom,
    // grip above it, focus frame on top.
    auto wurzel = std::make_shared<Grid>();
    wurzel->FuegeHinzu(flaeche);
    wurzel->FuegeHinzu(g);
    wurzel->FuegeHinzu(FluentVorlagen::Fokusrahmen(k));
    return wurzel;
}

// One finished style for each control type dressed here, shared by all themes that register it.
struct Stile {
    std::shared_ptr<Style> Leiste, Rastertrenner, Teilcontainer, Trenner, Bereichsregler;
};

// Sealing comes last, after all setters are in place, because the style is shared from then on. It
// returns its argument so that sealing and storing fit in one statement.
std::shared_ptr<Style> versiegelt(std::shared_ptr<Style> s) {
    s->Versiegle();
    return s;
}

// Built once, on first use; initialisation of a local static is thread-safe in C++. The styles can
// be shared between themes because colours and measures are entered as keys, not as finished
// values.
const Stile& stile() {
    static const Stile s = [] {
        using Z = FluentVorlagen::Zeile;
        Stile st;
        auto leiste = std::make_shared<Style>(&ScrollBar::Klasse());
        leiste->Setze(Control::TemplateProperty(), FluentVorlagen::Vorlage(Z::Bildlaufleiste))
            .Setze(Control::ForegroundProperty(), F::LeisteGriff())
            .Setze(Control::CornerRadiusProperty(), M::GriffRadius());
        st.Leiste = versiegelt(leiste);

        auto raster = std::make_shared<Style>(&GridSplitter::Klasse());
        raster->Setze(Control::TemplateProperty(), FluentVorlagen::Vorlage(Z::Rastertrenner));
        st.Rastertrenner = versiegelt(raster);

        auto container = std::make_shared<Style>(&SplitContainer::Klasse());
        // Only the width is set, no template. It uses the same measure as the Splitter style
        // below, so both reserve equal room.
        container->Setze(SplitContainer::SplitterWidthProperty(), M::TeilerBreite());
        st.Teilcontainer = versiegelt(container);

        auto trenner = std::make_shared<Style>(&Splitter::Klasse());
        trenner->Setze(Control::TemplateProperty(), FluentVorlagen::Vorlage(Z::Trenner))
            .Setze(Splitter::SplitterWidthProperty(), M::TeilerBreite());
        st.Trenner = versiegelt(trenner);

        auto regler = std::make_shared<Style>(&RangeSlider::Klasse());
        regler->Setze(Control::TemplateProperty(), FluentVorlagen::Vorlage(Z::Bereichsregler))
            .Setze(Control::BackgroundProperty(), F::BereichsreglerBahn())
            .Setze(Control::ForegroundProperty(), F::BereichsreglerSpur());
        st.Bereichsregler = versiegelt(regler);
        return st;
    }();
    return s;
}

}  // namespace

// Builds a border holding a dock panel with the two arrows and the track. The border gives the
// thickness and the hover surface, the arrows take the ends and the track gets what remains
// between them.
std::shared_ptr<FrameworkElement> FluentVorlagen::Leiste(VorlagenKontext& k) {
    auto bahn = ScrollBar::Bahn(&k);
    // The margin on both long sides makes the grip thinner than the bar and centres it. With a bar
    // of 12, a grip of 8 under the pointer leaves 2 on each side, and a grip of 6 at rest leaves
    // 3.
    Binde<Thickness>(k, bahn.get(), FrameworkElement::MarginProperty(), Rechnung<Thickness>([](Control& c) {
                         const double g = c.IsPointerOver() ? W::Mass(c, M::GriffdickeUeber(), 8)
                                                            : W::Mass(c, M::Griffdicke(), 6);
                         // A theme may make the grip thicker than the bar; the lower limit of 0
                         // then prevents a negative margin.
                         const double m = std::max(0.0, (dicke(c) - g) / 2);
                         return senkrecht(c) ? Thickness{m, 0, m, 0} : Thickness{0, m, 0, m};
                     }),
                     balken());
    Binde<Visibility>(k, bahn.get(), Visual::VisibilityProperty(), Rechnung<Visibility>([](Control& c) {
                          return c.IsEnabled() ? Visibility::Visible : Visibility::Hidden;
                      }),
                      balken());

    auto dock = std::make_shared<DockPanel>();
    for (const bool vor : {false, true}) {
        auto knopf = k.Teil(vor ? "PART_ZeileVor" : "PART_ZeileZurueck", Pfeil(k, vor));
        // The backward arrow goes to the top or left, the forward one to the bottom or right, and
        // both move when the orientation changes.
        Binde<Dock>(k, knopf.get(), DockPanel::DockProperty(), Rechnung<Dock>([vor](Control& c) {
                        if (senkrecht(c)) return vor ? Dock::Bottom : Dock::Top;
                        return vor ? Dock::Right : Dock::Left;
                    }),
                    balken());
        dock->FuegeHinzu(knopf);
    }
    // The track must be added after the arrows: docking hands out room in child order, and the
    // last child fills the rest.
    dock->FuegeHinzu(bahn);

    auto wurzel = std::make_shared<Border>();
    // At rest there is no brush, so whatever lies under the bar shows through. The brush
    // transition is passed here so that the surface fades instead of switching.
    Binde<Pinsel>(k, wurzel.get(), Border::BackgroundProperty(), Rechnung<Pinsel>([](Control& c) -> Pinsel {
                      return aufgedeckt(c) ? W::Farbe(c, F::LeisteFlaeche()) : nullptr;
                  }),
                  balken(), W::Pinseluebergang());
    Binde<ui::CornerRadius>(k, wurzel.get(), Border::CornerRadiusProperty(), Rechnung<ui::CornerRadius>([](Control& c) {
                                // Half the thickness makes the ends fully round, for example 6 for
                                // a bar of 12.
                                const double r = dicke(c) / 2;
                                return ui::CornerRadius{r, r, r, r};
                            }),
                            Thema());
    // Only the side across the bar is fixed: a vertical bar of 12 gets width 12 and a free height,
    // a horizontal one the reverse.
    Binde<double>(k, wurzel.get(), FrameworkElement::WidthProperty(),
                  Rechnung<double>([](Control& c) { return senkrecht(c) ? dicke(c) : Frei; }), balken());
    Binde<double>(k, wurzel.get(), FrameworkElement::HeightProperty(),
                  Rechnung<double>([](Control& c) { return senkrecht(c) ? Frei : dicke(c); }), balken());
    wurzel->SetzeChild(dock);
    return wurzel;
}

// The calculations here receive the scroll bar whose template is being built, not the button,
// which is why senkrecht and dicke may be used on it.
std::shared_ptr<RepeatButton> FluentVorlagen::Pfeil(VorlagenKontext& k, bool vor) {
    auto knopf = ScrollBar::Schaltflaeche();
    knopf->SetValue(Control::TemplateProperty(), Vorlage(Zeile::Rahmen));

    auto glyphe = std::make_shared<FluentGlyphe>();
    // Both sides use the thickness of the bar, so the glyph is square in either orientation.
    for (const auto* seite : {FrameworkElement::WidthProperty(), FrameworkElement::HeightProperty()})
        Binde<double>(k, glyphe.get(), seite, Rechnung<double>(&dicke), Thema());
    Binde<GlyphenForm>(k, glyphe.get(), FluentGlyphe::FormProperty(), Rechnung<GlyphenForm>([vor](Control& c) {
                           if (senkrecht(c)) return vor ? GlyphenForm::PfeilUnten : GlyphenForm::PfeilOben;
                           return vor ? GlyphenForm::PfeilRechts : GlyphenForm::PfeilLinks;
                       }),
                       ausrichtung());
    Binde<Pinsel>(k, glyphe.get(), FluentGlyphe::FuellungProperty(),
                  Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, F::TextSekundaer()); }), Thema());
    knopf->SetzeContent(Inhalt(std::shared_ptr<UIElement>(glyphe)));

    // Hidden, not collapsed: the arrows keep their room, so the thumb does not jump.
    Binde<Visibility>(k, knopf.get(), Visual::VisibilityProperty(), Rechnung<Visibility>([](Control& c) {
                          return aufgedeckt(c) ? Visibility::Visible : Visibility::Hidden;
                      }),
                      pfeile());
    // The reverse of the root border: here the side along the bar is fixed and the side across it
    // is free, so each arrow takes up a square at its end.
    Binde<double>(k, knopf.get(), FrameworkElement::WidthProperty(),
                  Rechnung<double>([](Control& c) { return senkrecht(c) ? Frei : dicke(c); }), ausrichtung());
    Binde<double>(k, knopf.get(), FrameworkElement::HeightProperty(),
                  Rechnung<double>([](Control& c) { return senkrecht(c) ? dicke(c) : Frei; }), ausrichtung());
    return knopf;
}

// The two flags are compared, not combined with and. A column splitter gets the thickness as its
// width and the length as its height; for a row splitter both flags are false when the height is
// asked for, so the height gets the thickness and the width the length.
double FluentVorlagen::Griff(const GridSplitter& teiler, bool breite) {
    return breite == teiler.GetValue(GridSplitter::IstSpaltenTeilerProperty()) ? griffBreite(teiler) : griffLaenge(teiler);
}

// The same rule as in Griff, with the side-by-side arrangement in place of the column flag.
double FluentVorlagen::SplitterGriff(const Splitter& teiler, bool breite) {
    return breite == teiler.Nebeneinander() ? griffBreite(teiler) : griffLaenge(teiler);
}

std::shared_ptr<FrameworkElement> FluentVorlagen::Rastertrenner(VorlagenKontext& k) {
    // griff takes a plain function pointer, so this lambda must not capture anything. The sizes
    // swap when the splitter changes between column and row, hence that property in the list.
    auto g = griff(
        k, [](const Control& c, bool breite) { return Griff(static_cast<const GridSplitter&>(c), breite); },
        std::make_tuple(GridSplitter::IstSpaltenTeilerProperty()));
    Binde<ui::CornerRadius>(k, g.get(), Border::CornerRadiusProperty(), Rechnung<ui::CornerRadius>([](Control& c) {
                                // Half of the grip's thickness, which is limited to 4, so the
                                // radius is never more than 2.
                                const double r = griffBreite(c) / 2;
                                return ui::CornerRadius{r, r, r, r};
                            }),
                            Thema());
    return teilerbaum(k, true, g);
}

std::shared_ptr<FrameworkElement> FluentVorlagen::Trenner(VorlagenKontext& k) {
    // The dock side is the trigger here, so the grip turns when the splitter is docked to another
    // edge.
    auto g = griff(
        k, [](const Control& c, bool breite) { return SplitterGriff(static_cast<const Splitter&>(c), breite); },
        std::make_tuple(DockPanel::DockProperty()));
    return teilerbaum(k, false, g);
}

std::shared_ptr<FrameworkElement> FluentVorlagen::Bereichsregler(VorlagenKontext& k) {
    // The slider takes the focus and the arrow keys itself, not its thumbs.
    return MitFokusrahmen(k, RangeSlider::Baue(&k, FluentEingabe::Griffvorlage()));
}

// The reference points into the static set of styles and stays valid until the program ends.
const std::shared_ptr<Style>& FluentVorlagen::Leistenstil() { return stile().Leiste; }

// Registers the shared styles under their control classes. Calling it for several themes gives
// them the same style objects.
void FluentVorlagen::TrageTeilerStile(Theme& theme) {
    theme.SetzeStil(&GridSplitter::Klasse(), stile().Rastertrenner);
    theme.SetzeStil(&SplitContainer::Klasse(), stile().Teilcontainer);
    theme.SetzeStil(&Splitter::Klasse(), stile().Trenner);
}

void FluentVorlagen::TrageBereichsreglerStile(Theme& theme) {
    theme.SetzeStil(&RangeSlider::Klasse(), stile().Bereichsregler);
}

}  // namespace orvane::ui
