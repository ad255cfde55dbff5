/*
 * Creates, fills and updates the panel that shows a control's items, one container for each shown
 * item. The control template calls `ElementPanel`, which builds the host; after that, changes of
 * the collection arrive in `elementeGeaendert`. A virtualizing host receives the notice and
 * manages its own containers, while any other panel is patched child by child and refilled when
 * the notice does not fit. In such a panel the child index equals the item index, and
 * `ItemContainerGenerator` and the patching both build on that. `bereite` and `raeume` form a pair
 * around a container's use: they set and clear its link to the item and call the overridable
 * hooks.
 */
#include "ui/controls/ItemsControl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "plattform/Fehler.h"
#include "ui/controls/ContentControl.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/VirtualizingPanel.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/elemente/Panel.h"
#include "ui/elemente/ScrollViewer.h"
#include "ui/elemente/StackPanel.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui {

namespace {

// Runs `schritt`; a failure goes to the report and is swallowed when a handler took it.
template <class F>
void Gemeldet(F&& schritt) {
    try {
        schritt();
    } catch (...) {
        if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
    }
}

}  // namespace

// `make_shared` matters here: the collection subscribes to a notifying source only if it can
// obtain a shared pointer to itself. Passing `*this` this early is possible because the
// collection's constructor just stores the reference and the handler.
ItemsControl::ItemsControl()
    : items_(std::make_shared<ItemCollection>(*this, [this](const NotifyCollectionChangedEventArgs& n) {
          elementeGeaendert(n);
      })) {}

// An item that is its own container holds itself in `ElementDesContainers`; that link is cut here
// so that such an element does not keep itself alive after its control ended.
ItemsControl::~ItemsControl() {
    if (!host_) return;
    for (int i = 0; i < host_->VisualChildrenCount(); ++i)
        if (auto* kind = host_->GetVisualChild(i)->AlsUIElement();
            kind != nullptr && kind->GetValue(ElementDesContainersProperty()).Element().get() == kind)
            kind->ClearValue(ElementDesContainersProperty());
}

const OrvanePropertyKey<bool>& ItemsControl::hasItemsKey() {
    // A static local, so the property is registered once, on the first call; the other properties
    // below do the same. Writing needs this key, and `elementeGeaendert` does it.
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<ItemsControl>("HasItems");
    return k;
}

const OrvanePropertyVon<bool>* ItemsControl::CanReorderItemsProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<ItemsControl>(
        "CanReorderItems", {.Geaendert = [](OrvaneObject& o, const bool&, const bool& neu) {
            // Follows the property both ways, so switching it off writes false as well. The value
            // is set with `Vorrang::Theme` instead of the plain two-argument form.
            o.SetValue(UIElement::AllowDropProperty(), neu, Vorrang::Theme);
        }});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<IElementQuelle>>* ItemsControl::ItemsSourceProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<IElementQuelle>>::Register<ItemsControl>(
        "ItemsSource", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<IElementQuelle>&,
                                        const std::shared_ptr<IElementQuelle>& neu) {
            // Runs after the value is stored. The collection then sends a reset, which brings the
            // containers up to date through `elementeGeaendert`.
            static_cast<ItemsControl&>(o).Items().SetzeQuelle(neu);
        },
         // Refused before it is stored, so that a refused source leaves the property as it was.
         .Begrenzung = [](OrvaneObject& o, const std::shared_ptr<IElementQuelle>& neu) {
             // The refusal is the exception thrown here; an accepted value is returned unchanged.
             static_cast<ItemsControl&>(o).Items().PruefeQuelle(neu);
             return neu;
         }});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<const DataTemplate>>* ItemsControl::ItemTemplateProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<const DataTemplate>>::Register<ItemsControl>(
        "ItemTemplate", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<const DataTemplate>&,
                                         const std::shared_ptr<const DataTemplate>&) {
            // Containers receive this value once, in `PrepareContainerForItemOverride`, and do not
            // follow the property. A change therefore reaches them through a rebuild, as with the
            // selector, the style and the format below.
            static_cast<ItemsControl&>(o).alleNeu();
        }});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<const DataTemplateSelector>>* ItemsControl::ItemTemplateSelectorProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<const DataTemplateSelector>>::Register<ItemsControl>(
        "ItemTemplateSelector", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<const DataTemplateSelector>&,
                                                 const std::shared_ptr<const DataTemplateSelector>&) {
            static_cast<ItemsControl&>(o).alleNeu();
        }});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<ui::Style>>* ItemsControl::ItemContainerStyleProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<ui::Style>>::Register<ItemsControl>(
        "ItemContainerStyle",
        {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<ui::Style>&, const std::shared_ptr<ui::Style>&) {
            static_cast<ItemsControl&>(o).alleNeu();
        }});
    return p;
}

