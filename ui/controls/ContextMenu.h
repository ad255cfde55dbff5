#pragma once

// The menu that opens over the window for an element. Unlike a popup it opens its own overlay
// entry in the layer of its target's window; the entry catches nothing outside the menu, a press
// elsewhere closes it through the registry of open menus. Shown, it is registered as an open
// menu and holds keyboard focus; hidden, focus returns where it was when it was inside.

#include <memory>

#include "ui/controls/MenuBase.h"
#include "ui/controls/PlacementMode.h"
#include "ui/eingabe/Ereignisliste.h"
#include "ui/eingabe/RoutedEventArgs.h"
#include "ui/elemente/OverlayEintrag.h"

namespace orvane::ui {

class KeyEventArgs;
class TextInputEventArgs;

class ContextMenu : public MenuBase {
    ORVANE_UI_TYP(ContextMenu, MenuBase)

public:
    // The overlay entry of a shown menu: owned by the target, the menu as its child.
    class KontextEintrag : public OverlayEintrag {
        ORVANE_UI_TYP(KontextEintrag, OverlayEintrag)

    public:
        KontextEintrag(UIElement* ziel, ContextMenu* menu);
        ContextMenu* Menu() const { return menu_; }
        Point Platziere(double breite, double hoehe, double kindBreite, double kindHoehe) override;
        void OnSchliessenVerlangt() override;
        void OnBesitzerVerloren() override;

    private:
        ContextMenu* menu_;
    };

    ContextMenu();
    ~ContextMenu() override;

    static const OrvanePropertyVon<bool>* IsOpenProperty();
    static const OrvanePropertyVon<UIElement*>* PlacementTargetProperty();
    static const OrvanePropertyVon<PlacementMode>* PlacementProperty();
    static const OrvanePropertyVon<double>* HorizontalOffsetProperty();
    static const OrvanePropertyVon<double>* VerticalOffsetProperty();

    bool IsOpen() const { return GetValue(IsOpenProperty()); }
    void SetzeOffen(bool offen);
    UIElement* PlacementTarget() const { return GetValue(PlacementTargetProperty()); }
    PlacementMode Placement() const { return GetValue(PlacementProperty()); }
    // The entry while the menu is shown.
    KontextEintrag* Eintrag() const { return eintrag_.get(); }

    void SchliesseAlle(bool fokusZurueck) override;
    Point Lage(double breite, double hoehe, double kindBreite, double kindHoehe) const;

    // Raised after the menu opened and after it closed.
    using Handler = Ereignisliste<void(ContextMenu&, const EventArgs&)>::Handler;
    Ereignisliste<void(ContextMenu&, const EventArgs&)> Opened;
    Ereignisliste<void(ContextMenu&, const EventArgs&)> Closed;

    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;

private:
    struct Klassenhandler;
    void zeige();
    void verberge();
    void taste(KeyEventArgs& e);
    void text(TextInputEventArgs& e);

    std::shared_ptr<KontextEintrag> eintrag_;
};

}  // namespace orvane::ui
