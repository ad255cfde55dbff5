/*
 * Builds a tool bar from a grip, a panel with the items and an overflow button, and styles the
 * items to suit. The template creates the three parts in a grid and stores references to them in
 * the bar; Ordne then lays them out along the current orientation and runs again when that
 * changes. Overflow is held in two read-only properties, one on the single item and one on the
 * bar, and the bar's own shows or hides the overflow button. Both the references and the overflow
 * state can be missing or set before the template exists, so the code handles either order.
 */
#include "ui/controls/ToolBar.h"

#include <cmath>

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Border.h"
#include "ui/controls/Button.h"
#include "ui/controls/Separator.h"
#include "ui/controls/TextElement.h"
#include "ui/controls/Thumb.h"
#include "ui/controls/ToggleButton.h"
#include "ui/controls/ToolBarPanel.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/Cursor.h"
#include "ui/elemente/Ellipse.h"
#include "ui/elemente/Grid.h"
#include "ui/elemente/StackPanel.h"
#include "ui/kern/Standardtexte.h"

namespace orvane::ui {

namespace {
ToolBar::Stilschluessel Schluessel(const char* name) { return RessourcenSchluessel<std::shared_ptr<ui::Style>>::Neu(name); }
}  // namespace

ToolBar::ToolBar() {
    // Runs once, with the first bar: the style keys and properties are created here rather than at
    // some later first use.
    static const bool einmal = [] {
        Knopfstil();
        Umschaltknopfstil();
        Trennerstil();
        SenkrechterTrennerstil();
        OverflowModeProperty();
        isOverflowItemKey();
        OverflowTextProperty();
        OrientationProperty();
        hasOverflowItemsKey();
        BandProperty();
        BandIndexProperty();
        IsOverflowOpenProperty();
        // The bar holds the stops; it has no keys of its own to take the focus for.
        IsTabStopProperty()->OverrideMetadata(&ToolBar::Klasse(), false);
        return true;
    }();
    (void)einmal;
    // One panel template serves all bars. It is set at theme precedence and not as a local value,
    // which leaves room for a value of higher precedence.
    static const auto panel = std::make_shared<const ItemsPanelTemplate>([] { return std::make_shared<ToolBarPanel>(); });
    SetValue(ItemsPanelProperty(), panel, Vorrang::Theme);
    AutomationDaten().SetzeRolle(AutomationRolle::Werkzeugleiste);
}

const ToolBar::Stilschluessel& ToolBar::Knopfstil() {
    // The key lives in a function static, so every caller gets the same key object. The three keys
    // below work the same way.
    static const auto k = Schluessel("ToolBar.Button");
    return k;
}
const ToolBar::Stilschluessel& ToolBar::Umschaltknopfstil() {
    static const auto k = Schluessel("ToolBar.ToggleButton");
    return k;
}
const ToolBar::Stilschluessel& ToolBar::Trennerstil() {
    static const auto k = Schluessel("ToolBar.Separator");
    return k;
}
const ToolBar::Stilschluessel& ToolBar::SenkrechterTrennerstil() {
    static const auto k = Schluessel("ToolBar.VerticalSeparator");
    return k;
}

const OrvanePropertyVon<OverflowMode>* ToolBar::OverflowModeProperty() {
    // The mode is attached to the item but matters to the panel that measures it, so a change
    // makes a parent ToolBarPanel measure again. The unsigned cast in the check turns a negative
    // value into a large one, so a single comparison rejects both ends of the range.
    static const auto* p = OrvanePropertyVon<ui::OverflowMode>::RegisterAttached<ToolBar>(
        "OverflowMode", {.Geaendert = [](OrvaneObject& o, const ui::OverflowMode&,
                                         const ui::OverflowMode&) { Panel::ElternNeuMessen<ToolBarPanel>(o); },
                         .Pruefung = [](const ui::OverflowMode& m) { return static_cast<unsigned>(m) < 3; }});
    return p;
}

const OrvanePropertyKey<bool>& ToolBar::isOverflowItemKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterAttachedReadOnly<ToolBar>("IsOverflowItem");
    return k;
}

