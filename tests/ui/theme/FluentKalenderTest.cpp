// The Fluent calendar looks: the day-cell colour rules under each calendar flag, the day cell's
// template layers in a shown window, the month block's header layout, and the date field parts
// (drop-down corners and text padding).
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/ui/controls/Kalenderhilfen.h"
#include "tests/ui/theme/Eingabebuehne.h"
#include "tests/ui/theme/Proben.h"
#include "tests/ui/theme/Themehilfen.h"
#include "tests/ui/theme/Zustaende.h"
#include "ui/controls/Border.h"
#include "ui/controls/Calendar.h"
#include "ui/controls/CalendarDayButton.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/Kalenderformat.h"
#include "ui/controls/TextElement.h"
#include "ui/controls/Validation.h"
#include "ui/elemente/Grid.h"
#include "ui/elemente/ResourceDictionary.h"
#include "ui/theme/FluentVorlagen.h"
#include "ui/theme/Gestalt.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"

namespace orvane::ui {
namespace {

using F = ThemeFarben;
using M = ThemeMasse;
using V = FluentVorlagen;
using test::Eingabebuehne;
using Pinsel = std::shared_ptr<Brush>;

// The calendar's colour keys, each with a brush of its own, so that a rule's choice can be told
// apart even where the real palettes give two keys the same colour.
const std::map<const Pinselschluessel*, std::string>& farbschluessel() {
    // Keyed by address, which works because each accessor returns a reference to one lasting key
    // object. The map's order therefore depends on where the keys lie in memory, and nothing here
    // may rely on it.
    static const std::map<const Pinselschluessel*, std::string> k{
        {&F::KalenderHeuteFlaeche(), "HeuteFlaeche"},     {&F::KalenderHeuteText(), "HeuteText"},
        {&F::KalenderHeuteRand(), "HeuteRand"},           {&F::KalenderBereichFlaeche(), "BereichFlaeche"},
        {&F::KalenderAuswahlFlaeche(), "AuswahlFlaeche"}, {&F::KalenderAuswahlText(), "AuswahlText"},
        {&F::KalenderAuswahlRand(), "AuswahlRand"},       {&F::KalenderGesperrtText(), "GesperrtText"},
        {&F::KalenderAndererMonatText(), "AndererMonatText"}, {&F::KalenderTagText(), "TagText"},
    };
    return k;
}

// Turns a rule's answer into a readable name: the rule returns a brush, and the brush's address
// leads back to the key it was stored under.
struct Bunt {
    std::vector<std::pair<const Pinselschluessel*, Pinsel>> Pinsel_;
    std::map<const Brush*, std::string> Namen;
    Bunt() {
        std::uint32_t farbe = 0xFF102030;
        for (const auto& [schluessel, name] : farbschluessel()) {
            // Each key gets the next colour, starting with 0xFF112131. Ten steps of 1 per channel
            // don't overflow a byte, so the colours stay distinct.
            auto p = Gestalt::Pinsel(farbe += 0x00010101);
            // This list keeps the brushes alive; `Namen` holds bare pointers to them and is valid
            // as long as the list is.
            Pinsel_.emplace_back(schluessel, p);
            Namen[p.get()] = name;
        }
    }
    void Fuelle(ResourceDictionary& r) const {
        for (const auto& [schluessel, p] : Pinsel_) r.Setze(*schluessel, p);
    }
    std::string Name(const Pinsel& p) const {
        // No brush and an unknown brush are told apart: "keiner" means that the rule paints
        // nothing, "fremd" that it took a brush from outside this palette.
        if (!p) return "keiner";
        auto it = Namen.find(p.get());
        return it == Namen.end() ? "fremd" : it->second;
    }
};

struct Flaggen {
    // The order matters, because the cases fill the flags by position: {{}, {}, {}, true} sets
    // AuswahlFett. An empty flag is not written to the resources at all, which is a different case
    // from false.
    std::optional<bool> Gefuellt = std::nullopt, AlsRand = std::nullopt, Band = std::nullopt,
                        AuswahlFett = std::nullopt, HeuteFett = std::nullopt;
};

// Builds a cell without window or measure. The rules under test are static functions that take the
// cell, so no template is needed to read their answers.
std::shared_ptr<CalendarDayButton> tag(const Bunt& bunt, bool hatDatum, const CalendarDayButton::Merkmale& m,
                                       const Flaggen& f) {
    auto t = std::make_shared<CalendarDayButton>();
    t->SetValue(FrameworkElement::ThemeProperty(), test::NurStile());
    auto r = std::make_shared<ResourceDictionary>();
    bunt.Fuelle(*r);
    const std::pair<const Flagschluessel*, std::optional<bool>> flaggen[] = {
        {&M::KalenderHeuteGefuellt(), f.Gefuellt},     {&M::KalenderZustandAlsRand(), f.AlsRand},
        {&M::KalenderBereichAlsBand(), f.Band},        {&M::KalenderAuswahlFett(), f.AuswahlFett},
        {&M::KalenderHeuteFett(), f.HeuteFett}};
    // Skipping the empty flags leaves their keys unset, so that the rule's own default is what
    // gets tested.
    for (const auto& [k, wert] : flaggen)
        if (wert) r->Setze(*k, *wert);
    t->SetzeResources(r);
    t->Setze(hatDatum, Datum::Aus(2025, 1, 5), nullptr, 0, m);
    return t;
}

TEST(FluentKalenderTest, TageszellenRegeln) {
    using Mk = CalendarDayButton::Merkmale;
    // Merkmale: today, selected, inactive, blacked out, highlighted, bolded.
    struct Fall {
        const char* Name;
        Mk Tag;
        Flaggen Flag;
        // Names from the palette above, or "keiner" where the rule has to return no brush.
        const char *Flaeche, *Text, *Ring;
        bool Fett = false, Band = false, HatDatum = true, Aus = false;
    };
    // Row by row these fix which rule wins. With the fill flag unset, today counts as filled and
    // beats the selection; with it off, a selected today takes the selection's colours. A blocked
    // day's text beats the other month's, which beats today's and the selection's. Bold selection
    // doesn't reach into the other month. A highlighted day takes the range fill unless states are
    // drawn as rings, and today leaves the band. Without a date the fill, ring, bold and band go,
    // but the text colour still follows the flags.
    const Fall faelle[] = {
        {"heute gewählt, gefüllt fehlt", {true, true}, {}, "HeuteFlaeche", "HeuteText", "HeuteRand"},
        {"heute gewählt, nicht gefüllt", {true, true}, {false}, "AuswahlFlaeche", "AuswahlText", "AuswahlRand"},
        {"heute ungewählt, nicht gefüllt", {true}, {false}, "keiner", "HeuteText", "HeuteRand"},
        {"heute ungewählt, gefüllt, heute fett", {true}, {true, {}, {}, {}, true}, "HeuteFlaeche", "HeuteText", "keiner",
         true},
        {"heute im anderen Monat, nicht gefüllt", {true, false, true}, {false}, "keiner", "AndererMonatText",
         "HeuteRand"},
        {"gesperrt im anderen Monat", {false, false, true, true}, {}, "keiner", "GesperrtText", "keiner"},
        {"gewählt im anderen Monat, Auswahl fett", {false, true, true}, {{}, {}, {}, true}, "AuswahlFlaeche",
         "AndererMonatText", "AuswahlRand"},
        {"gewählt, Auswahl fett", {false, true}, {{}, {}, {}, true}, "AuswahlFlaeche", "AuswahlText", "AuswahlRand", true},
        {"im Bereich als Band", {false, true, false, false, true}, {{}, false, true}, "BereichFlaeche", "AuswahlText",
         "AuswahlRand", false, true},
        {"im Bereich, Zustände als Ring", {false, true, false, false, true}, {{}, true, true}, "AuswahlFlaeche",
         "AuswahlText", "AuswahlRand", false, true},
        {"heute im Bereich, gefüllt", {true, false, false, false, true}, {{}, {}, true}, "HeuteFlaeche", "HeuteText",
         "keiner"},
        {"fett markiert", {false, false, false, false, false, true}, {}, "keiner", "TagText", "keiner", true},
        {"ohne Datum", {true, true, false, false, true, true}, {{}, {}, true}, "keiner", "HeuteText", "keiner", false,
         false, false},
        {"abgeschaltet im Bereich", {false, false, false, false, true}, {{}, {}, true}, "keiner", "TagText", "keiner",
         false, false, true, true},
    };
    // One palette serves all cases, and `tag` only reads it, so the brush addresses stay the same
    // from case to case.
    const Bunt bunt;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        auto t = tag(bunt, f.HatDatum, f.Tag, f.Flag);
        // Disabled after the flags are set. The highlighted cell then loses its range fill but
        // still counts as part of the band.
        if (f.Aus) t->SetValue(UIElement::IsEnabledProperty(), false);
        EXPECT_EQ(bunt.Name(V::TagFlaeche(*t)), f.Flaeche);
        EXPECT_EQ(bunt.Name(V::TagText(*t)), f.Text);
        EXPECT_EQ(bunt.Name(V::TagRing(*t)), f.Ring);
        EXPECT_EQ(V::TagFett(*t), f.Fett);
        EXPECT_EQ(V::BandZelle(*t), f.Band);
    }
    // Band membership is asked of an arbitrary element, so a plain border has to be answered with
    // false instead of failing.
    EXPECT_FALSE(V::BandZelle(Border{})) << "only day cells form a band";
}

// One day cell in a window under the theme, with its flags set the way the calendar sets them.
struct Tagbuehne {
    std::shared_ptr<CalendarDayButton> Tag = std::make_shared<CalendarDayButton>();
    std::unique_ptr<Eingabebuehne> B;
    // The theme goes on the root grid and not on the cell, so the cell has to get it by
    // inheritance, as it would inside a calendar.
    explicit Tagbuehne(std::shared_ptr<Theme> theme, const CalendarDayButton::Merkmale& m) {
        const char16_t text[] = u"5";
        Tag->Setze(true, Datum::Aus(2025, 1, 5), text, 1, m);
        auto wurzel = std::make_shared<Grid>();
        wurzel->SetValue(FrameworkElement::ThemeProperty(), std::move(theme));
        wurzel->FuegeHinzu(Tag);
        B = std::make_unique<Eingabebuehne>(wurzel, false, 80, 80);
        B->Ruhe();
    }
    Border& Flaeche() { return *Tag->GetTemplateChild<Border>("PART_Flaeche", true); }
    FrameworkElement& Inhalt() { return *Tag->GetTemplateChild<FrameworkElement>("PART_Inhalt", true); }
    // The layers of the cell's root grid, bottom to top.
    Border& Schicht(int i) {
        auto* g = dynamic_cast<Grid*>(Tag->Vorlagenwurzel());
        EXPECT_NE(g, nullptr);
        // A layer that isn't a Border makes the reference cast throw, so a changed layer order
        // shows up at once. The tests use layer 0 for the hover surface and layer 4 for the strike
        // line.
        return dynamic_cast<Border&>(*g->Children().Item(i));
    }
};

TEST(FluentKalenderTest, TageszelleGewichtUndSperrstrich) {
    using Mk = CalendarDayButton::Merkmale;
    // The sixth flag is the bolded one; the rest are off, so the weight can't come from today or
    // the selection.
    const Mk fett{false, false, false, false, false, true};
    {
        SCOPED_TRACE("fett ohne Theme.KalenderFettGewicht");
        Tagbuehne b(test::NurStile(), fett);
        EXPECT_EQ(b.Inhalt().GetValue(TextElement::FontWeightProperty()), 700);
    }
    {
        SCOPED_TRACE("fett mit Gewicht 550");
        Tagbuehne b(test::Mit([](ResourceDictionary& r) { r.Setze(M::KalenderFettGewicht(), std::int32_t{550}); }), fett);
        EXPECT_EQ(b.Inhalt().GetValue(TextElement::FontWeightProperty()), 550);
        // Not bolded any more: the local weight goes, the inherited one applies again.
        b.Tag->Setze(true, Datum::Aus(2025, 1, 5), nullptr, 0, Mk{});
        // Just the target for the read. What counts is the false result: no local weight is left,
        // which is more than finding a local value that happens to equal the inherited one.
        std::int32_t gewicht = 0;
        EXPECT_FALSE(b.Inhalt().TryReadLocalValue(TextElement::FontWeightProperty(), gewicht));
    }
    // The two values lie just outside the range 1 to 1000. They fall back to 700, as if the key
    // were not set, and they do so silently: the message collector is created before the stage, so
    // that it is there while the template is built.
    for (const std::int32_t unbrauchbar : {0, 1001}) {
        SCOPED_TRACE("fett mit unbrauchbarem Gewicht " + std::to_string(unbrauchbar));
        test::Meldungen meldungen;
        Tagbuehne b(test::Mit([unbrauchbar](ResourceDictionary& r) { r.Setze(M::KalenderFettGewicht(), unbrauchbar); }),
                    fett);
        EXPECT_EQ(b.Inhalt().GetValue(TextElement::FontWeightProperty()), 700);
        EXPECT_TRUE(meldungen.Texte.empty());
    }
    {
        SCOPED_TRACE("gewählt und Auswahl fett: 700 trotz Gewicht");
        // The weight key applies to bolded days. A day that is bold because it is selected gets
        // 700, even with 550 in the theme.
        Tagbuehne b(test::Mit([](ResourceDictionary& r) {
                        r.Setze(M::KalenderFettGewicht(), std::int32_t{550});
                        r.Setze(M::KalenderAuswahlFett(), true);
                    }),
                    Mk{false, true});
        EXPECT_EQ(b.Inhalt().GetValue(TextElement::FontWeightProperty()), 700);
    }

    // Inactive and blacked out together, so the strike line is also shown to hold for a blocked
    // day of the other month.
    const Mk gesperrt{false, false, true, true};
    // An unset key counts as true: the line shows without it and collapses only when the theme
    // says false. Both cases go through the same checks, so the line's height and its hit test
    // setting hold whether it shows or not.
    for (const std::optional<bool> strich : {std::optional<bool>{}, std::optional<bool>{false}}) {
        SCOPED_TRACE(strich ? "Durchstreichen aus" : "Durchstreichen fehlt");
        auto theme = strich ? test::Mit([](ResourceDictionary& r) { r.Setze(M::KalenderGesperrtDurchgestrichen(), false); })
                            : test::NurStile();
        Tagbuehne b(theme, gesperrt);
        auto& linie = b.Schicht(4);
        EXPECT_EQ(linie.Visibility(), strich ? Visibility::Collapsed : Visibility::Visible);
        EXPECT_EQ(linie.Height(), 1);
        EXPECT_FALSE(linie.IsHitTestVisible());
        // A blocked day under the pointer shows no hover fill.
        b.B->Zeige(*b.Tag);
        // The hover surface has no brush at all here, rather than a transparent one.
        EXPECT_EQ(b.Schicht(0).GetValue(Border::BackgroundProperty()), nullptr);
    }
    {
        SCOPED_TRACE("ein freier Tag unter dem Zeiger");
        // The counterpart to the blocked day: with no flags set the line is collapsed and the
        // pointer does bring the hover colour, so the empty surface above isn't just a hover that
        // failed to arrive.
        Tagbuehne b(Fluent::Hell(), Mk{});
        EXPECT_EQ(b.Schicht(4).Visibility(), Visibility::Collapsed);
        b.B->Zeige(*b.Tag);
        EXPECT_EQ(test::Farbton(b.Schicht(0).GetValue(Border::BackgroundProperty())),
                  test::farbe(*Fluent::Hell(), F::KalenderTagUeber()));
    }
}

TEST(FluentKalenderTest, BereichAlsBandUndAlsRing) {
    using Mk = CalendarDayButton::Merkmale;
    // Only the highlighted flag is set, so the fill can come from the range alone.
    const Mk bereich{false, false, false, false, true};
    {
        SCOPED_TRACE("Band");
        Tagbuehne b(test::Mit([](ResourceDictionary& r) { r.Setze(M::KalenderBereichAlsBand(), true); }), bereich);
        // The side margins go to 0 so that the surfaces of neighbouring days touch and form one
        // strip; 2 above and below keep the weeks apart. Rounded corners would leave notches
        // between the days, so the radius is 0 as well.
        EXPECT_EQ(b.Flaeche().Margin(), (Thickness{0, 2, 0, 2}));
        EXPECT_EQ(b.Flaeche().GetValue(Border::CornerRadiusProperty()), (CornerRadius{}));
        EXPECT_EQ(test::Farbton(b.Flaeche().GetValue(Border::BackgroundProperty())),
                  test::farbe(*Fluent::Hell(), F::KalenderBereichFlaeche()));
    }
    {
        SCOPED_TRACE("heute im Band bleibt rund");
        // Today is no band cell even inside the range, so it keeps its margin of 2 on all sides
        // and its radius of 20.
        Tagbuehne b(test::Mit([](ResourceDictionary& r) { r.Setze(M::KalenderBereichAlsBand(), true); }),
                    Mk{true, false, false, false, true});
        EXPECT_EQ(b.Flaeche().Margin(), (Thickness{2, 2, 2, 2}));
        EXPECT_EQ(b.Flaeche().GetValue(Border::CornerRadiusProperty()), (CornerRadius{20, 20, 20, 20}));
    }
    {
        SCOPED_TRACE("Zustände als Ring");
        // Kept in a variable because the expected colours below are read from this very theme.
        auto theme = test::Mit([](ResourceDictionary& r) {
            r.Setze(M::KalenderZustandAlsRand(), true);
            // The value must be a double, like the thickness it sets; 3 is then expected on all
            // four sides, both on the cell's surface and on the hover layer.
            r.Setze(M::KalenderRingDicke(), 3.0);
        });
        Tagbuehne b(theme, bereich);
        // In ring mode the state's colour moves from the background to the border brush, and the
        // background stays without a brush.
        EXPECT_EQ(b.Flaeche().GetValue(Border::BackgroundProperty()), nullptr);
        EXPECT_EQ(b.Flaeche().GetValue(Border::BorderThicknessProperty()), (Thickness{3, 3, 3, 3}));
        EXPECT_EQ(test::Farbton(b.Flaeche().GetValue(Border::BorderBrushProperty())),
                  test::farbe(*theme, F::KalenderBereichFlaeche()));
        // The hover layer follows the same flag: it becomes a ring of the same thickness in the
        // hover colour, so that it doesn't fill a cell whose state is shown by an outline.
        b.B->Zeige(*b.Tag);
        auto& ueber = b.Schicht(0);
        EXPECT_EQ(ueber.GetValue(Border::BackgroundProperty()), nullptr);
        EXPECT_EQ(ueber.GetValue(Border::BorderThicknessProperty()), (Thickness{3, 3, 3, 3}));
        EXPECT_EQ(test::Farbton(ueber.GetValue(Border::BorderBrushProperty())), test::farbe(*theme, F::KalenderTagUeber()));
    }
}

// A calendar in a window, today 5 January 2025.
struct Kalenderbuehne {
    // Members are built in this order and torn down in reverse, so the time zone and the clock are
    // in place before the calendar exists and outlast both it and its window.
    test::Zeitzone Zone{"UTC"};
    test::Kalenderuhr Uhr;
    std::shared_ptr<Calendar> K = std::make_shared<Calendar>();
    std::unique_ptr<Eingabebuehne> B;
    explicit Kalenderbuehne(std::shared_ptr<Theme> theme) {
        // Noon in UTC, well away from midnight, so the date is clearly the 5th.
        Uhr.Uhr->Stelle(plattform::DatumZeit::Aus(2025, 1, 5, 12, 0));
        // Format and displayed month are set explicitly, so the layout depends neither on the
        // machine's language nor on the clock.
        K->SetValue(Calendar::KalenderformatProperty(), Kalenderformat::Vorlagen::Finde("de-CH"));
        K->SetValue(Calendar::DisplayDateProperty(), Datum::Aus(2025, 1, 1));
        // Left and top alignment let the calendar keep its own size instead of stretching over the
        // 340 × 420 window, which would shift the header parts.
        K->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
        K->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Top);
        auto wurzel = std::make_shared<Grid>();
        wurzel->SetValue(FrameworkElement::ThemeProperty(), std::move(theme));
        wurzel->FuegeHinzu(K);
        B = std::make_unique<Eingabebuehne>(wurzel, false, 340, 420);
        B->Ruhe();
    }
    // The result is dereferenced at once, so `name` has to be a part of the calendar's template.
    Control& Teil(const char* name) { return *K->GetTemplateChild<Control>(name, true); }
};

