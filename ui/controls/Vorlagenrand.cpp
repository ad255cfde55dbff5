/*
 * Builds the border and ties it to the control through the given context, which then keeps it
 * current; a later binding of the same property replaces one made here.
 */
#include "ui/controls/Vorlagenrand.h"

#include "ui/controls/VorlagenKontext.h"

namespace orvane::ui {

std::shared_ptr<Border> Vorlagenrand::Baue(VorlagenKontext& k, bool mitEcken) {
    auto rand = std::make_shared<Border>();
    k.Binde(rand.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
    k.Binde(rand.get(), Border::BorderBrushProperty(), Control::BorderBrushProperty());
    k.Binde(rand.get(), Border::BorderThicknessProperty(), Control::BorderThicknessProperty());
    if (mitEcken) k.Binde(rand.get(), Border::CornerRadiusProperty(), Control::CornerRadiusProperty());
    return rand;
}

}  // namespace orvane::ui