const OrvanePropertyVon<std::string>* ToolBar::OverflowTextProperty() {
    static const auto* p = OrvanePropertyVon<std::string>::RegisterAttached<ToolBar>("OverflowText");
    return p;
}

const OrvanePropertyVon<Orientation>* ToolBar::OrientationProperty() {
    static const auto* p = OrvanePropertyVon<ui::Orientation>::Register<ToolBar>(
        "Orientation",
        {.Geaendert = [](OrvaneObject& o, const ui::Orientation&, const ui::Orientation&) { static_cast<ToolBar&>(o).Ordne(); },
         .Pruefung = [](const ui::Orientation& v) { return static_cast<unsigned>(v) < 2; }});
    return p;
}

const OrvanePropertyKey<bool>& ToolBar::hasOverflowItemsKey() {
    // Before the template is applied there is no button and the change has no visible effect;
    // StandardVorlage catches up by reading the property when it creates the button.
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<ToolBar>(
        "HasOverflowItems", {.Geaendert = [](OrvaneObject& o, const bool&, const bool& neu) {
            if (Button* knopf = static_cast<ToolBar&>(o).Ueberlaufknopf())
                knopf->SetValue(Visual::VisibilityProperty(), neu ? Visibility::Visible : Visibility::Collapsed);
        }});
    return k;
}

const OrvanePropertyVon<int>* ToolBar::BandProperty() {
    static const auto* p = OrvanePropertyVon<int>::Register<ToolBar>("Band", {.Pruefung = [](const int& v) { return v >= 0; }});
    return p;
}

const OrvanePropertyVon<int>* ToolBar::BandIndexProperty() {
    static const auto* p =
        OrvanePropertyVon<int>::Register<ToolBar>("BandIndex", {.Pruefung = [](const int& v) { return v >= 0; }});
    return p;
}

const OrvanePropertyVon<bool>* ToolBar::IsOverflowOpenProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<ToolBar>("IsOverflowOpen");
    return p;
}

OverflowMode ToolBar::GetOverflowMode(const UIElement* element) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    return element->GetValue(OverflowModeProperty());
}

void ToolBar::SetOverflowMode(UIElement* element, ui::OverflowMode modus) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    element->SetValue(OverflowModeProperty(), modus);
}

bool ToolBar::GetIsOverflowItem(const UIElement* element) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    return element->GetValue(IsOverflowItemProperty());
}

// Any kind of button qualifies, derived classes included, but a separator has to be of exactly
// that class. Null gives false: the cast yields null, and the second half tests the pointer before
// using it.
bool ToolBar::KannUeberlaufen(const UIElement* element) {
    return dynamic_cast<const ButtonBase*>(element) != nullptr ||
           (element != nullptr && &element->TypVon() == &ui::Separator::Klasse());
}

// The mark and the visibility change together, so an item flagged as overflowing is not also shown
// in the bar. The element must not be null.
void ToolBar::SetzeUeberlauf(UIElement* element, bool ueberlauf) {
    element->SetValue(isOverflowItemKey(), ueberlauf);
    element->SetValue(Visual::VisibilityProperty(), ueberlauf ? Visibility::Hidden : Visibility::Visible);
}

void ToolBar::UeberlaufGemessen(bool ueberlauf) {
    // Writes only when the value differs, so a repeated measurement with the same result leaves
    // the property alone.
    if (HasOverflowItems() != ueberlauf) SetValue(hasOverflowItemsKey(), ueberlauf);
}

