/*
 * Shows a tree of nodes as flat rows and keeps selection, focus and check marks in step with them.
 * A map from node to depth records which nodes have a row and a set records the open ones; opening
 * and closing edit both along with the item list, whose change notices then shift or trim the
 * selection model. Containers are filled when bound and refreshed later only where they exist, so
 * the nodes and the model hold the real state. Focus meant for a row without a container waits for
 * a later arrange.
 */
#include "ui/controls/TreeView.h"

#include <algorithm>
#include <cmath>

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/NotifyCollectionChangedEventArgs.h"
#include "ui/controls/SelectionChangedEventArgs.h"
#include "ui/controls/TreeViewItem.h"
#include "ui/controls/VirtualizingStackPanel.h"
#include "ui/eingabe/DragEventArgs.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/elemente/ScrollViewer.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui {

namespace {
int KeinErsatz() { return -1; }
}  // namespace

// Being nested, it may call the tree's private methods from class-wide handlers, which get their
// tree from the sender instead of a capture.
struct TreeView::Handler {
    template <class A, class F>
    static void Klasse(const RoutedEvent* ereignis, F f) {
        // The qualified name is needed because this template hides the tree's own function of the
        // same name. Registering for that class is what makes the static cast of the sender valid.
        EventManager::RegisterClassHandler(&TreeView::Klasse(), ereignis,
                                           MacheHandler<A>([f](OrvaneObject* s, A& e) { f(*static_cast<TreeView*>(s), e); }));
    }
    static void Registriere() {
        Klasse<KeyEventArgs>(UIElement::KeyDownEvent(), [](TreeView& t, KeyEventArgs& e) { t.tasteRunter(e); });
        Klasse<RoutedEventArgs>(UIElement::GotFocusEvent(), [](TreeView& t, RoutedEventArgs& e) {
            // Focus that lands on a row also passes through here with the row as source. Without
            // this test it would be sent on again, to the row the tree thinks is current.
            if (e.Source == &t) t.fokusWeiterreichen();
        });
        // The tree takes no drops yet: the drag handlers only keep the marker hidden.
        Klasse<PointerEventArgs>(UIElement::PreviewPointerPressedEvent(), [](TreeView& t, PointerEventArgs& e) {
            // This runs in the preview phase because a left press on a row is marked handled
            // later, in Gedrueckt.
            if (e.GeaenderteTaste != ZeigerTasten::Links) return;
            const Point p = e.PositionIn(&t);
            t.ziehbeginn_.Spanne(p.X, p.Y);
        });
        Klasse<PointerEventArgs>(UIElement::PreviewPointerReleasedEvent(),
                                 [](TreeView& t, PointerEventArgs&) { t.ziehbeginn_.Scharf = false; });
        const auto keineAblage = [](TreeView& t, DragEventArgs& e) {
            t.marke_.Verberge();
            // An event that a handler has already taken keeps the effect chosen there.
            if (!e.Handled) e.Effekt = DragDropEffects::None;
        };
        Klasse<DragEventArgs>(UIElement::DragEnterEvent(), keineAblage);
        Klasse<DragEventArgs>(UIElement::DragOverEvent(), keineAblage);
        Klasse<DragEventArgs>(UIElement::DragLeaveEvent(), [](TreeView& t, DragEventArgs&) { t.marke_.Verberge(); });
        Klasse<DragEventArgs>(UIElement::DropEvent(), keineAblage);
    }
};