const OrvanePropertyVon<std::string>* ItemsControl::ItemStringFormatProperty() {
    static const auto* p = OrvanePropertyVon<std::string>::Register<ItemsControl>(
        "ItemStringFormat",
        {.Geaendert = [](OrvaneObject& o, const std::string&, const std::string&) { static_cast<ItemsControl&>(o).alleNeu(); }});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<const ItemsPanelTemplate>>* ItemsControl::ItemsPanelProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<const ItemsPanelTemplate>>::Register<ItemsControl>(
        "ItemsPanel", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<const ItemsPanelTemplate>&,
                                       const std::shared_ptr<const ItemsPanelTemplate>&) {
            // The host is made from inside the control template, so another panel needs the
            // template to run again. `alleNeu` would merely refill the present host.
            static_cast<ItemsControl&>(o).VorlageNeu();
        }});
    return p;
}

// Marks a panel as the host of a control: set in `erzeugeHost`, cleared in `loeseHost`. It is a
// plain pointer and does not keep the control alive.
const OrvanePropertyVon<ItemsControl*>* ItemsControl::ItemsOwnerProperty() {
    static const auto* p = OrvanePropertyVon<ItemsControl*>::RegisterAttached<ItemsControl>("ItemsOwner");
    return p;
}

// Links a container to its item from `bereite` until `raeume`, and is what `ItemFromContainer`
// reads.
const OrvanePropertyVon<Inhalt>* ItemsControl::ElementDesContainersProperty() {
    static const auto* p = OrvanePropertyVon<Inhalt>::RegisterAttached<ItemsControl>("ElementDesContainers");
    return p;
}

const std::shared_ptr<const ItemsPanelTemplate>& ItemsControl::StandardPanel() {
    // The template object is shared by all controls, but its function makes a new `StackPanel` on
    // each call, as `erzeugeHost` demands.
    static const auto vorlage =
        std::make_shared<const ItemsPanelTemplate>([] { return std::make_shared<StackPanel>(); });
    return vorlage;
}

std::shared_ptr<const ControlTemplate> ItemsControl::StandardVorlage() const {
    static const auto vorlage = ControlTemplate::Fuer<ItemsControl>(
        [](ItemsControl&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return ElementPanel(&k); });
    return vorlage;
}

// Null both when there is no host and when the host is an ordinary panel, so callers test `host_`
// separately where that matters.
VirtualizingPanel* ItemsControl::VirtuellerHost() const { return dynamic_cast<VirtualizingPanel*>(host_.get()); }

std::shared_ptr<Panel> ItemsControl::ElementPanel(VorlagenKontext* k) {
    if (k == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "k");
    auto* ic = dynamic_cast<ItemsControl*>(&k->TemplatedParent());
    if (ic == nullptr) throw plattform::UngueltigeOperation("ElementPanel gehört in die Vorlage eines ItemsControl.");
    // Each call replaces the host. A template that calls `ElementPanel` twice ends up with the
    // items in the second panel, as the first is emptied here.
    ic->erzeugeHost();
    return ic->host_;
}

