#pragma once

// The element that takes part in layout and input: the two-pass layout protocol (`Measure`, then
// `Arrange`) with its dirty flags and the upward marking that becomes a frame request, layout
// rounding to device pixels, and the entry points of the routed-event system. Focus, capture
// and the input steps need an input manager; until one is bound to a tree they do what the
// element does without one.

#include <functional>
#include <memory>
#include <vector>

#include "ui/eingabe/KlassenHandler.h"
#include "ui/eingabe/RoutedEvent.h"
#include "ui/eingabe/RoutedEventArgs.h"
#include "ui/elemente/Groesse.h"
#include "ui/elemente/InstanzHandler.h"
#include "ui/elemente/Visual.h"

namespace orvane::ui {

class UIElement : public Visual {
    ORVANE_UI_TYP(UIElement, Visual)

public:
    static constexpr int Verschachtelungsgrenze = 64;

    UIElement();
    ~UIElement() override;

    static const OrvanePropertyVon<bool>* IsEnabledProperty();
    static const OrvanePropertyVon<bool>* FocusableProperty();
    static const OrvanePropertyVon<bool>* IsTabStopProperty();
    static const OrvanePropertyVon<int>* TabIndexProperty();
    static const OrvanePropertyVon<int>* ManipulationModeProperty();
    static const OrvanePropertyVon<bool>* AllowDropProperty();
    static const OrvanePropertyVon<bool>* UseLayoutRoundingProperty();
    static const OrvanePropertyVon<double>* SkalierungProperty();

    bool IsEnabled() const { return GetValue(IsEnabledProperty()); }
    double Skalierung() const { return GetValue(SkalierungProperty()); }
    bool UseLayoutRounding() const { return GetValue(UseLayoutRoundingProperty()); }

    // ---- layout ----
    void Measure(double width, double height);
    void Arrange(double x, double y, double width, double height);
    void InvalidateMeasure() { Markiere(true); }
    void InvalidateArrange() { Markiere(false); }
    void Markiere(bool measure);
    Groesse DesiredSize() const { return desired_; }
    Groesse RenderSize() const { return Groesse{Lage().Width, Lage().Height}; }
    bool IsMeasureValid() const { return !measureDirty_; }
    bool IsArrangeValid() const { return !arrangeDirty_; }
    bool Gemessen() const { return gemessen_; }
    Rect Runde(double x, double y, double width, double height) const;
    static double AufPixel(double wert, double skalierung);

    // ---- input (no input manager is bound yet) ----
    bool Focus();
    bool HasPointerCapture(int zeiger) const;
    void AktualisiereIsEnabled();

    // ---- routed events ----
    void AddHandler(const RoutedEvent* routedEvent, const Handler& handler, bool handledEventsToo = false);
    void RemoveHandler(const RoutedEvent* routedEvent, const Handler& handler);
    void RaiseEvent(RoutedEventArgs* e);
    std::shared_ptr<const std::vector<InstanzHandler>> Handler_() const { return handler_; }
    // Set once a Loaded or Unloaded handler was added anywhere.
    static bool LadeverfolgungAn();

    // ---- inheritance children: visual children, then open overlays (none without a layer) ----
    int VererbungsKinderAnzahl() const override { return VisualChildrenCount(); }
    KinderStand NimmVererbungsStand() override { return NimmKinderStand(); }
    OrvaneObject* VererbungsKind(int index) override { return GetVisualChild(index); }

    UIElement* AlsUIElement() override { return this; }
    const UIElement* AlsUIElement() const override { return this; }

    void KindEntfernt(Visual* kind) override;
    void SichtbarkeitGeaendert(ui::Visibility alt, ui::Visibility neu) override;

    virtual bool IsEnabledCore() const { return true; }

    // Steps of the control layer run when a subtree was removed (radio-button groups, tab
    // stops); empty until that layer fills it.
    static std::function<void(Visual& entfernt, Visual& eltern)>& NachEntfernen();

protected:
    virtual Groesse MeasureCore(double width, double height) = 0;
    virtual void ArrangeCore(double x, double y, double width, double height) = 0;

private:
    // Owner-thread cache of the rounding values (dropped like Visual's).
    struct Rundung {
        bool An = true;
        double Skalierung = 1;
        std::uint32_t Stand = 0;
    };
    mutable Rundung rundung_;

    void rufeHandler(RoutedEventArgs& e, const std::vector<KlassenHandler>& klasse);

    std::shared_ptr<const std::vector<InstanzHandler>> handler_;
    bool gemessen_ = false;
    bool measureDirty_ = true;
    bool arrangeDirty_ = true;
    Groesse letzteVerfuegbar_;
    Rect letztesRechteck_;
    Groesse desired_;
};

}  // namespace orvane::ui
