#pragma once

// A headered content control whose content is shown or hidden by a left press on its header row
// or by Enter or Space while the expander itself has focus. An arrow glyph in the header shows
// the state and the direction in which the content opens. Accessibility sees a group that can
// expand, with its expanded state.

#include <memory>

#include "ui/controls/ExpandDirection.h"
#include "ui/controls/HeaderedContentControl.h"
#include "ui/theme/GlyphenForm.h"

namespace orvane::ui {

class FluentGlyphe;

class Expander : public HeaderedContentControl {
    ORVANE_UI_TYP(Expander, HeaderedContentControl)

public:
    Expander();

    static const RoutedEvent* ExpandedEvent();
    static const RoutedEvent* CollapsedEvent();
    static const OrvanePropertyVon<bool>* IsExpandedProperty();
    static const OrvanePropertyVon<ui::ExpandDirection>* ExpandDirectionProperty();

    bool IsExpanded() const { return GetValue(IsExpandedProperty()); }
    void SetzeIsExpanded(bool wert) { SetValue(IsExpandedProperty(), wert); }
    ui::ExpandDirection ExpandDirection() const { return GetValue(ExpandDirectionProperty()); }

    // The arrow for the expander's direction and state.
    static GlyphenForm Zeichen(const Expander& expander);
    // Whether a pressed element lies in the header row ("PART_Kopfzeile"); true without one.
    static bool ImKopf(const Expander& expander, const Visual* element);
    // The template body around a given glyph: header row docked by direction, then the content.
    static std::shared_ptr<FrameworkElement> Aufbau(VorlagenKontext* k, const std::shared_ptr<UIElement>& zeichen);

    // Automation state and the Expanded or Collapsed event after `IsExpanded` changed.
    void Gewechselt(bool offen);

    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
    struct Handler;
    void Umschalten();
};

}  // namespace orvane::ui
