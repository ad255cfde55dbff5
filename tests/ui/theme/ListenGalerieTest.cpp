// Lists, trees, tab strips, grid headers, combo boxes and menus drawn in the Fluent look, light and
// dark, compared pixel for pixel with reviewed pictures. Probe pixels tie each picture to the
// palette, so a picture never vouches for itself.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/theme/Eingabebuehne.h"
#include "tests/ui/theme/Proben.h"
#include "tests/ui/theme/Themehilfen.h"
#include "ui/controls/Baumknoten.h"
#include "ui/controls/Border.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/DataGridColumnHeader.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/ListBoxItem.h"
#include "ui/controls/Menu.h"
#include "ui/controls/MenuItem.h"
#include "ui/controls/Popup.h"
#include "ui/controls/Selector.h"
#include "ui/controls/TabItem.h"
#include "ui/controls/TreeView.h"
#include "ui/controls/TreeViewItem.h"
#include "ui/elemente/Grid.h"
#include "ui/elemente/StackPanel.h"
#include "ui/theme/ThemeFarben.h"

namespace orvane::ui {
namespace {

using F = ThemeFarben;
using test::Bei;
using test::Eingabebuehne;
using test::Galerie;
using test::Nahe;
using test::Ueber;

// Names the reviewed picture for one theme: name("zeilen", true) gives "listen-zeilen-dunkel".
// Changing the pattern makes each test here look for a different picture.
std::string name(const std::string& wer, bool dunkel) { return "listen-" + wer + (dunkel ? "-dunkel" : "-hell"); }
std::shared_ptr<Theme> thema(bool dunkel) { return Eingabebuehne::Thema(dunkel); }
// Reads the expected colour from the theme itself, so a probe follows the palette when it changes.
// test::farbe records a failure and returns an empty Color when the key holds no solid brush.
Color palette(const Pinselschluessel& k, bool dunkel) { return test::farbe(*thema(dunkel), k); }

// Gives the window the palette background that the translucent probes below are blended over, and
// a named font, because a pixel comparison cannot tolerate text drawn in whatever font happens to
// be the default. Each test calls it before it opens a popup or clicks.
void grund(Eingabebuehne& b, bool dunkel) {
    b.G().Fenster().SetValue(Control::BackgroundProperty(), test::pinsel(*thema(dunkel), F::FensterHintergrund()));
    b.G().Fenster().SetValue(Control::FontFamilyProperty(), std::string("DejaVu Sans"));
    b.Ruhe();
}

// Pins an element to the top left so that its panel does not stretch it. The default margin leaves
// 12 to the right and below, which separates neighbours without moving the element itself. It
// returns the pointer it was given, so a construction can be wrapped in the call.
template <class E>
std::shared_ptr<E> oben(std::shared_ptr<E> e, Thickness rand = {0, 0, 12, 12}) {
    e->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
    e->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Top);
    e->SetValue(FrameworkElement::MarginProperty(), rand);
    return e;
}

std::shared_ptr<StackPanel> reihe(Orientation o = Orientation::Horizontal) {
    auto s = std::make_shared<StackPanel>();
    s->SetValue(StackPanel::OrientationProperty(), o);
    return s;
}

// Builds a tab item that stands in a plain panel. No tab control is there to hand down the strip's
// side or the selection, so both are set on the item directly.
std::shared_ptr<TabItem> reiter(const char* text, TabStripPlacement lage, bool gewaehlt) {
    auto t = std::make_shared<TabItem>();
    t->SetValue(HeaderedContentControl::HeaderProperty(), Inhalt(std::string(text)));
    t->SetzeTabStripPlacement(lage);
    if (gewaehlt) Selector::SetIsSelected(t.get(), true);
    return t;
}

// Builds a header outside a grid, with a fixed width and padding so that the row does not depend
// on the caption's length. std::nullopt stands for an unsorted column.
std::shared_ptr<DataGridColumnHeader> spalte(const char* text, std::optional<ListSortDirection> r) {
    auto k = std::make_shared<DataGridColumnHeader>();
    k->SetzeContent(Inhalt(std::string(text)));
    k->SetValue(Control::PaddingProperty(), Thickness{12, 0, 12, 0});
    k->SetValue(FrameworkElement::WidthProperty(), 110.0);
    k->SetzeSortDirection(r);
    return k;
}

// Takes the children by value and moves them on, so nested calls build a tree from the leaves
// upwards in one expression.
std::shared_ptr<Baumknoten> knoten(const char* text, std::vector<std::shared_ptr<Baumknoten>> kinder = {}) {
    return std::make_shared<Baumknoten>(Inhalt(std::string(text)), std::move(kinder));
}

// The parameter is true for the dark theme. It picks both the theme and the picture, so each test
// below runs twice.
class ListenGalerieTest : public testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(Themen, ListenGalerieTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Dunkel" : "Hell"; });

TEST_P(ListenGalerieTest, ListeBaumReiterUndGitterkopf) {
    const bool dunkel = GetParam();
    auto wurzel = reihe(Orientation::Vertical);
    wurzel->SetValue(FrameworkElement::MarginProperty(), Thickness{8, 8, 8, 8});

    // A list with its second row selected beside a tree with an open node and a selected leaf.
    auto oberes = reihe();
    auto liste = oben(std::make_shared<ListBox>());
    liste->SetValue(FrameworkElement::WidthProperty(), 150.0);
    for (const char* t : {"Entwurf", "Prüfung", "Freigabe"}) liste->Items().Add(Inhalt(std::string(t)));
    // Indexes count from 0, so this selects "Prüfung", the row that the probes fetch again by
    // index 1.
    liste->SetValue(Selector::SelectedIndexProperty(), 1);
    oberes->FuegeHinzu(liste);
    auto baum = oben(std::make_shared<TreeView>());
    baum->SetValue(FrameworkElement::WidthProperty(), 170.0);
    auto daten = knoten(
        "wurzel", {knoten("Projekte", {knoten("Steuerhof"), knoten("Orvane")}), knoten("Archiv", {knoten("2025")})});
    baum->SetzeBaum(daten);
    // Opens only "Projekte"; "Archiv" stays closed, so the picture shows both kinds of parent
    // node.
    baum->SetzeOffen(daten->Kinder[0], true);
    oberes->FuegeHinzu(baum);
    wurzel->FuegeHinzu(oberes);

    // A tab strip along the top, and one down the left side.
    auto strips = reihe();
    auto waagrecht = oben(reihe());
    waagrecht->FuegeHinzu(reiter("Allgemein", TabStripPlacement::Top, true));
    waagrecht->FuegeHinzu(reiter("Konten", TabStripPlacement::Top, false));
    strips->FuegeHinzu(waagrecht);
    auto senkrecht = oben(reihe(Orientation::Vertical));
    senkrecht->FuegeHinzu(reiter("Geräte", TabStripPlacement::Left, false));
    senkrecht->FuegeHinzu(reiter("Schlüssel", TabStripPlacement::Left, true));
    strips->FuegeHinzu(senkrecht);
    wurzel->FuegeHinzu(strips);

    // A header row: sorted up, sorted down, unsorted.
    auto koepfe = oben(reihe());
    auto auf = spalte("Name", ListSortDirection::Ascending);
    koepfe->FuegeHinzu(auf);
    koepfe->FuegeHinzu(spalte("Stand", ListSortDirection::Descending));
    koepfe->FuegeHinzu(spalte("Ort", std::nullopt));
    wurzel->FuegeHinzu(koepfe);

    Eingabebuehne b(wurzel, dunkel, 400, 300);
    grund(b, dunkel);
    b.Ruhe();
    // The root has no row of its own, so the open tree lists Projekte as 0, Steuerhof as 1, Orvane
    // as 2 and Archiv as 3. Row 1 is therefore a leaf, and it exists only because "Projekte" was
    // opened above. The click changes the selection after the first layout, hence another settling
    // before the picture is taken.
    baum->Modell().Klicke(1, ModifierKeys::None);
    b.Ruhe();
    Galerie& g = b.G();
    EXPECT_EQ(g.VergleicheMitGolden(name("zeilen", dunkel)), "");

    const Color fenster = palette(F::FensterHintergrund(), dunkel);
    // The selected row is looked up through the generator, which maps an item index to the element
    // made for it. The cast gives null if there is no such element, and the assertion then ends
    // the test before the probes use it.
    auto* gewaehlt = dynamic_cast<ListBoxItem*>(liste->Generator().ContainerFromIndex(1));
    ASSERT_NE(gewaehlt, nullptr);
    // The point lies near the right edge, away from the short label. The selection colour may be
    // translucent, so it is blended over the window colour first; for an opaque colour the blend
    // returns the colour unchanged.
    Nahe(Bei(g, *gewaehlt, gewaehlt->Lage().Width - 12, 6), Ueber(palette(F::ZeileGewaehlt(), dunkel), fenster),
         "selected list row");
    // The marker sits at the left edge of the row and is compared with the palette colour
    // unblended, so that colour has to be opaque for the probe to hold.
    Nahe(Bei(g, *gewaehlt, 5, gewaehlt->Lage().Height / 2), palette(F::ZeileMarke(), dunkel), "row marker");
    auto* blatt = dynamic_cast<TreeViewItem*>(baum->Generator().ContainerFromIndex(1));
    ASSERT_NE(blatt, nullptr);
    Nahe(Bei(g, *blatt, blatt->Lage().Width - 12, 6), Ueber(palette(F::ZeileGewaehlt(), dunkel), fenster),
         "selected tree row");
    // Item 1 is the selected "Schlüssel", and its stroke runs along the left edge. Casting to a
    // reference throws on a wrong type instead of giving null, so no assertion is needed here.
    auto& links = dynamic_cast<TabItem&>(*senkrecht->Children().Item(1));
    Nahe(Bei(g, links, 1, links.Lage().Height / 2), palette(F::Akzent(), dunkel), "left strip stroke");
    // Bei cuts coordinates down to whole pixels, so half a unit inside the edge hits the last
    // column. For a header 110 wide that starts at x = 8, 117.5 becomes 117, while the full width
    // would already read the neighbour at 118.
    Nahe(Bei(g, *auf, auf->Lage().Width - 0.5, auf->Lage().Height / 2),
         Ueber(palette(F::GitterLinie(), dunkel), fenster), "column separator");
}

TEST_P(ListenGalerieTest, KlappfeldZuUndOffen) {
    const bool dunkel = GetParam();
    auto wurzel = oben(reihe(), Thickness{8, 8, 8, 8});
    // Two fields with the same width, entries and selection: one stays closed and one opens, so
    // any difference between them comes from the open state.
    std::shared_ptr<ComboBox> felder[2];
    for (auto& f : felder) {
        f = oben(std::make_shared<ComboBox>());
        f->SetValue(FrameworkElement::WidthProperty(), 150.0);
        for (const char* t : {"Windows", "macOS", "Linux"}) f->Items().Add(Inhalt(std::string(t)));
        f->SetValue(Selector::SelectedIndexProperty(), 2);
        wurzel->FuegeHinzu(f);
    }
    Eingabebuehne b(wurzel, dunkel, 360, 200);
    grund(b, dunkel);
    felder[1]->SetzeIsDropDownOpen(true);
    b.Ruhe();
    Galerie& g = b.G();
    EXPECT_EQ(g.VergleicheMitGolden(name("klappfeld", dunkel)), "");

    const Color fenster = palette(F::FensterHintergrund(), dunkel);
    Nahe(Bei(g, *felder[0], 40, 6), Ueber(palette(F::Flaeche(), dunkel), fenster), "closed field");
    Nahe(Bei(g, *felder[1], 40, 6), Ueber(palette(F::FlaecheGedrueckt(), dunkel), fenster), "open field");
    auto* liste = felder[1]->GetTemplateChild<Border>("PART_Liste", true).get();
    // The list hangs in the popup and not under the field, so both points are taken to root
    // coordinates before they are compared. The list starts 4 below the field's lower edge: a
    // field at y = 8 with a height of 32 would put it at 44.
    EXPECT_EQ(liste->LokalZuWurzel().Transform(0, 0).Y,
              felder[1]->LokalZuWurzel().Transform(0, felder[1]->Lage().Height).Y + 4);
    // Probed close to the right edge, beyond the short entries. The surface is expected opaque, so
    // the window colour plays no part.
    Nahe(Bei(g, *liste, liste->Lage().Width - 3, liste->Lage().Height / 2), palette(F::KlappFlaeche(), dunkel),
         "drop-down surface");
}

TEST_P(ListenGalerieTest, MenueMitUntermenue) {
    const bool dunkel = GetParam();
    auto eintrag = [](const char* kopf) {
        auto i = std::make_shared<MenuItem>();
        i->SetzeHeader(Inhalt(std::string(kopf)));
        return i;
    };
    // The menu item is itself the entry, not data for one, so it is passed as a UIElement inside
    // the content value.
    auto add = [](ItemsControl& an, const std::shared_ptr<MenuItem>& i) {
        an.Items().Add(Inhalt(std::static_pointer_cast<UIElement>(i)));
    };
    auto leiste = oben(std::make_shared<Menu>(), Thickness{8, 8, 8, 8});
    auto datei = eintrag("_Datei"), zuletzt = eintrag("_Zuletzt geöffnet"), speichern = eintrag("_Speichern");
    // The property holds an optional string, so the value is given with exactly that type.
    speichern->SetValue(MenuItem::InputGestureTextProperty(), std::optional<std::string>("Strg+S"));
    auto raster = eintrag("_Raster");
    raster->SetValue(MenuItem::IsCheckableProperty(), true);
    raster->SetValue(MenuItem::IsCheckedProperty(), true);
    add(*zuletzt, eintrag("steuerhof.json"));
    add(*zuletzt, eintrag("roadmap.md"));
    // The order in this list is the order in the opened menu, so "Zuletzt geöffnet" with its
    // submenu comes first.
    for (const auto& i : {zuletzt, speichern, raster}) add(*datei, i);
    add(*leiste, datei);
    add(*leiste, eintrag("_Hilfe"));

    Eingabebuehne b(leiste, dunkel, 420, 220);
    grund(b, dunkel);
    // Opened from the outside in: "Zuletzt geöffnet" is an entry of this first popup, so that
    // popup has to be laid out before the entry can place its own beside it.
    datei->SetzeSubmenuOffen(true);
    b.Ruhe();
    zuletzt->SetzeSubmenuOffen(true);
    b.Ruhe();
    Galerie& g = b.G();
    EXPECT_EQ(g.VergleicheMitGolden(name("menue", dunkel)), "");

    const Color fenster = palette(F::FensterHintergrund(), dunkel);
    // Four units from the left edge the probe meets the header's background before its text
    // begins.
    Nahe(Bei(g, *datei, 4, datei->Lage().Height / 2), Ueber(palette(F::ZeileGewaehltUeber(), dunkel), fenster),
         "open bar header");
    // The submenu's frame is reached through the popup of the entry that opened it. The cast gives
    // null if the content is not a Border, which the assertion catches.
    auto* rahmen = dynamic_cast<Border*>(zuletzt->Klappteil()->NamensInhalt());
    ASSERT_NE(rahmen, nullptr);
    Nahe(Bei(g, *rahmen, rahmen->Lage().Width - 3, rahmen->Lage().Height / 2), palette(F::KlappFlaeche(), dunkel),
         "submenu surface");
}

}  // namespace
}  // namespace orvane::ui
