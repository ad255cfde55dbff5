#pragma once

// An on/off switch: a toggle button drawn as a rounded track whose round knob slides to the right
// when it is on, followed by a label that may differ between the two states. It switches like any
// toggle button and adds no input of its own. The static functions give the knob geometry to this
// class's default template and to the theme's.

#include <memory>

#include "ui/controls/ToggleButton.h"
#include "ui/elemente/Uebergang.h"
#include "ui/grafik/Brush.h"

namespace orvane::ui {

class ToggleSwitch : public ToggleButton {
    ORVANE_UI_TYP(ToggleSwitch, ToggleButton)

public:
    ToggleSwitch();

    static const OrvanePropertyVon<Inhalt>* OnContentProperty();
    static const OrvanePropertyVon<Inhalt>* OffContentProperty();

    // The knob's slide: 167 ms, easing out.
    static const std::shared_ptr<const Uebergang<Thickness>>& Knopfuebergang();
    static const std::shared_ptr<Brush>& Spurpinsel();
    static const std::shared_ptr<Brush>& KnopfpinselAn();

    static bool An(const UIElement* element);
    static Thickness KnopfRand(const ToggleSwitch& schalter);
    static double Durchmesser(const UIElement* element);
    static Inhalt Beschriftung(const ToggleSwitch& schalter);

    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
};

}  // namespace orvane::ui
