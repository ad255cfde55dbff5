// Content controls and the presenter: text, formatted numbers, elements, moving between
// templates, headers and automation names.
#include <gtest/gtest.h>

#include "tests/ui/controls/Steuerhilfen.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Border.h"
#include "ui/controls/ContentControl.h"
#include "ui/controls/HeaderedContentControl.h"
#include "ui/controls/UserControl.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/TextBlock.h"
#include "ui/controls/Textformat.h"
#include "ui/controls/VorlagenKontext.h"

namespace orvane::ui {
namespace {

using test::Berichte;
using test::Kasten;

// Returns a control with a theme set locally and no content yet. The template is built during
// layout, so a test must call Measure before it asks for the presenter.
std::shared_ptr<ContentControl> Neu() {
    auto c = std::make_shared<ContentControl>();
    c->SetValue(FrameworkElement::ThemeProperty(), test::LeeresTheme());
    return c;
}

// The handle from GetTemplateChild is dropped here, so the raw pointer is good only while the
// template in use holds the part. Fetch it again after a template change.
ContentPresenter* Darsteller(ContentControl& c) { return c.GetTemplateChild<ContentPresenter>("PART_Inhalt").get(); }

TEST(ContentPresenterTest, TextInhaltImTextblockUndAlsName) {
    auto c = Neu();
    c->SetzeContent("Hallo");
    c->Measure(200, 50);
    auto* p = Darsteller(*c);
    ASSERT_NE(p, nullptr);
    auto* text = dynamic_cast<TextBlock*>(p->Kind());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "Hallo");
    EXPECT_TRUE(text->IstVorlagenteil());
    EXPECT_EQ(c->AutomationDaten().Name(), "Hallo");
    EXPECT_TRUE(c->GetValue(ContentControl::HasContentProperty()));

    c->SetzeContent("Welt");
    // The width grows by one per pass (200, 201, 202), so no pass repeats the constraint of the
    // one before and could be skipped as unchanged.
    c->Measure(201, 50);
    EXPECT_EQ(p->Kind(), text) << "text to text reuses the block";
    EXPECT_EQ(text->Text(), "Welt");

    // An empty Inhalt takes the content away. The template stays, so p is still the same presenter
    // and only loses its child.
    c->SetzeContent(Inhalt());
    c->Measure(202, 50);
    EXPECT_EQ(p->Kind(), nullptr);
    EXPECT_FALSE(c->GetValue(ContentControl::HasContentProperty()));
    EXPECT_EQ(c->AutomationDaten().Name(), "Welt") << "other content leaves the name";
}

TEST(ContentPresenterTest, Zeichenkettenformate) {
    struct Fall {
        Inhalt Wert;
        std::string Format, Text;
    };
    // Expected texts use German separators: a comma for decimals, a point for thousands. 3.25 is
    // exact in binary and lies midway between 3,2 and 3,3, so the first row pins rounding away
    // from zero; rounding half to even would give 3,2.
    const Fall faelle[] = {
        {3.25, "F1", "3,3"},
        {12345, "{0:N0} Stück", "12.345 Stück"},
        {7, "D3", "007"},
        {7, "{0", "7"},       // malformed: the content's own text
        {"Text", "", "Text"},
        {2.5, "", "2,5"},
    };
    for (const Fall& f : faelle) {
        auto c = Neu();
        c->SetValue(ContentControl::ContentStringFormatProperty(), f.Format);
        c->SetzeContent(f.Wert);
        c->Measure(200, 50);
        auto* text = dynamic_cast<TextBlock*>(Darsteller(*c)->Kind());
        ASSERT_NE(text, nullptr) << f.Format;
        EXPECT_EQ(text->Text(), f.Text) << f.Format;
    }
    // A bare specifier is wrapped into a placeholder, while a format that already has one passes
    // through unchanged.
    EXPECT_EQ(Textformat::Zusammengesetzt("F1"), "{0:F1}");
    EXPECT_EQ(Textformat::Zusammengesetzt("{0:F1} kg"), "{0:F1} kg");
}

TEST(ContentPresenterTest, EinElementInZweiDarstellernUndNachVorlagenwechsel) {
    // Both controls get the same element, but a visual has one parent at a time, so the presenter
    // that is measured first keeps it.
    auto kind = std::make_shared<Kasten>(10, 10);
    auto a = Neu();
    a->SetzeContent(std::shared_ptr<UIElement>(kind));
    a->Measure(100, 100);
    EXPECT_EQ(Darsteller(*a)->Kind(), kind.get());

    {
        // The collector lives only in this block, so its message cannot mix with those gathered by
        // the next one.
        Berichte berichte;
        auto b = Neu();
        b->SetzeContent(std::shared_ptr<UIElement>(kind));
        b->Measure(100, 100);
        EXPECT_EQ(Darsteller(*b)->Kind(), nullptr);
        EXPECT_EQ(berichte.Texte, (std::vector<std::string>{"Das Element hat schon einen Elternteil (ContentPresenter) "
                                                            "und kann nicht zusätzlich im ContentPresenter stehen."}));
    }

    // A new template: the element moves from the discarded presenter into the new one.
    Berichte keine(false);
    // The old presenter has to let go of the element before the new one takes it. Otherwise the
    // message about an existing parent would appear here too, which the empty list below rules
    // out.
    a->SetValue(Control::TemplateProperty(), ControlTemplate::Fuer<ContentControl>([](ContentControl&, VorlagenKontext& k) {
                    auto rand = std::make_shared<Border>();
                    rand->SetzeChild(ContentControl::Darsteller(&k));
                    return rand;
                }));
    a->Measure(100, 100);
    EXPECT_EQ(Darsteller(*a)->Kind(), kind.get());
    EXPECT_TRUE(keine.Texte.empty());
    EXPECT_FALSE(Darsteller(*a)->HitTestCore(1, 1));
}

TEST(ContentPresenterTest, KopfBenenntBisEinAndererNameGesetztIst) {
    // No theme and no Measure here: the name follows the header as soon as the property is set,
    // without a layout pass.
    auto h = std::make_shared<HeaderedContentControl>();
    h->SetzeContent("Inhalt");
    EXPECT_EQ(h->AutomationDaten().Name(), "") << "the content does not name it";
    h->SetValue(HeaderedContentControl::HeaderProperty(), Inhalt("Kopf"));
    EXPECT_EQ(h->AutomationDaten().Name(), "Kopf");
    EXPECT_TRUE(h->GetValue(HeaderedContentControl::HasHeaderProperty()));
    h->SetValue(HeaderedContentControl::HeaderProperty(), Inhalt("Neuer Kopf"));
    EXPECT_EQ(h->AutomationDaten().Name(), "Neuer Kopf");
    // Up to here the name came from the header and was replaced along with it. A name set directly
    // breaks that link, so the third header no longer changes it.
    h->AutomationDaten().SetzeName("Eigener Name");
    h->SetValue(HeaderedContentControl::HeaderProperty(), Inhalt("Dritter"));
    EXPECT_EQ(h->AutomationDaten().Name(), "Eigener Name");

    UserControl u;
    EXPECT_FALSE(u.Focusable());
    EXPECT_FALSE(u.IsTabStop());
}

}  // namespace
}  // namespace orvane::ui
