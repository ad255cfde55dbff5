/*
 * Checks a template's target type and builder when it is created, and checks at each build that
 * the builder delivered a root.
 */
#include "ui/controls/ControlTemplate.h"

#include "ui/controls/Control.h"

namespace orvane::ui {

ControlTemplate::ControlTemplate(const Typ* targetType, Bauer baue) : targetType_(targetType), baue_(std::move(baue)) {
    if (targetType_ == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "targetType");
    if (!baue_) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "baue");
    // Checked here so that a wrong target type fails where the template is made, not at some
    // control's first measure.
    if (!targetType_->IstAbgeleitetVon(Control::Klasse()))
        throw plattform::ArgumentFehler(std::string(targetType_->KurzName) + " ist kein Control.", "targetType");
}

std::shared_ptr<FrameworkElement> ControlTemplate::Baue(Control& control, VorlagenKontext& kontext) const {
    auto wurzel = baue_(control, kontext);
    // `ApplyTemplate` attaches the result without a null check of its own.
    if (!wurzel)
        throw plattform::UngueltigeOperation("Die Vorlage für " + std::string(targetType_->KurzName) +
                                             " hat keine Wurzel geliefert.");
    return wurzel;
}

}  // namespace orvane::ui
