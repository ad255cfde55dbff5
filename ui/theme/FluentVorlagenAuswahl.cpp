// The selection looks: check box and radio button, chip, segment bar and segment, with their box,
// dot and segment rules.

#include <algorithm>

#include "ui/controls/Border.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/ItemsControl.h"
#include "ui/controls/SegmentedControl.h"
#include "ui/elemente/DockPanel.h"
#include "ui/elemente/Grid.h"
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
using Pinsel = std::shared_ptr<Brush>;

// True, false or undetermined; a control that is no toggle button counts as undetermined.
std::optional<bool> markiert(const Control& c) {
    // The pointer cast gives null for a control of another class, so the caller gets an empty
    // optional, not an exception. Every caller has to handle three outcomes, not two.
    const auto* t = dynamic_cast<const ToggleButton*>(&c);
    return t != nullptr ? t->IsChecked() : std::nullopt;
}

// Feeds width and height alike, for the box and for the grid that holds box and mark, so both stay
// square and equal in size.
double kaestchen(const Control& c) { return W::Mass(c, M::Kaestchen(), 20); }

// Chooses between two segment looks. When set, the bar paints one surface and unselected segments
// lie on it without a fill of their own; when not set, the bar paints none and each segment brings
// its own fill and separator.
bool schieber(const Control& c) { return W::Flag(c, M::SegmentSchieber()); }

bool ausgewaehlt(const Control& c) { return c.GetValue(Selector::IsSelectedProperty()); }

}  // namespace

// Fill and edge share one rule so that they cannot disagree about the state. A null result means
// no brush for that part.
Pinsel FluentVorlagen::KaestchenFarbe(const Control& c, bool fuellung) {
    const int s = Von(c);
    // An empty optional also differs from `false`, so undetermined takes the accent branch
    // together with checked. Writing `== true` here would give the undetermined box the unchecked
    // colours.
    if (markiert(c) != false) {
        // The accent fill stands alone: a checked or undetermined box has no edge brush in any
        // state.
        if (!fuellung) return nullptr;
        switch (s) {
            case 1: return W::Farbe(c, F::AkzentUeber());
            case 2: return W::Farbe(c, F::AkzentGedrueckt());
            case 3: return W::Farbe(c, F::AkzentAus());
            default: return W::Farbe(c, F::Akzent());
        }
    }
    // Only disabling changes the edge of an unchecked box; hover and press show in the fill alone.
    if (!fuellung) return W::Farbe(c, s == 3 ? F::RandStarkAus() : F::RandStark());
    switch (s) {
        case 1: return W::Farbe(c, F::AltUeber());
        case 2: return W::Farbe(c, F::AltGedrueckt());
        // A disabled, unchecked box has no fill, which leaves just its `RandStarkAus` edge.
        case 3: return nullptr;
        default: return W::Farbe(c, F::AltFlaeche());
    }
}

// With a base size of 12 the dot measures 14 under the pointer, 10 while pressed, and 12 both at
// rest and disabled.
double FluentVorlagen::Punkt(const Control& c) {
    const double d = W::Mass(c, M::Punkt(), 12);
    switch (Von(c)) {
        case 1: return d + 2;
        // The lower bound matters for a small themed dot: a size of 1 would otherwise become -1
        // and end up as a width, a height and, halved, a radius.
        case 2: return std::max(0.0, d - 2);
        default: return d;
    }
}