// Arranges the three parts for the current orientation. Without a grid, that is before the
// template is applied, there is nothing to arrange, and the template calls this itself once the
// parts exist.
void ToolBar::Ordne() {
    auto gitter = gitter_.lock();
    if (!gitter) return;
    const bool senkrecht = Orientation() == ui::Orientation::Vertical;
    // Along the bar: grip, items taking the rest, button; across it one cell.
    auto& entlang = gitter->ColumnDefinitions();
    auto& quer = gitter->RowDefinitions();
    for (int i = 0; i < 3; ++i) {
        // Horizontal gives columns Auto, star, Auto and rows star, Auto, Auto; vertical swaps the
        // two sets. Both axes are rewritten in full, because a change of orientation would
        // otherwise leave the old sizes behind.
        const GridLength l = i == 1 ? GridLength::Star(1) : GridLength::Auto();
        entlang.Item(i).Setze(senkrecht ? (i == 0 ? GridLength::Star(1) : GridLength::Auto()) : l);
        quer.Item(i).Setze(senkrecht ? l : (i == 0 ? GridLength::Star(1) : GridLength::Auto()));
    }
    UIElement* teile[] = {griff_.lock().get(), panel_.lock().get(), ueberlauf_.lock().get()};
    for (int i = 0; i < 3; ++i) {
        if (teile[i] == nullptr) continue;
        // The index runs along the bar and the other coordinate goes back to 0. Vertical puts the
        // items, index 1, in column 0 and row 1, the star row.
        Grid::Setze(teile[i], Grid::ColumnProperty(), senkrecht ? 0 : i);
        Grid::Setze(teile[i], Grid::RowProperty(), senkrecht ? i : 0);
    }
}

void ToolBar::PrepareContainerForItemOverride(UIElement& container, const Inhalt& element) {
    ItemsControl::PrepareContainerForItemOverride(container, element);
    // Types are compared exactly, not by inheritance: a ToggleSwitch, though a ToggleButton,
    // matches no case and keeps its own look. The separator key depends on the orientation at the
    // moment the container is prepared.
    const Typ* typ = &container.TypVon();
    const Stilschluessel* schluessel = typ == &Button::Klasse()         ? &Knopfstil()
                                       : typ == &ToggleButton::Klasse() ? &Umschaltknopfstil()
                                       : typ == &ui::Separator::Klasse()
                                           ? (Orientation() == ui::Orientation::Vertical ? &SenkrechterTrennerstil() : &Trennerstil())
                                           : nullptr;
    if (schluessel != nullptr) StilAusRessource(*this, container, *schluessel);
}

void ToolBar::StilAusRessource(const ItemsControl& leiste, UIElement& container, const Stilschluessel& schluessel) {
    auto* fe = container.AlsFrameworkElement();
    // A style that is already set wins, so an item's own choice is not overwritten. Containers
    // that are not framework elements are passed over.
    if (fe == nullptr || fe->GetValue(StyleProperty()) != nullptr) return;
    std::shared_ptr<ui::Style> stil;
    // The lookup starts at the bar, not at the container, so resources defined on or above the bar
    // apply. If nothing is found, the container stays as it is.
    if (leiste.TryFindResource(schluessel, stil) && stil) fe->SetValue(StyleProperty(), stil);
}

