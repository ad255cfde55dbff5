#pragma once

// One row of a tree view: the owning tree view fills its depth, indentation, children and check
// fields from the row's node; `IsExpanded` is the one value the row takes from outside, and a
// change of it opens or closes the node in its tree view. The row template is an indentation
// spacer, the expander, any extras (the default template: a check box) and the content.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/ContentControl.h"

namespace orvane::ui {

class ToggleButton;
class TreeView;

class TreeViewItem : public ContentControl {
    ORVANE_UI_TYP(TreeViewItem, ContentControl)

public:
    TreeViewItem();

    static const OrvanePropertyVon<std::int32_t>* TiefeProperty() { return tiefeKey().Property; }
    static const OrvanePropertyVon<double>* EinzugProperty() { return einzugKey().Property; }
    static const OrvanePropertyVon<bool>* HatKinderProperty() { return hatKinderKey().Property; }
    static const OrvanePropertyVon<bool>* IsSelectedProperty() { return isSelectedKey().Property; }
    static const OrvanePropertyVon<bool>* HatHakenProperty() { return hatHakenKey().Property; }
    static const OrvanePropertyVon<std::optional<bool>>* IsCheckedProperty() { return isCheckedKey().Property; }
    static const OrvanePropertyVon<bool>* IsLockedProperty() { return isLockedKey().Property; }
    static const OrvanePropertyVon<std::optional<std::string>>* SperrgrundProperty() { return sperrgrundKey().Property; }
    static const OrvanePropertyVon<bool>* IsExpandedProperty();

    bool IsExpanded() const { return GetValue(IsExpandedProperty()); }
    void SetzeIsExpanded(bool wert) { SetValue(IsExpandedProperty(), wert); }
    bool IsSelected() const { return GetValue(IsSelectedProperty()); }
    std::int32_t Tiefe() const { return GetValue(TiefeProperty()); }

    // The tree view whose row this is; none for a row outside one.
    TreeView* Baumansicht() const;

    static std::shared_ptr<FrameworkElement> Kaestchen(VorlagenKontext* k, const std::shared_ptr<ToggleButton>& anzeige);
    static std::shared_ptr<FrameworkElement> Zeile(VorlagenKontext* k, const std::shared_ptr<UIElement>& zeichen,
                                                   const std::vector<std::shared_ptr<UIElement>>& extras);
    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;

private:
    friend class TreeView;
    struct Handler;
    static const OrvanePropertyKey<std::int32_t>& tiefeKey();
    static const OrvanePropertyKey<double>& einzugKey();
    static const OrvanePropertyKey<bool>& hatKinderKey();
    static const OrvanePropertyKey<bool>& isSelectedKey();
    static const OrvanePropertyKey<bool>& hatHakenKey();
    static const OrvanePropertyKey<std::optional<bool>>& isCheckedKey();
    static const OrvanePropertyKey<bool>& isLockedKey();
    static const OrvanePropertyKey<std::optional<std::string>>& sperrgrundKey();

    bool wirdGebunden_ = false;
};

}  // namespace orvane::ui