// Builds one tree for both looks. `rund` decides just the mark, dot or glyph; the box's shape
// comes from the control's own `CornerRadius`, so a round box depends on the radius the control
// carries.
std::shared_ptr<FrameworkElement> FluentVorlagen::Auswahl(VorlagenKontext& k, bool rund) {
    const auto& knopf = fluentlisten::Knopf();
    const auto& u = W::Pinseluebergang();
    const auto thema = fluentlisten::Thema();
    // Captures by reference, which holds because it is called only while this method runs. The
    // calculations handed to the bindings capture nothing from here.
    auto groesse = [&](FrameworkElement* e) {
        Binde<double>(k, e, FrameworkElement::WidthProperty(), Rechnung<double>(kaestchen), thema);
        Binde<double>(k, e, FrameworkElement::HeightProperty(), Rechnung<double>(kaestchen), thema);
    };

    auto box = k.Teil("PART_Kaestchen", std::make_shared<Border>());
    groesse(box.get());
    k.Binde(box.get(), Border::CornerRadiusProperty(), Control::CornerRadiusProperty());
    k.Binde(box.get(), Border::BorderThicknessProperty(), Control::BorderThicknessProperty());
    Binde<Pinsel>(k, box.get(), Border::BackgroundProperty(),
                  Rechnung<Pinsel>([](Control& c) { return KaestchenFarbe(c, true); }), knopf, u);
    Binde<Pinsel>(k, box.get(), Border::BorderBrushProperty(),
                  Rechnung<Pinsel>([](Control& c) { return KaestchenFarbe(c, false); }), knopf, u);

    // Shared by the dot and the glyph, so both marks change colour by the same rule. Hover and
    // press leave it alone, since the box fill beneath already shows them.
    auto aufAkzent = Rechnung<Pinsel>([](Control& c) {
        return W::Farbe(c, Von(c) == 3 ? F::TextAufAkzentAus() : F::TextAufAkzent());
    });
    std::shared_ptr<FrameworkElement> zeichen;
    if (rund) {
        auto punkt = std::make_shared<Border>();
        punkt->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Center);
        punkt->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
        Binde<double>(k, punkt.get(), FrameworkElement::WidthProperty(), Rechnung<double>(Punkt), knopf);
        Binde<double>(k, punkt.get(), FrameworkElement::HeightProperty(), Rechnung<double>(Punkt), knopf);
        Binde<CornerRadius>(k, punkt.get(), Border::CornerRadiusProperty(), Rechnung<CornerRadius>([](Control& c) {
                                // Half the current size, computed from the same `Punkt` as width
                                // and height, keeps the dot a circle in each state: size 14 gives
                                // radius 7, size 10 gives radius 5.
                                const double r = Punkt(c) / 2;
                                return CornerRadius{r, r, r, r};
                            }),
                            knopf);
        Binde<Pinsel>(k, punkt.get(), Border::BackgroundProperty(), aufAkzent, knopf);
        // Collapsed, not hidden, while unchecked.
        Binde<Visibility>(k, punkt.get(), Visual::VisibilityProperty(), Rechnung<Visibility>([](Control& c) {
                              // Undetermined fails this comparison as well, so the dot appears for
                              // a definite `true` only.
                              return markiert(c) == true ? Visibility::Visible : Visibility::Collapsed;
                          }),
                          knopf);
        zeichen = punkt;
    } else {
        auto glyphe = std::make_shared<FluentGlyphe>();
        Binde<GlyphenForm>(k, glyphe.get(), FluentGlyphe::FormProperty(), Rechnung<GlyphenForm>([](Control& c) {
                               const auto m = markiert(c);
                               // Emptiness has to be tested first, because the next line
                               // dereferences the optional. Undetermined gives the dash, `true`
                               // the tick, `false` no glyph.
                               if (!m) return GlyphenForm::Strich;
                               return *m ? GlyphenForm::Haken : GlyphenForm::Keine;
                           }),
                           knopf);
        Binde<Pinsel>(k, glyphe.get(), FluentGlyphe::FuellungProperty(), aufAkzent, knopf);
        zeichen = glyphe;
    }

    auto marke = std::make_shared<Grid>();
    marke->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
    groesse(marke.get());
    // Both children share the grid's single cell, and the box goes in first so that the mark is
    // drawn over its fill.
    marke->FuegeHinzu(box);
    marke->FuegeHinzu(zeichen);
    DockPanel::SetDock(marke.get(), Dock::Left);

    auto inhalt = ContentControl::Darsteller(&k);
    Binde<Pinsel>(k, inhalt.get(), Control::ForegroundProperty(), Rechnung<Pinsel>([](Control& c) -> Pinsel {
                      // Disabled is tested before the control's own `Foreground`, so a custom text
                      // colour still greys out. Without a custom colour the text falls back to
                      // `TextPrimaer`.
                      if (Von(c) == 3) return W::Farbe(c, F::TextAus());
                      if (auto p = c.GetValue(Control::ForegroundProperty())) return p;
                      return W::Farbe(c, F::TextPrimaer());
                  }),
                  knopf, u);

    auto dock = std::make_shared<DockPanel>();
    dock->FuegeHinzu(marke);
    dock->FuegeHinzu(inhalt);
    return MitFokusrahmen(k, dock);
}

