#pragma once

// A thumb in a grid cell that resizes the two neighbouring columns or rows when dragged or moved
// with the arrow keys, live or with a preview bar that applies the change at the end. Each drag
// and each key press plans afresh (`Plan`), so definitions added or removed in between are seen.
// The drag itself is followed here from the pointer (press, move, release, lost capture).

#include <memory>
#include <optional>

#include "ui/controls/Control.h"
#include "ui/controls/GridResizeDirection.h"
#include "ui/elemente/GridLength.h"
#include "ui/elemente/Style.h"

namespace orvane::ui {

class DefinitionBase;
class Grid;
class KeyEventArgs;
class OverlayEintrag;
class PointerEventArgs;

class GridSplitter : public Control {
    ORVANE_UI_TYP(GridSplitter, Control)

public:
    GridSplitter();
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;

    static const OrvanePropertyVon<GridResizeDirection>* ResizeDirectionProperty();
    static const OrvanePropertyVon<GridResizeBehavior>* ResizeBehaviorProperty();
    static const OrvanePropertyVon<bool>* ShowsPreviewProperty();
    static const OrvanePropertyVon<std::shared_ptr<ui::Style>>* PreviewStyleProperty();
    static const OrvanePropertyVon<double>* DragIncrementProperty();
    static const OrvanePropertyVon<double>* KeyboardIncrementProperty();
    static const OrvanePropertyVon<bool>* IstSpaltenTeilerProperty() { return spaltenKey().Property; }
    // True from the start of a drag until it ends or is cancelled, so a look can show the drag.
    static const OrvanePropertyVon<bool>* IsDraggingProperty() { return ziehtKey().Property; }

    bool LiesBereich(double& wert, double& minimum, double& maximum);
    void SetzeBereich(double wert);
    bool Zieht() const { return zieht_; }
    OverlayEintrag* Vorschau() const { return vorschau_.get(); }

    // The drag steps; `dx`, `dy` are the total change since the press in window coordinates.
    void ZiehenBeginnt();
    void Gezogen(double dx, double dy);
    void ZiehenEnde(bool abgebrochen);

    bool HitTestCore(double x, double y) override;
    std::shared_ptr<ui::Cursor> StandardCursor() const override;

protected:
    Groesse ArrangeOverride(double width, double height) override;

private:
    struct Handler;
    struct Plan {
        Grid* Raster = nullptr;
        DefinitionBase* Erste = nullptr;
        DefinitionBase* Zweite = nullptr;
        GridLength ErsteLaenge, ZweiteLaenge;
        double ErsteGroesse = 0, ZweiteGroesse = 0;
        double MinDelta = 0, MaxDelta = 0;
        double ErsteGrenze = 0;
        bool Spalten = true;
        int Modus = 0;
    };
    static const OrvanePropertyKey<bool>& spaltenKey();
    static const OrvanePropertyKey<bool>& ziehtKey();
    void ziehend(bool ja);

    bool spaltenRichtung(double width, double height) const;
    GridResizeBehavior wirksamesVerhalten(bool spalten) const;
    std::optional<Plan> ermittle();
    bool gehoert(const Plan& p) const;
    void setze(double x, double y);
    void zuruecksetzen();
    void verschiebe(double delta);
    void bewege(double delta);
    double entlangAchse(double dx, double dy) const;
    void taste(KeyEventArgs& e);
    void gedrueckt(PointerEventArgs& e);
    void bewegt(PointerEventArgs& e);
    void losgelassen(PointerEventArgs& e);
    void oeffneVorschau();
    void aktualisiereVorschau();
    void vorschauSchliessen();

    std::optional<Plan> plan_;
    std::shared_ptr<OverlayEintrag> vorschau_;
    bool vorschauOffen_ = false;
    bool zieht_ = false;
    bool geaendert_ = false;
    double delta_ = 0;
    bool gefangen_ = false;
    std::uint32_t zeiger_ = 0;
    Point start_{};
};

}  // namespace orvane::ui
