#pragma once

// An items control with one selection model, mirrored into `SelectedItem`, `SelectedIndex`, the
// containers' `IsSelected` and the routed `SelectionChanged` event. The properties and marks are
// complete before any `SelectionChanged` handler runs. Selection follows item identity: inserting
// before a selected item keeps it selected and only moves the indices; a removed selected item
// leaves the selection without a replacement.

#include <memory>
#include <vector>

#include "ui/controls/Auswahlmodell.h"
#include "ui/controls/ItemsControl.h"
#include "ui/controls/SelectionChangedEventArgs.h"

namespace orvane::ui {

class Selector : public ItemsControl {
    ORVANE_UI_TYP(Selector, ItemsControl)

public:
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;
    static constexpr std::size_t Suchgrenze = 16;

    Selector();

    static const RoutedEvent* SelectionChangedEvent();
    static const OrvanePropertyVon<int>* SelectedIndexProperty();
    static const OrvanePropertyVon<Inhalt>* SelectedItemProperty();
    static const OrvanePropertyVon<bool>* IsSelectedProperty();

    int SelectedIndex() const { return GetValue(SelectedIndexProperty()); }
    Inhalt SelectedItem() const { return GetValue(SelectedItemProperty()); }
    Auswahlmodell& Modell() { return modell_; }

    static bool GetIsSelected(const UIElement* container);
    static void SetIsSelected(UIElement* container, bool wert);
    void WaehleNur(const UIElement* container);

    void PrepareContainerForItemOverride(UIElement& container, const Inhalt& element) override;
    void ClearContainerForItemOverride(UIElement& container, const Inhalt& element) override;
    void OnItemsChanged(const NotifyCollectionChangedEventArgs& notiz) override;

protected:
    void Uebernimm();

private:
    void auswahlGeaendert(const std::vector<Inhalt>& hinzu, const std::vector<Inhalt>& weg);
    void indexGesetzt(int index);
    void elementGesetzt(const Inhalt& element);
    void bereinigeAlles();
    bool nochDa(const Inhalt& element) const { return Items().IndexOf(element) >= 0; }

    Auswahlmodell modell_;
    bool aktualisiert_ = false;
};

}  // namespace orvane::ui