std::shared_ptr<FrameworkElement> FluentVorlagen::Chipvorlage(VorlagenKontext& k) {
    const auto& chips = fluentlisten::Chips();
    auto rahmen = Chip::Baue(&k);
    Binde<Pinsel>(k, rahmen.get(), Border::BackgroundProperty(), Rechnung<Pinsel>([](Control& c) {
                      // Checked is tested before the interaction state, so a checked chip keeps
                      // one fill under the pointer, pressed or disabled.
                      if (Gewaehlt(c)) return W::Farbe(c, F::ChipFlaecheGewaehlt());
                      switch (Von(c)) {
                          case 1: return W::Farbe(c, F::FlaecheUeber());
                          case 2: return W::Farbe(c, F::FlaecheGedrueckt());
                          // Covers state 3 as well as 0: a disabled, unchecked chip keeps its
                          // resting fill and is told apart by its text.
                          default: return W::Farbe(c, F::ChipFlaeche());
                      }
                  }),
                  chips, W::Pinseluebergang());
    Binde<Pinsel>(k, rahmen.get(), Border::BorderBrushProperty(), Rechnung<Pinsel>([](Control& c) {
                      return W::Farbe(c, Gewaehlt(c) ? F::ChipRandGewaehlt() : F::ChipRand());
                  }),
                  chips);
    Binde<Pinsel>(k, rahmen.get(), Control::ForegroundProperty(), Rechnung<Pinsel>([](Control& c) {
                      // The order is the reverse of the fill's: disabled wins over checked. A
                      // disabled checked chip therefore shows the checked fill with `TextAus`
                      // text.
                      if (!c.GetValue(UIElement::IsEnabledProperty())) return W::Farbe(c, F::TextAus());
                      return W::Farbe(c, Gewaehlt(c) ? F::ChipTextGewaehlt() : F::ChipText());
                  }),
                  chips);
    return MitFokusrahmen(k, rahmen);
}

std::shared_ptr<FrameworkElement> FluentVorlagen::Segmentleiste(VorlagenKontext& k) {
    const auto thema = fluentlisten::Thema();
    auto rahmen = SegmentedControl::Baue(&k);
    Binde<Pinsel>(k, rahmen.get(), Border::BackgroundProperty(), Rechnung<Pinsel>([](Control& c) -> Pinsel {
                      // The counterpart of `SegmentFuellung`: exactly one of the two supplies
                      // `SegmentFlaeche`, the bar with the flag set, the segments without it.
                      return schieber(c) ? W::Farbe(c, F::SegmentFlaeche()) : nullptr;
                  }),
                  thema);
    Binde<Pinsel>(k, rahmen.get(), Border::BorderBrushProperty(),
                  Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, F::SegmentRand()); }), thema);
    Binde<Thickness>(k, rahmen.get(), Border::PaddingProperty(), Rechnung<Thickness>([](Control& c) {
                         // The gap of 2 keeps the selected segment's surface off the bar's edge.
                         // `SegmentEcken` allows for it, so change both together.
                         const double p = schieber(c) ? 2 : 0;
                         return Thickness{p, p, p, p};
                     }),
                     thema);
    return rahmen;
}

