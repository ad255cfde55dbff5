#pragma once

// The base of vector elements that draw one geometry with a fill and an outline, stretched into
// the space layout gives them. Pen, geometry, clip and ink bounds are cached and rebuilt only
// when a property that affects them changes; a change counter tells a build that raced with a
// change not to mark its result valid.

#include <atomic>
#include <memory>
#include <optional>

#include "ui/elemente/FrameworkElement.h"
#include "ui/elemente/Stretch.h"
#include "ui/grafik/Brush.h"
#include "ui/grafik/DoubleCollection.h"
#include "ui/grafik/PathGeometry.h"
#include "ui/grafik/Pen.h"

namespace orvane::ui {

class Dispatcher;

class Shape : public FrameworkElement {
    ORVANE_UI_TYP(Shape, FrameworkElement)

public:
    Shape();
    ~Shape() override;

    static const OrvanePropertyVon<std::shared_ptr<Brush>>* FillProperty();
    static const OrvanePropertyVon<std::shared_ptr<Brush>>* StrokeProperty();
    static const OrvanePropertyVon<double>* StrokeThicknessProperty();
    static const OrvanePropertyVon<std::shared_ptr<DoubleCollection>>* StrokeDashArrayProperty();
    static const OrvanePropertyVon<double>* StrokeDashOffsetProperty();
    static const OrvanePropertyVon<PenLineJoin>* StrokeLineJoinProperty();
    static const OrvanePropertyVon<double>* StrokeMiterLimitProperty();
    static const OrvanePropertyVon<PenLineCap>* StrokeLineCapProperty();
    static const OrvanePropertyVon<ui::Stretch>* StretchProperty();

    // The effective stroke thickness: 0 without a stroke.
    double Wirksam() const;
    std::shared_ptr<Pen> HoleStift();
    std::shared_ptr<PathGeometry> HoleBeschnitt();
    std::optional<Rect> Flaeche(double w, double h, double t) const;
    const std::shared_ptr<PathGeometry>& Geometrie() const { return geometrie_; }
    const Rect& Tinte() const { return tinte_; }
    // Applies dash-list changes that arrived on another thread.
    void VerarbeiteFremde();

    void OnRender(DrawingContext& dc) override;
    bool HitTestCore(double x, double y) override;
    Rect Zeichenbereich() const override;

protected:
    virtual std::shared_ptr<PathGeometry> BaueGerendert(double w, double h, double t) = 0;
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;

private:
    class Fremdmeldung;
    friend class Fremdmeldung;

    void stiftWeg();
    void geometrieWeg();
    void stiftGeaendert();  // pen dropped, redrawn, ink recomputed
    void musterGeaendert(const std::shared_ptr<DoubleCollection>& alt, const std::shared_ptr<DoubleCollection>& neu);
    void neueTinte();

    std::shared_ptr<Fremdmeldung> fremd_;
    unsigned long long zaehler_ = 0;
    std::shared_ptr<Pen> stift_;
    bool stiftGueltig_ = false;
    struct Anordnung {
        double T = 0;
        unsigned long long Zaehler = 0;
        ui::Stretch Dehnung = ui::Stretch::None;
        double W = 0, H = 0;
        bool Gueltig = false;
    } anordnung_;
    std::shared_ptr<PathGeometry> geometrie_;
    std::shared_ptr<PathGeometry> beschnitt_;
    double beschnittW_ = -1, beschnittH_ = -1;
    Rect tinte_{};
};

}  // namespace orvane::ui