TEST(FluentKalenderTest, MonatskopfNachTitelLage) {
    // The title stays in column 1 in both layouts and the arrows move around it: to columns 2 and
    // 3 with the title on top, to 0 and 2 with the title in the middle.
    for (const bool oben : {true, false}) {
        SCOPED_TRACE(oben ? "Titel oben" : "Titel mittig");
        Kalenderbuehne b(test::Mit([oben](ResourceDictionary& r) { r.Setze(M::KalenderTitelOben(), oben); }));
        auto& zurueck = b.Teil("PART_Zurueck");
        auto& vor = b.Teil("PART_Vor");
        auto& titel = b.Teil("PART_Titel");
        EXPECT_EQ(zurueck.GetValue(Grid::ColumnProperty()), oben ? 2 : 0);
        EXPECT_EQ(vor.GetValue(Grid::ColumnProperty()), oben ? 3 : 2);
        EXPECT_EQ(titel.GetValue(Grid::ColumnProperty()), 1);
        // On top, the title hugs the left side; in the middle it stretches over its column and
        // centres its text, so the whole space between the arrows belongs to it.
        EXPECT_EQ(titel.HorizontalAlignment(), oben ? HorizontalAlignment::Left : HorizontalAlignment::Stretch);
        EXPECT_EQ(titel.GetValue(Control::HorizontalContentAlignmentProperty()),
                  oben ? HorizontalAlignment::Left : HorizontalAlignment::Center);
        // The arrows are 32 square; with the title on top they sit side by side at the right end.
        EXPECT_EQ(zurueck.Lage().Width, 32);
        EXPECT_EQ(vor.Lage().Height, 32);
        // The title's right edge. Comparing it with the arrows' X works because all three
        // positions are relative to the same header grid.
        const double rechts = titel.Lage().X + titel.Lage().Width;
        if (oben) {
            // Touching is allowed, overlapping isn't. Between the two arrows there is no gap at
            // all: the second begins exactly 32 after the first.
            EXPECT_LE(rechts, zurueck.Lage().X);
            EXPECT_EQ(zurueck.Lage().X + 32, vor.Lage().X);
        } else {
            EXPECT_LT(zurueck.Lage().X, titel.Lage().X);
            EXPECT_LE(rechts, vor.Lage().X);
        }
    }
}

