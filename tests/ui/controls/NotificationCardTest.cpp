// Notification cards and snackbars as accessibility sees them.
#include <gtest/gtest.h>

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/NotificationCard.h"
#include "ui/controls/Snackbar.h"

namespace orvane::ui {
namespace {

TEST(NotificationCardTest, TitelNachrichtUndDringlichkeit) {
    NotificationCard karte;
    auto& a = karte.AutomationDaten();
    EXPECT_EQ(a.LiveSetting(), AutomationLiveSetting::Polite) << "before any change of the kind";
    karte.SetValue(NotificationCard::TitleProperty(), std::string("Gespeichert"));
    karte.SetValue(NotificationCard::MessageProperty(), std::string("Alle Dateien sind gesichert."));
    EXPECT_EQ(a.Name(), "Gespeichert");
    EXPECT_EQ(a.HelpText(), "Alle Dateien sind gesichert.");

    for (auto [art, ansage] : {std::pair{NotificationType::Error, AutomationLiveSetting::Assertive},
                               std::pair{NotificationType::Warning, AutomationLiveSetting::Polite},
                               std::pair{NotificationType::Success, AutomationLiveSetting::Polite}}) {
        karte.SetValue(NotificationCard::NotificationTypeProperty(), art);
        EXPECT_EQ(a.LiveSetting(), ansage) << static_cast<int>(art);
    }
    EXPECT_THROW(karte.SetValue(NotificationCard::NotificationTypeProperty(), static_cast<NotificationType>(4)),
                 plattform::ArgumentFehler);
    EXPECT_EQ(karte.NotificationType(), NotificationType::Success);
}

TEST(NotificationCardTest, SnackbarHeisstNachIhrerNachricht) {
    Snackbar leiste;
    leiste.SetValue(Snackbar::MessageProperty(), std::string("Eintrag gelöscht"));
    leiste.SetValue(Snackbar::ActionTextProperty(), std::string("Rückgängig"));
    EXPECT_EQ(leiste.AutomationDaten().Name(), "Eintrag gelöscht");
    EXPECT_EQ(leiste.ActionText(), "Rückgängig");
    EXPECT_EQ(leiste.AutomationDaten().HelpText(), "") << "the action text names nothing";
}

}  // namespace
}  // namespace orvane::ui
