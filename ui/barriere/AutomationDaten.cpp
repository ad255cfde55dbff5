/*
 * Sends every setter through one compare, store and notify path. An equal value ends there without
 * any notification. A changed value is stored first, so the observer and then the callbacks
 * already read the new state.
 */
#include "ui/barriere/AutomationDaten.h"

#include "plattform/Fehler.h"
#include "ui/barriere/AutomationBeobachtung.h"
#include "ui/kern/SignalArgs.h"

namespace orvane::ui {

template <class T>
void AutomationDaten::setze(T& feld, const T& wert) {
    if (feld == wert) return;
    feld = wert;
    melde();
}

void AutomationDaten::melde() {
    AutomationBeobachtung::Geaendert(owner_);
    const auto liste = Geaendert.Stand();
    if (!liste || liste->empty()) return;
    std::exception_ptr behalten;
    {
        Signalbereich bereich;
        for (const auto& h : *liste) {
            try {
                (*h)(*this);
            } catch (...) {
                auto e = std::current_exception();
                // One failing callback does not stop the rest. Of the exceptions for which
                // MeldeEinmal returns false, the first is kept and later ones are dropped.
                if (!SignalArgs::MeldeEinmal(e) && !behalten) behalten = e;
            }
        }
    }
    // Rethrown only after bereich has ended; the setter then throws although the new value stays
    // stored.
    if (behalten) std::rethrow_exception(behalten);
}

void AutomationDaten::SetzeName(const std::string& wert) { setze(name_, wert); }
void AutomationDaten::SetzeHelpText(const std::string& wert) { setze(helpText_, wert); }
void AutomationDaten::SetzeRolle(AutomationRolle wert) { setze(rolle_, wert); }
void AutomationDaten::SetzeZustand(AutomationZustand wert) { setze(zustand_, wert); }
void AutomationDaten::SetzeAktionen(AutomationAktionen wert) { setze(aktionen_, wert); }

void AutomationDaten::SetzeLiveSetting(AutomationLiveSetting wert) {
    // A cast can put any byte into the enum; 3 throws here and leaves the field unchanged.
    if (static_cast<std::uint8_t>(wert) > 2)
        throw plattform::BereichsFehler("Der Wert liegt außerhalb des gültigen Bereichs.", "value");
    setze(liveSetting_, wert);
}

}  // namespace orvane::ui
