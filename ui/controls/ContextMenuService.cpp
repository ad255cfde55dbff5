/*
 * Opens context menus for three gestures: releasing the right button, the menu key or Shift+F10,
 * and holding a finger or pen still. Registriere puts the handlers on the window root's class, so
 * one set serves each window. Every gesture uses Finde to look from an element up its route for
 * the menu to show, and Oeffne to place and open it. The hold keeps its state in a Halten object
 * attached to the root: haltDruck starts it, Takt watches the time, and haltBewegt, haltLos or a
 * second finger can end it.
 */
#include "ui/controls/ContextMenuService.h"

#include "plattform/Fehler.h"
#include "ui/controls/ContextMenu.h"
#include "ui/controls/FlyoutBase.h"
#include "ui/controls/PasswordBox.h"
#include "ui/controls/TextBox.h"
#include "ui/controls/Textmenue.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/elemente/Fensterwurzel.h"

namespace orvane::ui {

namespace {

// The target still hangs in the hold's window and nothing above it is hidden.
bool imFenster(const UIElement* ziel, const EingabeVerwaltung* verwaltung) {
    if (EingabeVerwaltung::Von(ziel) != verwaltung) return false;
    const Visual* v = ziel;
    // The counter bounds the walk, as in the other walks up the tree.
    for (int n = 0; v != nullptr && n <= Visual::Tiefengrenze; ++n, v = v->VisualParent())
        if (v->Visibility() != ui::Visibility::Visible) return false;
    return true;
}

}  // namespace

struct ContextMenuService::Handler {
    static std::shared_ptr<Halten> halten(OrvaneObject* wurzel) { return wurzel->GetValue(HaltenProperty()); }

    static void losgelassen(OrvaneObject* s, PointerEventArgs& e) {
        // Handled is not looked at here, unlike in taste: a release that another element has used
        // can still open a menu.
        if (e.GeaenderteTaste != ZeigerTasten::Rechts) return;
        auto* quelle = dynamic_cast<Visual*>(e.Source);
        // Input over a disabled element goes to its nearest enabled ancestor; the search starts at
        // the element really under the pointer, so that a disabled one stops it.
        Visual* start = quelle;
        if (Visual* unter = static_cast<UIElement*>(s)->HitTest(e.Position.X, e.Position.Y); unter != nullptr)
            for (Visual* v = unter; v != nullptr && v != s; v = v->VisualParent())
                if (v == quelle) {
                    start = unter;
                    break;
                }
        const Fund f = Finde(start);
        if (!f.Gefunden) return;
        e.Handled = true;
        Oeffne(f.Menu, f.Ziel, PlacementMode::Absolute, e.Position.X, e.Position.Y);
    }

    static void taste(OrvaneObject* s, KeyEventArgs& e) {
        if (e.Handled) return;
        const bool menuetaste = e.Key == Key::Apps && e.Modifikatoren == ModifierKeys::None;
        // The modifiers must match exactly, so F10 with Shift and Control together is left alone.
        const bool umschaltF10 = e.Key == Key::F10 && e.Modifikatoren == ModifierKeys::Shift;
        if (!menuetaste && !umschaltF10) return;
        const auto* verwaltung = EingabeVerwaltung::Von(static_cast<Visual*>(static_cast<UIElement*>(s)));
        // The search starts at the focused element, not at the event's source, and the menu opens
        // below the element that carries it since there is no pointer position.
        UIElement* fokus = verwaltung != nullptr ? verwaltung->Fokus() : nullptr;
        if (fokus == nullptr) return;
        const Fund f = Finde(fokus);
        if (!f.Gefunden) return;
        e.Handled = true;
        Oeffne(f.Menu, f.Ziel, PlacementMode::Bottom, 0, 0);
    }

