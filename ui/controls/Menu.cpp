/*
 * Finds the menu bar of a window and lets the keyboard reach it. Class handlers on the window
 * root, registered with the first `Menu`, follow the Alt key through the shared `Menuezustand` and
 * then toggle menu mode or press an access key. They keep no pointer to a menu: `Hauptmenue`
 * searches the window again for each request, so menus may come and go freely.
 */
#include "ui/controls/Menu.h"

#include <deque>

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Border.h"
#include "ui/controls/MenuItem.h"
#include "ui/controls/Menuezustand.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/elemente/Fensterwurzel.h"
#include "ui/elemente/Panel.h"
#include "ui/elemente/StackPanel.h"

namespace orvane::ui {

namespace {

bool istAlt(Key k) { return k == Key::LeftAlt || k == Key::RightAlt; }

// Breadth-first over the window content, skipping what is not visible.
Menu* suche(UIElement* wurzel, bool (*passt)(const Menu&)) {
    // A window root is entered through its content; any other element is itself the start of the
    // search.
    auto* fenster = dynamic_cast<Fensterwurzel*>(wurzel);
    Visual* start = fenster != nullptr ? fenster->Inhalt().get() : wurzel;
    if (start == nullptr) return nullptr;
    std::deque<Visual*> offen{start};
    // The limit counts visited elements, not depth, and a search that reaches it ends with no
    // menu.
    for (int besucht = 0; !offen.empty() && besucht < Menu::Suchgrenze; ++besucht) {
        Visual* v = offen.front();
        offen.pop_front();
        // Its children are never queued, so a menu inside a hidden part is not found even if the
        // menu itself is marked visible.
        if (v->Visibility() != ui::Visibility::Visible) continue;
        if (auto* m = dynamic_cast<Menu*>(v); m != nullptr && passt(*m)) return m;
        for (int i = 0; i < v->VisualChildrenCount(); ++i) offen.push_back(v->GetVisualChild(i));
    }
    return nullptr;
}

}  // namespace

// A lone Alt is recognised by one flag: pressing Alt sets it, another key or a pointer press
// clears it, and the release toggles menu mode only if it is still set. For Alt down, F down, Alt
// up, the F clears the flag and the release does nothing.
struct Menu::Handler {
    static void Registriere() {
        auto* w = &Fensterwurzel::Klasse();
        EventManager::RegisterClassHandler(
            w, UIElement::PreviewKeyDownEvent(), MacheHandler<KeyEventArgs>([](OrvaneObject* s, KeyEventArgs& e) {
                auto& zustand = Menuezustand::Von();
                auto* wurzel = static_cast<UIElement*>(s);
                if (istAlt(e.Key)) {
                    // Key repeat of a held Alt must not set the flag again after something else
                    // has cleared it.
                    if (!e.Wiederholung) zustand.AltGedrueckt = true;
                    return;
                }
                // Cleared before `Handled` is tested, because a key that was already taken still
                // means Alt was not pressed alone.
                zustand.AltGedrueckt = false;
                if (e.Handled) return;
                if (e.Key == Key::F10 && e.Modifikatoren == ModifierKeys::None) {
                    // Taken only when the toggle succeeded, so F10 travels on in a window without
                    // a usable main menu.
                    if (UmschaltenMenuemodus(wurzel)) e.Handled = true;
                    return;
                }
                if (e.Modifikatoren == ModifierKeys::Alt)
                    if (Menu* m = Hauptmenue(wurzel); m != nullptr && MenuItem::ZugriffstasteDruecken(*m, MenuItem::Zeichen(e.Key)))
                        e.Handled = true;
            }));
        EventManager::RegisterClassHandler(
            w, UIElement::PreviewKeyUpEvent(), MacheHandler<KeyEventArgs>([](OrvaneObject* s, KeyEventArgs& e) {
                auto& zustand = Menuezustand::Von();
                if (!istAlt(e.Key) || !zustand.AltGedrueckt) return;
                zustand.AltGedrueckt = false;
                if (UmschaltenMenuemodus(static_cast<UIElement*>(s))) e.Handled = true;
            }));
        EventManager::RegisterClassHandler(
            w, UIElement::PreviewTextInputEvent(), MacheHandler<TextInputEventArgs>([](OrvaneObject* s, TextInputEventArgs& e) {
                // A second way to the access keys, which starts from the typed character instead
                // of the key.
                if (e.Handled || !Hat(e.Modifikatoren, ModifierKeys::Alt)) return;
                if (Menu* m = Hauptmenue(static_cast<UIElement*>(s));
                    m != nullptr && MenuItem::ZugriffstasteDruecken(*m, MenuItem::ZeichenAusText(e.Zeichen)))
                    e.Handled = true;
            }));
    }
};

Menu::Menu() {
    // The comma expression registers both properties and the handlers exactly once, however many
    // menus are built.
    static const bool einmal = (IsMainMenuProperty(), SystemleisteProperty(), Handler::Registriere(), true);
    (void)einmal;
    // One template serves all menus, but its function builds a new panel on each call.
    static const auto leiste = std::make_shared<const ItemsPanelTemplate>([] {
        auto p = std::make_shared<StackPanel>();
        p->SetValue(StackPanel::OrientationProperty(), ui::Orientation::Horizontal);
        return p;
    });
    SetValue(ItemsPanelProperty(), leiste, Vorrang::Theme);
    AutomationDaten().SetzeRolle(AutomationRolle::Menueleiste);
}

const OrvanePropertyVon<bool>* Menu::IsMainMenuProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<Menu>("IsMainMenu", {.Standardwert = true});
    return p;
}

const OrvanePropertyVon<bool>* Menu::SystemleisteProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<Menu>(
        "Systemleiste",
        {.Geaendert = [](OrvaneObject& o, const bool&, const bool&) { static_cast<Menu&>(o).InvalidateMeasure(); },
         .Standardwert = true});
    return p;
}

std::shared_ptr<FrameworkElement> Menu::Leiste(VorlagenKontext* k) {
    if (k == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "k");
    auto rand = std::make_shared<Border>();
    k->Binde(rand.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
    k->Binde(rand.get(), Border::PaddingProperty(), Control::PaddingProperty());
    rand->SetzeChild(ElementPanel(k));
    return rand;
}

std::shared_ptr<const ControlTemplate> Menu::StandardVorlage() const {
    // Can be shared by all menus because it ignores the instance and reaches its values through
    // the context's bindings.
    static const auto vorlage = ControlTemplate::Fuer<Menu>(
        [](Menu&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Leiste(&k); });
    return vorlage;
}

Menu* Menu::Hauptmenue(UIElement* wurzel) {
    if (wurzel == nullptr) return nullptr;
    // The first match nearest the root wins. `IsMainMenu` is true by default, so a second bar must
    // be switched off explicitly if it could be found first.
    return suche(wurzel, [](const Menu& m) { return m.IsMainMenu(); });
}

Menu* Menu::Systemmenue(UIElement* wurzel) {
    if (wurzel == nullptr) return nullptr;
    return suche(wurzel, [](const Menu& m) { return m.Systemleiste(); });
}

bool Menu::UmschaltenMenuemodus(UIElement* wurzel) {
    Menu* m = Hauptmenue(wurzel);
    if (m == nullptr) return false;
    if (m->HatFokus()) {
        m->SchliesseAlle(true);
        return true;
    }
    // With no item to start from, a step of 1 asks for the first one. False, for no item or
    // refused focus, makes the key handlers leave the event unhandled.
    MenuItem* erstes = MenuItem::Nachbar(*m, 1, nullptr);
    return erstes != nullptr && erstes->Focus();
}

}  // namespace orvane::ui
