/*
 * Builds a page with a heading, the error message and a retry button that starts the window's
 * loading again, which then replaces this page with whatever it finds.
 */
#include "einrichtung/FehlerSeite.h"

#include "einrichtung/Bausteine.h"
#include "einrichtung/Hauptfenster.h"
#include "plattform/Fehler.h"
#include "ui/controls/Button.h"
#include "ui/controls/TextBlock.h"
#include "ui/elemente/StackPanel.h"

namespace orvane::einrichtung {

FehlerSeite::FehlerSeite(const std::shared_ptr<Hauptfenster>& fenster, const std::string& meldung) : Fenster(fenster) {
    if (!fenster) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "fenster");
    auto spalte = std::make_shared<ui::StackPanel>();
    spalte->SetValue(ui::StackPanel::SpacingProperty(), 10.0);
    spalte->SetValue(ui::FrameworkElement::MarginProperty(), ui::Thickness{20, 20, 20, 20});
    spalte->Children().Add(Bausteine::Ueberschrift(Kopf));
    spalte->Children().Add(Bausteine::Hinweis("✗ " + meldung));
    // The window holds its current page and the page holds this handler, so a strong pointer here
    // would keep both alive in a circle.
    std::weak_ptr<Hauptfenster> schwach = fenster;
    spalte->Children().Add(Bausteine::Knopf("Erneut versuchen", [schwach] {
        if (auto f = schwach.lock()) f->LadeAsync();
    }));
    SetzeContent(ui::Inhalt(std::static_pointer_cast<ui::UIElement>(spalte)));
}

}  // namespace orvane::einrichtung
