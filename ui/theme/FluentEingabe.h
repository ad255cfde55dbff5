#pragma once

// The Fluent look of the input controls: the text field of every TextBoxBase, the slider with its
// thumb, the progress bar, the toggle switch and the number field. Each builder creates its tree
// in code and binds every colour, size and visibility to the templated control through computed
// template bindings, so a theme change recolours the same elements. Sizes follow the template
// size rule (found, finite, not negative, capped at 1000, else the default). The templates and
// the five default styles are built once and shared by every theme.

#include <cstdint>
#include <memory>

#include "ui/controls/Inhalt.h"
#include "ui/elemente/FrameworkElement.h"
#include "ui/elemente/Uebergang.h"
#include "ui/theme/GlyphenForm.h"
#include "ui/theme/Themeschluessel.h"

namespace orvane::ui {

class Control;
class ControlTemplate;
class RepeatButton;
class Theme;
class Thumb;
class ToggleSwitch;
class VorlagenKontext;

class FluentEingabe {
public:
    using Pinsel = std::shared_ptr<Brush>;

    static constexpr std::int64_t KnopfTicks = 1670000;

    // Template builders: each takes the context of the control being templated and returns the
    // root of the tree it made.
    static std::shared_ptr<FrameworkElement> Feld(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> Regler(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> Griff(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> Balken(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> Kippschalter(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> Zahlenfeld(VorlagenKontext& k);
    // An arrow button of the number field (and of other spin fields): not focusable, glyph 24 × 24.
    static std::shared_ptr<RepeatButton> Pfeilknopf(VorlagenKontext& k, GlyphenForm form);

    // The field ring's colour: critical in error; the focus ring colour while focused when the
    // theme has one (a key holding none counts as absent); else the colour under `sonst`.
    static Pinsel FeldRand(const Control& c, const Pinselschluessel& sonst);
    // The thumb's dot size: smaller while dragged, larger under the pointer.
    static double Punkt(const Thumb& griff);
    // Rounded ends for a line thicker than 1, square ones otherwise.
    static ui::CornerRadius LinienRadius(double hoehe);
    // The toggle knob's margin: left only, inset from the pill's end it stands at.
    static Thickness KnopfRand(const Control& schalter);
    static bool An(const UIElement* element);
    static Inhalt Beschriftung(const ToggleSwitch& schalter);

    // The six templates in entry order, built on first use.
    static const std::shared_ptr<const ControlTemplate>& Feldvorlage();
    static const std::shared_ptr<const ControlTemplate>& Reglervorlage();
    static const std::shared_ptr<const ControlTemplate>& Griffvorlage();
    static const std::shared_ptr<const ControlTemplate>& Balkenvorlage();
    static const std::shared_ptr<const ControlTemplate>& Kippvorlage();
    static const std::shared_ptr<const ControlTemplate>& Zahlenvorlage();

    // Registers the default styles of TextBoxBase, Slider, ProgressBar, ToggleSwitch and
    // NumericUpDown, in that order.
    static void Trage(Theme& theme);
};

}  // namespace orvane::ui