// A control under a theme without keys, holding only the resources `setze` writes.
std::shared_ptr<Control> ohneTheme(const std::function<void(ResourceDictionary&)>& setze) {
    // A bare Control is enough, because the rules tested with it read resources and the error
    // state, not a template. That is also why nothing is measured here.
    auto c = std::make_shared<Control>();
    c->SetValue(FrameworkElement::ThemeProperty(), test::NurStile());
    auto r = std::make_shared<ResourceDictionary>();
    setze(*r);
    c->SetzeResources(r);
    return c;
}

TEST(FluentKalenderTest, KlappenradiusUndFeldabstand) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double unendlich = std::numeric_limits<double>::infinity();
    struct Radiusfall {
        const char* Name;
        std::optional<CornerRadius> Wert;
        CornerRadius Soll;
    };
    // A radius is judged as a whole when a corner is unusable: one NaN, negative or infinite
    // corner discards all four and gives 8 everywhere. Too large is treated per corner instead:
    // 2000 is cut to 1000 while 3, 0 and 5 stay, so 0 is a valid corner.
    const Radiusfall radien[] = {
        {"fehlt", std::nullopt, {8, 8, 8, 8}},
        {"eine Ecke NaN", CornerRadius{4, nan, 4, 4}, {8, 8, 8, 8}},
        {"eine Ecke negativ", CornerRadius{4, 4, -1, 4}, {8, 8, 8, 8}},
        {"eine Ecke unendlich", CornerRadius{4, 4, 4, unendlich}, {8, 8, 8, 8}},
        {"zu groß", CornerRadius{2000, 3, 0, 5}, {1000, 3, 0, 5}},
    };
    for (const auto& f : radien) {
        SCOPED_TRACE(f.Name);
        auto c = ohneTheme([&](ResourceDictionary& r) {
            // The first case writes nothing, so it tests the unset key and not some default value
            // stored under it.
            if (f.Wert) r.Setze(M::DatumsklappeRadius(), *f.Wert);
        });
        EXPECT_EQ(V::DatumRadius(*c), f.Soll);
    }

    struct Abstandsfall {
        const char* Name;
        std::optional<Thickness> Abstand;
        std::optional<double> Knopf;
        bool Fehler;
        Thickness Soll;
    };
    // Unlike the radius, the padding is judged side by side: NaN and -1 become 0, 2000 is cut to
    // 1000, and 4 stays. The button's width is added to the right after that, so 1000 + 40 = 1040
    // may exceed the limit. A button width of -5 falls back to 32, which with the error's 22 gives
    // 3 + 32 + 22 = 57.
    const Abstandsfall abstaende[] = {
        {"Vorgaben im Fehler", std::nullopt, std::nullopt, true, {10, 5, 6 + 32 + 22, 6}},
        {"Vorgaben ohne Fehler", std::nullopt, std::nullopt, false, {10, 5, 38, 6}},
        {"unbrauchbare Seiten", Thickness{nan, -1, 2000, 4}, 40.0, false, {0, 0, 1040, 4}},
        {"unbrauchbare Knopfbreite", Thickness{1, 2, 3, 4}, -5.0, true, {1, 2, 3 + 32 + 22, 4}},
    };
    for (const auto& f : abstaende) {
        SCOPED_TRACE(f.Name);
        auto c = ohneTheme([&](ResourceDictionary& r) {
            if (f.Abstand) r.Setze(M::FeldAbstand(), *f.Abstand);
            if (f.Knopf) r.Setze(M::DatumsfeldKnopfBreite(), *f.Knopf);
        });
        // The error is set on the control itself, after its resources; the rule looks it up there
        // and adds the 22 for the symbol to the right side.
        if (f.Fehler) Validation::SetzeFehler(*c, std::make_shared<int>(1));
        EXPECT_EQ(V::DatumFeldAbstand(*c), f.Soll);
    }
}

}  // namespace
}  // namespace orvane::ui