// The model reads the row count and elements through callbacks, so it sees the current list and
// not a copy. The item list belongs to the base class and therefore exists before the model does.
TreeView::TreeView()
    : modell_([this] { return Items().Count(); }, [this](int i) { return LiesElement(i); }) {
    // The static initialiser runs once, with the first tree. Registering for each instance would
    // make every handler run several times per event.
    static const bool einmal = (Handler::Registriere(), true);
    (void)einmal;
    SelectionModeProperty();
    // Set at theme precedence and not as a local value, so the tree's default panel is kept apart
    // from one the application assigns.
    SetValue(ItemsPanelProperty(), ListBox::Listenpanel(), Vorrang::Theme);
    AutomationDaten().SetzeRolle(AutomationRolle::Baum);
    modell_.FuegeGeaendertHinzu(
        [this](const std::vector<Inhalt>& hinzu, const std::vector<Inhalt>& weg) { auswahlGeaendert(hinzu, weg); });
}

const RoutedEvent* TreeView::SelectionChangedEvent() {
    static const auto e =
        EventManager::Register<SelectionChangedEventArgs>("SelectionChanged", RoutingStrategy::Bubble, &Klasse());
    return e.get();
}

// The tunnelling route lets ancestors of the tree see the request before any mark has changed, and
// Hake gives up when one of them marks it handled.
const RoutedEvent* TreeView::PreviewCheckRegelnAnwendenEvent() {
    static const auto e =
        EventManager::Register<CheckRegelnEventArgs>("PreviewCheckRegelnAnwenden", RoutingStrategy::Tunnel, &Klasse());
    return e.get();
}

const RoutedEvent* TreeView::CheckRegelnAnwendenEvent() {
    static const auto e =
        EventManager::Register<CheckRegelnEventArgs>("CheckRegelnAnwenden", RoutingStrategy::Bubble, &Klasse());
    return e.get();
}

const RoutedEvent* TreeView::CheckStatesChangedEvent() {
    static const auto e =
        EventManager::Register<CheckStatesChangedEventArgs>("CheckStatesChanged", RoutingStrategy::Bubble, &Klasse());
    return e.get();
}

// The callback ignores both values because baumGesetzt reads the property again, so it relies on
// the new value already being stored at that point.
const OrvanePropertyVon<std::shared_ptr<Baumknoten>>* TreeView::BaumProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<Baumknoten>>::Register<TreeView>(
        "Baum", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<Baumknoten>&, const std::shared_ptr<Baumknoten>&) {
            static_cast<TreeView&>(o).baumGesetzt();
        }});
    return p;
}

// NaN, infinities and negative widths are refused, since the value is multiplied by the depth to
// give the width of each row's spacer.
const OrvanePropertyVon<double>* TreeView::EinrueckungProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<TreeView>(
        "Einrueckung", {.Geaendert = [](OrvaneObject& o, const double&,
                                        const double&) { static_cast<TreeView&>(o).einrueckungGeaendert(); },
                        .Pruefung = [](const double& w) { return std::isfinite(w) && w >= 0; },
                        .Standardwert = 16});
    return p;
}

// The cast to unsigned turns negative values into huge ones, so one comparison checks both ends
// and lets through just 0, 1 and 2.
const OrvanePropertyVon<ui::SelectionMode>* TreeView::SelectionModeProperty() {
    static const auto* p = OrvanePropertyVon<ui::SelectionMode>::Register<TreeView>(
        "SelectionMode", {.Geaendert = [](OrvaneObject& o, const ui::SelectionMode&,
                                          const ui::SelectionMode& neu) { static_cast<TreeView&>(o).modell_.SetzeModus(neu); },
                          .Pruefung = [](const ui::SelectionMode& m) { return static_cast<unsigned>(m) < 3; }});
    return p;
}

const OrvanePropertyVon<bool>* TreeView::StandardRegelAktivProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<TreeView>("StandardRegelAktiv", {.Standardwert = true});
    return p;
}

// Zero is allowed and means that the default rule stops at the first follow-up change it would
// need; the mark set directly is not counted.
const OrvanePropertyVon<std::int32_t>* TreeView::MaxFolgeaenderungenProperty() {
    static const auto* p = OrvanePropertyVon<std::int32_t>::Register<TreeView>(
        "MaxFolgeaenderungen", {.Pruefung = [](const std::int32_t& n) { return n >= 0; }, .Standardwert = 10'000'000});
    return p;
}

