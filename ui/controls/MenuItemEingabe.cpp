// Pointer, key and text input of menu items.

#include "plattform/Text.h"
#include "ui/controls/ContextMenu.h"
#include "ui/controls/MenuItem.h"
#include "ui/controls/Menuezustand.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/eingabe/Schreibrichtung.h"

namespace orvane::ui {

// Sends the class-wide input events to the private methods of the item concerned. The handlers
// belong to the class, not to single items, so one registration from the first constructor is
// enough.
struct MenuItem::Handler {
    static void Registriere() {
        auto* k = &MenuItem::Klasse();
        EventManager::RegisterClassHandler(
            k, UIElement::PointerPressedEvent(), MacheHandler<PointerEventArgs>([](OrvaneObject* s, PointerEventArgs& e) {
                static_cast<MenuItem*>(s)->gedrueckt(e);
            }));
        EventManager::RegisterClassHandler(
            k, UIElement::PointerReleasedEvent(), MacheHandler<PointerEventArgs>([](OrvaneObject* s, PointerEventArgs& e) {
                static_cast<MenuItem*>(s)->losgelassen(e);
            }));
        EventManager::RegisterClassHandler(
            k, UIElement::PointerEnteredEvent(), MacheHandler<PointerEventArgs>([](OrvaneObject* s, PointerEventArgs& e) {
                // Reacts only if the item itself is the source, so an enter event from an element
                // inside it does not open or focus it again.
                if (e.Source == s) static_cast<MenuItem*>(s)->betreten();
            }));
        EventManager::RegisterClassHandler(
            k, UIElement::KeyDownEvent(),
            MacheHandler<KeyEventArgs>([](OrvaneObject* s, KeyEventArgs& e) { static_cast<MenuItem*>(s)->taste(e); }));
        EventManager::RegisterClassHandler(
            k, UIElement::TextInputEvent(),
            MacheHandler<TextInputEventArgs>([](OrvaneObject* s, TextInputEventArgs& e) { static_cast<MenuItem*>(s)->text(e); }));
    }
};

void MenuItem::registriereEingabe() { Handler::Registriere(); }

void MenuItem::gedrueckt(PointerEventArgs& e) {
    if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links) return;
    // A press in a subitem can also reach the headers above it; the nearest menu item around the
    // source is the one that acts.
    if (Kopf(dynamic_cast<Visual*>(e.Source)) != this) return;
    e.Handled = true;
    // A leaf marks the press as handled but does nothing more with it; its click comes with the
    // release.
    if (!HatUnterpunkte()) return;
    const bool warOffen = IsSubmenuOpen();
    SetzeSubmenuOffen(!warOffen);
    if (warOffen && Role() == MenuItemRole::BarHeader)
        if (ContextMenu* wurzel = Wurzel(this)) wurzel->SchliesseAlle(true);
}

void MenuItem::losgelassen(PointerEventArgs& e) {
    if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links || HatUnterpunkte()) return;
    if (Kopf(dynamic_cast<Visual*>(e.Source)) != this) return;
    auto& zustand = Menuezustand::Von();
    // Both values are taken before VergissDruck(), as the decision below needs the state of the
    // press. A release counts if the press was on this row, or if the pointer was dragged here
    // with the button held.
    const bool hier = zustand.GedrueckterEintrag() == this;
    const bool gezogen = zustand.Gezogen;
    zustand.VergissDruck();
    if (!hier && !gezogen) return;
    e.Handled = true;
    if (IsEnabled()) OnClick();
}

void MenuItem::betreten() {
    if (!IsEnabled()) return;
    ItemsControl* eigner = Besitzer();
    const MenuItemRole rolle = Role();
    if (rolle == MenuItemRole::BarItem || rolle == MenuItemRole::BarHeader) {
        // Hovering over a menu bar has no effect until another entry of the bar is open; from then
        // on the open submenu follows the pointer. Items in submenus react at once.
        bool offen = false;
        if (eigner != nullptr)
            for (MenuItem* i : MenuBase::KinderFolge(*eigner))
                if (i != this && i->IsSubmenuOpen()) offen = true;
        if (!offen) return;
    }
    Focus();
    // Opening closes the siblings through submenuGeaendert(). A leaf opens nothing, so it has to
    // close them itself.
    if (HatUnterpunkte())
        SetzeSubmenuOffen(true);
    else if (eigner != nullptr)
        SchliesseGeschwister(*eigner, this);
}

