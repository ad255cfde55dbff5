#pragma once

// A button-like card with a title, a message and a kind. Its title names it for accessibility,
// its message is the help text, and its kind decides how urgently a screen reader announces it.
// The look comes from the theme.

#include <string>

#include "ui/barriere/AutomationLiveSetting.h"
#include "ui/controls/ButtonBase.h"
#include "ui/controls/NotificationType.h"

namespace orvane::ui {

class NotificationCard : public ButtonBase {
    ORVANE_UI_TYP(NotificationCard, ButtonBase)

public:
    NotificationCard();

    static const OrvanePropertyVon<std::string>* TitleProperty();
    static const OrvanePropertyVon<std::string>* MessageProperty();
    static const OrvanePropertyVon<ui::NotificationType>* NotificationTypeProperty();

    std::string Title() const { return GetValue(TitleProperty()); }
    std::string Message() const { return GetValue(MessageProperty()); }
    ui::NotificationType NotificationType() const { return GetValue(NotificationTypeProperty()); }

    static AutomationLiveSetting Ansage(ui::NotificationType art);

private:
    struct Handler;
};

}  // namespace orvane::ui
