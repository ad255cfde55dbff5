/*
 * Keeps the shared list of open menus and closes them when a press lands outside. `Angemeldet` and
 * `Abmelden` maintain weak pointers in `Menuezustand::Offen`; the press handler walks them and
 * calls `SchliesseAlle`, which removes the menu from the list again. The same handlers record
 * where a press began and whether it became a drag. The container overrides turn items into menu
 * items.
 */
#include "ui/controls/MenuBase.h"

#include <algorithm>
#include <cmath>

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/MenuItem.h"
#include "ui/controls/Menueglied.h"
#include "ui/controls/Menuezustand.h"
#include "ui/controls/Separator.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/FocusManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/elemente/Fensterwurzel.h"

namespace orvane::ui {

namespace {

// The window root an element hangs in, or none.
const Visual* fensterVon(const Visual* element) {
    // The element must not be null. A climb that ends at the depth limit, or at a top that is no
    // window root, yields none.
    const Visual* v = element;
    for (int n = 0; v->VisualParent() != nullptr && n < Visual::Tiefengrenze; ++n) v = v->VisualParent();
    return v->VisualParent() == nullptr && dynamic_cast<const Fensterwurzel*>(v) != nullptr ? v : nullptr;
}

void gedrueckt(OrvaneObject* s, PointerEventArgs& e) {
    auto& zustand = Menuezustand::Von();
    // A press while Alt is held means its release must not toggle menu mode.
    zustand.AltGedrueckt = false;
    auto* quelle = dynamic_cast<Visual*>(e.Source);
    if (e.GeaenderteTaste == ZeigerTasten::Links) {
        MenuItem* item = MenuItem::Kopf(quelle);
        // Held weakly, since the item may be gone before the release. A press beside all items
        // empties the record, so an earlier item cannot linger.
        zustand.Druck = item != nullptr ? item->weak_from_this() : std::weak_ptr<Visual>();
        zustand.DruckOrt = e.Position;
        zustand.Gezogen = false;
    }
    // Newest first; closing may change the registry, so it is walked on a copy.
    const auto offen = zustand.Offen;
    for (auto it = offen.rbegin(); it != offen.rend(); ++it) {
        // The strong pointer keeps the menu alive while it closes; an expired entry gives null and
        // is skipped.
        auto halt = it->lock();
        auto* menu = dynamic_cast<MenuBase*>(halt.get());
        if (menu == nullptr) continue;
        const Visual* fenster = fensterVon(menu);
        if (fenster == nullptr) {
            // A menu that no longer hangs in a window is only dropped from the list, not closed.
            MenuBase::Abmelden(menu);
            continue;
        }
        // Menus of other windows stay open, and so does one that contains the pressed element. The
        // press is taken only if at least one menu was closed.
        if (fenster != s || MenuBase::Enthaelt(menu, quelle)) continue;
        menu->SchliesseAlle(false);
        e.Handled = true;
    }
}

void bewegt(OrvaneObject*, PointerEventArgs& e) {
    auto& zustand = Menuezustand::Von();
    if (zustand.Gezogen || (static_cast<std::uint8_t>(e.Tasten) & static_cast<std::uint8_t>(ZeigerTasten::Links)) == 0)
        return;
    // Either axis alone is enough, and the distance is not combined: a diagonal move below the
    // threshold on both axes is no drag yet. Once set, the flag stays until the next left press.
    if (std::abs(e.Position.X - zustand.DruckOrt.X) >= Menuezustand::Ziehschwelle ||
        std::abs(e.Position.Y - zustand.DruckOrt.Y) >= Menuezustand::Ziehschwelle)
        zustand.Gezogen = true;
}

}  // namespace

void MenuBase::RegistriereFensterHandler() {
    static const bool einmal = [] {
        auto* w = &Fensterwurzel::Klasse();
        EventManager::RegisterClassHandler(w, UIElement::PreviewPointerPressedEvent(),
                                           MacheHandler<PointerEventArgs>(&gedrueckt), true);
        EventManager::RegisterClassHandler(w, UIElement::PreviewPointerMovedEvent(),
                                           MacheHandler<PointerEventArgs>(&bewegt), true);
        return true;
    }();
    (void)einmal;
}

MenuBase::MenuBase() {
    RegistriereFensterHandler();
    // `HatFokus` relies on this: it recognises focus inside the menu by comparing the focused
    // element's scope with the menu.
    FocusManager::SetIsFocusScope(this, true);
    AutomationDaten().SetzeRolle(AutomationRolle::Menue);
}

MenuBase::~MenuBase() = default;

void MenuBase::SchliesseAlle(bool fokusZurueck) {
    for (MenuItem* i : KinderFolge(*this))
        if (i->IsSubmenuOpen()) i->SetzeSubmenuOffen(false);
    // Runs even if no submenu was open; for a menu that is not listed it changes nothing.
    Abmelden(this);
    // Focus is checked after the submenus have closed, so the answer reflects where it is by then.
    if (fokusZurueck && HatFokus()) FocusManager::FokusZurueck(this);
}

bool MenuBase::HatFokus() const {
    const auto* verwaltung = EingabeVerwaltung::Von(this);
    UIElement* fokus = verwaltung != nullptr ? verwaltung->Fokus() : nullptr;
    if (fokus == nullptr) return false;
    return fokus == this || FocusManager::GetFocusScope(fokus) == this;
}

void MenuBase::Angemeldet(MenuBase* menu) {
    if (menu == nullptr || IstAngemeldet(menu)) return;
    // Added at the end, which lets the press handler find the newest menu by walking backwards.
    // Each menu is listed once.
    Menuezustand::Von().Offen.push_back(menu->weak_from_this());
}

void MenuBase::Abmelden(MenuBase* menu) {
    auto& offen = Menuezustand::Von().Offen;
    // Expired entries go along with the given menu, so each call also tidies the list.
    std::erase_if(offen, [menu](const std::weak_ptr<Visual>& w) {
        auto v = w.lock();
        return !v || v.get() == menu;
    });
}

void MenuBase::PruefeAnmeldung(MenuBase* menu) {
    if (menu == nullptr) return;
    // When one submenu closes while a sibling's is already open, the menu has to stay listed, or a
    // press outside would no longer close it.
    for (MenuItem* i : KinderFolge(*menu))
        if (i->IsSubmenuOpen()) return;
    Abmelden(menu);
}

bool MenuBase::IstAngemeldet(const MenuBase* menu) {
    // The menu must not be null: an expired entry locks to null and would compare equal, which is
    // why `Angemeldet` tests for null first.
    for (const auto& w : Menuezustand::Von().Offen)
        if (auto v = w.lock(); v.get() == menu) return true;
    return false;
}

bool MenuBase::Enthaelt(const MenuBase* menu, const Visual* element) {
    const Visual* v = element;
    // Climbs by route parents, unlike `fensterVon`, which climbs by visual ones. A null element is
    // contained in no menu, so a press without a visual source counts as outside.
    for (int n = 0; v != nullptr && n <= Tiefengrenze; ++n, v = v->RoutenEltern())
        if (v == menu) return true;
    return false;
}

std::vector<MenuItem*> MenuBase::KinderFolge(const ItemsControl& ic) {
    std::vector<MenuItem*> folge;
    const int anzahl = ic.Items().Count();
    // Separators and items without a container are left out, so positions can differ from item
    // indices: for item, separator, item, the last has index 2 but position 1.
    for (int i = 0; i < anzahl; ++i)
        if (auto* m = dynamic_cast<MenuItem*>(ic.Generator().ContainerFromIndex(i))) folge.push_back(m);
    return folge;
}

// Menu items and separators stand in the menu as they are; other content is given a new `MenuItem`
// as its container.
bool MenuBase::IsItemItsOwnContainerOverride(const Inhalt& element) {
    return dynamic_cast<MenuItem*>(element.Element().get()) != nullptr ||
           dynamic_cast<Separator*>(element.Element().get()) != nullptr;
}

std::shared_ptr<UIElement> MenuBase::GetContainerForItemOverride() { return std::make_shared<MenuItem>(); }

void MenuBase::PrepareContainerForItemOverride(UIElement& container, const Inhalt& element) {
    ItemsControl::PrepareContainerForItemOverride(container, element);
    MenuItem::Vorbereiten(container, element, GetValue(ItemTemplateProperty()));
    // A separator has no role to update, so only menu items take this last step.
    if (auto* i = dynamic_cast<MenuItem*>(&container)) i->AktualisiereRolle(this);
}

std::shared_ptr<IMenuequelle> MenuBase::Glied(int index) const { return Menueglied::Von(*this, index); }

}  // namespace orvane::ui
