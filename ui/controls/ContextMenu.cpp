/*
 * Shows a menu in the overlay layer of its target's window and keeps IsOpen, the overlay entry and
 * keyboard focus in step. IsOpen is the single switch: its change callback runs zeige or verberge,
 * and the entry's notifications, Escape and SchliesseAlle all end in SetzeOffen. eintrag_ is set
 * only after the layer accepted the entry, and verberge empties it first, which makes nested
 * closing harmless. While shown, the menu asks Lage for its position and handles keys aimed at
 * itself rather than at one of its items.
 */
#include "ui/controls/ContextMenu.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/Border.h"
#include "ui/controls/ContextMenuService.h"
#include "ui/controls/MenuItem.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/FocusManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/elemente/OverlayEbene.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui {

namespace {

// NaN and the infinities are refused because the offsets go straight into the arithmetic of Lage.
bool endlich(const double& w) { return std::isfinite(w); }

// May throw, so callers put their state in order before they call it.
void meldeFehler(const std::exception_ptr& fehler) {
    if (!Anwendung::MeldeAusnahme(fehler)) std::rethrow_exception(fehler);
}

}  // namespace

// ---- entry ----------------------------------------------------------------------------------

ContextMenu::KontextEintrag::KontextEintrag(UIElement* ziel, ContextMenu* menu) : OverlayEintrag(ziel), menu_(menu) {
    Abweisbar = false;
}

Point ContextMenu::KontextEintrag::Platziere(double breite, double hoehe, double kindBreite, double kindHoehe) {
    return menu_->Lage(breite, hoehe, kindBreite, kindHoehe);
}

// Both notifications only switch the property; verberge then does the work, so IsOpen never stays
// true for an entry that is gone.
void ContextMenu::KontextEintrag::OnSchliessenVerlangt() { menu_->SetzeOffen(false); }

void ContextMenu::KontextEintrag::OnBesitzerVerloren() { menu_->SetzeOffen(false); }

void ContextMenu::SetzeOffen(bool offen) {
    // Closing empties the entry, which may hold the last reference to the menu.
    auto halt = weak_from_this().lock();
    SetValue(IsOpenProperty(), offen);
}

// ---- menu -----------------------------------------------------------------------------------

struct ContextMenu::Klassenhandler {
    static void Registriere() {
        auto* k = &ContextMenu::Klasse();
        EventManager::RegisterClassHandler(
            k, UIElement::KeyDownEvent(),
            MacheHandler<KeyEventArgs>([](OrvaneObject* s, KeyEventArgs& e) { static_cast<ContextMenu*>(s)->taste(e); }));
        EventManager::RegisterClassHandler(k, UIElement::TextInputEvent(),
                                           MacheHandler<TextInputEventArgs>([](OrvaneObject* s, TextInputEventArgs& e) {
                                               static_cast<ContextMenu*>(s)->text(e);
                                           }));
    }
};

ContextMenu::ContextMenu() {
    static const bool einmal = [] {
        // Calling each accessor registers its property ahead of the first use, and the whole block
        // runs once, with the first menu built.
        IsOpenProperty();
        PlacementTargetProperty();
        PlacementProperty();
        HorizontalOffsetProperty();
        VerticalOffsetProperty();
        Klassenhandler::Registriere();
        ContextMenuService::Registriere();
        return true;
    }();
    (void)einmal;
}

ContextMenu::~ContextMenu() {
    if (eintrag_) eintrag_->SetChild(nullptr);
}

const OrvanePropertyVon<bool>* ContextMenu::IsOpenProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<ContextMenu>(
        "IsOpen", {.Geaendert = [](OrvaneObject& o, const bool&, const bool& neu) {
            auto& m = static_cast<ContextMenu&>(o);
            if (neu)
                m.zeige();
            else
                m.verberge();
        }});
    return p;
}

const OrvanePropertyVon<UIElement*>* ContextMenu::PlacementTargetProperty() {
    static const auto* p = OrvanePropertyVon<UIElement*>::Register<ContextMenu>("PlacementTarget");
    return p;
}

const OrvanePropertyVon<PlacementMode>* ContextMenu::PlacementProperty() {
    static const auto* p = OrvanePropertyVon<PlacementMode>::Register<ContextMenu>(
        "Placement", {.Pruefung = [](const PlacementMode& m) { return static_cast<std::uint8_t>(m) <= 5; },
                      .Standardwert = PlacementMode::Absolute});
    return p;
}

const OrvanePropertyVon<double>* ContextMenu::HorizontalOffsetProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<ContextMenu>("HorizontalOffset", {.Pruefung = &endlich});
    return p;
}

const OrvanePropertyVon<double>* ContextMenu::VerticalOffsetProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<ContextMenu>("VerticalOffset", {.Pruefung = &endlich});
    return p;
}

