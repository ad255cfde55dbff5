#pragma once

// A single-selection list shown as a selection area with its items in a drop-down popup under
// it. A click on the box, F4 or Alt+Down opens and closes the drop-down; Up, Down, Home, End and
// the page keys select as in a single-selection list box, open or not; Enter, Escape, a click on
// an item or a press outside close it. The selection area shows the selected item.

#include <memory>
#include <string>

#include "ui/controls/Selector.h"
#include "ui/eingabe/RoutedEventArgs.h"
#include "ui/kern/Rueckruf.h"

namespace orvane::ui {

class Border;
class ComboBoxItem;
class KeyEventArgs;
class Popup;
class PointerEventArgs;
class TextBoxBase;
class TextInputEventArgs;

class ComboBox : public Selector {
    ORVANE_UI_TYP(ComboBox, Selector)

public:
    ComboBox();
    ~ComboBox() override;

    static const OrvanePropertyVon<bool>* IsDropDownOpenProperty();
    static const OrvanePropertyVon<double>* MaxDropDownHeightProperty();
    static const OrvanePropertyVon<Inhalt>* SelectionBoxItemProperty() { return selectionBoxItemKey().Property; }
    static const OrvanePropertyVon<bool>* IsEditableProperty();
    static const OrvanePropertyVon<bool>* IsReadOnlyProperty();
    static const OrvanePropertyVon<bool>* StaysOpenOnEditProperty();
    static const OrvanePropertyVon<bool>* IsTextSearchEnabledProperty();
    static const OrvanePropertyVon<bool>* IsTextSearchCaseSensitiveProperty();
    static const OrvanePropertyVon<std::string>* TextProperty();
    static const OrvanePropertyVon<std::string>* PlaceholderTextProperty();

    bool IsDropDownOpen() const { return GetValue(IsDropDownOpenProperty()); }
    void SetzeIsDropDownOpen(bool an) { SetValue(IsDropDownOpenProperty(), an); }
    double MaxDropDownHeight() const { return GetValue(MaxDropDownHeightProperty()); }
    Inhalt SelectionBoxItem() const { return GetValue(SelectionBoxItemProperty()); }
    std::string Text() const { return GetValue(TextProperty()); }

    // The selection area: "PART_Anzeige" inside the frame "PART_EditierHost".
    static std::shared_ptr<FrameworkElement> Box(VorlagenKontext* k);
    // The drop-down "PART_Popup" with the list frame "PART_Liste" (a new bound border when
    // `rahmen` is none) around a scroll viewer over the items host.
    static std::shared_ptr<Popup> Klappe(VorlagenKontext* k, std::shared_ptr<Border> rahmen);

    Popup* Popupteil() const { return klappe_; }
    // The editable text box; there is none while editable combo boxes are not built.
    TextBoxBase* Editierfeld() const { return editierfeld_; }

    bool IsItemItsOwnContainerOverride(const Inhalt& element) override;
    std::shared_ptr<UIElement> GetContainerForItemOverride() override;
    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
    void OnApplyTemplate() override;

    // A left press on one of the rows.
    void Gewaehlt(ComboBoxItem& item, PointerEventArgs& e);

private:
    struct Handler;
    static const OrvanePropertyKey<Inhalt>& selectionBoxItemKey();

    void gedrueckt(PointerEventArgs& e);
    void tasteRunter(KeyEventArgs& e);
    void texteingabe(TextInputEventArgs& e);
    void auswahlGefolgt();
    bool ausKlappe(const OrvaneObject* quelle) const;

    Popup* klappe_ = nullptr;
    TextBoxBase* editierfeld_ = nullptr;
    Rueckruf<void(Popup&, const EventArgs&)> zu_;
};

}  // namespace orvane::ui
