/*
 * Opens a message window as a dialog and turns its end into a result. `ZeigeAsync` checks the
 * arguments and the owner, builds the window, hangs it below the topmost dialog and passes it to
 * `Zeige`. `Zeige` measures it, ties its `Closed` event to a promise and shows it, so the caller
 * gets a task that the closing completes.
 */
#include "ui/controls/MessageBox.h"

#include "plattform/Fehler.h"
#include "ui/controls/Dialogfenster.h"
#include "ui/controls/Meldungsfenster.h"
#include "ui/controls/Window.h"
#include "ui/kern/BereichsWertFehler.h"

namespace orvane::ui {

// Checks values only, not their combination: `Yes` (6) passes as the default of an `OK` set, while
// 8 and 9 fall in the gap and throw.
void MessageBox::Pruefe(MessageBoxButton knoepfe, MessageBoxImage symbol, MessageBoxResult standard) {
    const auto k = static_cast<std::int32_t>(knoepfe);
    if (k < 0 || k > 6) throw BereichsWertFehler("Unbekannter Knopfsatz.", "knoepfe", std::to_string(k));
    const auto s = static_cast<std::int32_t>(symbol);
    if (s != 0 && s != 16 && s != 32 && s != 48 && s != 64)
        throw BereichsWertFehler("Unbekanntes Symbol.", "symbol", std::to_string(s));
    const auto r = static_cast<std::int32_t>(standard);
    if (!((r >= 0 && r <= 7) || r == 10 || r == 11))
        throw BereichsWertFehler("Unbekanntes Ergebnis als Standardknopf.", "standard", std::to_string(r));
}

std::shared_ptr<Window> MessageBox::Oberster(const std::shared_ptr<Window>& fenster) {
    auto w = fenster;
    // The bound ends the walk even if the owner links formed a cycle.
    for (int i = 0; w && i < Window::Kettengrenze; ++i) {
        std::shared_ptr<Window> dialog;
        // No break here: with several open dialogs the last in the list wins.
        for (const auto& b : w->OwnedWindows())
            if (b->IstOffen() && b->IstDialog()) dialog = b;
        if (!dialog) break;
        w = dialog;
    }
    return w;
}

Erwartung<MessageBoxResult> MessageBox::ZeigeAsync(const std::shared_ptr<Window>& owner, std::string text,
                                                   std::string caption, MessageBoxButton knoepfe, MessageBoxImage symbol,
                                                   MessageBoxResult standard) {
    if (!owner) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "owner");
    owner->PruefeZugriff();
    Pruefe(knoepfe, symbol, standard);
    // Checked before the window is built, because `Zeige` needs the owner's host by reference.
    if (!owner->IstOffen() || owner->Host() == nullptr)
        throw plattform::UngueltigeOperation("Der Besitzer der Meldung ist nicht gezeigt oder schon geschlossen.");
    auto fenster = std::make_shared<Meldungsfenster>(std::move(text), std::move(caption), knoepfe, symbol, standard);
    Dialogfenster::UebernimmVon(*fenster, *owner);
    // The owner may be a window further down the chain than the caller's, while the host still
    // comes from the caller's.
    fenster->SetzeOwner(Oberster(owner));
    return Zeige(fenster, *owner->Host());
}

Erwartung<MessageBoxResult> MessageBox::Zeige(const std::shared_ptr<Meldungsfenster>& fenster, IOrvaneHost& host) {
    Dialogfenster::Vermiss(*fenster);
    Zusage<MessageBoxResult> zusage;
    auto erwartung = zusage.GibErwartung();
    // Every end of the window completes the task, the end through its owner included.
    fenster->Closed.Hinzu(MacheRueckruf<void(Window&, const EventArgs&)>([zusage](Window& w, const EventArgs&) mutable {
        zusage.SetzeWert(static_cast<Meldungsfenster&>(w).Ergebnis());
    }));
    try {
        fenster->ZeigeDialogAsync(host);
        fenster->Gezeigt();
    } catch (...) {
        // A running dialog keeps its owner, so the window ends first and lets go of it after.
        try {
            fenster->Beende();
            fenster->SetzeOwner(nullptr);
        } catch (...) {
        }
        throw;
    }
    return erwartung;
}

}  // namespace orvane::ui