const std::shared_ptr<const ControlTemplate>& ToolBar::Griffvorlage() {
    static const auto vorlage = ControlTemplate::Fuer<Thumb>([](Thumb&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto rand = std::make_shared<Border>();
        // Transparent, not empty: the whole grip takes the pointer.
        static const std::shared_ptr<Brush> durchsichtig = std::make_shared<SolidColorBrush>(Color{0, 0, 0, 0});
        rand->SetValue(Border::BackgroundProperty(), durchsichtig);
        auto punkte = std::make_shared<StackPanel>();
        punkte->SetValue(StackPanel::SpacingProperty(), 3.0);
        punkte->SetValue(Visual::OpacityProperty(), 0.6);
        punkte->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Center);
        punkte->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
        // The dots follow the shape of the grip, read from its width. A finite width above zero,
        // such as 10, means a narrow upright grip with the dots stacked; NaN, infinity or zero
        // lays them side by side.
        k.Binde<ui::Orientation>(punkte.get(), StackPanel::OrientationProperty(), [](Control& c) {
            const double b = c.GetValue(FrameworkElement::WidthProperty());
            return std::isfinite(b) && b > 0 ? ui::Orientation::Vertical : ui::Orientation::Horizontal;
        }, nullptr, FrameworkElement::WidthProperty());
        // Three dots of 3 with two gaps of 3 make a row 15 long.
        for (int i = 0; i < 3; ++i) {
            auto punkt = std::make_shared<Ellipse>();
            punkt->SetValue(FrameworkElement::WidthProperty(), 3.0);
            punkt->SetValue(FrameworkElement::HeightProperty(), 3.0);
            k.Binde(punkt.get(), Shape::FillProperty(), TextElement::ForegroundProperty());
            punkte->FuegeHinzu(punkt);
        }
        rand->SetzeChild(punkte);
        return rand;
    });
    return vorlage;
}

std::shared_ptr<const ControlTemplate> ToolBar::StandardVorlage() const {
    static const auto vorlage = ControlTemplate::Fuer<ToolBar>([](ToolBar& t, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto griff = k.Teil("PART_Griff", std::make_shared<Thumb>());
        griff->SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
        griff->SetValue(UIElement::CursorProperty(), Cursors::Von(CursorArt::SizeAll));
        griff->SetValue(Control::TemplateProperty(), Griffvorlage());
        // The bar keeps references to its parts for Ordne and for the overflow property, which
        // work on them after this function has returned.
        t.griff_ = griff;

        auto panel = ElementPanel(&k);

        auto knopf = k.Teil("PART_Ueberlauf", std::make_shared<Button>());
        knopf->SetzeContent(std::string("…"));
        knopf->SetValue(Control::PaddingProperty(), Thickness{8, 2, 8, 2});
        knopf->SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
        // The visible content is only an ellipsis, so assistive technology gets a spoken name
        // instead.
        knopf->AutomationDaten().SetzeName(Standardtexte::Text(Standardtext::WeitereOptionen));
        t.ueberlauf_ = knopf;

        auto gitter = std::make_shared<Grid>();
        // Ordne sets three columns and three rows in either orientation, so both sets have to
        // exist before it runs.
        for (int i = 0; i < 3; ++i) {
            gitter->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>());
            gitter->RowDefinitions().Add(std::make_shared<RowDefinition>());
        }
        gitter->FuegeHinzu(griff);
        gitter->FuegeHinzu(panel);
        gitter->FuegeHinzu(knopf);
        // The grid and panel references must be stored before the call to Ordne: without the grid
        // it returns at once, and without the panel the items would not be given their cell.
        t.gitter_ = gitter;
        t.panel_ = panel;
        t.Ordne();
        // The overflow flag may have become true before this button existed. Its change handler
        // does not run again for an unchanged value, so the state is applied here.
        if (t.HasOverflowItems()) knopf->SetValue(Visual::VisibilityProperty(), Visibility::Visible);

        auto wurzel = std::make_shared<Border>();
        // The outer border draws what the bar itself leaves to its template: background, border,
        // corners and padding follow the bar's own properties.
        k.Binde(wurzel.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
        k.Binde(wurzel.get(), Border::BorderBrushProperty(), Control::BorderBrushProperty());
        k.Binde(wurzel.get(), Border::BorderThicknessProperty(), Control::BorderThicknessProperty());
        k.Binde(wurzel.get(), Border::CornerRadiusProperty(), Control::CornerRadiusProperty());
        k.Binde(wurzel.get(), Border::PaddingProperty(), Control::PaddingProperty());
        wurzel->SetzeChild(gitter);
        return wurzel;
    });
    return vorlage;
}

}  // namespace orvane::ui
