#pragma once

// A control template: the control type it is written for and the builder that creates the
// element tree for one control.

#include <functional>
#include <memory>

#include "ui/elemente/FrameworkElement.h"
#include "ui/kern/Typ.h"

namespace orvane::ui {

class Control;
class VorlagenKontext;

class ControlTemplate {
public:
    using Bauer = std::function<std::shared_ptr<FrameworkElement>(Control&, VorlagenKontext&)>;

    ControlTemplate(const Typ* targetType, Bauer baue);

    // A template for T whose builder receives the control as a T.
    template <class T>
    static std::shared_ptr<const ControlTemplate> Fuer(
        std::function<std::shared_ptr<FrameworkElement>(T&, VorlagenKontext&)> baue) {
        if (!baue) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "baue");
        return std::make_shared<const ControlTemplate>(
            &T::Klasse(), [baue = std::move(baue)](Control& c, VorlagenKontext& k) {
                return baue(static_cast<T&>(c), k);
            });
    }

    const Typ* TargetType() const { return targetType_; }
    std::shared_ptr<FrameworkElement> Baue(Control& control, VorlagenKontext& kontext) const;

private:
    const Typ* targetType_;
    Bauer baue_;
};

}  // namespace orvane::ui
