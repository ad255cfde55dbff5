/*
 * Turns key, pointer, focus and drag events into calls on the selection model. Two steps may wait:
 * focus for a row without a container stays in `ausstehenderFokus_` until an arrange finds one,
 * and a plain click on a selected row stays in `ausstehenderKlick_` until release, or is dropped
 * when a drag begins. A drag runs from `ziehDruck` through `ziehBewegt`, which builds the payload,
 * to `darueber` and `abgelegt` of the list box under the pointer.
 */
#include "ui/controls/ListBox.h"

#include <algorithm>
#include <cmath>

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Border.h"
#include "ui/controls/ListBoxItem.h"
#include "ui/controls/Listenziehen.h"
#include "ui/controls/VirtualizingStackPanel.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/DragEventArgs.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/eingabe/ZiehVorgang.h"
#include "ui/elemente/ScrollViewer.h"

namespace orvane::ui {

namespace {
bool Links(const PointerEventArgs& e) { return e.GeaenderteTaste == ZeigerTasten::Links; }
bool Rechts(const PointerEventArgs& e) { return e.GeaenderteTaste == ZeigerTasten::Rechts; }
}  // namespace

struct ListBox::Handler {
    template <class A, class F>
    static void Klasse(const RoutedEvent* ereignis, F f) {
        EventManager::RegisterClassHandler(&ListBox::Klasse(), ereignis,
                                           MacheHandler<A>([f](OrvaneObject* s, A& e) { f(*static_cast<ListBox*>(s), e); }));
    }
    static void Registriere() {
        Klasse<KeyEventArgs>(UIElement::KeyDownEvent(), [](ListBox& l, KeyEventArgs& e) { l.tasteRunter(e); });
        Klasse<RoutedEventArgs>(UIElement::GotFocusEvent(), [](ListBox& l, RoutedEventArgs& e) {
            // Focus that lands on a row also reaches this handler; only focus on the list box
            // itself is passed on, or each focused row would start the hand-over again.
            if (e.Source == &l) l.fokusWeiterreichen();
        });
        Klasse<PointerEventArgs>(UIElement::PreviewPointerPressedEvent(), [](ListBox& l, PointerEventArgs& e) { l.ziehDruck(e); });
        Klasse<PointerEventArgs>(UIElement::PreviewPointerReleasedEvent(), [](ListBox& l, PointerEventArgs& e) { l.ziehLos(e); });
        Klasse<DragEventArgs>(UIElement::DragEnterEvent(), [](ListBox& l, DragEventArgs& e) { l.darueber(e); });
        Klasse<DragEventArgs>(UIElement::DragOverEvent(), [](ListBox& l, DragEventArgs& e) { l.darueber(e); });
        Klasse<DragEventArgs>(UIElement::DragLeaveEvent(), [](ListBox& l, DragEventArgs&) { l.marke_.Verberge(); });
        Klasse<DragEventArgs>(UIElement::DropEvent(), [](ListBox& l, DragEventArgs& e) { l.abgelegt(e); });
    }
};

ListBox::ListBox() {
    // The static initialiser registers the class handlers once, with the first list box; doing it
    // per instance would run every handler several times for one event.
    static const bool einmal = (Handler::Registriere(), true);
    (void)einmal;
    SelectionModeProperty();
    SetValue(ItemsPanelProperty(), Listenpanel(), Vorrang::Theme);
    AutomationDaten().SetzeRolle(AutomationRolle::Liste);
    // Kept as a member because `ziehDruck` adds and several places remove this same handler.
    bewegt_ = MacheHandler<PointerEventArgs>([this](OrvaneObject*, PointerEventArgs& e) { ziehBewegt(e); });
}

const OrvanePropertyVon<ui::SelectionMode>* ListBox::SelectionModeProperty() {
    // The check admits the values 0 to 2; the unsigned cast makes a negative value large, so one
    // comparison covers both ends. Accepted changes go straight to the model.
    static const auto* p = OrvanePropertyVon<ui::SelectionMode>::Register<ListBox>(
        "SelectionMode", {.Geaendert = [](OrvaneObject& o, const ui::SelectionMode&,
                                          const ui::SelectionMode& neu) { static_cast<ListBox&>(o).Modell().SetzeModus(neu); },
                          .Pruefung = [](const ui::SelectionMode& m) { return static_cast<unsigned>(m) < 3; }});
    return p;
}

const OrvanePropertyVon<bool>* ListBox::CanDragItemsProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<ListBox>("CanDragItems");
    return p;
}

const std::shared_ptr<const ItemsPanelTemplate>& ListBox::Listenpanel() {
    static const auto vorlage =
        std::make_shared<const ItemsPanelTemplate>([] { return std::make_shared<VirtualizingStackPanel>(); });
    return vorlage;
}

