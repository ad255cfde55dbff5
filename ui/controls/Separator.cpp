#include "ui/controls/Separator.h"

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Border.h"
#include "ui/controls/VorlagenKontext.h"

namespace orvane::ui {

Separator::Separator() {
    SetValue(FocusableProperty(), false, Vorrang::Theme);
    SetValue(PaddingProperty(), Thickness{0, 4, 0, 4}, Vorrang::Theme);
    AutomationDaten().SetzeRolle(AutomationRolle::Trennlinie);
}

std::shared_ptr<const ControlTemplate> Separator::StandardVorlage() const {
    static const auto vorlage =
        ControlTemplate::Fuer<Separator>([](Separator&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto linie = std::make_shared<Border>();
            linie->SetValue(HeightProperty(), 1.0);
            k.Binde<std::shared_ptr<Brush>>(
                linie.get(), Border::BackgroundProperty(),
                [](Control& c) {
                    auto eigen = c.GetValue(BackgroundProperty());
                    return eigen ? eigen : c.GetValue(ForegroundProperty());
                },
                nullptr, BackgroundProperty(), ForegroundProperty());
            k.Binde(linie.get(), FrameworkElement::MarginProperty(), PaddingProperty());
            return linie;
        });
    return vorlage;
}

}  // namespace orvane::ui
