// Badges in the overlay layer: placement on the top-right corner, replacement and removal,
// following the visibility of the element's ancestors, and opening once the element is in a window.
#include <gtest/gtest.h>

#include "tests/ui/controls/Popuphilfen.h"
#include "ui/controls/Badge.h"
#include "ui/controls/Badge_Eintrag.h"
#include "ui/elemente/StackPanel.h"

namespace orvane::ui {
namespace {

// The panel is placed at (50, 40) and the element in it is 100 wide, so the element's top-right
// corner lies at (150, 40). The panel also gives the visibility test an ancestor to collapse.
struct Badgefenster : test::Popupfenster {
    std::shared_ptr<StackPanel> Tafel = std::make_shared<StackPanel>();
    std::shared_ptr<test::Kasten> Element = std::make_shared<test::Kasten>(100, 30);

    Badgefenster() {
        Tafel->FuegeHinzu(Element);
        Inhalt->Setze(Tafel, Rect{50, 40, 100, 100});
        Layout();
    }
    // Returns null unless exactly one entry is open, so a non-null result also shows that no
    // second marker was left behind.
    OverlayEintrag* Offen() const { return Ebene().Anzahl() == 1 ? Ebene().Eintrag(0) : nullptr; }
};

TEST(BadgeTest, MitteAufDerOberenRechtenEcke) {
    Badgefenster f;
    auto punkt = std::make_shared<test::Kasten>(10, 8);
    Badge::SetInhalt(f.Element.get(), punkt);
    EXPECT_TRUE(f.Element->HatBadge);
    f.Layout();
    ASSERT_NE(f.Offen(), nullptr);
    EXPECT_NE(dynamic_cast<Badge_Eintrag*>(f.Offen()), nullptr);
    EXPECT_EQ(f.Offen()->Besitzer(), f.Element.get());
    // The 10 × 8 marker is centred on the corner at (150, 40), so its own top-left corner lies
    // half its size further left and up, at (145, 36).
    const Point ort = punkt->LokalZuWurzel().Transform(0, 0);
    EXPECT_EQ(ort.X, 150 - 5);
    EXPECT_EQ(ort.Y, 40 - 4);
    EXPECT_FALSE(f.Offen()->HitTestCore(10, 10)) << "the marker takes no presses meant for the window";
    EXPECT_THROW(Badge::SetInhalt(nullptr, punkt), plattform::ArgumentFehler);
}

TEST(BadgeTest, NeuerInhaltErsetztKeinerEntfernt) {
    Badgefenster f;
    auto erster = std::make_shared<test::Kasten>(10, 10);
    auto zweiter = std::make_shared<test::Kasten>(16, 16);
    Badge::SetInhalt(f.Element.get(), erster);
    f.Layout();
    // Holding the old entry keeps it alive after the replacement. The new entry therefore cannot
    // reuse its address, and its state can still be checked.
    auto alt = f.Element->GetValue(Badge::BadgeEintragProperty());
    ASSERT_NE(alt, nullptr);
    EXPECT_EQ(f.Offen(), alt.get());
    Badge::SetInhalt(f.Element.get(), zweiter);
    f.Layout();
    ASSERT_NE(f.Offen(), nullptr);
    EXPECT_NE(f.Offen(), alt.get());
    EXPECT_EQ(alt->Ebene(), nullptr) << "the old entry was closed";
    EXPECT_EQ(f.Offen()->Child(), zweiter);
    EXPECT_EQ(erster->VisualParent(), nullptr) << "the old entry let go of its child";

    // Null content has to undo everything together: the open entry, the flag on the element and
    // the stored entry property.
    Badge::SetInhalt(f.Element.get(), nullptr);
    f.Layout();
    EXPECT_EQ(f.Ebene().Anzahl(), 0);
    EXPECT_FALSE(f.Element->HatBadge);
    EXPECT_EQ(f.Element->GetValue(Badge::BadgeEintragProperty()), nullptr);
}

TEST(BadgeTest, FolgtDerSichtbarkeitDerVorfahren) {
    Badgefenster f;
    Badge::SetInhalt(f.Element.get(), std::make_shared<test::Kasten>(10, 10));
    f.Layout();
    ASSERT_NE(f.Offen(), nullptr);
    EXPECT_EQ(f.Offen()->Visibility(), Visibility::Visible);

    // Only the panel changes; the element's own Visibility stays Visible. The entry remains in the
    // layer and is merely hidden, so it can reappear without being opened again.
    f.Tafel->SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
    f.Layout();
    ASSERT_NE(f.Offen(), nullptr);
    EXPECT_EQ(f.Offen()->Visibility(), Visibility::Hidden) << "hidden with the collapsed panel";

    f.Tafel->SetValue(Visual::VisibilityProperty(), Visibility::Visible);
    f.Layout();
    EXPECT_EQ(f.Offen()->Visibility(), Visibility::Visible) << "and back with it";

    f.Element->SetValue(Visual::VisibilityProperty(), Visibility::Hidden);
    f.Layout();
    EXPECT_EQ(f.Offen()->Visibility(), Visibility::Hidden);
}

TEST(BadgeTest, OeffnetBeimErstenAnordnenImFenster) {
    test::Popupfenster f;
    f.Layout();
    auto element = std::make_shared<test::Kasten>(40, 20);
    Badge::SetInhalt(element.get(), std::make_shared<test::Kasten>(6, 6));
    // Arranging an element outside a window must not fail; it just opens nothing.
    element->Measure(40, 20);
    element->Arrange(0, 0, 40, 20);
    EXPECT_EQ(f.Ebene().Anzahl(), 0) << "no window yet";

    f.Inhalt->Setze(element, Rect{10, 10, 40, 20});
    f.Layout();
    ASSERT_EQ(f.Ebene().Anzahl(), 1);
    EXPECT_EQ(f.Ebene().Eintrag(0)->Besitzer(), element.get());

    // Removal closes the entry but keeps the badge content on the element, so adding it again
    // reopens the marker without another SetInhalt.
    f.Inhalt->Entferne(element.get());
    f.Layout();
    EXPECT_EQ(f.Ebene().Anzahl(), 0) << "the marker leaves with its element";
    f.Inhalt->Setze(element, Rect{10, 10, 40, 20});
    f.Layout();
    EXPECT_EQ(f.Ebene().Anzahl(), 1) << "and comes back with it";
}

}  // namespace
}  // namespace orvane::ui