std::shared_ptr<const ControlTemplate> ContextMenu::StandardVorlage() const {
    static const auto vorlage =
        ControlTemplate::Fuer<ContextMenu>([](ContextMenu&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto rand = std::make_shared<Border>();
            k.Binde(rand.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
            k.Binde(rand.get(), Border::BorderBrushProperty(), Control::BorderBrushProperty());
            k.Binde(rand.get(), Border::BorderThicknessProperty(), Control::BorderThicknessProperty());
            k.Binde(rand.get(), Border::CornerRadiusProperty(), Control::CornerRadiusProperty());
            k.Binde(rand.get(), Border::PaddingProperty(), Control::PaddingProperty());
            rand->SetzeChild(ElementPanel(&k));
            return rand;
        });
    return vorlage;
}

void ContextMenu::zeige() {
    // A menu already in a layer stays where it is; to move it, close it first and open it again.
    if (eintrag_ && eintrag_->Ebene() != nullptr) return;
    UIElement* ziel = PlacementTarget();
    OverlayEbene* ebene = ziel != nullptr ? OverlayEbene::Von(ziel) : nullptr;
    if (ebene == nullptr) {
        // This re-enters the change callback. When no entry is held, verberge returns at once, so
        // a failed opening raises no Closed. The error is reported last because meldeFehler may
        // throw.
        SetzeOffen(false);
        meldeFehler(std::make_exception_ptr(
            plattform::UngueltigeOperation("Das Kontextmenü braucht ein PlacementTarget in einem Fenster.")));
        return;
    }
    auto eintrag = std::make_shared<KontextEintrag>(ziel, this);
    // From here the entry owns the menu while the menu will own the entry. This cycle keeps an
    // open menu alive, and SetChild(nullptr) has to break it on each way out. The menu itself must
    // be held by a shared_ptr.
    eintrag->SetChild(std::static_pointer_cast<UIElement>(shared_from_this()));
    try {
        ebene->Oeffne(eintrag);
    } catch (...) {
        const auto fehler = std::current_exception();
        eintrag->SetChild(nullptr);
        SetzeOffen(false);
        meldeFehler(fehler);
        return;
    }
    // The order matters: the entry is stored and the menu announced as open before it takes focus,
    // and Opened comes last, so its handlers meet a completely shown menu.
    eintrag_ = std::move(eintrag);
    Angemeldet(this);
    Focus();
    Opened.Rufe(*this, EventArgs{});
}

void ContextMenu::verberge() {
    if (!eintrag_) return;
    // Asked before anything is torn down, since closing submenus or leaving the layer can change
    // the answer.
    const bool hatteFokus = HatFokus();
    // With the member already empty, a second call that comes in while the layer closes the entry
    // returns at the top, and Closed is raised once.
    auto eintrag = std::move(eintrag_);
    // The qualified call closes what hangs below this menu; the menu's own override would go
    // through SetzeOffen again.
    MenuBase::SchliesseAlle(false);
    if (hatteFokus) FocusManager::FokusZurueck(this);
    if (OverlayEbene* ebene = eintrag->Ebene()) ebene->Schliesse(eintrag.get());
    eintrag->SetChild(nullptr);
    Closed.Rufe(*this, EventArgs{});
}

void ContextMenu::SchliesseAlle(bool fokusZurueck) {
    const bool hatteFokus = HatFokus();
    MenuBase::SchliesseAlle(false);
    // Switching the property runs verberge, which already hands focus back if the menu had it.
    SetzeOffen(false);
    if (fokusZurueck && hatteFokus && HatFokus()) FocusManager::FokusZurueck(this);
}

Point ContextMenu::Lage(double breite, double hoehe, double kindBreite, double kindHoehe) const {
    (void)breite;
    const double h = GetValue(HorizontalOffsetProperty()), v = GetValue(VerticalOffsetProperty());
    const bool rtl = FlowDirection() == ui::FlowDirection::RightToLeft;
    UIElement* ziel = PlacementTarget();
    if (Placement() != PlacementMode::Absolute && ziel != nullptr) {
        // The target's box is taken in root coordinates. Sorting its edges with min and max keeps
        // left below right and top below bottom even if the transformed width or height is
        // negative.
        const Rect r = Visual::Transformiere(ziel->LokalZuWurzel(), Rect{0, 0, ziel->Lage().Width, ziel->Lage().Height});
        const double links = std::min(r.X, r.X + r.Width), rechts = std::max(r.X, r.X + r.Width);
        const double oben = std::min(r.Y, r.Y + r.Height), unten = std::max(r.Y, r.Y + r.Height);
        double y = unten + v;
        // The menu goes below the target and flips above only if it overruns the bottom and has
        // room on top. With height 600, a target from 550 to 580, a menu 100 high and v = 0, y =
        // 580 would reach 680, so it becomes 450. If neither side fits, it stays below.
        if (hoehe < y + kindHoehe && oben - kindHoehe - v >= 0) y = oben - kindHoehe - v;
        // Right to left aligns the right edges and the offset counts leftwards: rechts = 300,
        // width 120 and h = 10 give x = 170.
        return Point{rtl ? rechts - kindBreite - h : links + h, y};
    }
    double x = h;
    // At an absolute point, right to left opens to the left of it if there is room: h = 200 and
    // width 150 give 50, while h = 100 stays 100.
    if (rtl && h - kindBreite >= 0) x = h - kindBreite;
    return Point{x, v};
}

void ContextMenu::taste(KeyEventArgs& e) {
    // Source is the menu itself only while no item raised the key, so keys pressed on an item are
    // left to that item.
    if (e.Handled || e.Source != this || e.Modifikatoren != ModifierKeys::None) return;
    if (e.Key == Key::Escape) {
        SchliesseAlle(true);
        e.Handled = true;
        return;
    }
    if (MenuItem::ZugriffstasteDruecken(*this, MenuItem::Zeichen(e.Key))) {
        e.Handled = true;
        return;
    }
    if (e.Key != Key::Down && e.Key != Key::Up) return;
    // No starting item is passed, only the direction. The key is marked as handled only if an item
    // was found to take focus.
    if (MenuItem* i = MenuItem::Nachbar(*this, e.Key == Key::Down ? 1 : -1, nullptr)) {
        i->Focus();
        e.Handled = true;
    }
}

void ContextMenu::text(TextInputEventArgs& e) {
    if (e.Handled || e.Source != this || e.Modifikatoren != ModifierKeys::None) return;
    if (MenuItem::ZugriffstasteDruecken(*this, MenuItem::ZeichenAusText(e.Zeichen))) e.Handled = true;
}

}  // namespace orvane::ui