    static void haltDruck(OrvaneObject* s, PointerEventArgs& e) {
        // A mouse has its right button for this, so only other pointers start a hold.
        if (e.ZeigerArt == ZeigerArt::Maus || e.GeaenderteTaste != ZeigerTasten::Links) return;
        auto h = halten(s);
        if (h) {
            // A new press of the same pointer drops a mark left over from an earlier hold;
            // otherwise the lift of this press would be swallowed in haltLos.
            if (h->zeiger_ == e.ZeigerId) h->geoeffnet_ = false;
            if (h->aktiv_) {
                const bool anderer = h->zeiger_ != e.ZeigerId;
                // The same pointer pressing again goes on and starts afresh, while a different one
                // only cancels.
                h->beende();
                if (anderer) return;  // a second finger cancels the hold
            }
        }
        auto* quelle = dynamic_cast<Visual*>(e.Source);
        if (quelle == nullptr) return;
        const Fund f = Finde(quelle);
        auto* verwaltung = EingabeVerwaltung::Von(static_cast<UIElement*>(s));
        if (!f.Gefunden || verwaltung == nullptr) return;
        // The object is made once for a root and filled anew for each hold.
        if (!h) {
            h = std::make_shared<Halten>();
            s->SetValue(HaltenProperty(), h);
        }
        h->verwaltung_ = verwaltung;
        // Held weakly, so a waiting hold does not keep the target alive; oeffnen checks whether it
        // still exists.
        h->ziel_ = f.Ziel->weak_from_this();
        h->menu_ = f.Menu;
        h->zeiger_ = e.ZeigerId;
        h->x_ = e.Position.X;
        h->y_ = e.Position.Y;
        h->start_ = e.Zeit;
        h->faenger_ = nullptr;
        // The capture is recorded by the first Takt and not here, so that a capture taken in
        // response to this same press does not count as a change.
        h->fangErfasst_ = false;
        h->aktiv_ = true;
        verwaltung->MeldeAnimation(h);
    }

    static void haltBewegt(OrvaneObject* s, PointerEventArgs& e) {
        auto h = halten(s);
        if (!h || !h->aktiv_ || h->zeiger_ != e.ZeigerId) return;
        const double dx = e.Position.X - h->x_, dy = e.Position.Y - h->y_;
        // Squares are compared, which saves the root, and the limit itself still passes. The
        // distance counts from the press point: were Haltespiel 10, a move by 6 and 8 gives 100
        // and goes on, one by 8 and 8 gives 128 and ends the hold.
        if (dx * dx + dy * dy > Haltespiel * Haltespiel) h->beende();
    }

    static void haltLos(OrvaneObject* s, PointerEventArgs& e) {
        auto h = halten(s);
        if (!h || h->zeiger_ != e.ZeigerId) return;
        // An early lift ends here as a cancelled hold; the rest applies only to a lift after the
        // menu opened.
        h->beende();
        if (!h->geoeffnet_) return;
        // The lift of the finger that opened the menu activates nothing under it.
        e.Handled = true;
        h->geoeffnet_ = false;
    }
};

void ContextMenuService::Registriere() {
    // Reached from the first ContextMenu built and from SetContextMenu, whichever comes first;
    // later calls do nothing.
    static const bool einmal = [] {
        ContextMenuProperty();
        HaltenProperty();
        auto* w = &Fensterwurzel::Klasse();
        EventManager::RegisterClassHandler(w, UIElement::PointerReleasedEvent(),
                                           MacheHandler<PointerEventArgs>(&Handler::losgelassen), true);
        EventManager::RegisterClassHandler(w, UIElement::KeyDownEvent(), MacheHandler<KeyEventArgs>(&Handler::taste));
        EventManager::RegisterClassHandler(w, UIElement::PreviewPointerPressedEvent(),
                                           MacheHandler<PointerEventArgs>(&Handler::haltDruck), true);
        EventManager::RegisterClassHandler(w, UIElement::PreviewPointerMovedEvent(),
                                           MacheHandler<PointerEventArgs>(&Handler::haltBewegt), true);
        EventManager::RegisterClassHandler(w, UIElement::PreviewPointerReleasedEvent(),
                                           MacheHandler<PointerEventArgs>(&Handler::haltLos), true);
        return true;
    }();
    (void)einmal;
}

const OrvanePropertyVon<std::shared_ptr<ContextMenu>>* ContextMenuService::ContextMenuProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<ContextMenu>>::RegisterAttached<ContextMenuService>("ContextMenu");
    return p;
}

// Attached to the window root, so there is one hold for each window.
const OrvanePropertyVon<std::shared_ptr<ContextMenuService::Halten>>* ContextMenuService::HaltenProperty() {
    static const auto* p =
        OrvanePropertyVon<std::shared_ptr<Halten>>::RegisterAttached<ContextMenuService>("Halten");
    return p;
}

// A null menu is accepted and counts as none in Finde, which then goes on to the text menu or the
// next ancestor.
void ContextMenuService::SetContextMenu(UIElement* element, std::shared_ptr<ContextMenu> menu) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    Registriere();
    element->SetValue(ContextMenuProperty(), std::move(menu));
}