ItemsControl* ItemsControl::GetItemsOwner(const UIElement* element) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    // The owner is set on host panels, so other elements need no property lookup.
    if (dynamic_cast<const Panel*>(element) == nullptr) return nullptr;
    return element->GetValue(ItemsOwnerProperty());
}

ItemsControl* ItemsControl::ItemsControlFromItemContainer(const UIElement* container) {
    if (container == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "container");
    // Looks at the direct visual parent alone: an element deeper inside a container does not lead
    // to the control.
    auto* eltern = container->VisualParent() != nullptr ? container->VisualParent()->AlsUIElement() : nullptr;
    return eltern != nullptr ? GetItemsOwner(eltern) : nullptr;
}

void ItemsControl::erzeugeHost() {
    // The old host goes first so that items serving as their own containers lose their visual
    // parent. Otherwise `container` would take them for placed elsewhere and wrap them.
    loeseHost();
    const auto vorlage = GetValue(ItemsPanelProperty());
    auto panel = (vorlage ? vorlage : StandardPanel())->Baue();
    // Child and item indices must match from the start, so a panel with children of its own cannot
    // serve, nor can one already in a tree.
    if (panel->VisualParent() != nullptr || panel->Children().Count() > 0 || panel->VisualChildrenCount() > 0)
        throw plattform::UngueltigeOperation("Die Panel-Vorlage muss ein neues, leeres Panel liefern.");
    panel->SetValue(ItemsOwnerProperty(), this);
    // Owner and `host_` must be set before the filling below: `fuelleAlle` returns at once without
    // a host, and `VirtuellerHost` looks at the same field.
    host_ = panel;
    // Tells `MeasureOverride` that the template just applied has asked for a host.
    hostErzeugt_ = true;
    if (auto* v = VirtuellerHost())
        v->OnItemsChanged(NotifyCollectionChangedEventArgs::Zurueck());
    else
        fuelleAlle();
}

void ItemsControl::loeseHost() {
    // Taken out of the field first, so that code reached from the hooks below already finds the
    // control without a host.
    auto host = std::move(host_);
    if (!host) return;
    // Counts down because each pass takes a child out, which would shift the later ones.
    for (int i = host->VisualChildrenCount() - 1; i >= 0; --i) {
        auto* kind = host->GetVisualChild(i)->AlsUIElement();
        if (kind == nullptr) continue;
        // Keeps the child alive between its removal from the panel and the end of `raeume`.
        auto halt = kind->shared_from_this();
        host->Entferne(kind);
        raeume(*kind);
    }
    if (auto* v = dynamic_cast<VirtualizingPanel*>(host.get())) v->HostVerloren();
    // Cleared last, so the panel can still be traced to its control while the children are cleaned
    // up and `HostVerloren` runs.
    host->ClearValue(ItemsOwnerProperty());
}

Groesse ItemsControl::MeasureOverride(double width, double height) {
    const bool neu = ApplyTemplate();
    // A new template that did not call `ElementPanel` shows no items, so the host left from the
    // previous one is released. If it did call it, the flag is true and the new host stays.
    if (neu && !hostErzeugt_) loeseHost();
    hostErzeugt_ = false;
    return Control::MeasureOverride(width, height);
}

// Stands between the containers and a failing read: an index out of range or a failing source
// yields an empty item if a handler took the report, so one bad item does not stop the filling.
Inhalt ItemsControl::LiesElement(int index) const {
    try {
        return items_->Item(index);
    } catch (...) {
        if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
        return Inhalt{};
    }
}

bool ItemsControl::IsItemItsOwnContainerOverride(const Inhalt& element) { return element.Element() != nullptr; }

std::shared_ptr<UIElement> ItemsControl::GetContainerForItemOverride() { return std::make_shared<ContentPresenter>(); }