std::shared_ptr<const ControlTemplate> TreeView::StandardVorlage() const {
    static const auto vorlage = ControlTemplate::Fuer<TreeView>(
        [](TreeView&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return ListBox::Rahmen(&k); });
    return vorlage;
}

// Finds the viewer only when it is the direct visual parent of the row panel; otherwise, or
// without a panel, the result is null.
ScrollViewer* TreeView::Bildlauf() const {
    return Host() != nullptr ? dynamic_cast<ScrollViewer*>(Host()->VisualParent()) : nullptr;
}

bool TreeView::IsItemItsOwnContainerOverride(const Inhalt&) { return false; }

std::shared_ptr<UIElement> TreeView::GetContainerForItemOverride() { return std::make_shared<TreeViewItem>(); }

// Out-of-range rows give null, so callers may pass -1 straight from a failed search, as eltern
// does for a top-level row.
std::shared_ptr<Baumknoten> TreeView::KnotenIn(int zeile) const {
    if (zeile < 0 || zeile >= Items().Count()) return nullptr;
    return Baumknoten::Von(LiesElement(zeile));
}

// The depth map decides whether a node has a row, so nodes hidden under a closed ancestor give -1
// without a search of the items.
int TreeView::ZeileVon(const Baumknoten& knoten) const {
    if (!tiefe_.contains(&knoten)) return -1;
    return Items().IndexOf(knoten.Eintrag());
}

int TreeView::Tiefe(int zeile) const {
    const auto knoten = KnotenIn(zeile);
    if (!knoten) return -1;
    const auto it = tiefe_.find(knoten.get());
    return it == tiefe_.end() ? -1 : it->second;
}

// Copies the node's state into the container. Indentation, selection, marks and the open state are
// also pushed to existing rows elsewhere in this class; content, lock, lock reason and the
// has-children flag are copied only here.
void TreeView::PrepareContainerForItemOverride(UIElement& container, const Inhalt& element) {
    ItemsControl::PrepareContainerForItemOverride(container, element);
    auto* item = dynamic_cast<TreeViewItem*>(&container);
    const auto knoten = Baumknoten::Von(element);
    if (item == nullptr || !knoten) return;
    const auto it = tiefe_.find(knoten.get());
    const int tiefe = it == tiefe_.end() ? 0 : it->second;
    item->SetValue(ContentControl::ContentProperty(), knoten->Content);
    item->SetValue(TreeViewItem::tiefeKey(), tiefe);
    // With an indentation of 16, a row at depth 3 gets 48.
    item->SetValue(TreeViewItem::einzugKey(), tiefe * GetValue(EinrueckungProperty()));
    item->SetValue(TreeViewItem::hatKinderKey(), !knoten->Kinder.empty());
    item->SetValue(TreeViewItem::hatHakenKey(), knoten->HatHaken);
    item->SetValue(TreeViewItem::isCheckedKey(), knoten->IsChecked);
    item->SetValue(TreeViewItem::isLockedKey(), knoten->IsLocked);
    item->SetValue(TreeViewItem::sperrgrundKey(), knoten->Sperrgrund);
    item->SetValue(TreeViewItem::isSelectedKey(), modell_.IstGewaehlt(element));
    // While this flag is set, the row's IsExpanded callback returns at once. The value written
    // here comes from the tree and must not be sent back as a request to open or close.
    item->wirdGebunden_ = true;
    item->SetValue(TreeViewItem::IsExpandedProperty(), IstOffen(*knoten));
    item->wirdGebunden_ = false;
}