std::shared_ptr<ContextMenu> ContextMenuService::GetContextMenu(const UIElement* element) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    return element->GetValue(ContextMenuProperty());
}

ContextMenuService::Fund ContextMenuService::Finde(Visual* element) {
    Visual* v = element;
    for (int n = 0; v != nullptr && n < Visual::Tiefengrenze; ++n, v = v->RoutenEltern()) {
        // Inside an open context menu the search stops, so a menu does not open another one over
        // itself.
        if (dynamic_cast<ContextMenu*>(v) != nullptr) return {};
        UIElement* e = v->AlsUIElement();
        if (e == nullptr) continue;
        if (auto flyout = FlyoutBase::GetContextFlyout(e)) {
            if (!e->IsEnabled()) return {};
            return {true, e, nullptr, std::move(flyout)};
        }
        std::shared_ptr<ContextMenu> menu = e->GetValue(ContextMenuProperty());
        // The built-in text menu is only a fallback for a box without a menu of its own, and only
        // for the two box types named here.
        if (!menu)
            if (auto* box = dynamic_cast<TextBoxBase*>(e);
                box != nullptr && (dynamic_cast<TextBox*>(e) != nullptr || dynamic_cast<PasswordBox*>(e) != nullptr))
                menu = Textmenue::Von(box);
        if (!menu) continue;
        // A disabled element that has a menu ends the search without a result, so the menu of an
        // ancestor does not appear in its place.
        if (!e->IsEnabled()) return {};
        return {true, e, std::move(menu), nullptr};
    }
    return {};
}

void ContextMenuService::Oeffne(const std::shared_ptr<ContextMenu>& menu, UIElement* ziel, PlacementMode lage, double x,
                                double y) {
    if (!menu) return;
    // zeige returns at once for a shown menu, so without this closing step an open menu would
    // ignore the new target and position.
    if (menu->IsOpen()) menu->SetzeOffen(false);
    menu->SetValue(ContextMenu::PlacementTargetProperty(), ziel);
    menu->SetValue(ContextMenu::PlacementProperty(), lage);
    // Zeros are written for the other placements so that the point of an earlier opening does not
    // linger: after a right click at 300, 200, the menu key must open with offsets 0, 0.
    const bool absolut = lage == PlacementMode::Absolute;
    menu->SetValue(ContextMenu::HorizontalOffsetProperty(), absolut ? x : 0.0);
    menu->SetValue(ContextMenu::VerticalOffsetProperty(), absolut ? y : 0.0);
    menu->SetzeOffen(true);
}

// ---- hold -----------------------------------------------------------------------------------

bool ContextMenuService::Halten::Takt(std::int64_t zeit) {
    if (!aktiv_) return false;
    // Once the pointer is over nothing in the window, the hold is off.
    if (verwaltung_->ZeigerUeber(zeiger_) == nullptr) {
        beende();
        return false;
    }
    UIElement* fang = verwaltung_->Fang(zeiger_);
    if (!fangErfasst_) {
        faenger_ = fang;
        fangErfasst_ = true;
    } else if (fang != faenger_) {
        // A capture that changed since the first tick means that another interaction, such as a
        // drag, has taken over the pointer.
        beende();
        return false;
    }
    // Were Haltezeit 500 and start_ 1000, a tick at 1499 would keep waiting and one at 1500 would
    // open the menu.
    if (zeit - start_ < Haltezeit) return true;
    return oeffnen();
}

bool ContextMenuService::Halten::oeffnen() {
    // The hold ends first and its values are copied, because releasing the capture below can run
    // code that starts a new hold in this same object. halt keeps the object alive through all of
    // it.
    beende();
    auto halt = shared_from_this();
    auto ziel = std::dynamic_pointer_cast<UIElement>(ziel_.lock());
    auto menu = menu_;
    const double x = x_, y = y_;
    // The world may have changed during the wait: the target can be gone, hidden or in another
    // window, or Finde may now yield a different menu.
    if (!ziel || !imFenster(ziel.get(), verwaltung_) || Finde(ziel.get()).Menu != menu) return false;
    if (UIElement* fang = verwaltung_->Fang(zeiger_)) verwaltung_->GibFrei(fang, zeiger_);
    if (aktiv_) return true;  // a new hold started meanwhile
    // Set before opening, so that haltLos swallows the lift that follows.
    geoeffnet_ = true;
    Oeffne(menu, ziel.get(), PlacementMode::Absolute, x, y);
    return false;
}

}  // namespace orvane::ui