void ItemsControl::PrepareContainerForItemOverride(UIElement& container, const Inhalt& element) {
    // An item that is its own container has nothing to receive; it gets neither a data context nor
    // the container style.
    if (element.Element().get() == &container) return;
    // Template, selector and format are set before the content, so the content arrives with its
    // presentation already in place.
    if (auto* cc = dynamic_cast<ContentControl*>(&container)) {
        cc->SetValue(ContentControl::ContentTemplateProperty(), GetValue(ItemTemplateProperty()));
        cc->SetValue(ContentControl::ContentTemplateSelectorProperty(), GetValue(ItemTemplateSelectorProperty()));
        cc->SetValue(ContentControl::ContentStringFormatProperty(), GetValue(ItemStringFormatProperty()));
        cc->SetValue(ContentControl::ContentProperty(), element);
    } else if (&container.TypVon() == &ContentPresenter::Klasse()) {
        // The type test is exact, unlike the cast above: a class derived from `ContentPresenter`
        // gets just the data context and the style, and its own override must pass the content on.
        container.SetValue(ContentPresenter::ContentTemplateProperty(), GetValue(ItemTemplateProperty()));
        container.SetValue(ContentPresenter::ContentTemplateSelectorProperty(), GetValue(ItemTemplateSelectorProperty()));
        container.SetValue(ContentPresenter::ContentStringFormatProperty(), GetValue(ItemStringFormatProperty()));
        container.SetValue(ContentPresenter::ContentProperty(), element);
    }
    if (auto* fe = container.AlsFrameworkElement()) {
        // The data context is an untyped pointer, so whoever reads it must know that it points to
        // an `Inhalt`, not to the item's own value.
        fe->SetValue(FrameworkElement::DataContextProperty(), std::static_pointer_cast<void>(std::make_shared<Inhalt>(element)));
        // Without a style nothing is set, which leaves a style the container brought along
        // untouched.
        if (auto stil = GetValue(ItemContainerStyleProperty())) fe->SetValue(FrameworkElement::StyleProperty(), stil);
    }
}

void ItemsControl::ClearContainerForItemOverride(UIElement& container, const Inhalt& element) {
    // Mirrors the preparation: an own container keeps its content. For the others the content is
    // emptied, while template and format remain.
    if (element.Element().get() == &container) return;
    if (auto* cc = dynamic_cast<ContentControl*>(&container))
        cc->SetValue(ContentControl::ContentProperty(), Inhalt{});
    else if (&container.TypVon() == &ContentPresenter::Klasse())
        container.SetValue(ContentPresenter::ContentProperty(), Inhalt{});
}

void ItemsControl::OnItemsChanged(const NotifyCollectionChangedEventArgs&) {}

std::shared_ptr<UIElement> ItemsControl::neuerContainer() {
    auto c = GetContainerForItemOverride();
    // An override may return null; stopping here names the cause before `bereite` dereferences it.
    if (!c) throw plattform::UngueltigeOperation("GetContainerForItemOverride hat keinen Container geliefert.");
    return c;
}

std::shared_ptr<UIElement> ItemsControl::container(int index) {
    const Inhalt element = LiesElement(index);
    // The element is tested in addition to the override, which may answer true for an item that
    // holds no element. Such an item gets a new container.
    std::shared_ptr<UIElement> c;
    // An element already placed elsewhere is wrapped, not moved.
    if (IsItemItsOwnContainerOverride(element) && element.Element() && element.Element()->VisualParent() == nullptr)
        c = element.Element();
    else
        c = neuerContainer();
    bereite(*c, element, index);
    return c;
}

void ItemsControl::bereite(UIElement& container, const Inhalt& element, int index) {
    // Set before the hook and kept if the hook fails, so that `raeume` can hand over the matching
    // item later.
    container.SetValue(ElementDesContainersProperty(), element);
    const int vorher = vorbereitung_;
    vorbereitung_ = index;
    // Restores the previous index even when an exception passes through. It is the previous one
    // and not a fixed value because a hook can cause another container to be prepared.
    struct Zurueck {
        int& ziel;
        int wert;
        ~Zurueck() { ziel = wert; }
    } zurueck{vorbereitung_, vorher};
    // If a handler took the failure, the container is used as far as it was prepared, which keeps
    // child and item indices aligned.
    Gemeldet([&] { PrepareContainerForItemOverride(container, element); });
}