void TreeView::ClearContainerForItemOverride(UIElement& container, const Inhalt& element) {
    ItemsControl::ClearContainerForItemOverride(container, element);
    if (auto* item = dynamic_cast<TreeViewItem*>(&container)) {
        item->SetValue(TreeViewItem::isSelectedKey(), false);
        // Without the flag, resetting a container that is being released would close its node and
        // remove the rows below it.
        item->wirdGebunden_ = true;
        item->SetValue(TreeViewItem::IsExpandedProperty(), false);
        item->wirdGebunden_ = false;
    }
}

// Starts again from nothing. The depth map and the open set hold bare addresses and own no node,
// so entries from the former tree must go, or a new node at a reused address would pass for a
// known one. The root itself gets no row; its children form depth 0, and a null tree leaves the
// list empty.
void TreeView::baumGesetzt() {
    modell_.Leere();
    Items().Clear();
    tiefe_.clear();
    offen_.clear();
    const auto baum = GetValue(BaumProperty());
    if (!baum) return;
    for (const auto& kind : baum->Kinder) {
        // A child listed twice gets one row, because depth and row position are looked up per
        // node.
        if (!kind || tiefe_.contains(kind.get())) continue;
        // The depth is stored before the row is added, so a container prepared for the row finds
        // it; PrepareContainerForItemOverride would otherwise fall back to 0.
        tiefe_[kind.get()] = 0;
        Items().Add(kind->Eintrag());
    }
}

void TreeView::einrueckungGeaendert() {
    const double einrueckung = GetValue(EinrueckungProperty());
    Panel* host = Host();
    if (host == nullptr) return;
    // Only existing containers need the new width; other rows compute theirs when they are
    // prepared.
    for (int i = 0; i < host->VisualChildrenCount(); ++i)
        if (auto* item = dynamic_cast<TreeViewItem*>(host->GetVisualChild(i)))
            item->SetValue(TreeViewItem::einzugKey(), item->Tiefe() * einrueckung);
}

// A request for the state the node already has ends here, as does one for a node without a row.
void TreeView::SetzeOffen(const std::shared_ptr<Baumknoten>& knoten, bool offen) {
    if (!knoten || IstOffen(*knoten) == offen) return;
    const int zeile = ZeileVon(*knoten);
    if (zeile < 0) return;
    if (offen)
        oeffne(zeile);
    else
        schliesse(zeile);
    if (auto* item = dynamic_cast<TreeViewItem*>(Generator().ContainerFromIndex(zeile))) {
        item->wirdGebunden_ = true;
        // Writes the state actually reached, not the one asked for: oeffne ignores a node without
        // children, and its row then goes back to closed.
        item->SetValue(TreeViewItem::IsExpandedProperty(), IstOffen(*knoten));
        item->wirdGebunden_ = false;
    }
}

// Inserts the subtree in display order. If the node is row 4 at depth 1 with children A (open,
// with child A1) and B, then A goes to row 5 at depth 2, A1 to row 6 at depth 3 and B to row 7 at
// depth 2.
void TreeView::oeffne(int zeile) {
    const auto knoten = KnotenIn(zeile);
    if (!knoten || knoten->Kinder.empty()) return;
    offen_.insert(knoten.get());
    // Depth first through the open descendants; a node that already has a row (a cycle or a node
    // hung in twice) gets no second one.
    struct Schritt {
        const Baumknoten* Knoten;
        // Remembers the next child to visit, so the walk resumes among the siblings once a child's
        // own subtree is finished.
        std::size_t Naechstes;
        int Tiefe;
    };
    std::vector<Schritt> stapel{{knoten.get(), 0, tiefe_[knoten.get()]}};
    int stelle = zeile + 1;
    while (!stapel.empty()) {
        // Pushing onto the stack can move its storage and invalidate this reference, so the push
        // stays the last step of the round and the depth is copied to a local first.
        Schritt& s = stapel.back();
        if (s.Naechstes >= s.Knoten->Kinder.size()) {
            stapel.pop_back();
            continue;
        }
        const auto& kind = s.Knoten->Kinder[s.Naechstes++];
        if (!kind || tiefe_.contains(kind.get())) continue;
        const int tiefe = s.Tiefe + 1;
        tiefe_[kind.get()] = tiefe;
        Items().Insert(stelle++, kind->Eintrag());
        if (offen_.contains(kind.get()) && !kind->Kinder.empty() && stapel.size() < Visual::Tiefengrenze)
            stapel.push_back({kind.get(), 0, tiefe});
    }
}