// The order of the tests is the priority: selected, pressed, then hover. A selected segment thus
// shows no reaction to pointer or press.
Pinsel FluentVorlagen::SegmentFuellung(const SegmentedControlItem& item) {
    if (ausgewaehlt(item)) return W::Farbe(item, F::SegmentFlaecheGewaehlt());
    if (item.GetValue(SegmentedControlItem::IsPressedProperty())) return W::Farbe(item, F::FlaecheGedrueckt());
    // Placed after the press test and before the hover test, so with the flag set a press still
    // paints a fill while hover does not.
    if (schieber(item)) return nullptr;
    if (item.GetValue(UIElement::IsPointerOverProperty()) && item.GetValue(UIElement::IsEnabledProperty()))
        return W::Farbe(item, F::FlaecheUeber());
    return W::Farbe(item, F::SegmentFlaeche());
}

CornerRadius FluentVorlagen::SegmentEcken(const SegmentedControlItem& item) {
    const auto* leiste = ItemsControl::ItemsControlFromItemContainer(&item);
    // Only the top left radius of the bar is read and stands for all four corners. A segment
    // outside an items control gets 0, which the lower bounds below turn into square corners.
    const double aussen = leiste != nullptr ? leiste->GetValue(Control::CornerRadiusProperty()).TopLeft : 0;
    if (schieber(item)) {
        // Inner corners are tighter than the bar's: a bar radius of 8 gives 5 here and 7 in the
        // joined look. The difference of 2 is the padding from `Segmentleiste`.
        const double r = std::max(0.0, aussen - 3);
        return CornerRadius{r, r, r, r};
    }
    const double r = std::max(0.0, aussen - 1);
    switch (item.GetValue(SegmentedControlItem::LageProperty())) {
        case SegmentLage::Allein: return CornerRadius{r, r, r, r};
        case SegmentLage::Erstes: return CornerRadius{r, 0, 0, r};
        case SegmentLage::Letztes: return CornerRadius{0, r, r, 0};
        // Segments between the first and the last stay square, so that neighbours join without
        // gaps.
        default: return CornerRadius{};
    }
}

std::shared_ptr<FrameworkElement> FluentVorlagen::Segment(VorlagenKontext& k) {
    const auto& segmente = fluentlisten::Segmente();
    auto rahmen = SegmentedControlItem::Baue(&k);
    auto* r = rahmen.get();
    // The cast is unchecked, so this template may be applied only to a `SegmentedControlItem`.
    auto alsSegment = [](Control& c) -> SegmentedControlItem& { return static_cast<SegmentedControlItem&>(c); };
    Binde<Pinsel>(k, r, Border::BackgroundProperty(),
                  Rechnung<Pinsel>([alsSegment](Control& c) { return SegmentFuellung(alsSegment(c)); }), segmente);
    Binde<CornerRadius>(k, r, Border::CornerRadiusProperty(),
                        Rechnung<CornerRadius>([alsSegment](Control& c) { return SegmentEcken(alsSegment(c)); }),
                        segmente);
    // The left edge of every later segment is the separator.
    Binde<Thickness>(k, r, Border::BorderThicknessProperty(), Rechnung<Thickness>([](Control& c) {
                         const auto lage = c.GetValue(SegmentedControlItem::LageProperty());
                         // Three joined segments get two lines, on the second and third; the first
                         // has none because the bar's own edge is already there.
                         if (schieber(c) || lage == SegmentLage::Allein || lage == SegmentLage::Erstes) return Thickness{};
                         return Thickness{1, 0, 0, 0};
                     }),
                     segmente);
    Binde<Pinsel>(k, r, Border::BorderBrushProperty(),
                  Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, F::SegmentTrenner()); }), fluentlisten::Thema());
    Binde<Pinsel>(k, r, Control::ForegroundProperty(), Rechnung<Pinsel>([](Control& c) {
                      // Disabled comes before selected, so a disabled selected segment keeps its
                      // selected fill but loses its selected text colour.
                      if (!c.GetValue(UIElement::IsEnabledProperty())) return W::Farbe(c, F::TextAus());
                      return W::Farbe(c, ausgewaehlt(c) ? F::SegmentTextGewaehlt() : F::SegmentText());
                  }),
                  segmente);
    return MitFokusrahmen(k, rahmen);
}

}  // namespace orvane::ui
