#include "ui/controls/Separator.h"

#include <cmath>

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
            // A line one unit high, unless the separator is given a width: then it is a vertical
            // line of that width between items side by side.
            k.Binde<double>(
                linie.get(), HeightProperty(),
                [](Control& c) { return std::isfinite(c.GetValue(WidthProperty())) ? std::nan("") : 1.0; }, nullptr,
                WidthProperty());
            k.Binde<std::shared_ptr<Brush>>(
                linie.get(), Border::BackgroundProperty(),
                [](Control& c) {
                    auto eigen = c.GetValue(BackgroundProperty());
                    return eigen ? eigen : c.GetValue(ForegroundProperty());
                },
                nullptr, BackgroundProperty(), ForegroundProperty());
            // The padding spaces a lying line from its neighbours above and below; an upright one
            // takes its room from the separator's margin alone.
            k.Binde<Thickness>(
                linie.get(), FrameworkElement::MarginProperty(),
                [](Control& c) { return std::isfinite(c.GetValue(WidthProperty())) ? Thickness{} : c.GetValue(PaddingProperty()); },
                nullptr, WidthProperty(), PaddingProperty());
            return linie;
        });
    return vorlage;
}

}  // namespace orvane::ui