void TreeView::schliesse(int zeile) {
    const auto knoten = KnotenIn(zeile);
    if (!knoten) return;
    // Only this node leaves the open set. Open descendants stay in it, so opening the node again
    // brings their rows back as well.
    offen_.erase(knoten.get());
    const int tiefe = Tiefe(zeile);
    // The subtree is the unbroken run of deeper rows below. With depths 0, 1, 2, 1, 0, closing row
    // 1 stops at row 3 and removes just row 2.
    int ende = zeile + 1;
    while (ende < Items().Count() && Tiefe(ende) > tiefe) ++ende;
    // The focus and range start of rows that close away move to the closed node.
    const bool fokusWeg = modell_.Aktuell > zeile && modell_.Aktuell < ende;
    // Going from the bottom up keeps the indices still to be visited valid. The node is looked up
    // before its row goes, and the focus test comes before the loop because each removal makes
    // OnItemsChanged shift the model's positions.
    for (int i = ende - 1; i > zeile; --i) {
        if (const auto weg = KnotenIn(i)) tiefe_.erase(weg.get());
        Items().RemoveAt(i);
    }
    if (fokusWeg) {
        modell_.SetzeAktuell(zeile);
        ausstehenderFokus_ = zeile;
        fokussiereAusstehend();
    }
}

// Keeps the model's positions and selection matched to the rows. Inserting one row at 5 shifts by
// 1 from 5 on; a removal shifts back and then checks just the removed elements. Any other notice,
// or one that fails Passt, checks the whole selection against the list.
void TreeView::OnItemsChanged(const NotifyCollectionChangedEventArgs& n) {
    const auto test = [this](const Inhalt& e) { return Items().IndexOf(e) >= 0; };
    if (n.Passt() && n.Action == NotifyCollectionChangedAction::Add) {
        modell_.Verschiebe(n.NewStartingIndex, static_cast<int>(n.NewItems->size()));
    } else if (n.Passt() && n.Action == NotifyCollectionChangedAction::Remove) {
        // The size is cast before it is negated, because negating the unsigned size would wrap to
        // a huge number.
        modell_.Verschiebe(n.OldStartingIndex, -static_cast<int>(n.OldItems->size()));
        modell_.Bereinige(*n.OldItems, test, &KeinErsatz);
    } else {
        modell_.Bereinige(test, &KeinErsatz);
    }
}

std::vector<std::shared_ptr<Baumknoten>> TreeView::Gewaehlt() {
    std::vector<std::shared_ptr<Baumknoten>> aus;
    for (const auto& e : modell_.Auswahl())
        if (auto k = Baumknoten::Von(e)) aus.push_back(std::move(k));
    return aus;
}

void TreeView::markiereZeilen() {
    Panel* host = Host();
    if (host == nullptr) return;
    for (int i = 0; i < host->VisualChildrenCount(); ++i) {
        auto* item = dynamic_cast<TreeViewItem*>(host->GetVisualChild(i));
        // Containers that carry no element at the moment are skipped, as there is nothing to ask
        // the model about.
        if (item == nullptr || !item->HasLocalValue(ElementDesContainersProperty())) continue;
        item->SetValue(TreeViewItem::isSelectedKey(), modell_.IstGewaehlt(item->GetValue(ElementDesContainersProperty())));
    }
}

