#pragma once

// The base of every control that shows a list of items. It owns the items (`Items`), the host
// panel its template provides through `ElementPanel`, and one container per shown item. A
// virtualising host realises containers for the visible rows itself; any other panel gets a
// container for every item, at most 100,000 (said once per control). Changes are applied
// incrementally where the notice allows, so adding one item creates one container.

#include <memory>
#include <string>

#include "ui/controls/Control.h"
#include "ui/controls/DataTemplate.h"
#include "ui/controls/DataTemplateSelector.h"
#include "ui/controls/ItemCollection.h"
#include "ui/controls/ItemContainerGenerator.h"
#include "ui/controls/ItemsPanelTemplate.h"
#include "ui/elemente/Style.h"

namespace orvane::ui {

class ScrollViewer;

class Panel;
class VirtualizingPanel;
class VorlagenKontext;

class ItemsControl : public Control {
    ORVANE_UI_TYP(ItemsControl, Control)

public:
    static constexpr int Deckel = 100'000;
    static constexpr int Nachfuehrgrenze = 8;

    ItemsControl();
    ~ItemsControl() override;

    static const OrvanePropertyVon<bool>* CanReorderItemsProperty();
    static const OrvanePropertyVon<std::shared_ptr<IElementQuelle>>* ItemsSourceProperty();
    static const OrvanePropertyVon<std::shared_ptr<const DataTemplate>>* ItemTemplateProperty();
    static const OrvanePropertyVon<std::shared_ptr<const DataTemplateSelector>>* ItemTemplateSelectorProperty();
    static const OrvanePropertyVon<std::shared_ptr<ui::Style>>* ItemContainerStyleProperty();
    static const OrvanePropertyVon<std::string>* ItemStringFormatProperty();
    static const OrvanePropertyVon<std::shared_ptr<const ItemsPanelTemplate>>* ItemsPanelProperty();
    static const OrvanePropertyVon<bool>* HasItemsProperty() { return hasItemsKey().Property; }
    static const OrvanePropertyVon<ItemsControl*>* ItemsOwnerProperty();
    static const OrvanePropertyVon<Inhalt>* ElementDesContainersProperty();

    ItemCollection& Items() const { return *items_; }
    const std::shared_ptr<ItemCollection>& ItemsGeteilt() const { return items_; }
    ItemContainerGenerator& Generator() { return generator_; }
    const ItemContainerGenerator& Generator() const { return generator_; }
    Panel* Host() const { return host_.get(); }
    VirtualizingPanel* VirtuellerHost() const;
    bool CanReorderItems() const { return GetValue(CanReorderItemsProperty()); }
    bool HasItems() const { return GetValue(HasItemsProperty()); }
    void SetzeItemsSource(std::shared_ptr<IElementQuelle> quelle) { SetValue(ItemsSourceProperty(), std::move(quelle)); }

    static std::shared_ptr<Panel> ElementPanel(VorlagenKontext* k);
    static ItemsControl* GetItemsOwner(const UIElement* element);
    static ItemsControl* ItemsControlFromItemContainer(const UIElement* container);
    static const std::shared_ptr<const ItemsPanelTemplate>& StandardPanel();

    void BringIndexIntoView(int index);
    double ZeilenHoehe(int index) const;
    // Rows a page key moves from `index` in `bildlauf`'s viewport: one less than fit, at least one.
    int Seitenzeilen(const ScrollViewer* bildlauf, int index) const;
    Inhalt LiesElement(int index) const;
    int AnzeigeAnzahl() const { return items_->Count(); }
    int VorbereitungsIndex() const { return vorbereitung_; }

    virtual bool IsItemItsOwnContainerOverride(const Inhalt& element);
    virtual std::shared_ptr<UIElement> GetContainerForItemOverride();
    virtual void PrepareContainerForItemOverride(UIElement& container, const Inhalt& element);
    virtual void ClearContainerForItemOverride(UIElement& container, const Inhalt& element);
    virtual void OnItemsChanged(const NotifyCollectionChangedEventArgs& notiz);

    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;

protected:
    Groesse MeasureOverride(double width, double height) override;

private:
    friend class VirtualizingPanel;
    friend class VirtualizingStackPanel;
    static const OrvanePropertyKey<bool>& hasItemsKey();

    void erzeugeHost();
    void loeseHost();
    std::shared_ptr<UIElement> container(int index);
    std::shared_ptr<UIElement> neuerContainer();
    void bereite(UIElement& container, const Inhalt& element, int index);
    void raeume(UIElement& container);
    void fuelleAlle();
    void meldeDeckel(int anzahl);
    void elementeGeaendert(const NotifyCollectionChangedEventArgs& notiz);
    void nachfuehrenGeschuetzt(const NotifyCollectionChangedEventArgs& notiz);
    bool nachfuehrenEinzeln(const NotifyCollectionChangedEventArgs& notiz);
    void alleNeu();

    std::shared_ptr<ItemCollection> items_;
    ItemContainerGenerator generator_{*this};
    std::shared_ptr<Panel> host_;
    bool hostErzeugt_ = false;
    bool deckelGemeldet_ = false;
    bool fuehrtNach_ = false;
    bool wiederGeaendert_ = false;
    int vorbereitung_ = -1;
};

}  // namespace orvane::ui