void ItemsControl::raeume(UIElement& container) {
    // Read before the link is cleared, since the hook needs the item. For an own container the
    // clearing also ends its reference to itself.
    const Inhalt element = container.GetValue(ElementDesContainersProperty());
    container.ClearValue(ElementDesContainersProperty());
    Gemeldet([&] { ClearContainerForItemOverride(container, element); });
}

void ItemsControl::fuelleAlle() {
    if (!host_) return;
    // A local reference, because the hooks run foreign code that may replace `host_` in the middle
    // of the loop.
    auto host = host_;
    // All children are removed before new containers are made, so that items which are their own
    // containers are free to be used again.
    for (int i = host->Children().Count() - 1; i >= 0; --i) {
        UIElement* kind = host->Children().Item(i);
        auto halt = kind->shared_from_this();
        host->Children().RemoveAt(i);
        raeume(*kind);
    }
    const int anzahl = items_->Count();
    // A panel that does not virtualize gets at most `Deckel` containers; the items behind that
    // have none.
    const int n = std::min(anzahl, Deckel);
    for (int i = 0; i < n; ++i) host->FuegeHinzu(container(i));
    if (anzahl > Deckel) meldeDeckel(anzahl);
}

void ItemsControl::meldeDeckel(int anzahl) {
    if (deckelGemeldet_) return;
    // Set before reporting, so a report that nobody took, and which therefore throws, is not
    // repeated at the next refill.
    deckelGemeldet_ = true;
    auto fehler = std::make_exception_ptr(plattform::UngueltigeOperation(
        std::to_string(anzahl) + " Elemente in einem nicht virtualisierenden Panel: gezeigt werden die ersten " +
        std::to_string(Deckel) + ". Für grosse Listen ein VirtualizingStackPanel als ItemsPanel nehmen."));
    if (!Anwendung::MeldeAusnahme(fehler)) std::rethrow_exception(fehler);
}

void ItemsControl::elementeGeaendert(const NotifyCollectionChangedEventArgs& notiz) {
    // One guard around all steps: if an early one fails, the later ones are skipped,
    // `OnItemsChanged` included.
    Gemeldet([&] {
        // Updated before the containers, so hooks running during their preparation already read
        // the right value.
        SetValue(hasItemsKey(), items_->Count() > 0);
        if (auto* v = VirtuellerHost())
            v->OnItemsChanged(notiz);
        else if (host_)
            nachfuehrenGeschuetzt(notiz);
        OnItemsChanged(notiz);
    });
}

void ItemsControl::nachfuehrenGeschuetzt(const NotifyCollectionChangedEventArgs& notiz) {
    // Preparing containers can change the items again. The nested notice is not applied, since the
    // children are half updated; it sets a flag, and the outer call refills. Its `OnItemsChanged`
    // therefore runs before that refill.
    if (fuehrtNach_) {
        wiederGeaendert_ = true;
        return;
    }
    fuehrtNach_ = true;
    // Clears both flags on every way out; if an exception left `fuehrtNach_` set, later changes
    // would no longer reach the panel.
    struct Zurueck {
        ItemsControl& c;
        ~Zurueck() { c.fuehrtNach_ = c.wiederGeaendert_ = false; }
    } zurueck{*this};
    // The count check catches items that move up from behind the cap. With `Deckel` + 1 items,
    // removing the first patches the panel down to `Deckel` - 1 children although `Deckel` items
    // remain, so it is refilled.
    if (!nachfuehrenEinzeln(notiz) || (host_ && host_->Children().Count() < std::min(items_->Count(), Deckel)))
        fuelleAlle();
    for (int runde = 0; wiederGeaendert_; ++runde) {
        // Ends a loop in which each refill changes the items once more. At most `Nachfuehrgrenze`
        // refills run, then the change is reported and the panel stays as it is.
        if (runde == Nachfuehrgrenze) {
            auto fehler = std::make_exception_ptr(plattform::UngueltigeOperation(
                "Die Elemente ändern sich bei jedem Nachführen der Container erneut; der Rest entfällt."));
            if (!Anwendung::MeldeAusnahme(fehler)) std::rethrow_exception(fehler);
            break;
        }
        // Cleared before the refill, so that a change made during it is noticed and leads to
        // another round.
        wiederGeaendert_ = false;
        fuelleAlle();
    }
}