// Moves along the menu bar and takes the open state with it. The state is read before the old
// entry closes, as it would be lost afterwards. If the neighbour is a leaf, it just gets the focus
// and nothing opens.
void MenuItem::wechsleLeiste(MenuItem* item, int richtung) {
    ItemsControl* eigner = item->Besitzer();
    if (eigner == nullptr) return;
    MenuItem* nachbar = Nachbar(*eigner, richtung, item);
    if (nachbar == nullptr) return;
    const bool warOffen = item->IsSubmenuOpen();
    item->SetzeSubmenuOffen(false);
    nachbar->Focus();
    if (warOffen && nachbar->HatUnterpunkte()) Betaetige(nachbar, true);
}

void MenuItem::taste(KeyEventArgs& e) {
    // Keys that come from a subitem are left to that subitem; otherwise each header above would
    // act on the same key.
    if (e.Handled || e.Source != this) return;
    ItemsControl* eigner = Besitzer();
    // Access keys come before navigation and are looked up among the item's siblings, itself
    // included. Keys with a modifier are left unhandled.
    if (e.Modifikatoren == ModifierKeys::None && eigner != nullptr && ZugriffstasteDruecken(*eigner, Zeichen(e.Key))) {
        e.Handled = true;
        return;
    }
    if (e.Modifikatoren != ModifierKeys::None) return;
    const MenuItemRole rolle = Role();
    const bool leiste = rolle == MenuItemRole::BarItem || rolle == MenuItemRole::BarHeader;
    auto* kopf = dynamic_cast<MenuItem*>(eigner);
    switch (Schreibrichtung::Waagrecht(this, e.Key)) {
        case Key::Enter:
        case Key::Space:
            Betaetige(this, true);
            break;
        case Key::Escape:
            // Escape goes back one step at a time: first the item's own submenu, then the submenu
            // it sits in, with the focus returning to its header, and at the top level the context
            // menu.
            if (IsSubmenuOpen()) {
                SetzeSubmenuOffen(false);
            } else if (!leiste && kopf != nullptr) {
                kopf->SetzeSubmenuOffen(false);
                kopf->Focus();
            } else if (ContextMenu* wurzel = Wurzel(this)) {
                wurzel->SchliesseAlle(true);
            }
            break;
        case Key::Up:
        case Key::Down:
            if (leiste) {
                if (HatUnterpunkte()) Betaetige(this, true);
            } else if (eigner != nullptr) {
                if (MenuItem* n = Nachbar(*eigner, e.Key == Key::Down ? 1 : -1, this)) n->Focus();
            }
            break;
        case Key::Left:
            if (leiste) {
                // In a bar, Left moves to the entry before. From the first submenu level it moves
                // the whole bar on, and from deeper levels it just closes one submenu. At the top
                // of a context menu the key stays unhandled.
                wechsleLeiste(this, -1);
            } else if (kopf != nullptr && kopf->Role() == MenuItemRole::BarHeader) {
                wechsleLeiste(kopf, -1);
            } else if (kopf != nullptr && kopf->Role() == MenuItemRole::SubHeader) {
                kopf->SetzeSubmenuOffen(false);
                kopf->Focus();
            } else {
                return;
            }
            break;
        case Key::Right:
            if (leiste) {
                wechsleLeiste(this, 1);
            } else if (rolle == MenuItemRole::SubHeader) {
                // A subheader opens its submenu. A leaf, however deep, moves on to the next entry
                // of the bar, and under a context menu, where there is no bar header, the key
                // stays unhandled.
                Betaetige(this, true);
            } else if (MenuItem* oben = ObersterKopf(this)) {
                wechsleLeiste(oben, 1);
            } else {
                return;
            }
            break;
        default:
            return;
    }
    e.Handled = true;
}

void MenuItem::text(TextInputEventArgs& e) {
    if (e.Handled || e.Source != this || e.Modifikatoren != ModifierKeys::None) return;
    ItemsControl* eigner = Besitzer();
    // Covers access keys such as 'Ö' that have no entry in Zeichen(); for ASCII, ZeichenAusText()
    // gives 0 and nothing happens.
    if (eigner != nullptr && ZugriffstasteDruecken(*eigner, ZeichenAusText(e.Zeichen))) e.Handled = true;
}

}  // namespace orvane::ui