// Rows are repainted before the event is raised, so handlers find them matching the model. An
// exception from a handler goes to the application first and travels on through the model's
// notification only if it is not accepted there.
void TreeView::auswahlGeaendert(const std::vector<Inhalt>& hinzu, const std::vector<Inhalt>& weg) {
    markiereZeilen();
    SelectionChangedEventArgs args(SelectionChangedEvent(), &hinzu, &weg);
    try {
        RaiseEvent(&args);
    } catch (...) {
        if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
    }
}

// Falls back from the current row to the first picked element that has a row, then to row 0. The
// result is -1 only for an empty list.
int TreeView::FokusIndex() {
    if (modell_.Aktuell >= 0 && modell_.Aktuell < Items().Count()) return modell_.Aktuell;
    const auto& auswahl = modell_.Auswahl();
    if (!auswahl.empty()) {
        const int i = Items().IndexOf(auswahl.front());
        if (i >= 0) return i;
    }
    return Items().Count() > 0 ? 0 : -1;
}


// Keys that lead to nothing return without setting Handled, so they stay available to others, for
// example Left on a closed top-level row.
void TreeView::tasteRunter(KeyEventArgs& e) {
    if (e.Handled) return;
    const int anzahl = Items().Count();
    if (anzahl == 0) return;
    const int f = FokusIndex(), letzte = anzahl - 1;
    const ModifierKeys m = e.Modifikatoren;
    int ziel;
    switch (e.Key) {
        case Key::Space: {
            if (m != ModifierKeys::None && m != ModifierKeys::Control) return;
            const auto knoten = KnotenIn(f);
            // Control+Space skips the check box and always goes to the selection, as does plain
            // Space on a locked box.
            if (m == ModifierKeys::None && knoten && knoten->HatHaken && !knoten->IsLocked) {
                // An undetermined mark counts as not true, so it becomes true, as false does; only
                // true becomes false. The key counts as handled even when Hake refuses.
                Hake(knoten, knoten->IsChecked != true);
                e.Handled = true;
                return;
            }
            // The row may come from a fallback in FokusIndex, and Leertaste is passed no row, so
            // the model must be told first.
            modell_.SetzeAktuell(f);
            modell_.Leertaste(m);
            e.Handled = true;
            return;
        }
        case Key::Right: {
            if (m != ModifierKeys::None) return;
            const auto knoten = KnotenIn(f);
            if (!knoten || knoten->Kinder.empty()) return;
            e.Handled = true;
            if (!IstOffen(*knoten)) {
                SetzeOffen(knoten, true);
                return;
            }
            // An open node may have no child row of its own when its children already have rows
            // elsewhere, so the depth of the next row decides.
            if (f + 1 < anzahl && Tiefe(f + 1) > Tiefe(f)) fokussiere(f + 1, m);
            return;
        }
        case Key::Left: {
            if (m != ModifierKeys::None) return;
            const auto knoten = KnotenIn(f);
            if (!knoten) return;
            if (IstOffen(*knoten)) {
                e.Handled = true;
                SetzeOffen(knoten, false);
                return;
            }
            int oben = -1;
            if (!eltern(f, oben)) return;
            e.Handled = true;
            fokussiere(oben, m);
            return;
        }
        case Key::PageUp: ziel = f - Seitenzeilen(Bildlauf(), f); break;
        case Key::PageDown: ziel = f + Seitenzeilen(Bildlauf(), f); break;
        case Key::Home: ziel = 0; break;
        case Key::End: ziel = letzte; break;
        case Key::Up: ziel = f - 1; break;
        case Key::Down: ziel = f + 1; break;
        default: return;
    }
    e.Handled = true;
    // Clamping makes page keys stop at the ends: row 8 of 10 plus a page of 5 gives 13, which
    // becomes 9. The early return for an empty list keeps the upper bound from falling below 0.
    fokussiere(std::clamp(ziel, 0, letzte), m);
}