// Applies the notice to the host's children; false when the host must be refilled instead.
bool ItemsControl::nachfuehrenEinzeln(const NotifyCollectionChangedEventArgs& n) {
    // Above the cap a patch could push the panel past `Deckel` children, so the refill handles
    // that case.
    if (!host_ || !n.Passt() || items_->Count() > Deckel) return false;
    auto host = host_;
    auto& kinder = host->Children();
    const int anzahl = kinder.Count();
    switch (n.Action) {
        case NotifyCollectionChangedAction::Add: {
            // A start equal to the child count appends; anything beyond would leave a gap.
            if (n.NewStartingIndex > anzahl) return false;
            const int neu = static_cast<int>(n.NewItems->size());
            // The containers read their items back from the collection, which already holds the
            // new ones. Two items added at 2 are read from 2 and 3 and inserted at the same
            // places.
            for (int j = 0; j < neu; ++j) kinder.Insert(n.NewStartingIndex + j, container(n.NewStartingIndex + j));
            host->InvalidateMeasure();
            return true;
        }
        case NotifyCollectionChangedAction::Remove: {
            const int alt = static_cast<int>(n.OldItems->size());
            if (n.OldStartingIndex + alt > anzahl) return false;
            for (int j = 0; j < alt; ++j) {
                // The index stays the same in each pass, because the next child moves up after the
                // removal.
                UIElement* kind = kinder.Item(n.OldStartingIndex);
                auto halt = kind->shared_from_this();
                kinder.RemoveAt(n.OldStartingIndex);
                raeume(*kind);
            }
            return true;
        }
        case NotifyCollectionChangedAction::Replace: {
            const int neu = static_cast<int>(n.NewItems->size());
            if (n.NewStartingIndex + neu > anzahl) return false;
            for (int j = 0; j < neu; ++j) {
                const int i = n.NewStartingIndex + j;
                UIElement* kind = kinder.Item(i);
                auto halt = kind->shared_from_this();
                // The old child is removed and cleaned before the new container is made. If the
                // same element is put in again, it then has no parent and is reused instead of
                // wrapped.
                kinder.RemoveAt(i);
                raeume(*kind);
                kinder.Insert(i, container(i));
            }
            host->InvalidateMeasure();
            return true;
        }
        case NotifyCollectionChangedAction::Move: {
            if (n.OldStartingIndex >= anzahl || n.NewStartingIndex >= anzahl) return false;
            UIElement* kind = kinder.Item(n.OldStartingIndex);
            // Holds the container while it is in neither place. It keeps its item and its
            // preparation, so no hook is called. From A, B, C a move from 0 to 2 gives B, C, A.
            auto halt = std::static_pointer_cast<UIElement>(kind->shared_from_this());
            kinder.RemoveAt(n.OldStartingIndex);
            kinder.Insert(n.NewStartingIndex, halt);
            return true;
        }
        default:
            return false;
    }
}

// For changes that affect how items are presented while the items stay the same, so
// `OnItemsChanged` is not called.
void ItemsControl::alleNeu() {
    if (auto* v = VirtuellerHost())
        v->OnItemsChanged(NotifyCollectionChangedEventArgs::Zurueck());
    else if (host_)
        fuelleAlle();
}

