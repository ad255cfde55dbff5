#pragma once

// The base of every templated control. A control draws nothing itself: at its first measure it
// builds a private element tree from its `Template` (or its class's `StandardVorlage`), keeps
// the tree's root as its only visual child and measures, arranges and hit-tests through it.
// The text properties are `TextElement`'s inherited ones, so a value set on a control reaches
// the text inside its template.

#include <memory>
#include <string>

#include "ui/controls/ControlTemplate.h"
#include "ui/controls/TextElement.h"
#include "ui/elemente/FrameworkElement.h"
#include "ui/elemente/HorizontalAlignment.h"
#include "ui/elemente/VerticalAlignment.h"
#include "ui/grafik/Brush.h"
#include "ui/kern/CornerRadius.h"
#include "ui/kern/Thickness.h"

namespace orvane::ui {

class VorlagenKontext;

class Control : public FrameworkElement {
    ORVANE_UI_TYP(Control, FrameworkElement)

public:
    Control();
    ~Control() override;

    static const OrvanePropertyVon<std::shared_ptr<Brush>>* BackgroundProperty();
    static const OrvanePropertyVon<std::shared_ptr<Brush>>* BorderBrushProperty();
    static const OrvanePropertyVon<Thickness>* BorderThicknessProperty();
    static const OrvanePropertyVon<Thickness>* PaddingProperty();
    static const OrvanePropertyVon<ui::CornerRadius>* CornerRadiusProperty();
    static const OrvanePropertyVon<ui::HorizontalAlignment>* HorizontalContentAlignmentProperty();
    static const OrvanePropertyVon<ui::VerticalAlignment>* VerticalContentAlignmentProperty();
    static const OrvanePropertyVon<std::shared_ptr<const ControlTemplate>>* TemplateProperty();
    static const OrvanePropertyVon<bool>* IsFocusVisibleProperty() { return isFocusVisibleKey().Property; }

    static const OrvanePropertyVon<std::shared_ptr<Brush>>* ForegroundProperty() { return TextElement::ForegroundProperty(); }
    static const OrvanePropertyVon<std::string>* FontFamilyProperty() { return TextElement::FontFamilyProperty(); }
    static const OrvanePropertyVon<double>* FontSizeProperty() { return TextElement::FontSizeProperty(); }
    static const OrvanePropertyVon<std::int32_t>* FontWeightProperty() { return TextElement::FontWeightProperty(); }
    static const OrvanePropertyVon<ui::FontStyle>* FontStyleProperty() { return TextElement::FontStyleProperty(); }
    static const OrvanePropertyVon<std::int32_t>* FontStretchProperty() { return TextElement::FontStretchProperty(); }
    static const OrvanePropertyVon<std::string>* FontVariationsProperty() { return TextElement::FontVariationsProperty(); }

    // True when there was something to do (also when no template applied or a handled failure
    // left the control empty).
    bool ApplyTemplate();

    // The part `name` of the current template if it is a T. Missing or of another type: none,
    // or with `erforderlich` a failure that is reported first and thrown unless handled.
    template <class T>
    std::shared_ptr<T> GetTemplateChild(const std::string& name, bool erforderlich = false) {
        UIElement* teil = TeilNamens(name);
        if (auto* t = dynamic_cast<T*>(teil)) return std::static_pointer_cast<T>(t->shared_from_this());
        if (erforderlich) MeldeFehlendenTeil(name, teil, T::Klasse());
        return nullptr;
    }

    virtual std::shared_ptr<const ControlTemplate> StandardVorlage() const { return nullptr; }
    virtual void OnApplyTemplate() {}

    FrameworkElement* Vorlagenwurzel() const { return wurzel_.get(); }
    VorlagenKontext* Vorlagenkontext() const { return kontext_.get(); }
    bool IstControl() const override { return true; }
    bool HitTestCore(double x, double y) override;

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;
    // The template is built again at the next measure.
    void VorlageNeu() {
        vorlageSchmutzig_ = true;
        InvalidateMeasure();
    }

private:
    struct Handler;
    static const OrvanePropertyKey<bool>& isFocusVisibleKey();

    UIElement* TeilNamens(const std::string& name) const;
    void MeldeFehlendenTeil(const std::string& name, UIElement* teil, const Typ& erwartet);
    void EntferneVorlage();
    void FokusRand();

    std::shared_ptr<FrameworkElement> wurzel_;
    std::shared_ptr<VorlagenKontext> kontext_;
    bool vorlageSchmutzig_ = true;
};

}  // namespace orvane::ui
