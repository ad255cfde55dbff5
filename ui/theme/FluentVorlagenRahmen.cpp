// The plain frame of content controls: a border in the control's background around its content.

#include "ui/controls/Border.h"
#include "ui/controls/ContentControl.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/theme/FluentVorlagen.h"

namespace orvane::ui {

std::shared_ptr<FrameworkElement> FluentVorlagen::Rahmen(VorlagenKontext& k) {
    auto rand = std::make_shared<Border>();
    k.Binde(rand.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
    rand->SetzeChild(ContentControl::Darsteller(&k));
    return rand;
}

}  // namespace orvane::ui
