// Notification cards and snackbars as accessibility sees them.
#include <gtest/gtest.h>

#include <memory>

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/NotificationCard.h"
#include "ui/controls/Snackbar.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/elemente/StackPanel.h"

namespace orvane::ui {
namespace {

TEST(NotificationCardTest, TitelNachrichtUndDringlichkeit) {
    NotificationCard karte;
    // The reference is kept for the whole test, so the later checks also show that the same data
    // object follows changes to the card.
    auto& a = karte.AutomationDaten();
    EXPECT_EQ(a.LiveSetting(), AutomationLiveSetting::Polite) << "before any change of the kind";
    karte.SetValue(NotificationCard::TitleProperty(), std::string("Gespeichert"));
    karte.SetValue(NotificationCard::MessageProperty(), std::string("Alle Dateien sind gesichert."));
    EXPECT_EQ(a.Name(), "Gespeichert");
    EXPECT_EQ(a.HelpText(), "Alle Dateien sind gesichert.");

    // Error comes first on purpose of the check: the Warning after it has to bring the setting
    // back from Assertive to Polite.
    for (auto [art, ansage] : {std::pair{NotificationType::Error, AutomationLiveSetting::Assertive},
                               std::pair{NotificationType::Warning, AutomationLiveSetting::Polite},
                               std::pair{NotificationType::Success, AutomationLiveSetting::Polite}}) {
        karte.SetValue(NotificationCard::NotificationTypeProperty(), art);
        EXPECT_EQ(a.LiveSetting(), ansage) << static_cast<int>(art);
    }
    // The value 4 is no valid kind. It is refused with an exception, and the card keeps Success,
    // the last kind set by the loop.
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
    // The help text stays empty even though an action text is set, so a screen reader gets the
    // message alone from these two fields.
    EXPECT_EQ(leiste.AutomationDaten().HelpText(), "") << "the action text names nothing";
}

// The pointer entering or leaving a card or a bar redraws its hover look (and nothing throws).
TEST(NotificationCardTest, ZeigerUeberKarteUndLeisteZeichnetNeu) {
    auto wurzel = std::make_shared<StackPanel>();
    auto karte = std::make_shared<NotificationCard>();
    auto leiste = std::make_shared<Snackbar>();
    wurzel->Children().Add(karte);
    wurzel->Children().Add(leiste);
    // The casts give both pointers one type, which the braced list needs.
    for (UIElement* e : {static_cast<UIElement*>(karte.get()), static_cast<UIElement*>(leiste.get())}) {
        for (const RoutedEvent* ereignis : {UIElement::PointerEnteredEvent(), UIElement::PointerExitedEvent()}) {
            // The place is set by hand because no layout runs here; it is the area expected to be
            // redrawn.
            e->SetzeLage(0, 0, 40, 20);
            // Takes out whatever is already marked dirty, such as from setting the place.
            // Otherwise the check below could pass without the event having redrawn anything.
            wurzel->NimmSchmutzBereich();
            PointerEventArgs a(ereignis);
            EXPECT_NO_THROW(e->RaiseEvent(&a)) << ereignis->ToString();
            EXPECT_EQ(wurzel->NimmSchmutzBereich(), (Rect{0, 0, 40, 20})) << ereignis->ToString();
        }
    }
}

}  // namespace
}  // namespace orvane::ui
