// The Fluent look of the data grid's column header and rows: the sort chevron's place and room,
// the header's surface and text under the pointer and the press, and the selected row's text.
#include <gtest/gtest.h>

#include <optional>

#include "tests/ui/theme/Eingabebuehne.h"
#include "tests/ui/theme/Proben.h"
#include "tests/ui/theme/Themehilfen.h"
#include "tests/ui/theme/Zustaende.h"
#include "ui/controls/Border.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/DataGridColumnHeader.h"
#include "ui/controls/DataGridRow.h"
#include "ui/controls/PathIcon.h"
#include "ui/controls/Symbole.h"
#include "ui/elemente/StackPanel.h"
#include "ui/theme/FluentGitter.h"
#include "ui/theme/Gestalt.h"
#include "ui/theme/ThemeFarben.h"

namespace orvane::ui {
namespace {

using F = ThemeFarben;
using test::Eingabebuehne;

// Expected colours come from the light Fluent theme by key, so a changed palette value needs no
// change in the tests.
Color palette(const Pinselschluessel& k) { return test::farbe(*Fluent::Hell(), k); }
Color von(const std::shared_ptr<Brush>& p) { return test::Farbton(p); }

// One 160 wide header in the top left corner.
struct Kopfbuehne {
    // Declared before the stage, so the header is built first and the stage is torn down before
    // this reference to the header goes.
    std::shared_ptr<DataGridColumnHeader> Kopf = std::make_shared<DataGridColumnHeader>();
    std::unique_ptr<Eingabebuehne> B;