void ItemsControl::BringIndexIntoView(int index) {
    PruefeZugriff();
    // An index out of range is ignored, not reported.
    if (index < 0 || index >= items_->Count()) return;
    if (auto* v = VirtuellerHost()) {
        v->BringIndexIntoView(index);
        return;
    }
    UIElement* c = generator_.ContainerFromIndex(index);
    // Items behind the cap have no container and cannot be scrolled to.
    if (c == nullptr) return;
    const Visual* v = c->VisualParent();
    ScrollViewer* sv = nullptr;
    // The nearest `ScrollViewer` above wins. The climb is limited, so it ends after `Tiefengrenze`
    // + 1 steps at the latest.
    for (int i = 0; v != nullptr && i < Tiefengrenze + 1; ++i, v = v->VisualParent())
        if (auto* s = dynamic_cast<ScrollViewer*>(const_cast<Visual*>(v))) {
            sv = s;
            break;
        }
    if (sv == nullptr || !sv->Content()) return;
    Matrix umgekehrt;
    // Going up to the root and back through the inverse brings the container's rectangle into the
    // coordinates of the scrolled content. A matrix that cannot be inverted, such as one scaling
    // to zero, ends the attempt.
    if (!sv->Content()->LokalZuWurzel().TryInvert(umgekehrt)) return;
    const Rect r = Transformiere(c->LokalZuWurzel() * umgekehrt, Rect{0, 0, c->Lage().Width, c->Lage().Height});
    sv->ScrollIntoView(r.X, r.Y, std::abs(r.Width), std::abs(r.Height));
}

double ItemsControl::ZeilenHoehe(int index) const {
    // A positive row height from the virtualizing host takes precedence, so the row at `index`
    // needs no container. The result 0 means the height is unknown.
    if (auto* v = VirtuellerHost(); v != nullptr && v->WirksameZeilenhoehe() > 0) return v->WirksameZeilenhoehe();
    if (UIElement* c = generator_.ContainerFromIndex(index)) return c->Lage().Height;
    return 0;
}

int ItemsControl::Seitenzeilen(const ScrollViewer* bildlauf, int index) const {
    const double zeile = ZeilenHoehe(index);
    // Written as a negation so that NaN is caught along with zero and negative heights; the
    // division below needs a positive value.
    if (bildlauf == nullptr || !(zeile > 0)) return 1;
    const int n = static_cast<int>(std::floor(bildlauf->Viewport().Height / zeile));
    // One row less than fits, so a row stays visible as an anchor when paging. A viewport of 100
    // with rows of 24 holds 4 full rows and gives 3; with rows of 60 it gives 1, so paging still
    // advances.
    return n >= 2 ? n - 1 : 1;
}

UIElement* ItemContainerGenerator::ContainerFromIndex(int index) const {
    // A virtualizing host does not keep its children in item order for this lookup, so the panel
    // itself is asked.
    if (auto* v = besitzer_.VirtuellerHost()) return index < 0 ? nullptr : v->ContainerFuerIndex(index);
    Panel* host = besitzer_.Host();
    if (host == nullptr || index < 0 || index >= host->Children().Count()) return nullptr;
    return host->Children().Item(index);
}

int ItemContainerGenerator::IndexFromContainer(const UIElement* container) const {
    if (container == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "container");
    if (auto* v = besitzer_.VirtuellerHost()) return v->IndexVonContainer(container);
    Panel* host = besitzer_.Host();
    // Without a host the answer is -1; otherwise the position among the children is the item
    // index.
    return host == nullptr ? -1 : host->Children().IndexOf(container);
}

Inhalt ItemContainerGenerator::ItemFromContainer(const UIElement* container) const {
    if (container == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "container");
    Panel* host = besitzer_.Host();
    // Accepts direct children of the current host alone. A container of another control, or one
    // already removed, gives an empty item even if it still carries a link.
    if (host == nullptr || container->VisualParent() != host) return Inhalt{};
    return container->GetValue(ItemsControl::ElementDesContainersProperty());
}

}  // namespace orvane::ui
