#pragma once

// Hierarchical data as a flat, virtualised list of rows. The rows are the visible nodes of
// `Baum` in depth-first order: opening a node inserts the rows of its children (and of their
// open descendants) below it, closing removes them. Selection runs through the same selection
// model as the list box, over the visible rows; a row that closes away leaves the selection.
// Keys: Up, Down, Home, End and page keys move; Right opens a closed node or steps to its first
// child, Left closes an open node or steps to its parent; Space flips the mark of a focused row
// that has an unlocked check box and picks any other row.
//
// Check rules: a mark change is announced by `PreviewCheckRegelnAnwenden` (handled: the change
// is refused), made, then offered to `CheckRegelnAnwenden`; when no handler takes that and
// `StandardRegelAktiv` holds, the default rule gives the new mark to every unlocked marked node
// below (a locked node keeps its mark and shields its subtree) and sets each marked ancestor to
// true, false or undetermined from its marked children, at most `MaxFolgeaenderungen` follow-up
// changes. `CheckStatesChanged` then lists the changed nodes.

#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ui/controls/Ablagemarke.h"
#include "ui/controls/Auswahlmodell.h"
#include "ui/controls/Baumknoten.h"
#include "ui/controls/ItemsControl.h"
#include "ui/controls/SelectionMode.h"
#include "ui/controls/Ziehbeginn.h"
#include "ui/eingabe/RoutedEvent.h"

namespace orvane::ui {

class DragEventArgs;
class KeyEventArgs;
class PointerEventArgs;
class ScrollViewer;
class TreeViewItem;

// What a check-rule event carries: the node whose mark changes and its new mark.
class CheckRegelnEventArgs : public RoutedEventArgs {
public:
    using RoutedEventArgs::RoutedEventArgs;
    std::shared_ptr<Baumknoten> Knoten;
    std::optional<bool> Neu;
};

// The nodes whose marks changed in one step, the first being the one the user changed.
class CheckStatesChangedEventArgs : public RoutedEventArgs {
public:
    using RoutedEventArgs::RoutedEventArgs;
    std::vector<std::shared_ptr<Baumknoten>> Geaendert;
    bool Abgeschnitten = false;
};

class TreeView : public ItemsControl {
    ORVANE_UI_TYP(TreeView, ItemsControl)

public:
    TreeView();

    static const RoutedEvent* SelectionChangedEvent();
    static const RoutedEvent* PreviewCheckRegelnAnwendenEvent();
    static const RoutedEvent* CheckRegelnAnwendenEvent();
    static const RoutedEvent* CheckStatesChangedEvent();
    static const OrvanePropertyVon<std::shared_ptr<Baumknoten>>* BaumProperty();
    static const OrvanePropertyVon<double>* EinrueckungProperty();
    static const OrvanePropertyVon<ui::SelectionMode>* SelectionModeProperty();
    static const OrvanePropertyVon<bool>* StandardRegelAktivProperty();
    static const OrvanePropertyVon<std::int32_t>* MaxFolgeaenderungenProperty();

    void SetzeBaum(std::shared_ptr<Baumknoten> baum) { SetValue(BaumProperty(), std::move(baum)); }
    Auswahlmodell& Modell() { return modell_; }
    // The selected nodes in the order they were picked.
    std::vector<std::shared_ptr<Baumknoten>> Gewaehlt();

    bool IstOffen(const Baumknoten& knoten) const { return offen_.contains(&knoten); }
    // Opens or closes a node; only a visible node with children opens.
    void SetzeOffen(const std::shared_ptr<Baumknoten>& knoten, bool offen);
    int ZeileVon(const Baumknoten& knoten) const;
    std::shared_ptr<Baumknoten> KnotenIn(int zeile) const;
    int Tiefe(int zeile) const;
    int FokusIndex();
    // Gives a node a new mark by the check rules; false when refused (no box, locked, or a
    // preview handler said no).
    bool Hake(const std::shared_ptr<Baumknoten>& knoten, std::optional<bool> neu);
    const Ablagemarke& Marke() const { return marke_; }
    ScrollViewer* Bildlauf() const;

    bool IsItemItsOwnContainerOverride(const Inhalt& element) override;
    std::shared_ptr<UIElement> GetContainerForItemOverride() override;
    void PrepareContainerForItemOverride(UIElement& container, const Inhalt& element) override;
    void ClearContainerForItemOverride(UIElement& container, const Inhalt& element) override;
    void OnItemsChanged(const NotifyCollectionChangedEventArgs& notiz) override;
    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;

    void Gedrueckt(TreeViewItem& item, PointerEventArgs& e, bool aufAufklapper);
    void ContainerFokussiert(TreeViewItem& item);

protected:
    Groesse ArrangeOverride(double width, double height) override;

private:
    struct Handler;

    void baumGesetzt();
    void einrueckungGeaendert();
    void oeffne(int zeile);
    void schliesse(int zeile);
    void tasteRunter(KeyEventArgs& e);
    void fokussiere(int zeile, ModifierKeys m);
    void fokussiereAusstehend();
    void fokusWeiterreichen();
    void auswahlGeaendert(const std::vector<Inhalt>& hinzu, const std::vector<Inhalt>& weg);
    void markiereZeilen();
    bool standardRegel(Baumknoten& knoten, CheckStatesChangedEventArgs& bericht);
    std::shared_ptr<Baumknoten> eltern(int zeile, int& elternZeile) const;

    Auswahlmodell modell_;
    // Depth of every node that has a row, and the nodes shown open.
    std::unordered_map<const Baumknoten*, int> tiefe_;
    std::unordered_set<const Baumknoten*> offen_;
    int ausstehenderFokus_ = -1;
    Ziehbeginn ziehbeginn_;
    Ablagemarke marke_;
};

}  // namespace orvane::ui
