#pragma once

// One entry of a window's overlay layer (a popup, menu, tool tip, badge, drag image or drop
// marker). While open it is a visual child of the layer, inherits from its owner and routes its
// events to the owner. A dismissable entry catches presses anywhere over the window outside its
// child (and outside the pass-through element), so that a press outside closes it.

#include <functional>
#include <memory>

#include "ui/elemente/FrameworkElement.h"

namespace orvane::ui {

class OverlayEbene;

class OverlayEintrag : public FrameworkElement {
    ORVANE_UI_TYP(OverlayEintrag, FrameworkElement)

public:
    explicit OverlayEintrag(UIElement* besitzer);

    UIElement* Besitzer() const { return besitzer_; }
    const std::shared_ptr<UIElement>& Child() const { return kind_; }
    void SetChild(std::shared_ptr<UIElement> kind);
    Point Ort() const { return ort_; }
    void SetzeOrt(Point ort);
    bool Abweisbar = true;
    UIElement* Durchlass = nullptr;
    std::function<void(OverlayEintrag&)> SchliessenVerlangt;

    // The layer the entry is open in, or none.
    OverlayEbene* Ebene() const;

    virtual Point Platziere(double breite, double hoehe, double kindBreite, double kindHoehe);
    virtual Groesse Hoechstgroesse(double breite, double hoehe);
    virtual void OnSchliessenVerlangt();
    virtual void OnBesitzerVerloren();
    virtual bool FolgtSichtbarkeit() const { return false; }

    Rect Zeichenbereich() const override { return Rect{}; }
    bool HitTestCore(double x, double y) override;

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;

private:
    friend class OverlayEbene;
    void schliesseWennOffen();

    UIElement* besitzer_;
    std::shared_ptr<UIElement> kind_;
    Point ort_{};
};

}  // namespace orvane::ui
