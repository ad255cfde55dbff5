#pragma once

// Attaches context menus to elements and opens the right one for a gesture: a right-button
// release on the element (also one a control already handled), the context-menu key or
// Shift+F10 on the focused element, or a touch or pen contact held still for half a second.
// The search goes up the route from the element; a disabled element with a menu stops it, and
// nothing opens over a context menu. Text and password boxes without a menu of their own get the
// standard edit menu.

#include <cstdint>
#include <memory>

#include "ui/controls/PlacementMode.h"
#include "ui/eingabe/ITaktTeilnehmer.h"
#include "ui/kern/OrvanePropertyVon.h"
#include "ui/kern/Typ.h"

namespace orvane::ui {

class ContextMenu;
class EingabeVerwaltung;
class FlyoutBase;
class UIElement;
class Visual;

class ContextMenuService {
public:
    static const Typ& Klasse() {
        static const Typ typ{"ContextMenuService", "orvane::ui::ContextMenuService", nullptr};
        return typ;
    }
    static constexpr std::int64_t Haltezeit = 500;
    static constexpr double Haltespiel = 8;

    // The hold gesture of one window root, a frame-tick participant while a hold runs.
    class Halten : public ITaktTeilnehmer, public std::enable_shared_from_this<Halten> {
    public:
        bool Takt(std::int64_t zeit) override;
        bool Aktiv() const { return aktiv_; }
        bool DurchHaltenGeoeffnet() const { return geoeffnet_; }

    private:
        friend class ContextMenuService;
        void beende() { aktiv_ = false; }
        bool oeffnen();

        EingabeVerwaltung* verwaltung_ = nullptr;
        std::weak_ptr<Visual> ziel_;
        std::shared_ptr<ContextMenu> menu_;
        UIElement* faenger_ = nullptr;
        std::int64_t start_ = 0;
        std::uint32_t zeiger_ = 0;
        bool aktiv_ = false;
        bool geoeffnet_ = false;
        bool fangErfasst_ = false;
        double x_ = 0, y_ = 0;
    };

    struct Fund {
        bool Gefunden = false;
        UIElement* Ziel = nullptr;
        std::shared_ptr<ContextMenu> Menu;
        // A context flyout found instead; no flyout type opens one yet.
        std::shared_ptr<FlyoutBase> Flyout;
    };

    static const OrvanePropertyVon<std::shared_ptr<ContextMenu>>* ContextMenuProperty();
    static const OrvanePropertyVon<std::shared_ptr<Halten>>* HaltenProperty();

    static void SetContextMenu(UIElement* element, std::shared_ptr<ContextMenu> menu);
    static std::shared_ptr<ContextMenu> GetContextMenu(const UIElement* element);
    static Fund Finde(Visual* element);
    static void Oeffne(const std::shared_ptr<ContextMenu>& menu, UIElement* ziel, PlacementMode lage, double x, double y);
    // Registers the window-level gestures once; every type that brings a menu calls it.
    static void Registriere();

private:
    struct Handler;
};

}  // namespace orvane::ui
