#pragma once

// The concrete selector: a scrollable, virtualised list of `ListBoxItem` rows with keyboard
// navigation, one keyboard tab stop, click selection by selection mode, and dragging of the
// selected items to reorder them, or to move or copy them into another list box, with a drop
// line in the overlay layer.

#include <memory>

#include "ui/controls/Ablagemarke.h"
#include "ui/controls/ListenEintraege.h"
#include "ui/controls/Selector.h"
#include "ui/controls/Ziehbeginn.h"
#include "ui/eingabe/RoutedEvent.h"

namespace orvane::ui {

class DragEventArgs;
class KeyEventArgs;
class ListBoxItem;
class PointerEventArgs;
class ScrollViewer;
class ZiehVorgang;

class ListBox : public Selector {
    ORVANE_UI_TYP(ListBox, Selector)

public:
    static constexpr int Ziehgrenze = 10'000;

    ListBox();

    static const OrvanePropertyVon<ui::SelectionMode>* SelectionModeProperty();
    static const OrvanePropertyVon<bool>* CanDragItemsProperty();
    static const std::shared_ptr<const ItemsPanelTemplate>& Listenpanel();

    void ScrollIntoView(const Inhalt& element) { BringIndexIntoView(Items().IndexOf(element)); }
    int FokusIndex();
    int AusstehenderFokus() const { return ausstehenderFokus_; }
    const Ablagemarke& Marke() const { return marke_; }
    ScrollViewer* Bildlauf() const;
    const std::shared_ptr<ZiehVorgang>& LetzterZug() const { return zug_; }

    bool IsItemItsOwnContainerOverride(const Inhalt& element) override;
    std::shared_ptr<UIElement> GetContainerForItemOverride() override;
    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
    static std::shared_ptr<FrameworkElement> Rahmen(VorlagenKontext* k);

    void Geklickt(ListBoxItem& item, PointerEventArgs& e);
    void ContainerFokussiert(ListBoxItem& item);

protected:
    Groesse ArrangeOverride(double width, double height) override;

private:
    struct Handler;

    void tasteRunter(KeyEventArgs& e);
    void tabHalte();
    void fokusWeiterreichen();
    void ziehDruck(PointerEventArgs& e);
    void ziehLos(PointerEventArgs& e);
    void ziehBewegt(PointerEventArgs& e);
    void darueber(DragEventArgs& e);
    void abgelegt(DragEventArgs& e);
    struct Stelle {
        int Index;
        double Y;
    };
    Stelle einfuegestelle(const DragEventArgs& e);
    void fokussiereAusstehend();

    int ausstehenderFokus_ = -1;
    int ausstehenderKlick_ = -1;
    Ziehbeginn ziehbeginn_;
    Ablagemarke marke_;
    ::orvane::ui::Handler bewegt_;
    bool bewegtAn_ = false;
    std::shared_ptr<ZiehVorgang> zug_;
};

}  // namespace orvane::ui
