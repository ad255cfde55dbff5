/*
 * Keeps a card's accessibility data in step with its properties. Title, message and kind each have
 * a change callback that writes the new value into the automation data as name, help text or live
 * setting. The first card constructed registers the properties and the pointer handlers for the
 * whole class; after that, each constructor only sets its own starting live setting.
 */
#include "ui/controls/NotificationCard.h"

#include "ui/barriere/AutomationDaten.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"

namespace orvane::ui {

namespace {
// The cast is unchecked; it holds because the callbacks and handlers using it are registered for
// this class.
NotificationCard& Karte(OrvaneObject& o) { return static_cast<NotificationCard&>(o); }
}  // namespace

struct NotificationCard::Handler {
    static void Registriere() {
        // The hover look of the card follows the pointer at once.
        for (const auto* e : {UIElement::PointerEnteredEvent(), UIElement::PointerExitedEvent()})
            EventManager::RegisterClassHandler(&NotificationCard::Klasse(), e,
                                               MacheHandler<PointerEventArgs>([](OrvaneObject* s, PointerEventArgs&) {
                                                   // Entering and leaving change no property of the
                                                   // card here, so the redraw is requested explicitly.
                                                   Karte(*s).InvalidateVisual();
                                               }));
    }
};

NotificationCard::NotificationCard() {
    // A function-local static runs its initialiser once, even with several threads, so further
    // cards don't add the class handlers again.
    static const bool einmal = [] {
        TitleProperty();
        MessageProperty();
        NotificationTypeProperty();
        Handler::Registriere();
        return true;
    }();
    (void)einmal;
    // The kind's callback reacts to changes, so a new card that keeps its kind needs its polite
    // setting written here.
    AutomationDaten().SetzeLiveSetting(Ansage(ui::NotificationType::Information));
}

const OrvanePropertyVon<std::string>* NotificationCard::TitleProperty() {
    static const auto* p = OrvanePropertyVon<std::string>::Register<NotificationCard>(
        "Title", {.Geaendert = [](OrvaneObject& o, const std::string&, const std::string& neu) {
            Karte(o).AutomationDaten().SetzeName(neu);
        }});
    return p;
}

const OrvanePropertyVon<std::string>* NotificationCard::MessageProperty() {
    static const auto* p = OrvanePropertyVon<std::string>::Register<NotificationCard>(
        "Message", {.Geaendert = [](OrvaneObject& o, const std::string&, const std::string& neu) {
            Karte(o).AutomationDaten().SetzeHelpText(neu);
        }});
    return p;
}

const OrvanePropertyVon<NotificationType>* NotificationCard::NotificationTypeProperty() {
    // The check casts to an unsigned byte, so one comparison limits the kind to 0 to 3; a new enum
    // value needs this bound raised.
    static const auto* p = OrvanePropertyVon<ui::NotificationType>::Register<NotificationCard>(
        "NotificationType",
        {.Geaendert = [](OrvaneObject& o, const ui::NotificationType&,
                         const ui::NotificationType& neu) { Karte(o).AutomationDaten().SetzeLiveSetting(Ansage(neu)); },
         .Pruefung = [](const ui::NotificationType& t) { return static_cast<std::uint8_t>(t) < 4; }});
    return p;
}

AutomationLiveSetting NotificationCard::Ansage(ui::NotificationType art) {
    // Every kind but `Error` falls to polite, including one added later.
    return art == ui::NotificationType::Error ? AutomationLiveSetting::Assertive : AutomationLiveSetting::Polite;
}

}  // namespace orvane::ui