// In depth-first order the parent is the nearest row above with a smaller depth. With depths 0, 1,
// 2, 2, 1, row 3 passes row 2 and stops at row 1. A top-level row gives null and sets the index to
// -1.
std::shared_ptr<Baumknoten> TreeView::eltern(int zeile, int& elternZeile) const {
    const int tiefe = Tiefe(zeile);
    int i = zeile - 1;
    while (i >= 0 && Tiefe(i) >= tiefe) --i;
    elternZeile = i;
    return KnotenIn(i);
}

// True means that the request was not refused, not that a mark changed. Refusals come before
// anything is modified.
bool TreeView::Hake(const std::shared_ptr<Baumknoten>& knoten, std::optional<bool> neu) {
    if (!knoten || !knoten->HatHaken || knoten->IsLocked) return false;
    CheckRegelnEventArgs vorab(PreviewCheckRegelnAnwendenEvent());
    vorab.Knoten = knoten;
    vorab.Neu = neu;
    RaiseEvent(&vorab);
    if (vorab.Handled) return false;
    CheckStatesChangedEventArgs bericht(CheckStatesChangedEvent());
    // An unchanged mark is left out of the report, yet the rules below still run, so setting the
    // same mark again can bring descendants and ancestors into line.
    if (knoten->IsChecked != neu) {
        knoten->IsChecked = neu;
        bericht.Geaendert.push_back(knoten);
    }
    CheckRegelnEventArgs regeln(CheckRegelnAnwendenEvent());
    regeln.Knoten = knoten;
    regeln.Neu = neu;
    RaiseEvent(&regeln);
    if (!regeln.Handled && GetValue(StandardRegelAktivProperty())) bericht.Abgeschnitten = !standardRegel(*knoten, bericht);
    // The rule may have touched nodes anywhere, so each bound row reads its mark again, before the
    // report is raised.
    if (Panel* host = Host())
        for (int i = 0; i < host->VisualChildrenCount(); ++i) {
            auto* item = dynamic_cast<TreeViewItem*>(host->GetVisualChild(i));
            if (item == nullptr || !item->HasLocalValue(ElementDesContainersProperty())) continue;
            if (const auto k = Baumknoten::Von(item->GetValue(ElementDesContainersProperty())))
                item->SetValue(TreeViewItem::isCheckedKey(), k->IsChecked);
        }
    if (!bericht.Geaendert.empty()) RaiseEvent(&bericht);
    return true;
}

// False when the limit of follow-up changes stopped the rule.
bool TreeView::standardRegel(Baumknoten& knoten, CheckStatesChangedEventArgs& bericht) {
    const std::int64_t grenze = GetValue(MaxFolgeaenderungenProperty());
    std::int64_t folgen = 0;
    // Marks that are already right cost nothing. With a limit of 2 and three children to change,
    // two are changed and the third call returns false, which ends the rule with the earlier
    // changes kept.
    const auto aendere = [&](const std::shared_ptr<Baumknoten>& k, std::optional<bool> wert) {
        if (k->IsChecked == wert) return true;
        if (folgen >= grenze) return false;
        ++folgen;
        k->IsChecked = wert;
        bericht.Geaendert.push_back(k);
        return true;
    };
    // Down: every unlocked marked node of the subtree, once each (the data may hold cycles).
    std::unordered_set<const Baumknoten*> gesehen{&knoten};
    std::vector<const Baumknoten*> offen{&knoten};
    while (!offen.empty()) {
        const Baumknoten* k = offen.back();
        offen.pop_back();
        for (const auto& kind : k->Kinder) {
            // A locked child is passed over together with whatever hangs below it. The starting
            // node counts as seen, so a cycle cannot lead back to it.
            if (!kind || kind->IsLocked || !gesehen.insert(kind.get()).second) continue;
            if (kind->HatHaken && !aendere(kind, knoten.IsChecked)) return false;
            // A node without a box is still descended into, so marked nodes below it get the new
            // mark too.
            offen.push_back(kind.get());
        }
    }
    // Up: the ancestors with rows, from the parent to the top.
    int zeile = ZeileVon(knoten);
    // Going upwards, each ancestor is computed after the one below it has settled. The walk does
    // not start for a node without a row (-1) or for row 0, which has nothing above it.
    for (int schritt = 0; zeile > 0 && schritt < Visual::Tiefengrenze; ++schritt) {
        int oben = -1;
        const auto vorfahr = eltern(zeile, oben);
        if (!vorfahr) break;
        zeile = oben;
        if (!vorfahr->HatHaken || vorfahr->IsLocked) continue;
        bool an = false, aus = false;
        for (const auto& kind : vorfahr->Kinder)
            if (kind && kind->HatHaken) {
                // An undetermined child sets both flags. So true and true give true, true and
                // false give undetermined, and a single undetermined child makes the ancestor
                // undetermined. Locked children count here as well.
                an = an || kind->IsChecked != false;
                aus = aus || kind->IsChecked != true;
            }
        // An ancestor whose direct children have no boxes keeps its mark.
        if (!an && !aus) continue;
        const std::optional<bool> wert = an && aus ? std::nullopt : std::optional<bool>(an);
        if (!aendere(vorfahr, wert)) return false;
    }
    return true;
}

