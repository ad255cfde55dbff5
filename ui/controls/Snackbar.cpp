#include "ui/controls/Snackbar.h"

#include "ui/barriere/AutomationDaten.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"

namespace orvane::ui {

struct Snackbar::Handler {
    static void Registriere() {
        // The hover look of the bar follows the pointer at once.
        for (const auto* e : {UIElement::PointerEnteredEvent(), UIElement::PointerExitedEvent()})
            EventManager::RegisterClassHandler(&Snackbar::Klasse(), e,
                                               MacheHandler<PointerEventArgs>([](OrvaneObject* s, PointerEventArgs&) {
                                                   static_cast<Snackbar*>(s)->InvalidateVisual();
                                               }));
    }
};

Snackbar::Snackbar() {
    static const bool einmal = [] {
        MessageProperty();
        ActionTextProperty();
        Handler::Registriere();
        // The action button is the stop; the bar itself has no keys and no focus frame.
        IsTabStopProperty()->OverrideMetadata(&Snackbar::Klasse(), false);
        return true;
    }();
    (void)einmal;
    AutomationDaten().SetzeRolle(AutomationRolle::Benachrichtigung);
}

const OrvanePropertyVon<std::string>* Snackbar::MessageProperty() {
    static const auto* p = OrvanePropertyVon<std::string>::Register<Snackbar>(
        "Message", {.Geaendert = [](OrvaneObject& o, const std::string&, const std::string& neu) {
            static_cast<Snackbar&>(o).AutomationDaten().SetzeName(neu);
        }});
    return p;
}

const OrvanePropertyVon<std::string>* Snackbar::ActionTextProperty() {
    static const auto* p = OrvanePropertyVon<std::string>::Register<Snackbar>("ActionText");
    return p;
}

}  // namespace orvane::ui
