// Templated controls: building the tree, its failures, parts, template bindings and their end.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/ui/controls/Steuerhilfen.h"
#include "tests/ui/eingabe/Eingabehilfen.h"
#include "ui/controls/Border.h"
#include "ui/controls/Validation.h"
#include "ui/controls/VorlagenKontext.h"

namespace orvane::ui {
namespace {

using test::Berichte;
using test::Kaestchen;
using test::Knoepfchen;
using test::Knoten;

// Builds a template whose root is a border named PART_Rand with its background bound one to one to
// the control's. The optional mehr runs afterwards, so it can read the bound value, add parts or
// replace that binding. It is copied into the template; whatever a test captures by reference must
// live as long as the template may still evaluate it.
std::shared_ptr<const ControlTemplate> RandVorlage(const Typ* ziel, std::function<void(Control&, VorlagenKontext&, Border&)> mehr = {}) {
    return std::make_shared<const ControlTemplate>(ziel, [mehr](Control& c, VorlagenKontext& k) {
        auto rand = k.Teil("PART_Rand", std::make_shared<Border>());
        k.Binde(rand.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
        if (mehr) mehr(c, k, *rand);
        return rand;
    });
}

TEST(ControlTest, VorlageEinerSchwesterklasseLaesstDasControlLeer) {
    Berichte berichte;
    auto c = std::make_shared<Kaestchen>();
    c->SetValue(Control::TemplateProperty(), RandVorlage(&Knoepfchen::Klasse()));
    // The result says that a build was attempted, not that it succeeded: it is true here although
    // the control stays empty.
    EXPECT_TRUE(c->ApplyTemplate());
    EXPECT_EQ(c->Vorlagenwurzel(), nullptr);
    EXPECT_EQ(c->VisualChildrenCount(), 0);
    EXPECT_EQ(berichte.Texte, (std::vector<std::string>{"Die Vorlage für Knoepfchen passt nicht auf Kaestchen."}));
    EXPECT_FALSE(c->ApplyTemplate()) << "a failed build leaves the flag clear";

    // A template for a base class applies.
    c->SetValue(Control::TemplateProperty(), RandVorlage(&Control::Klasse()));
    // Setting another template raises the flag again, which is why this call builds once more
    // after the failure above.
    EXPECT_TRUE(c->ApplyTemplate());
    ASSERT_NE(c->Vorlagenwurzel(), nullptr);
    EXPECT_TRUE(c->Vorlagenwurzel()->IstVorlagenteil());
    EXPECT_FALSE(c->ApplyTemplate());
}

TEST(ControlTest, UnbehandelterFehlerDesBauensLaeuftWeiterUndRaeumtAuf) {
    // With false the collector records errors but leaves them unhandled, so they go on to the
    // caller of ApplyTemplate.
    Berichte berichte(false);
    auto c = std::make_shared<Kaestchen>();
    std::shared_ptr<Border> gebaut;
    c->SetValue(Control::TemplateProperty(),
                std::make_shared<const ControlTemplate>(&Kaestchen::Klasse(), [&](Control&, VorlagenKontext& k) {
                    gebaut = k.Teil("PART_X", std::make_shared<Border>());
                    // A part name may be given only once per template, so the second registration
                    // throws and the return is never reached.
                    k.Teil("PART_X", std::make_shared<Border>());
                    return gebaut;
                }));
    // Caught by hand because both the message and the name of the offending parameter are checked.
    try {
        c->ApplyTemplate();
        FAIL();
    } catch (const plattform::ArgumentFehler& e) {
        EXPECT_STREQ(e.what(), "Der Teil „PART_X“ ist in dieser Vorlage schon vergeben.");
        EXPECT_EQ(e.Parameter(), "name");
    }
    EXPECT_EQ(berichte.Texte.size(), 1u) << "reported once across the rings";
    // The first border already existed when the builder threw. It must not end up as a child of
    // the control.
    EXPECT_EQ(c->VisualChildrenCount(), 0);

    // A builder returning none and a target type that is not a control.
    c->SetValue(Control::TemplateProperty(), std::make_shared<const ControlTemplate>(
                                                 &Kaestchen::Klasse(), [](Control&, VorlagenKontext&) { return nullptr; }));
    // A builder that returns no root breaks a rule of the operation, not of an argument, hence the
    // other exception type. The collector still holds the first message, so only the last one is
    // compared.
    EXPECT_THROW(c->ApplyTemplate(), plattform::UngueltigeOperation);
    EXPECT_EQ(berichte.Texte.back(), "Die Vorlage für Kaestchen hat keine Wurzel geliefert.");
    try {
        // The target type is checked by the constructor, so this fails before any control uses the
        // template and without running the builder.
        ControlTemplate(&Border::Klasse(), [](Control&, VorlagenKontext&) { return nullptr; });
        FAIL();
    } catch (const plattform::ArgumentFehler& e) {
        EXPECT_STREQ(e.what(), "Border ist kein Control.");
        EXPECT_EQ(e.Parameter(), "targetType");
    }
}

TEST(ControlTest, TeileUndGetTemplateChild) {
    auto c = std::make_shared<Kaestchen>();
    c->SetValue(Control::TemplateProperty(), RandVorlage(&Kaestchen::Klasse(), [](Control&, VorlagenKontext& k, Border& r) {
        auto innen = k.Teil("part_rand", std::make_shared<Knoten>());  // differs in case only: its own part
        r.SetzeChild(innen);
    }));
    c->ApplyTemplate();
    EXPECT_NE(c->GetTemplateChild<Border>("PART_Rand"), nullptr);
    EXPECT_NE(c->GetTemplateChild<Knoten>("part_rand"), nullptr);
    // Without the second argument a missing part and a part of another type both give null and no
    // report. A blank name is a wrong argument and throws even then.
    EXPECT_EQ(c->GetTemplateChild<Border>("PART_Fehlt"), nullptr);
    EXPECT_EQ(c->GetTemplateChild<Knoten>("PART_Rand"), nullptr);
    EXPECT_THROW(c->GetTemplateChild<Border>(" "), plattform::ArgumentFehler);
    {
        // With true the part is required: both kinds of failure are reported, each with its own
        // text. As the collector handles them, the caller still gets null.
        Berichte berichte;
        EXPECT_EQ(c->GetTemplateChild<Border>("PART_Fehlt", true), nullptr);
        EXPECT_EQ(c->GetTemplateChild<Knoten>("PART_Rand", true), nullptr);
        EXPECT_EQ(berichte.Texte,
                  (std::vector<std::string>{"Die Vorlage von Kaestchen hat keinen Teil „PART_Fehlt“.",
                                            "Der Teil „PART_Rand“ der Vorlage von Kaestchen ist ein Border, erwartet war Knoten."}));
    }
    // Left unhandled, the same missing part throws instead of returning null.
    Berichte unbehandelt(false);
    EXPECT_THROW(c->GetTemplateChild<Border>("PART_Fehlt", true), plattform::UngueltigeOperation);
}

TEST(ControlTest, BindeNurAufElementeDerVorlage) {
    auto fenster = std::make_shared<Knoten>();
    auto fremd = std::make_shared<Border>();
    // The foreign border shares a parent with the control, so the test shows that being in the
    // same tree is not enough; a target must belong to the template itself.
    fenster->AddVisualChild(fremd);
    auto c = std::make_shared<Kaestchen>();
    fenster->AddVisualChild(c);
    auto rot = std::make_shared<SolidColorBrush>(Color{255, 255, 0, 0});
    // Set before the template is built, so that the background binding has a value to hand over at
    // once.
    c->SetValue(Control::BackgroundProperty(), std::shared_ptr<Brush>(rot));

    std::vector<std::string> fehler;
    std::shared_ptr<Brush> sofort;
    c->SetValue(Control::TemplateProperty(), RandVorlage(&Kaestchen::Klasse(), [&](Control& self, VorlagenKontext& k, Border& r) {
        // RandVorlage has bound the background just before it calls this function, so the brush
        // must already be there while the builder is still running.
        sofort = r.GetValue(Border::BackgroundProperty());
        for (UIElement* ziel : {static_cast<UIElement*>(&self), static_cast<UIElement*>(fremd.get())}) {
            // The errors are caught inside the builder. If the first one left it, the build would
            // end and the other targets would never be tried.
            try {
                k.Binde(ziel, FrameworkElement::TagProperty(), FrameworkElement::TagProperty());
            } catch (const plattform::ArgumentFehler& e) {
                fehler.push_back(std::string(e.what()) + " / " + e.Parameter());
            }
        }
        try {
            // The border is a valid target here; it is the read-only property that is refused, so
            // the error names another parameter.
            k.Binde(&r, UIElement::IsPointerOverProperty(), UIElement::IsPointerOverProperty());
        } catch (const plattform::ArgumentFehler& e) {
            fehler.push_back(std::string(e.what()) + " / " + e.Parameter());
        }
    }));
    c->ApplyTemplate();
    EXPECT_EQ(sofort, rot) << "a binding target has its value before the builder returns";
    const std::string ziel = "Das Ziel gehört nicht zum Baum der Vorlage (nicht das Control selbst, kein fremdes Element). / ziel";
    EXPECT_EQ(fehler, (std::vector<std::string>{ziel, ziel, "UIElement.IsPointerOver ist nur lesbar. / zielEigenschaft"}));
}

TEST(ControlTest, ErsetzteVorlageFolgtNichtMehrUndThemaWechselWertetNeuAus) {
    auto c = std::make_shared<Kaestchen>();
    c->SetValue(FrameworkElement::ThemeProperty(), test::LeeresTheme("Erstes"));
    int bauten = 0;
    c->SetValue(Control::TemplateProperty(), RandVorlage(&Kaestchen::Klasse(), [&](Control&, VorlagenKontext& k, Border& r) {
        ++bauten;
        // No source property is named, so it is the theme change below that makes this binding run
        // again.
        k.Binde<std::string>(&r, FrameworkElement::NameProperty(),
                             [](Control& self) { return self.WirksamesTheme()->Name(); }, nullptr);
        // Takes the value and a condition as separate functions, with IsEnabled as the source.
        // While the condition is false the target's local value is removed, and the width falls
        // back to its default, NaN.
        k.BindeBedingt<double>(
            &r, FrameworkElement::WidthProperty(), [](Control&) { return 42.0; },
            [](Control& self) { return self.IsEnabled(); }, nullptr, UIElement::IsEnabledProperty());
    }));
    c->Measure(100, 100);
    // Holds the old root beyond its template, so that it can still be examined after the control
    // has dropped it.
    auto alt = std::static_pointer_cast<Border>(c->Vorlagenwurzel()->shared_from_this());
    EXPECT_EQ(alt->Name(), "Erstes");
    EXPECT_EQ(alt->Width(), 42);

    c->SetValue(FrameworkElement::ThemeProperty(), test::LeeresTheme("Zweites"));
    EXPECT_EQ(alt->Name(), "Zweites") << "re-evaluated without rebuilding";
    EXPECT_EQ(bauten, 1);
    c->SetValue(UIElement::IsEnabledProperty(), false);
    EXPECT_TRUE(std::isnan(alt->Width())) << "a false condition clears the local value";
    c->SetValue(UIElement::IsEnabledProperty(), true);
    EXPECT_EQ(alt->Width(), 42);

    c->SetValue(Control::TemplateProperty(), RandVorlage(&Kaestchen::Klasse()));
    c->Measure(100, 100);
    EXPECT_NE(c->Vorlagenwurzel(), alt.get());
    EXPECT_EQ(alt->VisualParent(), nullptr);
    EXPECT_TRUE(alt->IstAbgehaengt());
    auto blau = std::make_shared<SolidColorBrush>(Color{255, 0, 0, 255});
    c->SetValue(Control::BackgroundProperty(), std::shared_ptr<Brush>(blau));
    c->SetValue(FrameworkElement::ThemeProperty(), test::LeeresTheme("Drittes"));
    // The control had no background while the old template was in use, so null shows that the blue
    // brush never reached the old border. Its name stays at the second theme for the same reason.
    EXPECT_EQ(alt->GetValue(Border::BackgroundProperty()), nullptr);
    EXPECT_EQ(alt->Name(), "Zweites");
    EXPECT_EQ(c->Vorlagenwurzel()->GetValue(Border::BackgroundProperty()), blau);
}

TEST(ControlTest, ThemaWechselWertetInBindungsfolgeAusUndEndetMitDerVorlage) {
    auto c = std::make_shared<Kaestchen>();
    c->SetValue(FrameworkElement::ThemeProperty(), test::LeeresTheme("Erstes"));
    // Records which binding function ran and in what order; both functions write to it by
    // reference.
    std::vector<std::string> folge;
    bool ersetze = false;
    c->SetValue(Control::TemplateProperty(), RandVorlage(&Kaestchen::Klasse(), [&](Control&, VorlagenKontext& k, Border& r) {
        k.Binde<std::string>(&r, FrameworkElement::NameProperty(), [&](Control& self) {
            folge.push_back("Name");
            if (ersetze) {
                // The template goes while the theme change still runs its bindings.
                self.SetValue(Control::TemplateProperty(), RandVorlage(&Kaestchen::Klasse()));
                // Applied at once, so the old template is released while one of its own binding
                // functions is still on the stack. ersetze stays true, but the new template lacks
                // this binding, so the replacement does not repeat itself.
                self.ApplyTemplate();
            }
            return self.WirksamesTheme()->Name();
        }, nullptr);
        k.Binde<double>(&r, FrameworkElement::WidthProperty(), [&](Control&) {
            folge.push_back("Breite");
            return 7.0;
        }, nullptr);
    }));
    c->Measure(100, 100);
    auto alt = std::static_pointer_cast<Border>(c->Vorlagenwurzel()->shared_from_this());
    // Building the template has already evaluated both bindings. The log is emptied so that it
    // shows the theme change alone.
    folge.clear();
    c->SetValue(FrameworkElement::ThemeProperty(), test::LeeresTheme("Zweites"));
    EXPECT_EQ(folge, (std::vector<std::string>{"Name", "Breite"}));
    EXPECT_EQ(alt->Name(), "Zweites");

    folge.clear();
    ersetze = true;
    c->SetValue(FrameworkElement::ThemeProperty(), test::LeeresTheme("Drittes"));
    // The width binding came next in the order but must be skipped, because its template was
    // released during the name's evaluation.
    EXPECT_EQ(folge, (std::vector<std::string>{"Name"})) << "a released template evaluates nothing further";
    EXPECT_NE(c->Vorlagenwurzel(), alt.get());
    EXPECT_EQ(alt->Name(), "Drittes") << "the running step still writes its own target";
}

// A theme change runs one-to-one bindings too: a target that code wrote or cleared meanwhile at
// the local level takes the source's value again (the same brush, not an equal one), while an
// untouched target is left as it is.
TEST(ControlTest, ThemaWechselHoltEinsZuEinsBindungenNachFremdemSchreibenZurueck) {
    auto rot = std::make_shared<SolidColorBrush>(Color{255, 255, 0, 0});
    auto gruen = std::make_shared<SolidColorBrush>(Color{255, 0, 255, 0});
    struct Fall {
        const char* Name;
        // What foreign code does to the border between the build and the theme change.
        std::function<void(Border&)> Fremd;
    };
    const Fall faelle[] = {
        {"unberuehrt", [](Border&) {}},
        {"ueberschrieben",
         [&](Border& r) {
             r.SetValue(Border::BackgroundProperty(), std::shared_ptr<Brush>(gruen));
             r.SetValue(Border::BorderThicknessProperty(), Thickness{9, 9, 9, 9});
         }},
        {"geloescht",
         [](Border& r) {
             r.ClearValue(Border::BackgroundProperty());
             r.ClearValue(Border::BorderThicknessProperty());
         }},
        // Equal in value, yet another brush: the binding still hands over the control's own.
        {"gleichwertig",
         [](Border& r) {
             r.SetValue(Border::BackgroundProperty(),
                        std::shared_ptr<Brush>(std::make_shared<SolidColorBrush>(Color{255, 255, 0, 0})));
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        auto c = std::make_shared<Kaestchen>();
        c->SetValue(FrameworkElement::ThemeProperty(), test::LeeresTheme("Erstes"));
        c->SetValue(Control::BackgroundProperty(), std::shared_ptr<Brush>(rot));
        c->SetValue(Control::BorderThicknessProperty(), Thickness{2, 2, 2, 2});
        // RandVorlage already binds the background; the thickness is added so that a plain value
        // is covered next to a shared object.
        c->SetValue(Control::TemplateProperty(), RandVorlage(&Kaestchen::Klasse(), [](Control&, VorlagenKontext& k, Border& r) {
            k.Binde(&r, Border::BorderThicknessProperty(), Control::BorderThicknessProperty());
        }));
        c->Measure(100, 100);
        // The cast holds because RandVorlage returns its border as the root of the template.
        auto* rand = static_cast<Border*>(c->Vorlagenwurzel());
        f.Fremd(*rand);
        c->SetValue(FrameworkElement::ThemeProperty(), test::LeeresTheme("Zweites"));
        // Shared pointers compare by address, so a different brush of the same colour would fail
        // here. That is what the last case relies on.
        EXPECT_EQ(rand->GetValue(Border::BackgroundProperty()), rot);
        // The local value is checked as well: after ClearValue the binding must have written the
        // target again, not merely left a fitting value visible from elsewhere.
        EXPECT_TRUE(rand->HasLocalValue(Border::BackgroundProperty()));
        EXPECT_EQ(rand->GetValue(Border::BorderThicknessProperty()), (Thickness{2, 2, 2, 2}));
        EXPECT_TRUE(rand->HasLocalValue(Border::BorderThicknessProperty()));
    }
}

TEST(ControlTest, EineSpaetereBindungDesselbenZielsErsetztDieFruehere) {
    auto c = std::make_shared<Kaestchen>();
    auto rot = std::make_shared<SolidColorBrush>(Color{255, 255, 0, 0});
    auto blau = std::make_shared<SolidColorBrush>(Color{255, 0, 0, 255});
    c->SetValue(Control::BackgroundProperty(), std::shared_ptr<Brush>(rot));
    // The frame's builder bound the background one to one; the look recolours it from the state.
    c->SetValue(Control::TemplateProperty(), RandVorlage(&Kaestchen::Klasse(), [&](Control&, VorlagenKontext& k, Border& r) {
        // Binds the same property of the same border that RandVorlage bound a moment earlier. Only
        // one binding may own a target, so this one takes its place.
        k.Binde<std::shared_ptr<Brush>>(
            &r, Border::BackgroundProperty(),
            [blau](Control& self) -> std::shared_ptr<Brush> { return self.IsEnabled() ? blau : nullptr; }, nullptr,
            UIElement::IsEnabledProperty());
    }));
    c->Measure(100, 100);
    auto* rand = c->Vorlagenwurzel();
    EXPECT_EQ(rand->GetValue(Border::BackgroundProperty()), blau);
    // Changes the source of the replaced binding. If that were still active, it would overwrite
    // the blue brush.
    c->SetValue(Control::BackgroundProperty(), std::shared_ptr<Brush>(std::make_shared<SolidColorBrush>(Color{})));
    EXPECT_EQ(rand->GetValue(Border::BackgroundProperty()), blau) << "the earlier binding no longer writes";
    c->SetValue(UIElement::IsEnabledProperty(), false);
    EXPECT_EQ(rand->GetValue(Border::BackgroundProperty()), nullptr);
    // One-to-one bindings and computed ones are kept in separate lists. The earlier binding must
    // be gone from the first list, not just outrun by the later one, and the second holds a single
    // entry for the background.
    EXPECT_TRUE(c->Vorlagenkontext()->Bindungen().empty());
    ASSERT_EQ(c->Vorlagenkontext()->Rechnerliste().size(), 1u);
    EXPECT_EQ(c->Vorlagenkontext()->Rechnerliste()[0].Eigenschaft, Border::BackgroundProperty());
}

TEST(ControlTest, FokusrahmenNurNachTastaturnavigation) {
    auto wurzel = std::make_shared<Border>();
    // Attached to the root before the control is added; focus moves and pointer input in this test
    // go through it.
    EingabeVerwaltung verwaltung(wurzel.get());
    auto c = std::make_shared<Kaestchen>();
    c->SetValue(Control::TemplateProperty(), RandVorlage(&Kaestchen::Klasse()));
    c->SetValue(Control::BackgroundProperty(), std::shared_ptr<Brush>(std::make_shared<SolidColorBrush>(Color{255, 1, 1, 1})));
    c->SetValue(FrameworkElement::WidthProperty(), 50.0);
    c->SetValue(FrameworkElement::HeightProperty(), 20.0);
    wurzel->SetzeChild(c);
    wurzel->Measure(100, 100);
    // Measure and Arrange have to come before the pointer input, which is matched to elements by
    // their place.
    wurzel->Arrange(0, 0, 100, 100);
    EXPECT_TRUE(verwaltung.BewegeFokus(false, true));
    EXPECT_TRUE(c->IsFocused());
    EXPECT_TRUE(c->GetValue(Control::IsFocusVisibleProperty()));
    const auto L = ZeigerTasten::Links;
    verwaltung.Verarbeite(test::Maus(EingabeArt::ZeigerGedrueckt, 50, 50, L, L));
    // The mark belongs to focus gained by keyboard. A mouse press takes it away again.
    EXPECT_FALSE(c->GetValue(Control::IsFocusVisibleProperty()));
}

TEST(ControlTest, WerteDerControlEigenschaftenUndStandards) {
    auto c = std::make_shared<Kaestchen>();
    EXPECT_TRUE(c->Focusable());
    // The defaults are read from a control without template or layout, so they come from the
    // properties themselves.
    EXPECT_EQ(c->GetValue(Control::HorizontalContentAlignmentProperty()), HorizontalAlignment::Stretch);
    const double inf = std::numeric_limits<double>::infinity();
    // One bad side is enough to reject the value. The three cases put a negative, an infinite and
    // a NaN number on different sides, with the rest at zero.
    for (const Thickness t : {Thickness{-1, 0, 0, 0}, Thickness{0, inf, 0, 0}, Thickness{0, 0, std::nan(""), 0}})
        EXPECT_THROW(c->SetValue(Control::BorderThicknessProperty(), t), plattform::ArgumentFehler);
    EXPECT_THROW(c->SetValue(Control::CornerRadiusProperty(), CornerRadius{-1, 0, 0, 0}), plattform::ArgumentFehler);
    // Both names must give the same property object, so a foreground set through one is read
    // through the other.
    EXPECT_EQ(Control::ForegroundProperty(), TextElement::ForegroundProperty());
    EXPECT_FALSE(c->GetValue(Validation::HasErrorProperty()));
    // Setting HasError from outside is ruled out: the property can only be read, and it starts as
    // false.
    EXPECT_TRUE(Validation::HasErrorProperty()->NurLesbar());
}

}  // namespace
}  // namespace orvane::ui
