#pragma once

// A row of commands: an items control whose panel (`ToolBarPanel`) moves buttons and separators
// that do not fit, or that are marked to, into the overflow. Its template holds a grip, the items
// and the overflow button, which shows while there are overflow items. The class's resource keys
// name the styles the theme gives to plain buttons, toggle buttons and separators placed in a tool
// bar that have no style of their own.

#include <memory>
#include <string>

#include "ui/controls/ItemsControl.h"
#include "ui/controls/OverflowMode.h"
#include "ui/elemente/Orientation.h"
#include "ui/elemente/RessourcenSchluessel.h"

namespace orvane::ui {

class Button;
class Grid;
class Thumb;

class ToolBar : public ItemsControl {
    ORVANE_UI_TYP(ToolBar, ItemsControl)

public:
    using Stilschluessel = std::shared_ptr<const RessourcenSchluessel<std::shared_ptr<ui::Style>>>;

    ToolBar();

    // "ToolBar.Button", "ToolBar.ToggleButton", "ToolBar.Separator", "ToolBar.VerticalSeparator".
    static const Stilschluessel& Knopfstil();
    static const Stilschluessel& Umschaltknopfstil();
    static const Stilschluessel& Trennerstil();
    static const Stilschluessel& SenkrechterTrennerstil();

    static const OrvanePropertyVon<ui::OverflowMode>* OverflowModeProperty();
    static const OrvanePropertyVon<bool>* IsOverflowItemProperty() { return isOverflowItemKey().Property; }
    static const OrvanePropertyVon<std::string>* OverflowTextProperty();
    static const OrvanePropertyVon<ui::Orientation>* OrientationProperty();
    static const OrvanePropertyVon<bool>* HasOverflowItemsProperty() { return hasOverflowItemsKey().Property; }
    static const OrvanePropertyVon<int>* BandProperty();
    static const OrvanePropertyVon<int>* BandIndexProperty();
    static const OrvanePropertyVon<bool>* IsOverflowOpenProperty();

    static ui::OverflowMode GetOverflowMode(const UIElement* element);
    static void SetOverflowMode(UIElement* element, ui::OverflowMode modus);
    static bool GetIsOverflowItem(const UIElement* element);
    // Only buttons of any kind and plain separators move into the overflow.
    static bool KannUeberlaufen(const UIElement* element);

    ui::Orientation Orientation() const { return GetValue(OrientationProperty()); }
    bool HasOverflowItems() const { return GetValue(HasOverflowItemsProperty()); }

    // The template of the grip: three dots, in a column when the thumb has a width, else in a row.
    static const std::shared_ptr<const ControlTemplate>& Griffvorlage();
    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
    // A plain button, toggle button or separator without a style of its own takes the one the
    // theme names for tool bars.
    void PrepareContainerForItemOverride(UIElement& container, const Inhalt& element) override;
    // Gives a container without a style of its own the style the bar finds under the key; the
    // status bar does the same for its separators.
    static void StilAusRessource(const ItemsControl& leiste, UIElement& container, const Stilschluessel& schluessel);

    // The template's parts, none before the template is applied.
    Thumb* Griff() const { return griff_.lock().get(); }
    Button* Ueberlaufknopf() const { return ueberlauf_.lock().get(); }

private:
    friend class ToolBarPanel;
    static const OrvanePropertyKey<bool>& isOverflowItemKey();
    static const OrvanePropertyKey<bool>& hasOverflowItemsKey();
    // The panel marks an item and shows or hides it with the mark.
    static void SetzeUeberlauf(UIElement* element, bool ueberlauf);
    // After each measure of the panel: whether any item lies in the overflow.
    void UeberlaufGemessen(bool ueberlauf);
    // Places grip, items and overflow button in a row or a column.
    void Ordne();

    std::weak_ptr<Thumb> griff_;
    std::weak_ptr<Button> ueberlauf_;
    std::weak_ptr<Panel> panel_;
    std::weak_ptr<Grid> gitter_;
};

}  // namespace orvane::ui
