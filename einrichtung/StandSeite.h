#pragma once

// The page of a computer that is set up: five checks of the installation, the means to finish an
// incomplete one, the selection with "Speichern", key replacement, a new sign-in with the
// invitation beside the program, the switch to another service and the uninstall. The install
// engine does every action; a run without a failed step reloads the window's page, a failed one
// leaves this page with its steps in view.

#include <functional>
#include <memory>
#include <stop_token>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "einrichtung/Einrichter.h"
#include "einrichtung/Seitenfluss.h"
#include "einrichtung/Zustand.h"
#include "modell/austausch/EinladungDatei.h"
#include "ui/controls/UserControl.h"
#include "ui/kern/Erwartung.h"

namespace orvane::ui {
class PasswordBox;
class StackPanel;
class TextBlock;
class Visual;
}  // namespace orvane::ui

namespace orvane::einrichtung {

class AuswahlTeil;
class Hauptfenster;
class SchrittListe;

class StandSeite : public ui::UserControl {
    ORVANE_UI_TYP(StandSeite, ui::UserControl)

public:
    using Fertig = ui::Erwartung<std::monostate>;
    // One engine action, given the progress sink and the stop of the program's end; runs in the
    // background.
    using Arbeit = std::function<Einrichter::Schritte(const Einrichter::Melder&, std::stop_token)>;

    static constexpr const char* Frage = "Steuerhof von diesem PC entfernen?";

    // A null state is an argument error naming "z".
    StandSeite(const std::shared_ptr<Hauptfenster>& fenster, const std::optional<einrichtung::Zustand>& z);

    // "✓ " or "✗ ", the text and " – " + the detail unless the detail is empty.
    static std::shared_ptr<ui::TextBlock> Zeile(bool gut, const std::string& text, const std::string& detail);
    Fertig LaufAsync(Arbeit arbeit);
    Fertig DeinstallierenAsync();
    // The visual and all below it, depth-first, each before its children.
    static std::vector<ui::Visual*> Alle(ui::Visual* visual);

    std::weak_ptr<Hauptfenster> Fenster;
    einrichtung::Zustand Zustand{};
    std::shared_ptr<ui::StackPanel> Spalte;
    std::shared_ptr<SchrittListe> Schritte;
    std::shared_ptr<AuswahlTeil> Auswahl;
    std::shared_ptr<ui::PasswordBox> NeuerSchluessel;
    std::optional<modell::EinladungDatei> GefundeneEinladung{};

private:
    Seitenfluss::Laeufe laeufe_;
    std::shared_ptr<StandSeite> selbst();
    std::shared_ptr<Hauptfenster> fenster() const;
};

}  // namespace orvane::einrichtung