void TreeView::fokussiere(int zeile, ModifierKeys m) {
    modell_.Navigiere(zeile, m);
    BringIndexIntoView(zeile);
    ausstehenderFokus_ = zeile;
    fokussiereAusstehend();
    // A later arrange focuses a row that the scroll realises.
    InvalidateArrange();
}

void TreeView::fokussiereAusstehend() {
    if (ausstehenderFokus_ < 0) return;
    if (UIElement* c = Generator().ContainerFromIndex(ausstehenderFokus_)) {
        // Cleared before the call, because focusing raises GotFocus and its handlers may come back
        // here.
        ausstehenderFokus_ = -1;
        c->Focus();
    }
}

// Unlike fokussiere, this does not navigate in the model, so tabbing into the tree does not by
// itself ask for a new selection.
void TreeView::fokusWeiterreichen() {
    const int i = FokusIndex();
    if (i < 0) return;
    BringIndexIntoView(i);
    ausstehenderFokus_ = i;
    fokussiereAusstehend();
    InvalidateArrange();
}

Groesse TreeView::ArrangeOverride(double width, double height) {
    const Groesse g = ItemsControl::ArrangeOverride(width, height);
    fokussiereAusstehend();
    return g;
}

// Keeps the model's current row in step when focus reaches a row by some way other than the keys
// handled here; a container without an index is ignored.
void TreeView::ContainerFokussiert(TreeViewItem& item) {
    const int i = Generator().IndexFromContainer(&item);
    if (i >= 0) modell_.Aktuell = i;
}

void TreeView::Gedrueckt(TreeViewItem& item, PointerEventArgs& e, bool aufAufklapper) {
    const int zeile = Generator().IndexFromContainer(&item);
    if (zeile < 0) return;
    const auto knoten = KnotenIn(zeile);
    if (e.GeaenderteTaste == ZeigerTasten::Rechts) {
        // A right press on a selected row keeps a multiple selection; on any other row it acts as
        // a plain click, whatever modifiers are held. The event stays unhandled.
        if (modell_.IstGewaehlt(LiesElement(zeile)))
            modell_.SetzeAktuell(zeile);
        else
            modell_.Klicke(zeile, ModifierKeys::None);
        return;
    }
    e.Handled = true;
    // A press on the expander only opens or closes, leaving selection and focus to the steps
    // below. Without children it counts as a press on the row.
    if (aufAufklapper && knoten && !knoten->Kinder.empty()) {
        SetzeOffen(knoten, !IstOffen(*knoten));
        return;
    }
    modell_.Klicke(zeile, e.Modifikatoren);
    item.Focus();
}

}  // namespace orvane::ui