// The control's padding becomes the margin of the scroll viewer, so it lies between the border and
// the scrolling area and does not scroll with the rows.
std::shared_ptr<FrameworkElement> ListBox::Rahmen(VorlagenKontext* k) {
    if (k == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "k");
    auto rand = std::make_shared<Border>();
    k->Binde(rand.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
    k->Binde(rand.get(), Border::BorderBrushProperty(), Control::BorderBrushProperty());
    k->Binde(rand.get(), Border::BorderThicknessProperty(), Control::BorderThicknessProperty());
    k->Binde(rand.get(), Border::CornerRadiusProperty(), Control::CornerRadiusProperty());
    auto sv = k->Teil("PART_ScrollViewer", std::make_shared<ScrollViewer>());
    k->Binde(sv.get(), FrameworkElement::MarginProperty(), Control::PaddingProperty());
    sv->SetContent(ElementPanel(k));
    rand->SetzeChild(sv);
    return rand;
}

std::shared_ptr<const ControlTemplate> ListBox::StandardVorlage() const {
    static const auto vorlage = ControlTemplate::Fuer<ListBox>(
        [](ListBox&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Rahmen(&k); });
    return vorlage;
}

// Relies on the items panel being the direct visual child of the scroll viewer, as `Rahmen` builds
// it. With any other nesting, or before there is a panel, the result is null.
ScrollViewer* ListBox::Bildlauf() const {
    return Host() != nullptr ? dynamic_cast<ScrollViewer*>(Host()->VisualParent()) : nullptr;
}

// Compares the exact type, so an element of a class derived from `ListBoxItem` does not count as
// its own container.
bool ListBox::IsItemItsOwnContainerOverride(const Inhalt& element) {
    return element.Element() && &element.Element()->TypVon() == &ListBoxItem::Klasse();
}

std::shared_ptr<UIElement> ListBox::GetContainerForItemOverride() { return std::make_shared<ListBoxItem>(); }

// Takes the current item, then the selected one, then the first row; -1 means the list gives no
// row at all.
int ListBox::FokusIndex() {
    if (Modell().Aktuell >= 0) return Modell().Aktuell;
    if (SelectedIndex() >= 0) return SelectedIndex();
    return Items().Count() > 0 ? 0 : -1;
}


void ListBox::tasteRunter(KeyEventArgs& e) {
    if (e.Handled) return;
    const int anzahl = Items().Count();
    if (anzahl == 0) return;
    const int f = FokusIndex(), letzte = anzahl - 1;
    const ModifierKeys m = e.Modifikatoren;
    int ziel;
    switch (e.Key) {
        case Key::Space:
            if (m != ModifierKeys::None && m != ModifierKeys::Control) return;
            // `f` may come from the selection or be the first row while the model has no current
            // item yet, so it is made current before the key acts.
            Modell().SetzeAktuell(f);
            Modell().Leertaste(m);
            e.Handled = true;
            return;
        case Key::A:
            // In single mode the key stays unhandled and is left to other handlers.
            if (m != ModifierKeys::Control || GetValue(SelectionModeProperty()) == ui::SelectionMode::Single) return;
            Modell().AlleAuswaehlen();
            e.Handled = true;
            return;
        case Key::PageUp: ziel = f - Seitenzeilen(Bildlauf(), f); break;
        case Key::PageDown: ziel = f + Seitenzeilen(Bildlauf(), f); break;
        case Key::Home: ziel = 0; break;
        case Key::End: ziel = letzte; break;
        case Key::Up: ziel = f - 1; break;
        case Key::Down: ziel = f + 1; break;
        default: return;
    }
    e.Handled = true;
    // Lets the cases above overshoot: from row 7 of 10, a page of 5 gives 12 and lands on 9. Up on
    // row 0 gives -1, stays at 0 and is still consumed.
    ziel = std::clamp(ziel, 0, letzte);
    Modell().Navigiere(ziel, m);
    BringIndexIntoView(ziel);
    ausstehenderFokus_ = ziel;
    fokussiereAusstehend();
    // A later arrange focuses a container that the scroll realises.
    InvalidateArrange();
}

// The index is cleared before `Focus`, because focusing raises events that lead back into this
// list box; a later arrange must not take the focus a second time.
void ListBox::fokussiereAusstehend() {
    if (ausstehenderFokus_ < 0) return;
    if (UIElement* c = Generator().ContainerFromIndex(ausstehenderFokus_)) {
        ausstehenderFokus_ = -1;
        c->Focus();
    }
}

// Keeps one tab stop: the row at `FokusIndex`, or the list box itself while that row has no
// container. In the second case `fokusWeiterreichen` moves the focus on to the row.
void ListBox::tabHalte() {
    Panel* host = Host();
    if (host == nullptr) return;
    UIElement* fokus = Generator().ContainerFromIndex(FokusIndex());
    for (int i = 0; i < host->VisualChildrenCount(); ++i) {
        auto* kind = host->GetVisualChild(i)->AlsUIElement();
        if (dynamic_cast<ListBoxItem*>(kind) != nullptr)
            kind->SetValue(IsTabStopProperty(), kind == fokus, Vorrang::Theme);
    }
    SetValue(IsTabStopProperty(), fokus == nullptr, Vorrang::Theme);
}

Groesse ListBox::ArrangeOverride(double width, double height) {
    const Groesse g = Selector::ArrangeOverride(width, height);
    tabHalte();
    fokussiereAusstehend();
    return g;
}

void ListBox::fokusWeiterreichen() {
    const int i = FokusIndex();
    if (i < 0) return;
    BringIndexIntoView(i);
    if (UIElement* c = Generator().ContainerFromIndex(i)) {
        c->Focus();
        return;
    }
    ausstehenderFokus_ = i;
    InvalidateArrange();
}

// Makes the focused row current without a click, so focus alone selects nothing here, then moves
// the tab stop to it. A container that no longer belongs to an index leaves the current item as it
// was.
void ListBox::ContainerFokussiert(ListBoxItem& item) {
    const int i = Generator().IndexFromContainer(&item);
    if (i >= 0) Modell().Aktuell = i;
    tabHalte();
}

// A right press on a selected row does not count as a click, so it does not replace a selection of
// several rows; on an unselected row it clicks without modifiers. Right presses stay unhandled,
// left ones are consumed.
void ListBox::Geklickt(ListBoxItem& item, PointerEventArgs& e) {
    if (e.Handled || (!Links(e) && !Rechts(e))) return;
    const int index = Generator().IndexFromContainer(&item);
    if (index < 0) return;
    const bool gewaehlt = Modell().IstGewaehlt(LiesElement(index));
    if (Rechts(e)) {
        if (gewaehlt)
            Modell().SetzeAktuell(index);
        else
            Modell().Klicke(index, ModifierKeys::None);
        return;
    }
    e.Handled = true;
    // A press on the selection may start a drag of it; the click is decided on release.
    if (e.Modifikatoren == ModifierKeys::None && gewaehlt && CanReorderItems()) {
        ausstehenderKlick_ = index;
        return;
    }
    Modell().Klicke(index, e.Modifikatoren);
}

void ListBox::ziehDruck(PointerEventArgs& e) {
    if (!(CanReorderItems() || GetValue(CanDragItemsProperty())) || !Links(e)) return;
    const auto* v = dynamic_cast<const Visual*>(e.Source);
    bool aufZeile = false;
    // Climbs from the pressed element to the nearest row, at most `Tiefengrenze` steps. A press
    // outside the rows finds none, and a row of a list box nested in this one does not count.
    for (int i = 0; v != nullptr && v != this && i < Tiefengrenze; ++i, v = v->VisualParent())
        if (auto* item = dynamic_cast<const ListBoxItem*>(v)) {
            aufZeile = ItemsControlFromItemContainer(item) == this;
            break;
        }
    if (!aufZeile) return;
    const Point p = e.PositionIn(this);
    ziehbeginn_.Spanne(p.X, p.Y);
    // Removing first keeps a single registration when a second press arrives without a release in
    // between.
    RemoveHandler(UIElement::PreviewPointerMovedEvent(), bewegt_);
    AddHandler(UIElement::PreviewPointerMovedEvent(), bewegt_);
    bewegtAn_ = true;
}

void ListBox::ziehLos(PointerEventArgs&) {
    ziehbeginn_.Scharf = false;
    if (bewegtAn_) RemoveHandler(UIElement::PreviewPointerMovedEvent(), bewegt_);
    bewegtAn_ = false;
    const int klick = std::exchange(ausstehenderKlick_, -1);
    // The list may have shrunk between press and release, so the stored index is checked again.
    // This click reduces a multiple selection to the pressed row.
    if (klick >= 0 && klick < Items().Count()) Modell().Klicke(klick, ModifierKeys::None);
}

void ListBox::ziehBewegt(PointerEventArgs& e) {
    const Point p = e.PositionIn(this);
    if (!ziehbeginn_.Ueberschritten(p.X, p.Y)) return;
    const bool umordnen = CanReorderItems();
    if (!umordnen && !GetValue(CanDragItemsProperty())) return;
    // The press has become a drag: its click must not change the selection on release, and without
    // the move handler further moves cannot start a second drag.
    ausstehenderKlick_ = -1;
    RemoveHandler(UIElement::PreviewPointerMovedEvent(), bewegt_);
    bewegtAn_ = false;
    auto eintraege = std::make_shared<ListenEintraege>();
    // Walks the items and not the selection, so a row 5 selected before row 2 still comes after it
    // in the payload.
    for (int i = 0, n = Items().Count(); i < n && eintraege->Elemente.size() < Ziehgrenze; ++i) {
        const Inhalt element = LiesElement(i);
        if (!element.Leer() && Modell().IstGewaehlt(element)) eintraege->Elemente.push_back(element);
    }
    if (eintraege->Elemente.empty()) return;
    // Without a shared owner `shared_from_this` throws; the source then stays empty and the drag
    // counts as coming from elsewhere.
    try {
        eintraege->Quelle = std::static_pointer_cast<ListBox>(shared_from_this());
    } catch (const std::bad_weak_ptr&) {
    }
    const auto liste = Listenziehen::Veraenderbar(*this);
    std::string text;
    for (const auto& element : eintraege->Elemente) {
        if (liste) eintraege->Herkunft.emplace_back(element, liste);
        // The address test keeps the line break after an empty first text: "" and "b" give
        // "\r\nb".
        if (!text.empty() || &element != &eintraege->Elemente.front()) text += "\r\n";
        text += Listenziehen::Text(element);
    }
    const auto daten = Listenziehen::Daten(eintraege, text);
    const auto erlaubt = umordnen ? DragDropEffects::Copy | DragDropEffects::Move : DragDropEffects::Copy;
    zug_ = DragDrop::DoDragDrop(this, daten, erlaubt);
}

// Picks the lowest index whose middle lies below the pointer; comparing indices makes the order of
// the visual children irrelevant. With rows 20 high and row 3 at 60, y = 65 gives index 3 and a
// line at 60, while y = 75 gives index 4 and a line at 80. Below all middles it is the place after
// the highest row present; without rows, the end of the list.
ListBox::Stelle ListBox::einfuegestelle(const DragEventArgs& e) {
    const double y = e.GetPosition(this).Y;
    Panel* host = Host();
    int hoechster = -1;
    double hoechsterUnten = 0;
    int bester = -1;
    double besterOben = 0;
    if (host != nullptr) {
        for (int i = 0; i < host->VisualChildrenCount(); ++i) {
            auto* c = dynamic_cast<ListBoxItem*>(host->GetVisualChild(i));
            if (c == nullptr) continue;
            const int index = Generator().IndexFromContainer(c);
            if (index < 0) continue;
            // The pointer's y in the list box less its y in the row is the row's top in list-box
            // coordinates.
            const double oben = y - e.GetPosition(c).Y, hoehe = c->Lage().Height;
            if (y < oben + hoehe / 2 && (bester < 0 || index < bester)) {
                bester = index;
                besterOben = oben;
            }
            if (index > hoechster) {
                hoechster = index;
                hoechsterUnten = oben + hoehe;
            }
        }
    }
    if (bester >= 0) return {bester, besterOben};
    if (hoechster >= 0) return {hoechster + 1, hoechsterUnten};
    return {Items().Count(), 0};
}

void ListBox::darueber(DragEventArgs& e) {
    if (e.Handled) return;
    const auto eintraege = Listenziehen::Eintraege(e);
    if (!eintraege || !Listenziehen::Veraenderbar(*this)) {
        e.Effekt = DragDropEffects::None;
        marke_.Verberge();
        return;
    }
    const Stelle s = einfuegestelle(e);
    marke_.Zeige(this, 0, s.Y, Lage().Width, 2);
    // A reorder is never a copy.
    if (eintraege->Quelle.lock().get() == this)
        e.Effekt = Hat(e.Erlaubt, DragDropEffects::Move) ? DragDropEffects::Move : DragDropEffects::None;
    e.Handled = true;
}

void ListBox::abgelegt(DragEventArgs& e) {
    marke_.Verberge();
    if (e.Handled) return;
    const auto eintraege = Listenziehen::Eintraege(e);
    const auto ziel = Listenziehen::Veraenderbar(*this);
    if (!eintraege || !ziel) {
        e.Effekt = DragDropEffects::None;
        return;
    }
    // A drop on the source list box moves whatever the effect says; elsewhere the effect decides.
    const bool verschieben = eintraege->Quelle.lock().get() == this || e.Effekt == DragDropEffects::Move;
    if (!Listenziehen::Lege(*ziel, einfuegestelle(e).Index, *eintraege, verschieben)) return;
    e.Effekt = verschieben ? DragDropEffects::Move : DragDropEffects::Copy;
    e.Handled = true;
    // The dropped items become the whole selection. `front()` below has an element because
    // `ziehBewegt` starts no drag with an empty payload.
    Modell().Leere();
    for (const auto& element : eintraege->Elemente) Modell().Fuege(element);
    ScrollIntoView(eintraege->Elemente.front());
}

}  // namespace orvane::ui
