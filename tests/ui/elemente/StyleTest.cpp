/*
 * Checks how styles, triggers and themes give values to an element and in which order they win. A
 * test builds a Style for a type, assigns it through StyleProperty or places it in a Theme, and
 * reads the element's properties back. Width, Height and the like read as NaN while nothing sets
 * them, which is how the tests see that a style's value is gone. Styles can be filled until they
 * are sealed, and themes until their dictionary is frozen, so setup has to be finished first. The
 * last test covers which thread may write to a dictionary.
 */
#include "ui/elemente/Style.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/attrappen/Fehlermeldung.h"
#include "tests/ui/elemente/Elementhilfen.h"
#include "ui/elemente/StilZustand.h"
#include "ui/elemente/Theme.h"

namespace orvane::ui {
namespace {

using attrappen::Meldung;
using test::Berichte;

// Three empty types make up the hierarchy for the target checks: A2 derives from A, while B is
// unrelated to both. The names appear in the expected messages.
class A : public FrameworkElement {
    ORVANE_UI_TYP(A, FrameworkElement)
};
class B : public FrameworkElement {
    ORVANE_UI_TYP(B, FrameworkElement)
};
class A2 : public A {
    ORVANE_UI_TYP(A2, A)
};

using FE = FrameworkElement;

TEST(StyleTest, FremderStyleWirdAbgewiesenUndDerAlteEntfernt) {
    auto b = std::make_shared<B>();
    auto eigener = std::make_shared<Style>(&B::Klasse());
    eigener->Setze(FE::WidthProperty(), 40.0);
    b->SetValue(FE::StyleProperty(), eigener);
    EXPECT_EQ(b->Width(), 40);
    auto fremd = std::make_shared<Style>(&A::Klasse());
    // The assignment throws, yet it is not without effect: the old style has been taken off by
    // then and the new one is not applied.
    EXPECT_EQ(Meldung<plattform::UngueltigeOperation>([&] { b->SetValue(FE::StyleProperty(), fremd); }),
              "Der Style für A passt nicht auf B.");
    EXPECT_TRUE(std::isnan(b->Width()));  // the previous style's values are gone
}

TEST(StyleTest, KonstruktionsFehler) {
    // UIElement is a base of FrameworkElement and not derived from it, so it cannot be the target
    // of a style.
    EXPECT_EQ(Meldung<plattform::ArgumentFehler>([] { Style s(&UIElement::Klasse()); }),
              "UIElement ist kein FrameworkElement.");
    auto fuerA = std::make_shared<Style>(&A::Klasse());
    // A base style has to be made for the same type or a base type of the new target; A is neither
    // for B.
    EXPECT_EQ(Meldung<plattform::ArgumentFehler>([&] { Style s(&B::Klasse(), fuerA); }),
              "Der Grund-Style für A passt nicht auf B.");
    std::shared_ptr<Style> kette;
    // The chain starts with a null base, and each pass wraps the previous style. The style built
    // after the loop would be the 33rd and is refused.
    for (int i = 0; i < 32; ++i) kette = std::make_shared<Style>(&A::Klasse(), kette);  // 32 are accepted
    EXPECT_EQ(Meldung<plattform::ArgumentFehler>([&] { Style s(&A::Klasse(), kette); }),
              "Die BasedOn-Kette ist länger als 32.");
    // Meldung gives this text when the call throws nothing, so the line states that the setter is
    // accepted.
    EXPECT_EQ(Meldung<plattform::ArgumentFehler>([] { Setter<bool>(UIElement::IsHitTestVisibleProperty(), true); }),
              "(kein Fehler)");
    // The value is checked when the setter is built, long before an element is involved.
    EXPECT_EQ(Meldung<plattform::ArgumentFehler>([] { Setter<double>(FE::WidthProperty(), -1.0); }),
              "Der Wert „-1“ ist für FrameworkElement.Width ungültig.");
    auto versiegelt = std::make_shared<Style>(&A::Klasse());
    // Sealed by hand here, so that the refusal can be tested without applying the style to an
    // element.
    versiegelt->Versiegle();
    EXPECT_EQ(Meldung<plattform::UngueltigeOperation>([&] { versiegelt->Setze(FE::WidthProperty(), 1.0); }),
              "Ein angewendeter Style ist versiegelt und kann nicht mehr geändert werden.");
    auto falsch = std::make_shared<Style>(&A::Klasse());
    falsch->Setze(UIElement::OpacityProperty(), 0.5);  // Visual's property: a base of A, allowed
    EXPECT_NO_THROW(falsch->Versiegle());
}

TEST(StyleTest, AbgeleiteterSetterGewinntUndBasisTriggerWirkt) {
    auto basis = std::make_shared<Style>(&A::Klasse());
    basis->Setze(FE::WidthProperty(), 10.0).Setze(FE::HeightProperty(), 1.0).Setze(FE::HeightProperty(), 2.0);
    auto t = std::make_shared<Trigger>();
    // Both conditions have to hold. A new element has no Tag, so the first one is met from the
    // start and IsEnabled alone decides.
    t->Und(FE::TagProperty(), std::shared_ptr<void>()).Und(UIElement::IsEnabledProperty(), false).Setze(FE::HeightProperty(), 99.0);
    basis->Triggers.Add(t);
    // The base style is for A and the derived one for A2, which is allowed because A2 is an A.
    auto abgeleitet = std::make_shared<Style>(&A2::Klasse(), basis);
    abgeleitet->Setze(FE::WidthProperty(), 20.0);
    auto a = std::make_shared<A2>();
    a->SetValue(FE::StyleProperty(), abgeleitet);
    EXPECT_EQ(a->Width(), 20);
    EXPECT_EQ(a->Height(), 2);  // of two setters in one style the later wins
    a->SetValue(UIElement::IsEnabledProperty(), false);
    // The trigger belongs to the base style, but it takes effect through the derived one and beats
    // the plain setter's 2.
    EXPECT_EQ(a->Height(), 99);
    a->SetValue(FE::HeightProperty(), 5.0);  // local wins over the trigger level
    EXPECT_EQ(a->Height(), 5);
    // The local value has to go first, as it would hide the fall back from the trigger's 99 to the
    // setter's 2.
    a->ClearValue(FE::HeightProperty());
    a->SetValue(UIElement::IsEnabledProperty(), true);
    EXPECT_EQ(a->Height(), 2);
}

TEST(StyleTest, SpaeterAktiverTriggerGewinntUndNachDemErsetzenWirktKeiner) {
    auto stil = std::make_shared<Style>(&A::Klasse());
    auto erster = std::make_shared<Trigger>();
    erster->Und(UIElement::IsTabStopProperty(), false).Setze(FE::WidthProperty(), 1.0);
    auto zweiter = std::make_shared<Trigger>();
    zweiter->Und(UIElement::AllowDropProperty(), true).Setze(FE::WidthProperty(), 2.0);
    auto leer = std::make_shared<Trigger>();
    leer->Setze(FE::HeightProperty(), 7.0);  // no conditions: never applies
    stil->Triggers.Add(erster);
    stil->Triggers.Add(zweiter);
    stil->Triggers.Add(leer);
    auto a = std::make_shared<A>();
    a->SetValue(FE::StyleProperty(), stil);
    a->SetValue(UIElement::IsTabStopProperty(), false);
    a->SetValue(UIElement::AllowDropProperty(), true);
    // Both triggers are active now; the one added later to the list wins, regardless of which
    // condition was met last.
    EXPECT_EQ(a->Width(), 2);
    a->SetValue(UIElement::AllowDropProperty(), false);
    EXPECT_EQ(a->Width(), 1);  // the earlier one's value returns
    EXPECT_TRUE(std::isnan(a->Height()));

    // Replaces the style while the first trigger is still active, so its width of 1 has to be
    // withdrawn together with the style.
    a->SetValue(FE::StyleProperty(), std::make_shared<Style>(&A::Klasse()));
    EXPECT_TRUE(std::isnan(a->Width()));
    // This would have met the second trigger's condition; after the replacement nothing reacts to
    // it.
    a->SetValue(UIElement::AllowDropProperty(), true);
    EXPECT_TRUE(std::isnan(a->Width()));
}

TEST(StyleTest, EinanderAusloesendeTriggerEndenNach16Stufen) {
    // Each trigger flips the condition of the other.
    auto stil = std::make_shared<Style>(&A::Klasse());
    // The four triggers form a ring: AllowDrop true sets IsTabStop false, that sets AllowDrop
    // false, that sets IsTabStop true, and that sets AllowDrop true again. Each value of both
    // properties starts one of them, so the ring runs from whatever state the element begins in.
    auto t1 = std::make_shared<Trigger>();
    t1->Und(UIElement::AllowDropProperty(), true).Setze(UIElement::IsTabStopProperty(), false);
    auto t2 = std::make_shared<Trigger>();
    t2->Und(UIElement::IsTabStopProperty(), false).Setze(UIElement::AllowDropProperty(), false);
    auto t3 = std::make_shared<Trigger>();
    t3->Und(UIElement::AllowDropProperty(), false).Setze(UIElement::IsTabStopProperty(), true);
    auto t4 = std::make_shared<Trigger>();
    t4->Und(UIElement::IsTabStopProperty(), true).Setze(UIElement::AllowDropProperty(), true);
    for (auto& t : {t1, t2, t3, t4}) stil->Triggers.Add(t);
    auto a = std::make_shared<A>();
    Berichte berichte;
    a->SetValue(FE::StyleProperty(), stil);
    // Asserted and not merely expected, because the next check reads the first entry. The number
    // of further reports is left open.
    ASSERT_FALSE(berichte.Texte.empty());
    EXPECT_EQ(berichte.Texte[0],
              "Die Trigger des Styles für A lösen einander über 16 Stufen aus; die weitere Auswertung entfällt.");
}

TEST(StyleTest, ThemeStileUndRessourcen) {
    auto theme = std::make_shared<Theme>("Eigen");
    auto farbe = RessourcenSchluessel<double>::Neu("Breite");
    // Despite the variable's name this key stands for a width, and the theme answers it with 33.
    theme->Ressourcen().Setze(farbe, 33.0);
    auto stil = std::make_shared<Style>(&A::Klasse());
    // Width and Height name keys instead of values, so they are looked up in the element's theme.
    // The second key is in no dictionary here.
    stil->Setze(FE::WidthProperty(), farbe).Setze(FE::HeightProperty(), RessourcenSchluessel<double>::Neu("fehlt"));
    theme->SetzeStil(&A::Klasse(), stil);
    // A2 has no entry of its own, so the search goes up to A. For B no type on the way up has an
    // entry, which gives null and not an error.
    EXPECT_EQ(theme->StilFuer(&A2::Klasse()), stil);  // the nearest base type's style
    EXPECT_EQ(theme->StilFuer(&B::Klasse()), nullptr);
    EXPECT_EQ(Meldung<plattform::ArgumentFehler>([&] { theme->SetzeStil(&B::Klasse(), stil); }),
              "Der Style für A passt nicht auf B.");
    auto a = std::make_shared<A2>();
    a->SetValue(FE::ThemeProperty(), theme);
    EXPECT_EQ(a->Width(), 33);
    EXPECT_TRUE(std::isnan(a->Height()));  // an unresolved key clears its level
    // Freezing the dictionary freezes the whole theme: afterwards neither a style nor a resource
    // can be set.
    theme->Ressourcen().FriereEin();
    EXPECT_EQ(Meldung<plattform::UngueltigeOperation>([&] { theme->SetzeStil(&A::Klasse(), stil); }),
              "Das Theme ist eingefroren und kann nicht geändert werden.");
    EXPECT_EQ(Meldung<plattform::UngueltigeOperation>([&] { theme->Ressourcen().Setze(farbe, 1.0); }),
              "Das Wörterbuch ist eingefroren und kann nicht geändert werden.");
    EXPECT_EQ(Theme::Hell()->Name(), "Fluent hell");
}

// Switching among more frozen themes than are remembered, to a theme that replaced an ended one,
// and to a theme still open for new styles: each switch applies that theme's own style.
TEST(StyleTest, ThemeWechselNimmtDenStilDesNeuenThemes) {
    // Builds a theme whose only style sets the given width, so the element's width tells which
    // theme is in force. Freezing has to come last, since a frozen theme takes no more styles.
    auto baue = [](double breite, bool einfrieren) {
        auto theme = std::make_shared<Theme>("T" + std::to_string(breite));
        auto stil = std::make_shared<Style>(&A::Klasse());
        stil->Setze(FE::WidthProperty(), breite);
        theme->SetzeStil(&A::Klasse(), stil);
        if (einfrieren) theme->Ressourcen().FriereEin();
        return theme;
    };
    std::vector<std::shared_ptr<Theme>> themen{baue(1, true), baue(2, true), baue(3, true)};
    auto a = std::make_shared<A2>();
    // The order goes through each of the six possible switches between three themes once: 0-1,
    // 1-2, 2-0, 0-2, 2-1 and 1-0. Theme i gives the width i + 1.
    for (int i : {0, 1, 2, 0, 2, 1, 0}) {
        a->SetValue(FE::ThemeProperty(), themen[static_cast<std::size_t>(i)]);
        EXPECT_EQ(a->Width(), i + 1);
    }
    // The element moves to another theme first, so that it no longer holds the one about to end.
    a->SetValue(FE::ThemeProperty(), themen[1]);
    themen[0].reset();
    // The new theme may be given the memory of the ended one. Anything remembered by address alone
    // would then yield the old width of 1 instead of 7.
    themen[0] = baue(7, true);
    a->SetValue(FE::ThemeProperty(), themen[0]);
    EXPECT_EQ(a->Width(), 7);

    auto offen = baue(4, false);
    a->SetValue(FE::ThemeProperty(), offen);
    EXPECT_EQ(a->Width(), 4);
    auto ersatz = std::make_shared<Style>(&A::Klasse());
    ersatz->Setze(FE::WidthProperty(), 5.0);
    // A theme that is not frozen may exchange its style even while an element uses it.
    offen->SetzeStil(&A::Klasse(), ersatz);
    // Going through another theme makes the next assignment a real change of value, which then
    // picks up the new style.
    a->SetValue(FE::ThemeProperty(), themen[2]);
    a->SetValue(FE::ThemeProperty(), offen);
    EXPECT_EQ(a->Width(), 5);
}

// Two frozen themes share one style and differ in one key: a switch writes again what that key
// gives, at the plain and at an active trigger's level, and leaves the entries alone that read
// keys both themes answer alike or hold fixed values.
TEST(StyleTest, ThemeWechselMitGeteiltemStilSchreibtWasSichUnterscheidet) {
    auto breite = RessourcenSchluessel<double>::Neu("Breite");
    auto hoehe = RessourcenSchluessel<double>::Neu("Hoehe");
    auto stil = std::make_shared<Style>(&A::Klasse());
    // The three entries cover the cases: breite differs between the themes, hoehe is 9 in both,
    // and MinWidth holds a fixed 3.
    stil->Setze(FE::WidthProperty(), breite).Setze(FE::HeightProperty(), hoehe).Setze(FE::MinWidthProperty(), 3.0);
    auto trigger = std::make_shared<Trigger>();
    trigger->Und(UIElement::AllowDropProperty(), true).Setze(FE::MaxWidthProperty(), breite);
    stil->Triggers.Add(trigger);
    // Both themes get the same style object, so only their answers to the keys can differ.
    auto baue = [&](double b) {
        auto theme = std::make_shared<Theme>("T" + std::to_string(b));
        theme->Ressourcen().Setze(breite, b);
        theme->Ressourcen().Setze(hoehe, 9.0);
        theme->SetzeStil(&A::Klasse(), stil);
        theme->Ressourcen().FriereEin();
        return theme;
    };
    const std::shared_ptr<Theme> themen[2] = {baue(10), baue(20)};
    auto a = std::make_shared<A2>();
    a->SetValue(FE::ThemeProperty(), themen[0]);
    a->SetValue(UIElement::AllowDropProperty(), true);
    EXPECT_EQ(a->GetValue(FE::MaxWidthProperty()), 10);
    // Written at the theme level by someone else: the fixed and the equal entries keep it.
    a->SetValue(FE::MinWidthProperty(), 4.0, Vorrang::Theme);
    // The 8 here and the 4 for MinWidth differ from the 9 and 3 the style would give, so a
    // needless rewrite during a switch shows up in the loop.
    a->SetValue(FE::HeightProperty(), 8.0, Vorrang::Theme);
    // Theme 0 is in force before the loop, so each pass is a real switch, with widths of 20, 10
    // and 20.
    for (int i : {1, 0, 1}) {
        a->SetValue(FE::ThemeProperty(), themen[i]);
        EXPECT_EQ(a->Width(), 10 * (i + 1));
        EXPECT_EQ(a->GetValue(FE::MaxWidthProperty()), 10 * (i + 1));
        EXPECT_EQ(a->GetValue(FE::MinWidthProperty()), 4);
        EXPECT_EQ(a->Height(), 8);
    }
    // With the trigger off, the switch must not write its entry: MaxWidth goes back to infinity,
    // while the plain Width still follows the theme.
    a->SetValue(UIElement::AllowDropProperty(), false);
    a->SetValue(FE::ThemeProperty(), themen[0]);
    EXPECT_TRUE(std::isinf(a->GetValue(FE::MaxWidthProperty())));
    EXPECT_EQ(a->Width(), 10);
}

TEST(StyleTest, WoerterbuchGehoertGenauEinemErstenSchreiber) {
    // Many threads race for a fresh dictionary: exactly one becomes its owner.
    for (int runde = 0; runde < 20; ++runde) {
        ResourceDictionary d;
        auto s = RessourcenSchluessel<int>::Neu("x");
        // Several threads count at the same time, so plain integers would be a data race.
        std::atomic<int> erfolge{0}, abgewiesen{0};
        std::vector<std::thread> faeden;
        // Each thread takes its own copy of i, since the loop goes on while the threads already
        // run.
        for (int i = 0; i < 4; ++i)
            faeden.emplace_back([&, i] {
                // The refusal is caught inside the thread; an exception leaving a thread's
                // function would end the whole process.
                try {
                    d.Setze(s, i);
                    ++erfolge;
                } catch (const plattform::UngueltigeOperation& e) {
                    EXPECT_STREQ(e.what(), "Ein Wörterbuch darf nur von dem Thread geändert werden, dem es gehört.");
                    ++abgewiesen;
                }
            });
        // The threads refer to the dictionary and the counters of this round, so they have to
        // finish before the counts are read and the round's variables end.
        for (auto& f : faeden) f.join();
        EXPECT_EQ(erfolge, 1);
        // Four threads write once each: the first becomes the owner and the other three are
        // refused, even if the owner has already finished its write.
        EXPECT_EQ(abgewiesen, 3);
    }
}

}  // namespace
}  // namespace orvane::ui