    // Padding, size and sorting are all set before the stage is built, so its first layout already
    // has them. `rechts` is the right padding, which decides both the content's room and the
    // chevron's gap.
    explicit Kopfbuehne(std::optional<ListSortDirection> sortierung = std::nullopt, double rechts = 0) {
        Kopf->SetzeContent(Inhalt(std::string("Name")));
        Kopf->SetValue(Control::PaddingProperty(), Thickness{12, 0, rechts, 0});
        Kopf->SetValue(FrameworkElement::WidthProperty(), 160.0);
        Kopf->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
        Kopf->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Top);
        // Stretched content shows how much room the header leaves it.
        Kopf->SetValue(Control::HorizontalContentAlignmentProperty(), HorizontalAlignment::Stretch);
        Kopf->SetzeSortDirection(sortierung);
        B = std::make_unique<Eingabebuehne>(Kopf, false, 240, 80);
        B->Ruhe();
    }
    Border& Flaeche() { return *Kopf->GetTemplateChild<Border>("PART_Flaeche", true); }
    // Found by its place among the root's children, not by a part name. If the template's order
    // changes, the cast to a reference throws std::bad_cast instead of handing back a wrong
    // element.
    Border& Rahmen() { return dynamic_cast<Border&>(*Kopf->Vorlagenwurzel()->GetVisualChild(1)); }
    PathIcon& Pfeil() { return dynamic_cast<PathIcon&>(*Kopf->Vorlagenwurzel()->GetVisualChild(2)); }
    ContentPresenter& Darsteller() { return *Kopf->GetTemplateChild<ContentPresenter>("PART_Inhalt", true); }
    // From the chevron's right side to the header's.
    double Rechtsabstand() {
        // Both origins are taken to root coordinates first, since the chevron and the header don't
        // share a parent. Their difference is the chevron's left edge within the header; taking it
        // and the chevron's width from the header's width leaves the gap.
        const double links = Pfeil().LokalZuWurzel().Transform(0, 0).X - Kopf->LokalZuWurzel().Transform(0, 0).X;
        return Kopf->Lage().Width - links - Pfeil().Lage().Width;
    }
};

TEST(FluentGitterTest, SortierpfeilUndPlatzNachRichtungUndAbstand) {
    struct Fall {
        const char* Name;
        std::optional<ListSortDirection> Richtung;
        double Rechts;        // the header's right padding
        double Pfeilabstand;  // chevron to the right edge
    };
    // In the sorted cases the gap follows the right padding up to 8: 12 gives 8, 4 gives 4, 0
    // gives 0. The unsorted row's 0 isn't read, because the loop moves on before the gap is
    // measured.
    const Fall faelle[] = {
        {"aufsteigend, Abstand 12", ListSortDirection::Ascending, 12, 8},
        {"absteigend, Abstand 4", ListSortDirection::Descending, 4, 4},
        {"aufsteigend, ohne Abstand", ListSortDirection::Ascending, 0, 0},
        {"unsortiert", std::nullopt, 12, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        Kopfbuehne b(f.Richtung, f.Rechts);
        const bool sortiert = f.Richtung.has_value();
        // The room for the chevron is padding on the inner border, added to the header's own. With
        // 12 on both sides, a sorted header leaves its content 160 - 12 - 12 - 20 = 116, an
        // unsorted one 136.
        EXPECT_EQ(b.Rahmen().GetValue(Border::PaddingProperty()), sortiert ? (Thickness{0, 0, 20, 0}) : (Thickness{}));
        EXPECT_EQ(b.Pfeil().Visibility(), sortiert ? Visibility::Visible : Visibility::Collapsed);
        // The content ends 20 further left while sorted, so the chevron never covers it.
        EXPECT_EQ(b.Darsteller().Lage().Width, 160 - 12 - f.Rechts - (sortiert ? 20 : 0));
        if (!sortiert) {
            EXPECT_EQ(b.Pfeil().GetValue(PathIcon::DataProperty()), nullptr);
            continue;
        }
        EXPECT_EQ(b.Rechtsabstand(), f.Pfeilabstand);
        EXPECT_EQ(b.Pfeil().GetValue(PathIcon::DataProperty()),
                  *f.Richtung == ListSortDirection::Ascending ? Symbole::ChevronOben() : Symbole::ChevronUnten());
        // The chevron lets the pointer through, so a click on it reaches the header.
        EXPECT_FALSE(b.Pfeil().GetValue(Visual::IsHitTestVisibleProperty()));
    }

    // Sorting and unsorting one header moves its content without a new tree.
    Kopfbuehne b;
    // The address is kept to compare identity: a rebuilt template would give a different border
    // even if it looked the same.
    Border* rahmen = &b.Rahmen();
    b.Kopf->SetzeSortDirection(ListSortDirection::Descending);
    b.B->Ruhe();
    EXPECT_EQ(&b.Rahmen(), rahmen);
    EXPECT_EQ(b.Pfeil().GetValue(PathIcon::DataProperty()), Symbole::ChevronUnten());
    b.Kopf->SetzeSortDirection(std::nullopt);
    b.B->Ruhe();
    EXPECT_EQ(b.Pfeil().Visibility(), Visibility::Collapsed);
}

TEST(FluentGitterTest, KopfflaecheUndTextNachZustand) {
    struct Fall {
        const char* Name;
        bool Aus, Gedrueckt;
        Color Flaeche;
        bool Aktiv;
    };
    // Transparent still has colour channels, here all 255, and they are spelled out in the
    // expected value.
    const Color durchsichtig{0, 255, 255, 255};
    // A disabled header keeps the transparent surface and the normal text under both the pointer
    // and the press.
    const Fall faelle[] = {
        {"unter dem Zeiger", false, false, palette(F::GitterKopfUeber()), true},
        {"gedrückt", false, true, palette(F::GitterKopfGedrueckt()), true},
        {"abgeschaltet unter dem Zeiger", true, false, durchsichtig, false},
        {"abgeschaltet gedrückt", true, true, durchsichtig, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        Kopfbuehne b;
        // The resting surface is checked before any input, so the colour found afterwards is due
        // to the pointer or the press.
        EXPECT_EQ(von(b.Flaeche().GetValue(Border::BackgroundProperty())), durchsichtig);
        if (f.Aus) b.Kopf->SetValue(UIElement::IsEnabledProperty(), false);
        if (f.Gedrueckt)
            b.B->Druecke(*b.Kopf);
        else
            b.B->Zeige(*b.Kopf);
        EXPECT_EQ(von(b.Flaeche().GetValue(Border::BackgroundProperty())), f.Flaeche);
        // The text colour is read at the presenter, not at the header. An active header borrows
        // the row's focus text colour; the pressed and the hovered state share it.
        EXPECT_EQ(von(b.Darsteller().GetValue(Control::ForegroundProperty())),
                  f.Aktiv ? palette(F::ZeileFokusText()) : palette(F::GitterKopfText()));
        EXPECT_EQ(b.Kopf->GetValue(TextElement::FontWeightProperty()), 600);
    }
}

TEST(FluentGitterTest, GewaehlteZeileNimmtDenAuswahltext) {
    // A selected-row text colour of its own: in the Fluent palette it is the primary text.
    auto zeile = std::make_shared<DataGridRow>();
    // The brush 0xFF112233 carries alpha first, so it comes back as 255, 0x11, 0x22, 0x33.
    zeile->SetValue(FrameworkElement::ThemeProperty(), test::Mit([](ResourceDictionary& d) {
                        d.Setze(F::ZeileGewaehltText(), Gestalt::Pinsel(0xFF112233));
                    }));
    Eingabebuehne b(zeile);
    // Keeps the brush itself, so the last check asks for the same object back after the row is
    // deselected, not just for an equal colour.
    const auto vorher = zeile->GetValue(Control::ForegroundProperty());
    zeile->SetzeIsSelected(true);
    EXPECT_EQ(von(zeile->GetValue(Control::ForegroundProperty())), (Color{255, 0x11, 0x22, 0x33}));
    zeile->SetzeIsSelected(false);
    EXPECT_EQ(zeile->GetValue(Control::ForegroundProperty()), vorher);
}

}  // namespace
}  // namespace orvane::ui
